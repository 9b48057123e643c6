// The clock of the real machine: local time of the process; setting writes
// the system clock and, where there is one, the hardware clock, or, for a
// process without the privilege, asks the system's time service to.
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/common/uhr_pruefen.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/host/intern.h"
#include "platform/host/zeitdienst.h"

namespace dos {

namespace {

std::string g_fehler;
std::string g_warnung;  // clock_warning

void jetzt(struct tm& tm, long& nsec) {
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    ::localtime_r(&ts.tv_sec, &tm);
    nsec = ts.tv_nsec;
}

// The system clock (and the hardware clock) to t + nsec.
std::string stellen_auf(time_t t, long nsec) {
    g_warnung.clear();
    host::rtc_vergessen();
    // A process that may set the clock sets it (and the hardware clock)
    // itself; any other asks the time service, which may ask the user for
    // authorisation. A test bus named in the environment is always asked.
    if (!host::zeitdienst::umgeleitet()) {
        struct timespec ts {};
        ts.tv_sec = t;
        ts.tv_nsec = nsec;
        // Once the system clock is set, the setting has happened: a hardware
        // clock that refuses is a warning, not a failure.
        if (::clock_settime(CLOCK_REALTIME, &ts) == 0) {
            g_warnung = host::rtc_stellen();
            return "";
        }
        int e = errno;
        if (e != EPERM) return "Die Systemuhr lässt sich nicht stellen ("_cp437 + uhr::grund(e) + ").";
    }
    return host::zeitdienst::stellen(t, nsec);
}

std::string stellen(struct tm& tm, long nsec) {
    g_warnung.clear();
    tm.tm_isdst = -1;
    time_t t = ::mktime(&tm);
    if (t == static_cast<time_t>(-1)) return "Die neue Uhrzeit lässt sich nicht berechnen."_cp437;
    return stellen_auf(t, nsec);
}

// The run-time library's answer: 0 when set; -1 with the reason kept.
int gestellt(const std::string& grund) {
    if (grund.empty()) return 0;
    g_fehler = grund;
    return -1;
}

}  // namespace

void gettime(time* t) {
    struct tm tm {};
    long nsec;
    jetzt(tm, nsec);
    host::uhr_gelesen();
    t->ti_hour = static_cast<unsigned char>(tm.tm_hour);
    t->ti_min = static_cast<unsigned char>(tm.tm_min);
    t->ti_sec = static_cast<unsigned char>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    t->ti_hund = static_cast<unsigned char>(nsec / 10000000);
}

void getdate(date* d) {
    struct tm tm {};
    long nsec;
    jetzt(tm, nsec);
    host::uhr_gelesen();
    d->da_year = static_cast<int16_t>(tm.tm_year + 1900);
    d->da_mon = static_cast<signed char>(tm.tm_mon + 1);
    d->da_day = static_cast<signed char>(tm.tm_mday);
}

int settime(const time* t) {
    if (!uhr::zeit_gueltig(*t)) {
        g_fehler = uhr::zeit_ungueltig(*t);
        return -1;
    }
    struct tm tm {};
    long nsec;
    jetzt(tm, nsec);
    tm.tm_hour = t->ti_hour;
    tm.tm_min = t->ti_min;
    tm.tm_sec = t->ti_sec;
    return gestellt(stellen(tm, t->ti_hund * 10000000L));
}

int setdate(const date* d) {
    if (!uhr::datum_gueltig(*d)) {
        g_fehler = uhr::datum_ungueltig(*d);
        return -1;
    }
    struct tm tm {};
    long nsec;
    jetzt(tm, nsec);
    tm.tm_year = d->da_year - 1900;
    tm.tm_mon = d->da_mon - 1;
    tm.tm_mday = d->da_day;
    return gestellt(stellen(tm, nsec));
}

int setclock(const date* d, const time* t) {
    if (!uhr::datum_gueltig(*d)) {
        g_fehler = uhr::datum_ungueltig(*d);
        return -1;
    }
    if (!uhr::zeit_gueltig(*t)) {
        g_fehler = uhr::zeit_ungueltig(*t);
        return -1;
    }
    struct tm tm {};
    tm.tm_year = d->da_year - 1900;
    tm.tm_mon = d->da_mon - 1;
    tm.tm_mday = d->da_day;
    tm.tm_hour = t->ti_hour;
    tm.tm_min = t->ti_min;
    tm.tm_sec = t->ti_sec;
    return gestellt(stellen(tm, t->ti_hund * 10000000L));
}

int moveclock(int64_t hundredths) {
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    int64_t ns = static_cast<int64_t>(ts.tv_nsec) + hundredths % 100 * 10000000;
    int64_t sec = static_cast<int64_t>(ts.tv_sec) + hundredths / 100;
    if (ns < 0) {
        ns += 1000000000;
        --sec;
    } else if (ns >= 1000000000) {
        ns -= 1000000000;
        ++sec;
    }
    const time_t t = static_cast<time_t>(sec);
    struct tm tm {};
    if (::localtime_r(&t, &tm) == nullptr) return gestellt("Die neue Uhrzeit lässt sich nicht berechnen."_cp437);
    date d{};
    d.da_year = static_cast<int16_t>(tm.tm_year + 1900);
    d.da_mon = static_cast<signed char>(tm.tm_mon + 1);
    d.da_day = static_cast<signed char>(tm.tm_mday);
    if (!uhr::datum_gueltig(d)) return gestellt(uhr::datum_ungueltig(d));
    return gestellt(stellen_auf(t, static_cast<long>(ns)));
}

const char* clock_error() { return g_fehler.c_str(); }

const char* clock_warning() { return g_warnung.c_str(); }

// Waits with the screen shown; keys that come meanwhile stay in the buffer,
// clicks are kept for the next mouse poll.
void delay(unsigned ms) {
    const long long ende = host::monoton_ns() + static_cast<long long>(ms) * 1000000;
    do {
        host::warten_bis(ende);
    } while (host::monoton_ns() < ende);
}

}  // namespace dos
