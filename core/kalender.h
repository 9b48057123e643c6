// Calendar arithmetic and the time texts of the text screens.
#pragma once

#include <cstdint>

#include "core/abbruch.h"

bool schaltjahr(int jahr);  // 1988 plus a multiple of 4
int monatslaenge(int monat, int jahr);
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
// lies before it, Abbruch::manipuliert when the month lies outside 1..12 (only
// a hand-edited DAT file holds one).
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
