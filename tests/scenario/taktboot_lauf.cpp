// The boot run of taktboot on the simulated machine: the daily correction with
// its report, carries, midnight, summer/winter switch and date entry; the
// pauses of the report; the manual setting; the correction-value prompt.
#include "tests/scenario/taktboot_fall.h"

namespace taktboot_test {
namespace {

// Report window at cursor row 1: frame rows 2..11, title row 3, divider row 4.
const Text titel{3, 5, "TAKTWART      Version 4.00"};

class TaktbootKorrektur : public testing::TestWithParam<Fall> {};
// The log fixes the order of the steps: settime comes first and setdate follows only when the
// correction leaves the day. A moved date outside days 1..28 is not written but asked for, as with
// 28 + 1 = 29, or day 1 moved back. By then the time is already set, so ESC in the date dialog
// leaves a log with settime and no setdate. Cases that must not touch the clock at all state an
// empty log explicitly.
TEST_P(TaktbootKorrektur, Lauf) { fall_pruefen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Faelle, TaktbootKorrektur,
    testing::Values(
        // The worked examples: base value x days + extra value, carried.
        Fall{.name = "beispiel_plus_2_5",
             .at = "1997-01-15T08:00:00.80",
             .dat = Dat{.zus = 1},
             .e = {.bild = {titel,
                            {2, 1, "╔═"},
                            {2, 78, "═╗"},
                            {4, 1, "╟─"},
                            {4, 78, "─╢"},
                            {11, 1, "╚"},
                            {5, 5, "Heute ist Mittwoch, der 15. Januar 1997"},
                            {7, 5, "                    "},
                            {9, 5, "alte Systemzeit:      8:00:00 "},
                            {9, 40, "korrigierte Systemzeit:      8:00:04 "}},
                   .attrs = {{5, 5, "3F"}, {2, 1, "3F"}},
                   .dat = {{1, dat_zeile("Zeit", {8, 0, 4})},
                           {2, dat_zeile("Datum", {15, 1, 1997})},
                           {3, dat_zeile("Wochentag", {3})},
                           {11, dat_zeile("Grundwert", {2, 5})}},
                   .log = "settime 08:00:04.30\n"}},
        Fall{.name = "beispiel_minus_1_5_drei_tage",
             .at = "1997-01-17T10:00:00.20",
             .dat = Dat{.vk = -1, .nk = -5},
             .e = {.bild = {{5, 5, "Heute ist Freitag, der 17. Januar 1997"},
                            {7, 5, "Der Computer wurde 2 Tage nicht benutzt."},
                            {9, 40, "korrigierte Systemzeit:      9:59:55 "}},
                   .attrs = {{5, 5, "5F"}},
                   .dat = {{1, dat_zeile("Zeit", {9, 59, 55})}, {3, dat_zeile("Wochentag", {5})}},
                   .log = "settime 09:59:55.70\n"}},
        Fall{.name = "beispiel_minus_0_5",
             .at = "1997-01-15T12:00:00.20",
             .dat = Dat{.vk = 0, .nk = -5},
             .e = {.log = "settime 11:59:59.70\n"}},
        // Cursor low on the screen: the report scrolls up and stands in rows
        // 14..23, every line placed from where the window opened.
        Fall{.name = "bericht_unten_am_bildschirm",
             .at = "1997-01-17T10:00:00.20",
             .dat = Dat{.vk = -1, .nk = -5},
             .optionen = {"--cursor-row", "20"},
             .e = {.bild = {{14, 1, "╔═"},
                            {15, 5, "TAKTWART      Version 4.00"},
                            {16, 1, "╟─"},
                            {17, 5, "Heute ist Freitag, der 17. Januar 1997"},
                            {19, 5, "Der Computer wurde 2 Tage nicht benutzt."},
                            {21, 5, "alte Systemzeit:     10:00:00 "},
                            {21, 40, "korrigierte Systemzeit:      9:59:55 "},
                            {23, 1, "╚═"}},
                   .attrs = {{17, 5, "5F"}, {13, 5, "07"}},
                   .log = "settime 09:59:55.70\n"}},
        Fall{.name = "ein_tag_nicht_benutzt",
             .at = "1997-01-16T08:00:00.00",
             .e = {.bild = {{7, 5, "Der Computer wurde 1 Tag nicht benutzt."}}, .log = "settime 08:00:05.00\n"}},
        Fall{.name = "vier_tage_sonntag",
             .at = "1997-01-19T08:00:00.00",
             .e = {.bild = {{5, 5, "Heute ist Sonntag, der 19. Januar 1997"},
                            {7, 5, "Der Computer wurde 4 Tage nicht benutzt."}},
                   .attrs = {{5, 5, "7F"}},
                   .log = "settime 08:00:12.50\n"}},
        // Same day: message, nothing corrected, nothing saved.
        Fall{.name = "heute_schon_einmal",
             .at = "1997-01-15T12:00:00.00",
             .dat = Dat{.std = 7, .min = 5, .sec = 9, .tag = 15, .wt = 3},
             .e = {.bild = {{7, 5, "Der Computer wurde heute schon einmal um  7:05:09 Uhr eingeschaltet."},
                            {9, 5, "                    "}},
                   .dat_unveraendert = true,
                   .log = ""}},
        // Report off: the same-day test is part of the report, so kw_zus applies.
        Fall{.name = "heute_ohne_bericht",
             .dat = Dat{.tag = 15, .wt = 3, .zus = 3, .ohneanz = -1},
             .e = {.out = {" TAKTWART      Version 4.00\n"},
                   .dat = {{1, dat_zeile("Zeit", {8, 0, 3})}, {3, dat_zeile("Wochentag", {0})}},
                   .log = "settime 08:00:03.00\n"}},
        Fall{.name = "uebertrag_aufwaerts",
             .at = "1997-01-15T08:59:59.95",
             .dat = Dat{.vk = 0, .nk = 1},
             .e = {.log = "settime 09:00:00.05\n"}},
        Fall{.name = "uebertrag_abwaerts",
             .at = "1997-01-15T09:00:00.05",
             .dat = Dat{.vk = 0, .nk = -1},
             .e = {.log = "settime 08:59:59.95\n"}},
        // Midnight: date and time are set together. The day saved is the one
        // the run counted to, so the next run counts the next day once.
        Fall{.name = "mitternacht_vorwaerts",
             .at = "1997-01-10T23:59:59.50",
             .dat = Dat{.tag = 9, .wt = 4, .vk = 1, .nk = 0},
             .e = {.bild = {{9, 40, "korrigierte Systemzeit:      0:00:00 "}},
                   .dat = {{1, dat_zeile("Zeit", {23, 59, 59})},
                           {2, dat_zeile("Datum", {10, 1, 1997})},
                           {3, dat_zeile("Wochentag", {5})}},
                   .log = "settime 00:00:00.50\nsetdate 11.01.1997\n"}},
        // Monday back to Sunday: Monday stays the day counted.
        Fall{.name = "mitternacht_rueckwaerts",
             .at = "1997-01-13T00:00:01.00",
             .dat = Dat{.tag = 12, .wt = 7, .vk = -2, .nk = 0},
             .e = {.dat = {{1, dat_zeile("Zeit", {0, 0, 0})},
                           {2, dat_zeile("Datum", {13, 1, 1997})},
                           {3, dat_zeile("Wochentag", {1})}},
                   .log = "settime 23:59:59.00\nsetdate 12.01.1997\n"}},
        // Day 28 -> 29: the calendar gives 1.3., set with the time; the user
        // confirms it, and nothing more is set or saved.
        Fall{.name = "tag_28_datum_eingeben",
             .at = "1997-02-28T23:59:59.50",
             .dat = Dat{.tag = 27, .mon = 2, .wt = 4, .monstellen = 3, .vk = 1, .nk = 0},
             .keys = "01031997{Enter}",
             .e = {.bild = {{12, 5, " Bitte das aktuelle Datum eingeben."},
                            {14, 5, " Tag: 01"},
                            {15, 5, " Monat: 03"},
                            {16, 5, " Jahr: 1997"},
                            {18, 5, " Heute ist Samstag, der 1.3.1997 "},
                            {2, 1, " "}},
                   .dat = {{1, dat_zeile("Zeit", {23, 59, 59})},
                           {2, dat_zeile("Datum", {28, 2, 1997})},
                           {3, dat_zeile("Wochentag", {5})},
                           {9, dat_zeile("Manuell-Monat", {3})}},
                   .log = "settime 00:00:00.50\nsetdate 01.03.1997\n"}},
        // 29.2.1997 and 31.4. fail the calendar test and restart the dialog.
        Fall{
            .name = "tag_28_unmoegliches_datum",
            .at = "1997-02-28T23:59:59.50",
            .dat = Dat{.tag = 27, .mon = 2, .wt = 4, .monstellen = 3, .vk = 1, .nk = 0},
            .keys = "2902199731041997010319{BS}997{Enter}",
            .e = {.dat = {{2, dat_zeile("Datum", {28, 2, 1997})}}, .log = "settime 00:00:00.50\nsetdate 01.03.1997\n"}},
        Fall{.name = "tag_28_jahr_vor_1990",
             .at = "1997-02-28T23:59:59.50",
             .dat = Dat{.tag = 27, .mon = 2, .wt = 4, .monstellen = 3, .vk = 1, .nk = 0},
             .keys = "010319891997{Enter}",
             .e = {.log = "settime 00:00:00.50\nsetdate 01.03.1997\n"}},
        // The clock takes no year after 2099: asked again, not refused after
        // the corrected time has been set.
        Fall{.name = "tag_28_jahr_nach_2099",
             .at = "1997-02-28T23:59:59.50",
             .dat = Dat{.tag = 27, .mon = 2, .wt = 4, .monstellen = 3, .vk = 1, .nk = 0},
             .keys = "010321001997{Enter}",
             .e = {.dat = {{1, dat_zeile("Zeit", {23, 59, 59})}, {2, dat_zeile("Datum", {28, 2, 1997})}},
                   .log = "settime 00:00:00.50\nsetdate 01.03.1997\n"}},
        Fall{.name = "schalttag_1996",
             .at = "1996-02-28T23:59:59.50",
             .dat = Dat{.tag = 27, .mon = 2, .jahr = 1996, .wt = 2, .swjahr = 1996, .monstellen = 3, .vk = 1, .nk = 0},
             .keys = "29021996{Enter}",
             .e = {.bild = {{18, 5, " Heute ist Donnerstag, der 29.2.1996 "}},
                   .dat = {{2, dat_zeile("Datum", {28, 2, 1996})}, {3, dat_zeile("Wochentag", {3})}},
                   .log = "settime 00:00:00.50\nsetdate 29.02.1996\n"}},
        Fall{.name = "schalttag_2000",
             .at = "2000-02-28T23:59:59.50",
             .dat = Dat{.tag = 27, .mon = 2, .jahr = 2000, .wt = 7, .swjahr = 2000, .monstellen = 3, .vk = 1, .nk = 0},
             .keys = "29022000{Enter}",
             .e = {.bild = {{18, 5, " Heute ist Dienstag, der 29.2.2000 "}},
                   .dat = {{2, dat_zeile("Datum", {28, 2, 2000})}, {3, dat_zeile("Wochentag", {1})}},
                   .log = "settime 00:00:00.50\nsetdate 29.02.2000\n"}},
        // ESC keeps the calendar's date, set with the time: the clock is
        // never a day off, never on 29.2.1997.
        Fall{.name = "tag_28_esc",
             .at = "1997-02-28T23:59:59.50",
             .dat = Dat{.tag = 27, .mon = 2, .wt = 4, .monstellen = 3, .vk = 1, .nk = 0},
             .keys = "{Esc}",
             .e = {.dat = {{2, dat_zeile("Datum", {28, 2, 1997})}, {3, dat_zeile("Wochentag", {5})}},
                   .log = "settime 00:00:00.50\nsetdate 01.03.1997\n"}},
        // Day 1 -> 0: the calendar gives 31.1., confirmed. The run in
        // February makes the manual month due and advances it; the confirmed
        // date changes nothing more.
        Fall{.name = "tag_1_zurueck",
             .at = "1997-02-01T00:00:01.00",
             .dat = Dat{.tag = 31, .mon = 1, .wt = 5, .vk = -2, .nk = 0},
             .keys = "31011997{Enter}",
             .e = {.dat = {{1, dat_zeile("Zeit", {0, 0, 0})},
                           {2, dat_zeile("Datum", {1, 2, 1997})},
                           {3, dat_zeile("Wochentag", {6})},
                           {9, dat_zeile("Manuell-Monat", {3})}},
                   .log = "settime 23:59:59.00\nsetdate 31.01.1997\n"}},
        // Summer time at 23:30 on the switch Sunday gives 00:30 on Monday; the
        // Sunday is the day counted.
        Fall{.name = "sommerzeit_um_2330",
             .at = "2001-03-25T23:30:00.00",
             .dat = vor_sommerzeit_2001,
             .e = {.bild = {{10, 5, "Automatische Zeitumstellung auf Sommerzeit"},
                            {9, 40, "korrigierte Systemzeit:      0:30:00 "}},
                   .dat = {{2, dat_zeile("Datum", {25, 3, 2001})},
                           {3, dat_zeile("Wochentag", {7})},
                           {4, dat_zeile("Umstelltag", {28, 10, 2001})},
                           {5, dat_zeile("sw-Kennung", {1})}},
                   .log = "settime 00:30:00.10\nsetdate 26.03.2001\n"}},
        // On 30.3.1997 the same switch leads to day 31, which the user confirms.
        Fall{.name = "sommerzeit_um_2330_am_30",
             .at = "1997-03-30T23:30:00.00",
             .dat = Dat{.tag = 29, .mon = 3, .wt = 6, .automatik = 1, .monstellen = 4, .vk = 0, .nk = 1},
             .keys = "31031997{Enter}",
             .e = {.bild = {{18, 5, " Heute ist Montag, der 31.3.1997 "}},
                   .dat = {{2, dat_zeile("Datum", {30, 3, 1997})},
                           {3, dat_zeile("Wochentag", {7})},
                           {4, dat_zeile("Umstelltag", {26, 10, 1997})},
                           {5, dat_zeile("sw-Kennung", {1})}},
                   .log = "settime 00:30:00.10\nsetdate 31.03.1997\n"}},
        Fall{.name = "winterzeit",
             .at = "1997-11-03T08:00:00.00",
             .dat = Dat{.tag = 2,
                        .mon = 11,
                        .wt = 7,
                        .swtag = 26,
                        .swmon = 10,
                        .swkenn = 1,
                        .automatik = 1,
                        .monstellen = 12,
                        .vk = 0,
                        .nk = 1},
             .e = {.bild = {{10, 5, "Automatische Zeitumstellung auf Winterzeit"}},
                   .dat = {{4, dat_zeile("Umstelltag", {29, 3, 1998})}, {5, dat_zeile("sw-Kennung", {2})}},
                   .log = "settime 07:00:00.10\n"}},
        // Signs that disagree: message, key, exit 9, nothing set or saved.
        Fall{.name = "vorzeichen_falsch",
             .dat = Dat{.vk = 2, .nk = -3},
             .e = {.status = 9,
                   .bild = {{10, 5, "Parameter grund_vk/grund_nk stimmt nicht."}},
                   .dat_unveraendert = true,
                   .log = ""}},
        Fall{.name = "vorzeichen_falsch_ohne_bericht",
             .dat = Dat{.vk = -2, .nk = 3, .ohneanz = -1},
             .e = {.status = 9, .nicht_out = {"TAKTWART"}, .dat_unveraendert = true, .log = ""}},
        // The system refuses to set the clock: exit 9, nothing saved, so the
        // next privileged run applies the whole correction.
        Fall{.name = "uhr_verweigert",
             .optionen = {"--clock-denied"},
             .e = {.status = 9,
                   .out = {"Die Systemuhr darf nicht gestellt werden"},
                   .dat_unveraendert = true,
                   .log = ""}},
        Fall{.name = "uhr_verweigert_ohne_bericht",
             .dat = Dat{.ohneanz = -1},
             .optionen = {"--clock-denied"},
             .e = {.status = 9,
                   .out = {"Die Systemuhr darf nicht gestellt werden"},
                   .nicht_out = {"TAKTWART"},
                   .dat_unveraendert = true,
                   .log = ""}},
        // The hardware clock refuses while the system clock is set: the day is
        // done all the same, saved, and the refusal is a warning.
        Fall{.name = "hardware_uhr_verweigert",
             .optionen = {"--rtc", "refusing"},
             .e = {.bild = {{12, 1, "Die Hardware-Uhr /dev/rtc0 lässt sich nicht stellen (Gerät belegt)."}},
                   .dat = {{1, dat_zeile("Zeit", {8, 0, 2})}, {2, dat_zeile("Datum", {15, 1, 1997})}},
                   .log = "settime 08:00:02.50\n",
                   .err = {"<4>taktboot: Die Hardware-Uhr /dev/rtc0 lässt sich nicht stellen (Gerät belegt). Die "
                           "Systemzeit ist gestellt, der Lauf gespeichert.\n",
                           "taktboot: Systemzeit um +2,5 s korrigiert (1 Tag seit dem letzten Lauf)\n"}}},
        Fall{.name = "hardware_uhr_verweigert_ohne_bericht",
             .dat = Dat{.ohneanz = -1},
             .optionen = {"--rtc", "refusing"},
             .e = {.out = {"TAKTWART      Version 4.00\nDie Hardware-Uhr /dev/rtc0 lässt sich nicht stellen"},
                   .dat = {{2, dat_zeile("Datum", {15, 1, 1997})}},
                   .log = "settime 08:00:02.50\n",
                   .err = {"<4>taktboot: Die Hardware-Uhr"}}},
        Fall{.name = "datum_vor_letztem_lauf",
             .at = "1997-01-13T08:00:00.00",
             .e = {.status = 1,
                   .out = {"\n Das Datum der Uhr ist falsch eingestellt. Bitte kontrollieren ...\n"},
                   .dat_unveraendert = true,
                   .log = ""}},
        // A last run no program writes is damage, whatever it would count to:
        // "wurde manipuliert", exit 9, the file as it was, the clock untouched.
        Fall{.name = "letzter_lauf_zweistelliges_jahr",
             .dat = Dat{.tag = 2, .mon = 3, .jahr = 24},
             .e = {.status = 9, .out = {"wurde manipuliert"}, .dat_unveraendert = true, .log = ""}},
        Fall{.name = "letzter_lauf_negatives_jahr",
             .dat = Dat{.jahr = -5},
             .e = {.status = 9, .out = {"wurde manipuliert"}, .dat_unveraendert = true, .log = ""}},
        Fall{.name = "letzter_lauf_vor_1990",
             .dat = Dat{.jahr = 1989},
             .e = {.status = 9, .out = {"wurde manipuliert"}, .dat_unveraendert = true, .log = ""}},
        Fall{.name = "letzter_lauf_nach_2099",
             .dat = Dat{.jahr = 2100},
             .e = {.status = 9,
                   .out = {"wurde manipuliert"},
                   .nicht_out = {"Uhr ist falsch"},
                   .dat_unveraendert = true,
                   .log = ""}},
        Fall{.name = "letzter_lauf_31_april",
             .dat = Dat{.tag = 31, .mon = 4, .jahr = 1996},
             .e = {.status = 9, .out = {"wurde manipuliert"}, .dat_unveraendert = true, .log = ""}},
        Fall{.name = "letzter_lauf_monat_13",
             .dat = Dat{.tag = 1, .mon = 13, .jahr = 1996},
             .e = {.status = 9, .out = {"wurde manipuliert"}, .dat_unveraendert = true, .log = ""}},
        Fall{.name = "letzter_lauf_tag_0",
             .dat = Dat{.tag = 0, .mon = 1, .jahr = 1997},
             .e = {.status = 9, .out = {"wurde manipuliert"}, .dat_unveraendert = true, .log = ""}},
        // A last run ahead of the clock is the clock's fault, as ever.
        Fall{.name = "letzter_lauf_in_der_zukunft",
             .dat = Dat{.tag = 1, .mon = 1, .jahr = 2030},
             .e = {.status = 1,
                   .out = {"Das Datum der Uhr ist falsch eingestellt"},
                   .dat_unveraendert = true,
                   .log = ""}},
        // Three and a half days in one run: whole days go into the date; the
        // day counted stays the reading's.
        Fall{.name = "mehrere_tage_vorwaerts",
             .at = "1997-01-10T08:00:00.00",
             .dat = Dat{.tag = 10, .mon = 12, .jahr = 1996, .wt = 2, .vk = 9999, .nk = 0},
             .e = {.bild = {{7, 5, "Der Computer wurde 30 Tage nicht benutzt."},
                            {9, 40, "korrigierte Systemzeit:     22:06:09 "}},
                   .dat = {{1, dat_zeile("Zeit", {23, 59, 59})},
                           {2, dat_zeile("Datum", {10, 1, 1997})},
                           {3, dat_zeile("Wochentag", {5})}},
                   .log = "settime 22:06:09.00\nsetdate 13.01.1997\n"}},
        Fall{.name = "mehrere_tage_zurueck_datum_eingeben",
             .at = "1997-01-02T08:00:00.00",
             .dat = Dat{.tag = 2, .mon = 12, .jahr = 1996, .wt = 1, .vk = -9999, .nk = 0},
             .keys = "29121996{Enter}",
             .e = {.dat = {{1, dat_zeile("Zeit", {0, 0, 0})},
                           {2, dat_zeile("Datum", {2, 1, 1997})},
                           {3, dat_zeile("Wochentag", {4})},
                           {9, dat_zeile("Manuell-Monat", {2})}},
                   .log = "settime 17:53:51.00\nsetdate 29.12.1996\n"}},
        // Cancelled: the calendar's date stays set, and the day saved is the
        // one counted, so the next run does not count these days again.
        Fall{.name = "mehrere_tage_zurueck_esc",
             .at = "1997-01-02T08:00:00.00",
             .dat = Dat{.tag = 2, .mon = 12, .jahr = 1996, .wt = 1, .vk = -9999, .nk = 0},
             .keys = "{Esc}",
             .e = {.dat = {{2, dat_zeile("Datum", {2, 1, 1997})}, {3, dat_zeile("Wochentag", {4})}},
                   .log = "settime 17:53:51.00\nsetdate 29.12.1996\n"}},
        // Eight years at 9999 s a day: far beyond 16 bits, no impossible time.
        Fall{.name = "acht_jahre_extrem",
             .at = "2005-01-01T08:00:00.00",
             .dat = Dat{.tag = 1, .mon = 1, .jahr = 1997, .wt = 3, .swjahr = 2005, .vk = 9999, .nk = 9},
             .keys = "{Esc}",
             .e = {.dat = {{1, dat_zeile("Zeit", {23, 59, 59})}, {2, dat_zeile("Datum", {1, 1, 2005})}},
                   .log = "settime 12:35:07.80\nsetdate 05.12.2005\n"}}),
    fall_name);

// The pause after the report, measured on the virtual clock: nothing before
// setting the clock waits, so the run ends ohneanz seconds after it.
struct Pause {
    // Written unchanged into the DAT file. Among the values tested, 1 to 4 pause for that many
    // seconds, while 0, 5 and -1 do not pause.
    int ohneanz;
    // Milliseconds of virtual time, not real time, so a pause of 4000 does not slow the test by
    // four seconds. It must be 0 or well above the 100 ms margin that the test puts on either side
    // of it.
    int ms;  // expected pause
};

// googletest finds this function through the namespace of Pause, so it has to stay beside the
// struct. Without it a failing case would be printed as raw bytes. The expected pause is left out
// because ohneanz already identifies the case.
void PrintTo(const Pause& p, std::ostream* os) { *os << "ohneanz " << p.ohneanz; }

// Kept apart from the Fall suites because a pause cannot be read from one finished run. It is
// narrowed down by two runs with different time limits, which a Fall with its single set of
// expectations does not describe.
class TaktbootAnzeigedauer : public testing::TestWithParam<Pause> {};

// The pause is bracketed: a run limited to 100 ms less than the expected pause must be cut off,
// and one limited to 100 ms more must end by itself. For ohneanz 3 the limits are 2900 and 3100
// ms, so a pause that is too long fails the second run and one that is too short fails the first.
// This works only while nothing before the pause uses up virtual time worth mentioning; a new wait
// earlier in the boot run would shift both limits.
TEST_P(TaktbootAnzeigedauer, EndetNachDerPause) {
    const Pause p = GetParam();
    // The short limit comes first, then the long one. Neither can equal the expected pause, so the
    // comparisons below split the runs cleanly into cut off and finished.
    for (int grenze : {p.ms - 100, p.ms + 100}) {
        // With no pause expected the lower limit would be -100 ms, which is no usable time. Those
        // cases keep only the upper run, which shows that the program ends within 100 ms.
        if (grenze < 0) continue;
        // Both passes go through the same EXPECT lines, so the limit has to be added to a failure
        // message to tell which of the two runs went wrong.
        SCOPED_TRACE("limit " + std::to_string(grenze) + " ms");
        // A new directory for each limit. A run saves its date in the DAT file, and a second run
        // on that file could count 0 days instead of 1 and set a different time.
        SimVerzeichnis dir;
        // Only ohneanz differs from the default values of Dat. Base value and last run therefore
        // stay the same for every case, which is what allows one fixed log line to be expected
        // below.
        dir.schreiben("taktboot.DAT", Dat{.ohneanz = p.ohneanz}.text());
        SimAufruf a;
        // The division uses 1000.0 because an integer division would turn 900 ms into 0 and 1100
        // ms into 1, losing the margins. to_string writes the result with six decimals, so 900
        // becomes "0.900000".
        a.optionen = {"--limit", std::to_string(grenze / 1000.0)};
        SimLauf lauf = dir.starten(a);
        // Status 99 stands for a run stopped by the limit, 1 for a correction run that reached its
        // own end. With ohneanz 1 the limit of 900 ms expects 99 and that of 1100 ms expects 1.
        // The program's error output is added to the message on failure.
        EXPECT_EQ(lauf.status, grenze < p.ms ? 99 : 1) << lauf.err;
        if (grenze > p.ms) {
            // One day at the default 2.5 s moves 08:00:00 to 08:00:02.50. Checking it in the
            // finished run makes sure that the program did not end early for another reason, such
            // as an error before the clock was set. It also shows that the length of the pause has
            // no effect on the correction.
            EXPECT_EQ(lauf.log, "settime 08:00:02.50\n");
        }
    }
}

// The values lie on both sides of each edge: 0 and 1 around the start of the pausing range, 4 and
// 5 around its end, and -1 for the report switched off. A new value needs its pause in
// milliseconds and must not repeat an ohneanz already listed, since the test names are built from
// it alone.
INSTANTIATE_TEST_SUITE_P(Faelle, TaktbootAnzeigedauer,
                         testing::Values(Pause{0, 0}, Pause{1, 1000}, Pause{3, 3000}, Pause{4, 4000}, Pause{5, 0},
                                         Pause{-1, 0}),
                         [](const testing::TestParamInfo<Pause>& i) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so a minus sign is spelled out and the number negated: -1
                             // becomes "ohneanz_minus_1". The std::string around the choice is
                             // needed because two character pointers cannot be joined with +.
                             return "ohneanz_" + std::string(i.param.ohneanz < 0 ? "minus_" : "") +
                                    std::to_string(i.param.ohneanz < 0 ? -i.param.ohneanz : i.param.ohneanz);
                         });

// Manual setting window at cursor row 1: frame rows 2..14, interval text row
// 5, time dialog from row 6, question row 12.
const Dat faellig{.monstellen = 1, .manuell = 1};

// The setting is due once the clock's month has reached monstellen, and the month then moves on by
// the interval. From 1 it goes to 2 with the monthly interval and to 5 with an interval of 4.
// Missed months are skipped in the same run: in July, 5 moves past 6 and 7 to 8. The month is
// advanced even when manuell is 0 or the user presses ESC, so the dialog does not return at the
// next boot of the same month.
class TaktbootManuell : public testing::TestWithParam<Fall> {};
// The clock is set as soon as the seconds are entered, before the question is asked. Answering n
// therefore does not restore the old time; it leads to a second entry, and the log holds one
// settime line per attempt. No daily correction is added in such a run, and it ends with status 0
// where a correction run ends with 1. If the clock refuses the time, the status is 9 and the DAT
// file stays as it was, so the setting is still due at the next boot.
TEST_P(TaktbootManuell, Lauf) { fall_pruefen(GetParam()); }

// The key strings depend on how the fields end. Hour and minute move on after two digits, so
// "0930" already stands in the seconds. The seconds need {Enter} after two digits, because a third
// is still taken: in "093012045" the 120 is refused and 45 is the new entry. A refused value
// repeats only its own field, as "25093000" shows with the hour. At the question only j, n and
// {Enter} count, with {Enter} meaning j; the J and x in "Jxj" each give one beep and leave the
// question open.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TaktbootManuell,
    testing::Values(
        Fall{.name = "stellen_und_bestaetigen",
             .dat = faellig,
             .keys = "093000{Enter}j",
             .e = {.status = 0,
                   .bild = {{3, 6, "TAKTWART      Version 4.00"},
                            {4, 1, "├─"},
                            {5, 6, "Automatisches Stellen der Uhr jeden Monat."},
                            {6, 5, " Bitte die aktuelle Zeit eingeben."},
                            {8, 5, " Stunde: 09"},
                            {9, 5, " Minute: 30"},
                            {10, 5, " Sekunde: 00"},
                            {12, 5, " Ist die neue Systemzeit richtig? [j,n]      9:30:00 "},
                            {14, 1, "└"}},
                   .attrs = {{6, 5, "4F"}, {2, 1, "4F"}},
                   .dat = {{1, dat_zeile("Zeit", {9, 30, 0})},
                           {9, dat_zeile("Manuell-Monat", {2})},
                           {11, dat_zeile("Grundwert", {2, 5})}},
                   .log = "settime 09:30:00.00\n"}},
        // From cursor row 11 the window opens after row 9: rows 10..22.
        Fall{.name = "fenster_ab_zeile_11",
             .dat = faellig,
             .keys = "093000{Enter}j",
             .optionen = {"--cursor-row", "11"},
             .e = {.status = 0,
                   .bild = {{10, 1, "┌─"},
                            {11, 6, "TAKTWART      Version 4.00"},
                            {12, 1, "├─"},
                            {13, 6, "Automatisches Stellen der Uhr jeden Monat."},
                            {14, 5, " Bitte die aktuelle Zeit eingeben."},
                            {16, 5, " Stunde: 09"},
                            {17, 5, " Minute: 30"},
                            {18, 5, " Sekunde: 00"},
                            {20, 5, " Ist die neue Systemzeit richtig? [j,n]      9:30:00 "},
                            {22, 1, "└"}},
                   .log = "settime 09:30:00.00\n"}},
        Fall{.name = "intervall_4",
             .dat = Dat{.intervall = 4, .monstellen = 1, .manuell = 1},
             .keys = "{Esc}",
             .e = {.status = 0,
                   .bild = {{5, 6, "Automatisches Stellen der Uhr alle 4 Monate."}},
                   .dat = {{8, dat_zeile("Manuell-Intervall", {4})}, {9, dat_zeile("Manuell-Monat", {5})}},
                   .log = ""}},
        Fall{.name = "nein_dann_ja",
             .dat = faellig,
             .keys = "093000{Enter}n101500{Enter}j",
             .e = {.status = 0,
                   .dat = {{1, dat_zeile("Zeit", {10, 15, 0})}},
                   .log = "settime 09:30:00.00\nsettime 10:15:00.00\n"}},
        // ESC leaves the clock alone and still counts as done for this interval.
        Fall{.name = "esc_in_der_stunde",
             .dat = faellig,
             .keys = "{Esc}",
             .e = {.status = 0,
                   .dat = {{1, dat_zeile("Zeit", {8, 0, 0})}, {9, dat_zeile("Manuell-Monat", {2})}},
                   .log = ""}},
        Fall{.name = "esc_in_der_sekunde",
             .dat = faellig,
             .keys = "0930{Esc}",
             .e = {.status = 0, .dat = {{1, dat_zeile("Zeit", {8, 0, 0})}}, .log = ""}},
        Fall{.name = "stunde_25_wird_wiederholt",
             .dat = faellig,
             .keys = "25093000{Enter}j",
             .e = {.status = 0, .log = "settime 09:30:00.00\n"}},
        Fall{.name = "sekunde_120_wird_wiederholt",
             .dat = faellig,
             .keys = "093012045{Enter}j",
             .e = {.status = 0, .log = "settime 09:30:45.00\n"}},
        Fall{.name = "grosses_J_piept",
             .dat = faellig,
             .keys = "093000{Enter}Jxj",
             .e = {.status = 0, .out = {"\a\a"}, .log = "settime 09:30:00.00\n"}},
        Fall{.name = "enter_bestaetigt",
             .dat = faellig,
             .keys = "093000{Enter}{Enter}",
             .e = {.status = 0, .nicht_out = {"\a"}, .log = "settime 09:30:00.00\n"}},
        // An empty field keeps that field of the clock's time.
        Fall{.name = "leere_felder_behalten_die_uhrzeit",
             .at = "1997-01-15T08:17:42.00",
             .dat = faellig,
             .keys = "{Enter}30{Enter}j",
             .e = {.status = 0, .log = "settime 08:30:42.00\n"}},
        // The typed second exactly, whatever hundredths the clock had.
        Fall{.name = "hundertstel_der_alten_uhr_fallen_weg",
             .at = "1997-01-15T08:17:42.87",
             .dat = faellig,
             .keys = "080010{Enter}j",
             .e = {.status = 0, .log = "settime 08:00:10.00\n"}},
        // Input ends at the question: the time stays set, the run ends.
        Fall{.name = "eingabe_endet_bei_der_frage",
             .dat = faellig,
             .keys = "093000{Enter}",
             .e = {.status = 0, .dat = {{9, dat_zeile("Manuell-Monat", {2})}}, .log = "settime 09:30:00.00\n"}},
        // The manual setting comes before the missing correction value.
        Fall{.name = "vorrang_vor_korrekturwert",
             .dat = Dat{.monstellen = 1, .manuell = 1, .vk = 0, .nk = 0},
             .keys = "093000{Enter}j",
             .e = {.status = 0,
                   .nicht_out = {"Korrekturwert"},
                   .dat = {{11, dat_zeile("Grundwert", {0, 0})}},
                   .log = "settime 09:30:00.00\n"}},
        // Due but switched off: the correction runs, the month still advances.
        Fall{.name = "faellig_aber_aus",
             .dat = Dat{.monstellen = 1, .manuell = 0},
             .e = {.status = 1, .dat = {{9, dat_zeile("Manuell-Monat", {2})}}, .log = "settime 08:00:02.50\n"}},
        // Missed months are made up at once: July with monstellen 5.
        Fall{.name = "nachgeholt_im_juli",
             .at = "1997-07-15T08:00:00.00",
             .dat = Dat{.tag = 14, .mon = 7, .wt = 1, .monstellen = 5, .manuell = 1},
             .keys = "{Esc}",
             .e = {.status = 0, .dat = {{9, dat_zeile("Manuell-Monat", {8})}}, .log = ""}},
        Fall{.name = "uhr_verweigert",
             .dat = faellig,
             .keys = "093000{Enter}j",
             .optionen = {"--clock-denied"},
             .e = {.status = 9,
                   .out = {"Die Systemuhr darf nicht gestellt werden"},
                   .dat_unveraendert = true,
                   .log = ""}}),
    fall_name);

