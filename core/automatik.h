// The daily drift correction at boot.
#pragma once

#include <cstdint>

#include "core/abbruch.h"

// How a correction run ended.
enum class Lauf {
    fertig,          // corrected, saved, paused
    datum_eingeben,  // (graphical program) corrected and saved; the date is to be confirmed on the settings screen
};

// The correction from the last run lm/lt/lj to now. A reason to end the run
// comes back at once: the day count's, the switch-over's, grund_vk and
// grund_nk of different signs (said in the report window), a save that
// cannot be prepared, a clock that refuses the time or the date.
Ergebnis<Lauf> automatik(int lm, int lt, int lj);

// The daily run's automatik_still (core/programm.h): automatik shows nothing
// (no report, no switch message, no banner) and asks nothing.

// Supplied by each main module: what automatik does when the corrected time
// crossed midnight onto a day past the 28th or back from the 1st. The clock has
// its new date and time already, and the run is saved; the date is asked for
// as a confirmation. The direct program clears the screen, asks in text mode
// and returns 0 (a date typed that differs from the clock's has been set, and
// automatik saves the run with it); the graphical program clears the screen
// and returns -1 (automatik returns Lauf::datum_eingeben at once). The answer
// is the program's choice, not a failure.
int16_t automatik_datum_eingeben();
