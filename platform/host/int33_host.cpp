// The real machine's mouse driver: the graphics window's mouse. There is a
// mouse only while the window is open; every position-and-buttons query is a
// polling point that takes in the window's events and yields the CPU.
#include "platform/common/grafik_maus.h"
#include "platform/host/intern.h"
#include "platform/host/sdl_fenster.h"
#include "platform/int33.h"

namespace dos {

namespace {

bool vorhanden() { return host::sdl::fenster_offen(); }

void lesen(maustreiber::Roh& r) { host::sdl::maus_lesen(r, false); }

void abfragen(maustreiber::Roh& r) {
    host::idle_poll();
    host::sdl::maus_lesen(r, true);
}

void setzen(int x, int y) { host::sdl::maus_setzen(x, y); }

const maustreiber::Geraet maus{vorhanden, abfragen, lesen, setzen};

}  // namespace

int int86(int intno, REGS* inregs, REGS* outregs) { return maustreiber::int86(intno, inregs, outregs, maus); }

}  // namespace dos
