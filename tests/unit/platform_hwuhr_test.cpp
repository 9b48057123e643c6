// The hardware clock on its second edge, on the simulated machine: the phase
// rule of the drivers, the write at the phase and its read-back for each kind
// of clock, and the boot's taking of the system clock from the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/common/hwuhr.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/sim/sim.h"

namespace {

TEST(HwuhrPhase, NachTreiber) {
    const struct {
        const char* treiber;
        int phase;
    } faelle[] = {
        {"rtc_cmos", 500},  // the PC's CMOS clock: the next second 500 ms after the write
        {"", 500},          // a clock that cannot be named: taken for the CMOS clock
        {"rtc-efi", 0},     // every other driver: a whole second after
        {"rtc-pcf8563", 0}, {"rtc-ds1307", 0}, {"rtc_cmos2", 0},  // only the name itself
    };
    for (const auto& f : faelle) EXPECT_EQ(dos::hwuhr::phase_ms(f.treiber), f.phase) << "'" << f.treiber << "'";
}

// A setting writes each kind of clock at its phase, from any phase of the
// clock before and of the time set: read back on its next edge it agrees
// with the system clock to the millisecond (polled: a clock without update
// interrupt, read over and over).
TEST(HwuhrStellen, AufDerPhase) {
    const char* const arten[] = {"cmos", "other", "polled", "unnamed"};
    const int abstaende_ms[] = {-700, -1, 0, 250, 999};
    const unsigned char hundertstel[] = {0, 37, 50, 99};
    for (const char* art : arten)
        for (int abstand : abstaende_ms)
            for (unsigned char hund : hundertstel) {
                SCOPED_TRACE(std::string(art) + " " + std::to_string(abstand) + " ms ." + std::to_string(hund));
                dos::sim::reset("1997-01-15T08:00:00.00");
                dos::sim::set_rtc(art, abstand);
                const dos::time t{30, 8, hund, 0};
                ASSERT_EQ(dos::settime(&t), 0);
                EXPECT_STREQ(dos::clock_warning(), "");
                const dos::rtc_setting s = dos::rtc_last_setting();
                EXPECT_TRUE(s.written);
                EXPECT_TRUE(s.checked);
                EXPECT_LE(std::abs(s.rest_ms), 1);
                EXPECT_LE(std::abs(dos::sim::rtc_now_ms() - dos::sim::system_now_ms()), 1);
                // At most a second to the phase and a second to the edge.
                EXPECT_LE(dos::sim::now_ms(), 2000);
            }
}

TEST(HwuhrStellen, OhnePhase) {
    // A clock that never ticks takes the write but cannot be read back.
    dos::sim::reset();
    dos::sim::set_rtc("stuck", 0);
    const dos::time t{0, 9, 0, 0};
    ASSERT_EQ(dos::settime(&t), 0);
    EXPECT_TRUE(dos::rtc_last_setting().written);
    EXPECT_FALSE(dos::rtc_last_setting().checked);
    // One that refuses: the system clock is set, the reason is the warning.
    dos::sim::reset();
    dos::sim::set_rtc("refusing", 0);
    ASSERT_EQ(dos::settime(&t), 0);
    EXPECT_FALSE(dos::rtc_last_setting().written);
    EXPECT_STREQ(dos::clock_warning(), "Die Hardware-Uhr /dev/rtc0 lässt sich nicht stellen (Gerät belegt)."_cp437);
    // None: nothing to write, nothing to say.
    dos::sim::reset();
    ASSERT_EQ(dos::settime(&t), 0);
    EXPECT_FALSE(dos::rtc_last_setting().written);
    EXPECT_STREQ(dos::clock_warning(), "");
}

// A CMOS clock of its own for the write's logic: the second written shows
// from the write, the next one 500 ms after it; `falsch` whole seconds go
// wrong in each of the first `falsche` writes (a clock that counted on while
// it was set).
struct Probeuhr {
    int64_t mono = 7 * dos::hwuhr::NS + 123456789, system_ab = 0;
    int64_t sekunde = 0, kante = 0;  // the second written, when its next edge comes
    int schreibungen = 0, falsche = 0, falsch = 0;
};
Probeuhr probe;

int probe_lesen(int64_t& s) {
    s = probe.sekunde + (probe.mono >= probe.kante ? 1 + (probe.mono - probe.kante) / dos::hwuhr::NS : 0);
    return 0;
}
int probe_schreiben(int64_t s) {
    ++probe.schreibungen;
    probe.sekunde = s + (probe.schreibungen <= probe.falsche ? probe.falsch : 0);
    probe.kante = probe.mono + 500000000;
    return 0;
}

const dos::hwuhr::Geraet probe_geraet{
    probe_lesen,
    [] { return true; },
    [] {},
    probe_schreiben,
    [] { return probe.mono; },
    [] { return probe.mono + probe.system_ab; },
    [](int64_t ns) {
        probe.system_ab = ns - probe.mono;
        return 0;
    },
    [](int64_t m) { probe.mono = std::max(probe.mono, m); },
};

// A read-back a whole second off is written once more; a clock that keeps
// the wrong second is written twice, no more, and its read-back reported.
TEST(HwuhrStellen, FalscheSekundeNochmal) {
    const struct {
        int falsche, falsch;
        int schreibungen, rest_ms;
    } faelle[] = {
        {0, 0, 1, 0}, {1, +1, 2, 0}, {1, -1, 2, 0}, {1, +3, 2, 0}, {5, +1, 2, 1000},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.falsche) + " x " + std::to_string(f.falsch));
        probe = Probeuhr{};
        probe.system_ab = 1804669320 * dos::hwuhr::NS + 271828182 - probe.mono;
        probe.falsche = f.falsche;
        probe.falsch = f.falsch;
        dos::rtc_setting r;
        EXPECT_EQ(dos::hwuhr::stellen(probe_geraet, 500, r), "");
        EXPECT_EQ(probe.schreibungen, f.schreibungen);
        EXPECT_TRUE(r.written);
        EXPECT_TRUE(r.checked);
        EXPECT_LE(std::abs(r.rest_ms - f.rest_ms), 1);
    }
}

