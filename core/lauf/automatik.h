// The daily drift correction at boot.
#pragma once

#include <cstdint>

#include "core/abbruch.h"

// How a correction run ended.
enum class Lauf {
    fertig,          // corrected, saved, paused
    datum_eingeben,  // (graphical program) corrected and saved; the date is to be confirmed on the settings screen
};

// The program's date dialog: what automatik calls when the corrected time
// crossed midnight onto a day past the 28th or back from the 1st. The clock
// has its new date and time already, and the run is saved; the date is asked
// for as a confirmation. 0: asked (the direct program clears the screen and
// asks in text mode; a date typed that differs from the clock's the dialog
// has set in the clock and in `tag`, and automatik saves the run with it);
// -1: left to the settings screen (the graphical program clears the screen,
// and automatik returns Lauf::datum_eingeben at once). The answer is the
// program's choice, not a failure.
using Datumsdialog = int16_t (*)();

// The correction from the last run lm/lt/lj (the record's gestern* fields) to
// now, on uhr_daten: the report window (unless ohneanz is negative or the
// daily run is on, automatik_still, core/lauf/lauf.h; it reads the clock
// afresh, places itself with fenster_platz and sets xpos/ypos), the clock
// moved, date and time together, the switch state, the save, the record
// line, the journal line, and the pause ohneanz asks for. Without the report
// `zeit` and `tag` must hold the clock's reading. Afterwards `zeit`, `tag` and
// wochentag are the corrected clock's; only the report finds a last run of
// today, and then sets `beenden` and corrects nothing (the daily run asks
// tagesdifferenz itself). `datum_eingeben` is called at most
// once, never in the daily run. A reason to end the run comes back at once:
// the day count's, the switch-over's, grund_vk and grund_nk of different
// signs (said in the report window), a save that cannot be prepared, a clock
// that refuses the time or the date.
Ergebnis<Lauf> automatik(int lm, int lt, int lj, Datumsdialog datum_eingeben);
