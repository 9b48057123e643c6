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
#include <poll.h>
#include <time.h>

#include <cerrno>

#include "platform/host/intern.h"

namespace dos::host {

bool (*window_pump)(int timeout_ms) = nullptr;
bool (*window_nachsehen)(bool lesbar) = nullptr;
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
    if (eingabe_holen()) neu = true;
    return neu;
}

// Sleeps until terminal bytes or window events come or the moment bis (ns,
// monotonic) has passed, then takes in what came.
bool schlafen_bis(long long bis) {
    // An unfinished key sequence is decided when its pause is over.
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
    struct pollfd pf[2];
    nfds_t n = 0;
    if (!stdin_beendet()) pf[n++] = {0, POLLIN, 0};
    if (window_pump) pf[n++] = {window_fd, POLLIN, 0};
    const struct timespec ts { static_cast<time_t>(rest / NS), static_cast<long>(rest % NS) };
    // A signal (a resized terminal, say) ends the wait early: the caller polls again.
    const int bereit = ::ppoll(pf, n, &ts, nullptr);
    // Readable, or broken (the X server went away): the window must look.
    return einsammeln(window_pump && bereit > 0 && pf[n - 1].revents != 0);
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

long long naechster_takt_ns() { return takt_beginn(takt_bei(monoton_ns()) + 1); }

void idle_poll() {
    const bool neu = einsammeln();
    const long long takt = takt_bei(monoton_ns());
    if (takt != g_w.takt) {
        g_w.takt = takt;
        g_w.frei_takt = FREI;
    }
    if (neu) g_w.frei_eingabe = FREI;
    if (g_w.frei_takt > 0 || g_w.frei_eingabe > 0) {
        if (g_w.frei_takt > 0) --g_w.frei_takt;
        if (g_w.frei_eingabe > 0) --g_w.frei_eingabe;
        return;
    }
    if (schlafen_bis(takt_beginn(takt + 1))) g_w.frei_eingabe = FREI;
}

void uhr_gelesen() {
    g_w.takt = takt_bei(monoton_ns());
    g_w.frei_takt = 0;
}

}  // namespace dos::host
