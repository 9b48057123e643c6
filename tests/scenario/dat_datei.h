// The DAT file as the scenario tests write it and read it back: fifteen lines,
// label padded to 20 columns, each value followed by a blank, CR LF.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace dat_datei {

inline const char* const LABEL[15] = {
    "Zeit",
    "Datum",
    "Wochentag",
    "Umstelltag",
    "sw-Kennung",
    "Sommermonat",
    "Automatik.ein/aus",
    "Manuell-Intervall",
    "Manuell-Monat",
    "Manuell.ein/aus",
    "Grundwert",
    "Zusatzwert",
    "Abweichung.ein/aus",
    "Ref.Stunde/Minute",
    "Ohne.Anzeige",
};

// One DAT line as written, without its line end.
inline std::string zeile(const char* label, std::initializer_list<int> werte) {
    std::string l = label;
    l.resize(20, ' ');
    for (int w : werte) l += std::to_string(w) + " ";
    return l;
}

// The whole file from the values of its fifteen lines, in file order.
inline std::string text(std::initializer_list<std::initializer_list<int>> zeilen) {
    std::string s;
    int i = 0;
    for (auto werte : zeilen) s += zeile(LABEL[i++], werte) + "\r\n";
    return s;
}

// The values of each line of a DAT file (the label word dropped).
inline std::vector<std::vector<int>> werte(const std::string& text) {
    std::vector<std::vector<int>> werte;
    std::istringstream ein(text);
    std::string z;
    while (std::getline(ein, z)) {
        std::istringstream w(z);
        std::string label;
        w >> label;
        std::vector<int> v;
        for (int n; w >> n;) v.push_back(n);
        werte.push_back(v);
    }
    return werte;
}

}  // namespace dat_datei