// No correction value yet: window rows 2..9 at cursor row 1, entry row 7.
const Dat ohne_wert{.vk = 0, .nk = 0};

// The prompt appears when both parts of the base value are 0, provided no manual setting is due,
// since that one goes first. A run that asks for the value corrects nothing, and the saved date
// stays at the last run. If -0.5 is entered on 15.1.1997 and the next boot is on the 16th, the
// days are counted from the 14th: 2 days, or -1.0 s.
class TaktbootKorrekturwert : public testing::TestWithParam<Fall> {};
// Three outcomes have to be kept apart. An accepted value is written to the base value line only,
// with the time and date lines left alone. ESC leaves the whole file unchanged. An empty entry
// counts as accepted and stores 0 and 0, the very state that opens this window, so the prompt will
// come again.
TEST_P(TaktbootKorrekturwert, Lauf) { fall_pruefen(GetParam()); }

// The entry ends by itself after the digit behind the point, which is why "-1.5" needs no {Enter}.
// After four digits the point is supplied: "12345" is shown and saved as 1234.5. In
// "0{Enter}0.0-0.5" the first zero is refused at {Enter} and the second after its last digit, so
// the characters that follow already belong to the third entry. Negative values are stored with
// the sign in both parts, -12.5 as -12 and -5, which is the form the daily correction demands.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TaktbootKorrekturwert,
    testing::Values(Fall{.name = "null_wird_wiederholt",
                         .dat = ohne_wert,
                         .keys = "0{Enter}0.0-0.5",
                         .e = {.bild = {{4, 4, "TAKTWART      Version 4.00"},
                                        {5, 4, "Der Korrekturwert fehlt. Bitte eingeben ..."},
                                        {7, 4, "Korrekturwert: -0.5    Sekunden"},
                                        {8, 4, "Ab morgen wird der eben eingegebene Korrekturwert benutzt."}},
                               .attrs = {{5, 4, "3B"}},
                               // No clock set: the last run stays, the next run counts from it.
                               .dat = {{1, dat_zeile("Zeit", {8, 0, 0})},
                                       {2, dat_zeile("Datum", {14, 1, 1997})},
                                       {11, dat_zeile("Grundwert", {0, -5})}},
                               .log = ""}},
                    // From cursor row 20 the window scrolls up into rows 15..22.
                    Fall{.name = "fenster_unten_am_bildschirm",
                         .dat = ohne_wert,
                         .keys = "-1.5",
                         .optionen = {"--cursor-row", "20"},
                         .e = {.bild = {{15, 1, "┌─"},
                                        {17, 4, "TAKTWART      Version 4.00"},
                                        {18, 4, "Der Korrekturwert fehlt. Bitte eingeben ..."},
                                        {20, 4, "Korrekturwert: -1.5    Sekunden"},
                                        {21, 4, "Ab morgen wird der eben eingegebene Korrekturwert benutzt."},
                                        {22, 1, "└"}},
                               .dat = {{11, dat_zeile("Grundwert", {-1, -5})}}}},
                    Fall{.name = "minus_12_5",
                         .dat = ohne_wert,
                         .keys = "-12.5",
                         .e = {.dat = {{11, dat_zeile("Grundwert", {-12, -5})}}, .log = ""}},
                    Fall{.name = "vier_stellen_mit_punkt",
                         .dat = ohne_wert,
                         .keys = "12345",
                         .e = {.bild = {{7, 4, "Korrekturwert: 1234.5  Sekunden"}},
                               .dat = {{11, dat_zeile("Grundwert", {1234, 5})}}}},
                    Fall{.name = "esc_speichert_nichts",
                         .dat = ohne_wert,
                         .keys = "{Esc}",
                         .e = {.bild = {{7, 4, "ESC: dieses Feld kommt beim nächsten Start wieder!       taste"}},
                               .dat_unveraendert = true,
                               .log = ""}},
                    Fall{.name = "leere_eingabe_speichert_null",
                         .dat = ohne_wert,
                         .keys = "{Enter}",
                         .e = {.bild = {{8, 4, "Ab morgen wird der eben eingegebene Korrekturwert benutzt."}},
                               .dat = {{1, dat_zeile("Zeit", {8, 0, 0})},
                                       {2, dat_zeile("Datum", {14, 1, 1997})},
                                       {11, dat_zeile("Grundwert", {0, 0})}},
                               .log = ""}}),
    fall_name);

}  // namespace
}  // namespace taktboot_test
