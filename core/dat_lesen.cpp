// fscanf-style reading of the DAT file, byte by byte.
#include "core/dat_lesen.h"

#include "core/dat_aufbau.h"
#include "core/lesen_intern.h"

using lesen_intern::leerzeichen;
using lesen_intern::Leser;
using lesen_intern::ueberspringen;

namespace {

// "%s" without a destination: the reader assigns by position, so the label
// words are skipped.
// false when end of file (or an error) came first.
bool wort_ueberlesen(Leser& f) {
    int c = ueberspringen(f);
    if (c == EOF) return false;
    while ((c = f.zeichen()) != EOF && !leerzeichen(c)) {
    }
    f.zurueck(c);
    return true;
}

enum class Zahl { gut, keine, dateiende, zu_gross };

// "%d" into a 16-bit member.
Zahl zahl_lesen(Leser& f, int16_t& ziel) {
    int c = ueberspringen(f);
    if (c == EOF) return Zahl::dateiende;
    bool negativ = false;
    if (c == '-' || c == '+') {
        negativ = c == '-';
        c = f.zeichen();  // the sign stays consumed even when no digit follows
    }
    if (c < '0' || c > '9') {
        f.zurueck(c);
        return Zahl::keine;
    }
    long wert = 0;
    for (; c >= '0' && c <= '9'; c = f.zeichen())
        if (wert <= 32768) wert = wert * 10 + (c - '0');  // saturates, any number of digits
    f.zurueck(c);
    if (negativ) wert = -wert;
    if (wert < INT16_MIN || wert > INT16_MAX) return Zahl::zu_gross;
    ziel = static_cast<int16_t>(wert);
    return Zahl::gut;
}

// One formatted read "%s%d...": the label word, then the numbers up to the
// first that is missing (as fscanf stops there; a read that meets end of file
// converts nothing). false when a number does not fit its 16-bit member: no
// program wrote that file.
bool lesen(Leser& f, const DatZeile& zeile, UhrDaten& d) {
    if (!wort_ueberlesen(f)) return true;
    for (int i = 0; i < zeile.anzahl; ++i) {
        const Zahl z = zahl_lesen(f, d.*zeile.felder[i]);
        if (z == Zahl::zu_gross) return false;
        if (z != Zahl::gut) break;
    }
    return true;
}

}  // namespace

DatLesen dat_lesen(std::FILE* f, UhrDaten& d) {
    DatLesen ergebnis = DatLesen::gut;
    Leser leser{f};
    while (ergebnis == DatLesen::gut && !leser.ende()) {
        if (std::ferror(f)) {
            ergebnis = DatLesen::lesefehler;
            break;
        }
        // The label word matches whatever is there, so a read never converts
        // nothing short of end of file: only a number too large damages it.
        for (const DatZeile& zeile : dat_zeilen) {
            if (!lesen(leser, zeile, d)) {
                ergebnis = DatLesen::manipuliert;
                break;
            }
        }
    }
    if (ergebnis == DatLesen::gut && std::ferror(f)) ergebnis = DatLesen::lesefehler;
    // NUL bytes or more than the bound: no file the programs ever wrote.
    if (ergebnis == DatLesen::gut && leser.fremd) ergebnis = DatLesen::manipuliert;
    return ergebnis;
}
