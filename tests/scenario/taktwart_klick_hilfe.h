// Shared pieces of the click-handling scenarios: a DAT file to start from, a
// run of taktwart-sim in a scratch directory, the DAT file read back, and the
// PNG snapshots with their pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dat_datei.h"
#include "sim_lauf.h"

namespace klick {

// The fifteen DAT lines as values; the defaults are a settled file of
// 15 January 1997 with nothing switched on.
struct Dat {
    int std = 8, min = 0, sec = 0;
    int tag = 15, mon = 1, jahr = 1997;
    int wt = 3;
    int swtag = 30, swmon = 3, swjahr = 1997;
    int swkenn = 2;
    int so_ende = 10;
    int automatik = 0;
    int intervall = 1;
    int monstellen = 2;
    int manuell = 0;
    int vk = 0, nk = 0;
    int zus = 0;
    int sync = 0;
    int sync_std = 12, sync_min = 0;
    int ohneanz = 0;
};

std::string dat_text(const Dat& d);
// The values of each line of a DAT file (the label word dropped).
inline std::vector<std::vector<int>> dat_werte(const std::string& text) { return dat_datei::werte(text); }

// Line numbers (0-based) of the DAT file.
enum Zeile {
    Z_ZEIT,
    Z_DATUM,
    Z_WOCHENTAG,
    Z_UMSTELLTAG,
    Z_SWKENN,
    Z_SOMMERMONAT,
    Z_AUTOMATIK,
    Z_INTERVALL,
    Z_MONAT,
    Z_MANUELL,
    Z_GRUNDWERT,
    Z_ZUSATZWERT,
    Z_ABWEICHUNG,
    Z_REFERENZ,
    Z_OHNEANZ
};

struct Bild {
    int breite = 0, hoehe = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel
    bool da() const { return breite > 0; }
};
Bild png_laden(const std::string& pfad);

// Palette index of a pixel under the program's palette, -1 when none fits.
int farbe(const Bild& b, int x, int y);
// Number of pixels of a colour inside a rectangle (both edges included).
int anzahl(const Bild& b, int farbe, int lks, int oben, int rts, int unten);
// Both pictures agree in every pixel of the rectangle.
bool gleich(const Bild& a, const Bild& b, int lks, int oben, int rts, int unten);

// The pixels of a code page 437 text in the 8 x 8 font when drawn at (x, y),
// and whether a picture shows exactly that text in colour `farbe` inside a
// rectangle: every pixel of that colour there belongs to the text, and every
// pixel of the text is there. "" when it does, else what differs.
std::string text_pruefen(const Bild& b, int lks, int oben, int rts, int unten, int farbe, const std::string& text,
                         int x, int y);
// The same for a text that a display box centres in its rectangle.
std::string display_pruefen(const Bild& b, int lks, int oben, int rts, int unten, int farbe, const std::string& text);

struct Ergebnis {
    SimLauf lauf;
    std::string dat;           // DAT file after the run
    std::vector<Bild> bilder;  // the snapshots "snap1.png", "snap2.png", ... in order
    std::string protokoll;     // the record taktwart.LOG after the run
};

// Runs taktwart-sim on a DAT file made from `dat`. In the script, "snap"
// without a name takes the next numbered snapshot.
Ergebnis starten(const Dat& dat, const std::string& at, const std::string& script,
                 const std::vector<std::string>& optionen = {}, const std::vector<std::string>& argumente = {});

// A script "key" line and a wait long enough for the entry to take every key:
// the blinking cursor looks for a key once per 300 ms blink.
std::string tasten(const std::string& text);

// Script lines that end the program: the right button starts the exit, and
// "Ja" or "Nein" answers the save prompt when there is one.
std::string ende_ja();
std::string ende_nein();
std::string ende_ohne_frage();

}  // namespace klick
