// The Kalman filter over the settings, its smoother, the grid of model sizes
// and what the mixture predicts.
#include "taktdrift/schaetzung.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double omega = 2 * pi / 365.2425;  // the seasons' angular frequency, per day
enum { ic, ib, ie, is1, is2 };               // the state's parts

// The prior at the first setting. b: anything a clock can need; the yearly
// swing (the quartz follows the room's temperature): each of its two parts a
// third of a second a day, so that a swing of a second a day is still
// possible.
constexpr double grund_vorher_fehler = 10.0;   // s/day
constexpr double saison_vorher_fehler = 0.35;  // s/day
// How far b may jump where the clock changed (a new board: two quartzes of
// the common tolerance of 20 ppm differ by up to 3.5 s/day).
constexpr double stufe_fehler = 2.0;  // s/day
// How far apart the hypotheses' base values may lie for the values to be
// searched between them, s/day (beyond that: what the clock cannot have).
constexpr double grund_suche = 20.0;

// The grid: a hand setting typed from a watch to the second (never better than
// the rounding to the second and the watch's own error), or more loosely; a
// walk from a very steady clock to one that wanders by a fifth of a second a
// day in a month. Each point counts alike beforehand.
constexpr double sigmas[] = {0.6, 1.2, 2.4, 4.8};
constexpr double qs[] = {1e-6, 1e-5, 1e-4, 1e-3};
constexpr size_t modelle = std::size(sigmas) * std::size(qs);

// The seasonal part's integral over [t0, t1] (days since 1970) for s1 cos + s2 sin.
void saison_integral(double t0, double t1, double& i1, double& i2) {
    i1 = (std::sin(omega * t1) - std::sin(omega * t0)) / omega;
    i2 = (std::cos(omega * t0) - std::cos(omega * t1)) / omega;
}

// A sparse transition: the identity, with c += the sum of koeff * x.
struct Uebergang {
    Vektor c{};  // c's row (c's own 1 included)
};

Uebergang intervall_uebergang(double tage, double nutzung, double von, double bis) {
    Uebergang u;
    u.c[ic] = 1;
    u.c[ib] = tage;
    u.c[ie] = nutzung;
    saison_integral(von, bis, u.c[is1], u.c[is2]);
    return u;
}

Vektor anwenden(const Uebergang& u, const Vektor& x) {
    Vektor y = x;
    double c = 0;
    for (int j = 0; j < zustaende; ++j) c += u.c[j] * x[j];
    y[ic] = c;
    return y;
}

// u P u'
Matrix anwenden(const Uebergang& u, const Matrix& p) {
    Matrix a = p;  // rows transformed
    for (int j = 0; j < zustaende; ++j) {
        double c = 0;
        for (int k = 0; k < zustaende; ++k) c += u.c[k] * p[k][j];
        a[ic][j] = c;
    }
    Matrix b = a;  // columns transformed
    for (int i = 0; i < zustaende; ++i) {
        double c = 0;
        for (int k = 0; k < zustaende; ++k) c += a[i][k] * u.c[k];
        b[i][ic] = c;
    }
    return b;
}

// The walk of b over `tage` days with variance q per day: c and b together.
void walk_dazu(Matrix& p, double q, double tage) {
    p[ic][ic] += q * tage * tage * tage / 3;
    p[ic][ib] += q * tage * tage / 2;
    p[ib][ic] += q * tage * tage / 2;
    p[ib][ib] += q * tage;
}

// A new start of c (the first setting, or one after a gap): its error alone.
void neu_anfangen(Vektor& x, Matrix& p, double sigma) {
    x[ic] = 0;
    for (int j = 0; j < zustaende; ++j) p[ic][j] = p[j][ic] = 0;
    p[ic][ic] = sigma * sigma;
}

void vorwissen(Vektor& x, Matrix& p, const Modell& m) {
    x = Vektor{};
    p = Matrix{};
    p[ib][ib] = grund_vorher_fehler * grund_vorher_fehler;
    p[ie][ie] = zusatz_vorher_fehler * zusatz_vorher_fehler;
    p[is1][is1] = p[is2][is2] = saison_vorher_fehler * saison_vorher_fehler;
    neu_anfangen(x, p, m.sigma);
}

