// The INI word, read like fscanf "%s".
#include "core/ini.h"

#include "core/lesen_intern.h"

using lesen_intern::leerzeichen;
using lesen_intern::Leser;
using lesen_intern::ueberspringen;

IniLesen ini_lesen(std::FILE* f, std::string& wort) {
    wort.clear();
    Leser l{f};
    int c = ueberspringen(l);
    IniLesen ergebnis = IniLesen::wort;
    if (c == EOF) {
        ergebnis = std::ferror(f) ? IniLesen::lesefehler : IniLesen::leer;
    } else {
        for (; c != EOF && !leerzeichen(c); c = l.zeichen()) wort.push_back(static_cast<char>(c));
        if (c == EOF && std::ferror(f)) ergebnis = IniLesen::lesefehler;
    }
    // What follows the word is ignored, but the file as a whole must be one
    // the program could have written: no NUL byte, not larger than the bound.
    while (c != EOF) c = l.zeichen();
    if (std::ferror(f)) return IniLesen::lesefehler;
    if (l.fremd) {
        wort.clear();
        return IniLesen::manipuliert;
    }
    return ergebnis;
}

const char* ini_name_fehler(const std::string& name) {
    if (name.size() > ini_wort_max) return "Der Name ist zu lang.";
    for (char c : name)
        if (c == '\0' || leerzeichen(static_cast<unsigned char>(c)))
            return "Der Name darf keine Leerzeichen enthalten.";
    return nullptr;
}
