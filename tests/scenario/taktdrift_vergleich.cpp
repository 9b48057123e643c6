// taktdrift against the simple methods of its peers, on simulated histories of
// clocks of several kinds. Each family of truth models has a base drift with a
// seasonal swing and a slow random walk, an extra drift on every day of use,
// and hand settings typed from a watch; then each changes one thing:
//   - gewöhnlich: nothing more;
//   - Stufe: the base drift steps by 2 s/day in the middle of the half-year (a
//     new board, a new battery);
//   - schlampig: the settings typed from a watch 3 s off;
//   - wenige: only two hand settings in the half-year, one interval;
//   - Saison: a seasonal swing of 1 s/day with weather on top (a drift that
//     wanders by days);
//   - Minute, Stunde: one hand setting inside the half-year typed a minute or
//     an hour wrong.
// Half a year of use writes the record as taktboot does (a correction run on
// each day of use, a hand setting every one to three months); then
// taktdrift-sim --uebernehmen reads it, and each method's values run a
// further quarter without settings. For every family and kind of use, the
// median over the histories of the largest error in that quarter is held
// against the better of the peers (the target and where the method stays
// short of it: below, at `kurz`):
//   - a hardware-clock calibration: one factor, the error found at the last
//     setting over the days since the one before;
//   - a time daemon in manual mode: one rate fitted through all settings.
// No history may get a value a clock cannot have.
// TAKTDRIFT_SAATEN=n runs n histories per family and kind, TAKTDRIFT_SAAT0=s
// starts their seeds at s + 1 (histories the method was not tuned on),
// TAKTDRIFT_ORAKEL=1 adds the best values in hindsight for each quarter
// (scripts/drift-vergleich.sh), and TAKTDRIFT_EINZELN=1 prints a line for
// each history (the days of its settings and of a step, each method's values
// and largest error, what the report named): which histories a median comes
// from.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenario/sim_lauf.h"
#include "tests/scenario/taktboot_fall.h"
#include "tests/scenario/tage_1970.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr long long hund_tag = 8640000;
constexpr int halbjahr = 183, quartal = 91;

enum class Nutzung { buero, heim, immer, selten };
constexpr int nutzungen = 4;
const char* const nutzung_name[] = {"Buero-PC", "Heim-PC", "immer an", "selten"};

enum class Familie { gewoehnlich, stufe, schlampig, wenige, saison, minute, stunde };
constexpr int familien = 7;
const char* const familie_name[] = {"gewoehnlich", "Stufe", "schlampig", "wenige", "Saison", "Minute", "Stunde"};

// Days since 1970-01-01 and the record's time text of a moment in hundredths.
using tage_1970::tage_seit_1970;

std::string zeit_text(long long hund) { return tage_1970::zeit_text_hund(hund); }

std::string dezimal(long long wert, int stellen) {
    const long long teiler = stellen == 1 ? 10 : 100, b = std::llabs(wert);
    char p[48];
    std::snprintf(p, sizeof p, "%s%lld.%0*lld", wert < 0 ? "-" : "", b / teiler, stellen, b % teiler);
    return p;
}

// Values as the DAT file holds them: tenths of a second per day, never 0.0,
// and whole seconds per run.
struct Werte {
    int grund_zehntel = 0, zusatz = 0;
};

int zehntel(double b) {
    const int z = static_cast<int>(std::lround(std::clamp(b, -999.9, 999.9) * 10));
    return z != 0 ? z : (b < 0 ? -1 : 1);
}

// The clock and its truth.
struct Uhr {
    double b0, saison_phase, e;  // base drift (s/day the clock falls behind), extra drift per day of use
    double saison = 0.3;         // amplitude of the seasonal swing, s/day
    double wanderung = 0;        // the random walk of the base drift
    double wetter = 0;           // the weather's share, s/day (an AR(1) process of a few days)
    double stufe = 0;            // the step, from day stufentag on
    int stufentag = 1 << 30;
    double ab = 0;       // clock minus true time, s
    long long wahr = 0;  // true time, hundredths
    double b(double tag) const {
        return b0 + saison * std::sin(2 * pi * tag / 365 + saison_phase) + wanderung + wetter +
               (tag >= stufentag ? stufe : 0);
    }
    long long uhr() const { return wahr + std::llround(ab * 100); }
};

