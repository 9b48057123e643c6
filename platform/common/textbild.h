// The 80 x 25 text screen in memory, shared by both machines: the conio output
// path (window, wrap, scroll inside the window) and the standard output path
// (whole screen, teletype rules). The host mirrors it onto the terminal, the
// sim dumps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dos::text {

constexpr int SPALTEN = 80;
constexpr int ZEILEN = 25;

struct Zelle {
    uint8_t zeichen = ' ';
    uint8_t attr = 0x07;
    // Host only: a cell whose content is what the terminal showed before the
    // program started (we cannot read it back), so it is never sent.
    bool unbekannt = false;
    bool operator==(const Zelle&) const = default;
};

struct Bild {
    Zelle zellen[ZEILEN][SPALTEN];
    // Window, absolute 1-based, edges included.
    int links = 1, oben = 1, rechts = SPALTEN, unten = ZEILEN;
    // Cursor, absolute 1-based.
    int x = 1, y = 1;
    uint8_t attr = 0x07;
    int cursor_typ = 2;
    uint64_t version = 0;  // moves with every change of cells, cursor or cursor type
    uint64_t glocken = 0;  // bells rung so far
};

Bild& bild();
void zuruecksetzen(int cursor_zeile = 1);

// Called right before the whole screen scrolls up by one row (stdout newline
// at the bottom, conio scroll of a full-screen window). The host renders the
// state before the scroll and scrolls the terminal itself.
extern void (*vor_scroll)();

// conio: at the cursor inside the window, current colours.
void conio_zeichen(unsigned char c);
// Standard output: at the cursor over the whole screen, the cell keeps its
// colour as with the BIOS teletype; "\n" is a new line, scrolling at row 25.
// echo: the screen echo of typed input, which is not part of standard output.
void stdout_zeichen(unsigned char c, bool echo = false);

// Window-level operations.
void fenster_setzen(int l, int o, int r, int u);
void gehe_zu(int x, int y);  // window-relative; ignored outside the window
void fenster_loeschen();
void cursor_typ_setzen(int typ);

// Dumps in the format of the sim's --screen and --attrs options.
std::string screen_dump();
std::string attrs_dump();

// Code page 437 byte for a Unicode code point, -1 when there is none.
int unicode_cp437(uint32_t cp);

// Standard output as plain UTF-8 text (pipes, files, the sim's stdout):
// when set, every byte sent to standard output is also collected here and
// written out by stdout_leeren().
extern bool stdout_klartext;
void stdout_leeren();
// Unit tests: stdout_leeren() keeps the text instead of writing it.
extern bool stdout_sammeln;
std::string stdout_nehmen();  // collected text so far, then empty
// The last few kilobytes of plain standard output text (UTF-8) since the
// start: what a message window repeats when the program ends on an error.
const std::string& stdout_verlauf();

}  // namespace dos::text
