// The one correction of a run: from the last run and this run's reading of the
// clock, the days counted, the drift they add up to, the summer/winter hour,
// and the clock after it, date and time together. Every program works it out
// here: the boot run and the daily run, the journal line, the record line, the
// settings screen's drift display and taktdrift's model of a run. It touches
// nothing: no screen, no clock, no file.
#pragma once

#include <cstdint>

#include "core/abbruch.h"
#include "core/datensatz.h"
#include "core/sowi.h"
#include "platform/dos.h"

// The two correction values: the base value in tenths of a second for every
// calendar day, the extra value in whole seconds for every run.
struct Korrekturwerte {
    int grund_zehntel = 0;
    int zusatz = 0;
};
// The record's values: 10 x grund_vk + grund_nk, kw_zus.
Korrekturwerte korrekturwerte(const UhrDaten& u);
// The base value in seconds a day (as the settings screen shows it).
double grund_sekunden(const Korrekturwerte& w);
// What tage days and one run add up to, in hundredths of a second (64 bits:
// no overflow for any days a run can count).
int64_t gang_hundertstel(const Korrekturwerte& w, int tage);

// A moment as the clock shows it.
struct Uhrstand {
    dos::date datum{};
    dos::time zeit{};
};
// Hundredths since 1970-01-01 00:00 of the clock's own (local) calendar, and
// back (any count, negative ones before 1970 included).
int64_t hundertstel(const Uhrstand& u);
Uhrstand uhrstand(int64_t hundertstel);

// The last run as the DAT file holds it.
struct LetzterLauf {
    int tag = 0, mon = 0, jahr = 0;
};

struct Korrektur {
    int tage = 0;              // calendar days from the last run to the reading
    int64_t gang = 0;          // the drift for them, hundredths: tage x base value + extra value
    int stunde = 0;            // summer/winter hour on top (-1, 0, +1)
    int64_t verschiebung = 0;  // what the clock moves by, hundredths: gang + stunde hours
    Uhrstand neu;              // the clock after the correction
    int tagueb = 0;            // calendar days the date moved
    Uhrstand gezaehlt;         // the last run to save: the reading's day, the corrected time kept within it
    Umstellung umstellung;     // the switch state brought up to date
};

// The correction of a run that read the clock at `lesung`. Abbruch::manipuliert
// for a last run that is no date the programs write; Abbruch::datum_falsch when
// the reading lies before the last run's day or outside the years the
// programs accept; a switch state's reason (sowi_rechnen). A same-day run (0
// days) still adds the extra value and a pending switch: whether it corrects
// at all is the caller's choice. The switch state is worked out on a copy
// (Korrektur::umstellung); the caller puts it into its record once it
// corrects.
Ergebnis<Korrektur> korrektur_rechnen(const LetzterLauf& letzter, const Uhrstand& lesung, const Korrekturwerte& w,
                                      const Umstellung& umstellung);
