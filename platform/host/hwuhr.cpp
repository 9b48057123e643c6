// The real machine's hardware clock, /dev/rtc0: read on its second edge at
// the start of a boot run, written at its driver's phase with every setting of
// the clock (platform/common/hwuhr.h does both with the steps here).
#include <fcntl.h>
#include <linux/rtc.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/common/hwuhr.h"
#include "platform/common/uhr_pruefen.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/host/intern.h"
#include "platform/host/zeitdienst.h"

namespace dos::host {

namespace {

const char* const GERAET = "/dev/rtc0";
const char* const TREIBER = "/sys/class/rtc/rtc0/name";

int g_fd = -1;         // the clock while one of the steps below has it open
bool g_lokal = false;  // it keeps local time (/etc/adjtime)
rtc_setting g_stellung;

// The hardware clock keeps local time only when /etc/adjtime says so.
// (Read with stdio: iostreams would bring their locale machinery into every
// program of the text part.)
bool rtc_ortszeit() {
    std::FILE* f = std::fopen("/etc/adjtime", "re");
    if (!f) return false;
    char* zeile = nullptr;
    size_t platz = 0;
    bool gelesen = true;
    for (int i = 0; i < 3 && gelesen; ++i) gelesen = ::getline(&zeile, &platz, f) >= 0;
    const bool lokal = gelesen && std::strncmp(zeile, "LOCAL", 5) == 0;
    std::free(zeile);
    std::fclose(f);
    return lokal;
}

// The driver's name, "" when it cannot be read.
std::string treiber() {
    const int fd = ::open(TREIBER, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    char puffer[64];
    ssize_t n;
    do {
        n = ::read(fd, puffer, sizeof puffer - 1);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    std::string name(puffer, n > 0 ? static_cast<size_t>(n) : 0);
    while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
    return name;
}

int lesen(int64_t& sekunde) {
    struct rtc_time rt {};
    if (::ioctl(g_fd, RTC_RD_TIME, &rt) != 0) return errno;
    struct tm tm {};
    tm.tm_sec = rt.tm_sec;
    tm.tm_min = rt.tm_min;
    tm.tm_hour = rt.tm_hour;
    tm.tm_mday = rt.tm_mday;
    tm.tm_mon = rt.tm_mon;
    tm.tm_year = rt.tm_year;
    tm.tm_isdst = -1;
    const time_t t = g_lokal ? ::mktime(&tm) : ::timegm(&tm);
    if (t == static_cast<time_t>(-1)) return EINVAL;
    sekunde = t;
    return 0;
}

bool tick_an() { return ::ioctl(g_fd, RTC_UIE_ON, 0) == 0; }

// Closing the clock switches the interrupt off as well: a failure here
// leaves nothing behind.
void tick_aus() { ::ioctl(g_fd, RTC_UIE_OFF, 0); }

int schreiben(int64_t sekunde) {
    const time_t t = static_cast<time_t>(sekunde);
    struct tm tm {};
    if (g_lokal)
        ::localtime_r(&t, &tm);
    else
        ::gmtime_r(&t, &tm);
    struct rtc_time rt {};
    rt.tm_sec = tm.tm_sec;
    rt.tm_min = tm.tm_min;
    rt.tm_hour = tm.tm_hour;
    rt.tm_mday = tm.tm_mday;
    rt.tm_mon = tm.tm_mon;
    rt.tm_year = tm.tm_year;
    rt.tm_isdst = 0;
    return ::ioctl(g_fd, RTC_SET_TIME, &rt) == 0 ? 0 : errno;
}

int64_t monoton() { return monoton_ns(); }

int64_t systemzeit() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * hwuhr::NS + ts.tv_nsec;
}

int system_stellen(int64_t ns) {
    const struct timespec ts { static_cast<time_t>(ns / hwuhr::NS), static_cast<long>(ns % hwuhr::NS) };
    return ::clock_settime(CLOCK_REALTIME, &ts) == 0 ? 0 : errno;
}

void schlafen_bis(int64_t ns) { schlafen_genau(ns); }

const hwuhr::Geraet GERAET_HOST = {lesen,   tick_an,    tick_aus,       schreiben,
                                   monoton, systemzeit, system_stellen, schlafen_bis};

// Opens the clock for one step: 0 or the errno.
int oeffnen() {
    g_fd = ::open(GERAET, O_RDONLY | O_CLOEXEC);
    if (g_fd < 0) return errno;
    g_lokal = rtc_ortszeit();
    return 0;
}

void schliessen() {
    ::close(g_fd);
    g_fd = -1;
}

}  // namespace

std::string rtc_stellen() {
    g_stellung = {};
    const int fehler = oeffnen();
    if (fehler == ENOENT) return "";  // no hardware clock to keep
    if (fehler != 0) return "Die Hardware-Uhr /dev/rtc0 lässt sich nicht öffnen ("_cp437 + uhr::grund(fehler) + ").";
    std::string grund = hwuhr::stellen(GERAET_HOST, hwuhr::phase_ms(treiber()), g_stellung);
    schliessen();
    return grund;
}

void rtc_vergessen() { g_stellung = {}; }

}  // namespace dos::host

namespace dos {

rtc_setting rtc_last_setting() { return host::g_stellung; }

rtc_take clock_from_rtc() {
    // While a test names its own time service the clocks are never set
    // directly; network time keeps the clock itself.
    if (host::zeitdienst::umgeleitet() || clock_synchronised()) return {};
    const int fehler = host::oeffnen();
    // No hardware clock, or none for this process (not root): nothing to take.
    if (fehler == ENOENT || fehler == ENODEV || fehler == ENXIO || fehler == EACCES || fehler == EPERM) return {};
    rtc_take r;
    if (fehler != 0) {
        r.note = "Systemzeit nicht von der Hardware-Uhr genommen: /dev/rtc0 lässt sich nicht öffnen ("_cp437 +
                 uhr::grund(fehler) + ")";
        return r;
    }
    r = hwuhr::uebernehmen(host::GERAET_HOST);
    host::schliessen();
    return r;
}

}  // namespace dos