struct Geschichte {
    std::string protokoll;
    Werte alt;                       // the values in force during the half-year
    std::vector<double> tage, gang;  // each interval between two settings: days, uncorrected drift
    std::vector<double> zeit;        // the settings' moments, days
};

struct Fall {
    Familie familie;
    Nutzung nutzung;
    unsigned saat;
};

// The methods, in the order of the table.
enum { m_taktdrift, m_kalibrierung, m_zeitdienst, m_stets, m_orakel, methoden };

struct Ergebnis {
    // the largest and the RMS error of each method in the quarter; "stets" is
    // taktdrift's estimate had it always been taken over (shown, not judged)
    double groesster[methoden] = {}, rms[methoden] = {};
    bool uebernommen = false;
    bool tippfehler = false, wechsel = false;  // the report names a setting typed wrong, a change of the clock
    int abschnitte = 0;
    std::string abgelehnt;  // why taktdrift took nothing over
    std::string fehler;     // a failure of the run itself
    std::string einzeln;    // the history in one line (TAKTDRIFT_EINZELN)
};

class Lauf {
public:
    Lauf(const Fall& f)
        : f_(f),
          zufall_(f.saat * 7919u + static_cast<unsigned>(f.nutzung) + 1000003u * static_cast<unsigned>(f.familie)) {
        std::uniform_real_distribution<double> b(-4, 4), e(-3, 3), phase(0, 2 * pi);
        uhr_.b0 = b(zufall_);
        uhr_.e = e(zufall_);
        uhr_.saison_phase = phase(zufall_);
        urlaub_ = std::uniform_int_distribution<int>(20, 140)(zufall_);
        wochentag_ = std::uniform_int_distribution<int>(0, 6)(zufall_);
        beginn_ = tage_seit_1970(2025, 1, 6);  // a Monday
        uhr_.wahr = beginn_ * hund_tag + 8 * 360000;
        if (f.familie == Familie::stufe) {
            uhr_.stufentag = std::uniform_int_distribution<int>(60, 120)(zufall_);
            uhr_.stufe = zufall_() % 2 ? 2.0 : -2.0;
        }
        if (f.familie == Familie::saison) uhr_.saison = 1.0;
        uhrfehler_ = f.familie == Familie::schlampig ? 3.0 : 0.7;
    }

    bool benutzt(int d) {
        const int wt = d % 7;  // 0 Monday
        switch (f_.nutzung) {
            case Nutzung::buero:
                return wt < 5 && !(d >= urlaub_ && d < urlaub_ + 21);
            case Nutzung::heim:
                return std::uniform_real_distribution<double>(0, 1)(zufall_) < 0.6;
            case Nutzung::immer:
                return true;
            case Nutzung::selten:
                return wt == wochentag_;
        }
        return false;
    }

    // The true time moves on to day d's boot; the clock drifts meanwhile.
    void bis_tag(int d) {
        const long long ziel = (beginn_ + d) * hund_tag + 7 * 360000 + (zufall_() % 180) * 6000;
        const double tage = static_cast<double>(ziel - uhr_.wahr) / hund_tag;
        std::normal_distribution<double> schritt(0, 0.005 * std::sqrt(std::max(tage, 0.0)));
        uhr_.wanderung += schritt(zufall_);
        if (f_.familie == Familie::saison) {
            // Weather: a share of 0.3 s/day that forgets itself in about five days.
            const double bleibt = std::exp(-tage / 5);
            std::normal_distribution<double> neu(0, 0.3 * std::sqrt(std::max(0.0, 1 - bleibt * bleibt)));
            uhr_.wetter = bleibt * uhr_.wetter + neu(zufall_);
        }
        uhr_.ab -= uhr_.b(d) * tage;
        uhr_.wahr = ziel;
    }

    // The run of a day of use with the values w; the days since the last run.
    void korrektur(const Werte& w, int dt, std::string* protokoll, double* angewandt) {
        const long long gang = static_cast<long long>(w.grund_zehntel) * 10 * dt + w.zusatz * 100LL;
        const long long vorher = uhr_.uhr();
        uhr_.ab += gang / 100.0;
        if (protokoll)
            *protokoll += zeit_text(vorher) + " KORREKTUR neu " + zeit_text(vorher + gang) + " tage " +
                          std::to_string(dt) + " grund " + dezimal(w.grund_zehntel, 1) + " zusatz " +
                          std::to_string(w.zusatz) + " gang " + dezimal(gang, 2) + " stunde 0\n";
        if (angewandt) *angewandt += gang / 100.0;
    }

