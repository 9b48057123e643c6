// The daily run "taktboot --taeglich" on the simulated machine: the boot run's
// correction without a window and without a question; what the boot run would
// ask is left to the next boot run, and the journal line says so.
#include "tests/scenario/taktboot_fall.h"

namespace taktboot_test {
namespace {

// Every case: standard input may be nothing at all, the screen stays empty.
Fall taeglich(Fall f) {
    f.argumente = {"--taeglich"};
    f.e.bild_leer = true;
    f.e.nicht_out = {"TAKTWART"};
    return f;
}

class TaktbootTaeglich : public testing::TestWithParam<Fall> {};
TEST_P(TaktbootTaeglich, Lauf) { fall_pruefen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Faelle, TaktbootTaeglich,
    testing::Values(
        taeglich({.name = "ein_tag",
                  .at = "1997-01-15T12:00:00.00",
                  .e = {.dat = {{1, dat_zeile("Zeit", {12, 0, 2})},
                                {2, dat_zeile("Datum", {15, 1, 1997})},
                                {3, dat_zeile("Wochentag", {3})}},
                        .log = "settime 12:00:02.50\n",
                        .err = {"taktboot: Systemzeit um +2,5 s korrigiert (1 Tag seit dem letzten Lauf)\n"}}}),
        // Base value per elapsed day, extra value once per run.
        taeglich({.name = "vier_tage",
                  .at = "1997-01-18T12:00:00.00",
                  .dat = Dat{.zus = 1},
                  .e = {.dat = {{2, dat_zeile("Datum", {18, 1, 1997})}, {3, dat_zeile("Wochentag", {6})}},
                        .log = "settime 12:00:11.00\n",
                        .err = {"taktboot: Systemzeit um +11,0 s korrigiert (4 Tage seit dem letzten Lauf)\n"}}}),
        // Also with the report switched off: no banner on the screen.
        taeglich({.name = "ohne_anzeige",
                  .at = "1997-01-15T12:00:00.00",
                  .dat = Dat{.ohneanz = -1},
                  .e = {.log = "settime 12:00:02.50\n"}}),
        taeglich({.name = "gleicher_tag",
                  .at = "1997-01-15T12:00:00.00",
                  .dat = Dat{.tag = 15, .wt = 3},
                  .e = {.dat_unveraendert = true,
                        .log = "",
                        .err = {"taktboot: keine Korrektur: heute schon um 8:00:00 Uhr gelaufen\n"}}}),
        // The extra value would be applied once more by a run without report
        // on the same day; the daily run must not.
        taeglich({.name = "gleicher_tag_mit_zusatzwert",
                  .at = "1997-01-15T18:00:00.00",
                  .dat = Dat{.tag = 15, .wt = 3, .zus = 3, .ohneanz = -1},
                  .e = {.dat_unveraendert = true, .log = ""}}),
        // A due manual setting: corrected, but Manuell-Monat stays, so that
        // the next boot run still offers the setting.
        taeglich({.name = "manuell_faellig",
                  .at = "1997-01-15T12:00:00.00",
                  .dat = Dat{.monstellen = 1, .manuell = 1},
                  .e = {.dat = {{2, dat_zeile("Datum", {15, 1, 1997})},
                                {9, dat_zeile("Manuell-Monat", {1})},
                                {10, dat_zeile("Manuell.ein/aus", {1})}},
                        .log = "settime 12:00:02.50\n",
                        .err = {"taktboot: Systemzeit um +2,5 s korrigiert (1 Tag seit dem letzten Lauf); das manuelle "
                                "Stellen der Uhr ist fällig und bleibt dem nächsten Start\n"}}}),
        // With the manual setting off, the due month rolls on as in the boot run.
        taeglich({.name = "manuell_aus_faellig",
                  .at = "1997-02-03T12:00:00.00",
                  .dat = Dat{.tag = 2, .mon = 2, .wt = 7, .intervall = 3},
                  .e = {.dat = {{9, dat_zeile("Manuell-Monat", {5})}}, .log = "settime 12:00:02.50\n"}}),
        taeglich({.name = "korrekturwert_fehlt",
                  .at = "1997-01-15T12:00:00.00",
                  .dat = Dat{.vk = 0, .nk = 0},
                  .e = {.dat_unveraendert = true,
                        .log = "",
                        .err = {"taktboot: keine Korrektur: der Korrekturwert fehlt, er wird beim nächsten Start "
                                "abgefragt\n"}}}),
        // Midnight crossings: date and time set together, the day counted
        // saved, the date in the journal line.
        taeglich({.name = "mitternacht_vorwaerts",
                  .at = "1997-01-10T23:59:59.50",
                  .dat = Dat{.tag = 9, .wt = 4, .vk = 1, .nk = 0},
                  .e = {.dat = {{1, dat_zeile("Zeit", {23, 59, 59})},
                                {2, dat_zeile("Datum", {10, 1, 1997})},
                                {3, dat_zeile("Wochentag", {5})}},
                        .log = "settime 00:00:00.50\nsetdate 11.01.1997\n",
                        .err = {"taktboot: Systemzeit um +1,0 s korrigiert (1 Tag seit dem letzten Lauf); Datum auf "
                                "den 11.1.1997 gestellt\n"}}}),
        taeglich({.name = "mitternacht_rueckwaerts",
                  .at = "1997-01-13T00:00:01.00",
                  .dat = Dat{.tag = 12, .wt = 7, .vk = -2, .nk = 0},
                  .e = {.dat = {{1, dat_zeile("Zeit", {0, 0, 0})},
                                {2, dat_zeile("Datum", {13, 1, 1997})},
                                {3, dat_zeile("Wochentag", {1})}},
                        .log = "settime 23:59:59.00\nsetdate 12.01.1997\n"}}),
        // Where the boot run asks to confirm the date, the daily run asks
        // nothing: the calendar's date is set with the time.
        taeglich({.name = "mitternacht_vorwaerts_monatsende",
                  .at = "1997-01-31T23:59:59.50",
                  .dat = Dat{.tag = 30, .wt = 4, .vk = 1, .nk = 0},
                  .e = {.dat = {{1, dat_zeile("Zeit", {23, 59, 59})},
                                {2, dat_zeile("Datum", {31, 1, 1997})},
                                {3, dat_zeile("Wochentag", {5})}},
                        .log = "settime 00:00:00.50\nsetdate 01.02.1997\n",
                        .err = {"taktboot: Systemzeit um +1,0 s korrigiert (1 Tag seit dem letzten Lauf); Datum auf "
                                "den 1.2.1997 gestellt\n"}}}),
        taeglich({.name = "mitternacht_rueckwaerts_monatsanfang",
                  .at = "1997-02-01T00:00:01.00",
                  .dat = Dat{.tag = 31, .wt = 5, .monstellen = 3, .vk = -2, .nk = 0},
                  .e = {.dat = {{2, dat_zeile("Datum", {1, 2, 1997})}, {3, dat_zeile("Wochentag", {6})}},
                        .log = "settime 23:59:59.00\nsetdate 31.01.1997\n",
                        .err = {"Datum auf den 31.1.1997 gestellt"}}}),
        // The switch day: one hour on, no switch message on the screen.
        taeglich({.name = "sommerzeit",
                  .at = "2001-03-25T12:00:00.00",
                  .dat = vor_sommerzeit_2001,
                  .e = {.dat = {{1, dat_zeile("Zeit", {13, 0, 0})},
                                {4, dat_zeile("Umstelltag", {28, 10, 2001})},
                                {5, dat_zeile("sw-Kennung", {1})}},
                        .log = "settime 13:00:00.10\n",
                        .err = {"taktboot: Sommerzeit (+1 h), Systemzeit um +0,1 s korrigiert (1 Tag seit dem "
                                "letzten Lauf)\n"}}}),
        taeglich({.name = "winterzeit",
                  .at = "1997-10-26T12:00:00.00",
                  .dat = Dat{.tag = 25,
                             .mon = 10,
                             .wt = 6,
                             .swtag = 26,
                             .swmon = 10,
                             .swkenn = 1,
                             .automatik = 1,
                             .monstellen = 12,
                             .vk = 0,
                             .nk = 1},
                  .e = {.dat = {{4, dat_zeile("Umstelltag", {29, 3, 1998})}, {5, dat_zeile("sw-Kennung", {2})}},
                        .log = "settime 11:00:00.10\n",
                        .err = {"taktboot: Winterzeit (-1 h), Systemzeit um +0,1 s korrigiert"}}}),
        // No settings yet: the first boot run creates them with its welcome.
        taeglich(
            {.name = "erster_lauf",
             .at = "1997-01-15T12:00:00.00",
             .dat = std::nullopt,
             .e = {.log = "",
                   .dateien = {{"taktboot.DAT", std::nullopt}},
                   .err = {"taktboot: keine Korrektur: noch keine Einstellungen, der nächste Start legt sie an\n"}}}),
        taeglich({.name = "netzzeit",
                  .at = "1997-01-16T12:00:00.00",
                  .optionen = {"--ntp-synchronised"},
                  .e = {.dat = {{1, dat_zeile("Zeit", {12, 0, 0})},
                                {2, dat_zeile("Datum", {16, 1, 1997})},
                                {3, dat_zeile("Wochentag", {4})}},
                        .log = "",
                        .err = {"taktboot: keine Korrektur: die Systemzeit wird über das Netz gestellt (NTP)\n"}}})),
    fall_name);

// A refused clock ends the daily run like the boot run: message, exit code 9,
// nothing saved; the message is the only thing on the screen.
TEST(TaktbootTaeglich, UhrVerweigert) {
    Fall f{.name = "verweigert",
           .at = "1997-01-15T12:00:00.00",
           .argumente = {"--taeglich"},
           .optionen = {"--clock-denied"},
           .e = {.status = 9,
                 .out = {"Die Systemuhr darf nicht gestellt werden (keine Berechtigung)."},
                 .nicht_out = {"TAKTWART"},
                 .dat_unveraendert = true,
                 .log = "",
                 .err = {"taktboot: Die Systemuhr darf nicht gestellt werden (keine Berechtigung).\n"},
                 .nicht_err = {"korrigiert"}}};
    fall_pruefen(f);
}

// Thirty days of a machine that stays on, a daily run at noon and no boot:
// each day gets the base value once and the extra value once, the schedule of
// the manual setting (off) rolls on in February, and the boot run after them
// counts one day, not thirty.
TEST(TaktbootTaeglich, DreissigTageOhneStart) {
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{.zus = 1}.text());
    int tag = 15, mon = 1;
    for (int i = 0; i < 30; ++i) {
        char at[48];
        std::snprintf(at, sizeof at, "1997-%02d-%02dT12:00:00.00", mon, tag);
        SCOPED_TRACE(at);
        SimAufruf a;
        a.optionen = {"--at", at};
        a.argumente = {"--taeglich"};
        const SimLauf lauf = dir.starten(a);
        ASSERT_EQ(lauf.status, 1) << lauf.err;
        EXPECT_EQ(lauf.log, "settime 12:00:03.50\n");
        EXPECT_NE(lauf.err.find("Systemzeit um +3,5 s korrigiert (1 Tag seit dem letzten Lauf)"), std::string::npos)
            << lauf.err;
        EXPECT_EQ(lauf.screen.find_first_not_of('\n'), std::string::npos) << lauf.screen;
        const auto d = crlf_zeilen(dir.lesen("taktboot.DAT"));
        ASSERT_EQ(d.size(), 15u);
        EXPECT_EQ(d[0], dat_zeile("Zeit", {12, 0, 3}));
        EXPECT_EQ(d[1], dat_zeile("Datum", {tag, mon, 1997}));
        if (++tag > 31) {
            tag = 1;
            ++mon;
        }
    }
    EXPECT_EQ(crlf_zeilen(dir.lesen("taktboot.DAT"))[8], dat_zeile("Manuell-Monat", {3}));

    SimAufruf boot;
    boot.optionen = {"--at", "1997-02-14T08:00:00.00"};
    const SimLauf lauf = dir.starten(boot);
    EXPECT_EQ(lauf.status, 1) << lauf.err;
    EXPECT_EQ(lauf.log, "settime 08:00:03.50\n");
    EXPECT_NE(lauf.screen.find("Heute ist Freitag, der 14. Februar 1997"), std::string::npos) << lauf.screen;
}

}  // namespace
}  // namespace taktboot_test
