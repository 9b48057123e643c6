// Waiting on the real machine. Every wait of the programs comes here: key and
// mouse polls, getch, delay. One wait sleeps until input comes (terminal bytes,
// an event of the graphics window) or until its deadline; the polls of a
// waiting loop have the next tick of the old machine's clock as deadline.
//
// The old machine counted the time of day in ticks of its timer, 1193182 / 65536
// (about 18.2) a second, so a loop that polls without pause could see nothing new
// between two ticks but input. Here the first polls after a tick return at once,
// until the program has read the clock (or after a few polls, for loops that
// never read it); then the polls sleep until the next tick or the next input.
// Input frees the next few polls too, so that whichever poll of the loop looks
// at it finds it at once.
//
// A loop that sees nothing new but input and the second of the clock (the
// settings screen waiting for the pointer, a running clock on the terminal)
// says so (polls_by_second). Once one of its passes left the window or the
// terminal as it was and no input came for a moment, its polls sleep through
// the ticks that cannot show anything new, up to the first tick after the next
// second edge: the same tick at which it would have drawn the new second. The
// passes after such a sleep, woken past the edge, draw that second and nothing
// else, so the next sleep goes to the next edge at once: one wake-up a second.
// A timer that the kernel cancels when the clock is set wakes such a sleep at
// once, so a set clock shows as soon as it did before; the key timeout ends it
// at its moment.
//
// The hardware clock's waits between its reads and for its phase (hwuhr.cpp)
// are here too; they take in no input, and last a second or two at most.
#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/dos.h"

#include "platform/host/intern.h"