// One step of the filter: from the state after the setting that opened
// interval i (c relative to it) to the one after the setting that closes it.
// Gives the prediction's innovation and variance; false when nothing is
// observed (its variance not finite).
struct Schritt {
    Vektor a{};        // predicted state at the closing setting
    Matrix p{};        // its covariance
    double v = 0;      // innovation
    double f = 0;      // its variance
    Uebergang u;       // the transition into it (after a gap: the interval's part)
    bool neu = false;  // c started anew before it
};

void vorhersagen(const Messung& m, const Messung* vorige, const Uebergang& u, const Modell& mod, Vektor& x, Matrix& p,
                 Schritt& s) {
    s.neu = !m.anschluss && vorige != nullptr;
    if (s.neu) {
        // The drift over the gap is lost; b walks on, c starts anew.
        walk_dazu(p, mod.q, std::max(0.0, m.von - vorige->bis));
        neu_anfangen(x, p, mod.sigma);
    }
    if (m.sprung) p[ib][ib] += stufe_fehler * stufe_fehler;
    s.u = u;
    x = anwenden(s.u, x);
    p = anwenden(s.u, p);
    walk_dazu(p, mod.q + (m.stufe && m.tage > 0 ? stufe_fehler * stufe_fehler / m.tage : 0), m.tage);
    s.a = x;
    s.p = p;
    s.v = m.gang - x[ic];
    s.f = p[ic][ic] + mod.sigma * mod.sigma + (m.vertippt ? tippfehler_fehler * tippfehler_fehler : 0);
}

// The update with the closing setting; the state then relative to it.
void beobachten(const Messung& m, const Schritt& s, Vektor& x, Matrix& p) {
    Vektor k;
    for (int i = 0; i < zustaende; ++i) k[i] = p[i][ic] / s.f;
    for (int i = 0; i < zustaende; ++i) x[i] += k[i] * s.v;
    for (int i = 0; i < zustaende; ++i)
        for (int j = 0; j < zustaende; ++j) p[i][j] -= k[i] * k[j] * s.f;
    for (int i = 0; i < zustaende; ++i)
        for (int j = 0; j < i; ++j) p[i][j] = p[j][i] = (p[i][j] + p[j][i]) / 2;
    x[ic] -= m.gang;
}

// The filter under one model: the log likelihood and the state at the end;
// each step's innovation and its variance into `neu` when asked.
double filtern(const std::vector<Messung>& m, const std::vector<Uebergang>& u, const Modell& mod, Vektor& x, Matrix& p,
               std::vector<Schritt>* schritte, std::vector<std::pair<double, double>>* neu = nullptr) {
    vorwissen(x, p, mod);
    double log_l = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        Schritt s;
        vorhersagen(m[i], i > 0 ? &m[i - 1] : nullptr, u[i], mod, x, p, s);
        if (!(s.f > 0) || !std::isfinite(s.f) || !std::isfinite(s.v)) {
            log_l = -std::numeric_limits<double>::infinity();
            break;
        }
        log_l += -0.5 * (std::log(2 * pi * s.f) + s.v * s.v / s.f);
        beobachten(m[i], s, x, p);
        if (schritte) schritte->push_back(s);
        if (neu) neu->emplace_back(s.v, s.f);
    }
    return log_l;
}

double mal(const Vektor& a, const Vektor& b) {
    double s = 0;
    for (int i = 0; i < zustaende; ++i) s += a[i] * b[i];
    return s;
}

Vektor mal(const Matrix& p, const Vektor& a) {
    Vektor r{};
    for (int i = 0; i < zustaende; ++i) r[i] = mal(p[i], a);
    return r;
}

