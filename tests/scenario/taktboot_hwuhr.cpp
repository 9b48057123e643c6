// The time carried through the hardware clock across a power cycle: a
// thousand boots of taktboot on a machine whose clocks do not drift, with
// random times between them. Each boot's carry is what the system clock at
// the end of that boot is off from the one before it, beyond the correction
// the boot applied. The same boots with the hardware clock handled as before
// (--rtc-naive) show what was lost until now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/sim_lauf.h"
#include "tests/scenario/taktboot_fall.h"
#include "tests/scenario/tage_1970.h"

namespace {

constexpr long long TAG_MS = 86400000;

// "YYYY-MM-DDTHH:MM:SS.mmm" and back, ms since 1970.
long long ms_lesen(const std::string& text) {
    int j, m, t, h, mi, s, ms;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%d", &j, &m, &t, &h, &mi, &s, &ms) != 7) return -1;
    return tage_1970::tage_seit_1970(j, m, t) * TAG_MS + h * 3600000LL + mi * 60000LL + s * 1000LL + ms;
}

std::string ms_text(long long ms) {
    char s[8];
    std::snprintf(s, sizeof s, "%03lld", ms % 1000);
    return tage_1970::zeit_text_hund(ms / 10).substr(0, 19) + "." + s;
}

// The value after `wort` in a text ("system 1997-..." of --clocks, "gang 1.30" of the record).
std::string nach(const std::string& text, const std::string& wort) {
    const size_t i = text.find(wort + " ");
    if (i == std::string::npos) return "";
    const size_t a = i + wort.size() + 1;
    return text.substr(a, text.find_first_of(" \n", a) - a);
}

std::string grundwert_setzen(const std::string& dat, int zehntel) {
    std::string s;
    for (const std::string& z : taktboot_test::crlf_zeilen(dat))
        s += (z.rfind("Grundwert", 0) == 0 ? taktboot_test::dat_zeile("Grundwert", {zehntel / 10, zehntel % 10}) : z) +
             "\r\n";
    return s;
}

struct Mass {
    double rms_ms = 0, max_ms = 0;
    long long dauer_median_ms = 0, dauer_max_ms = 0;  // virtual ms of a boot run
};

// n boots of that kind of hardware clock; carry figures over boots 2..n.
Mass boote(const std::string& art, bool naiv, int n, unsigned saat) {
    SimVerzeichnis dir;
    taktboot_test::Dat d;
    d.ohneanz = 0;
    dir.schreiben("taktboot.DAT", d.text());
    dir.schreiben("taktboot.INI", "");
    std::mt19937 zufall(saat);
    // The first boot on 15.1.1997, the hardware clock anywhere in its second.
    long long rtc = ms_lesen("1997-01-15T07:00:00.000") + std::uniform_int_distribution<long long>(0, 999)(zufall);
    long long system_davor = 0, rtc_davor = 0;
    double summe = 0;
    Mass mass;
    std::vector<long long> dauern;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("boot " + std::to_string(i + 1) + " of seed " + std::to_string(saat));
        // Base values of both signs from -3,0 to +3,0 s, never 0 (a prompt).
        int zehntel = std::uniform_int_distribution<int>(-30, 29)(zufall);
        if (zehntel >= 0) ++zehntel;
        dir.schreiben("taktboot.DAT", grundwert_setzen(dir.lesen("taktboot.DAT"), zehntel));
        std::remove(dir.datei("taktboot.LOG").c_str());
        SimAufruf a;
        a.dumps = false;
        a.optionen = {"--rtc", art, "--rtc-at", ms_text(rtc), "--clocks", dir.datei("uhren")};
        if (naiv) a.optionen.push_back("--rtc-naive");
        const SimLauf lauf = dir.starten(a);
        EXPECT_EQ(lauf.status, 1) << lauf.err;
        const std::string uhren = dir.lesen("uhren");
        const long long system = ms_lesen(nach(uhren, "system"));
        const long long rtc_danach = ms_lesen(nach(uhren, "rtc"));
        const long long dauer = std::stoll(nach(uhren, "elapsed"));
        // What the run corrected (none on the same day).
        const std::string log = dir.lesen("taktboot.LOG");
        const long long gang = log.empty() ? 0 : std::llround(std::stod(nach(log, "gang")) * 1000);
        EXPECT_EQ(nach(log, "stunde"), log.empty() ? "" : "0");
        if (i > 0) {
            const long long abweichung = system - gang - (system_davor + (rtc - rtc_davor) + dauer);
            summe += static_cast<double>(abweichung) * static_cast<double>(abweichung);
            mass.max_ms = std::max(mass.max_ms, std::fabs(static_cast<double>(abweichung)));
        }
        dauern.push_back(dauer);
        system_davor = system;
        rtc_davor = rtc_danach;
        // Up and then off for a random time from a minute to three days; the
        // next boot between 06:00 and 22:00, so that no correction crosses
        // midnight.
        rtc = rtc_danach + std::uniform_int_distribution<long long>(60000, 3 * TAG_MS)(zufall);
        const long long im_tag = rtc % TAG_MS;
        if (im_tag < 6 * 3600000LL || im_tag >= 22 * 3600000LL)
            rtc += (6 * 3600000LL - im_tag + TAG_MS) % TAG_MS +
                   std::uniform_int_distribution<long long>(0, 3600000)(zufall);
    }
    mass.rms_ms = std::sqrt(summe / (n - 1));
    std::sort(dauern.begin(), dauern.end());
    mass.dauer_median_ms = dauern[dauern.size() / 2];
    mass.dauer_max_ms = dauern.back();
    return mass;
}