// The boot's step: from the hardware clock's edge where the system clock is
// within a second of it, and only there.
TEST(HwuhrUebernahme, VonDerKante) {
    const struct {
        const char* art;
        int abstand_ms;  // hardware clock minus system clock
        bool genommen;
        const char* notiz;
        int dauer_max_ms;
    } faelle[] = {
        {"cmos", -500, true, "", 1000},  // the kernel's half second, read at the edge
        {"cmos", 499, true, "", 1000},
        {"other", -1, true, "", 1000},
        {"polled", 320, true, "", 1000},
        {"unnamed", -999, true, "", 1000},
        // A time service or its clock file moved the system clock.
        {"cmos", -1001, false,
         "Systemzeit nicht von der Hardware-Uhr genommen: die Systemzeit weicht um +1,00 s von ihr ab", 1000},
        {"polled", 4321, false,
         "Systemzeit nicht von der Hardware-Uhr genommen: die Systemzeit weicht um -4,32 s von ihr ab", 1000},
        {"stuck", 0, false, "Systemzeit nicht von der Hardware-Uhr genommen: sie tickt nicht", 1501},
        {"none", 0, false, "", 0},
        {"refusing", 0, false, "", 0},  // as before: not read at boot
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.art) + " " + std::to_string(f.abstand_ms));
        dos::sim::reset("1997-01-15T08:00:00.50");
        dos::sim::set_rtc(f.art, f.abstand_ms);
        const int64_t rtc_vorher = dos::sim::rtc_now_ms();
        const int64_t system_vorher = dos::sim::system_now_ms();
        const dos::rtc_take r = dos::clock_from_rtc();
        EXPECT_EQ(r.taken, f.genommen);
        EXPECT_EQ(r.note, f.notiz);
        EXPECT_LE(dos::sim::now_ms(), f.dauer_max_ms);
        const int64_t verstrichen = dos::sim::now_ms();
        if (f.genommen) {
            EXPECT_LE(std::abs(dos::sim::system_now_ms() - dos::sim::rtc_now_ms()), 1);
            EXPECT_LE(std::abs(r.carry_ms - f.abstand_ms), 1);
            EXPECT_EQ(dos::sim::clock_log().rfind("hctosys ", 0), 0u);
        } else {
            EXPECT_EQ(dos::sim::system_now_ms(), system_vorher + verstrichen);
            EXPECT_EQ(dos::sim::clock_log(), "");
        }
        if (f.art != std::string("stuck")) {
            EXPECT_EQ(dos::sim::rtc_now_ms(), rtc_vorher + verstrichen);
        }
    }
    // A process that may not set the clock leaves it, and says nothing.
    dos::sim::reset();
    dos::sim::set_rtc("cmos", -300);
    dos::sim::set_clock_denied(true);
    const dos::rtc_take r = dos::clock_from_rtc();
    EXPECT_FALSE(r.taken);
    EXPECT_EQ(r.note, "");
    dos::sim::set_clock_denied(false);
}

}  // namespace
