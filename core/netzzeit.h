// A clock kept by network time: the boot run corrects nothing.
#pragma once

#include "core/abbruch.h"

// When the kernel reports the system clock as synchronised by network time:
// no correction and no summer/winter switch, one line saying so (not in the
// daily run), and the run's date saved as the last run so that the days do
// not pile up for the run after network time. true = that run is done (exit
// code 1); false = correct as usual. Fails as tag_kennung does, before the
// save.
Ergebnis<bool> netzzeit_lauf();
