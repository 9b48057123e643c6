// The 16 colours by the old run-time library's names, for the text screen's
// attributes (textcolor, textbackground, the text windows) and the graphics
// screen's palette entries (setcolor, setfillstyle, setbkcolor, ...) alike.
// A program that sets its own palette changes what an entry shows, not its
// name: taktwart's BROWN is the cream of its value fields (farben_setzen).
#pragma once

namespace dos {

enum COLORS {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

}  // namespace dos
