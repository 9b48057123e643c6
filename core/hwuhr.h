// The hardware clock in the books of a run: what the boot run's first step
// did with it (dos::clock_from_rtc), said in the run's summary line and kept
// for its record line, and how it took the correction's setting.
#pragma once

#include <string>

#include "platform/dos.h"

// The boot run's first step, as the boot run passes it on: kept for the
// record line (protokoll_lauf) and said at the end of the summary line.
void hwuhr_uebernahme(const dos::rtc_take& r);
// What the first step did; nothing taken in a run that did not make it.
const dos::rtc_take& hwuhr_uebernommen();

// After the clock was set: how the hardware clock took the setting, added to
// the summary line `zeile`. A hardware clock that refused (clock_warning), or
// one still more than 0,05 s from the system clock, is a journal line of its
// own at warning level.
void hwuhr_gestellt_melden(std::string& zeile);
