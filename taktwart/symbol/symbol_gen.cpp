// Build tool: the program's icon, drawn by the program's own clock face on the
// simulated machine's framebuffer, as taktwart-NN.png for the menu sizes and
// as a C++ array of 64 x 64 pixels for the window icon.
//   symbol_gen OUTPUT_DIR
// The hands show 10:08:37, the usual pose of a clock picture. The sizes up to
// 48 are a pictogram of the same face drawn for their own size: the screen's
// clock reduced leaves two hands of nearly one length, which read as a "V",
// and one-pixel lines that blur into a blob. Here the hour hand is short and
// thick, the minute hand long and thinner, both from a hub; the frame and the
// quarter marks grow with the size, the second hand comes from 24 pixels on,
// the other hours' marks at 48.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/sim/sim.h"
#include "taktwart/ober2.h"

namespace {

// A hand of the pictogram: its length from the middle, its width at the hub
// and at the tip (pixels; a length of 0: not drawn).
struct Hand {
    double laenge, breit, spitze;
};

// The pictogram's proportions at one size (pixels).
struct Piktogramm {
    int rahmen;  // width of the frame
    int strich;  // length of the quarter marks (two pixels wide)
    Hand stunde, minute, sekunde;
    double nabe;   // radius of the hub
    bool stunden;  // marks at the other hours too
};

struct Groesse {
    int seite;  // pixels of the icon
    Piktogramm p;
    bool piktogramm;  // drawn as the pictogram, not as the screen's clock
};
const Groesse GROESSEN[] = {{16, {1, 2, {4.2, 2.4, 2.0}, {6.4, 1.0, 1.0}, {5.4, 1.0, 1.0}, 1.0, false}, true},
                            {22, {1, 3, {5.8, 2.8, 2.2}, {9.0, 1.0, 1.0}, {7.8, 1.0, 1.0}, 1.3, false}, true},
                            {24, {1, 3, {6.2, 3.0, 2.4}, {9.8, 1.4, 1.0}, {8.5, 1.0, 1.0}, 1.5, false}, true},
                            {32, {2, 4, {7.2, 3.8, 2.8}, {12.8, 1.9, 1.3}, {11.5, 1.0, 1.0}, 2.2, false}, true},
                            {48, {2, 6, {10.8, 5.0, 3.6}, {19.2, 2.6, 1.6}, {17.5, 1.0, 1.0}, 3.0, true}, true},
                            {64, {}, false},
                            {128, {}, false},
                            {256, {}, false}};

// The hand h of a face of side n at the angle of a clock (degrees from 12,
// clockwise), in colour farbe: every pixel whose middle lies within the hand's
// half width of the line from the face's middle to the tip, the width
// narrowing towards the tip. Set pixel by pixel, so that a small size keeps a
// clean line instead of the blob of a thick line drawn small.
void zeiger(int n, double winkel, const Hand& h, int farbe) {
    if (h.laenge <= 0) return;
    const double b = winkel * 3.14159265358979 / 180.0;
    const double mx = n / 2.0, my = n / 2.0;  // the middle, between four pixels
    const double dx = h.laenge * std::sin(b), dy = -h.laenge * std::cos(b);
    if (h.breit <= 1 && h.spitze <= 1) {
        // One pixel wide: a plain line, from the middle pixel towards the tip.
        dos::setcolor(farbe);
        dos::line(dx > 0 ? n / 2 : n / 2 - 1, dy > 0 ? n / 2 : n / 2 - 1, static_cast<int>(std::floor(mx + dx)),
                  static_cast<int>(std::floor(my + dy)));
        return;
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double px = x + 0.5 - mx, py = y + 0.5 - my;
            double t = (px * dx + py * dy) / (h.laenge * h.laenge);
            if (t < 0) t = 0;
            if (t > 1) t = 1;
            const double ax = px - t * dx, ay = py - t * dy;
            const double breite = h.breit + (h.spitze - h.breit) * t;
            if (ax * ax + ay * ay <= breite * breite / 4) dos::putpixel(x, y, farbe);
        }
}

// The face of the screen's clock as a pictogram of side n: cream face in a
// dark grey frame, the marks, the hour hand, the minute hand and the second
// hand over it, a hub.
void piktogramm(int n, const Piktogramm& p) {
    dos::setfillstyle(dos::SOLID_FILL, dos::DARKGRAY);
    dos::bar(0, 0, n - 1, n - 1);
    dos::setfillstyle(dos::SOLID_FILL, dos::BROWN);  // the cream of the clock face
    dos::bar(p.rahmen, p.rahmen, n - 1 - p.rahmen, n - 1 - p.rahmen);
    const int a = n / 2 - 1, b = n / 2;  // the two middle rows and columns
    const int innen = p.rahmen, aussen = n - 1 - p.rahmen;
    dos::setfillstyle(dos::SOLID_FILL, dos::DARKGRAY);
    dos::bar(a, innen, b, innen + p.strich - 1);
    dos::bar(a, aussen - p.strich + 1, b, aussen);
    dos::bar(innen, a, innen + p.strich - 1, b);
    dos::bar(aussen - p.strich + 1, a, aussen, b);
    if (p.stunden) {
        const double mitte = n / 2.0, r = mitte - p.rahmen - 2.0;
        for (int h = 1; h < 12; ++h) {
            if (h % 3 == 0) continue;
            const double w = h * 30 * 3.14159265358979 / 180.0;
            const int x = static_cast<int>(std::lround(mitte + r * std::sin(w))) - 1;
            const int y = static_cast<int>(std::lround(mitte - r * std::cos(w))) - 1;
            dos::bar(x, y, x + 1, y + 1);
        }
    }
    zeiger(n, (10 + 8 / 60.0) * 30.0, p.stunde, dos::BLUE);
    zeiger(n, 8 * 6.0, p.minute, dos::BLUE);
    zeiger(n, 37 * 6.0, p.sekunde, dos::LIGHTMAGENTA);
    zeiger(n, 0, {0.01, 2 * p.nabe, 2 * p.nabe}, dos::BLUE);
}
constexpr int FENSTER_SEITE = 64;

// The icon of side g.seite as RGBA, row by row, pixel for pixel in the
// screen's colours.
std::vector<uint8_t> zeichnen(const Groesse& g) {
    dos::setviewport(0, 0, dos::getmaxx(), dos::getmaxy(), 1);
    dos::clearviewport();
    if (g.piktogramm)
        piktogramm(g.seite, g.p);
    else
        uhr_symbol(0, 0, g.seite);
    uint8_t rgb[16][3];
    for (int i = 0; i < 16; ++i) dos::palette_rgb(i, &rgb[i][0], &rgb[i][1], &rgb[i][2]);
    const uint8_t* fb = dos::framebuffer();
    std::vector<uint8_t> bild(static_cast<size_t>(g.seite) * g.seite * 4);
    for (int y = 0; y < g.seite; ++y)
        for (int x = 0; x < g.seite; ++x) {
            const int farbe = fb[y * dos::SCREEN_W + x] & 15;
            uint8_t* p = &bild[(static_cast<size_t>(y) * g.seite + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = rgb[farbe][k];
            p[3] = 255;
        }
    return bild;
}

bool array_schreiben(const std::string& pfad, const std::vector<uint8_t>& bild) {
    FILE* f = std::fopen(pfad.c_str(), "w");
    if (!f) return false;
    std::fprintf(f,
                 "// Generated by symbol_gen: the window icon, %d x %d pixels, 0xAARRGGBB.\n"
                 "#include <cstdint>\n\n"
                 "extern const int taktwart_symbol_seite = %d;\n"
                 "extern const uint32_t taktwart_symbol[] = {\n",
                 FENSTER_SEITE, FENSTER_SEITE, FENSTER_SEITE);
    for (size_t i = 0; i < bild.size(); i += 4) {
        const uint32_t argb = static_cast<uint32_t>(bild[i + 3]) << 24 | static_cast<uint32_t>(bild[i]) << 16 |
                              static_cast<uint32_t>(bild[i + 1]) << 8 | bild[i + 2];
        std::fprintf(f, "0x%08X,%s", argb, (i / 4 + 1) % 8 == 0 ? "\n" : " ");
    }
    std::fprintf(f, "};\n");
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string ziel = argv[1];
    dos::sim::reset("1997-01-15T10:08:37.00");
    int treiber = dos::DETECT, modus = 0;
    dos::initgraph(&treiber, &modus, "");
    if (dos::graphresult() != dos::grOk) {
        std::fprintf(stderr, "symbol_gen: no graphics\n");
        return 1;
    }
    farben_setzen();
    for (const Groesse& g : GROESSEN) {
        std::vector<uint8_t> bild = zeichnen(g);
        const std::string pfad = ziel + "/taktwart-" + std::to_string(g.seite) + ".png";
        if (!dos::sim::write_png_rgba(pfad, g.seite, g.seite, bild.data())) {
            std::fprintf(stderr, "symbol_gen: cannot write %s\n", pfad.c_str());
            return 1;
        }
        if (g.seite == FENSTER_SEITE && !array_schreiben(ziel + "/symbol_daten.cpp", bild)) {
            std::fprintf(stderr, "symbol_gen: cannot write %s/symbol_daten.cpp\n", ziel.c_str());
            return 1;
        }
    }
    return 0;
}
