// Text-mode time and date dialogs of the direct program. They place their
// texts relative to xpos, ypos, which the caller sets.
#pragma once

#include <cstdint>

// Asks for the time, sets the clock and asks for confirmation until the user
// confirms or presses ESC.
void zeitanzeige();
// The three time fields into `zeit`: 0 = accepted, 1 = ESC (fields restored).
int16_t neuezeit();
// Asks for the date; on acceptance of a date other than the clock's sets the
// system date, the summer/winter state, the next manual month and the
// last-run date (the caller's save commits them).
void neuesdatum();
