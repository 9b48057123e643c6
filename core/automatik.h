// The daily drift correction at boot.
#pragma once

#include <cstdint>

// 0 = run complete; -1 (graphical program) = the date must be entered on the
// settings screen; -2 (daily run) = a date to enter was left to the next boot
// run, the clock not set and nothing saved.
int16_t automatik(int lm, int lt, int lj);

// The daily run's automatik_still (core/programm.h): automatik shows nothing
// (no report, no switch message, no banner) and asks nothing.

// Supplied by each main module: what automatik does when the corrected time
// crossed midnight to a day it cannot set by itself. The direct program clears
// the screen, asks for the date in text mode and returns 0 (automatik then saves
// and pauses); the graphical program clears the screen and returns -1
// (automatik returns -1 at once; the corrected time is saved already).
int16_t automatik_datum_eingeben();
