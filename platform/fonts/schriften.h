// The fonts built into the program: the 8 x 8 bitmap font of code page 437 and
// the two stroked fonts. The data is generated at build time (schrift_gen) from
// Debian's console fonts and Hershey fonts; no font file is read at run time.
#pragma once

#include <cstdint>

namespace dos::schrift {

// 256 glyphs of 8 rows, bit 7 of a row byte is the leftmost pixel.
extern const uint8_t bitmap8x8[256][8];

// A stroked glyph in font units: the pen starts at 'links' and ends at
// 'rechts'; y grows downwards, capitals span -12..9 with the baseline at 9.
struct StrichZeichen {
    int8_t links, rechts;
    uint16_t anfang, anzahl;  // into StrichSchrift::punkte, as (x, y) pairs
};

// A pair with x == PEN_HOCH lifts the pen: the next point starts a new stroke.
constexpr int8_t PEN_HOCH = -128;

struct StrichSchrift {
    const StrichZeichen* zeichen;  // 256 entries, one per code page 437 code
    const int8_t* punkte;
};

extern const StrichSchrift fett;     // heavy Roman (Hershey triplex)
extern const StrichSchrift komplex;  // complex Roman (Hershey duplex)

}  // namespace dos::schrift
