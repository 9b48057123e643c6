// Summer/winter time switching: the switch state and how it is brought up to
// date for a day. The run's switching on uhr_daten, with its message, is in
// core/lauf/umstellen.h.
#pragma once

#include <cstdint>

#include "core/abbruch.h"
#include "core/datensatz.h"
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
// when the summer ends in no month it knows, Abbruch::datum_falsch for a
// search before erstes_jahr; `s` may then be changed in part. Pure.
Ergebnis<int16_t> sowi_rechnen(Umstellung& s, dos::date erster, const dos::date& heute);

// The switch fields of a record, and back into it (the other fields stay).
Umstellung umstellung_von(const UhrDaten& u);
void umstellung_setzen(UhrDaten& u, const Umstellung& s);
