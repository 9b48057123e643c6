// The graphics layer on the 640 x 480 framebuffer of palette indices: state,
// palette, viewport and the drawing primitives. Host and sim share all of it;
// they only open and close their screen (initgraph, closegraph).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/common/grafik_intern.h"
#include "platform/graphics.h"

namespace dos::grafik {

namespace {

// The adapter's palette after a mode set: entry i shows DAC register ega[i].
constexpr uint8_t EGA_STANDARD[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The VGA's first 64 DAC registers hold the EGA colours: bits 0..2 are blue,
// green, red at 2/3 intensity, bits 3..5 the same at 1/3.
void dac_standard(uint8_t dac[256][3]) {
    for (int i = 0; i < 256; ++i) {
        int c = i & 63;
        dac[i][0] = static_cast<uint8_t>((c & 4 ? 42 : 0) + (c & 32 ? 21 : 0));
        dac[i][1] = static_cast<uint8_t>((c & 2 ? 42 : 0) + (c & 16 ? 21 : 0));
        dac[i][2] = static_cast<uint8_t>((c & 1 ? 42 : 0) + (c & 8 ? 21 : 0));
    }
}

// Clip rectangle on the screen, inclusive.
struct Rechteck {
    int64_t l, o, r, u;
};

Rechteck clip_rechteck() {
    const Zustand& s = z();
    if (s.clip) return {s.vl, s.vo, s.vr, s.vu};
    return {0, 0, SCREEN_W - 1, SCREEN_H - 1};
}

void geaendert_bei(Zustand& s, int y, int64_t l, int64_t r) {
    s.oben = std::min(s.oben, y);
    s.unten = std::max(s.unten, y);
    s.links = std::min(s.links, static_cast<int>(l));
    s.rechts = std::max(s.rechts, static_cast<int>(r));
}

// One row from x1 to x2 (absolute, any order), clipped.
void zeile(int64_t y, int64_t x1, int64_t x2, int farbe) {
    Rechteck c = clip_rechteck();
    if (y < c.o || y > c.u) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, c.l);
    x2 = std::min(x2, c.r);
    Zustand& s = z();
    uint8_t* p = s.bild + static_cast<std::ptrdiff_t>(y) * SCREEN_W;
    int64_t l = x2 + 1, r = x1 - 1;
    for (int64_t x = x1; x <= x2; ++x) {
        if (p[x] != farbe) {
            p[x] = static_cast<uint8_t>(farbe);
            ++s.version;
            l = std::min(l, x);
            r = x;
        }
    }
    if (l <= r) geaendert_bei(s, static_cast<int>(y), l, r);
}

int fuell_index() {
    const Zustand& s = z();
    return s.fuell_muster == EMPTY_FILL ? 0 : s.fuell_farbe;
}

}  // namespace

bool bereit() {
    if (z().aktiv) return true;
    z().fehler = grNoInitGraph;
    return false;
}

Zustand& z() {
    static Zustand zustand;
    return zustand;
}

void einschalten() {
    Zustand& s = z();
    s.aktiv = true;
    std::memset(s.bild, 0, sizeof s.bild);
    s.oben = 0;
    s.unten = SCREEN_H - 1;
    s.links = 0;
    s.rechts = SCREEN_W - 1;
    std::memcpy(s.ega, EGA_STANDARD, sizeof s.ega);
    dac_standard(s.dac);
    s.farbe = 15;
    s.fuell_muster = SOLID_FILL;
    s.fuell_farbe = 15;
    s.linien_stil = SOLID_LINE;
    s.dicke = NORM_WIDTH;
    s.vl = 0, s.vo = 0, s.vr = SCREEN_W - 1, s.vu = SCREEN_H - 1;
    s.clip = true;
    s.cpx = s.cpy = 0;
    s.schrift = DEFAULT_FONT;
    s.richtung = HORIZ_DIR;
    s.groesse = 1;
    s.just_h = LEFT_TEXT;
    s.just_v = TOP_TEXT;
    s.fehler = grOk;
    s.fehler_zusatz.clear();
    ++s.version;
}

bool initgraph_pruefen(int* graphdriver, int* graphmode) {
    if (graphdriver && *graphdriver != DETECT && (*graphdriver != VGA || (graphmode && *graphmode != VGAHI))) {
        fehler_setzen(*graphdriver != VGA ? grInvalidDriver : -10);
        *graphdriver = z().fehler;
        return false;
    }
    return true;
}

void initgraph_einschalten(int* graphdriver, int* graphmode) {
    einschalten();
    if (graphdriver) *graphdriver = VGA;
    if (graphmode) *graphmode = VGAHI;
}

void ausschalten() {
    z().aktiv = false;
    ++z().version;
}

void fehler_setzen(int code, const std::string& zusatz, const std::string& grund) {
    z().fehler = code;
    z().fehler_zusatz = zusatz;
    z().fehler_grund = grund;
}

void punkt(int64_t x, int64_t y, int farbe) {
    Rechteck c = clip_rechteck();
    if (x < c.l || x > c.r || y < c.o || y > c.u) return;
    Zustand& s = z();
    uint8_t& p = s.bild[y * SCREEN_W + x];
    if (p != farbe) {
        p = static_cast<uint8_t>(farbe);
        ++s.version;
        geaendert_bei(s, static_cast<int>(y), x, x);
    }
}

Bereich geaendert() {
    Zustand& s = z();
    const Bereich b{s.oben, s.unten, s.links, s.rechts};
    s.oben = SCREEN_H;
    s.links = SCREEN_W;
    s.unten = s.rechts = -1;
    return b;
}

// Bresenham; a thick line adds one pixel on each side across the major axis,
// so it is three pixels wide.
void linie(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int farbe, int dicke) {
    const bool dick = dicke == THICK_WIDTH;
    Rechteck c = clip_rechteck();
    const int64_t rand = dick ? 1 : 0;
    if (std::max(x1, x2) + rand < c.l || std::min(x1, x2) - rand > c.r || std::max(y1, y2) + rand < c.o ||
        std::min(y1, y2) - rand > c.u)
        return;
    const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    const int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool x_haupt = dx >= dy;
    int64_t fehler = dx - dy;
    int64_t x = x1, y = y1;
    for (;;) {
        punkt(x, y, farbe);
        if (dick) {
            if (x_haupt) {
                punkt(x, y - 1, farbe);
                punkt(x, y + 1, farbe);
            } else {
                punkt(x - 1, y, farbe);
                punkt(x + 1, y, farbe);
            }
        }
        if (x == x2 && y == y2) break;
        const int64_t e2 = 2 * fehler;
        if (e2 > -dy) {
            fehler -= dy;
            x += sx;
        }
        if (e2 < dx) {
            fehler += dx;
            y += sy;
        }
    }
}

}  // namespace dos::grafik

