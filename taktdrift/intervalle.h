// From the record to the intervals between two hand settings of the time:
// how long each lasted, how many runs corrected it and by how much, and how
// far off the clock was found at its end.
#pragma once

#include <cstdint>
#include <vector>

#include "core/protokoll.h"

// A point inside an interval, for the picture: at `zeit` the runs and shifts
// so far had applied `angewandt` seconds in `laeufe` runs.
struct Stuetze {
    int64_t zeit = 0;
    double angewandt = 0;
    int laeufe = 0;
};

struct Intervall {
    int64_t von = 0, bis = 0;  // the clock just after the two settings (true time), hundredths
    double tage = 0;           // elapsed days (summer/winter hours taken out)
    int laeufe = 0;            // correction runs
    int nutzung = 0;           // days of use: the runs, and the boot given over to the closing setting
    int64_t gezaehlt = 0;      // days the runs counted
    int stunden = 0;           // summer/winter hours applied by runs and by hand
    double fehler = 0;         // found at the second setting, s (positive: clock was behind)
    double angewandt = 0;      // applied in between by runs and "Sync", s (summer/winter hours apart)
    int grund_zehntel = 0;     // values of the last run in it
    int zusatz = 0;
    std::vector<Stuetze> verlauf;
    int64_t letzter_lauf_tag = -1;                      // the calendar day of its last run
    double gang() const { return fehler + angewandt; }  // uncorrected drift
};

// Intervals shorter than a day carry nothing but the error of reading the
// clock; they are left out (the later setting still starts the next one).
constexpr double kuerzestes_intervall_tage = 1.0;

// The intervals in the order of the record. A date set right after a setting
// (before any run) completes that setting: "'':00" past 23:59:30 and a "Sync"
// across midnight set the time first and the date next. Whole hours in a hand
// setting are summer/winter time or a wrong date, not drift, and are left out.
// A setting made again before any run completes the one before it. A run left
// to network time ends the interval without a measurement and starts the next.
// An event dated before the start of the open interval (the clock went
// backwards, or a hand-edited record) ends it without a measurement as well;
// a setting then starts the next one.
std::vector<Intervall> intervalle(const std::vector<Eintrag>& eintraege);

// The two neighbouring intervals a and b as one, the setting between them
// left out: what a typing error at it added to a it took from b.
Intervall zusammenlegen(const Intervall& a, const Intervall& b);
