// The mouse through the mouse driver (interrupt 33h), and two BIOS video
// services (interrupt 10h). Every call asks the driver at that moment.
#include "lib/maus.h"

#include "platform/dos.h"
#include "platform/int33.h"

using dos::REGS;

namespace {

// Each mouse routine loads a function number and up to two arguments into a zeroed register set,
// raises interrupt 33h through one helper and picks its answer from the registers that come back.
// The cursor and video mode routines bypass that helper, because interrupt 10h takes its function
// number in AH alone.
REGS maus_ruf(uint16_t funktion, uint16_t cx = 0, uint16_t dx = 0) {
    REGS regs{};
    regs.x.ax = funktion;
    regs.x.cx = cx;
    regs.x.dx = dx;
    dos::int86(0x33, &regs, &regs);
    return regs;
}

}  // namespace

bool mouse_init() { return maus_ruf(0).x.ax == 0xFFFF; }

void mouse_show() { maus_ruf(1); }

void mouse_hide() { maus_ruf(2); }

int16_t mouse_leftb() { return maus_ruf(3).x.bx & 1; }

int16_t mouse_rightb() { return maus_ruf(3).x.bx & 2; }

void mouse_pos(int16_t& x, int16_t& y) {
    REGS regs = maus_ruf(3);
    x = static_cast<int16_t>(regs.x.cx);
    y = static_cast<int16_t>(regs.x.dx);
}

void mouse_set(int x, int y) { maus_ruf(4, static_cast<uint16_t>(x), static_cast<uint16_t>(y)); }

void mouse_x_range(int xmin, int xmax) { maus_ruf(7, static_cast<uint16_t>(xmin), static_cast<uint16_t>(xmax)); }

void mouse_y_range(int ymin, int ymax) { maus_ruf(8, static_cast<uint16_t>(ymin), static_cast<uint16_t>(ymax)); }

void mouse_delta(int16_t& deltax, int16_t& deltay) {
    REGS regs = maus_ruf(0x0B);
    // The cast restores the sign: a movement of -7 arrives as 65529 and would otherwise never test
    // below zero.
    int16_t cx = static_cast<int16_t>(regs.x.cx);
    int16_t dx = static_cast<int16_t>(regs.x.dx);
    deltax = cx > 0 ? 2 : cx < 0 ? 1 : 0;  // right / left
    deltay = dx > 0 ? 4 : dx < 0 ? 3 : 0;  // down / up
}

void goto_xy(int x, int y) {
    REGS regs{};
    regs.h.ah = 2;
    regs.h.bh = 0;
    // Callers count from 1, the BIOS from 0: goto_xy(1, 1) sends column 0, row 0.
    regs.h.dl = static_cast<uint8_t>(x - 1);
    regs.h.dh = static_cast<uint8_t>(y - 1);
    dos::int86(0x10, &regs, &regs);
}

void videomode(int mode) {
    REGS regs{};
    regs.h.ah = 0;
    regs.h.al = static_cast<uint8_t>(mode);
    dos::int86(0x10, &regs, &regs);
}
