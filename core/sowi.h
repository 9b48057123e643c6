// Summer/winter time switching.
#pragma once

#include <cstdint>

#include "core/abbruch.h"
#include "platform/dos.h"

// The switch state of the settings record.
struct Umstellung {
    int16_t swtag = 0, swmon = 0, swjahr = 0;  // the next switch-over day
    int16_t swkenn = 0;                        // 0 not determined, 1 summer time, 2 winter time
    int16_t so_ende = 10;                      // the month summer time ends in: 9 or 10
    int16_t sw_automatik = 0;                  // 0: the state is left as it is
};

// The state brought up to date for the day `heute`, without any output: +1
// when a switch to summer time has been passed since the state was last
// brought up to date, -1 to winter time, 0 otherwise. A state still to be
// determined (swkenn 0) takes its first choice from `erster` (a caller may
// steer it with another date) and never moves the clock. Abbruch::umstellung
// when the summer ends in no month it knows.
Ergebnis<int16_t> sowi_rechnen(Umstellung& s, dos::date erster, const dos::date& heute);

// The same on uhr_daten, from the date in `tag` to the system's date (which
// `tag` holds again afterwards whenever a switch-over day was worked out),
// with the switch message at the text cursor (not in the daily run).
Ergebnis<int16_t> sowi();

// The switch message of a switch hour, at the text cursor: the text and the bell.
void sowi_meldung(int stunde);

Umstellung umstellung_von(const struct UhrDaten& u);
void umstellung_setzen(struct UhrDaten& u, const Umstellung& s);
