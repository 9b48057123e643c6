// Framed text windows on the 80 x 25 text screen, drawn with the box
// characters of code page 437. Positions are 1-based and go through gotoxy,
// so they count from the current text window (the programs keep the whole
// screen). The three drawing routines leave the text colours at the ones they
// drew in and the cursor after the last character drawn.
#pragma once

#include <cstdint>

// A window from (lksx, obeny) to (rtsx, unteny), corners included: the frame
// in the style `rahmen` (1 double, 2 single, any other blank) and a blank
// inside, all in vorder on hinter. rtsx is cut to 79 (a character in column
// 80 would wrap the cursor) and unteny to 25.
void fenster(int lksx, int obeny, int rtsx, int unteny, int vorder, int hinter, int rahmen);
// A horizontal divider on row y from lksx to rtsx (cut to 79), its ends
// joining the window's frame: style 1 double, 2 single, 3 single in a double
// frame, any other blank.
void flinie_w(int lksx, int rtsx, int y, int vorder, int hinter, int rahmen);
// A vertical divider in column x from obeny to unteny (cut to 25), styles as
// flinie_w.
void flinie_s(int x, int obeny, int unteny, int vorder, int hinter, int rahmen);
// The row at which a window `zeilen` rows high opens below what is on the
// screen: the cursor's row while it fits above row 25; otherwise the screen
// scrolls up by `zeilen` lines (newlines on standard output) and the result
// is 24 - zeilen. The callers keep it in ypos.
int16_t fenster_platz(int zeilen);