// The transition into step i as a full matrix: after a gap, c is dropped and
// b has walked on; then the interval.
Matrix voll(const Schritt& s) {
    Matrix t{};
    for (int i = 0; i < zustaende; ++i) t[i][i] = 1;
    if (s.neu) t[ic][ic] = 0;
    Matrix r = t;
    for (int j = 0; j < zustaende; ++j) {
        double c = 0;
        for (int k = 0; k < zustaende; ++k) c += s.u.c[k] * t[k][j];
        r[ic][j] = c;
    }
    return r;
}

// r' = T' r for the full transition t.
Vektor transponiert_mal(const Matrix& t, const Vektor& r) {
    Vektor y{};
    for (int j = 0; j < zustaende; ++j)
        for (int i = 0; i < zustaende; ++i) y[j] += t[i][j] * r[i];
    return y;
}

Matrix transponiert_mal_mal(const Matrix& t, const Matrix& n) {
    // T' N T
    Matrix a{};
    for (int i = 0; i < zustaende; ++i)
        for (int j = 0; j < zustaende; ++j)
            for (int k = 0; k < zustaende; ++k) a[i][j] += n[i][k] * t[k][j];
    Matrix b{};
    for (int i = 0; i < zustaende; ++i)
        for (int j = 0; j < zustaende; ++j)
            for (int k = 0; k < zustaende; ++k) b[i][j] += t[k][i] * a[k][j];
    return b;
}

// The smoother (the disturbance smoother of de Jong) under one model: the
// standardized smoothed error of each setting and the test of a jump of b
// inside each interval, the smoothed states, each interval's residual.
void glaetten(const std::vector<Messung>& m, const std::vector<Uebergang>& u, const Modell& mod, Schaetzung& s) {
    std::vector<Schritt> st;
    Vektor x;
    Matrix p;
    filtern(m, u, mod, x, p, &st);
    const size_t n = st.size();
    s.befund.assign(m.size(), Befund{});
    s.rest.assign(m.size(), 0);
    s.grund_je_abschnitt.assign(m.size(), 0);
    Vektor r{};
    Matrix nn{};
    // Smoothed c and its walk-free rate at each closing setting (before the
    // state is taken relative to it), from the last to the first.
    std::vector<Vektor> glatt(n);
    for (size_t i = n; i-- > 0;) {
        const Schritt& a = st[i];
        Vektor k{};
        Matrix l{};
        if (i + 1 < n) {
            // The gain into the next step, and L = T - K Z.
            const Matrix t = voll(st[i + 1]);
            const Vektor pz = [&] {
                Vektor v{};
                for (int j = 0; j < zustaende; ++j) v[j] = a.p[j][ic];
                return v;
            }();
            for (int j = 0; j < zustaende; ++j) k[j] = mal(t[j], pz) / a.f;
            l = t;
            for (int j = 0; j < zustaende; ++j) l[j][ic] -= k[j];
        }
        // The setting's smoothed error.
        const double u = a.v / a.f - (i + 1 < n ? mal(k, r) : 0);
        const double d = 1 / a.f + (i + 1 < n ? mal(k, mal(nn, k)) : 0);
        s.befund[i].tipp_u = u;
        s.befund[i].tipp_d = d;
        s.befund[i].tippfehler = d > 0 ? u / std::sqrt(d) : 0;
        s.befund[i].tippfehler_groesse = d > 0 ? u / d : 0;
        s.rest[i] = (a.f - a.p[ic][ic]) * u;
        // Back over the step: r(i-1) = Z' v / F + L' r, N(i-1) = Z'Z / F + L' N L.
        Vektor r_vor = i + 1 < n ? transponiert_mal(l, r) : Vektor{};
        Matrix n_vor = i + 1 < n ? transponiert_mal_mal(l, nn) : Matrix{};
        r_vor[ic] += a.v / a.f;
        n_vor[ic][ic] += 1 / a.f;
        // A jump of b half-way through the interval: c by half the days, b by one.
        Vektor richtung{};
        richtung[ic] = m[i].tage / 2;
        richtung[ib] = 1;
        const double dn = mal(richtung, mal(n_vor, richtung));
        s.befund[i].stufe = dn > 0 ? mal(richtung, r_vor) / std::sqrt(dn) : 0;
        s.befund[i].stufe_groesse = dn > 0 ? mal(richtung, r_vor) / dn : 0;
        // A jump of b at the setting that opens it: c by all the days.
        richtung[ic] = m[i].tage;
        const double dj = mal(richtung, mal(n_vor, richtung));
        s.befund[i].sprung = dj > 0 ? mal(richtung, r_vor) / std::sqrt(dj) : 0;
        s.befund[i].sprung_groesse = dj > 0 ? mal(richtung, r_vor) / dj : 0;
        glatt[i] = a.a;
        const Vektor pr = mal(a.p, r_vor);
        for (int j = 0; j < zustaende; ++j) glatt[i][j] += pr[j];
        r = r_vor;
        nn = n_vor;
    }
    // Each interval's residual is its closing setting's smoothed error less its
    // opening one's; its mean b is what the smoothed drift leaves after E.
    for (size_t i = 0; i < n; ++i) {
        const double opening = i > 0 && m[i].anschluss ? s.rest[i - 1] : 0;
        const double erklaert = m[i].gang - s.rest[i] + opening;
        s.grund_je_abschnitt[i] = m[i].tage > 0 ? (erklaert - glatt[i][ie] * m[i].nutzung) / m[i].tage : 0;
    }
    s.einstellung = s.rest;
    for (size_t i = n; i-- > 0;) s.rest[i] -= i > 0 && m[i].anschluss ? s.rest[i - 1] : 0;
}

