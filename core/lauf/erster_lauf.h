// The first run: the welcome window and a new DAT file.
#pragma once

#include "core/abbruch.h"

// Sets uhr_daten to its initial values, shows the welcome window below the
// cursor (fenster_platz; xpos/ypos are its), works out the next switch-over
// day for `tag` (sowi with the automatic on for the call, then off again),
// creates the file at `befehl` with that record and this run as the last run,
// says so in the window, the direct program the hint on /ini, and waits for a
// key; the cursor is left below the window. Fails as sowi does, or with
// Abbruch::schreibfehler when the file cannot be made (then there is no
// file, and the next start is a first run again).
[[nodiscard]] Abbruch dat_anlegen();
