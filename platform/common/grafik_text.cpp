// Text on the graphics screen: the 8 x 8 bitmap font and the two stroked fonts.
//
// Bitmap font: size n draws each font pixel as an n x n block; sizes 0 and 1
// are both the plain 8 x 8 cell.
//
// Stroked fonts: font units times 0.44 per size step (size 2: 0.88, size 3:
// 1.32; size 0 counts as 1). The cell runs from font y -16, four units above
// the capitals (room for the umlaut dots), down to the baseline at y 9, so
// textheight is 11 pixels per size step; descenders hang below it. With this scale "TAKTWART" in the bold font at size
// 3 is 222 pixels wide, "Version 4.00" in the complex font at size 2 is 180,
// and a size-2 text centred in a 30-pixel box has its capitals inside it.
// Text is drawn transparently: only the glyphs' pixels are set.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/common/grafik_intern.h"
#include "platform/fonts/schriften.h"
#include "platform/graphics.h"

namespace dos {

using grafik::z;

namespace {

constexpr int OBERKANTE = -16;    // font y at the top of a stroked cell
constexpr int GRUNDLINIE = 9;     // font y of the baseline
constexpr double EINHEIT = 0.44;  // pixels per font unit and size step

const schrift::StrichSchrift* strichschrift(int font) {
    switch (font) {
        case TRIPLEX_FONT:
        case BOLD_FONT:
            return &schrift::fett;
        case COMPLEX_FONT:
            return &schrift::komplex;
        default:
            return nullptr;
    }
}

int groesse() { return z().groesse < 1 ? 1 : z().groesse; }

double massstab() { return groesse() * EINHEIT; }

int64_t gerundet(double v) { return static_cast<int64_t>(std::lround(v)); }

// Width in font units of a stroked text.
int64_t einheiten(const schrift::StrichSchrift& f, const char* text) {
    int64_t summe = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        summe += f.zeichen[*p].rechts - f.zeichen[*p].links;
    return summe;
}

// Maps text-local coordinates (along the writing direction, down across it)
// to the screen, from the text's origin.
struct Lage {
    int64_t x, y;
    bool senkrecht;
    // An n x n square of one font pixel.
    void block(int64_t entlang, int64_t ab, int64_t n, int farbe) const {
        for (int64_t i = 0; i < n; ++i)
            for (int64_t k = 0; k < n; ++k) {
                if (!senkrecht)
                    grafik::punkt(x + entlang + k, y + ab + i, farbe);
                else
                    grafik::punkt(x + ab + i, y - entlang - k, farbe);
            }
    }
    // A stroke with a square pen of 'stift' pixels.
    void strich(int64_t a1, int64_t d1, int64_t a2, int64_t d2, int stift, int farbe) const {
        for (int i = 0; i < stift; ++i)
            for (int j = 0; j < stift; ++j) {
                if (!senkrecht)
                    grafik::linie(x + a1 + i, y + d1 + j, x + a2 + i, y + d2 + j, farbe, NORM_WIDTH);
                else
                    grafik::linie(x + d1 + j, y - a1 - i, x + d2 + j, y - a2 - i, farbe, NORM_WIDTH);
            }
    }
};

void zeichnen(int x, int y, const char* text) {
    if (!text || !*text) return;
    const auto& s = z();
    const int64_t w = textwidth(text), h = textheight(text);
    int64_t entlang = s.just_h == CENTER_TEXT ? -w / 2 : s.just_h == RIGHT_TEXT ? -w : 0;
    int64_t ab = s.just_v == CENTER_TEXT ? -h / 2 : s.just_v == BOTTOM_TEXT ? -h : 0;
    Lage lage{grafik::begrenzt(x) + s.vl, grafik::begrenzt(y) + s.vo, s.richtung == VERT_DIR};
    if (!lage.senkrecht)
        lage.x += entlang, lage.y += ab;
    else
        lage.x += ab, lage.y -= entlang;
    const int farbe = s.farbe;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);

    if (const schrift::StrichSchrift* f = strichschrift(s.schrift)) {
        const double k = massstab();
        // The heavy font's parallel strokes would show gaps once scaled up.
        const int pen = f == &schrift::fett && k >= 1.0 ? 2 : 1;
        int64_t stift = 0;  // font units along the text
        for (; *p; ++p) {
            const schrift::StrichZeichen& g = f->zeichen[*p];
            const int8_t* q = f->punkte + 2 * static_cast<std::ptrdiff_t>(g.anfang);
            bool hat_vorigen = false;
            int64_t a0 = 0, d0 = 0;
            for (int i = 0; i < g.anzahl; ++i, q += 2) {
                if (q[0] == schrift::PEN_HOCH) {
                    hat_vorigen = false;
                    continue;
                }
                const int64_t a = gerundet((stift + q[0] - g.links) * k);
                const int64_t d = gerundet((q[1] - OBERKANTE) * k);
                if (hat_vorigen) lage.strich(a0, d0, a, d, pen, farbe);
                a0 = a, d0 = d;
                hat_vorigen = true;
            }
            stift += g.rechts - g.links;
        }
        return;
    }

    const int n = groesse();
    for (int64_t i = 0; *p; ++p, ++i) {
        const uint8_t* zeilen = schrift::bitmap8x8[*p];
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (zeilen[r] & (0x80 >> c)) lage.block((i * 8 + c) * n, int64_t{r} * n, n, farbe);
    }
}

}  // namespace

void settextstyle(int font, int direction, int charsize) {
    auto& s = z();
    if (font != DEFAULT_FONT && !strichschrift(font)) {
        s.fehler = grInvalidFontNum;
        font = DEFAULT_FONT;
    }
    s.schrift = font;
    s.richtung = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
    s.groesse = charsize < 0 ? 0 : charsize > 10 ? 10 : charsize;
}

void settextjustify(int horiz, int vert) {
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
        z().fehler = grError;
        return;
    }
    z().just_h = horiz;
    z().just_v = vert;
}

void gettextsettings(textsettingstype* t) {
    if (!t) return;
    const auto& s = z();
    t->font = s.schrift;
    t->direction = s.richtung;
    t->charsize = s.groesse;
    t->horiz = s.just_h;
    t->vert = s.just_v;
}

int textwidth(const char* text) {
    if (!text) return 0;
    if (const schrift::StrichSchrift* f = strichschrift(z().schrift))
        return static_cast<int>(gerundet(static_cast<double>(einheiten(*f, text)) * massstab()));
    const size_t n = std::strlen(text);
    return static_cast<int>(n > 100000 ? size_t{100000} * 8 * groesse() : n * 8 * groesse());
}

int textheight([[maybe_unused]] const char* text) {
    if (strichschrift(z().schrift)) return static_cast<int>(gerundet((GRUNDLINIE - OBERKANTE) * massstab()));
    return 8 * groesse();
}

void outtextxy(int x, int y, const char* textstring) {
    if (!grafik::bereit()) return;
    zeichnen(x, y, textstring);
}

// Moves the current position past the text, as left-justified horizontal
// text does.
void outtext(const char* textstring) {
    if (!grafik::bereit()) return;
    auto& s = z();
    zeichnen(s.cpx, s.cpy, textstring);
    if (textstring && s.richtung == HORIZ_DIR && s.just_h == LEFT_TEXT) s.cpx += textwidth(textstring);
}

}  // namespace dos
