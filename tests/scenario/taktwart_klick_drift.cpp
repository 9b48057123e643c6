// The drift panel's figures and "Sync", which moves the clock by the current
// deviation (hundredths cut, not rounded) and asks for the date when that
// crosses midnight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taktwart_klick_hilfe.h"

using namespace klick;

namespace {

struct Figuren {
    const char* name;
    int vk, nk, ref_std, ref_min;
    std::string at;
    std::string referenz, maximal, stunde, wort, aktuell;
};

class DriftFiguren : public ::testing::TestWithParam<Figuren> {};

TEST_P(DriftFiguren, ZeigtWerte) {
    const Figuren& f = GetParam();
    Dat dat;
    dat.sync = 1;
    dat.vk = f.vk;
    dat.nk = f.nk;
    dat.sync_std = f.ref_std;
    dat.sync_min = f.ref_min;
    Ergebnis e = starten(dat, f.at, "wait 300\nsnap\n" + ende_ohne_frage());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 1u);
    const Bild& b = e.bilder[0];
    EXPECT_EQ(text_pruefen(b, 500, 120, 539, 127, 8, f.referenz, 500, 120), "");
    EXPECT_EQ(display_pruefen(b, 550, 155, 634, 170, 8, f.maximal), "") << "maximum per day";
    EXPECT_EQ(display_pruefen(b, 550, 175, 634, 190, 8, f.stunde), "") << "per hour";
    EXPECT_EQ(text_pruefen(b, 514, 195, 545, 202, 14, f.wort, 514, 195), "");
    EXPECT_EQ(display_pruefen(b, 550, 205, 634, 220, 8, f.aktuell), "") << "current deviation";
}

