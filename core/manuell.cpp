// The schedule of the manual setting of the clock. Only a month is kept, so
// the due test tells this calendar year from the next by the interval.
#include "core/manuell.h"

#include <cstdio>

#include "core/programm.h"

bool manuell_faellig(const UhrDaten& u, int monat_jetzt) {
    const int monstellen = u.monstellen;
    int effektiv_mon = monstellen;
    if (monat_jetzt > monstellen) {
        // The last setting lay monintervall months before monstellen; when that
        // wraps back past January the due month belongs to the next year.
        effektiv_mon = monstellen - u.monintervall;
        if (effektiv_mon == 0)
            effektiv_mon = 13;
        else if (effektiv_mon < 0)
            effektiv_mon = -effektiv_mon + 12;
    }
    return monat_jetzt >= effektiv_mon;
}

bool manuell_faellig(int monat_jetzt) { return manuell_faellig(uhr_daten, monat_jetzt); }

void manuell_weiter(UhrDaten& u, int monat_jetzt) {
    int m = monat_jetzt + u.monintervall;
    if (m > 12) m -= 12;
    u.monstellen = static_cast<int16_t>(m);
}

void manuell_weiter(int monat_jetzt) { manuell_weiter(uhr_daten, monat_jetzt); }

void manuell_text(const UhrDaten& u, char* ziel, int groesse) {
    if (ziel == nullptr || groesse <= 0) return;
    if (u.monintervall == 1)
        std::snprintf(ziel, static_cast<size_t>(groesse), "Automatisches Stellen der Uhr jeden Monat.");
    else
        std::snprintf(ziel, static_cast<size_t>(groesse), "Automatisches Stellen der Uhr alle %d Monate.",
                      u.monintervall);
}

void manuell_text(char* ziel, int groesse) { manuell_text(uhr_daten, ziel, groesse); }
