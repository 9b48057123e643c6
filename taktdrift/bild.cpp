// Drawn with the graphics layer on the framebuffer, without a window.
#include "taktdrift/bild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/protokoll.h"
#include "platform/graphics.h"
#include "platform/png.h"

using namespace dos;

namespace {

constexpr int links = 70, rechts = 620, oben = 40, unten = 410;
constexpr double hund_tag = 8640000.0;

struct Achsen {
    int64_t t0 = 0, t1 = 1;
    double y0 = -1, y1 = 1;
    int x(int64_t t) const {
        return links + static_cast<int>(std::lround(static_cast<double>(t - t0) / static_cast<double>(t1 - t0) * (rechts - links)));
    }
    int y(double v) const { return unten - static_cast<int>(std::lround((v - y0) / (y1 - y0) * (unten - oben))); }
};

// The clock's error at the moment t of an interval, as the estimate explains it.
double erklaert(const Intervall& iv, const Schaetzung& s, int64_t t, double angewandt, int laeufe) {
    return s.grund * static_cast<double>(t - iv.von) / hund_tag + s.zusatz * laeufe - angewandt;
}

// Every corner of the explained error of one interval: before and after each run.
template <class F>
void verlauf_ablaufen(const Intervall& iv, const Schaetzung& s, F punkt) {
    double a = 0;
    int r = 0;
    punkt(iv.von, 0.0);
    for (const Stuetze& st : iv.verlauf) {
        punkt(st.zeit, erklaert(iv, s, st.zeit, a, r));
        a = st.angewandt;
        r = st.laeufe;
        punkt(st.zeit, erklaert(iv, s, st.zeit, a, r));
    }
    punkt(iv.bis, erklaert(iv, s, iv.bis, a, r));
}

std::string datum(int64_t t) { return zeitpunkt_text(t).substr(0, 10); }

// A round step for about five gridlines over the span.
double schritt(double spanne) {
    const double roh = spanne / 5;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (f * zehner >= roh) return f * zehner;
    return 10 * zehner;
}

}  // namespace

bool bild_schreiben(const std::string& pfad, const std::vector<Intervall>& iv, const Schaetzung& s) {
    graphics_offscreen();
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);

    Achsen a;
    a.t0 = iv.front().von;
    a.t1 = std::max(iv.back().bis, a.t0 + 1);
    double lo = 0, hi = 0;
    for (size_t i = 0; i < iv.size(); ++i) {
        lo = std::min(lo, iv[i].fehler);
        hi = std::max(hi, iv[i].fehler);
        verlauf_ablaufen(iv[i], s, [&](int64_t, double v) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        });
    }
    if (hi - lo < 1) hi = lo + 1;
    const double rand = (hi - lo) * 0.08;
    a.y0 = lo - rand;
    a.y1 = hi + rand;

    setcolor(BLUE);
    outtextxy(10, 8, "taktdrift: Fehler der Uhr bei den Handeinstellungen (Sekunden)");
    char text[120];
    std::snprintf(text, sizeof text, "Grundwert %.1f s/Tag   Zusatzwert %.0f s/Lauf%s", s.grund, s.zusatz,
                  s.trennbar ? "" : " (beibehalten)");
    setcolor(DARKGRAY);
    outtextxy(10, 22, text);

    // Gridlines with their values, and the zero line.
    const double st = schritt(a.y1 - a.y0);
    for (double v = std::ceil(a.y0 / st) * st; v <= a.y1; v += st) {
        setcolor(std::fabs(v) < st / 2 ? DARKGRAY : LIGHTGRAY);
        line(links, a.y(v), rechts, a.y(v));
        std::snprintf(text, sizeof text, "%6.*f", st < 1 ? 1 : 0, std::fabs(v) < st / 2 ? 0.0 : v);
        setcolor(DARKGRAY);
        outtextxy(links - 8 - textwidth(text), a.y(v) - 4, text);
    }
    setcolor(BLACK);
    line(links, oben, links, unten);
    line(links, unten, rechts, unten);
    outtextxy(links, unten + 8, datum(a.t0).c_str());
    const std::string ende = datum(a.t1);
    outtextxy(rechts - textwidth(ende.c_str()), unten + 8, ende.c_str());
    if (iv.size() > 2) {
        const std::string mitte = datum(iv[iv.size() / 2].von);
        const int mx = a.x(iv[iv.size() / 2].von);
        line(mx, unten, mx, unten + 4);
        outtextxy(mx - textwidth(mitte.c_str()) / 2, unten + 8, mitte.c_str());
    }

    for (size_t i = 0; i < iv.size(); ++i) {
        // The explained error: it grows with the days, jumps at every run.
        setcolor(LIGHTBLUE);
        bool erster = true;
        int px = 0, py = 0;
        verlauf_ablaufen(iv[i], s, [&](int64_t t, double v) {
            const int qx = a.x(t), qy = a.y(v);
            if (!erster) line(px, py, qx, qy);
            erster = false;
            px = qx;
            py = qy;
        });
        // The residual: from the explained error to the one found.
        const int x = a.x(iv[i].bis);
        setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
        setcolor(LIGHTMAGENTA);
        line(x, py, x, a.y(iv[i].fehler));
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        setcolor(RED);
        setfillstyle(SOLID_FILL, RED);
        fillellipse(x, a.y(iv[i].fehler), 3, 3);
    }

    // Key
    const int ky = SCREEN_H - 24;
    setfillstyle(SOLID_FILL, RED);
    setcolor(RED);
    fillellipse(links + 4, ky + 3, 3, 3);
    setcolor(BLACK);
    outtextxy(links + 14, ky, "gefunden");
    setcolor(LIGHTBLUE);
    line(links + 110, ky + 3, links + 130, ky + 3);
    setcolor(BLACK);
    outtextxy(links + 136, ky, "nach der Sch\x84" "tzung");
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(LIGHTMAGENTA);
    line(links + 300, ky - 2, links + 300, ky + 8);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(BLACK);
    outtextxy(links + 310, ky, "Rest");
    outtextxy(links + 360, ky, "(+ Uhr ging nach)");
    return write_png(pfad);
}
