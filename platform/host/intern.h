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
// Takes in pending standard input without waiting. True when bytes came, a
// waiting key sequence was decided or the input ended.
bool eingabe_holen();
bool stdin_beendet();
// When an unfinished key sequence must be decided (monotonic ms), -1: none waits.
long long eingabe_frist_ms();

// Milliseconds and nanoseconds of a monotonic clock.
long long monoton_ms();
long long monoton_ns();

// Waiting (warten.cpp)
// Shows what is drawn, takes in input and, when none had come, sleeps until
// some comes or the moment bis_ns (monotonic) has passed. True when input came.
bool warten_bis(long long bis_ns);
// When the next tick of the old machine's clock begins (monotonic ns).
long long naechster_takt_ns();
// The program read the clock: the polls of this tick may sleep now.
void uhr_gelesen();

}  // namespace dos::host