namespace dos {

using grafik::begrenzt;
using grafik::z;

// ---- driver, fonts, errors -----------------------------------------------------------

// The driver and the fonts are part of the program; these objects only stand
// for them where the program registers them.
struct bgi_driver {
    int nummer;
};
struct bgi_font {
    int nummer;
};
const bgi_driver EGAVGA_driver{VGA};
const bgi_font bold_font{BOLD_FONT};
const bgi_font complex_font{COMPLEX_FONT};

int registerbgidriver(const bgi_driver* driver) {
    if (driver != &EGAVGA_driver) return grInvalidDriver;
    return driver->nummer;
}

int registerbgifont(const bgi_font* font) {
    if (font != &bold_font && font != &complex_font) return grInvalidFont;
    return font->nummer;
}

int graphresult() {
    int e = z().fehler;
    z().fehler = grOk;
    return e;
}

const char* grapherrormsg(int errorcode) {
    static std::string text;
    switch (errorcode) {
        case 0:
            text = "No error";
            break;
        case -1:
            text = "(BGI) graphics not installed";
            break;
        case -2:
            text = "Graphics hardware not detected";
            break;
        case -3:
            text = "Device driver file not found";
            break;
        case -4:
            text = "Invalid device driver file";
            break;
        case -5:
            text = "Not enough memory to load driver";
            break;
        case -6:
            text = "Out of memory in scan fill";
            break;
        case -7:
            text = "Out of memory in flood fill";
            break;
        case -8:
            text = "Font file not found";
            break;
        case -9:
            text = "Not enough memory to load font";
            break;
        case -10:
            text = "Invalid graphics mode for selected driver";
            break;
        case -11:
            text = "Graphics error";
            break;
        case -12:
            text = "Graphics I/O error";
            break;
        case -13:
            text = "Invalid font file";
            break;
        case -14:
            text = "Invalid font number";
            break;
        default:
            text = "Graphics error (" + std::to_string(errorcode) + ")";
            break;
    }
    // The machine's own reason (no display, ...) belongs to the failed start.
    if (errorcode == grNotDetected && !z().fehler_zusatz.empty()) text += " (" + z().fehler_zusatz + ")";
    return text.c_str();
}

const char* graphics_error() { return z().fehler_grund.c_str(); }

int getmaxx() { return SCREEN_W - 1; }
int getmaxy() { return SCREEN_H - 1; }
int getmaxcolor() { return MAXCOLORS; }

// ---- palette -----------------------------------------------------------------------

void getpalette(palettetype* palette) {
    if (!palette) return;
    palette->size = MAXCOLORS + 1;
    for (int i = 0; i <= MAXCOLORS; ++i) palette->colors[i] = static_cast<signed char>(z().ega[i]);
}

void setrgbpalette(int colornum, int red, int green, int blue) {
    if (!grafik::bereit()) return;
    // The DAC keeps six bits per colour.
    uint8_t* d = z().dac[colornum & 0xFF];
    d[0] = static_cast<uint8_t>(red & 63);
    d[1] = static_cast<uint8_t>(green & 63);
    d[2] = static_cast<uint8_t>(blue & 63);
    ++z().version;
}

// The background is palette entry 0: it takes the colour entry 'color' shows.
void setbkcolor(int color) {
    if (!grafik::bereit()) return;
    z().ega[0] = z().ega[color & MAXCOLORS];
    ++z().version;
}

void palette_rgb(int index, uint8_t* r, uint8_t* g, uint8_t* b) {
    const uint8_t* d = z().dac[z().ega[index & MAXCOLORS]];
    auto acht_bit = [](uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); };
    if (r) *r = acht_bit(d[0]);
    if (g) *g = acht_bit(d[1]);
    if (b) *b = acht_bit(d[2]);
}