// The prediction after t days from the state of one branch: h'x with h for c,
// b, v, E (at the runs' rate), s1, s2.
Vektor vorhersage_zeile(double bis, double t, double laeufe_je_tag) {
    Vektor h{};
    h[ic] = 1;
    h[ib] = t;
    h[ie] = laeufe_je_tag * t;
    saison_integral(bis, bis + t, h[is1], h[is2]);
    return h;
}

// The mean drift over the coming quarter as a row: (X(H) - c) / H.
Vektor raten_zeile(double bis, double laeufe_je_tag) {
    Vektor h = vorhersage_zeile(bis, vorhersage_tage, laeufe_je_tag);
    h[ic] = 0;
    for (double& x : h) x /= vorhersage_tage;
    return h;
}

// The mixture's means and spreads at the last setting.
void zusammenfassen(Schaetzung& s) {
    Vektor jetzt{};
    jetzt[ib] = 1;
    jetzt[is1] = std::cos(omega * s.bis);
    jetzt[is2] = std::sin(omega * s.bis);
    double g = 0, gg = 0, e = 0, ee = 0, sg = 0, w = 0;
    for (const Zweig& z : s.zweige) {
        const double gm = mal(jetzt, z.x), gv = mal(jetzt, mal(z.p, jetzt));
        g += z.gewicht * gm;
        gg += z.gewicht * (gv + gm * gm);
        e += z.gewicht * z.x[ie];
        ee += z.gewicht * (z.p[ie][ie] + z.x[ie] * z.x[ie]);
        sg += z.gewicht * std::log(z.m.sigma);
        w += z.gewicht * std::log(z.m.q);
    }
    s.grund = g;
    s.grund_fehler = std::sqrt(std::max(0.0, gg - g * g));
    s.zusatz = e;
    s.zusatz_fehler = std::sqrt(std::max(0.0, ee - e * e));
    s.sigma = std::exp(sg);
    s.wanderung = std::sqrt(std::exp(w) * 30);
    // Told apart when the history has halved the prior's spread at least.
    s.trennbar = s.zusatz_fehler < zusatz_vorher_fehler / 2;
}

}  // namespace

