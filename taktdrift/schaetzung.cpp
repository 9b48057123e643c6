// Weighted least squares on two columns (days, runs) without a constant term.
#include "taktdrift/schaetzung.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The weight of an interval; the youngest (`juengstes` days) counts 1, so
// that the sums never underflow.
double gewicht(const Messung& x, double zeitkonstante, double juengstes = 0) {
    const double alter = x.alter - juengstes;
    if (!(zeitkonstante > 0) || !(alter > 0)) return 1;
    return std::exp(-alter / zeitkonstante);
}

// Residuals and scatter of the values g and z on the intervals.
double streuung(const std::vector<Messung>& m, double g, double z, int parameter, double zeitkonstante,
                double juengstes, std::vector<double>& rest) {
    rest.clear();
    double rss = 0;
    for (const Messung& x : m) {
        const double r = x.gang - g * x.tage - z * x.laeufe;
        rest.push_back(r);
        rss += gewicht(x, zeitkonstante, juengstes) * r * r;
    }
    const int frei = static_cast<int>(m.size()) - parameter;
    return frei > 0 ? std::sqrt(rss / frei) : sigma_ohne_freiheit;
}

}  // namespace

Schaetzung schaetzen(const std::vector<Messung>& m, double zusatz_behalten, double zeitkonstante) {
    // The sums unweighted (which runs slow the clock does not change with the
    // seasons: the extra value is told apart on all intervals) and weighted
    // (the base value follows the recent ones).
    double dd = 0, rr = 0, dr = 0, dz = 0, rz = 0;
    double wdd = 0, wdr = 0, wdz = 0;
    double juengstes = m.empty() ? 0 : m[0].alter;
    for (const Messung& x : m) juengstes = std::min(juengstes, x.alter);
    for (const Messung& x : m) {
        const double w = gewicht(x, zeitkonstante, juengstes);
        dd += x.tage * x.tage;
        rr += x.laeufe * x.laeufe;
        dr += x.tage * x.laeufe;
        dz += x.tage * x.gang;
        rz += x.laeufe * x.gang;
        wdd += w * x.tage * x.tage;
        wdr += w * x.tage * x.laeufe;
        wdz += w * x.tage * x.gang;
    }
    Schaetzung s;
    const int n = static_cast<int>(m.size());
    const double det = dd * rr - dr * dr;
    const bool moeglich = n >= 2 && rr > 0 && dd > 0 && det > 0 && std::isfinite(det);
    s.trennung = moeglich ? det / (dd * rr) : 0;
    const double unendlich = std::numeric_limits<double>::infinity();
    s.grund_fehler_beide = s.zusatz_fehler_beide = unendlich;
    double zusatz_varianz = 0;
    s.zusatz = zusatz_behalten;
    if (moeglich) {
        const double g = (rr * dz - dr * rz) / det;
        const double z = (dd * rz - dr * dz) / det;
        std::vector<double> rest;
        const double sigma = std::max(streuung(m, g, z, 2, 0, 0, rest), sigma_boden);
        s.grund_fehler_beide = sigma * std::sqrt(rr / det);
        s.zusatz_fehler_beide = sigma * std::sqrt(dd / det);
        s.trennbar = s.trennung >= trennung_mindestens && s.grund_fehler_beide <= grund_fehler_trennbar &&
                     s.zusatz_fehler_beide <= zusatz_fehler_trennbar;
        if (s.trennbar) {
            s.zusatz = z;
            s.zusatz_fehler = s.zusatz_fehler_beide;
            zusatz_varianz = s.zusatz_fehler * s.zusatz_fehler;
        }
    }
    // The base value from the weighted intervals, with that extra value.
    s.grund = wdd > 0 ? (wdz - s.zusatz * wdr) / wdd : 0;
    s.sigma = streuung(m, s.grund, s.zusatz, s.trennbar ? 2 : 1, zeitkonstante, juengstes, s.rest);
    if (wdd > 0) {
        const double hebel = wdr / wdd;
        const double sigma = std::max(s.sigma, sigma_boden);
        s.grund_fehler = std::sqrt(sigma * sigma / wdd + hebel * hebel * zusatz_varianz);
        s.kovarianz = -hebel * zusatz_varianz;
    }
    return s;
}
