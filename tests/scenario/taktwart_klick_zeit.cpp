// The time dialog behind "Zeit": rounding to the full minute, typing a new
// time, the ways to cancel, "/t"; and a clock the system refuses to set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taktwart_klick_hilfe.h"

using namespace klick;

namespace {

// "Systemeinstellungen" on at 200 ms, "Zeit" at 600 ms; the choice is made
// at 1000 ms.
const std::string ZEIT_OEFFNEN = "wait 200\nclick 290 350\nwait 300\nclick 40 371\nwait 300\n";
// The click on the rounding button comes at 1000 ms, so any change to the waits in ZEIT_OEFFNEN
// shifts the second that is rounded and with it all start times in the table below. The snapshot
// is taken before the exit lines run.
const std::string RUNDEN = ZEIT_OEFFNEN + "click 470 410\nwait 500\nsnap\n";

// One rounding case. With a start at 10:15:28 the click falls on second 29 and gives 10:15:00; a
// start one second later falls on second 30 and gives 10:16:00.
struct Runden {
    const char* name;
    std::string at;  // one second before the rounding
    // The complete expected record of clock calls, in order: "settime" first, then "setdate",
    // which is listed only where rounding up passes midnight.
    std::string log;
    // Hour and minute of the time that was set, as they stand on the reference line of the DAT
    // file.
    std::vector<int> referenz;
    std::vector<int> datum;  // saved date (the date moves on past 23:59:30)
    std::string anzeige;     // the date display afterwards
};

class ZeitRunden : public ::testing::TestWithParam<Runden> {};

// Follows one rounding through three places: the clock calls the simulator records, the DAT file
// saved with "Ja", and the date display in the snapshot.
TEST_P(ZeitRunden, StelltAufVolleMinute) {
    const Runden& r = GetParam();
    Ergebnis e = starten(Dat{}, r.at, RUNDEN + ende_ja());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    // Compared as a whole, so a superfluous "setdate" on a case that stays within its day fails as
    // well as a missing one.
    EXPECT_EQ(e.lauf.log, r.log);
    auto w = dat_werte(e.dat);
    // Must stay an ASSERT: the next lines index w by line number, which would read past the end of
    // a shorter file.
    ASSERT_EQ(w.size(), 15u);
    EXPECT_EQ(w[Z_REFERENZ], r.referenz);
    EXPECT_EQ(w[Z_DATUM], r.datum);
    ASSERT_EQ(e.bilder.size(), 1u);
    // The blanks around the date in the expected text count, because the text is centred in the
    // rectangle and its length decides where the glyphs stand.
    EXPECT_EQ(display_pruefen(e.bilder[0], 180, 65, 440, 95, 8, r.anzeige), "");
    // The dialog's panel is gone.
    EXPECT_EQ(farbe(e.bilder[0], 450, 410), 0);
}

// The cases sit on both sides of the limits. Seconds 29 and 30 separate down from up, and 23:59:29
// against 23:59:30 decides whether the date moves on. The carry is followed through the hour, the
// day, the year and 28 February of a leap year, where 29 February must come next.
INSTANTIATE_TEST_SUITE_P(Klick, ZeitRunden,
                         ::testing::Values(Runden{"Zurueck",
                                                  "1997-01-15T10:15:28.00",
                                                  "settime 10:15:00.00\n",
                                                  {10, 15},
                                                  {15, 1, 1997},
                                                  " Mittwoch, 15. Januar 1997 "},
                                           Runden{"GenauDreissig",
                                                  "1997-01-15T10:15:29.00",
                                                  "settime 10:16:00.00\n",
                                                  {10, 16},
                                                  {15, 1, 1997},
                                                  " Mittwoch, 15. Januar 1997 "},
                                           Runden{"VolleStunde",
                                                  "1997-01-15T10:59:44.00",
                                                  "settime 11:00:00.00\n",
                                                  {11, 0},
                                                  {15, 1, 1997},
                                                  " Mittwoch, 15. Januar 1997 "},
                                           Runden{"Mitternacht",
                                                  "1997-01-15T23:59:29.00",
                                                  "settime 00:00:00.00\nsetdate 16.01.1997\n",
                                                  {0, 0},
                                                  {16, 1, 1997},
                                                  " Donnerstag, 16. Januar 1997 "},
                                           Runden{"Jahreswechsel",
                                                  "1997-12-31T23:59:44.00",
                                                  "settime 00:00:00.00\nsetdate 01.01.1998\n",
                                                  {0, 0},
                                                  {1, 1, 1998},
                                                  " Donnerstag, 1. Januar 1998 "},
                                           Runden{"Schalttag",
                                                  "1996-02-28T23:59:49.00",
                                                  "settime 00:00:00.00\nsetdate 29.02.1996\n",
                                                  {0, 0},
                                                  {29, 2, 1996},
                                                  " Donnerstag, 29. Februar 1996 "},
                                           Runden{"KurzVorMitternacht",
                                                  "1997-01-15T23:59:28.00",
                                                  "settime 23:59:00.00\n",
                                                  {23, 59},
                                                  {15, 1, 1997},
                                                  " Mittwoch, 15. Januar 1997 "}),
                         [](const auto& info) { return std::string(info.param.name); });

// One typing case. The values test has another struct of this name with different members; both
// can exist in one test program only because each stands in an unnamed namespace.
struct Tippen {
    const char* name;
    // Two digits complete a field, so "134530" fills hour, minute and second without Enter. A
    // single digit needs Enter to go on, and one more Enter answers the confirmation.
    std::string tasten;
    std::string danach;  // script lines after the keys
    // Also steers the test: when empty, the program must end without a save prompt and leave the
    // DAT file as it was.
    std::string log;     // "" = the time stays unchanged
    // Hour and minute only, the typed seconds are not part of it; left empty and not looked at
    // when nothing is set.
    std::vector<int> referenz;
};

class ZeitTippen : public ::testing::TestWithParam<Tippen> {};

// Types a time and checks that the clock, the DAT file and the save prompt agree: either all three
// show the new time or none shows a change.
TEST_P(ZeitTippen, SetztNurNachStarten) {
    const Tippen& t = GetParam();
    // The click at (470, 380) chooses "Zeiteingabe" and leads to the typing step. The keys go
    // through tasten() so that the entry has time to take each one before the lines in `danach`
    // follow.
    std::string script = ZEIT_OEFFNEN + "click 470 380\nwait 300\n" + tasten(t.tasten) + t.danach + "wait 300\nsnap\n";
    Dat dat;
    Ergebnis e = starten(dat, "1997-01-15T08:00:00.00", script + (t.log.empty() ? ende_ohne_frage() : ende_ja()));
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.lauf.log, t.log);
    if (t.log.empty()) {
        // The whole text is compared, not just the reference line, so a cancelled dialog may not
        // touch any other setting either.
        EXPECT_EQ(e.dat, dat_text(dat));
    } else {
        auto w = dat_werte(e.dat);
        ASSERT_EQ(w.size(), 15u);
        EXPECT_EQ(w[Z_REFERENZ], t.referenz);
    }
    ASSERT_EQ(e.bilder.size(), 1u);
    // The dialog's panel must be gone on both ways out, after a start and after a cancel.
    EXPECT_EQ(farbe(e.bilder[0], 450, 410), 0);
}

