// Numeric entry on the graphics screen. The caller has drawn the empty field,
// its face in hinterg_col, has set the colour of the digits and has moved the
// graphics position to the first one's place; each character is echoed there
// (outtext, which moves the position on), and the right mouse button counts as
// Escape. The clocks stand still while a number is typed.
#pragma once

#include <cstdint>

// Blinks a cursor (a right half block in LIGHTRED, 150 ms on and 150 ms off)
// at the graphics position until a key is waiting or the right button is
// down. Reads no key; leaves the cursor erased (in hinterg_col), the position
// and the colour as it found them.
void cursor_ersatz(int hinterg_col);

// The entries keep the module's names; beginning with an underscore, they are
// not for the global scope.
namespace g_ein_aus {
// A whole number of up to `stellen` digits (1..8) and a minus sign before
// them; it ends with Enter or by itself when full. Backspace paints a block in
// hinterg_col over the last character; other keys are ignored. 0 = the number
// in _zahl_ie; 1 = Escape, the right button, or Enter as the first key. Only 0
// writes _zahl_ie (lib/zustand.h).
int16_t _eing_int(int stellen, int hinterg_col);
// A number of up to vstellen digits (1..8) before the point and nstellen
// (0..8) after it, '.' or ',' typed or the point put by itself once the whole
// part is full; keys as _eing_int, Backspace back over the point takes the
// digit before it too. 0 = the number in _zahl_v (the whole part with its
// sign) and _zahl_n (the fraction digits as a number, negative after a minus:
// -0.5 gives 0 and -5); 1 = Escape or the right button; -1 = Enter as the
// first key. Only 0 writes _zahl_v and _zahl_n.
int16_t _eing_vn(int vstellen, int nstellen, int hinterg_col);
}  // namespace g_ein_aus
