// Pieces of the real machine that its modules share.
#pragma once

namespace dos::host {

// Runs a program on the real machine: terminal set up (raw keys, cursor row
// asked), restored on every way out including SIGINT and SIGTERM.
int host_main(int argc, char** argv, int (*programm)(int, char**));

// Set by the SDL window while graphics mode is on: presents the framebuffer
// when it changed, handles the window's events (keys go to the key buffer, platform/common/tastenpuffer.h) and,
// when none had come, waits up to timeout_ms for one. True when events came.
// nullptr in text mode.
extern bool (*window_pump)(int timeout_ms);
// The connection the window's events arrive on, for poll(); -1 when not known
// (waits then go through window_pump).
extern int window_fd;

// Every poll point of the programs (key and mouse polls) calls this: it takes
// in pending input and shows what was drawn. The first polls after a tick of
// the old machine's clock return at once; once the program has read the clock
// the next poll sleeps until the next tick or the next input.
void idle_poll();

// Shows the text screen on the terminal (only changed cells are sent).
// warten: the program now waits for a key (a plain terminal shows the
// picture at once; from polls at most once a second).
void flush_terminal(bool warten = false);

}  // namespace dos::host
