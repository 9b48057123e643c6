// A stand-in for the machine's clocks, loaded with LD_PRELOAD in front of a
// host program: /dev/rtc0 becomes a simulated hardware clock (a counter of
// whole seconds with a phase of its own, on the monotonic clock), the system
// clock a virtual one (the real one plus an offset that clock_settime moves).
// Nothing reaches the real clocks: every setting call of the C library is
// caught here, and those the stand-in does not model are refused.
//   HWUHR_ATTRAPPE_ART        cmos (rtc_cmos: the next second counts 500 ms
//                             after a write; update interrupt), other (a whole
//                             second after; interrupt), polled (as other, no
//                             interrupt), unnamed (as cmos, no driver name),
//                             stuck (no interrupt, never ticks), silent
//                             (an interrupt, but it never ticks), refusing (as
//                             cmos, every write fails: busy), none
//   HWUHR_ATTRAPPE_START      the virtual system clock at the start, seconds
//                             since 1970 (UTC), with a fraction
//   HWUHR_ATTRAPPE_RTC_MS     the hardware clock minus the system clock then, ms
//   HWUHR_ATTRAPPE_PROTOKOLL  a file that gets one line per event (below)
// Lines: "geladen ART"; "systemuhr t=MS neu=MS rtc=MS" for every
// clock_settime (t since the start, the new system clock and the hardware
// clock's reading then, ms since 1970); "hwuhr t=MS sekunde=S system=MS" for
// every write (us: the system clock's microseconds after second S then);
// "uie t=MS an|aus"; "verweigert NAME" for a refused call.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/rtc.h>
#include <stdarg.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <sys/timex.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Art {
    const char* name;
    const char* treiber;  // nullptr: no name to read
    bool tick;            // update interrupt
    bool tickt;           // the counter runs
    int64_t vorlauf_ms;   // how far into its second the counter is right after a write
    bool verweigert;      // every write fails
};
const Art ARTEN[] = {
    {"cmos", "rtc_cmos", true, true, 500, false},    {"other", "rtc-pcf8563", true, true, 0, false},
    {"polled", "rtc-ds1307", false, true, 0, false}, {"unnamed", nullptr, true, true, 500, false},
    {"stuck", "rtc_cmos", false, false, 500, false}, {"silent", "rtc_cmos", true, false, 500, false},
    {"refusing", "rtc_cmos", true, true, 500, true},
};

struct Zustand {
    bool bereit = false;
    const Art* art = nullptr;       // nullptr: no hardware clock
    int64_t system_versatz_ns = 0;  // virtual minus real system clock
    int64_t rtc_basis_ms = 0;       // the counter reads this plus the monotonic ms
    int64_t rtc_fest = 0;           // ... or, when it does not run, this second
    int64_t start_mono_ms = 0;
    int fd = -1;  // the open hardware clock
    char protokoll[4096] = "";
};
Zustand g;

