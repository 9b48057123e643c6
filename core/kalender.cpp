// Calendar arithmetic and the time texts of the text screens.
#include "core/kalender.h"

#include <cstring>

#include "core/programm.h"
#include "platform/cp437.h"
#include "platform/dos.h"

bool schaltjahr(int jahr) { return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0; }

int monatslaenge(int monat, int jahr) {
    if (monat == 4 || monat == 6 || monat == 9 || monat == 11) return 30;
    if (monat == 2) return schaltjahr(jahr) ? 29 : 28;
    return 31;
}

bool datum_gibt_es(int t, int m, int j) { return m >= 1 && m <= 12 && t >= 1 && t <= monatslaenge(m, j); }

int64_t tage_seit_1970(int j, int m, int t) {
    // Months from March on, so that the leap day ends the year.
    j -= m <= 2;
    const int64_t era = (j >= 0 ? j : j - 399) / 400;
    const int64_t yoe = j - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + t;
}

void datum_aus_tagen(int64_t z, int& j, int& m, int& t) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    t = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    j = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int wochentag_von(int j, int m, int t) {
    // 1.1.1970 was a Thursday.
    return static_cast<int>(((tage_seit_1970(j, m, t) + 3) % 7 + 7) % 7) + 1;
}

void uhr_lesen(dos::date& d, dos::time& t) {
    dos::date nochmal;
    do {
        dos::getdate(&d);
        dos::gettime(&t);
        dos::getdate(&nochmal);
    } while (d.da_day != nochmal.da_day || d.da_mon != nochmal.da_mon || d.da_year != nochmal.da_year);
}

int64_t teilen_ab(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Division truncates toward zero, so a negative remainder means the quotient is one too high;
    // this holds for positive b only.
    if ((a % b) < 0) --q;
    return q;
}

// With feld = -5 and basis = 60 the quotient is -1, feld becomes 55 and the caller adds -1 to the
// next field.
int uebertrag(int& feld, int basis) {
    const int ueb = static_cast<int>(teilen_ab(feld, basis));
    feld -= ueb * basis;
    return ueb;
}

Ergebnis<int> tage_bis_heute(int lt, int lm, int lj) {
    // Only a damaged or hand-edited DAT file holds another date; believed, it
    // would move the clock by years.
    if (lj < erstes_jahr || lj > letztes_jahr || !datum_gibt_es(lt, lm, lj)) return {0, Abbruch::manipuliert};
    const int tj = tag.da_year, tm = tag.da_mon, tt = tag.da_day;
    if (tj < lj || (tj == lj && tm < lm) || (tj == lj && tm == lm && tt < lt)) return {0, Abbruch::datum_falsch};
    return {static_cast<int>(tage_seit_1970(tj, tm, tt) - tage_seit_1970(lj, lm, lt))};
}

Ergebnis<int16_t> tagesdifferenz(int lt, int lm, int lj) {
    const Ergebnis<int> tage = tage_bis_heute(lt, lm, lj);
    // More than 89 years do not fit the 16-bit count; saturate instead of
    // wrapping into a negative number of days.
    return {static_cast<int16_t>(tage.wert > 32767 ? 32767 : tage.wert), tage.abbruch};
}

int wochentag_nach(int lwt, int tage) {
    int wt = lwt + tage;
    if (wt > 7) wt = (wt - 1) % 7 + 1;
    return wt;
}

Abbruch tag_kennung(int lj, int lm, int lt, int lwt) {
    if (lwt == 0) {
        lj = 1990;
        lm = 1;
        lt = 1;
        lwt = 1;
    }
    // Uses the unsaturated count, since a capped one would give a wrong weekday.
    const Ergebnis<int> tage = tage_bis_heute(lt, lm, lj);
    if (tage.abbruch == Abbruch::keiner) wochentag = static_cast<int16_t>(wochentag_nach(lwt, tage.wert));
    return tage.abbruch;
}

void wtanzeige() {
    static const char* const namen[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                        "Freitag", "Samstag",  "Sonntag"};
    const char* name = (wochentag >= 1 && wochentag <= 7) ? namen[wochentag - 1] : "Fehler";
    std::strcpy(msg, name);
}

void monat(int monatszahl) {
    static const char* const namen[] = {" Januar ",    " Februar ", " März "_cp437, " April ",
                                        " Mai ",       " Juni ",    " Juli ",       " August ",
                                        " September ", " Oktober ", " November ",   " Dezember "};
    const char* name = (monatszahl >= 1 && monatszahl <= 12) ? namen[monatszahl - 1] : " Fehler ";
    std::strcpy(msg, name);
}

void zeitanzeigeot(int std, int min, int sec) {
    dos::cprintf("%2d%s%d%s%d ", std, min < 10 ? ":0" : ":", min, sec < 10 ? ":0" : ":", sec);
}

void anzeigeot() {
    // Overwrites the shared `zeit`, so a time prepared there must be set before this call.
    dos::gettime(&zeit);
    zeitanzeigeot(zeit.ti_hour, zeit.ti_min, zeit.ti_sec);
}

void anzeigemt() {
    dos::_setcursortype(dos::_NOCURSOR);
    // Nothing here changes but by a key and the clock's second.
    dos::polls_by_second(true);
    do {
        anzeigeot();
        dos::gotoxy(dos::wherex() - 9, dos::wherey());
    } while (!dos::bioskey(1));
    dos::polls_by_second(false);
    dos::_setcursortype(dos::_NORMALCURSOR);
}
