// The search for typing errors and changes of the clock, and the judgement on
// the values found.
#include "taktdrift/auswertung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/cp437.h"

namespace {

constexpr double hund_tag = 8640000.0;

// A typing error at a given setting, or a change of the clock in a given
// interval, is rare: a setting typed wrong that the question whether the
// new time is right did not catch, about one in fifty; a change of the clock
// (a new battery or board, the machine moved), about three intervals in a
// hundred, half of them at the setting that opens the interval (the clock
// set again after the change), half anywhere inside it.
constexpr double vorher_tippfehler = 0.02;
constexpr double vorher_wechsel = 0.015;
// Each round weighs the most striking candidates and keeps one that is more
// probable than all else; a history with more than this many is not worth
// the time.
constexpr int runden_hoechstens = 8;
constexpr size_t kandidaten_hoechstens = 8;
// A setting's smoothed error this many standard errors off is typed wrong
// beyond doubt (a minute typed wrong in a setting read to a second is forty).
constexpr double unzweifelhaft = 8;

std::vector<Messung> messungen(const std::vector<Intervall>& iv) {
    std::vector<Messung> m;
    m.reserve(iv.size());
    for (size_t i = 0; i < iv.size(); ++i) {
        const Intervall& x = iv[i];
        Messung y;
        y.tage = x.tage;
        y.nutzung = x.nutzung;
        y.gang = x.gang();
        y.von = static_cast<double>(x.von) / hund_tag;
        y.bis = static_cast<double>(x.bis) / hund_tag;
        y.anschluss = i > 0 && iv[i - 1].bis == x.von;
        m.push_back(y);
    }
    return m;
}

// The runs per day in the coming quarter: every day of use has its run.
double laeufe_je_tag(const std::vector<Intervall>& iv) {
    double tage = 0, nutzung = 0;
    for (const Intervall& x : iv) tage += x.tage, nutzung += x.nutzung;
    return tage > 0 ? nutzung / tage : 0;
}

// Of the settings typed wrong, most are off by whole minutes (the minute read
// just before it turned, a digit of the minutes): the seconds are right, and
// what the setting is off by is a whole number of minutes to within its usual
// error. A minute off is the commonest; k minutes off are k^2 times rarer.
// The rest may be off by anything (tippfehler_fehler).
constexpr double anteil_minuten = 0.75;
constexpr int minuten_hoechstens = 30;  // whole hours are left out before

double log_minuten_vorher(int k) {
    static const double summe = [] {
        double x = 0;
        for (int j = 1; j <= minuten_hoechstens; ++j) x += 1.0 / (j * j);
        return 2 * x;
    }();
    return std::log(anteil_minuten / (summe * k * k));
}

// The log likelihood ratio of a setting typed k minutes wrong against one
// typed right, from the smoother's score and information there.
double log_minuten(const Befund& b, int k) {
    const double x = 60.0 * k;
    return b.tipp_u * x - b.tipp_d * x * x / 2;
}

// The same for a setting typed wrong by anything: the error's prior
// integrated out.
double log_beliebig(const Befund& b) {
    const double tt = tippfehler_fehler * tippfehler_fehler, h = 1 + b.tipp_d * tt;
    return -0.5 * std::log(h) + b.tipp_u * b.tipp_u * tt / (2 * h);
}

// The whole minutes that explain the setting's error best, with their prior.
int beste_minuten(const Befund& b) {
    int beste = 1;
    for (int k = -minuten_hoechstens; k <= minuten_hoechstens; ++k)
        if (k != 0 && log_minuten(b, k) + log_minuten_vorher(k) > log_minuten(b, beste) + log_minuten_vorher(beste))
            beste = k;
    return beste;
}

// The closing setting of interval i typed k minutes wrong: they come out of
// its drift and out of the next interval's, which that setting opened.
void minuten_abziehen(std::vector<Messung>& m, size_t i, int k) {
    m[i].minuten = k;
    m[i].gang -= 60.0 * k;
    if (i + 1 < m.size() && m[i + 1].anschluss) m[i + 1].gang += 60.0 * k;
}

enum class Art { tippfehler, minuten, wechsel, sprung };

struct Kandidat {
    size_t i = 0;
    Art art = Art::tippfehler;
    int minuten = 0;
    double test = 0, groesse = 0;
};

std::string satz(const char* fmt, const std::string& a, const std::string& b = "") {
    char p[400];
    std::snprintf(p, sizeof p, fmt, a.c_str(), b.c_str());
    return p;
}

}  // namespace

