// The mouse, through the mouse driver's interrupt 33h.
#pragma once

#include <cstdint>

// Resets the driver; false when there is none (the caller decides what that
// means for the run).
bool mouse_init();
void mouse_show();
void mouse_hide();
int16_t mouse_leftb();   // 1 while the left button is down
int16_t mouse_rightb();  // 2 while the right button is down
void mouse_pos(int16_t& x, int16_t& y);
void mouse_set(int x, int y);
void mouse_x_range(int xmin, int xmax);
void mouse_y_range(int ymin, int ymax);
void mouse_delta(int16_t& deltax, int16_t& deltay);
void goto_xy(int x, int y);
void videomode(int mode);
