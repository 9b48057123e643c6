// Checks and German messages shared by both machines' clock setting.
#pragma once

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/dos.h"

namespace dos::uhr {

// 2000 is a leap year through the 400 rule, 2100 is not because of the 100 rule.
inline bool schaltjahr(int j) { return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0; }

inline int monatstage(int j, int m) {
    static const int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; with 0 days, datum_gueltig finds no valid day in such a month.
    if (m < 1 || m > 12) return 0;
    return m == 2 && schaltjahr(j) ? 29 : tage[m - 1];
}

// The fields are unsigned, so only the upper limits need a check.
inline bool zeit_gueltig(const time& t) { return t.ti_hour < 24 && t.ti_min < 60 && t.ti_sec < 60 && t.ti_hund < 100; }

// The years the DOS clock service accepted.
inline bool datum_gueltig(const date& d) {
    // monatstage depends on the year: 29.02.2024 passes, 29.02.2023 does not.
    return d.da_year >= 1980 && d.da_year <= 2099 && d.da_day >= 1 && d.da_day <= monatstage(d.da_year, d.da_mon);
}

inline std::string zeit_ungueltig(const time& t) {
    char s[96];
    // The values are out of range here, so %02u is only a minimum width: hour 200 prints in full.
    std::snprintf(s, sizeof s, "Die Uhrzeit %02u:%02u:%02u.%02u ist ungültig."_cp437, t.ti_hour, t.ti_min, t.ti_sec,
                  t.ti_hund);
    return s;
}

inline std::string datum_ungueltig(const date& d) {
    char s[96];
    std::snprintf(s, sizeof s, "Das Datum %02d.%02d.%04d ist ungültig."_cp437, d.da_day, d.da_mon, d.da_year);
    return s;
}

// Why a system call failed, in German (code page 437).
inline std::string grund(int fehler) {
    // Texts with an umlaut need _cp437; pure ASCII has the same bytes in both encodings. Numbers
    // without a case of their own keep their value in the text.
    switch (fehler) {
        case EPERM:
            return "keine Berechtigung";
        case EACCES:
            return "Zugriff verweigert";
        case EINVAL:
            return "ungültiger Wert"_cp437;
        case ENOENT:
            return "nicht vorhanden";
        case ENODEV:
        case ENXIO:
            return "kein solches Gerät"_cp437;
        case EBUSY:
            return "Gerät belegt"_cp437;
        case EIO:
            return "Ein-/Ausgabefehler";
        case ENOTTY:
            return "keine Uhr";
        default:
            return "Fehler " + std::to_string(fehler);
    }
}

}  // namespace dos::uhr