std::string komma(double wert, int stellen) {
    char p[64];
    std::snprintf(p, sizeof p, "%.*f", stellen, wert);
    std::string s = p;
    for (char& c : s)
        if (c == '.') c = ',';
    if (s == "-0" || s.compare(0, 3, "-0,") == 0) {
        // -0,0 reads as a sign that is not there.
        if (s.find_first_not_of("-0,") == std::string::npos) s.erase(0, 1);
    }
    return s;
}

Auswertung auswerten(const std::vector<Intervall>& iv) {
    Auswertung a;
    a.iv = iv;
    a.m = messungen(iv);
    const double rho = laeufe_je_tag(iv);
    const double odds_tipp = std::log(vorher_tippfehler / (1 - vorher_tippfehler));
    const double odds_stufe = std::log(vorher_wechsel / (1 - vorher_wechsel));
    const auto auslassen = [&](size_t i, int minuten, double groesse) {
        if (minuten != 0)
            minuten_abziehen(a.m, i, minuten);
        else
            a.m[i].vertippt = true;
        a.ausgelassen.push_back({iv[i].bis, groesse, minuten});
    };
    for (int runde = 0;; ++runde) {
        Schaetzung ohne = schaetzen(a.m, rho);
        const size_t n = a.m.size();
        if (ohne.befund.empty()) {
            a.s = std::move(ohne);
            break;
        }
        // Settings whose error stands out beyond all doubt are left out at
        // once, however many (a long record may hold dozens), as whole minutes
        // or as anything, whichever explains them better; the doubtful ones
        // are weighed below, a few a round. A setting typed wrong makes its
        // neighbours look off as well, if less: only the one that stands out
        // most among them counts.
        bool eindeutig = false;
        const auto test = [&](size_t i) { return i < n ? std::fabs(ohne.befund[i].tippfehler) : 0.0; };
        for (size_t i = 0; i + 1 < n && runde + 1 < runden_hoechstens; ++i) {
            const Befund& b = ohne.befund[i];
            if (falsch_eingegeben(a.m[i]) || (i > 0 && falsch_eingegeben(a.m[i - 1])) || !(test(i) > unzweifelhaft) ||
                (i > 0 && test(i - 1) > test(i)) || test(i + 1) > test(i))
                continue;
            const int k = beste_minuten(b);
            const bool minuten =
                log_minuten(b, k) + log_minuten_vorher(k) > log_beliebig(b) + std::log(1 - anteil_minuten);
            auslassen(i, minuten ? k : 0, b.tippfehler_groesse);
            eindeutig = true;
        }
        if (eindeutig) continue;
        // The candidates: a setting typed wrong must be undone by the next one,
        // so the last is none; a change of the clock may be anywhere. In a
        // long history only the most striking.
        std::vector<Kandidat> k;
        for (size_t i = 0; i < n; ++i) {
            const Befund& b = ohne.befund[i];
            if (i + 1 < n && !falsch_eingegeben(a.m[i])) {
                k.push_back({i, Art::minuten, beste_minuten(b), std::fabs(b.tippfehler), b.tippfehler_groesse});
                k.push_back({i, Art::tippfehler, 0, std::fabs(b.tippfehler), b.tippfehler_groesse});
            }
            if (!a.m[i].stufe) k.push_back({i, Art::wechsel, 0, std::fabs(b.stufe), b.stufe_groesse});
            if (i > 0 && !a.m[i].sprung) k.push_back({i, Art::sprung, 0, std::fabs(b.sprung), b.sprung_groesse});
        }
        std::stable_sort(k.begin(), k.end(), [](const Kandidat& x, const Kandidat& y) { return x.test > y.test; });
        if (k.size() > kandidaten_hoechstens) k.resize(kandidaten_hoechstens);
        std::vector<Schaetzung> hyp;
        std::vector<double> vorher;
        hyp.push_back(std::move(ohne));
        vorher.push_back(0);
        for (const Kandidat& c : k) {
            std::vector<Messung> m = a.m;
            switch (c.art) {
                case Art::minuten:
                    minuten_abziehen(m, c.i, c.minuten);
                    vorher.push_back(odds_tipp + log_minuten_vorher(c.minuten));
                    break;
                case Art::tippfehler:
                    m[c.i].vertippt = true;
                    vorher.push_back(odds_tipp + std::log(1 - anteil_minuten));
                    break;
                case Art::wechsel:
                    m[c.i].stufe = true;
                    vorher.push_back(odds_stufe);
                    break;
                case Art::sprung:
                    m[c.i].sprung = true;
                    vorher.push_back(odds_stufe);
                    break;
            }
            hyp.push_back(schaetzen(m, rho));
        }
        // The most probable hypothesis; one that is more probable than all the
        // others together is taken as found, and the search goes on from it.
        size_t beste = 0;
        for (size_t h = 1; h < hyp.size(); ++h)
            if (hyp[h].log_evidenz + vorher[h] > hyp[beste].log_evidenz + vorher[beste]) beste = h;
        Schaetzung gemischt = mischen(hyp, vorher);
        if (beste == 0 || gemischt.gewicht_beste <= 0.5 || runde + 1 >= runden_hoechstens) {
            a.s = std::move(gemischt);
            break;
        }
        const Kandidat& c = k[beste - 1];
        if (c.art == Art::wechsel || c.art == Art::sprung) {
            (c.art == Art::wechsel ? a.m[c.i].stufe : a.m[c.i].sprung) = true;
            a.wechsel.push_back({c.i, c.art == Art::sprung, c.groesse});
        } else {
            auslassen(c.i, c.minuten, c.groesse);
        }
    }
    // A setting left out was typed wrong by what the model, without it, leaves there.
    for (Auslassung& x : a.ausgelassen)
        for (size_t i = 0; i < a.iv.size() && i < a.s.einstellung.size(); ++i)
            if (a.iv[i].bis == x.zeit) x.fehler = 60.0 * x.minuten + a.s.einstellung[i];
    std::sort(a.ausgelassen.begin(), a.ausgelassen.end(),
              [](const Auslassung& x, const Auslassung& y) { return x.zeit < y.zeit; });
    std::sort(a.wechsel.begin(), a.wechsel.end(),
              [](const Wechsel& x, const Wechsel& y) { return x.abschnitt < y.abschnitt; });
    return a;
}

