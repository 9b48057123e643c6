// The simulated machine: virtual clock, scripted keyboard and mouse, text
// screen and framebuffer in memory, dumps at exit.
#pragma once

#include <cstdint>
#include <string>

namespace dos::sim {

// Runs a program on the simulated machine with the command line of the sim
// binaries (--at, --exe, --script, --keys, --cursor-row, --screen, --attrs,
// --png, --log, --limit, ... then -- and the program's arguments).
int sim_main(int argc, char** argv, int (*programm)(int, char**), const char* standard_exe);

// Virtual milliseconds since the start of the run.
int64_t now_ms();
// Advances the virtual clock: delivers the script events that fall due, and
// stops the run with status 99 once the limit has passed.
void advance(int64_t ms);
// One keyboard or mouse poll: advance(1).
void poll_tick();

// The mouse as the script moves it (physical position and buttons); the
// mouse driver applies its limits on top.
struct MausZustand {
    int x = 0, y = 0;
    bool links = false, rechts = false;
    bool vorhanden = true;  // false with --no-mouse
};
MausZustand& maus();

// Written by the graphics half: the framebuffer as a 640 x 480 PNG.
bool write_png(const std::string& path);
// Any picture as PNG: width x height pixels of R, G, B, alpha bytes, row by row.
bool write_png_rgba(const std::string& path, int width, int height, const uint8_t* rgba);

// For unit tests: a fresh machine at the given virtual time, nothing scripted,
// no time limit, standard output collected (take_stdout).
void reset(const std::string& at = "1997-01-15T08:00:00.00");
// For unit tests: keys typed at the current virtual time (escapes like --keys).
void type_keys(const std::string& text);
// For unit tests: the clock log and the screen dumps as the options write them.
std::string clock_log();
std::string screen_dump();
std::string attrs_dump();
// For unit tests: what the program wrote to standard output since reset or
// the last call (after reset it is collected, not written).
std::string take_stdout();
// For unit tests: settime/setdate refused as with --clock-denied.
void set_clock_denied(bool denied);
// For unit tests: a hardware clock of that kind (--rtc), from now on
// reading the system clock plus abstand_ms.
void set_rtc(const std::string& kind, int64_t abstand_ms);
// For unit tests: what the hardware clock and the system clock read now, ms
// since 1970.
int64_t rtc_now_ms();
int64_t system_now_ms();

// The kinds of --rtc: "" when kind is one, otherwise the message.
std::string rtc_kind_check(const std::string& kind);

}  // namespace dos::sim
