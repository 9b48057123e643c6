// The INI word, read like fscanf "%s".
#include "core/ini.h"

#include "core/lesen_intern.h"

using lesen_intern::leerzeichen;
using lesen_intern::ueberspringen;

IniLesen ini_lesen(std::FILE* f, std::string& wort) {
    wort.clear();
    int c = ueberspringen(f);
    IniLesen ergebnis = IniLesen::wort;
    if (c == EOF) {
        ergebnis = std::ferror(f) ? IniLesen::lesefehler : IniLesen::leer;
    } else {
        bool nul = false;
        size_t laenge = 0;
        for (; c != EOF && !leerzeichen(c) && laenge < ini_wort_max; c = std::getc(f), ++laenge) {
            if (c == '\0') nul = true;
            if (!nul) wort.push_back(static_cast<char>(c));
        }
        if (c == EOF && std::ferror(f)) ergebnis = IniLesen::lesefehler;
    }
    return ergebnis;
}