Schaetzung schaetzen(const std::vector<Messung>& m, double laeufe_je_tag) {
    Schaetzung s;
    s.laeufe_je_tag = laeufe_je_tag;
    if (m.empty()) return s;
    s.bis = m.back().bis;
    // The transitions are the same under every model.
    std::vector<Uebergang> u;
    u.reserve(m.size());
    for (const Messung& x : m) u.push_back(intervall_uebergang(x.tage, x.nutzung, x.von, x.bis));
    double bestes = -std::numeric_limits<double>::infinity();
    std::vector<std::vector<std::pair<double, double>>> neu;
    for (double sigma : sigmas)
        for (double q : qs) {
            Zweig z;
            z.m = {sigma, q};
            std::vector<std::pair<double, double>> n;
            z.log_l = filtern(m, u, z.m, z.x, z.p, nullptr, &n);
            if (!std::isfinite(z.log_l)) continue;
            bestes = std::max(bestes, z.log_l);
            s.zweige.push_back(z);
            neu.push_back(std::move(n));
        }
    double summe = 0;
    for (Zweig& z : s.zweige) summe += z.gewicht = std::exp(z.log_l - bestes);
    s.log_evidenz = bestes + std::log(summe / static_cast<double>(modelle));
    const Zweig* wahrscheinlichster = nullptr;
    for (Zweig& z : s.zweige) {
        z.gewicht /= summe;
        if (!wahrscheinlichster || z.log_l > wahrscheinlichster->log_l) wahrscheinlichster = &z;
    }
    if (!wahrscheinlichster) return s;
    zusammenfassen(s);
    glaetten(m, u, wahrscheinlichster->m, s);
    // Each setting from the earlier ones, under the mixture: the innovations.
    s.vorher.assign(m.size(), Vorhersage{});
    for (size_t k = 0; k < s.zweige.size(); ++k) {
        const double w = s.zweige[k].gewicht;
        for (size_t i = 1; i < neu[k].size(); ++i) {
            const auto [v, f] = neu[k][i];
            s.vorher[i].gibt_es = true;
            s.vorher[i].fehler += w * v;
            s.vorher[i].streuung += w * (f + v * v);
        }
    }
    for (Vorhersage& v : s.vorher)
        if (v.gibt_es) v.streuung = std::sqrt(std::max(0.0, v.streuung - v.fehler * v.fehler));
    return s;
}

Schaetzung mischen(std::vector<Schaetzung> s, const std::vector<double>& log_vorher) {
    if (s.empty()) return {};
    // Each hypothesis's weight: its evidence and its prior.
    std::vector<double> lw(s.size());
    size_t beste = 0;
    for (size_t h = 0; h < s.size(); ++h) {
        lw[h] = s[h].zweige.empty() ? -std::numeric_limits<double>::infinity() : s[h].log_evidenz + log_vorher[h];
        if (lw[h] > lw[beste]) beste = h;
    }
    if (!std::isfinite(lw[beste])) return s[beste];
    double summe = 0;
    for (double x : lw) summe += std::exp(x - lw[beste]);
    Schaetzung g = s[beste];
    g.zweige.clear();
    g.log_evidenz = lw[beste] + std::log(summe);
    g.gewicht_beste = 1 / summe;
    for (size_t h = 0; h < s.size(); ++h) {
        const double w = std::exp(lw[h] - lw[beste]) / summe;
        for (Zweig z : s[h].zweige) {
            z.gewicht *= w;
            if (z.gewicht > 1e-9) g.zweige.push_back(z);
        }
    }
    double rest = 0;
    for (const Zweig& z : g.zweige) rest += z.gewicht;
    for (Zweig& z : g.zweige) z.gewicht /= rest;
    zusammenfassen(g);
    return g;
}

double angewandt(const Korrekturwerte& w, double tage, double laeufe) {
    const double je_lauf = static_cast<double>(gang_hundertstel(w, 0)) / 100;
    const double je_tag = static_cast<double>(gang_hundertstel(w, 1) - gang_hundertstel(w, 0)) / 100;
    return je_tag * tage + je_lauf * laeufe;
}

