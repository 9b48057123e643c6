// Drawn with the graphics layer on the framebuffer, without a window.
#include "taktdrift/bild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/protokoll.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/png.h"

namespace {

// Pixel edges of the plot area; the margins hold the value labels on the left, the headings above,
// and the dates and key below.
constexpr int links = 70, rechts = 620, oben = 40, unten = 410;
constexpr double hund_tag = 8640000.0;

// Maps clock time (hundredths) and seconds to pixels. Both spans are divisors, so t1 must exceed
// t0 and y1 must exceed y0; bild_schreiben sees to both before it draws.
struct Achsen {
    int64_t t0 = 0, t1 = 1;
    double y0 = -1, y1 = 1;
    int x(int64_t t) const {
        return links + static_cast<int>(
                           std::lround(static_cast<double>(t - t0) / static_cast<double>(t1 - t0) * (rechts - links)));
    }
    // Subtracted because rows count downwards: y0 lands on unten, y1 on oben. With -1 to 1, the
    // value 0 gives 410 - 185 = 225.
    int y(double v) const { return unten - static_cast<int>(std::lround((v - y0) / (y1 - y0) * (unten - oben))); }
};

// The clock's error at the moment t of interval i, as the smoothed drift
// explains it: its mean base value over the days, the extra value at each run.
double erklaert(const Intervall& iv, const Schaetzung& s, size_t i, int64_t t, double angewandt, int laeufe) {
    return s.grund_je_abschnitt[i] * static_cast<double>(t - iv.von) / hund_tag + s.zusatz * laeufe - angewandt;
}

// Every corner of the explained error of one interval: before and after each run.
template <class F>
void verlauf_ablaufen(const Intervall& iv, const Schaetzung& s, size_t i, F punkt) {
    double a = 0;
    int r = 0;
    punkt(iv.von, 0.0);
    for (const Stuetze& st : iv.verlauf) {
        punkt(st.zeit, erklaert(iv, s, i, st.zeit, a, r));
        a = st.angewandt;
        r = st.laeufe;
        punkt(st.zeit, erklaert(iv, s, i, st.zeit, a, r));
    }
    // The boot given over to the closing setting was a day of use as well.
    punkt(iv.bis, erklaert(iv, s, i, iv.bis, a, r + iv.nutzung - iv.laeufe));
}

std::string datum(int64_t t) { return zeitpunkt_text(t).substr(0, 10); }

// A round step for about five gridlines over the span.
double schritt(double spanne) {
    // The span must be above zero for the logarithm. A span of 7 gives 1.4, power of ten 1, and so
    // a step of 2.
    const double roh = spanne / 5;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (f * zehner >= roh) return f * zehner;
    return 10 * zehner;
}

}  // namespace

