// Summer/winter time switching.
#pragma once

#include <cstdint>

#include "core/abbruch.h"

// +1 when the run has passed the switch to summer time, -1 to winter time, 0
// otherwise. Abbruch::umstellung when the summer ends in no month it knows,
// Abbruch::datum_falsch when a switch-over day lies before 1.1.1990.
Ergebnis<int16_t> sowi();