INSTANTIATE_TEST_SUITE_P(
    Klick, DriftFiguren,
    ::testing::Values(
        Figuren{"Mittag1430", 2, 4, 12, 0, "1997-01-15T14:30:00.00", "12:00", "1.20", "-0.10", "nach", "-0.25"},
        Figuren{"Mittag0900", 2, 4, 12, 0, "1997-01-15T09:00:00.00", "12:00", "1.20", "-0.10", "nach", "-0.30"},
        // A reference on a full hour, as the time dialog sets it, is kept.
        Figuren{"Vor0800", -1, -2, 8, 0, "1997-01-15T08:00:00.00", " 8:00", "0.80", "0.05", "vor", "0.00"},
        Figuren{"Vor0800Abends", -1, -2, 8, 0, "1997-01-15T20:00:00.00", " 8:00", "0.80", "0.05", "vor", "0.60"},
        Figuren{"Referenz0000", 2, 4, 0, 0, "1997-01-15T06:00:00.00", " 0:00", "2.40", "-0.10", "nach", "-0.60"},
        Figuren{"Vor0805", -1, -2, 8, 5, "1997-01-15T08:05:00.00", " 8:05", "0.80", "0.05", "vor", "0.00"},
        Figuren{"Vor0805Mittags", -1, -2, 8, 5, "1997-01-15T12:05:00.00", " 8:05", "0.80", "0.05", "vor", "0.20"},
        Figuren{"Null", 0, 0, 12, 0, "1997-01-15T10:00:00.00", "12:00", "0.00", "0.00", "nach", "0.00"},
        // Only the hour of the reference counts for the maximum.
        Figuren{"Referenz1245", 2, 4, 12, 45, "1997-01-15T14:45:00.00", "12:45", "1.20", "-0.10", "nach", "-0.20"},
        Figuren{"Referenz2330", 2, 4, 23, 30, "1997-01-15T23:30:20.00", "23:30", "2.30", "-0.10", "nach", "0.00"},
        Figuren{"Referenz1230Vormittag", 4, 8, 12, 30, "1997-01-15T10:20:00.00", "12:30", "2.40", "-0.20", "nach",
                "-0.43"},
        Figuren{"Referenz1230Nachmittag", 4, 8, 12, 30, "1997-01-15T14:20:40.00", "12:30", "2.40", "-0.20", "nach",
                "-0.37"},
        Figuren{"Referenz1230Kurz", 4, 8, 12, 30, "1997-01-15T12:50:00.00", "12:30", "2.40", "-0.20", "nach", "-0.07"},
        Figuren{"Referenz0805", 2, 4, 8, 5, "1997-01-15T20:05:00.00", " 8:05", "1.60", "-0.10", "nach", "-1.20"},
        // Worked out exactly and stored as a float: 72 minutes at 1,1 a day is
        // 0.055, stored just below it, and 5,4 x 13/24 is 2.925, likewise.
        Figuren{"GenauGerechnetAktuell", -1, -1, 12, 0, "1997-01-15T13:12:00.00", "12:00", "0.55", "0.05", "vor",
                "0.05"},
        Figuren{"GenauGerechnetMaximal", -5, -4, 11, 5, "1997-01-15T11:05:00.00", "11:05", "2.92", "0.23", "vor",
                "0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock is read by "Sync" this long after the press (the button's 50 ms
// pause and a few polls); the start times below put the read on the
// worked figures' hundredths.
struct Sync {
    const char* name;
    int vk, nk, ref_std, ref_min;
    std::string at;     // virtual time 0
    std::string datum;  // keys for the date entry after a midnight crossing
    std::string log;
};

class SyncKnopf : public ::testing::TestWithParam<Sync> {};

TEST_P(SyncKnopf, VerschiebtUhrUndReferenz) {
    const Sync& s = GetParam();
    Dat dat;
    dat.sync = 1;
    dat.vk = s.vk;
    dat.nk = s.nk;
    dat.sync_std = s.ref_std;
    dat.sync_min = s.ref_min;
    std::string script = "wait 1000\nclick 580 140\nwait 400\n";
    if (!s.datum.empty()) script += tasten(s.datum);
    script += "snap\n" + ende_ja();
    Ergebnis e = starten(dat, s.at, script);
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.lauf.log, s.log);
    auto w = dat_werte(e.dat);
    ASSERT_EQ(w.size(), 15u);
    EXPECT_EQ(w[Z_REFERENZ], (std::vector<int>{12, 0}));
    ASSERT_EQ(e.bilder.size(), 1u);
    EXPECT_EQ(text_pruefen(e.bilder[0], 500, 120, 539, 127, 8, "12:00", 500, 120), "");
    // The date entry's panel is gone again.
    EXPECT_EQ(farbe(e.bilder[0], 600, 420), 0);
}

INSTANTIATE_TEST_SUITE_P(Klick, SyncKnopf,
                         ::testing::Values(
                             // -0.25 at 14:30:10.50 gives 14:30:10.25.
                             Sync{"Nachmittag", 2, 4, 12, 0, "1997-01-15T14:30:09.45", "", "settime 14:30:10.25\n"},
                             // -1.50 at 00:00:01.20 goes back over midnight to 23:59:59.70 of the
                             // day before, date and time together; the user confirms that day.
                             Sync{"MitternachtZurueck", 3, 0, 12, 0, "1997-01-15T00:00:00.15", "141{Enter}1997",
                                  "settime 23:59:59.70\nsetdate 14.01.1997\n"},
                             // +0.40 at 23:59:59.80 goes forward to 00:00:00.20 of the next day.
                             Sync{"MitternachtVor", -1, -2, 15, 59, "1997-01-15T23:59:58.75", "161{Enter}1997",
                                  "settime 00:00:00.20\nsetdate 16.01.1997\n"},
                             // -0.3666... is cut to -0.36, not rounded to -0.37.
                             Sync{"Abgeschnitten", 4, 8, 12, 30, "1997-01-15T14:20:09.45", "", "settime 14:20:10.14\n"},
                             // 0.21 is stored as 0.2099999...: the cut gives 20 hundredths.
                             Sync{"AbgeschnittenVor", -5, -6, 12, 0, "1997-01-15T12:54:09.45", "",
                                  "settime 12:54:10.70\n"},
                             // The stored references 8:00 and 0:00 are the ones the shift counts
                             // from: 12 hours at -3 s a day, 18 hours at 2 s a day.
                             Sync{"Referenz0800", -3, 0, 8, 0, "1997-01-15T20:00:09.45", "", "settime 20:00:12.00\n"},
                             Sync{"Referenz0000", 2, 0, 0, 0, "1997-01-15T18:00:09.45", "", "settime 18:00:09.00\n"},
                             // Cancelling the date entry keeps the calendar's date, set with the time.
                             Sync{"MitternachtAbbruch", 3, 0, 12, 0, "1997-01-15T00:00:00.15", "{Esc}",
                                  "settime 23:59:59.70\nsetdate 14.01.1997\n"},
                             // Another date entered is set.
                             Sync{"MitternachtAnderesDatum", 3, 0, 12, 0, "1997-01-15T00:00:00.15", "151{Enter}1997",
                                  "settime 23:59:59.70\nsetdate 14.01.1997\nsetdate 15.01.1997\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Sync" acts only while the drift panel is shown.
TEST(KlickDrift, SyncOhnePanelTutNichts) {
    Dat dat;
    Ergebnis e = starten(dat, "1997-01-15T14:30:00.00", "wait 300\nclick 580 140\nwait 500\n" + ende_ohne_frage());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.lauf.log, "");
    EXPECT_EQ(e.dat, dat_text(dat));
}

}  // namespace
