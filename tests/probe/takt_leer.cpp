// The floor a waiting program is measured against: a loop that does nothing
// but sleep from tick to tick of the old machine's clock (1193182 / 65536,
// about 18.2 a second), one ppoll a tick, as a program would that woke at every
// tick and found nothing to do. No library of the project: it costs the same
// before and after any change of the programs (scripts/bench-idle.sh compiles
// it on its own; the idle tests run it beside the program they measure).
//   takt-leer [SECONDS]    sleeps that long from tick to tick (default: until killed)
#include <poll.h>
#include <time.h>

#include <cstdlib>

namespace {

constexpr long long NS = 1000000000;
constexpr long long TAKT_PULSE = 65536;
constexpr long long PULSE_SEKUNDE = 1193182;

long long monoton_ns() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * NS + ts.tv_nsec;
}

// When the tick after the moment ns begins.
long long naechster_takt(long long ns) {
    const long long pulse = ns / NS * PULSE_SEKUNDE + ns % NS * PULSE_SEKUNDE / NS;
    const long long beginn = (pulse / TAKT_PULSE + 1) * TAKT_PULSE;
    return beginn / PULSE_SEKUNDE * NS + (beginn % PULSE_SEKUNDE * NS + PULSE_SEKUNDE - 1) / PULSE_SEKUNDE;
}

}  // namespace

int main(int argc, char** argv) {
    const long long start = monoton_ns();
    const long long dauer = argc > 1 ? std::atoll(argv[1]) * NS : 0;
    for (;;) {
        const long long jetzt = monoton_ns();
        if (dauer > 0 && jetzt - start >= dauer) return 0;
        const long long rest = naechster_takt(jetzt) - jetzt;
        const struct timespec ts { static_cast<time_t>(rest / NS), static_cast<long>(rest % NS) };
        ::ppoll(nullptr, 0, &ts, nullptr);
    }
}
