// The mouse, through the mouse driver's interrupt 33h, and two BIOS video
// services (interrupt 10h). Every call asks the driver at that moment; this
// module keeps nothing. Positions are pixels of the 640 x 480 screen.
#pragma once

#include <cstdint>

// Resets the driver: the pointer hidden, in the middle of the screen, its
// limits the whole screen. false when there is no driver (the caller decides
// what that means for the run). Comes before any other mouse call.
bool mouse_init();
// The driver counts hides: the pointer shows once every hide has had its show,
// and a show beyond that changes nothing.
void mouse_show();
void mouse_hide();
int16_t mouse_leftb();   // 1 while the left button is down, else 0
int16_t mouse_rightb();  // 2 (not 1) while the right button is down, else 0
// The pointer's position, inside the limits, into x and y (the callers pass
// the program's x and y).
void mouse_pos(int16_t& x, int16_t& y);
// Puts the pointer at (x, y), held inside the limits; mouse_delta does not
// count it as motion.
void mouse_set(int x, int y);
// Confines the pointer to the columns xmin..xmax or the rows ymin..ymax, both
// included, in either order, cut to the screen.
void mouse_x_range(int xmin, int xmax);
void mouse_y_range(int ymin, int ymax);
// The direction of the motion since the last call: deltax 2 right, 1 left,
// 0 none; deltay 4 down, 3 up, 0 none.
void mouse_delta(int16_t& deltax, int16_t& deltay);
// The text cursor to column x, row y (1-based), on page 0.
void goto_xy(int x, int y);
// Asks the BIOS for video mode `mode`. Here the modes change only with
// initgraph and closegraph, so it changes nothing.
void videomode(int mode);