// In "Stunde24" the 24 is dropped and 13, 05, 07 fill the fields; in "Minute60" 12 stays, 60 is
// dropped and 30, 00 follow. "Mitternacht" expects no "setdate": typing 00:00:00 keeps the date,
// unlike rounding up past midnight. "RechteTaste" presses the right button once to leave the
// dialog, and the exit lines then press it again to end the program.
INSTANTIATE_TEST_SUITE_P(
    Klick, ZeitTippen,
    ::testing::Values(
        // Enter in the confirmation: the pointer was put on "Starten".
        Tippen{"EnterStartet", "134530{Enter}", "", "settime 13:45:30.00\n", {13, 45}},
        Tippen{"KlickStartet", "134530", "click 575 418\n", "settime 13:45:30.00\n", {13, 45}},
        // Hour 24 and minute 60 clear the field and are typed again.
        Tippen{"Stunde24", "24130507{Enter}", "", "settime 13:05:07.00\n", {13, 5}},
        Tippen{"Minute60", "12603000{Enter}", "", "settime 12:30:00.00\n", {12, 30}},
        Tippen{"Mitternacht", "000000{Enter}", "", "settime 00:00:00.00\n", {0, 0}},
        Tippen{"EinstelligMitEnter", "7{Enter}5{Enter}3{Enter}{Enter}", "", "settime 07:05:03.00\n", {7, 5}},
        Tippen{"EscImFeld", "12{Esc}", "", "", {}}, Tippen{"LeeresFeld", "{Enter}", "", "", {}},
        Tippen{"Abbrechen", "120000", "click 465 418\n", "", {}},
        Tippen{"RechteTaste", "120000", "move 300 200\nwait 50\ndown right\nwait 50\nup right\n", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The press on "Zeit", still held and moved onto "Zeiteingabe", chooses
// nothing; Enter afterwards chooses "Zeiteingabe", where the pointer was put.
TEST(KlickZeit, OeffnenderKlickWaehltNichts) {
    // The button goes down on "Zeit" and comes up only over "Zeiteingabe". The snapshot before
    // Enter shows that the release chose nothing; the digits after it reach the fields only if
    // Enter did choose.
    std::string script =
        "wait 200\nclick 290 350\nwait 300\nmove 40 371\ndown left\nwait 100\n"
        "move 470 380\nwait 300\nup left\nwait 300\nsnap\nkey {Enter}\nwait 300\n" +
        tasten("101010{Enter}");
    Ergebnis e = starten(Dat{}, "1997-01-15T08:00:00.00", script + ende_ja());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 1u);
    // Still the choice: "Zeiteingabe" raised.
    EXPECT_EQ(text_pruefen(e.bilder[0], 422, 372, 518, 388, 8, "Zeiteingabe", 426, 376), "");
    EXPECT_EQ(e.lauf.log, "settime 10:10:10.00\n");
}

// With "/t" the dialog opens at the typing step.
TEST(KlickZeit, DirektMitT) {
    // No click opens the dialog here, the keys go straight to the hour field. The empty braces
    // stand for `optionen`, since "/t" belongs to the last parameter, the program's own arguments.
    Ergebnis e =
        starten(Dat{}, "1997-01-15T08:00:00.00", "wait 300\n" + tasten("093000{Enter}") + ende_ja(), {}, {"/t"});
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.lauf.log, "settime 09:30:00.00\n");
    auto w = dat_werte(e.dat);
    ASSERT_EQ(w.size(), 15u);
    EXPECT_EQ(w[Z_REFERENZ], (std::vector<int>{9, 30}));
}

// After "Starten" with the drift display on, it shows the new reference time
// and the figures that go with it; a reference with minute 0 or hour 0 can
// come only from here (the DAT file's check turns it into 12:00).
struct NeueReferenz {
    const char* name;
    // Whole part and tenth of the base value, both with the sign: -1 and -2 mean -1,2.
    int vk, nk;
    std::string tasten;
    // Expected texts on the drift panel. The figures fit this reckoning: 2,4 a day is 0.10 an
    // hour, and the maximum is that times the larger of h and 24 - h for the reference hour h.
    // Hour 13 gives 1.30, hour 0 gives 2.40, and 1,2 with hour 8 gives 16 x 0.05 = 0.80. The
    // hourly figure has the opposite sign of the base value.
    std::string referenz, maximal, stunde, wort;
};

class DriftNachStarten : public ::testing::TestWithParam<NeueReferenz> {};

TEST_P(DriftNachStarten, ZeigtNeueReferenz) {
    const NeueReferenz& r = GetParam();
    Dat dat;
    // The drift panel has to be on from the start, because the first snapshot already reads the
    // old reference from it.
    dat.sync = 1;
    dat.vk = r.vk;
    dat.nk = r.nk;
    // Setting the time marks a change, so the exit meets the save prompt; "Nein" is enough, as
    // only the pictures are examined.
    Ergebnis e = starten(
        dat, "1997-01-15T08:00:00.00",
        "wait 300\nsnap\n" + ZEIT_OEFFNEN + "click 470 380\nwait 300\n" + tasten(r.tasten) + "snap\n" + ende_nein());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 2u);
    // Shows the old reference first, so that the check on the second picture proves a change.
    EXPECT_EQ(text_pruefen(e.bilder[0], 500, 120, 539, 127, 8, "12:00", 500, 120), "");
    const Bild& b = e.bilder[1];
    EXPECT_EQ(text_pruefen(b, 500, 120, 539, 127, 8, r.referenz, 500, 120), "");
    EXPECT_EQ(display_pruefen(b, 550, 155, 634, 170, 8, r.maximal), "") << "maximum per day";
    EXPECT_EQ(display_pruefen(b, 550, 175, 634, 190, 8, r.stunde), "") << "per hour";
    // The rectangle is four 8-pixel cells wide: "nach" fills it, and after "vor" the last cell
    // must be free of this colour.
    EXPECT_EQ(text_pruefen(b, 514, 195, 545, 202, 14, r.wort, 514, 195), "");
    EXPECT_EQ(display_pruefen(b, 550, 205, 634, 220, 8, "0.00"), "") << "current deviation";
}

