// Boots after a year or more off that land in the autumn month before its
// switch-over Sunday: the summer time still holds, so no hour is moved and the
// next switch-over is this year's autumn one. On the Sunday itself the winter
// time starts. Both end months, several years.
#include "tests/scenario/taktboot_fall.h"

namespace taktboot_test {
namespace {

// 42 blanks are exactly the length of either switch-over message, so the check covers the whole
// place where one would stand. A shorter text could miss the rest of a message.
const Text keine_meldung{10, 5, std::string(42, ' ')};
// Goes with an hour taken off and the state 2 saved.
const Text winter{10, 5, "Automatische Zeitumstellung auf Winterzeit"};
// Goes with an hour added and the state 1 saved.
const Text sommer{10, 5, "Automatische Zeitumstellung auf Sommerzeit"};

// Last run on `t.m.j` (weekday `wt`) in the given switch state; 0.1 s a day.
Dat zuletzt(int t, int m, int j, int wt, int swtag, int swmon, int swjahr, int swkenn, int so_ende) {
    // The switch date is the one that was next when the computer was last used, so in these cases
    // it lies in an earlier year than the boot. swkenn is 1 while summer time holds and 2 in
    // winter time; so_ende is the month in which summer time ends, 9 or 10. The small rate makes
    // the days readable in the log: 40.0 s means 400 days.
    return Dat{.tag = t,
               .mon = m,
               .jahr = j,
               .wt = wt,
               .swtag = swtag,
               .swmon = swmon,
               .swjahr = swjahr,
               .swkenn = swkenn,
               .so_ende = so_ende,
               .automatik = 1,
               .vk = 0,
               .nk = 1};
}

// Takes the state after the run: the next switch-over and the time now in force.
std::map<int, std::string> umstelltag(int t, int m, int j, int kenn) {
    // Both lines are checked together, because a correct next date with the wrong state would move
    // the hour the wrong way next time.
    return {{4, dat_zeile("Umstelltag", {t, m, j})}, {5, dat_zeile("sw-Kennung", {kenn})}};
}

class TaktbootNachholen : public testing::TestWithParam<Fall> {};
TEST_P(TaktbootNachholen, Lauf) { fall_pruefen(GetParam()); }

// The seconds prove the day count and the hour proves the switch. From 20.9.1996 to 25.10.1997 is
// 400 days, so 08:00:40.00 with no hour moved; one day later it is 401 days and an hour less,
// 07:00:40.10. In the case that starts in winter time three switch-overs were missed, spring,
// autumn and spring, yet only one hour is added: 632 days give 63.2 s, hence 09:01:03.20.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TaktbootNachholen,
    testing::Values(
        Fall{.name = "oktober_1997_vor_dem_sonntag",
             .at = "1997-10-25T08:00:00.00",
             .dat = zuletzt(20, 9, 1996, 5, 27, 10, 1996, 1, 10),
             .e = {.bild = {keine_meldung}, .dat = umstelltag(26, 10, 1997, 1), .log = "settime 08:00:40.00\n"}},
        Fall{.name = "oktober_1997_am_sonntag",
             .at = "1997-10-26T08:00:00.00",
             .dat = zuletzt(20, 9, 1996, 5, 27, 10, 1996, 1, 10),
             .e = {.bild = {winter}, .dat = umstelltag(29, 3, 1998, 2), .log = "settime 07:00:40.10\n"}},
        Fall{.name = "oktober_1997_winterzeit_seit_1996",
             .at = "1997-10-25T08:00:00.00",
             .dat = zuletzt(1, 2, 1996, 4, 31, 3, 1996, 2, 10),
             .e = {.bild = {sommer}, .dat = umstelltag(26, 10, 1997, 1), .log = "settime 09:01:03.20\n"}},
        Fall{.name = "oktober_1996_vor_dem_sonntag",
             .at = "1996-10-25T08:00:00.00",
             .dat = zuletzt(1, 6, 1995, 4, 29, 10, 1995, 1, 10),
             .e = {.bild = {keine_meldung}, .dat = umstelltag(27, 10, 1996, 1), .log = "settime 08:00:51.20\n"}},
        Fall{.name = "oktober_1998_vor_dem_sonntag",
             .at = "1998-10-24T08:00:00.00",
             .dat = zuletzt(1, 6, 1997, 7, 26, 10, 1997, 1, 10),
             .e = {.bild = {keine_meldung}, .dat = umstelltag(25, 10, 1998, 1), .log = "settime 08:00:51.00\n"}},
        Fall{.name = "oktober_2000_vor_dem_sonntag",
             .at = "2000-10-28T08:00:00.00",
             .dat = zuletzt(1, 6, 1999, 2, 31, 10, 1999, 1, 10),
             .e = {.bild = {keine_meldung}, .dat = umstelltag(29, 10, 2000, 1), .log = "settime 08:00:51.50\n"}},
        Fall{.name = "september_1996_vor_dem_sonntag",
             .at = "1996-09-25T08:00:00.00",
             .dat = zuletzt(1, 6, 1995, 4, 24, 9, 1995, 1, 9),
             .e = {.bild = {keine_meldung}, .dat = umstelltag(29, 9, 1996, 1), .log = "settime 08:00:48.20\n"}},
        Fall{.name = "september_1997_vor_dem_sonntag",
             .at = "1997-09-27T08:00:00.00",
             .dat = zuletzt(1, 6, 1996, 6, 29, 9, 1996, 1, 9),
             .e = {.bild = {keine_meldung}, .dat = umstelltag(28, 9, 1997, 1), .log = "settime 08:00:48.30\n"}},
        Fall{.name = "september_1998_vor_dem_sonntag",
             .at = "1998-09-26T08:00:00.00",
             .dat = zuletzt(1, 6, 1997, 7, 28, 9, 1997, 1, 9),
             .e = {.bild = {keine_meldung}, .dat = umstelltag(27, 9, 1998, 1), .log = "settime 08:00:48.20\n"}},
        Fall{.name = "september_2000_vor_dem_sonntag",
             .at = "2000-09-23T08:00:00.00",
             .dat = zuletzt(1, 6, 1999, 2, 26, 9, 1999, 1, 9),
             .e = {.bild = {keine_meldung}, .dat = umstelltag(24, 9, 2000, 1), .log = "settime 08:00:48.00\n"}},
        Fall{.name = "september_2000_am_sonntag",
             .at = "2000-09-24T08:00:00.00",
             .dat = zuletzt(1, 6, 1999, 2, 26, 9, 1999, 1, 9),
             .e = {.bild = {winter}, .dat = umstelltag(25, 3, 2001, 2), .log = "settime 07:00:48.10\n"}}),
    fall_name);

}  // namespace
}  // namespace taktboot_test