bool bild_schreiben(const std::string& pfad, const std::vector<Intervall>& iv, const Schaetzung& s, double grund,
                    int zusatz) {
    dos::graphics_offscreen();
    dos::setfillstyle(dos::SOLID_FILL, dos::WHITE);
    dos::bar(0, 0, dos::SCREEN_W - 1, dos::SCREEN_H - 1);
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 1);

    Achsen a;
    a.t0 = iv.front().von;
    a.t1 = std::max(iv.back().bis, a.t0 + 1);
    double lo = 0, hi = 0;
    for (size_t i = 0; i < iv.size(); ++i) {
        lo = std::min(lo, iv[i].fehler);
        hi = std::max(hi, iv[i].fehler);
        verlauf_ablaufen(iv[i], s, i, [&](int64_t, double v) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        });
    }
    if (hi - lo < 1) hi = lo + 1;
    const double rand = (hi - lo) * 0.08;
    a.y0 = lo - rand;
    a.y1 = hi + rand;

    dos::setcolor(dos::BLUE);
    dos::outtextxy(10, 8, "taktdrift: Fehler der Uhr bei den Handeinstellungen (Sekunden)");
    char text[120];
    std::snprintf(text, sizeof text, "Grundwert %.1f s/Tag   Zusatzwert %d s/Lauf%s", grund, zusatz,
                  s.trennbar ? "" : " (Summe)");
    dos::setcolor(dos::DARKGRAY);
    dos::outtextxy(10, 22, text);

    // Gridlines with their values, and the zero line.
    const double st = schritt(a.y1 - a.y0);
    for (double v = std::ceil(a.y0 / st) * st; v <= a.y1; v += st) {
        dos::setcolor(std::fabs(v) < st / 2 ? dos::DARKGRAY : dos::LIGHTGRAY);
        dos::line(links, a.y(v), rechts, a.y(v));
        std::snprintf(text, sizeof text, "%6.*f", st < 1 ? 1 : 0, std::fabs(v) < st / 2 ? 0.0 : v);
        dos::setcolor(dos::DARKGRAY);
        dos::outtextxy(links - 8 - dos::textwidth(text), a.y(v) - 4, text);
    }
    dos::setcolor(dos::BLACK);
    dos::line(links, oben, links, unten);
    dos::line(links, unten, rechts, unten);
    dos::outtextxy(links, unten + 8, datum(a.t0).c_str());
    const std::string ende = datum(a.t1);
    dos::outtextxy(rechts - dos::textwidth(ende.c_str()), unten + 8, ende.c_str());
    if (iv.size() > 2) {
        const std::string mitte = datum(iv[iv.size() / 2].von);
        const int mx = a.x(iv[iv.size() / 2].von);
        dos::line(mx, unten, mx, unten + 4);
        dos::outtextxy(mx - dos::textwidth(mitte.c_str()) / 2, unten + 8, mitte.c_str());
    }

    for (size_t i = 0; i < iv.size(); ++i) {
        // The explained error: it grows with the days, jumps at every run.
        dos::setcolor(dos::LIGHTBLUE);
        bool erster = true;
        int px = 0, py = 0;
        verlauf_ablaufen(iv[i], s, i, [&](int64_t t, double v) {
            const int qx = a.x(t), qy = a.y(v);
            if (!erster) dos::line(px, py, qx, qy);
            erster = false;
            px = qx;
            py = qy;
        });
        // The residual: from the explained error to the one found.
        const int x = a.x(iv[i].bis);
        dos::setlinestyle(dos::SOLID_LINE, 0, dos::THICK_WIDTH);
        dos::setcolor(dos::LIGHTMAGENTA);
        dos::line(x, py, x, a.y(iv[i].fehler));
        dos::setlinestyle(dos::SOLID_LINE, 0, dos::NORM_WIDTH);
        dos::setcolor(dos::RED);
        dos::setfillstyle(dos::SOLID_FILL, dos::RED);
        dos::fillellipse(x, a.y(iv[i].fehler), 3, 3);
    }

    // Key
    const int ky = dos::SCREEN_H - 24;
    dos::setfillstyle(dos::SOLID_FILL, dos::RED);
    dos::setcolor(dos::RED);
    dos::fillellipse(links + 4, ky + 3, 3, 3);
    dos::setcolor(dos::BLACK);
    dos::outtextxy(links + 14, ky, "gefunden");
    dos::setcolor(dos::LIGHTBLUE);
    dos::line(links + 110, ky + 3, links + 130, ky + 3);
    dos::setcolor(dos::BLACK);
    dos::outtextxy(links + 136, ky, "nach der Schätzung"_cp437);
    dos::setlinestyle(dos::SOLID_LINE, 0, dos::THICK_WIDTH);
    dos::setcolor(dos::LIGHTMAGENTA);
    dos::line(links + 300, ky - 2, links + 300, ky + 8);
    dos::setlinestyle(dos::SOLID_LINE, 0, dos::NORM_WIDTH);
    dos::setcolor(dos::BLACK);
    dos::outtextxy(links + 310, ky, "Rest");
    dos::outtextxy(links + 360, ky, "(+ Uhr ging nach)");
    return dos::write_png(pfad);
}