INSTANTIATE_TEST_SUITE_P(
    Klick, DriftNachStarten,
    ::testing::Values(NeueReferenz{"Acht", -1, -2, "080000{Enter}", " 8:00", "0.80", "0.05", "vor"},
                      NeueReferenz{"Mitternacht", 2, 4, "000000{Enter}", " 0:00", "2.40", "-0.10", "nach"},
                      NeueReferenz{"Nachmittag", 2, 4, "134500{Enter}", "13:45", "1.30", "-0.10", "nach"}),
    [](const auto& info) { return std::string(info.param.name); });

// The system refuses to set the clock: the help area says so, nothing is
// marked as changed and nothing is saved.
struct Verweigert {
    // One refusal case. The members after `aktion` have defaults and are filled by position, so a
    // case that gives its own options must write {} for `argumente` first.
    const char* name;
    Dat dat;
    // Script lines up to the input that tries to set the clock; the test adds the waits and
    // snapshots.
    std::string aktion;
    std::vector<std::string> argumente = {};
    std::vector<std::string> optionen = {"--clock-denied"};
    // The reason in code page 437 bytes, as the screen shows it. In the cases with an umlaut the
    // literal is split after \x81, because the following "be" would otherwise be read as further
    // hex digits.
    std::string grund = "Die Systemuhr darf nicht gestellt werden (keine Berechtigung).";
};

