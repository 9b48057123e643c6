// taktdrift against the simple methods of its peers, on simulated histories of
// a clock whose drift moves: a base drift with a seasonal swing and a slow
// random walk, an extra drift on every day of use, hand settings typed from a
// watch. Half a year of use writes the record as taktboot does (a correction
// run on each day of use, a hand setting every one to three months); then
// taktdrift-sim --uebernehmen reads it, and each method's values run a
// further quarter without settings. Per kind of use, the median over the
// histories of the largest error in that quarter must be no worse for
// taktdrift than for the better of the peers:
//   - a hardware-clock calibration: one factor, the error found at the last
//     setting over the days since the one before;
//   - a time daemon in manual mode: one rate fitted through all settings.
// TAKTDRIFT_SAATEN=n runs n histories per kind (scripts/drift-vergleich.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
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

enum class Nutzung { buero, heim, immer, selten, heim_vertippt };
constexpr int nutzungen = 5;
// The last: a home PC with one hand setting in the middle typed a minute wrong.
const char* const nutzung_name[] = {"Buero-PC", "Heim-PC", "immer an", "selten", "Heim, 1 min"};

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
    double wanderung = 0;        // the random walk of the base drift
    double ab = 0;               // clock minus true time, s
    long long wahr = 0;          // true time, hundredths
    double b(double tag) const { return b0 + 0.3 * std::sin(2 * pi * tag / 365 + saison_phase) + wanderung; }
    long long uhr() const { return wahr + std::llround(ab * 100); }
};

struct Geschichte {
    std::string protokoll;
    Werte alt;                       // the values in force during the half-year
    std::vector<double> tage, gang;  // each interval between two settings: days, uncorrected drift
    std::vector<double> zeit;        // the settings' moments, days
};

struct Fall {
    Nutzung nutzung;
    unsigned saat;
};

struct Ergebnis {
    // taktdrift, calibration, time daemon; and taktdrift's estimate had it
    // always been taken over (shown, not judged)
    double groesster[4] = {0, 0, 0, 0}, rms[4] = {0, 0, 0, 0};
    bool uebernommen = false;
    std::string abgelehnt;  // why taktdrift took nothing over
    std::string fehler;     // a failure of the run itself
};

class Lauf {
public:
    Lauf(const Fall& f) : f_(f), zufall_(f.saat * 7919u + static_cast<unsigned>(f.nutzung)) {
        std::uniform_real_distribution<double> b(-4, 4), e(-3, 3), phase(0, 2 * pi);
        uhr_.b0 = b(zufall_);
        uhr_.e = e(zufall_);
        uhr_.saison_phase = phase(zufall_);
        urlaub_ = std::uniform_int_distribution<int>(20, 140)(zufall_);
        wochentag_ = std::uniform_int_distribution<int>(0, 6)(zufall_);
        beginn_ = tage_seit_1970(2025, 1, 6);  // a Monday
        uhr_.wahr = beginn_ * hund_tag + 8 * 360000;
    }

