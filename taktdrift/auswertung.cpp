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
// interval, is rare: a few in a hundred.
constexpr double vorher_tippfehler = 0.05;
constexpr double vorher_wechsel = 0.02;
// Each round weighs the most striking candidates and keeps one that is more
// probable than all else; a history with more than this many is not worth
// the time.
constexpr int runden_hoechstens = 8;
constexpr size_t kandidaten_hoechstens = 6;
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

struct Kandidat {
    size_t i = 0;
    bool tippfehler = false;  // else a change of the clock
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
    for (int runde = 0;; ++runde) {
        Schaetzung ohne = schaetzen(a.m, rho);
        const size_t n = a.m.size();
        if (ohne.befund.empty()) {
            a.s = std::move(ohne);
            break;
        }
        // Settings whose error stands out beyond all doubt are left out at
        // once, however many (a long record may hold dozens); the doubtful
        // ones are weighed below, a few a round.
        bool eindeutig = false;
        for (size_t i = 0; i + 1 < n && runde + 1 < runden_hoechstens; ++i) {
            const Befund& b = ohne.befund[i];
            if (a.m[i].vertippt || (i > 0 && a.m[i - 1].vertippt) || !(std::fabs(b.tippfehler) > unzweifelhaft))
                continue;
            a.m[i].vertippt = true;
            a.ausgelassen.push_back({iv[i].bis, b.tippfehler_groesse});
            eindeutig = true;
        }
        if (eindeutig) continue;
        // The candidates: a setting typed wrong must be undone by the next one,
        // so the last is none; a change of the clock may be anywhere. In a
        // long history only the most striking.
        std::vector<Kandidat> k;
        for (size_t i = 0; i < n; ++i) {
            const Befund& b = ohne.befund[i];
            if (i + 1 < n && !a.m[i].vertippt) k.push_back({i, true, std::fabs(b.tippfehler), b.tippfehler_groesse});
            if (!a.m[i].stufe) k.push_back({i, false, std::fabs(b.stufe), b.stufe_groesse});
        }
        std::sort(k.begin(), k.end(), [](const Kandidat& x, const Kandidat& y) { return x.test > y.test; });
        if (k.size() > kandidaten_hoechstens) k.resize(kandidaten_hoechstens);
        std::vector<Schaetzung> hyp;
        std::vector<double> vorher;
        hyp.push_back(std::move(ohne));
        vorher.push_back(0);
        for (const Kandidat& c : k) {
            std::vector<Messung> m = a.m;
            (c.tippfehler ? m[c.i].vertippt : m[c.i].stufe) = true;
            hyp.push_back(schaetzen(m, rho));
            vorher.push_back(c.tippfehler ? odds_tipp : odds_stufe);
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
        if (c.tippfehler) {
            a.m[c.i].vertippt = true;
            a.ausgelassen.push_back({iv[c.i].bis, c.groesse});
        } else {
            a.m[c.i].stufe = true;
            a.wechsel.push_back({c.i, c.groesse});
        }
    }
    // A setting left out was typed wrong by what the model, without it, leaves there.
    for (Auslassung& x : a.ausgelassen)
        for (size_t i = 0; i < a.iv.size() && i < a.s.einstellung.size(); ++i)
            if (a.iv[i].bis == x.zeit) x.fehler = a.s.einstellung[i];
    std::sort(a.ausgelassen.begin(), a.ausgelassen.end(),
              [](const Auslassung& x, const Auslassung& y) { return x.zeit < y.zeit; });
    std::sort(a.wechsel.begin(), a.wechsel.end(),
              [](const Wechsel& x, const Wechsel& y) { return x.abschnitt < y.abschnitt; });
    return a;
}

Urteil urteilen(const Auswertung& a, int grund_jetzt_zehntel, int zusatz_jetzt) {
    Urteil u;
    const Schaetzung& s = a.s;
    if (s.zweige.empty()) {
        u.grund = "die Handeinstellungen lassen sich mit keinem Gang einer Uhr erklären"_cp437;
        return u;
    }
    werte_waehlen(s, u.grund_zehntel, u.zusatz, u.grund_genau, u.null_vermieden);
    const double grund = u.grund_zehntel / 10.0;
    if (std::abs(u.grund_zehntel) > std::lround(grund_hoechstens * 10)) {
        u.grund = satz("ein Grundwert von %s s je Tag ist für eine Uhr unmöglich (höchstens 10 s vor oder nach)"_cp437,
                       komma(grund, 1));
        return u;
    }
    if (std::abs(u.zusatz) > std::lround(zusatz_hoechstens)) {
        u.grund =
            satz("ein Zusatzwert von %s s je Lauf ist für eine Uhr unmöglich (höchstens 30 s vor oder nach)"_cp437,
                 std::to_string(u.zusatz));
        return u;
    }
    u.moeglich = true;
    u.fehler_neu = vorhergesagter_fehler(s, grund, u.zusatz);
    u.fehler_jetzt = vorhergesagter_fehler(s, grund_jetzt_zehntel / 10.0, zusatz_jetzt);
    if (u.grund_zehntel == grund_jetzt_zehntel && u.zusatz == zusatz_jetzt) {
        u.grund = "die geschätzten Werte sind schon eingestellt"_cp437;
        return u;
    }
    if (!(u.fehler_neu < u.fehler_jetzt)) {
        u.grund = satz(
            "die eingestellten Werte halten die Uhr voraussichtlich ebenso gut (±%s s gegen ±%s s im "
            "nächsten Vierteljahr)"_cp437,
            komma(u.fehler_jetzt, 1), komma(u.fehler_neu, 1));
        return u;
    }
    u.uebernehmen = true;
    return u;
}

int tage_genau(const Auswertung& a, int grund_zehntel, int zusatz, double genau) {
    return tage_bis(a.s, grund_zehntel / 10.0, zusatz, genau, 366);
}

int intervall_monate(const Auswertung& a, int grund_zehntel, int zusatz) {
    const int tage = tage_genau(a, grund_zehntel, zusatz, intervall_genauigkeit);
    // Whole months that end before the clock may leave the bound.
    return std::clamp(static_cast<int>(std::floor(tage / 30.44)), 1, 12);
}