    // A hand setting typed from a watch: the typed second exactly, `falsch`
    // seconds wrong on top.
    double stellen(std::string& protokoll, long long falsch) {
        std::normal_distribution<double> uhrfehler(0, uhrfehler_);
        const long long vorher = uhr_.uhr();
        const long long neu = (uhr_.wahr + std::llround(uhrfehler(zufall_) * 100) + 50) / 100 * 100 + falsch * 100;
        protokoll +=
            zeit_text(vorher) + " STELLEN neu " + zeit_text(neu) + " differenz " + std::to_string(neu - vorher) + "\n";
        uhr_.ab = static_cast<double>(neu - uhr_.wahr) / 100;
        return static_cast<double>(neu - vorher) / 100;
    }

    // The half-year with the values alt; the last setting ends it.
    Geschichte halbjahr_laufen(const Werte& alt, int& letzter_tag) {
        Geschichte g;
        g.alt = alt;
        std::uniform_int_distribution<int> abstand(30, 91);
        std::vector<int> termine = {0};
        if (f_.familie == Familie::wenige) {
            termine.push_back(std::uniform_int_distribution<int>(90, halbjahr)(zufall_));
        } else {
            while (termine.back() + 30 <= halbjahr) {
                const int n = termine.back() + abstand(zufall_);
                if (n > halbjahr) break;
                termine.push_back(n);
            }
        }
        // The setting typed wrong: one inside the half-year, never the last
        // (which leaves the clock itself that far off).
        size_t vertippt = termine.size();
        long long falsch = 0;
        if ((f_.familie == Familie::minute || f_.familie == Familie::stunde) && termine.size() >= 3) {
            vertippt = 1 + zufall_() % (termine.size() - 2);
            falsch = (f_.familie == Familie::minute ? 60 : 3600) * (zufall_() % 2 ? 1 : -1);
        }
        size_t naechster = 0;
        int letzter_lauf = 0;
        double angewandt = 0;
        for (int d = 0; naechster < termine.size(); ++d) {
            bis_tag(d);
            if (!benutzt(d)) continue;
            if (d >= termine[naechster]) {
                // The manual setting takes the place of the day's run.
                const double fehler = stellen(g.protokoll, naechster == vertippt ? falsch : 0);
                if (naechster > 0) {
                    g.tage.push_back(d - g.zeit.back());
                    g.gang.push_back(fehler + angewandt);
                }
                g.zeit.push_back(d);
                angewandt = 0;
                ++naechster;
            } else {
                korrektur(alt, d - letzter_lauf, &g.protokoll, &angewandt);
            }
            letzter_lauf = d;
            uhr_.ab -= uhr_.e;  // the day's use
            letzter_tag = d;
        }
        return g;
    }

    // The quarter after day `von` with the values w: the largest and the RMS
    // error on the days of use, right after the run.
    void quartal_laufen(int von, const Werte& w, double& groesster, double& rms) {
        double summe = 0;
        int n = 0;
        int letzter_lauf = von;
        groesster = 0;
        for (int d = von + 1; d <= von + quartal; ++d) {
            bis_tag(d);
            if (!benutzt(d)) continue;
            korrektur(w, d - letzter_lauf, nullptr, nullptr);
            letzter_lauf = d;
            groesster = std::max(groesster, std::fabs(uhr_.ab));
            summe += uhr_.ab * uhr_.ab;
            ++n;
            uhr_.ab -= uhr_.e;
        }
        rms = n ? std::sqrt(summe / n) : 0;
    }

    Uhr& uhr() { return uhr_; }
    std::mt19937& zufall() { return zufall_; }

private:
    Fall f_;
    std::mt19937 zufall_;
    Uhr uhr_;
    int urlaub_ = 0, wochentag_ = 0;
    double uhrfehler_ = 0.7;
    long long beginn_ = 0;
};

// The peers' values: one rate per elapsed day, no extra value.
Werte kalibrierung(const Geschichte& g) { return {zehntel(g.gang.back() / g.tage.back()), 0}; }