class UhrVerweigert : public ::testing::TestWithParam<Verweigert> {};

// Tries to set the clock and expects a message as the only effect. The first snapshot holds the
// message, the second, after a key press, the screen to which the program returns.
TEST_P(UhrVerweigert, MeldungUndKeineAenderung) {
    const Verweigert& v = GetParam();
    std::string script = v.aktion + "wait 600\nsnap\nkey {Space}\nwait 500\nsnap\n" + ende_ohne_frage();
    // starten() takes the options before the arguments, the reverse of their order in Verweigert.
    // Both have the same type, so swapping them would still compile.
    Ergebnis e = starten(v.dat, "1997-01-15T08:00:00.00", script, v.optionen, v.argumente);
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.lauf.log, "");
    EXPECT_EQ(e.dat, dat_text(v.dat));
    ASSERT_EQ(e.bilder.size(), 2u);
    const Bild& b = e.bilder[0];
    // Only asks for enough pixels of colour 12 in the line above the reason, without fixing the
    // wording there.
    EXPECT_GT(anzahl(b, 12, 10, 447, 300, 454), 50);
    // The rectangle spans nearly the full width, so leftover or additional characters in colour 8
    // beside the reason fail too.
    EXPECT_EQ(text_pruefen(b, 2, 457, 637, 464, 8, v.grund, 10, 457), "");
    // The "Änderungen" marker never appears: its bar would be colour 10.
    EXPECT_EQ(anzahl(e.bilder[1], 10, 115, 392, 200, 399), 0);
}

// Settings for the "Sync" case, which clicks in the drift panel without opening it first: the
// panel is on and the base value is not zero.
Dat drift() {
    Dat d;
    d.sync = 1;
    d.vk = 2;
    d.nk = 4;
    d.sync_std = 9;
    return d;
}

// Covers each way to the clock used here: rounding, typing, the date dialog, the drift panel and
// "/t". In "Datum", 30 completes the day, 4 needs Enter for the month, and the last Enter follows
// the year. The two umlaut cases give the reason in different encodings and expect the same bytes
// on the screen.
INSTANTIATE_TEST_SUITE_P(
    Klick, UhrVerweigert,
    ::testing::Values(
        Verweigert{"Runden", Dat{}, ZEIT_OEFFNEN + "click 470 410\n"},
        Verweigert{"Starten", Dat{}, ZEIT_OEFFNEN + "click 470 380\nwait 300\n" + tasten("120000{Enter}")},
        Verweigert{"Datum", Dat{},
                   "wait 300\nclick 290 350\nwait 400\nclick 110 371\nwait 300\n" + tasten("304{Enter}1997") +
                       "key {Enter}\n"},
        Verweigert{"Sync", drift(), "wait 300\nclick 580 140\n"},
        Verweigert{"DirektT", Dat{}, "wait 300\n" + tasten("120000{Enter}"), {"/t"}},
        // The time service's refusal, its reason given as UTF-8 and as code page 437;
        // the screen shows it in code page 437 glyphs.
        Verweigert{"DienstGrund",
                   Dat{},
                   ZEIT_OEFFNEN + "click 470 380\nwait 300\n" + tasten("120000{Enter}"),
                   {},
                   {"--clock-denied-reason", "Die Netzzeit ist eingeschaltet (ausschalten: timedatectl)."},
                   "Die Netzzeit ist eingeschaltet (ausschalten: timedatectl)."},
        Verweigert{"DienstGrundUmlaut",
                   Dat{},
                   ZEIT_OEFFNEN + "click 470 410\n",
                   {},
                   {"--clock-denied-reason", "Zeitdienst: über das Netz gestellt"},
                   "Zeitdienst: \x81"
                   "ber das Netz gestellt"},
        Verweigert{"DienstGrundCp437",
                   Dat{},
                   ZEIT_OEFFNEN + "click 470 410\n",
                   {},
                   {"--clock-denied-reason",
                    "Zeitdienst: \x81"
                    "ber das Netz gestellt"},
                   "Zeitdienst: \x81"
                   "ber das Netz gestellt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
