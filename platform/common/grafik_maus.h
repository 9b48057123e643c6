// The mouse driver (interrupt 33h) that both machines share: visibility
// counter, limits, motion counters. Each machine supplies the mouse itself.
#pragma once

#include "platform/int33.h"

namespace dos::maustreiber {

// The physical mouse as a machine reports it, in screen pixels.
struct Roh {
    int x = 0, y = 0;
    bool links = false, rechts = false;
};

struct Geraet {
    bool (*vorhanden)();
    void (*abfragen)(Roh& r);      // one poll of the program: takes in input first
    void (*lesen)(Roh& r);         // the state now, without polling
    void (*setzen)(int x, int y);  // moves the pointer there
};

// Interrupt 33h on the given mouse; interrupt 10h (text cursor, video mode).
int int33(REGS* in, REGS* out, const Geraet& g);
int int10(REGS* in, REGS* out);
// The run-time library's int86 as both machines give it, on their mouse:
// interrupts 33h and 10h as above, any other one leaves the registers as
// they were; without registers nothing happens.
int int86(int intno, REGS* in, REGS* out, const Geraet& g);

// The pointer as the driver shows it: visible only while the counter is 0;
// the position is the physical one held inside the limits.
bool sichtbar();
void begrenzen(int& x, int& y);

}  // namespace dos::maustreiber