const uint8_t* framebuffer() { return z().bild; }
bool graphics_active() { return z().aktiv; }
uint64_t frame_version() { return z().version; }

// ---- styles ---------------------------------------------------------------------------

void setcolor(int color) { z().farbe = color & MAXCOLORS; }
int getcolor() { return z().farbe; }

// Patterns other than the empty fill are drawn solid; the program uses only
// the solid fill.
void setfillstyle(int pattern, int color) {
    if (pattern < EMPTY_FILL || pattern > 12) {
        z().fehler = grError;
        return;
    }
    z().fuell_muster = pattern;
    z().fuell_farbe = color & MAXCOLORS;
}

// Every line style is drawn solid; thickness is 1 or 3.
void setlinestyle(int linestyle, [[maybe_unused]] unsigned pattern, int thickness) {
    if (linestyle < SOLID_LINE || linestyle > 4 || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        z().fehler = grError;
        return;
    }
    z().linien_stil = linestyle;
    z().dicke = thickness;
}

// ---- viewport ----------------------------------------------------------------------------

void setviewport(int left, int top, int right, int bottom, int clip) {
    if (left < 0 || top < 0 || right > getmaxx() || bottom > getmaxy() || left > right || top > bottom) {
        z().fehler = grError;
        return;
    }
    auto& s = z();
    s.vl = left, s.vo = top, s.vr = right, s.vu = bottom;
    s.clip = clip != 0;
    s.cpx = s.cpy = 0;
}

void clearviewport() {
    if (!grafik::bereit()) return;
    auto& s = z();
    for (int y = s.vo; y <= s.vu; ++y) {
        uint8_t* p = s.bild + static_cast<std::ptrdiff_t>(y) * SCREEN_W;
        int l = s.vr + 1, r = s.vl - 1;
        for (int x = s.vl; x <= s.vr; ++x) {
            if (p[x] != 0) {
                p[x] = 0;
                ++s.version;
                l = std::min(l, x);
                r = x;
            }
        }
        if (l <= r) grafik::geaendert_bei(s, y, l, r);
    }
    s.cpx = s.cpy = 0;
}