Urteil urteilen(const Auswertung& a, const Korrekturwerte& jetzt) {
    Urteil u;
    const Schaetzung& s = a.s;
    if (s.zweige.empty()) {
        u.grund = "die Handeinstellungen lassen sich mit keinem Gang einer Uhr erklären"_cp437;
        return u;
    }
    werte_waehlen(s, u.werte, u.grund_genau, u.null_vermieden);
    if (std::abs(u.werte.grund_zehntel) > std::lround(grund_hoechstens * 10)) {
        u.grund = satz("ein Grundwert von %s s je Tag ist für eine Uhr unmöglich (höchstens 10 s vor oder nach)"_cp437,
                       komma(grund_sekunden(u.werte), 1));
        return u;
    }
    if (std::abs(u.werte.zusatz) > std::lround(zusatz_hoechstens)) {
        u.grund =
            satz("ein Zusatzwert von %s s je Lauf ist für eine Uhr unmöglich (höchstens 30 s vor oder nach)"_cp437,
                 std::to_string(u.werte.zusatz));
        return u;
    }
    u.moeglich = true;
    u.fehler_neu = vorhergesagter_fehler(s, u.werte);
    u.fehler_jetzt = vorhergesagter_fehler(s, jetzt);
    u.anteil_neu = anteil_genau(s, u.werte, ziel_genauigkeit);
    u.anteil_jetzt = anteil_genau(s, jetzt, ziel_genauigkeit);
    if (u.werte.grund_zehntel == jetzt.grund_zehntel && u.werte.zusatz == jetzt.zusatz) {
        u.grund = "die geschätzten Werte sind schon eingestellt"_cp437;
        return u;
    }
    constexpr double gleich = 1e-9;
    const bool besser = u.anteil_neu > u.anteil_jetzt + gleich ||
                        (!(u.anteil_neu < u.anteil_jetzt - gleich) && u.fehler_neu < u.fehler_jetzt);
    if (!besser) {
        u.grund = satz(
            "die eingestellten Werte halten die Uhr voraussichtlich ebenso gut (an %s %% der Tage des nächsten "
            "Vierteljahrs auf ±5 s, die geschätzten an %s %%)"_cp437,
            komma(100 * u.anteil_jetzt, 0), komma(100 * u.anteil_neu, 0));
        return u;
    }
    u.uebernehmen = true;
    return u;
}

int tage_genau(const Auswertung& a, const Korrekturwerte& w, double genau) { return tage_bis(a.s, w, genau, 366); }

int intervall_monate(const Auswertung& a, const Korrekturwerte& w) {
    const int tage = tage_genau(a, w, intervall_genauigkeit);
    // Whole months that end before the clock may leave the bound.
    return std::clamp(static_cast<int>(std::floor(tage / 30.44)), 1, 12);
}
