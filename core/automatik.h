// The daily drift correction at boot.
#pragma once

#include <cstdint>

#include "core/abbruch.h"

// How a correction run ended.
enum class Lauf {
    fertig,          // corrected, saved, paused
    datum_eingeben,  // (graphical program) the date must be entered on the settings screen
    verschoben,      // (daily run) a date to enter was left to the next boot run, the clock not set and nothing saved
};

// The correction from the last run lm/lt/lj to now. A reason to end the run
// comes back at once: the day count's, the switch-over's, grund_vk and
// grund_nk of different signs (said in the report window), a save that
// cannot be prepared, a clock that refuses the time or the date.
Ergebnis<Lauf> automatik(int lm, int lt, int lj);

// The daily run's automatik_still (core/programm.h): automatik shows nothing
// (no report, no switch message, no banner) and asks nothing.

// Supplied by each main module: what automatik does when the corrected time
// crossed midnight to a day it cannot set by itself. The direct program clears
// the screen, asks for the date in text mode and returns 0 (automatik then
// saves and pauses); the graphical program clears the screen and returns -1
// (automatik returns Lauf::datum_eingeben at once; the corrected time is saved
// already). The answer is the program's choice, not a failure.
int16_t automatik_datum_eingeben();
