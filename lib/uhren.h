// Analog and digital clock faces on the graphics screen, one of each per
// program. The set-up draws the empty face and sizes it to its rectangle; the
// updates read the clock (gettime) and draw only what changed since the last
// one. Their state (size, last time, the hands' ends) is kept in this module;
// each draws in the display colours as they are when it is called.
#pragma once

#include <cstdint>

// The empty face: a display field with twelve marks in the current colour,
// the hands' length and width from its size (thick over 150 x 150 pixels).
// The next a_uhr draws all three hands. Leaves the line style solid and thin.
void analoguhr(int lks, int oben, int rts, int unten);
// One hand from the centre at the angle a_uhr has set, `laenge` pixels short
// of the radius, in the current colour and line style; its end is kept for
// the next erase. For a_uhr.
void a_zeiger(int laenge);
// The hands at the time now, when its second has changed since the last call
// or with setzen 1 (and on the first call after analoguhr): the second hand
// in LIGHTMAGENTA, the minute and hour hands in BLUE where they move; a hand
// is erased in the face colour before it moves. Nothing before analoguhr.
// Keeps the drawing colour; leaves the line style solid and thin.
void a_uhr(int setzen);
// The empty readout: a display field, and the largest size of the 8 x 8 font
// that fits it, eight characters wide (0 at the least). The next d_uhr writes
// the whole time. Leaves the text style at the default font, size 1.
void digitaluhr(int lks, int oben, int rts, int unten);
// The time now as "%2d:%02d:%02d" in the current colour, when its second has
// changed since the last call; only the digits that changed are erased first
// (full blocks in the face colour). Nothing before digitaluhr. Leaves the text
// style at the default font, size 0.
void d_uhr();