namespace {

// The prediction rows of the days 0..bis after the last setting.
std::vector<Vektor> zeilen(const Schaetzung& s, int bis) {
    std::vector<Vektor> h;
    h.reserve(static_cast<size_t>(bis) + 1);
    for (int t = 0; t <= bis; ++t) h.push_back(vorhersage_zeile(s.bis, t, s.laeufe_je_tag));
    return h;
}

// The error after t days of one branch with the values w (h its prediction
// row): mean and variance.
void zweig_fehler(const Schaetzung& s, const Vektor& h, const Zweig& z, int t, const Korrekturwerte& w, double& mittel,
                  double& varianz) {
    mittel = mal(h, z.x) - angewandt(w, t, s.laeufe_je_tag * t);
    varianz = std::max(1e-12, mal(h, mal(z.p, h)) + z.m.q * t * t * t / 3);
}

double phi(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// The chance that an error of that mean and variance lies within +-genau.
double innerhalb(double mittel, double varianz, double genau) {
    const double sd = std::sqrt(varianz);
    return phi((genau - mittel) / sd) - phi((-genau - mittel) / sd);
}

}  // namespace

void fehler_nach(const Schaetzung& s, double t, const Korrekturwerte& w, double& mittel, double& varianz) {
    const Vektor h = vorhersage_zeile(s.bis, t, s.laeufe_je_tag);
    double m = 0, mm = 0;
    for (const Zweig& z : s.zweige) {
        const double zm = mal(h, z.x) - angewandt(w, t, s.laeufe_je_tag * t);
        const double zv = mal(h, mal(z.p, h)) + z.m.q * t * t * t / 3;
        m += z.gewicht * zm;
        mm += z.gewicht * (zv + zm * zm);
    }
    mittel = m;
    varianz = std::max(0.0, mm - m * m);
}

double vorhergesagter_fehler(const Schaetzung& s, const Korrekturwerte& w) {
    double summe = 0;
    for (int t = 1; t <= vorhersage_tage; ++t) {
        double m, v;
        fehler_nach(s, t, w, m, v);
        summe += m * m + v;
    }
    return std::sqrt(summe / vorhersage_tage);
}

double anteil_genau(const Schaetzung& s, const Korrekturwerte& w, double genau) {
    const std::vector<Vektor> h = zeilen(s, vorhersage_tage);
    double summe = 0;
    for (const Zweig& z : s.zweige)
        for (int t = 1; t <= vorhersage_tage; ++t) {
            double m, v;
            zweig_fehler(s, h[t], z, t, w, m, v);
            summe += z.gewicht * innerhalb(m, v, genau);
        }
    return summe / vorhersage_tage;
}

void werte_waehlen(const Schaetzung& s, Korrekturwerte& w, double& grund, bool& null_vermieden) {
    // The extra value first, to whole seconds (within what an int holds).
    w.zusatz = static_cast<int>(std::lround(std::clamp(s.zusatz, -1e6, 1e6)));
    w.grund_zehntel = 0;
    // Each branch's error on each day with no base value: the base value
    // takes g t off it. Branches that hardly count are left out of the search.
    struct Tag {
        double m, v;
    };
    std::vector<std::pair<double, std::vector<Tag>>> zweige;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo, tm = 0, tt = 0;
    for (int t = 1; t <= vorhersage_tage; ++t) tt += static_cast<double>(t) * t;
    const std::vector<Vektor> h = zeilen(s, vorhersage_tage);
    for (const Zweig& z : s.zweige) {
        std::vector<Tag> tage(vorhersage_tage);
        double zt = 0;
        for (int t = 1; t <= vorhersage_tage; ++t) {
            zweig_fehler(s, h[t], z, t, w, tage[t - 1].m, tage[t - 1].v);
            zt += t * tage[t - 1].m;
        }
        tm += z.gewicht * zt;
        if (z.gewicht < 1e-3) continue;
        // Its own best base value (least squares) bounds the search.
        lo = std::min(lo, zt / tt);
        hi = std::max(hi, zt / tt);
        zweige.emplace_back(z.gewicht, std::move(tage));
    }
    // Without a search (no branch, or none with a finite value): the mixture's least squares.
    grund = std::clamp(std::isfinite(tm / tt) ? tm / tt : 0.0, -1e6, 1e6);
    const auto anteil = [&](double g) {
        double summe = 0;
        for (const auto& [gewicht, tage] : zweige) {
            double x = 0;
            for (int t = 1; t <= vorhersage_tage; ++t)
                x += innerhalb(tage[t - 1].m - g * t, tage[t - 1].v, ziel_genauigkeit);
            summe += gewicht * x;
        }
        return summe;
    };
    if (std::isfinite(lo) && std::isfinite(hi) && hi - lo < grund_suche) {
        // In tenths over the branches' span and a little beyond, then in
        // fiftieths around the best.
        double bester = -1;
        const auto suchen = [&](double von, int schritte, double schritt) {
            for (int i = 0; i <= schritte; ++i) {
                const double a = anteil(von + i * schritt);
                if (a > bester) bester = a, grund = von + i * schritt;
            }
        };
        const double von = std::floor(lo * 10) / 10 - 0.2;
        suchen(von, static_cast<int>(std::lround((std::ceil(hi * 10) / 10 + 0.2 - von) * 10)), 0.1);
        suchen(grund - 0.1, 10, 0.02);
    }
    // The better of the two tenths beside it.
    const double unten = std::floor(grund * 10);
    const double z = anteil(unten / 10) >= anteil((unten + 1) / 10) ? unten : unten + 1;
    w.grund_zehntel = static_cast<int>(std::clamp(z, -1e7, 1e7));
    null_vermieden = w.grund_zehntel == 0;
    if (null_vermieden) w.grund_zehntel = grund < 0 ? -1 : 1;
}

int tage_bis(const Schaetzung& s, const Korrekturwerte& w, double genau, int bis_hoechstens) {
    // The chance of an error beyond `genau` under the mixture, branch by branch.
    const std::vector<Vektor> h = zeilen(s, std::max(0, bis_hoechstens));
    for (int t = 0; t <= bis_hoechstens; ++t) {
        double ausserhalb = 0;
        for (const Zweig& z : s.zweige) {
            double m, v;
            zweig_fehler(s, h[t], z, t, w, m, v);
            ausserhalb += z.gewicht * (1 - innerhalb(m, v, genau));
        }
        if (ausserhalb > 0.05) return t;
    }
    return bis_hoechstens;
}

double rate_fehler(const Schaetzung& s) {
    const Vektor h = raten_zeile(s.bis, s.laeufe_je_tag);
    double m = 0, mm = 0;
    for (const Zweig& z : s.zweige) {
        const double zm = mal(h, z.x);
        m += z.gewicht * zm;
        mm += z.gewicht * (mal(h, mal(z.p, h)) + zm * zm);
    }
    return std::sqrt(std::max(0.0, mm - m * m));
}

int weitere_einstellungen(const Schaetzung& s, double abstand, double ziel) {
    if (s.zweige.empty() || !(abstand > 0)) return -1;
    constexpr int hoechstens = 24;
    // Under the most probable sizes of walk and error (whose spread over the
    // grid the new settings would settle as well): its own spread after
    // settings that found what it predicts.
    Zweig z = s.zweige[0];
    for (const Zweig& x : s.zweige)
        if (x.gewicht > z.gewicht) z = x;
    Messung m;
    m.tage = abstand;
    m.nutzung = abstand * s.laeufe_je_tag;
    m.anschluss = true;
    for (int k = 1; k <= hoechstens; ++k) {
        m.von = s.bis + (k - 1) * abstand;
        m.bis = m.von + abstand;
        Schritt st;
        vorhersagen(m, nullptr, intervall_uebergang(m.tage, m.nutzung, m.von, m.bis), z.m, z.x, z.p, st);
        st.v = 0;
        beobachten(m, st, z.x, z.p);
        const Vektor h = raten_zeile(m.bis, s.laeufe_je_tag);
        if (std::sqrt(mal(h, mal(z.p, h))) <= ziel) return k;
    }
    return -1;
}
