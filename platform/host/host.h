// The real machine as a program's entry (main_host.cpp) starts it. Everything
// else the host modules share is in platform/host/intern.h.
#pragma once

#include <cstdint>

namespace dos::host {

// Runs a program on the real machine: terminal set up (raw keys, cursor row
// asked), restored on every way out including SIGINT and SIGTERM.
int host_main(int argc, char** argv, int (*programm)(int, char**));

// The window icon: seite x seite pixels, 0xAARRGGBB, row by row; the pixels
// must live as long as the program. Set before graphics mode starts.
void fenster_symbol(const uint32_t* argb, int seite);

// Turned on by the graphical program: from then on the message that ends it
// with an exit code other than 0 (what it wrote to standard output, or the
// text noted by meldung_vormerken) also appears in a message box titled
// "TAKTWART" while standard output is not a terminal. A noted text also
// becomes a journal line (the program's own fatal messages are journal lines
// already).
void meldungen_im_fenster();

}  // namespace dos::host
