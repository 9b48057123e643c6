// Pieces the start-up, screen, help and exit scenarios add to the shared
// settings-screen helpers (DAT files, runs, snapshots: taktwart_klick_hilfe.h).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "tests/scenario/taktwart_klick_hilfe.h"

namespace tw {

using klick::anzahl;
using klick::Bild;
using klick::Dat;
using klick::dat_text;
using klick::dat_werte;
using klick::farbe;
using klick::gleich;

inline std::string script(std::initializer_list<std::string> zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += z + "\n";
    return s;
}

// Leftmost and rightmost x of colour f inside the rectangle; -1, -1 when none.
inline std::pair<int, int> spalten(const Bild& b, int f, int lks, int oben, int rts, int unten) {
    int l = -1, r = -1;
    for (int y = oben; y <= unten; ++y)
        for (int x = lks; x <= rts; ++x)
            if (farbe(b, x, y) == f) {
                if (l < 0 || x < l) l = x;
                if (x > r) r = x;
            }
    return {l, r};
}

// Text of n characters of the 8-pixel font written from x: its ink ends in the
// last character cell (a trailing character without ink is not counted).
inline bool endet_in_zelle(const std::pair<int, int>& s, int x, int n) {
    return s.first >= x && s.first < x + 8 && s.second >= x + 8 * (n - 1) && s.second < x + 8 * n;
}

// A value from one DAT line.
inline int wert(const std::string& dat, int zeile, size_t i = 0) {
    auto w = dat_werte(dat);
    if (zeile >= static_cast<int>(w.size()) || i >= w[zeile].size()) return -99999;
    return w[zeile][i];
}

// The "Beenden" button and the answers of the save prompt.
inline const char* const BEENDEN = "click 300 422";
inline const char* const JA = "click 140 422";
inline const char* const NEIN = "click 210 422";
// "Systemeinstellungen" on, and its "Meldg." sub-button.
inline const char* const SYSTEM = "click 290 350";
inline const char* const MELDG = "click 310 370";

}  // namespace tw
