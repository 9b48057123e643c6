// The schedule of the manual setting of the clock: only a month is kept
// (monstellen, every monintervall months), so the due test tells this
// calendar year from the next by the interval. Each rule is pure on the
// record it is given; the forms without one work on uhr_daten
// (core/programm.h).
#pragma once

#include "core/datensatz.h"

// Whether the manual setting is due in month monat_jetzt (1..12): that month
// is monstellen, or it is later and the last setting (monstellen minus
// monintervall) lay earlier in the same calendar year.
bool manuell_faellig(const UhrDaten& u, int monat_jetzt);
bool manuell_faellig(int monat_jetzt);
// The next due month: monstellen = monat_jetzt + monintervall, less 12 past
// December. Changes monstellen alone.
void manuell_weiter(UhrDaten& u, int monat_jetzt);
void manuell_weiter(int monat_jetzt);
// "Automatisches Stellen der Uhr jeden Monat." (interval 1) or "... alle %d
// Monate." into ziel, cut to groesse bytes with its NUL; nothing for a null
// or empty target.
void manuell_text(const UhrDaten& u, char* ziel, int groesse);
void manuell_text(char* ziel, int groesse);
