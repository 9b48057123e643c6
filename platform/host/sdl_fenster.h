// The graphics window of the real machine (SDL2): what its mouse driver and
// the probe program need from it.
#pragma once

#include <cstdint>

#include "platform/common/grafik_maus.h"

namespace dos::host::sdl {

bool fenster_offen();

// The mouse as the window saw it. A press counts as held until a poll has
// seen it and for 80 ms after that (abfrage = true is such a poll).
void maus_lesen(maustreiber::Roh& r, bool abfrage);
// Puts the pointer there (640 x 480 coordinates).
void maus_setzen(int x, int y);

// Shows the framebuffer and the pointer now, changed or not.
void praesentieren();
// Frames presented since graphics mode began.
uint64_t praesentierte_bilder();

}  // namespace dos::host::sdl
