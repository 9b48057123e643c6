// Shared pieces of the graphics kit's tests: a fresh simulated machine in
// graphics mode, pixel reads, and reference drawings to compare against.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "lib/schalter.h"
#include "platform/graphics.h"
#include "platform/sim/sim.h"

namespace pruefung {

using Punkt = std::pair<int, int>;
using Punkte = std::set<Punkt>;

inline int px(int x, int y) { return dos::framebuffer()[y * dos::SCREEN_W + x]; }

// Every pixel of colour farbe inside the rectangle.
inline Punkte pixel_der_farbe(int farbe, int lks = 0, int oben = 0, int rts = dos::SCREEN_W - 1,
                              int unten = dos::SCREEN_H - 1) {
    Punkte p;
    for (int y = oben; y <= unten; ++y)
        for (int x = lks; x <= rts; ++x)
            if (px(x, y) == farbe) p.insert({x, y});
    return p;
}

inline Punkte verschoben(const Punkte& p, int dx, int dy) {
    Punkte q;
    for (auto [x, y] : p) q.insert({x + dx, y + dy});
    return q;
}

// The whole screen in the background colour.
inline void bild_loeschen() {
    dos::setviewport(0, 0, dos::getmaxx(), dos::getmaxy(), 1);
    dos::clearviewport();
}

// The pixels a text leaves on an empty screen when drawn plainly at (x, y),
// left/top justified, in the given font and size. Clears the screen.
inline Punkte text_allein(int x, int y, const char* text, int farbe, int font = dos::DEFAULT_FONT, int groesse = 0) {
    bild_loeschen();
    dos::settextstyle(font, dos::HORIZ_DIR, groesse);
    dos::settextjustify(dos::LEFT_TEXT, dos::TOP_TEXT);
    dos::setcolor(farbe);
    dos::outtextxy(x, y, text);
    return pixel_der_farbe(farbe);
}

// A fresh machine at the given time, in graphics mode, the kit's styles at
// their start values.
class GrafikTest : public ::testing::Test {
protected:
    void starten(const std::string& at = "1997-01-15T08:00:00.00") {
        dos::sim::reset(at);
        if (!dos::graphics_active()) {
            dos::registerbgidriver(&dos::EGAVGA_driver);
            dos::registerbgifont(&dos::bold_font);
            dos::registerbgifont(&dos::complex_font);
            int treiber = dos::DETECT, modus = 0;
            dos::initgraph(&treiber, &modus, "");
            ASSERT_GE(dos::graphresult(), dos::grOk);
        }
        bild_loeschen();
        setbuttonstyle(7, 8, 15);
        setdisplaystyle(15, 8);
        dos::setlinestyle(dos::SOLID_LINE, 0, dos::NORM_WIDTH);
        dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
        dos::settextjustify(dos::LEFT_TEXT, dos::TOP_TEXT);
        dos::setcolor(15);
    }
    void SetUp() override { starten(); }
    void TearDown() override {
        if (dos::graphics_active()) dos::closegraph();
    }
};

}  // namespace pruefung