class TausendBoote : public ::testing::TestWithParam<const char*> {};

TEST_P(TausendBoote, TragenAufDieMillisekunde) {
    const std::string art = GetParam();
    const Mass jetzt = boote(art, false, 1000, 27);
    const Mass vorher = boote(art, true, 1000, 27);
    std::printf(
        "%-8s carry per boot: RMS %.1f ms, max %.0f ms (before: RMS %.0f ms, max %.0f ms); boot run %lld ms "
        "median, %lld ms max (before: %lld ms, %lld ms)\n",
        art.c_str(), jetzt.rms_ms, jetzt.max_ms, vorher.rms_ms, vorher.max_ms, jetzt.dauer_median_ms,
        jetzt.dauer_max_ms, vorher.dauer_median_ms, vorher.dauer_max_ms);
    EXPECT_LE(jetzt.max_ms, 10);
    EXPECT_LE(jetzt.rms_ms, 5);
    // The measure sees what was lost before.
    EXPECT_GE(vorher.rms_ms, 200);
}

INSTANTIATE_TEST_SUITE_P(Arten, TausendBoote, ::testing::Values("cmos", "other", "polled", "unnamed"));

// Only a boot run takes the system clock from the hardware clock's edge (and
// never where network time keeps the clock); every run that sets the clock
// writes the hardware clock. The journal line and the record say what
// happened.
TEST(HwuhrLaeufe, WerNimmtWerSchreibt) {
    const struct {
        const char* programm;
        std::vector<std::string> optionen, argumente;
        bool genommen, geschrieben;
    } faelle[] = {
        {"taktboot-sim", {}, {}, true, true},
        {"taktboot-sim", {}, {"--taeglich"}, false, true},
        {"taktboot-sim", {"--ntp-synchronised"}, {}, false, false},
        {"taktwart-sim", {}, {"/a"}, true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.programm) + (f.argumente.empty() ? "" : " " + f.argumente[0]) +
                     (f.optionen.empty() ? "" : " " + f.optionen[0]));
        SimVerzeichnis dir;
        const std::string stamm = f.programm == std::string("taktwart-sim") ? "taktwart" : "taktboot";
        dir.schreiben(stamm + ".DAT", taktboot_test::Dat{}.text());
        if (stamm == "taktboot") dir.schreiben("taktboot.INI", "");
        SimAufruf a;
        a.programm = f.programm;
        a.optionen = f.optionen;
        a.optionen.insert(a.optionen.end(), {"--rtc", "cmos"});
        a.argumente = f.argumente;
        const SimLauf lauf = dir.starten(a);
        EXPECT_EQ(lauf.status, 1) << lauf.err;
        // The kernel left the system clock half a second ahead of the
        // hardware clock (sim's default); a base value of +2,5 s.
        EXPECT_EQ(lauf.log.find("hctosys 08:00:00.000\n") == 0, f.genommen) << lauf.log;
        EXPECT_EQ(lauf.log.find("systohc ") != std::string::npos, f.geschrieben) << lauf.log;
        EXPECT_EQ(
            lauf.err.find("Systemzeit von der Sekundenkante der Hardware-Uhr genommen (-0,50 s)") != std::string::npos,
            f.genommen)
            << lauf.err;
        EXPECT_EQ(lauf.err.find("Hardware-Uhr gestellt (+0,00 s)") != std::string::npos, f.geschrieben) << lauf.err;
        const std::string log = dir.lesen(stamm + ".LOG");
        if (f.geschrieben) {
            EXPECT_EQ(log.find(" KORREKTUR ") != std::string::npos, true) << log;
            EXPECT_EQ(log.find("stunde 0 rtc -0.500\n") != std::string::npos, f.genommen) << log;
        }
    }
}

}  // namespace
