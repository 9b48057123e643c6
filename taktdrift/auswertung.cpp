// The analysis of the intervals and the judgement on the values found.
#include "platform/cp437.h"
#include "taktdrift/auswertung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double hund_tag = 8640000.0;

std::vector<Messung> messungen(const std::vector<Intervall>& iv) {
    std::vector<Messung> m;
    const int64_t ende = iv.empty() ? 0 : iv.back().bis;
    for (const Intervall& x : iv) {
        const double mitte = (static_cast<double>(x.von) + static_cast<double>(x.bis)) / 2;
        m.push_back({x.tage, static_cast<double>(x.laeufe), x.gang(),
                     std::max(0.0, (static_cast<double>(ende) - mitte) / hund_tag)});
    }
    return m;
}

// One line through all intervals alike: both values where the intervals
// point apart at all, else one rate with E kept. (The weighted fit follows the
// recent intervals and says nothing about the older ones.)
void linie(const std::vector<Intervall>& iv, double zusatz_behalten, double& g, double& z) {
    double dd = 0, rr = 0, dr = 0, dz = 0, rz = 0;
    for (const Intervall& x : iv) {
        dd += x.tage * x.tage;
        rr += static_cast<double>(x.laeufe) * x.laeufe;
        dr += x.tage * x.laeufe;
        dz += x.tage * x.gang();
        rz += x.laeufe * x.gang();
    }
    const double det = dd * rr - dr * dr;
    g = 0, z = zusatz_behalten;
    if (iv.size() >= 3 && rr > 0 && dd > 0 && det >= trennung_mindestens * dd * rr) {
        g = (rr * dz - dr * rz) / det;
        z = (dd * rz - dr * dz) / det;
    } else if (dd > 0) {
        g = (dz - z * dr) / dd;
    }
}

double rest(const Intervall& x, double g, double z) { return x.gang() - g * x.tage - z * x.laeufe; }

std::vector<double> reste(const std::vector<Intervall>& iv, double zusatz_behalten) {
    double g, z;
    linie(iv, zusatz_behalten, g, z);
    std::vector<double> r;
    r.reserve(iv.size());
    for (const Intervall& x : iv) r.push_back(rest(x, g, z));
    return r;
}

bool gross(double r, double tage) { return std::fabs(r) > rest_schwelle(tage); }

// The setting between intervals k and k + 1 that a typing error explains
// best, or -1. Against the line through the others, with those two as one,
// both their residuals are large, of opposite sign, the smaller at least half
// the larger, and the line leaves no large residual.
int tippfehler(const std::vector<Intervall>& iv, double zusatz_behalten, double& fehler) {
    int beste = -1;
    double staerke = 0;
    for (size_t k = 0; k + 1 < iv.size(); ++k) {
        std::vector<Intervall> ohne = iv;
        ohne[k] = zusammenlegen(iv[k], iv[k + 1]);
        ohne.erase(ohne.begin() + static_cast<long>(k) + 1);
        double g, z;
        linie(ohne, zusatz_behalten, g, z);
        const double a = rest(iv[k], g, z), b = rest(iv[k + 1], g, z);
        if (!gross(a, iv[k].tage) || !gross(b, iv[k + 1].tage) || (a > 0) == (b > 0)) continue;
        const double klein = std::min(std::fabs(a), std::fabs(b)), gr = std::max(std::fabs(a), std::fabs(b));
        if (klein < 0.5 * gr) continue;
        bool glatt = true;
        for (const Intervall& x : ohne) glatt = glatt && !gross(rest(x, g, z), x.tage);
        if (glatt && klein > staerke) {
            staerke = klein;
            beste = static_cast<int>(k);
            fehler = (a - b) / 2;
        }
    }
    return beste;
}

std::string satz(const char* fmt, const std::string& a, const std::string& b = "") {
    char p[400];
    std::snprintf(p, sizeof p, fmt, a.c_str(), b.c_str());
    return p;
}

}  // namespace

double rest_schwelle(double tage) { return 10.0 + 0.1 * tage; }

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

