// Numeric keyboard entry in text mode.
#pragma once

#include <cstdint>

// Reads a number of up to vstellen digits before and nstellen after the point
// (0: a whole number), echoed at the cursor in the current colours: a minus
// sign first, '.' or ',' as the point (it comes by itself once the whole part
// is full), Backspace (back over the point it takes the digit before it too),
// Enter to end early; any other key, an extended one too, is ignored.
// 0 = a number, in zahl_v (the whole part with its sign) and zahl_n (the
// fraction digits as a number, with the sign as well: -0.5 gives 0 and -5);
// 1 = Escape, also once input has ended; -1 = Enter on an empty field. Only 0
// writes zahl_v and zahl_n (lib/zustand.h). The cursor is left after the last
// character.
int16_t eing_vn(int vstellen, int nstellen);
// Discards the keys waiting in the buffer, so that no key typed early answers
// the prompt that follows.
void tast_puffer_leer();
