// The run's summer/winter switching on the settings record, with its message.
#pragma once

#include <cstdint>

#include "core/abbruch.h"

// sowi_rechnen (core/sowi.h) on the switch fields of uhr_daten, from the date
// in `tag` to the system's date (read here), with the switch message at the
// text cursor (not in the daily run, automatik_still). Returns the switch
// hour as sowi_rechnen does (0 at once while sw_automatik is 0); the fields
// are brought up to date even when it fails. `tag` holds the system's date
// again whenever a switch-over day was worked out. The caller saves.
Ergebnis<int16_t> sowi();

// The switch message of a switch hour (+1 summer, -1 winter; 0 says nothing)
// at the text cursor: the text and the bell, no line end.
void sowi_meldung(int stunde);
