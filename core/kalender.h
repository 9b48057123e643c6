// Calendar arithmetic and the time texts of the text screens.
#pragma once

#include <cstdint>

#include "core/abbruch.h"
#include "platform/dos.h"

// The years a run accepts: a last run or a clock outside them is no date the
// programs ever wrote or could set (the clock takes no later year).
constexpr int erstes_jahr = 1990;
constexpr int letztes_jahr = 2099;

bool schaltjahr(int jahr);  // Gregorian: every fourth year, not the centuries but every fourth of them
int monatslaenge(int monat, int jahr);
// Days since 1970-01-01 of a day of the Gregorian calendar, and back; any
// day of month (the 32nd of January is the 1st of February).
int64_t tage_seit_1970(int j, int m, int t);
void datum_aus_tagen(int64_t tage, int& j, int& m, int& t);
// Weekday 1 (Montag) .. 7 (Sonntag) of a date.
int wochentag_von(int j, int m, int t);
// The clock's date and time read as one moment (never the time of one day
// with the date of the next).
void uhr_lesen(dos::date& d, dos::time& t);
// Whether day t of month m in year j exists (both date dialogs ask again
// when it does not).
bool datum_gibt_es(int t, int m, int j);
// Floor division (rounds toward minus infinity, unlike `/`).
int64_t teilen_ab(int64_t a, int64_t b);
// The carry of a time field into the next larger one, for `basis` units a
// step: floor division, so that a negative field borrows as the step-by-step
// loops do (add 60, take 1 from the next field). Leaves 0 <= feld < basis.
int uebertrag(int& feld, int basis);

// Days from lt.lm.lj to the date in `tag`; Abbruch::datum_falsch when `tag`
// lies before it, Abbruch::manipuliert when the date is none the programs
// write (a day or month out of range, a year outside erstes_jahr..letztes_jahr:
// only a damaged or hand-edited DAT file holds one).
Ergebnis<int16_t> tagesdifferenz(int lt, int lm, int lj);
// The same count without the 16-bit limit (tagesdifferenz saturates at 32767).
Ergebnis<int> tage_bis_heute(int lt, int lm, int lj);
// Weekday lwt (1..7) moved on by tage >= 0 days.
int wochentag_nach(int lwt, int tage);
// Sets wochentag for `tag` from the day lt.lm.lj of weekday lwt (from
// 1.1.1990 when lwt is 0); fails as tage_bis_heute does, wochentag unchanged.
[[nodiscard]] Abbruch tag_kennung(int lj, int lm, int lt, int lwt);
void wtanzeige();            // weekday name of wochentag into msg
void monat(int monatszahl);  // " Januar " ... into msg
void zeitanzeigeot(int std, int min, int sec);
void anzeigeot();
void anzeigemt();
