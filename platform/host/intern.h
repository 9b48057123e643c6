// Inside the real machine: what the terminal, keyboard and clock modules share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dos::host {

// Set by the SDL window while graphics mode is on: presents the framebuffer
// when it changed, handles the window's events (keys go to the key buffer,
// platform/common/tastenpuffer.h) and, when none had come, waits up to
// timeout_ms for one. True when events came. nullptr in text mode.
extern bool (*window_pump)(int timeout_ms);
// The same for the polls of a waiting loop, without waiting: the window's
// connection is asked only when it can have something for it (lesbar: the
// last wait saw it readable), so that a wake-up with nothing new costs no
// system call. nullptr in text mode.
extern bool (*window_nachsehen)(bool lesbar);
// SDL hands on a focus change 200 ms after it came, at a later pump. For this
// long after input the window is asked at every poll (sdl_fenster.cpp) and the
// polls keep to the ticks (warten.cpp), so that such a change is taken in.
constexpr long long NACHLAUF_MS = 300;
// What the window shows or will show at its next present (the framebuffer's
// version, the pointer's visibility and place) as one number: a wait compares
// it to see whether a pass of the program changed anything. nullptr in text mode.
extern uint64_t (*window_stand)();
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

// What the terminal shows, as a number that changes with every picture sent
// that changed something (a wait compares it, as window_stand). False where
// a change may still wait to be sent (a plain terminal).
bool terminal_stand(uint64_t& stand);

// Terminal (terminal.cpp)
void terminal_starten();  // raw keys, cursor row asked, screen model placed, signals caught
void terminal_beenden();  // last picture sent, terminal as it was; safe to call twice
bool stdin_terminal();    // standard input is a terminal (raw mode is on)

// Keyboard (tastatur.cpp)
void tasten_bytes(const char* daten, size_t n);  // bytes read elsewhere (start-up) go to the decoder
// Takes in pending standard input without waiting. True when bytes came, a
// waiting key sequence was decided or the input ended. still: the last wait
// saw nothing to read on it, and the next wait looks again; it is not asked.
bool eingabe_holen(bool still = false);
bool stdin_beendet();
// When an unfinished key sequence must be decided (monotonic ms), -1: none waits.
long long eingabe_frist_ms();
// When the key timeout (TAKTBOOT_TASTENFRIST) ends input if no key comes
// before (monotonic ns), -1: there is none, or it is over already, or a
// window is open (whose input never times out).
long long tastenfrist_ende_ns();
// The key decoder: the keys complete at the start of roh (terminal bytes: key
// sequences, UTF-8) go to the key buffer. Returns how many bytes it used; the
// rest is the start of a key that waits for more bytes. fertig: nothing more
// is coming (its pause is over, input ended), every byte is used.
size_t tasten_entschluesseln(const std::string& roh, bool fertig);

// Milliseconds and nanoseconds of a monotonic clock.
long long monoton_ms();
long long monoton_ns();

// The hardware clock (hwuhr.cpp), right after the system clock was set: it
// is written at its driver's phase and read back (dos::rtc_last_setting).
// "" when it was or there is none, otherwise why not (clock_warning).
std::string rtc_stellen();
// A setting that does not write it (through the time service).
void rtc_vergessen();

// Waiting (warten.cpp)
// Shows what is drawn, takes in input and, when none had come, sleeps until
// some comes or the moment bis_ns (monotonic) has passed. True when input came.
bool warten_bis(long long bis_ns);
// The hardware clock's waits, between its reads and for the phase of its
// write: a sleep to the moment (monotonic), as close as the system wakes; no
// input is taken in meanwhile.
void schlafen_genau(long long bis_ns);
// When the next tick of the old machine's clock begins (monotonic ns).
long long naechster_takt_ns();
// The program read the clock: the polls of this tick may sleep now.
void uhr_gelesen();

}  // namespace dos::host