void moveto(int x, int y) {
    z().cpx = x;
    z().cpy = y;
}
int getx() { return z().cpx; }
int gety() { return z().cpy; }

// ---- primitives ----------------------------------------------------------------------------

void putpixel(int x, int y, int color) {
    if (!grafik::bereit()) return;
    grafik::punkt(begrenzt(x) + z().vl, begrenzt(y) + z().vo, color & MAXCOLORS);
}

unsigned getpixel(int x, int y) {
    int64_t ax = begrenzt(x) + z().vl, ay = begrenzt(y) + z().vo;
    if (ax < 0 || ax >= SCREEN_W || ay < 0 || ay >= SCREEN_H) return 0;
    return z().bild[ay * SCREEN_W + ax];
}

// Both corners included, no outline.
void bar(int left, int top, int right, int bottom) {
    if (!grafik::bereit()) return;
    int64_t l = begrenzt(left) + z().vl, r = begrenzt(right) + z().vl;
    int64_t o = begrenzt(top) + z().vo, u = begrenzt(bottom) + z().vo;
    if (o > u) std::swap(o, u);
    o = std::max<int64_t>(o, 0);
    u = std::min<int64_t>(u, SCREEN_H - 1);
    const int f = grafik::fuell_index();
    for (int64_t y = o; y <= u; ++y) grafik::zeile(y, l, r, f);
}

void line(int x1, int y1, int x2, int y2) {
    if (!grafik::bereit()) return;
    const auto& s = z();
    grafik::linie(begrenzt(x1) + s.vl, begrenzt(y1) + s.vo, begrenzt(x2) + s.vl, begrenzt(y2) + s.vo, s.farbe, s.dicke);
}

// Counter-clockwise from start to end angle, degrees from 3 o'clock; a thick
// arc is three pixels wide like a thick line.
void arc(int x, int y, int stangle, int endangle, int radius) {
    if (!grafik::bereit()) return;
    if (radius < 0) return;
    const auto& s = z();
    const int64_t mx = begrenzt(x) + s.vl, my = begrenzt(y) + s.vo;
    const int64_t r = std::min(radius, 32767);
    const bool dick = s.dicke == THICK_WIDTH;
    const int farbe = s.farbe;

    // Angles as whole degrees; the span runs counter-clockwise from the start.
    auto normiert = [](int64_t w) { return ((w % 360) + 360) % 360; };
    const int64_t start = normiert(stangle);
    int64_t spanne = static_cast<int64_t>(endangle) - stangle;
    const bool voll = spanne >= 360 || spanne <= -360;
    if (!voll) spanne = normiert(spanne);
    // A pixel counts when its centre lies within half a pixel of the arc's angles.
    const double toleranz = r > 0 ? 0.5 / static_cast<double>(r) * 180.0 / M_PI : 360.0;

    auto setzen = [&](int64_t px, int64_t py) {
        if (!voll) {
            double w = std::atan2(static_cast<double>(-py), static_cast<double>(px)) * 180.0 / M_PI;
            double rel = std::fmod(w - static_cast<double>(start) + 720.0, 360.0);
            if (rel > spanne + toleranz && rel < 360.0 - toleranz) return;
        }
        grafik::punkt(mx + px, my + py, farbe);
        if (dick) {
            if (std::llabs(py) >= std::llabs(px)) {
                grafik::punkt(mx + px, my + py - 1, farbe);
                grafik::punkt(mx + px, my + py + 1, farbe);
            } else {
                grafik::punkt(mx + px - 1, my + py, farbe);
                grafik::punkt(mx + px + 1, my + py, farbe);
            }
        }
    };

    // Midpoint circle, all eight octants.
    int64_t px = 0, py = r, d = 1 - r;
    while (px <= py) {
        setzen(px, -py), setzen(-px, -py), setzen(px, py), setzen(-px, py);
        setzen(py, -px), setzen(-py, -px), setzen(py, px), setzen(-py, px);
        if (d < 0) {
            d += 2 * px + 3;
        } else {
            d += 2 * (px - py) + 5;
            --py;
        }
        ++px;
    }
}

