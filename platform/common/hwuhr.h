// The hardware clock on its second edge, as both machines use it: the phase
// rule of the drivers, the wait for the edge, the boot's taking of the system
// clock from it, and the write at the driver's phase with its check. Each
// machine supplies the steps of its clock (Geraet); what is done with them is
// the same on both.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos.h"

namespace dos::hwuhr {

constexpr int64_t NS = 1000000000;
// How long the edge is read for: a clock with an update interrupt ticks by
// itself, its edge is due within the second; one without may be slow to
// read (as hwclock does).
constexpr int64_t FRIST_TICK_NS = 1100000000;
constexpr int64_t FRIST_LESEN_NS = 1500000000;
// The pause between two reads of the clock: the edge is then known to a
// quarter of a millisecond.
constexpr int64_t LESEN_ABSTAND_NS = 500000;
// A read-back this far off after a setting is a wrong second: written again.
constexpr int FALSCHE_SEKUNDE_MS = 500;

// When the system clock must read second T plus this much (ms) for the
// driver's clock to be written with T: rtc_cmos counts its next second 500 ms
// after the write, other drivers a whole second after. A clock that cannot be
// named is taken for the PC's CMOS clock.
int phase_ms(const std::string& treiber);

// The steps of one machine's clock. Those that can fail give 0 or the errno.
struct Geraet {
    // The clock's reading as seconds since 1970 on the system clock's
    // calendar (its UTC or local time already undone).
    int (*lesen)(int64_t& sekunde);
    // The update interrupt on (false: the clock has none) and off again.
    bool (*tick_an)();
    void (*tick_aus)();
    int (*schreiben)(int64_t sekunde);
    int64_t (*monoton_ns)();
    int64_t (*system_ns)();  // the system clock, ns since 1970
    int (*system_stellen)(int64_t ns);
    void (*schlafen_bis)(int64_t monoton_ns);
};

struct Kante {
    int64_t sekunde = 0;     // what the clock counted to at its edge
    int64_t monoton_ns = 0;  // when
};
// Reads the clock until its next second edge, within the bounds above. ""
// or why not (German, code page 437).
std::string kante_lesen(const Geraet& g, Kante& k);

// The boot's step (dos::clock_from_rtc) once the machine has found a clock it
// may read and network time does not keep the system clock.
rtc_take uebernehmen(const Geraet& g);

// Writes the clock with the system clock as it now runs, at the phase
// (phase_ms), then reads it back on its next edge; a read-back a wrong second
// off (FALSCHE_SEKUNDE_MS) is written and read back once more. "" or why it
// could not be written; r says how the last write went.
std::string stellen(const Geraet& g, int phase, rtc_setting& r);

// The message of a clock that refuses its setting.
std::string stellen_fehler(int fehler);

}  // namespace dos::hwuhr