namespace dos::host {

bool (*window_pump)(int timeout_ms) = nullptr;
bool (*window_nachsehen)(bool lesbar) = nullptr;
uint64_t (*window_stand)() = nullptr;
int window_fd = -1;

namespace {

constexpr long long TAKT_PULSE = 65536;       // timer pulses per tick
constexpr long long PULSE_SEKUNDE = 1193182;  // timer pulses per second
constexpr long long NS = 1000000000;
// Polls after a tick or after input that return at once: more than a waiting
// loop of the programs makes in one pass (at most four).
constexpr int FREI = 5;

struct Wartezustand {
    long long takt = -1;   // tick of the last poll or clock read
    int frei_takt = 0;     // polls still free after the tick, until the clock is read
    int frei_eingabe = 0;  // polls still free after input
    // polls_by_second
    bool sekundenweise = false;
    bool stand_gilt = false;
    uint64_t stand = 0;         // window_stand (terminal_stand) when the polls last went to sleep
    bool sekunde_neu = false;   // the last sleep went to a second's edge and ended by its time, past it
    long long eingabe_ns = 0;   // when input last came (or the clock was set)
    int wecker = -1;            // the timer that is cancelled when the clock is set
    bool wecker_fehlt = false;  // it cannot be had: no sleep beyond the tick
    // The last sleep saw nothing to read on standard input. Until the next
    // sleep, which looks again, the polls do not ask it: what comes meanwhile
    // ends that sleep at once.
    bool stdin_still = false;
};

Wartezustand g_w;

// Tick number of a moment, and the moment a tick begins (both on the monotonic clock).
long long takt_bei(long long ns) {
    const long long pulse = ns / NS * PULSE_SEKUNDE + ns % NS * PULSE_SEKUNDE / NS;
    return pulse / TAKT_PULSE;
}

long long takt_beginn(long long takt) {
    const long long pulse = takt * TAKT_PULSE;
    const long long rest = pulse % PULSE_SEKUNDE;
    return pulse / PULSE_SEKUNDE * NS + (rest * NS + PULSE_SEKUNDE - 1) / PULSE_SEKUNDE;
}

// Shows what is drawn and takes in what has come, without waiting. fenster_lesbar:
// the wait just saw the window's connection readable.
bool einsammeln(bool fenster_lesbar = false) {
    flush_terminal();
    bool neu = window_nachsehen && window_nachsehen(fenster_lesbar);
    if (eingabe_holen(g_w.stdin_still)) neu = true;
    return neu;
}

// Arms the timer for a moment far ahead on the system clock; setting the clock
// cancels it, which makes it readable.
bool wecker_stellen() {
    struct timespec jetzt {};
    ::clock_gettime(CLOCK_REALTIME, &jetzt);
    struct itimerspec weit {};
    weit.it_value.tv_sec = jetzt.tv_sec + 10LL * 366 * 86400;
    return ::timerfd_settime(g_w.wecker, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &weit, nullptr) == 0;
}

int wecker() {
    if (g_w.wecker >= 0 || g_w.wecker_fehlt) return g_w.wecker;
    g_w.wecker = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (g_w.wecker >= 0 && !wecker_stellen()) {
        ::close(g_w.wecker);
        g_w.wecker = -1;
    }
    g_w.wecker_fehlt = g_w.wecker < 0;
    return g_w.wecker;
}

// The clock was set (or the far moment came): the timer is read and armed again.
void wecker_quittieren() {
    uint64_t abgelaufen;
    while (::read(g_w.wecker, &abgelaufen, sizeof abgelaufen) > 0) {
    }
    if (!wecker_stellen()) {
        ::close(g_w.wecker);
        g_w.wecker = -1;
        g_w.wecker_fehlt = true;
    }
}

// What the display of a polls_by_second loop shows (window_stand, or
// terminal_stand in text mode); false where its polls keep to the ticks (a
// window whose connection the waits cannot sleep on).
bool display_stand(uint64_t& stand) {
    if (!window_pump) return terminal_stand(stand);
    if (!window_stand || window_fd < 0) return false;
    stand = window_stand();
    return true;
}

// Where a poll of a polls_by_second loop may sleep to instead of the tick
// ende: to the first tick on or after the next second edge (or the key
// timeout's end, if that comes first), when no input came for a moment and
// the last pass changed nothing on the display or only drew the new second.
// ziel_sekunde: the second of the system clock that such a sleep waits for
// (its edge may come with the next tick), 0 when it keeps to the tick.
long long ruhe_bis(long long ende, time_t& ziel_sekunde) {
    ziel_sekunde = 0;
    uint64_t stand = 0;
    if (!g_w.sekundenweise || !display_stand(stand)) return ende;
    const bool gleich = g_w.stand_gilt && (stand == g_w.stand || g_w.sekunde_neu);
    g_w.stand = stand;
    g_w.stand_gilt = true;
    const long long jetzt = monoton_ns();
    if (!gleich || jetzt - g_w.eingabe_ns < NACHLAUF_MS * 1000000 || wecker() < 0) return ende;
    // The monotonic clock is read first, so that the edge is never placed late.
    struct timespec uhr {};
    ::clock_gettime(CLOCK_REALTIME, &uhr);
    const long long kante = jetzt + (NS - uhr.tv_nsec);
    long long bis = takt_beginn(takt_bei(kante - 1) + 1);
    const long long frist = tastenfrist_ende_ns();
    if (frist >= 0 && frist < bis) bis = frist;
    ziel_sekunde = uhr.tv_sec + 1;
    return std::max(ende, bis);
}

// Sleeps until terminal bytes or window events come or the moment bis (ns,
// monotonic) has passed, then takes in what came. ziel_sekunde: a sleep to
// that second's edge (ruhe_bis), which a setting of the clock ends too (then
// true, as for input).
bool schlafen_bis(long long bis, time_t ziel_sekunde = 0) {
    const bool lang = ziel_sekunde > 0;
    g_w.sekunde_neu = false;
    // An unfinished key sequence is decided when its pause is over.
    g_w.stdin_still = false;
    const long long frist = eingabe_frist_ms();
    if (frist >= 0 && (frist + 1) * 1000000 < bis) bis = (frist + 1) * 1000000;
    const long long rest = bis - monoton_ns();
    if (rest <= 0) return einsammeln();
    if (window_pump && window_fd < 0) {
        // A window whose connection is not known: SDL waits (terminal bytes
        // are then taken in when it returns).
        const long long ms = (rest + 999999) / 1000000;
        const bool kam = window_pump(static_cast<int>(ms < 1000 ? ms : 1000));
        return einsammeln() || kam;
    }
    struct pollfd pf[3];
    nfds_t n = 0;
    const bool mit_stdin = !stdin_beendet();
    if (mit_stdin) pf[n++] = {0, POLLIN, 0};
    const nfds_t fenster = n;
    if (window_pump) pf[n++] = {window_fd, POLLIN, 0};
    const nfds_t uhr = n;
    if (lang && g_w.wecker >= 0) pf[n++] = {g_w.wecker, POLLIN, 0};
    const struct timespec ts { static_cast<time_t>(rest / NS), static_cast<long>(rest % NS) };
    // A signal (a resized terminal, say) ends the wait early: the caller polls again.
    const int bereit = ::ppoll(pf, n, &ts, nullptr);
    g_w.stdin_still = mit_stdin && bereit >= 0 && pf[0].revents == 0;
    const bool gestellt = bereit > 0 && uhr < n && pf[uhr].revents != 0;
    if (gestellt) wecker_quittieren();
    if (lang && bereit == 0) {
        struct timespec jetzt {};
        ::clock_gettime(CLOCK_REALTIME, &jetzt);
        g_w.sekunde_neu = jetzt.tv_sec >= ziel_sekunde;
    }
    // Readable, or broken (the X server went away): the window must look.
    const bool neu = einsammeln(window_pump && bereit > 0 && pf[fenster].revents != 0) || gestellt;
    if (neu) g_w.sekunde_neu = false;
    return neu;
}

}  // namespace

bool warten_bis(long long bis_ns) {
    if (einsammeln()) return true;
    return schlafen_bis(bis_ns);
}

long long monoton_ns() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * NS + ts.tv_nsec;
}

void schlafen_genau(long long bis_ns) {
    const struct timespec ts { static_cast<time_t>(bis_ns / NS), static_cast<long>(bis_ns % NS) };
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

long long naechster_takt_ns() { return takt_beginn(takt_bei(monoton_ns()) + 1); }

void idle_poll() {
    const bool neu = einsammeln();
    const long long takt = takt_bei(monoton_ns());
    if (takt != g_w.takt) {
        g_w.takt = takt;
        g_w.frei_takt = FREI;
    }
    if (neu) {
        g_w.frei_eingabe = FREI;
        g_w.eingabe_ns = monoton_ns();
    }
    if (g_w.frei_takt > 0 || g_w.frei_eingabe > 0) {
        if (g_w.frei_takt > 0) --g_w.frei_takt;
        if (g_w.frei_eingabe > 0) --g_w.frei_eingabe;
        return;
    }
    time_t ziel_sekunde = 0;
    const long long bis = ruhe_bis(takt_beginn(takt + 1), ziel_sekunde);
    if (schlafen_bis(bis, ziel_sekunde)) {
        g_w.frei_eingabe = FREI;
        g_w.eingabe_ns = monoton_ns();
    }
}

void uhr_gelesen() {
    g_w.takt = takt_bei(monoton_ns());
    g_w.frei_takt = 0;
}

}  // namespace dos::host

namespace dos {

void polls_by_second(bool an) {
    host::g_w.sekundenweise = an;
    host::g_w.stand_gilt = false;
    host::g_w.sekunde_neu = false;
}

}  // namespace dos
