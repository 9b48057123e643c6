// A year of boots of taktboot on a clock that drifts, with summer time
// switched by the program and the hand setting at each due manual setting done
// with the true time, then taktdrift: it must find the
// clock's values, take them over, and with them a further quarter keeps the
// clock within seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "tests/scenario/sim_lauf.h"
#include "tests/scenario/taktboot_fall.h"
#include "tests/scenario/tage_1970.h"

namespace {

// The clock's true drift, in the program's terms: the values that would keep
// it right. Fast by 1.7 s every day, and 3 s slow on every day of use.
constexpr double wahr_grund = -1.7;
constexpr double wahr_zusatz = 3.0;

constexpr long long tag_ms = 86400000LL;

// Days since 1970-01-01 (Gregorian) and back.
using tage_1970::tage_seit_1970;

std::string zeit_text(long long ms) { return tage_1970::zeit_text_hund(ms / 10); }

// Summer time of the clock's place: the true local time is an hour ahead
// from the last Sunday of March, 2:00, to the last Sunday of October, 3:00.
int sommer(long long lokal_ms) {
    const long long spannen[][2] = {
        {tage_seit_1970(2025, 3, 30) * tag_ms + 2 * 3600000LL, tage_seit_1970(2025, 10, 26) * tag_ms + 3 * 3600000LL},
        {tage_seit_1970(2026, 3, 29) * tag_ms + 2 * 3600000LL, tage_seit_1970(2026, 10, 25) * tag_ms + 3 * 3600000LL},
    };
    for (const auto& s : spannen)
        if (lokal_ms >= s[0] && lokal_ms < s[1]) return 1;
    return 0;
}

struct Uhr {
    long long wahr_ms = 0;  // true local time
    double abweichung = 0;  // clock minus true time, s
    long long uhr_ms() const { return wahr_ms + std::llround(abweichung * 100) * 10; }
};

struct Bilanz {
    int laeufe = 0, stellungen = 0;
    double groesster = 0;  // largest |error| right after a run or found at a setting, s
    // The first setting finds what the days before, under the old values,
    // left: not counted.
    bool ohne_erste_einstellung = false;
};

// Boots taktboot day after day from the clock's state; a day off passes in
// between without a boot.
void tage_laufen(const SimVerzeichnis& dir, Uhr& uhr, int tage, int erster_tag, Bilanz& b) {
    const std::regex stellen(R"(settime (\d\d):(\d\d):(\d\d)\.(\d\d))");
    for (int d = erster_tag; d < erster_tag + tage; ++d) {
        // Boots between 7:00 and 10:00; the true time moves on to that day.
        const long long morgen =
            (static_cast<long long>(d) + 1) * tag_ms + 7 * 3600000LL + (d * 4111LL % 180) * 60000LL;
        // The clock drifts with the time that really passes; the local time
        // jumps by the summer hour, the clock does not.
        const long long sprung = (sommer(morgen) - sommer(uhr.wahr_ms)) * 3600000LL;
        const long long weiter = morgen - uhr.wahr_ms - sprung;
        uhr.abweichung -= wahr_grund * static_cast<double>(weiter) / tag_ms + static_cast<double>(sprung) / 1000.0;
        uhr.wahr_ms = morgen;

        const int wt = static_cast<int>((uhr.wahr_ms / tag_ms + 3) % 7);  // 0 Monday
        const int im_jahr = d % 365;
        if (wt == 6 || (im_jahr >= 200 && im_jahr < 214) || d % 23 == 5) continue;  // Sunday, holiday, odd days

        // The true time is typed when the manual setting asks for it.
        const long long w = uhr.wahr_ms % tag_ms;
        char tasten[64];
        std::snprintf(tasten, sizeof tasten, "%02lld%02lld%02lld{Enter}j", w / 3600000, w / 60000 % 60, w / 1000 % 60);
        SimAufruf a;
        a.optionen = {"--at", zeit_text(uhr.uhr_ms())};
        a.keys = tasten;
        const SimLauf lauf = dir.starten(a);
        ASSERT_TRUE(lauf.status == 0 || lauf.status == 1) << a.optionen[1] << "\n" << lauf.out << lauf.err;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(lauf.log, m, stellen)) << a.optionen[1] << "\n" << lauf.out;
        const long long gesetzt =
            ((std::stoll(m[1]) * 60 + std::stoll(m[2])) * 60 + std::stoll(m[3])) * 1000 + std::stoll(m[4]) * 10;
        long long diff = gesetzt - uhr.uhr_ms() % tag_ms;
        if (diff > tag_ms / 2) diff -= tag_ms;
        if (diff < -tag_ms / 2) diff += tag_ms;
        if (lauf.status == 0) {
            // What the setting found.
            if (b.stellungen++ > 0 || !b.ohne_erste_einstellung)
                b.groesster = std::max(b.groesster, std::fabs(uhr.abweichung));
        }
        uhr.abweichung += static_cast<double>(diff) / 1000.0;
        if (lauf.status == 1) {
            ++b.laeufe;
            b.groesster = std::max(b.groesster, std::fabs(uhr.abweichung));
        }
        // The day's use slows the clock, also on the day it was set by hand.
        uhr.abweichung -= wahr_zusatz;
    }
}

