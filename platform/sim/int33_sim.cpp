// The simulated machine's mouse driver: the mouse is what the script made of
// dos::sim::maus(); every position-and-buttons query is one poll of the
// virtual machine (1 ms).
#include "platform/common/grafik_maus.h"
#include "platform/int33.h"
#include "platform/sim/sim.h"

namespace dos {

namespace {

bool vorhanden() { return sim::maus().vorhanden; }

void lesen(maustreiber::Roh& r) {
    const sim::MausZustand& m = sim::maus();
    r.x = m.x;
    r.y = m.y;
    r.links = m.links;
    r.rechts = m.rechts;
}

void abfragen(maustreiber::Roh& r) {
    sim::poll_tick();
    lesen(r);
}

void setzen(int x, int y) {
    sim::maus().x = x;
    sim::maus().y = y;
}

const maustreiber::Geraet maus{vorhanden, abfragen, lesen, setzen};

}  // namespace

int int86(int intno, REGS* inregs, REGS* outregs) { return maustreiber::int86(intno, inregs, outregs, maus); }

}  // namespace dos
