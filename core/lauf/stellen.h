// The clock as a run reads and sets it: each setting that the clock took is a
// line in the record beside `befehl` (core/protokoll.h), and a hardware clock
// that refused it a journal warning. The correction run's and the network
// time run's record lines.
#pragma once

#include <cstdint>

#include "platform/dos.h"

// The clock's date and time read as one moment (never the time of one day
// with the date of the next).
void uhr_lesen(dos::date& d, dos::time& t);

// What set the clock: the user's hand or the settings screen's "Sync".
enum class Anlass { hand, sync };
// dos::settime and dos::setdate that record a successful setting (STELLEN or
// SYNC, DATUM: the clock read just before and just after) and set
// uhr_gestellt (core/lauf/lauf.h). Result as theirs: 0 = set; otherwise
// nothing is recorded and dos::clock_error() says why.
int zeit_stellen(const dos::time* t, Anlass anlass = Anlass::hand);
int datum_stellen(const dos::date* d);
// dos::setclock (date and time in one step) as a hand setting of the time.
int zeit_datum_stellen(const dos::date* d, const dos::time* t);
// dos::moveclock by that many hundredths, recorded the same way.
int zeit_verschieben(int64_t hundertstel, Anlass anlass);

// The correction run's KORREKTUR line: the clock read before it (`lesung`),
// the correction worked out from that reading, the correction values of
// uhr_daten, and how the boot run took the clock from the hardware clock
// (hwuhr_uebernommen). A line that cannot be written is named at the end of
// the run's journal line instead; nothing fails.
struct Uhrstand;
struct Korrektur;
void protokoll_lauf(const Uhrstand& lesung, const Korrektur& k);
// The NETZZEIT line of a run that left the clock to network time: the clock
// as it is now, moved by nothing.
void protokoll_netzzeit();
