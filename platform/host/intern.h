// Inside the real machine: what the terminal, keyboard and clock modules share.
#pragma once

#include <cstddef>

namespace dos::host {

// Terminal (terminal.cpp)
void terminal_starten();    // raw keys, cursor row asked, screen model placed, signals caught
void terminal_beenden();    // last picture sent, terminal as it was; safe to call twice
bool stdin_terminal();      // standard input is a terminal (raw mode is on)

// Keyboard (tastatur.cpp)
void tasten_bytes(const char* daten, size_t n);   // bytes read elsewhere (start-up) go to the decoder
// Takes in pending standard input, waiting up to timeout_ms (-1: until input) for some.
// Returns true when new bytes came.
bool eingabe_lesen(int timeout_ms);
bool stdin_beendet();

// Milliseconds of a monotonic clock.
long long monoton_ms();

}  // namespace dos::host