    bool benutzt(int d) {
        const int wt = d % 7;  // 0 Monday
        switch (f_.nutzung) {
            case Nutzung::buero:
                return wt < 5 && !(d >= urlaub_ && d < urlaub_ + 21);
            case Nutzung::heim:
            case Nutzung::heim_vertippt:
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

    // A hand setting typed from a watch: the typed second exactly.
    double stellen(std::string& protokoll, std::normal_distribution<double>& uhrfehler, bool vertippt) {
        const long long vorher = uhr_.uhr();
        const long long neu =
            (uhr_.wahr + std::llround(uhrfehler(zufall_) * 100) + 50) / 100 * 100 + (vertippt ? 6000 : 0);
        protokoll +=
            zeit_text(vorher) + " STELLEN neu " + zeit_text(neu) + " differenz " + std::to_string(neu - vorher) + "\n";
        uhr_.ab = static_cast<double>(neu - uhr_.wahr) / 100;
        return static_cast<double>(neu - vorher) / 100;
    }

    // The half-year with the values alt; the last setting ends it.
    Geschichte halbjahr_laufen(const Werte& alt, int& letzter_tag) {
        Geschichte g;
        g.alt = alt;
        std::normal_distribution<double> uhrfehler(0, 0.7);
        std::uniform_int_distribution<int> abstand(30, 91);
        std::vector<int> termine = {0};
        while (termine.back() + 30 <= halbjahr) {
            const int n = termine.back() + abstand(zufall_);
            if (n > halbjahr) break;
            termine.push_back(n);
        }
        size_t naechster = 0;
        int letzter_lauf = 0;
        double angewandt = 0;
        for (int d = 0; naechster < termine.size(); ++d) {
            bis_tag(d);
            if (!benutzt(d)) continue;
            if (d >= termine[naechster]) {
                // The manual setting takes the place of the day's run.
                const bool vertippt = f_.nutzung == Nutzung::heim_vertippt && naechster == 1 && termine.size() >= 3;
                const double fehler = stellen(g.protokoll, uhrfehler, vertippt);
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

double zahl_nach(const std::string& text, const std::string& vor) {
    const size_t p = text.find(vor);
    if (p == std::string::npos) return 0;
    std::string zahl = text.substr(p + vor.size(), 16);
    for (char& c : zahl)
        if (c == ',') c = '.';
    return std::atof(zahl.c_str());
}

Ergebnis geschichte(const Fall& f) {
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
    const Werte methode[4] = {
        td,
        kalibrierung(g),
        zeitdienst(g),
        {zehntel(zahl_nach(l.out, "  Grundwert ")), static_cast<int>(std::lround(zahl_nach(l.out, "  Zusatzwert ")))}};
    for (int i = 0; i < 4; ++i) {
        Lauf kopie = lauf;
        kopie.quartal_laufen(ende, methode[i], erg.groesster[i], erg.rms[i]);
    }
    return erg;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

TEST(TaktdriftVergleich, VorOderGleichAufMitDenVerfahrenDerNachbarn) {
    unsigned saaten = 96;
    if (const char* n = std::getenv("TAKTDRIFT_SAATEN")) saaten = static_cast<unsigned>(std::max(1, std::atoi(n)));
    std::vector<Fall> faelle;
    for (int n = 0; n < nutzungen; ++n)
        for (unsigned s = 1; s <= saaten; ++s) faelle.push_back({static_cast<Nutzung>(n), s});

    // A small pool of workers, each running its histories' taktdrift-sim.
    std::vector<Ergebnis> ergebnisse(faelle.size());
    std::atomic<size_t> naechster{0};
    const unsigned arbeiter = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < arbeiter; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = naechster++) < faelle.size();) ergebnisse[i] = geschichte(faelle[i]);
        });
    for (auto& t : pool) t.join();

    std::map<std::string, int> ablehnungen;
    std::printf("[ Vergleich ] %u Geschichten je Nutzung; Median des groessten | des RMS-Fehlers im Quartal, s\n",
                saaten);
    std::printf("[ Vergleich ] %-10s %15s %15s %15s  uebernommen\n", "Nutzung", "taktdrift", "Kalibrierung",
                "Zeitdienst");
    for (int n = 0; n < nutzungen; ++n) {
        std::vector<double> gr[4], rms[4];
        int uebernommen = 0;
        for (size_t i = 0; i < faelle.size(); ++i) {
            if (static_cast<int>(faelle[i].nutzung) != n) continue;
            const Ergebnis& e = ergebnisse[i];
            EXPECT_TRUE(e.fehler.empty()) << nutzung_name[n] << " Saat " << faelle[i].saat << ": " << e.fehler;
            for (int m = 0; m < 4; ++m) gr[m].push_back(e.groesster[m]), rms[m].push_back(e.rms[m]);
            uebernommen += e.uebernommen;
            if (!e.uebernommen) ++ablehnungen[e.abgelehnt.substr(0, e.abgelehnt.find(" ("))];
        }
        const double td = median(gr[0]), peer = std::min(median(gr[1]), median(gr[2]));
        std::printf("[ Vergleich ] %-10s %6.1f | %6.1f %6.1f | %6.1f %6.1f | %6.1f  %2d von %u  (stets: %.1f | %.1f)\n",
                    nutzung_name[n], td, median(rms[0]), median(gr[1]), median(rms[1]), median(gr[2]), median(rms[2]),
                    uebernommen, saaten, median(gr[3]), median(rms[3]));
        // (The history with a setting typed wrong is shown, not judged: the
        // peers have no answer to it at all.)
        if (static_cast<Nutzung>(n) != Nutzung::heim_vertippt) {
            EXPECT_LE(td, peer) << nutzung_name[n];
        }
    }
    for (const auto& [grund, zahl] : ablehnungen)
        std::printf("[ Vergleich ] nicht uebernommen %dx: %s\n", zahl, grund.c_str());
}

}  // namespace
