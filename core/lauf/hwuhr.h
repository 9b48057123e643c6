// The hardware clock in the books of a run: what the boot run's first step
// did with it (dos::clock_from_rtc), said in the run's summary line and kept
// for its record line. How the hardware clock took the correction's setting
// is the summary line's own (journal_korrektur).
#pragma once

#include "platform/dos.h"

// The boot run's first step, as the boot run passes it on: kept for the
// record line (protokoll_lauf), and what it did (taken, with how far the
// clock moved, or the reason it was not) as a note for the end of the next
// journal line (journal_zusatz).
void hwuhr_uebernahme(const dos::rtc_take& r);
// What the first step did; nothing taken in a run that did not make it.
const dos::rtc_take& hwuhr_uebernommen();