template <typename F>
F echt(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

int64_t echt_ns(clockid_t uhr) {
    static auto f = echt<int (*)(clockid_t, struct timespec*)>("clock_gettime");
    struct timespec ts {};
    f(uhr, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t mono_ms() { return echt_ns(CLOCK_MONOTONIC) / 1000000; }
int64_t system_ns() { return echt_ns(CLOCK_REALTIME) + g.system_versatz_ns; }
int64_t rtc_ms() { return g.art->tickt ? g.rtc_basis_ms + mono_ms() : g.rtc_fest * 1000; }
int64_t ab(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

void protokoll(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void protokoll(const char* fmt, ...) {
    if (!g.protokoll[0]) return;
    static auto oeffnen = echt<int (*)(const char*, int, ...)>("open");
    const int fd = oeffnen(g.protokoll, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    char zeile[512];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(zeile, sizeof zeile - 1, fmt, ap);
    va_end(ap);
    if (n > 0) {
        zeile[n] = '\n';
        if (::write(fd, zeile, static_cast<size_t>(n) + 1) < 0) {
        }
    }
    ::close(fd);
}

void einrichten() {
    if (g.bereit) return;
    g.bereit = true;
    const char* p = std::getenv("HWUHR_ATTRAPPE_PROTOKOLL");
    if (p) std::snprintf(g.protokoll, sizeof g.protokoll, "%s", p);
    const char* a = std::getenv("HWUHR_ATTRAPPE_ART");
    for (const Art& art : ARTEN)
        if (a && std::strcmp(a, art.name) == 0) g.art = &art;
    g.start_mono_ms = mono_ms();
    const char* s = std::getenv("HWUHR_ATTRAPPE_START");
    const double start = s ? std::strtod(s, nullptr) : 0;
    if (s) g.system_versatz_ns = static_cast<int64_t>(std::llround(start * 1e9)) - echt_ns(CLOCK_REALTIME);
    const char* r = std::getenv("HWUHR_ATTRAPPE_RTC_MS");
    const int64_t rtc_jetzt = system_ns() / 1000000 + (r ? std::strtoll(r, nullptr, 10) : 0);
    g.rtc_basis_ms = rtc_jetzt - mono_ms();
    g.rtc_fest = ab(rtc_jetzt, 1000);
    protokoll("geladen %s", g.art ? g.art->name : "none");
}

__attribute__((constructor)) void beim_laden() { einrichten(); }

bool ist_rtc(const char* pfad) { return pfad && std::strcmp(pfad, "/dev/rtc0") == 0; }
bool ist_name(const char* pfad) { return pfad && std::strcmp(pfad, "/sys/class/rtc/rtc0/name") == 0; }

// The hardware clock is opened as /dev/null (a real descriptor to close); its
// driver's name is a file in memory.
int rtc_oeffnen(const char* pfad) {
    einrichten();
    static auto oeffnen = echt<int (*)(const char*, int, ...)>("open");
    if (ist_rtc(pfad)) {
        if (!g.art) {
            errno = ENOENT;
            return -1;
        }
        g.fd = oeffnen("/dev/null", O_RDONLY | O_CLOEXEC);
        return g.fd;
    }
    if (!g.art || !g.art->treiber) {
        errno = ENOENT;
        return -1;
    }
    const int fd = ::memfd_create("rtc0-name", MFD_CLOEXEC);
    if (fd < 0) return -1;
    const size_t n = std::strlen(g.art->treiber);
    if (::write(fd, g.art->treiber, n) != static_cast<ssize_t>(n) || ::write(fd, "\n", 1) != 1 ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        errno = EIO;
        return -1;
    }
    return fd;
}

int rtc_ioctl(unsigned long anfrage, void* arg) {
    switch (anfrage) {
        case RTC_RD_TIME: {
            const time_t t = static_cast<time_t>(ab(rtc_ms(), 1000));
            struct tm tm {};
            ::gmtime_r(&t, &tm);
            auto* rt = static_cast<struct rtc_time*>(arg);
            *rt = {};
            rt->tm_sec = tm.tm_sec;
            rt->tm_min = tm.tm_min;
            rt->tm_hour = tm.tm_hour;
            rt->tm_mday = tm.tm_mday;
            rt->tm_mon = tm.tm_mon;
            rt->tm_year = tm.tm_year;
            return 0;
        }
        case RTC_SET_TIME: {
            const auto* rt = static_cast<const struct rtc_time*>(arg);
            struct tm tm {};
            tm.tm_sec = rt->tm_sec;
            tm.tm_min = rt->tm_min;
            tm.tm_hour = rt->tm_hour;
            tm.tm_mday = rt->tm_mday;
            tm.tm_mon = rt->tm_mon;
            tm.tm_year = rt->tm_year;
            const int64_t sekunde = ::timegm(&tm);
            const int64_t system_us = ab(system_ns(), 1000);
            protokoll("hwuhr t=%" PRId64 " sekunde=%" PRId64 " system=%" PRId64 " us=%" PRId64 "%s",
                      mono_ms() - g.start_mono_ms, sekunde, ab(system_us, 1000), system_us - sekunde * 1000000,
                      g.art->verweigert ? " verweigert" : "");
            if (g.art->verweigert) {
                errno = EBUSY;
                return -1;
            }
            g.rtc_basis_ms = sekunde * 1000 + g.art->vorlauf_ms - mono_ms();
            g.rtc_fest = sekunde;
            return 0;
        }
        case RTC_UIE_ON:
            if (!g.art->tick) {
                errno = EINVAL;
                return -1;
            }
            protokoll("uie t=%" PRId64 " an", mono_ms() - g.start_mono_ms);
            return 0;
        case RTC_UIE_OFF:
            protokoll("uie t=%" PRId64 " aus", mono_ms() - g.start_mono_ms);
            return 0;
        default:
            errno = ENOTTY;
            return -1;
    }
}

}  // namespace

extern "C" {

int open(const char* pfad, int flags, ...) {
    if (ist_rtc(pfad) || ist_name(pfad)) return rtc_oeffnen(pfad);
    va_list ap;
    va_start(ap, flags);
    const mode_t rechte = static_cast<mode_t>(va_arg(ap, unsigned));
    va_end(ap);
    static auto f = echt<int (*)(const char*, int, ...)>("open");
    return f(pfad, flags, rechte);
}

int open64(const char* pfad, int flags, ...) {
    if (ist_rtc(pfad) || ist_name(pfad)) return rtc_oeffnen(pfad);
    va_list ap;
    va_start(ap, flags);
    const mode_t rechte = static_cast<mode_t>(va_arg(ap, unsigned));
    va_end(ap);
    static auto f = echt<int (*)(const char*, int, ...)>("open64");
    return f(pfad, flags, rechte);
}

int __open_2(const char* pfad, int flags) {
    if (ist_rtc(pfad) || ist_name(pfad)) return rtc_oeffnen(pfad);
    static auto f = echt<int (*)(const char*, int)>("__open_2");
    return f(pfad, flags);
}

int close(int fd) {
    if (fd == g.fd && fd >= 0) {
        g.fd = -1;
    }
    static auto f = echt<int (*)(int)>("close");
    return f(fd);
}

int ioctl(int fd, unsigned long anfrage, ...) noexcept {
    va_list ap;
    va_start(ap, anfrage);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    if (fd == g.fd && fd >= 0 && g.art) return rtc_ioctl(anfrage, arg);
    static auto f = echt<int (*)(int, unsigned long, ...)>("ioctl");
    return f(fd, anfrage, arg);
}

int clock_gettime(clockid_t uhr, struct timespec* ts) noexcept {
    static auto f = echt<int (*)(clockid_t, struct timespec*)>("clock_gettime");
    const int r = f(uhr, ts);
    if (r == 0 && (uhr == CLOCK_REALTIME || uhr == CLOCK_REALTIME_COARSE)) {
        einrichten();
        const int64_t ns = static_cast<int64_t>(ts->tv_sec) * 1000000000 + ts->tv_nsec + g.system_versatz_ns;
        ts->tv_sec = static_cast<time_t>(ab(ns, 1000000000));
        ts->tv_nsec = static_cast<long>(ns - ab(ns, 1000000000) * 1000000000);
    }
    return r;
}

int clock_settime(clockid_t uhr, const struct timespec* ts) noexcept {
    einrichten();
    if (uhr != CLOCK_REALTIME) {
        protokoll("verweigert clock_settime");
        errno = EPERM;
        return -1;
    }
    const int64_t neu = static_cast<int64_t>(ts->tv_sec) * 1000000000 + ts->tv_nsec;
    g.system_versatz_ns = neu - echt_ns(CLOCK_REALTIME);
    protokoll("systemuhr t=%" PRId64 " neu=%" PRId64 " rtc=%" PRId64, mono_ms() - g.start_mono_ms, ab(neu, 1000000),
              g.art ? rtc_ms() : 0);
    return 0;
}

// The network time is off: read, it reports the clock unsynchronised; every
// change is refused.
int adjtimex(struct timex* tx) noexcept {
    if (tx->modes != 0) {
        protokoll("verweigert adjtimex");
        errno = EPERM;
        return -1;
    }
    std::memset(tx, 0, sizeof *tx);
    tx->status = STA_UNSYNC;
    return TIME_ERROR;
}

int clock_adjtime(clockid_t, struct timex* tx) noexcept { return adjtimex(tx); }

int settimeofday(const struct timeval*, const struct timezone*) noexcept {
    protokoll("verweigert settimeofday");
    errno = EPERM;
    return -1;
}

int stime(const time_t*) noexcept {
    protokoll("verweigert stime");
    errno = EPERM;
    return -1;
}

}  // extern "C"