Werte zeitdienst(const Geschichte& g) {
    // The line through (moment, uncorrected offset) of all settings.
    std::vector<double> x = {g.zeit[0]}, y = {0};
    for (size_t i = 0; i < g.tage.size(); ++i) {
        x.push_back(g.zeit[i + 1]);
        y.push_back(y.back() + g.gang[i]);
    }
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) mx += x[i] / x.size(), my += y[i] / x.size();
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < x.size(); ++i) sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx);
    return {zehntel(sxy / sxx), 0};
}

// The best values in hindsight for the quarter: the whole seconds and tenths
// with the smallest largest error, near the quarter's true mean drift.
void orakel(const Lauf& lauf, int ende, double& groesster, double& rms) {
    Lauf probe = lauf;
    double mittel = 0;
    for (int d = ende + 1; d <= ende + quartal; ++d) mittel += probe.uhr().b(d) / quartal;
    groesster = 1e30;
    for (int e = -6; e <= 6; ++e) {
        for (int b = -25; b <= 25; ++b) {
            const Werte w{zehntel(mittel - e * 0.6) + b, e};
            if (w.grund_zehntel == 0) continue;
            Lauf kopie = lauf;
            double g, r;
            kopie.quartal_laufen(ende, w, g, r);
            if (g < groesster) groesster = g, rms = r;
        }
    }
}

double zahl_nach(const std::string& text, const std::string& vor) {
    const size_t p = text.find(vor);
    if (p == std::string::npos) return 0;
    std::string zahl = text.substr(p + vor.size(), 16);
    for (char& c : zahl)
        if (c == ',') c = '.';
    return std::atof(zahl.c_str());
}

