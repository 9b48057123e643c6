// The hardware clock on its second edge: what both machines do with the steps
// of their clock.
#include "platform/common/hwuhr.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/common/uhr_pruefen.h"
#include "platform/cp437.h"

namespace dos::hwuhr {

namespace {

const char* const NICHT_GENOMMEN = "Systemzeit nicht von der Hardware-Uhr genommen: ";
const char* const TICKT_NICHT = "sie tickt nicht";

int64_t abrunden(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int ms_gerundet(int64_t ns) {
    return static_cast<int>(ns >= 0 ? (ns + 500000) / 1000000 : -((-ns + 500000) / 1000000));
}

// "+0,37 s": hundredths, rounded.
std::string sekunden(int64_t ns) {
    const int64_t hund = ns >= 0 ? (ns + 5000000) / 10000000 : -((-ns + 5000000) / 10000000);
    const long long b = std::llabs(hund);
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%c%lld,%02lld s", hund < 0 ? '-' : '+', b / 100, b % 100);
    return puffer;
}

std::string lese_fehler(int fehler) { return "/dev/rtc0 lässt sich nicht lesen ("_cp437 + uhr::grund(fehler) + ")"; }

}  // namespace

int phase_ms(const std::string& treiber) { return treiber.empty() || treiber == "rtc_cmos" ? 500 : 0; }

std::string stellen_fehler(int fehler) {
    return "Die Hardware-Uhr /dev/rtc0 lässt sich nicht stellen ("_cp437 + uhr::grund(fehler) + ").";
}

std::string kante_lesen(const Geraet& g, Kante& k) {
    const int64_t anfang = g.monoton_ns();
    int64_t vorher = 0;
    int fehler = g.lesen(vorher);
    if (fehler != 0) return lese_fehler(fehler);
    // The edge is read, not waited for: where the HPET stands in for the CMOS
    // clock's interrupt (rtc_cmos "hpet irqs", many PCs and the virtual
    // machines), the update interrupt comes 2 to 20 ms after the edge. The
    // interrupt only tells whether the clock ticks by itself: then its edge
    // is due within the second.
    const bool tick = g.tick_an();
    if (tick) g.tick_aus();
    const int64_t frist = tick ? FRIST_TICK_NS : FRIST_LESEN_NS;
    // Read until the second changes; it changed between the last two reads,
    // taken in their middle.
    int64_t davor_a = anfang, davor_b = g.monoton_ns();
    while (davor_b - anfang < frist) {
        g.schlafen_bis(davor_b + LESEN_ABSTAND_NS);
        const int64_t a = g.monoton_ns();
        int64_t s = 0;
        fehler = g.lesen(s);
        const int64_t b = g.monoton_ns();
        if (fehler != 0) return lese_fehler(fehler);
        if (s != vorher) {
            k = {s, (davor_a + davor_b + a + b) / 4};
            return "";
        }
        davor_a = a;
        davor_b = b;
    }
    return TICKT_NICHT;
}

rtc_take uebernehmen(const Geraet& g) {
    rtc_take r;
    Kante k;
    const std::string grund = kante_lesen(g, k);
    if (!grund.empty()) {
        r.note = NICHT_GENOMMEN + grund;
        return r;
    }
    // The edge's second and the time since then, against the system clock.
    const int64_t abstand = k.sekunde * NS + (g.monoton_ns() - k.monoton_ns) - g.system_ns();
    if (abstand <= -NS || abstand >= NS) {
        r.note = NICHT_GENOMMEN + ("die Systemzeit weicht um " + sekunden(-abstand) + " von ihr ab");
        return r;
    }
    const int fehler = g.system_stellen(k.sekunde * NS + (g.monoton_ns() - k.monoton_ns));
    // A process that may not set the clock leaves this step to the boot run.
    if (fehler == EPERM) return r;
    if (fehler != 0) {
        r.note = NICHT_GENOMMEN + ("die Systemzeit lässt sich nicht stellen ("_cp437 + uhr::grund(fehler) + ")");
        return r;
    }
    r.taken = true;
    r.carry_ms = ms_gerundet(abstand);
    return r;
}

namespace {

std::string einmal_stellen(const Geraet& g, int phase, rtc_setting& r) {
    r = {};
    const int64_t p = static_cast<int64_t>(phase) * 1000000;
    // To the moment the system clock reads a whole second plus the phase;
    // the second is taken from the clock as it reads when woken.
    int64_t warten = (p - g.system_ns()) % NS;
    if (warten < 0) warten += NS;
    g.schlafen_bis(g.monoton_ns() + warten);
    const int fehler = g.schreiben(abrunden(g.system_ns() - p, NS));
    if (fehler != 0) return stellen_fehler(fehler);
    r.written = true;
    Kante k;
    if (!kante_lesen(g, k).empty()) return "";
    const int64_t m = g.monoton_ns();
    const int64_t system_bei_kante = g.system_ns() - (m - k.monoton_ns);
    r.checked = true;
    r.rest_ms = ms_gerundet(k.sekunde * NS - system_bei_kante);
    return "";
}

}  // namespace

std::string stellen(const Geraet& g, int phase, rtc_setting& r) {
    std::string fehler = einmal_stellen(g, phase, r);
    if (!fehler.empty() || !r.checked || std::abs(r.rest_ms) < FALSCHE_SEKUNDE_MS) return fehler;
    // Read back half a second or more off, the clock holds the wrong second
    // (in a virtual machine one write in a few went a second ahead): it is
    // written once more, and the second read-back is what is reported.
    return einmal_stellen(g, phase, r);
}

}  // namespace dos::hwuhr
