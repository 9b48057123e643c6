// Calendar arithmetic, the day count and weekday of this run's date, and the
// weekday and month names. No routine here reads the clock or writes to the
// screen; the ones that print times are in core/lauf/zeittext.h.
#pragma once

#include <cstdint>

#include "core/abbruch.h"
#include "platform/dos.h"

// The years a run accepts: a last run or a clock outside them is no date the
// programs ever wrote or could set (the clock takes no later year).
constexpr int erstes_jahr = 1990;
constexpr int letztes_jahr = 2099;

// ---- pure: the Gregorian calendar ------------------------------------------------
// Every fourth year, not the centuries but every fourth of them.
bool schaltjahr(int jahr);
// Days of month 1..12 of that year (31 for any other month number).
int monatslaenge(int monat, int jahr);
// Days since 1970-01-01 of a day of the Gregorian calendar, and back; any
// day of month (the 32nd of January is the 1st of February).
int64_t tage_seit_1970(int j, int m, int t);
void datum_aus_tagen(int64_t tage, int& j, int& m, int& t);
// Weekday 1 (Montag) .. 7 (Sonntag) of a date.
int wochentag_von(int j, int m, int t);
// Whether day t of month m in year j exists (both date dialogs ask again
// when it does not).
bool datum_gibt_es(int t, int m, int j);
// Floor division (rounds toward minus infinity, unlike `/`); b > 0.
int64_t teilen_ab(int64_t a, int64_t b);
// The carry of a time field into the next larger one, for `basis` units a
// step: floor division, so that a negative field borrows as the step-by-step
// loops do (add 60, take 1 from the next field). Leaves 0 <= feld < basis
// and returns the carry.
int uebertrag(int& feld, int basis);
// Weekday lwt (1..7) moved on by tage >= 0 days.
int wochentag_nach(int lwt, int tage);

// ---- on this run's date (`tag`, core/programm.h) ---------------------------------
// Days from lt.lm.lj to the date in `tag`; Abbruch::datum_falsch when `tag`
// lies before it, Abbruch::manipuliert when the date is none the programs
// write (a day or month out of range, a year outside erstes_jahr..letztes_jahr:
// only a damaged or hand-edited DAT file holds one).
Ergebnis<int16_t> tagesdifferenz(int lt, int lm, int lj);
// The same count without the 16-bit limit (tagesdifferenz saturates at 32767).
Ergebnis<int> tage_bis_heute(int lt, int lm, int lj);
// Sets wochentag for `tag` from the day lt.lm.lj of weekday lwt (from
// 1.1.1990 when lwt is 0); fails as tage_bis_heute does, wochentag unchanged.
[[nodiscard]] Abbruch tag_kennung(int lj, int lm, int lt, int lwt);

// ---- names into the text buffer `msg` (core/programm.h) --------------------------
// The weekday name of wochentag ("Montag" ... "Sonntag", "Fehler" outside 1..7).
void wtanzeige();
// " Januar " ... " Dezember " (blank on either side; " Fehler " outside 1..12).
void monat(int monatszahl);
