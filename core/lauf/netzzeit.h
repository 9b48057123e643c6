// A clock kept by network time: the boot run corrects nothing.
#pragma once

#include "core/abbruch.h"

// When the kernel reports the system clock as synchronised by network time
// (dos::clock_synchronised): no correction and no summer/winter switch, one
// line on standard output saying so (not in the daily run, automatik_still),
// wochentag derived for `tag`, and the run (zeit, tag) saved as the last run
// so that the days do not pile up for the run after network time; then the
// NETZZEIT record line and a journal line. true = that run is done (exit
// code 1); false = correct as usual, nothing done. Fails as tag_kennung does,
// before the save, or as speichern does.
Ergebnis<bool> netzzeit_lauf();