Auswertung auswerten(const std::vector<Intervall>& iv, double zusatz_behalten) {
    Auswertung a;
    a.iv = iv;
    a.gefunden = iv.size();
    // Each left-out setting merges two intervals; at most half of them can be wrong.
    for (size_t runde = 0; runde < iv.size() / 2; ++runde) {
        double fehler = 0;
        const int k = tippfehler(a.iv, zusatz_behalten, fehler);
        if (k < 0) break;
        a.ausgelassen.push_back({a.iv[k].bis, fehler});
        a.iv[k] = zusammenlegen(a.iv[k], a.iv[k + 1]);
        a.iv.erase(a.iv.begin() + k + 1);
    }
    const std::vector<double> r = reste(a.iv, zusatz_behalten);
    a.s = schaetzen(messungen(a.iv), zusatz_behalten);
    std::sort(a.ausgelassen.begin(), a.ausgelassen.end(),
              [](const Auslassung& x, const Auslassung& y) { return x.zeit < y.zeit; });
    // A residual no typing error explains: one interval far off the line
    // through the others, which fits them; else every large one (noted only).
    int einzeln = -1;
    double weit = 0;
    for (size_t i = 0; a.iv.size() >= 3 && i < a.iv.size(); ++i) {
        std::vector<Intervall> ohne = a.iv;
        ohne.erase(ohne.begin() + static_cast<long>(i));
        double g, z;
        linie(ohne, zusatz_behalten, g, z);
        const double ri = rest(a.iv[i], g, z);
        // Alone, a residual must be twice as large: the line through all
        // intervals lags behind the seasons at the ends.
        bool glatt = std::fabs(ri) > 2 * rest_schwelle(a.iv[i].tage) && gross(r[i], a.iv[i].tage);
        for (const Intervall& x : ohne) glatt = glatt && !gross(rest(x, g, z), x.tage);
        if (glatt && std::fabs(ri) > weit) {
            weit = std::fabs(ri);
            einzeln = static_cast<int>(i);
        }
    }
    if (einzeln >= 0) {
        a.unerklaert.push_back(static_cast<size_t>(einzeln));
        a.ausreisser = einzeln;
    } else {
        for (size_t i = 0; i < a.iv.size(); ++i)
            if (gross(r[i], a.iv[i].tage)) a.unerklaert.push_back(i);
    }
    a.rest = r;
    return a;
}

Urteil urteilen(const Auswertung& a, int grund_jetzt_zehntel, int zusatz_jetzt) {
    Urteil u;
    const Schaetzung& s = a.s;
    if (a.gefunden < 2) {
        u.grund = "ein einziger Abschnitt zwischen zwei Handeinstellungen ist zu wenig; es braucht mindestens zwei";
        return u;
    }
    // Every value as the fit gave it, before it is rounded into a field.
    if (!std::isfinite(s.grund) || std::fabs(s.grund) > grund_hoechstens) {
        u.grund = satz("ein Grundwert von %s s je Tag ist für eine Uhr unmöglich (höchstens 10 s vor oder nach)"_cp437,
                       std::isfinite(s.grund) ? komma(s.grund, 1) : "?");
        return u;
    }
    if (!std::isfinite(s.zusatz) || std::fabs(s.zusatz) > zusatz_hoechstens) {
        u.grund =
            satz("ein Zusatzwert von %s s je Lauf ist für eine Uhr unmöglich (höchstens 30 s vor oder nach)"_cp437,
                 std::isfinite(s.zusatz) ? komma(s.zusatz, 0) : "?");
        return u;
    }
    // (A separated additional value is within its bound already: see schaetzen.)
    if (!(s.grund_fehler <= grund_fehler_hoechstens)) {
        u.grund = satz("die Werte sind noch zu unsicher (Grundwert auf ±%s s je Tag genau, nötig sind ±%s)"_cp437,
                       komma(s.grund_fehler, 2), komma(grund_fehler_hoechstens, 2));
        return u;
    }
    const size_t letzte = a.iv.size() - 1;
    if (a.ausreisser == static_cast<int>(letzte)) {
        u.grund = satz(
            "die letzte Handeinstellung passt nicht zu den anderen (Rest %s s); vielleicht wurde sie "
            "falsch eingegeben",
            komma(s.rest[letzte], 1));
        return u;
    }

    // Clearly better than the values in force: for the use of the last
    // interval, the drift per day differs by more than its standard error
    // and by more than half a tenth.
    const Intervall& l = a.iv.back();
    const double anteil = l.tage > 0 ? l.laeufe / l.tage : 0;
    const double unterschied =
        (s.grund - grund_jetzt_zehntel / 10.0) + (s.zusatz - static_cast<double>(zusatz_jetzt)) * anteil;
    const double fehler =
        std::sqrt(std::max(0.0, s.grund_fehler * s.grund_fehler + anteil * anteil * s.zusatz_fehler * s.zusatz_fehler +
                                    2 * anteil * s.kovarianz));
    u.grund_zehntel = static_cast<int>(std::lround(s.grund * 10));
    u.zusatz = static_cast<int>(std::lround(s.zusatz));
    if (u.grund_zehntel == 0) {
        u.grund_zehntel = s.grund < 0 ? -1 : 1;
        u.null_vermieden = true;
    }
    if (u.grund_zehntel == grund_jetzt_zehntel && u.zusatz == zusatz_jetzt) {
        u.grund = "die geschätzten Werte sind schon eingestellt"_cp437;
        return u;
    }
    if (!(std::fabs(unterschied) > std::max(fehler, 0.05))) {
        u.grund = satz(
            "die eingestellten Werte passen zu dieser Uhr (sie weichen um %s s je Tag ab, das liegt in "
            "der Unsicherheit von ±%s)"_cp437,
            komma(unterschied, 2), komma(fehler, 2));
        return u;
    }
    u.uebernehmen = true;
    u.grund.clear();
    return u;
}
