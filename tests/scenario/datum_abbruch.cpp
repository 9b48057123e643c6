// The boot correction crossed midnight onto a day past the 28th or back from
// the 1st (1.3.1997 forward, 28.2.1997 backward): the clock gets the calendar's
// date with the time, and the date dialog only confirms it. Cancelled or
// confirmed, the save holds the day the run counted to, with its weekday, and
// the next boot counts exactly the days since. Both programs: the text dialog
// of taktboot and the graphical one that "/a" opens in taktwart. Without the
// report nothing derives the weekday of the day counted: it is saved as 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/taktwart_klick_hilfe.h"

namespace {

using klick::Dat;

struct Abbruch {
    const char* name;
    const char* programm;
    int tag, mon, wt, vk;  // last run and base value (whole seconds a day)
    const char* at;        // the boot that crosses midnight
    std::string eingabe;   // taktboot: keys; taktwart: script
    std::string log;
    std::vector<int> datum;  // saved "Datum" and "Wochentag"
    const char* danach;      // the next boot
    std::string log_danach;
};
void PrintTo(const Abbruch& f, std::ostream* os) { *os << f.name; }

// taktwart: Escape in the date dialog, then "Beenden". The run saves before
// that, so no save prompt comes.
const std::string esc_taktwart = "wait 400\nkey {Esc}\nwait 2000\nclick 300 422\nwait 500\n";

SimLauf boot(const SimVerzeichnis& dir, const Abbruch& f, const char* at, const std::string& eingabe) {
    SimAufruf a;
    a.programm = f.programm;
    a.optionen = {"--at", at, "--limit", "600"};
    if (std::string(f.programm) == "taktwart-sim") {
        a.argumente = {"/a"};
        a.script = eingabe;
    } else {
        a.keys = eingabe;
    }
    return dir.starten(a);
}

class DatumAbbruch : public ::testing::TestWithParam<Abbruch> {};

TEST_P(DatumAbbruch, ZaehltJedenTagEinmal) {
    const Abbruch& f = GetParam();
    const std::string datei = std::string(f.programm) == "taktwart-sim" ? "taktwart.DAT" : "taktboot.DAT";
    Dat d;
    d.tag = f.tag;
    d.mon = f.mon;
    d.jahr = 1997;
    d.wt = f.wt;
    d.vk = f.vk;
    d.ohneanz = -1;
    SimVerzeichnis dir;
    dir.schreiben(datei, klick::dat_text(d));

    SimLauf erster = boot(dir, f, f.at, f.eingabe);
    SCOPED_TRACE("stdout:\n" + erster.out + "\nstderr:\n" + erster.err + "\nscreen:\n" + erster.screen);
    EXPECT_EQ(erster.status, std::string(f.programm) == "taktwart-sim" ? 0 : 1);
    EXPECT_EQ(erster.log, f.log);
    auto w = klick::dat_werte(dir.lesen(datei));
    ASSERT_EQ(w.size(), 15u);
    EXPECT_EQ(w[klick::Z_DATUM], (std::vector<int>{f.datum[0], f.datum[1], f.datum[2]}));
    EXPECT_EQ(w[klick::Z_WOCHENTAG], (std::vector<int>{f.datum[3]}));

    SimLauf zweiter = boot(dir, f, f.danach, "");
    EXPECT_EQ(zweiter.status, 1) << zweiter.out;
    EXPECT_EQ(zweiter.log, f.log_danach);
}

INSTANTIATE_TEST_SUITE_P(Faelle, DatumAbbruch,
                         ::testing::Values(
                             // +1 s at 28.2.1997 23:59:59.50: the clock gets 1.3.1997; Friday
                             // 28.2. is the day counted, and 1.3. is one day later.
                             Abbruch{"TaktbootVorwaerts",
                                     "taktboot-sim",
                                     27,
                                     2,
                                     4,
                                     1,
                                     "1997-02-28T23:59:59.50",
                                     "{Esc}",
                                     "settime 00:00:00.50\nsetdate 01.03.1997\n",
                                     {28, 2, 1997, 0},
                                     "1997-03-01T08:00:00.00",
                                     "settime 08:00:01.00\n"},
                             // -2 s at 1.3.1997 00:00:01: the clock gets 28.2.1997; Saturday
                             // 1.3. is the day counted, and 2.3. is one day later.
                             Abbruch{"TaktbootRueckwaerts",
                                     "taktboot-sim",
                                     28,
                                     2,
                                     5,
                                     -2,
                                     "1997-03-01T00:00:01.00",
                                     "{Esc}",
                                     "settime 23:59:59.00\nsetdate 28.02.1997\n",
                                     {1, 3, 1997, 0},
                                     "1997-03-02T08:00:00.00",
                                     "settime 07:59:58.00\n"},
                             // An empty Enter cancels as well.
                             Abbruch{"TaktbootLeeresEnter",
                                     "taktboot-sim",
                                     27,
                                     2,
                                     4,
                                     1,
                                     "1997-02-28T23:59:59.50",
                                     "{Enter}",
                                     "settime 00:00:00.50\nsetdate 01.03.1997\n",
                                     {28, 2, 1997, 0},
                                     "1997-03-01T08:00:00.00",
                                     "settime 08:00:01.00\n"},
                             // The calendar's date typed: confirmed, nothing set again; the
                             // next boot two days on counts both days.
                             Abbruch{"TaktbootEingegeben",
                                     "taktboot-sim",
                                     27,
                                     2,
                                     4,
                                     1,
                                     "1997-02-28T23:59:59.50",
                                     "01031997{Enter}",
                                     "settime 00:00:00.50\nsetdate 01.03.1997\n",
                                     {28, 2, 1997, 0},
                                     "1997-03-02T08:00:00.00",
                                     "settime 08:00:02.00\n"},
                             // Another date typed is the user's: set, and the run saved with it.
                             Abbruch{"TaktbootAnderesDatum",
                                     "taktboot-sim",
                                     27,
                                     2,
                                     4,
                                     1,
                                     "1997-02-28T23:59:59.50",
                                     "02031997{Enter}",
                                     "settime 00:00:00.50\nsetdate 01.03.1997\nsetdate 02.03.1997\n",
                                     {2, 3, 1997, 7},
                                     "1997-03-03T08:00:00.00",
                                     "settime 08:00:01.00\n"},
                             Abbruch{"TaktwartVorwaerts",
                                     "taktwart-sim",
                                     27,
                                     2,
                                     4,
                                     1,
                                     "1997-02-28T23:59:59.50",
                                     esc_taktwart,
                                     "settime 00:00:00.50\nsetdate 01.03.1997\n",
                                     {28, 2, 1997, 0},
                                     "1997-03-01T08:00:00.00",
                                     "settime 08:00:01.00\n"},
                             Abbruch{"TaktwartRueckwaerts",
                                     "taktwart-sim",
                                     28,
                                     2,
                                     5,
                                     -2,
                                     "1997-03-01T00:00:01.00",
                                     esc_taktwart,
                                     "settime 23:59:59.00\nsetdate 28.02.1997\n",
                                     {1, 3, 1997, 0},
                                     "1997-03-02T08:00:00.00",
                                     "settime 07:59:58.00\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