double zahl_nach(const std::string& text, const std::string& vor) {
    const size_t p = text.find(vor);
    if (p == std::string::npos) return NAN;
    // Written the German way, with a decimal comma.
    std::string zahl = text.substr(p + vor.size(), 16);
    for (char& c : zahl)
        if (c == ',') c = '.';
    return std::stod(zahl);
}

TEST(TaktdriftJahr, LerntDieWerteUndHaeltDieUhr) {
    SimVerzeichnis dir;
    taktboot_test::Dat dat;
    dat.tag = 31, dat.mon = 12, dat.jahr = 2024, dat.wt = 2;
    dat.swtag = 30, dat.swmon = 3, dat.swjahr = 2025, dat.swkenn = 2, dat.automatik = 1;
    dat.manuell = 1, dat.intervall = 1, dat.monstellen = 2;
    dat.vk = 0, dat.nk = 5, dat.zus = 0;  // a guess, far off
    dat.ohneanz = -1;
    dir.schreiben("taktboot.DAT", dat.text());

    Uhr uhr;
    uhr.wahr_ms = tage_seit_1970(2024, 12, 31) * tag_ms + 8 * 3600000LL;
    const int tag0 = static_cast<int>(uhr.wahr_ms / tag_ms);
    Bilanz jahr;
    tage_laufen(dir, uhr, 365, tag0, jahr);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_GE(jahr.stellungen, 11);
    // Both switches were made by the program and recorded apart from the drift.
    const std::string protokoll = dir.lesen("taktboot.LOG");
    EXPECT_NE(protokoll.find(" stunde 1\n"), std::string::npos);
    EXPECT_NE(protokoll.find(" stunde -1\n"), std::string::npos);

    SimAufruf drift;
    drift.programm = "taktdrift-sim";
    drift.argumente = {"--png", "drift.png", "--uebernehmen"};
    if (const char* bild = std::getenv("TAKTDRIFT_BILD")) drift.argumente[1] = bild;  // to look at it
    drift.dumps = false;
    const SimLauf l = dir.starten(drift);
    SCOPED_TRACE(l.out + l.err);
    EXPECT_EQ(l.status, 0);
    const double grund = zahl_nach(l.out, "Grundwert  ");
    const double zusatz = zahl_nach(l.out, "Zusatzwert ");
    EXPECT_NEAR(grund, wahr_grund, 0.1);
    EXPECT_NEAR(zusatz, wahr_zusatz, 1.0);
    EXPECT_NE(l.out.find("bernommen: Grundwert"), std::string::npos);
    if (!std::getenv("TAKTDRIFT_BILD")) {
        EXPECT_TRUE(dir.gibt_es("drift.png"));
    }
    const auto zeilen = taktboot_test::crlf_zeilen(dir.lesen("taktboot.DAT"));
    ASSERT_EQ(zeilen.size(), 15u);
    const int zehntel = static_cast<int>(std::lround(grund * 10));
    EXPECT_EQ(zeilen[10], taktboot_test::dat_zeile("Grundwert", {zehntel / 10, zehntel % 10}));
    EXPECT_EQ(zeilen[11], taktboot_test::dat_zeile("Zusatzwert", {static_cast<int>(zusatz)}));

    // A further quarter with the values taken over.
    Bilanz quartal;
    quartal.ohne_erste_einstellung = true;
    tage_laufen(dir, uhr, 91, tag0 + 365, quartal);
    EXPECT_LE(quartal.groesster, 5.0);
    std::printf(
        "[ Schaetzung ] Grundwert %.1f, Zusatzwert %.0f; groesster Fehler im Jahr %.1f s, im Quartal danach %.1f s\n",
        grund, zusatz, jahr.groesster, quartal.groesster);
    for (const char* was : {"  Grundwert", "  Zusatzwert", "Größ"}) {
        const size_t p = l.out.find(was);
        if (p != std::string::npos) std::printf("%s\n", l.out.substr(p, l.out.find('\n', p) - p).c_str());
    }
}

}  // namespace
