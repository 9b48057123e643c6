// The simulated machine: virtual clock, the script's keys into the key buffer
// (platform/common/tastenpuffer.h), mouse state, dumps at exit.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/datei_intern.h"
#include "platform/common/hwuhr.h"
#include "platform/common/tastenpuffer.h"
#include "platform/common/textbild.h"
#include "platform/common/uhr_pruefen.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/sim/maschine.h"
#include "platform/sim/sim.h"

namespace dos::sim {

namespace {

constexpr int64_t TAG_MS = 86400000;

struct Zustand {
    Einstellung e;
    std::vector<Ereignis> ereignisse;
    size_t naechstes = 0;  // first event not yet delivered
    int64_t jetzt = 0;     // virtual ms since the start
    int64_t versatz = 0;   // what settime/setdate moved the clock by
    std::string log;
    // The log is a file of its own and grows line by line, so that a run that
    // is killed still leaves every clock change it made. On standard output
    // it comes whole at the end, after the screen, like the other dumps.
    bool log_zeilenweise = false;
    std::string uhr_fehler;
    std::string uhr_warnung;  // clock_warning
    // The hardware clock: it reads rtc_basis + jetzt (ms since 1970), a
    // clock that never ticks rtc_fest (seconds).
    int64_t rtc_basis = 0;
    int64_t rtc_fest = 0;
    rtc_setting rtc_stellung;  // rtc_last_setting
    MausZustand maus;
    // Set once dos::exit has begun. It keeps the dumps from being written twice and stops advance
    // from ending the run again over the limit.
    bool im_exit = false;
    int64_t letzte_taste = 0;  // virtual ms of the last keys typed (or the start)
    bool frist_um = false;     // the key timeout has passed: input has ended
};

Zustand& z() {
    static Zustand zustand;
    return zustand;
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
int64_t tage_aus_datum(int64_t j, int m, int t) {
    // January and February count as months 10 and 11 of the previous year, which puts the leap day
    // at the year's end. 1997-01-15 becomes year 1996, so era 4, yoe 396, doy 320, doe 144956, and
    // the result is 4 * 146097 + 144956 - 719468 = 9876.
    j -= m <= 2;
    const int64_t era = (j >= 0 ? j : j - 399) / 400;
    const int64_t yoe = j - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + t - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of tage_aus_datum, with the same years starting in March. Day 9876 gives era 4, doe
// 144956, yoe 396, doy 320 and mp 10, hence day 15, month 1, and year 1996 + 1 because the month
// is January.
void datum_aus_tagen(int64_t tage, int64_t& j, int& m, int& t) {
    tage += 719468;
    const int64_t era = (tage >= 0 ? tage : tage - 146096) / 146097;
    const int64_t doe = tage - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    t = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    j = yoe + era * 400 + (m <= 2);
}

// The clock the program sees. settime and setdate change only versatz; jetzt, by which events,
// timeout and limit are timed, is not touched by them.
int64_t uhr_ms() { return z().e.start_ms + z().jetzt + z().versatz; }

// Rounds down for times before 1970 too: -1 ms is day -1, not day 0. The callers rely on this,
// since ms minus the day's start then lies between 0 and TAG_MS - 1.
int64_t tag_von(int64_t ms) { return ms >= 0 ? ms / TAG_MS : -((-ms + TAG_MS - 1) / TAG_MS); }

int64_t abrunden(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The hardware clocks of --rtc. A clock that is read at boot starts the
// system clock as the kernel does: its whole second plus half a second.
struct RtcArt {
    const char* name;
    const char* treiber;  // what /sys/class/rtc/rtc0/name says, "" when it cannot be read
    bool gelesen;         // read at boot (the kernel's and the boot run's step)
    bool tick;            // it has an update interrupt
    int vorlauf_ms;       // how far into its second it is right after a write: 500 for the CMOS chip
    bool tickt;           // its seconds count
};
const RtcArt RTC_ARTEN[] = {
    {"none", "", false, false, 0, false},
    // Refuses every setting, and is not read at boot (as before it was).
    {"refusing", "rtc_cmos", false, false, 500, true},
    {"cmos", "rtc_cmos", true, true, 500, true},
    {"other", "rtc-pcf8563", true, true, 0, true},
    {"polled", "rtc-ds1307", true, false, 0, true},
    {"unnamed", "", true, true, 500, true},
    {"stuck", "rtc_cmos", true, false, 500, false},
};

const RtcArt* rtc_art_von(const std::string& name) {
    for (const RtcArt& a : RTC_ARTEN)
        if (name == a.name) return &a;
    return nullptr;
}

const RtcArt& rtc_art() {
    const RtcArt* a = rtc_art_von(z().e.rtc);
    return a ? *a : RTC_ARTEN[0];
}

int64_t rtc_ms() { return rtc_art().tickt ? z().rtc_basis + z().jetzt : z().rtc_fest * 1000; }

void dumps_schreiben();

// Whether pfad names the file standard output already writes to
// (/dev/stdout, say): a dump there goes after what the program wrote.
bool ist_stdout(const std::string& pfad) {
    struct stat a {
    }, b{};
    // Device and inode together identify a file whatever name it is reached by. A path that does
    // not exist yet fails the first stat and so counts as a separate file.
    return ::stat(pfad.c_str(), &a) == 0 && ::fstat(1, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void datei_schreiben(const std::string& pfad, const std::string& inhalt) {
    if (pfad.empty()) return;
    // Opening the path with "wb" here would truncate a redirected output file and lose what the
    // program has already written, so the dump goes through the stdout stream.
    if (ist_stdout(pfad)) {
        std::fflush(stdout);
        std::fwrite(inhalt.data(), 1, inhalt.size(), stdout);
        std::fflush(stdout);
        return;
    }
    FILE* f = std::fopen(pfad.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "sim: cannot write %s\n", pfad.c_str());
        return;
    }
    std::fwrite(inhalt.data(), 1, inhalt.size(), f);
    std::fclose(f);
}

// Carries out one script event. advance has already moved the clock to the event's time, so a
// key's time stamp and a dump show that moment.
void zustellen(const Ereignis& e) {
    Zustand& s = z();
    switch (e.art) {
        case Ereignis::TASTEN:
            // Only keys are dropped after the timeout; mouse events and dumps from the script
            // still take place.
            if (s.frist_um) break;  // input has ended
            for (int c : e.tasten) tastenpuffer::ablegen(c);
            s.letzte_taste = s.jetzt;
            break;
        case Ereignis::BEWEGEN:
            s.maus.x = e.x;
            s.maus.y = e.y;
            break;
        // Both kinds share one assignment: a press stores true, a release false, in the button
        // that e.rechts selects.
        case Ereignis::DRUECKEN:
        case Ereignis::LOSLASSEN:
            (e.rechts ? s.maus.rechts : s.maus.links) = e.art == Ereignis::DRUECKEN;
            break;
        case Ereignis::SNAP:
            if (!write_png(e.datei)) std::fprintf(stderr, "sim: cannot write %s\n", e.datei.c_str());
            break;
        case Ereignis::SCREEN:
            datei_schreiben(e.datei, text::screen_dump());
            break;
    }
}

// Leaves through dos::exit, so the dumps are still written and show where the program was stuck.
// Callers check im_exit first.
[[noreturn]] void grenze_erreicht() {
    std::fprintf(stderr, "sim: the program was still running after %lld virtual seconds; stopped\n",
                 static_cast<long long>(z().e.limit_ms / 1000));
    dos::exit(99);
}

void log_zeile(const char* s) {
    // The text is kept in memory in either mode, because clock_log returns it from there.
    z().log += s;
    z().log += '\n';
    if (!z().log_zeilenweise) return;
    if (FILE* f = std::fopen(z().e.log.c_str(), "ab")) {
        std::fprintf(f, "%s\n", s);
        std::fclose(f);
    }
}

// --wait-before-save: the run waits (in real time: another program is to
// run meanwhile) until the file exists; a minute at most.
void warten_bis_da() {
    const std::string& pfad = z().e.warten_auf;
    std::fprintf(stderr, "sim: waiting for %s\n", pfad.c_str());
    std::fflush(stderr);
    // 6000 tries 10 ms apart make up the minute. The virtual clock stands still meanwhile, as
    // nothing here calls advance.
    for (int i = 0; i < 6000; ++i) {
        if (FILE* f = std::fopen(pfad.c_str(), "rb")) {
            std::fclose(f);
            return;
        }
        ::usleep(10000);
    }
    std::fprintf(stderr, "sim: %s did not appear within a minute\n", pfad.c_str());
    dos::exit(99);
}

// With --key-timeout, input ends once no key has come for that long.
bool frist_pruefen() {
    Zustand& s = z();
    // Once set, the flag stays set until the next einrichten. With a last key at 2000 and a
    // timeout of 500, input ends when jetzt reaches 2500; a negative timeout switches the check
    // off.
    if (!s.frist_um && s.e.tastenfrist_ms >= 0 && s.jetzt - s.letzte_taste >= s.e.tastenfrist_ms) s.frist_um = true;
    return s.frist_um;
}

// Keys still in the buffer are handed out before input counts as ended. Any undelivered event,
// even a mouse move, means input may go on. When this returns false on an empty buffer, naechstes
// is a valid index, which getch depends on.
bool tasten_ende() {
    if (!tastenpuffer::leer()) return false;
    return z().naechstes >= z().ereignisse.size() || frist_pruefen();
}

}  // namespace

void einrichten(const Einstellung& e, std::vector<Ereignis> ereignisse) {
    Zustand& s = z();
    s = Zustand{};
    tastenpuffer::leeren();
    s.e = e;
    s.ereignisse = std::move(ereignisse);
    s.maus.vorhanden = e.maus_da;
    text::zuruecksetzen(e.cursor_zeile);
    text::stdout_klartext = true;
    text::stdout_sammeln = e.stdout_sammeln;
    datei::Stoerung plan;
    plan.schreiben_voll = e.platte_voll;
    plan.schreiben_toeten = e.beim_schreiben_toeten;
    plan.toeten_nach = e.toeten_nach;
    plan.fehl_aufruf = e.fehl_aufruf;
    plan.fehl_errno = e.fehl_errno;
    plan.fehl_nur = e.fehl_nur;
    datei::stoerung_planen(plan);
    datei::vor_dem_sperren = e.warten_auf.empty() ? nullptr : warten_bis_da;
    s.log_zeilenweise = !e.log.empty() && !ist_stdout(e.log);
    if (s.log_zeilenweise) datei_schreiben(e.log, "");
    // The kernel took the system clock from the hardware clock at boot: its
    // whole second and a guessed half. Without --rtc-at the hardware clock is
    // where that reading leaves it, half a second behind the system clock.
    if (rtc_art().gelesen && s.e.mit_rtc_at && !s.e.mit_at)
        s.e.start_ms = abrunden(s.e.rtc_start_ms, 1000) * 1000 + 500;
    if (!s.e.mit_rtc_at) s.e.rtc_start_ms = s.e.start_ms - 500;
    s.rtc_basis = s.e.rtc_start_ms;
    s.rtc_fest = abrunden(s.e.rtc_start_ms, 1000);
    advance(0);
}

int64_t now_ms() { return z().jetzt; }

// Moves the clock event by event rather than in one jump. From 100, advance(50) with an event at
// 120 sets jetzt to 120, delivers it, then goes on to 150. The list has to be in time order,
// because the loop stops at the first event beyond ziel.
void advance(int64_t ms) {
    Zustand& s = z();
    if (ms < 0) ms = 0;
    const int64_t ziel = s.jetzt + ms;
    while (s.naechstes < s.ereignisse.size() && s.ereignisse[s.naechstes].zeit <= ziel) {
        const Ereignis& e = s.ereignisse[s.naechstes++];
        // An event whose time has already passed is delivered late, without turning the clock
        // back.
        if (e.zeit > s.jetzt) s.jetzt = e.zeit;
        if (s.jetzt > s.e.limit_ms && !s.im_exit) grenze_erreicht();
        zustellen(e);
    }
    s.jetzt = ziel;
    if (s.jetzt > s.e.limit_ms && !s.im_exit) grenze_erreicht();
}

// Each poll costs 1 ms, so a program that polls in a busy loop still reaches the script's next
// event and, in the end, the limit.
void poll_tick() { advance(1); }

MausZustand& maus() { return z().maus; }

void reset(const std::string& at) {
    Einstellung e;
    if (!zeitpunkt_lesen(at, e.start_ms)) {
        std::fprintf(stderr, "sim: bad time %s, using 1997-01-15T08:00:00.00\n", at.c_str());
        zeitpunkt_lesen("1997-01-15T08:00:00.00", e.start_ms);
    }
    e.exe = "/sim/TAKTBOOT";
    e.stdout_sammeln = true;
    e.limit_ms = INT64_MAX / 2;  // unit tests run without a limit
    // With no events, input counts as ended whenever the key buffer is empty, so getch returns
    // TASTE_ESC instead of waiting.
    einrichten(e, {});
}

// Puts the keys into the buffer at once, outside the event list, and leaves letzte_taste alone.
// Text with an error types nothing at all.
void type_keys(const std::string& text) {
    std::vector<int> codes;
    std::string fehler;
    if (!tasten_lesen(text, codes, fehler)) {
        std::fprintf(stderr, "sim: %s\n", fehler.c_str());
        return;
    }
    for (int c : codes) tastenpuffer::ablegen(c);
}

std::string clock_log() { return z().log; }
std::string screen_dump() { return text::screen_dump(); }
std::string attrs_dump() { return text::attrs_dump(); }
std::string take_stdout() { return text::stdout_nehmen(); }
void set_clock_denied(bool denied) { z().e.uhr_verweigert = denied; }

void set_rtc(const std::string& kind, int64_t abstand_ms) {
    z().e.rtc = kind;
    z().rtc_basis = uhr_ms() + abstand_ms - z().jetzt;
    z().rtc_fest = abrunden(uhr_ms() + abstand_ms, 1000);
}

int64_t rtc_now_ms() { return rtc_ms(); }
int64_t system_now_ms() { return uhr_ms(); }

std::string rtc_kind_check(const std::string& kind) {
    if (rtc_art_von(kind)) return "";
    std::string arten;
    for (const RtcArt& a : RTC_ARTEN) arten += std::string(arten.empty() ? "" : ", ") + a.name;
    return "--rtc needs one of " + arten;
}

namespace {

void dumps_schreiben() {
    const Einstellung& e = z().e;
    datei_schreiben(e.screen, text::screen_dump());
    datei_schreiben(e.attrs, text::attrs_dump());
    if (!z().log_zeilenweise) datei_schreiben(e.log, z().log);
    if (!e.uhren.empty()) {
        const bool mit_rtc = rtc_art().name != std::string("none");
        datei_schreiben(e.uhren, "system " + ms_text(uhr_ms()) + "\nrtc " + (mit_rtc ? ms_text(rtc_ms()) : "none") +
                                     "\nelapsed " + std::to_string(z().jetzt) + "\n");
    }
    if (!e.png.empty() && !write_png(e.png)) std::fprintf(stderr, "sim: cannot write %s\n", e.png.c_str());
}

}  // namespace

}  // namespace dos::sim

namespace dos {

using sim::z;

// ---- clock ---------------------------------------------------------------------

void gettime(time* t) {
    int64_t ms = sim::uhr_ms();
    // Time within the day, 0 to 86399999 ms even before 1970. The fields below cut off rather than
    // round: 19 ms reads as 1 hundredth.
    int64_t im_tag = ms - sim::tag_von(ms) * sim::TAG_MS;
    t->ti_hour = static_cast<unsigned char>(im_tag / 3600000);
    t->ti_min = static_cast<unsigned char>(im_tag / 60000 % 60);
    t->ti_sec = static_cast<unsigned char>(im_tag / 1000 % 60);
    t->ti_hund = static_cast<unsigned char>(im_tag / 10 % 100);
}

void getdate(date* d) {
    int64_t j;
    int m, t;
    sim::datum_aus_tagen(sim::tag_von(sim::uhr_ms()), j, m, t);
    d->da_year = static_cast<int16_t>(j);
    d->da_mon = static_cast<signed char>(m);
    d->da_day = static_cast<signed char>(t);
}

namespace {

const char* const VERWEIGERT = "Die Systemuhr darf nicht gestellt werden (keine Berechtigung).";
// A refusal as the options ask for it, with their reason.
bool verweigert() {
    const sim::Einstellung& e = z().e;
    if (!e.uhr_verweigert && e.uhr_grund.empty()) return false;
    z().uhr_fehler = e.uhr_grund.empty() ? VERWEIGERT : e.uhr_grund;
    return true;
}

// Moves the clock so that it reads ziel_ms now; it keeps running from there.
void uhr_stellen(int64_t ziel_ms) { z().versatz += ziel_ms - sim::uhr_ms(); }

// "HH:MM:SS.mmm" of a moment, for the log.
std::string uhrzeit_ms(int64_t ms) { return sim::ms_text(ms).substr(11); }

// ---- the hardware clock's steps (platform/common/hwuhr.h) ----

int rtc_lesen(int64_t& sekunde) {
    sekunde = sim::abrunden(sim::rtc_ms(), 1000);
    return 0;
}

bool rtc_tick_an() { return sim::rtc_art().tick; }

void rtc_tick_aus() {}

// Second T is written: the counter is then vorlauf_ms into it.
int rtc_schreiben(int64_t sekunde) {
    z().rtc_basis = sekunde * 1000 + sim::rtc_art().vorlauf_ms - z().jetzt;
    z().rtc_fest = sekunde;
    const std::string s = "systohc " + sim::ms_text(sekunde * 1000).substr(0, 19) + " at " + uhrzeit_ms(sim::uhr_ms());
    sim::log_zeile(s.c_str());
    return 0;
}

int64_t rtc_monoton() { return z().jetzt * 1000000; }

int64_t rtc_system() { return sim::uhr_ms() * 1000000; }

// The boot's step: refused like every setting without the privilege.
int rtc_system_stellen(int64_t ns) {
    if (z().e.uhr_verweigert || !z().e.uhr_grund.empty()) return EPERM;
    // The virtual clock counts whole ms: what has begun of one.
    uhr_stellen(sim::abrunden(ns, 1000000));
    sim::log_zeile(("hctosys " + uhrzeit_ms(sim::uhr_ms())).c_str());
    return 0;
}

void rtc_schlafen_bis(int64_t ns) {
    const int64_t ms = (ns + 999999) / 1000000;
    if (ms > z().jetzt) sim::advance(ms - z().jetzt);
}

const hwuhr::Geraet GERAET_SIM = {rtc_lesen,   rtc_tick_an, rtc_tick_aus,       rtc_schreiben,
                                  rtc_monoton, rtc_system,  rtc_system_stellen, rtc_schlafen_bis};

// The hardware clock beside the system clock: written at its phase and read
// back; one that refuses leaves the system clock set and says why. With
// --rtc-naive it is written at once, whatever the phase.
void rtc_stellen() {
    z().uhr_warnung.clear();
    z().rtc_stellung = {};
    if (z().e.rtc == "refusing") {
        z().uhr_warnung = hwuhr::stellen_fehler(EBUSY);
        return;
    }
    if (sim::rtc_art().name == std::string("none")) return;
    if (z().e.rtc_naiv) {
        rtc_schreiben(sim::abrunden(sim::uhr_ms(), 1000));
        z().rtc_stellung.written = true;
        return;
    }
    z().uhr_warnung = hwuhr::stellen(GERAET_SIM, hwuhr::phase_ms(sim::rtc_art().treiber), z().rtc_stellung);
}

void zeit_log(const time* t) {
    char s[40];
    std::snprintf(s, sizeof s, "settime %02u:%02u:%02u.%02u", t->ti_hour, t->ti_min, t->ti_sec, t->ti_hund);
    sim::log_zeile(s);
}

void datum_log(const date* d) {
    char s[40];
    std::snprintf(s, sizeof s, "setdate %02d.%02d.%04d", d->da_day, d->da_mon, d->da_year);
    sim::log_zeile(s);
}

int64_t im_tag_ms(const time* t) {
    return t->ti_hour * 3600000LL + t->ti_min * 60000LL + t->ti_sec * 1000LL + t->ti_hund * 10LL;
}

}  // namespace

int settime(const time* t) {
    if (verweigert()) return -1;
    if (!uhr::zeit_gueltig(*t)) {
        z().uhr_fehler = uhr::zeit_ungueltig(*t);
        return -1;
    }
    int64_t tag = sim::tag_von(sim::uhr_ms());
    uhr_stellen(tag * sim::TAG_MS + im_tag_ms(t));
    zeit_log(t);
    rtc_stellen();
    return 0;
}

int setdate(const date* d) {
    if (verweigert()) return -1;
    if (!uhr::datum_gueltig(*d)) {
        z().uhr_fehler = uhr::datum_ungueltig(*d);
        return -1;
    }
    int64_t ms = sim::uhr_ms();
    int64_t im_tag = ms - sim::tag_von(ms) * sim::TAG_MS;
    uhr_stellen(sim::tage_aus_datum(d->da_year, d->da_mon, d->da_day) * sim::TAG_MS + im_tag);
    datum_log(d);
    rtc_stellen();
    return 0;
}

// Logged as the two settings it replaces, time first.
int setclock(const date* d, const time* t) {
    if (verweigert()) return -1;
    if (!uhr::zeit_gueltig(*t)) {
        z().uhr_fehler = uhr::zeit_ungueltig(*t);
        return -1;
    }
    if (!uhr::datum_gueltig(*d)) {
        z().uhr_fehler = uhr::datum_ungueltig(*d);
        return -1;
    }
    uhr_stellen(sim::tage_aus_datum(d->da_year, d->da_mon, d->da_day) * sim::TAG_MS + im_tag_ms(t));
    zeit_log(t);
    datum_log(d);
    rtc_stellen();
    return 0;
}

int moveclock(int64_t hundredths) {
    if (verweigert()) return -1;
    const int64_t vorher = sim::uhr_ms();
    const int64_t nachher = vorher + hundredths * 10;
    date d{};
    int64_t j;
    int m, t;
    sim::datum_aus_tagen(sim::tag_von(nachher), j, m, t);
    d.da_year = static_cast<int16_t>(j < INT16_MIN ? INT16_MIN : j > INT16_MAX ? INT16_MAX : j);
    d.da_mon = static_cast<signed char>(m);
    d.da_day = static_cast<signed char>(t);
    if (!uhr::datum_gueltig(d) || j != d.da_year) {
        z().uhr_fehler = uhr::datum_ungueltig(d);
        return -1;
    }
    uhr_stellen(nachher);
    time neu{};
    gettime(&neu);
    zeit_log(&neu);
    if (sim::tag_von(nachher) != sim::tag_von(vorher)) datum_log(&d);
    rtc_stellen();
    return 0;
}

// The pointer refers to the stored string, so the next refusal or einrichten may invalidate it.
const char* clock_error() { return z().uhr_fehler.c_str(); }

const char* clock_warning() { return z().uhr_warnung.c_str(); }

rtc_setting rtc_last_setting() { return z().rtc_stellung; }

rtc_take clock_from_rtc() {
    if (!sim::rtc_art().gelesen || z().e.rtc_naiv || clock_synchronised()) return {};
    return hwuhr::uebernehmen(GERAET_SIM);
}

void delay(unsigned ms) { sim::advance(ms); }

void polls_by_second(bool) {}

// ---- keyboard --------------------------------------------------------------------

int getch() {
    sim::poll_tick();
    auto& s = z();
    while (tastenpuffer::leer()) {
        if (sim::tasten_ende()) return TASTE_ESC;
        // Jumps straight to the next event instead of ticking through the wait. The index is valid
        // because tasten_ende has just returned false with an empty buffer.
        int64_t bis = s.ereignisse[s.naechstes].zeit - s.jetzt;
        // The key timeout ends the wait at its time.
        if (s.e.tastenfrist_ms >= 0) {
            // With the next event 5000 ms away, a timeout of 3000 and the last key 1000 ms ago,
            // the jump is 2000 ms; tasten_ende then ends the input.
            const int64_t frist = s.letzte_taste + s.e.tastenfrist_ms - s.jetzt;
            if (frist < bis) bis = frist;
        }
        sim::advance(bis < 1 ? 1 : bis);
    }
    return tastenpuffer::nehmen();
}

int bioskey(int cmd) {
    if (cmd == 1) {
        sim::poll_tick();
        // Only looks: a waiting key stays in the buffer for the next read.
        if (tastenpuffer::leer()) return sim::tasten_ende() ? BIOSKEY_ESC : 0;
        return tastenpuffer::vorne();
    }
    if (cmd == 0) {
        int c = getch();
        // An extended key lies in the buffer as two entries, so a second getch fetches its scan
        // code for the high byte: 72 gives 72 << 8 = 18432.
        return c == TASTE_ERWEITERT ? getch() << 8 : c;
    }
    return 0;
}

bool input_ended() { return sim::tasten_ende(); }

void flush_keys() {
    // The tick comes first so that keys due in this millisecond are discarded too.
    sim::poll_tick();
    tastenpuffer::leeren();
}

// ---- program -----------------------------------------------------------------------

const std::string& program_path() { return z().e.exe; }

// ---- the Linux system around the program -------------------------------------------

const std::string& state_dir() { return z().e.zustand; }

const char* settings_group() { return z().e.gruppe.c_str(); }

bool clock_synchronised() { return z().e.ntp; }

// Always on standard error, so that tests can read the line; a warning
// with the priority prefix the journal's stream would get.
void journal(const char* text, journal_level level, bool /*auch_terminal*/) {
    if (text == nullptr) return;
    std::string zeile = level == journal_level::warning ? "<4>" : "";
    zeile += cp437_to_utf8(text);
    zeile += '\n';
    std::fwrite(zeile.data(), 1, zeile.size(), stderr);
    std::fflush(stderr);
}

void exit(int code) {
    auto& s = z();
    datei::offene_verwerfen();
    if (!s.im_exit) {
        // Set before the dumps are written, so that another call of exit skips this block.
        s.im_exit = true;
        text::stdout_leeren();
        sim::dumps_schreiben();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}

}  // namespace dos

namespace dos::sim {

bool zeitpunkt_lesen(const std::string& text, int64_t& ms, bool tausendstel) {
    int j, mo, t, h, mi, s, hu = 0;
    char rest = 0;
    // ".mmm": the hundredths and one digit more.
    std::string bis_hundertstel = text;
    int tausendstel_ziffer = 0;
    if (tausendstel && text.size() == 23) {
        const char c = text[22];
        if (c < '0' || c > '9') return false;
        tausendstel_ziffer = c - '0';
        bis_hundertstel = text.substr(0, 22);
    }
    int n = std::sscanf(bis_hundertstel.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%2d%c", &j, &mo, &t, &h, &mi, &s, &hu, &rest);
    if (n != 6 && n != 7) return false;
    if (n == 6 && bis_hundertstel.size() != 19) return false;
    if (n == 7 && bis_hundertstel.size() != 22) return false;
    if (j < 1 || mo < 1 || mo > 12 || t < 1 || t > uhr::monatstage(j, mo) || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 59 || hu < 0 || hu > 99)
        return false;
    ms = tage_aus_datum(j, mo, t) * TAG_MS + h * 3600000LL + mi * 60000LL + s * 1000LL + hu * 10LL + tausendstel_ziffer;
    return true;
}

std::string ms_text(int64_t ms) {
    const int64_t tage = tag_von(ms);
    const int64_t im_tag = ms - tage * TAG_MS;
    int64_t j;
    int m, t;
    datum_aus_tagen(tage, j, m, t);
    char s[48];
    std::snprintf(s, sizeof s, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%03lld", static_cast<long long>(j), m, t,
                  static_cast<long long>(im_tag / 3600000), static_cast<long long>(im_tag / 60000 % 60),
                  static_cast<long long>(im_tag / 1000 % 60), static_cast<long long>(im_tag % 1000));
    return s;
}

}  // namespace dos::sim