Ergebnis geschichte(const Fall& f, bool mit_orakel) {
    Ergebnis erg;
    Lauf lauf(f);
    // The values in force: a rough first guess of the base value.
    std::normal_distribution<double> raten(0, 0.5);
    const Werte alt{zehntel(lauf.uhr().b0 + raten(lauf.zufall())), 0};
    int ende = 0;
    const Geschichte g = lauf.halbjahr_laufen(alt, ende);
    if (g.tage.empty()) {
        erg.fehler = "keine zwei Handeinstellungen";
        return erg;
    }

    SimVerzeichnis dir;
    taktboot_test::Dat dat;
    dat.vk = alt.grund_zehntel / 10, dat.nk = alt.grund_zehntel % 10, dat.zus = alt.zusatz;
    dir.schreiben("taktboot.DAT", dat.text());
    dir.schreiben("taktboot.LOG", g.protokoll);
    SimAufruf a;
    a.programm = "taktdrift-sim";
    a.argumente = {"--uebernehmen"};
    a.dumps = false;
    const SimLauf l = dir.starten(a);
    if (l.status != 0 && l.status != 1) {
        erg.fehler = "Status " + std::to_string(l.status) + "\n" + l.out + l.err;
        return erg;
    }
    const auto werte = dat_datei::werte(dir.lesen("taktboot.DAT"));
    if (werte.size() != 15 || werte[10].size() != 2 || werte[11].size() != 1) {
        erg.fehler = "DAT-Datei unlesbar";
        return erg;
    }
    const Werte td{werte[10][0] * 10 + werte[10][1], werte[11][0]};
    erg.uebernommen = l.status == 0;
    erg.tippfehler = l.out.find("falsch eingegeben;") != std::string::npos;
    erg.wechsel = l.out.find("der Gang der Uhr um") != std::string::npos;
    erg.abschnitte = static_cast<int>(g.tage.size());
    // The advice says what --uebernehmen did.
    if ((l.out.find("Rat: Die Werte auf") != std::string::npos) != erg.uebernommen)
        erg.fehler =
            "Rat und \xc3\x9c"
            "bernahme widersprechen sich\n" +
            l.out;
    if (!erg.uebernommen) {
        const size_t p = l.out.find("bernommen: ");
        erg.abgelehnt = p == std::string::npos ? l.out : l.out.substr(p + 11, l.out.find('\n', p) - p - 11);
    }
    // No value a clock cannot have.
    if (std::abs(td.grund_zehntel) > 100 || std::abs(td.zusatz) > 30 || td.grund_zehntel == 0)
        erg.fehler = "unm\xc3\xb6gliche Werte " + std::to_string(td.grund_zehntel) + " " + std::to_string(td.zusatz);

    // Each method's quarter from the same state of the clock and the same luck.
    const Werte methode[m_orakel] = {
        td,
        kalibrierung(g),
        zeitdienst(g),
        {zehntel(zahl_nach(l.out, "  Grundwert ")), static_cast<int>(std::lround(zahl_nach(l.out, "  Zusatzwert ")))}};
    for (int i = 0; i < m_orakel; ++i) {
        Lauf kopie = lauf;
        kopie.quartal_laufen(ende, methode[i], erg.groesster[i], erg.rms[i]);
    }
    if (mit_orakel) orakel(lauf, ende, erg.groesster[m_orakel], erg.rms[m_orakel]);

    char p[160];
    std::snprintf(p, sizeof p, "groesster Fehler %.1f | %.1f | %.1f s, Werte %d/%d | %d | %d, Einstellungen am Tag",
                  erg.groesster[m_taktdrift], erg.groesster[m_kalibrierung], erg.groesster[m_zeitdienst],
                  td.grund_zehntel, td.zusatz, methode[m_kalibrierung].grund_zehntel,
                  methode[m_zeitdienst].grund_zehntel);
    erg.einzeln = p;
    for (double z : g.zeit) erg.einzeln += " " + std::to_string(static_cast<int>(z));
    if (lauf.uhr().stufe != 0) {
        std::snprintf(p, sizeof p, ", Stufe %+.1f am Tag %d", lauf.uhr().stufe, lauf.uhr().stufentag);
        erg.einzeln += p;
    }
    if (erg.tippfehler) erg.einzeln += ", Tippfehler genannt";
    if (erg.wechsel) erg.einzeln += ", Wechsel genannt";
    return erg;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

unsigned zahl_aus(const char* name, unsigned sonst) {
    const char* n = std::getenv(name);
    return n ? static_cast<unsigned>(std::max(0, std::atoi(n))) : sonst;
}

// The target is at most the better peer's median, and 0.8 of it on the
// office and the home PC. Where the method stays short of it, the share it
// must still not exceed, on these histories and on others (0: the target).
// The model given the very sizes these histories were made with (the
// settings' error, the walk, the swing, the spread of the extra value)
// stays short of it there too, for what half a year of settings cannot show:
//   - gewöhnlich, schlampig, Saison: two to four intervals show the yearly
//     swing, and on the office and home PC the extra value, only roughly (the
//     office PC's days of use differ by a holiday, the home PC's by chance);
//     settings 3 s off hide more of it, and so does a swing of a second a day
//     with weather. With the true sizes the model reaches about 0.8 of the
//     better peer in gewöhnlich, 0.84 in schlampig, 0.8 to 0.9 in Saison;
//   - Stufe, Minute: in half the histories two intervals, where a change of
//     the clock at the middle setting, that setting typed a minute wrong and
//     (on the office PC) a holiday's extra value fit alike. A typing error is
//     whole minutes to within a setting's error, which a change has no reason
//     to match, and that alone tells them apart; where a change happens to
//     look like whole minutes it is taken for a typing error, and where the
//     extra value leaves the size unsure, a typing error for a change. Each
//     peer has one of the answers built in;
//   - wenige: one interval, whose rate every method takes.
const double kurz[familien][nutzungen] = {
    {1.0, 1.05, 0, 0},         // gewöhnlich
    {1.3, 1.3, 1.2, 1.1},      // Stufe
    {1.0, 1.05, 1.1, 1.1},     // schlampig
    {1.02, 1.02, 1.02, 1.02},  // wenige
    {1.1, 1.0, 0, 0},          // Saison
    {1.25, 0.95, 0, 0},        // Minute
    {0, 0, 0, 0},              // Stunde
};

TEST(TaktdriftVergleich, VorDenVerfahrenDerNachbarn) {
    const unsigned saaten = std::max(1u, zahl_aus("TAKTDRIFT_SAATEN", 50));
    const unsigned saat0 = zahl_aus("TAKTDRIFT_SAAT0", 0);
    const bool mit_orakel = zahl_aus("TAKTDRIFT_ORAKEL", 0) != 0;
    const bool einzeln = zahl_aus("TAKTDRIFT_EINZELN", 0) != 0;
    std::vector<Fall> faelle;
    for (int fa = 0; fa < familien; ++fa)
        for (int n = 0; n < nutzungen; ++n)
            for (unsigned s = 1; s <= saaten; ++s)
                faelle.push_back({static_cast<Familie>(fa), static_cast<Nutzung>(n), saat0 + s});

    // A small pool of workers, each running its histories' taktdrift-sim.
    std::vector<Ergebnis> ergebnisse(faelle.size());
    std::atomic<size_t> naechster{0};
    const unsigned arbeiter = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < arbeiter; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = naechster++) < faelle.size();) ergebnisse[i] = geschichte(faelle[i], mit_orakel);
        });
    for (auto& t : pool) t.join();

    std::map<std::string, int> ablehnungen;
    std::printf(
        "[ Vergleich ] %u Geschichten je Familie und Nutzung (Saaten %u..%u); Median des groessten | des "
        "RMS-Fehlers im Quartal, s\n",
        saaten, saat0 + 1, saat0 + saaten);
    std::printf("[ Vergleich ] %-11s %-9s %13s %13s %13s %6s %11s %13s%s\n", "Familie", "Nutzung", "taktdrift",
                "Kalibrierung", "Zeitdienst", "Anteil", "uebernommen", "stets", mit_orakel ? "        Orakel" : "");
    for (int fa = 0; fa < familien; ++fa) {
        for (int n = 0; n < nutzungen; ++n) {
            std::vector<double> gr[methoden], rms[methoden];
            int uebernommen = 0, tippfehler = 0, wechsel = 0;
            for (size_t i = 0; i < faelle.size(); ++i) {
                if (static_cast<int>(faelle[i].familie) != fa || static_cast<int>(faelle[i].nutzung) != n) continue;
                const Ergebnis& e = ergebnisse[i];
                if (einzeln)
                    std::printf("[ Einzeln ] %-11s %-9s Saat %u: %s\n", familie_name[fa], nutzung_name[n],
                                faelle[i].saat, e.einzeln.c_str());
                EXPECT_TRUE(e.fehler.empty())
                    << familie_name[fa] << " " << nutzung_name[n] << " Saat " << faelle[i].saat << ": " << e.fehler;
                for (int m = 0; m < methoden; ++m) gr[m].push_back(e.groesster[m]), rms[m].push_back(e.rms[m]);
                uebernommen += e.uebernommen;
                tippfehler += e.tippfehler;
                wechsel += e.wechsel;
                if (!e.uebernommen) ++ablehnungen[e.abgelehnt.substr(0, e.abgelehnt.find(" ("))];
            }
            const double td = median(gr[m_taktdrift]);
            const double peer = std::min(median(gr[m_kalibrierung]), median(gr[m_zeitdienst]));
            char orakel_text[40] = "";
            if (mit_orakel)
                std::snprintf(orakel_text, sizeof orakel_text, "  %5.1f | %5.1f", median(gr[m_orakel]),
                              median(rms[m_orakel]));
            std::printf(
                "[ Vergleich ] %-11s %-9s %5.1f | %5.1f %5.1f | %5.1f %5.1f | %5.1f %6.2f %4d von %2u  %5.1f | "
                "%5.1f%s\n",
                familie_name[fa], nutzung_name[n], td, median(rms[m_taktdrift]), median(gr[m_kalibrierung]),
                median(rms[m_kalibrierung]), median(gr[m_zeitdienst]), median(rms[m_zeitdienst]), td / peer,
                uebernommen, saaten, median(gr[m_stets]), median(rms[m_stets]), orakel_text);
            const Nutzung nu = static_cast<Nutzung>(n);
            const double ziel = nu == Nutzung::buero || nu == Nutzung::heim ? 0.8 : 1.0;
            const double grenze = kurz[fa][n] > 0 ? kurz[fa][n] : ziel;
            if (tippfehler + wechsel > 0)
                std::printf("[ Vergleich ]    genannt: %d Tippfehler, %d Wechsel der Uhr\n", tippfehler, wechsel);
            if (td > ziel * peer) std::printf("[ Vergleich ]    Ziel %.1f des besseren Nachbarn verfehlt\n", ziel);
            EXPECT_LE(td, grenze * peer) << familie_name[fa] << " " << nutzung_name[n];
        }
    }
    for (const auto& [grund, zahl] : ablehnungen)
        std::printf("[ Vergleich ] nicht uebernommen %dx: %s\n", zahl, grund.c_str());
}

}  // namespace