// The fill covers every pixel whose row half-width reaches it; the outline is
// the fill's border, drawn over it in the current colour.
void fillellipse(int x, int y, int xradius, int yradius) {
    if (!grafik::bereit()) return;
    const auto& s = z();
    const int64_t mx = begrenzt(x) + s.vl, my = begrenzt(y) + s.vo;
    const int64_t a = std::min<int64_t>(std::llabs(xradius), 32767);
    const int64_t b = std::min<int64_t>(std::llabs(yradius), 32767);
    auto halbbreite = [&](int64_t dy) -> int64_t {
        if (dy < -b || dy > b) return -1;
        // pixel centres inside the ellipse with half a pixel added to each radius
        const double t = static_cast<double>(dy) / (static_cast<double>(b) + 0.5);
        return static_cast<int64_t>((static_cast<double>(a) + 0.5) * std::sqrt(std::max(0.0, 1.0 - t * t)));
    };
    const int fuellung = grafik::fuell_index();
    const int rand = s.farbe;
    // Only the rows on the screen matter.
    const int64_t von = std::max(-b, -my), bis = std::min(b, SCREEN_H - 1 - my);
    for (int64_t dy = von; dy <= bis; ++dy) {
        const int64_t w = halbbreite(dy);
        grafik::zeile(my + dy, mx - w, mx + w, fuellung);
        // Border: the row's ends, and whatever sticks out past the rows above and below.
        const int64_t innen = std::min(halbbreite(dy - 1), halbbreite(dy + 1));
        if (innen < 0) {
            grafik::zeile(my + dy, mx - w, mx + w, rand);
        } else {
            const int64_t k = std::min(innen, w - 1);  // inner part that is not border
            grafik::zeile(my + dy, mx + k + 1, mx + w, rand);
            grafik::zeile(my + dy, mx - w, mx - k - 1, rand);
        }
    }
}

// Even-odd scanline fill at pixel centres, then the closed outline.
void fillpoly(int numpoints, const int* polypoints) {
    if (!grafik::bereit()) return;
    if (numpoints < 2 || !polypoints) {
        z().fehler = grError;
        return;
    }
    const auto& s = z();
    std::vector<int64_t> px(numpoints), py(numpoints);
    int64_t ymin = INT64_MAX, ymax = INT64_MIN;
    for (int i = 0; i < numpoints; ++i) {
        px[i] = begrenzt(polypoints[2 * static_cast<std::ptrdiff_t>(i)]) + s.vl;
        py[i] = begrenzt(polypoints[2 * static_cast<std::ptrdiff_t>(i) + 1]) + s.vo;
        ymin = std::min(ymin, py[i]);
        ymax = std::max(ymax, py[i]);
    }
    ymin = std::max<int64_t>(ymin, 0);
    ymax = std::min<int64_t>(ymax, SCREEN_H - 1);
    const int fuellung = grafik::fuell_index();
    std::vector<double> schnitte;
    for (int64_t y = ymin; y <= ymax; ++y) {
        schnitte.clear();
        for (int i = 0; i < numpoints; ++i) {
            const int j = (i + 1) % numpoints;
            int64_t y1 = py[i], y2 = py[j];
            if (y1 == y2) continue;
            if (y < std::min(y1, y2) || y >= std::max(y1, y2)) continue;
            double t = static_cast<double>(y - y1) / static_cast<double>(y2 - y1);
            schnitte.push_back(static_cast<double>(px[i]) + t * static_cast<double>(px[j] - px[i]));
        }
        std::sort(schnitte.begin(), schnitte.end());
        for (size_t k = 0; k + 1 < schnitte.size(); k += 2) {
            const int64_t xa = static_cast<int64_t>(std::ceil(schnitte[k]));
            const int64_t xb = static_cast<int64_t>(std::floor(schnitte[k + 1]));
            if (xa <= xb) grafik::zeile(y, xa, xb, fuellung);
        }
    }
    for (int i = 0; i < numpoints; ++i) {
        const int j = (i + 1) % numpoints;
        grafik::linie(px[i], py[i], px[j], py[j], s.farbe, s.dicke);
    }
}

}  // namespace dos
