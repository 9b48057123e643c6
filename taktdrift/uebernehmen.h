// Writing the learned values into the DAT file: the "Grundwert" and
// "Zusatzwert" lines replaced (and "Manuell-Intervall" when asked), every
// other line kept byte for byte, the file replaced atomically.
#pragma once

#include <string>

enum class Uebernahme {
    gut,
    unlesbar,       // the DAT file cannot be read, or is no DAT file
    schreibfehler,  // the new file could not be written; the old one is unchanged
    besetzt,        // another program kept the settings locked; nothing written
};

// A value not to write: its line stays as it is.
constexpr int kein_wert = -100000;

// grund_zehntel: base value in tenths; zusatz: extra value in seconds;
// intervall: the months between two manual settings, 0 to keep them. Each
// must fit its DAT field (the caller checks).
Uebernahme werte_uebernehmen(const std::string& dat, int grund_zehntel, int zusatz, int intervall = 0);
