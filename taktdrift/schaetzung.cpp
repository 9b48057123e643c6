// Ordinary least squares on two columns (days, runs) without a constant term.
#include "taktdrift/schaetzung.h"

#include <cmath>

namespace {

// Below this the two columns point the same way: (sum DR)^2 / (sum D^2 sum R^2)
// lies within it of 1 only when all ratios of runs to days agree.
constexpr double gleichlauf = 1e-6;

double streuung(double rss, int n, int parameter) {
    const int frei = n - parameter;
    return frei > 0 ? std::sqrt(rss / frei) : sigma_ohne_freiheit;
}

}  // namespace

Schaetzung schaetzen(const std::vector<Messung>& m, double zusatz_behalten) {
    double dd = 0, rr = 0, dr = 0, dz = 0, rz = 0;
    for (const Messung& x : m) {
        dd += x.tage * x.tage;
        rr += x.laeufe * x.laeufe;
        dr += x.tage * x.laeufe;
        dz += x.tage * x.gang;
        rz += x.laeufe * x.gang;
    }
    Schaetzung s;
    const int n = static_cast<int>(m.size());
    const double det = dd * rr - dr * dr;
    s.trennbar = n >= 2 && rr > 0 && dd > 0 && det > gleichlauf * dd * rr;
    if (s.trennbar) {
        s.grund = (rr * dz - dr * rz) / det;
        s.zusatz = (dd * rz - dr * dz) / det;
    } else {
        s.zusatz = zusatz_behalten;
        s.grund = dd > 0 ? (dz - zusatz_behalten * dr) / dd : 0;
    }
    double rss = 0;
    for (const Messung& x : m) {
        const double r = x.gang - s.grund * x.tage - s.zusatz * x.laeufe;
        s.rest.push_back(r);
        rss += r * r;
    }
    s.sigma = streuung(rss, n, s.trennbar ? 2 : 1);
    if (s.trennbar) {
        s.grund_fehler = s.sigma * std::sqrt(rr / det);
        s.zusatz_fehler = s.sigma * std::sqrt(dd / det);
    } else {
        s.grund_fehler = dd > 0 ? s.sigma / std::sqrt(dd) : 0;
    }
    return s;
}
