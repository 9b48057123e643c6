// The record both programs append to: the line each way of setting the clock
// leaves, and a record that cannot be written, which changes nothing else.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "taktboot_fall.h"
#include "taktwart_klick_hilfe.h"

namespace {

struct GraphikFall {
    const char* name;
    std::string at;
    std::string script;
    std::string protokoll;
};

const std::string ZEIT = "wait 200\nclick 290 350\nwait 300\nclick 40 371\nwait 300\n";

class GraphikProtokoll : public ::testing::TestWithParam<GraphikFall> {};

TEST_P(GraphikProtokoll, EineZeileJeEinstellung) {
    const GraphikFall& f = GetParam();
    klick::Dat dat;
    dat.sync = 1;
    dat.vk = -1;
    dat.nk = -2;
    dat.sync_std = 15;
    dat.sync_min = 59;
    const klick::Ergebnis e = klick::starten(dat, f.at, f.script + klick::ende_ja());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.protokoll, f.protokoll) << e.lauf.log;
}

INSTANTIATE_TEST_SUITE_P(
    Protokoll, GraphikProtokoll,
    ::testing::Values(GraphikFall{"Starten", "1997-01-15T08:00:00.00",
                                  ZEIT + "click 470 380\nwait 300\n" + klick::tasten("134530{Enter}") + "wait 300\n",
                                  "1997-01-15T08:00:02.94 STELLEN neu 1997-01-15T13:45:30.00 differenz 2072706\n"},
                      // "'':00" past 23:59:30: midnight of the next day, date and time
                      // in one setting.
                      GraphikFall{"RundenUeberMitternacht", "1997-01-15T23:59:29.00",
                                  ZEIT + "click 470 410\nwait 500\n",
                                  "1997-01-15T23:59:30.00 STELLEN neu 1997-01-16T00:00:00.00 differenz 3000\n"},
                      // "Sync" across midnight moves date and time together; the user
                      // confirms the date, which sets nothing more.
                      GraphikFall{"SyncUeberMitternacht", "1997-01-15T23:59:58.75",
                                  "wait 1000\nclick 580 140\nwait 400\n" + klick::tasten("161{Enter}1997"),
                                  "1997-01-15T23:59:59.80 SYNC neu 1997-01-16T00:00:00.20 differenz 40\n"},
                      GraphikFall{"Datum", "1997-01-15T08:00:00.00",
                                  "wait 300\nclick 290 350\nwait 400\nclick 110 371\nwait 300\n" +
                                      klick::tasten("292{Enter}1996") + "key {Enter}\nwait 1500\n",
                                  "1997-01-15T08:00:04.30 DATUM neu 1996-02-29T08:00:04.30 differenz -2773440000\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings screen has no summary line: a hand setting whose record line
// cannot be written gets a journal line of its own that names the line.
TEST(GraphikProtokoll, NichtGeschriebenImJournal) {
    klick::Dat dat;
    dat.sync = 1;
    dat.vk = -1;
    dat.nk = -2;
    dat.sync_std = 15;
    dat.sync_min = 59;
    const klick::Ergebnis e =
        klick::starten(dat, "1997-01-15T08:00:00.00", "wait 1000\nclick 580 140\nwait 400\n" + klick::ende_ja(),
                       {"--fail-call", "write:EIO:1"});
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.protokoll, "");
    EXPECT_NE(e.lauf.err.find("taktwart: nicht in "), std::string::npos) << e.lauf.err;
    EXPECT_NE(e.lauf.err.find("taktwart.LOG geschrieben: 1997-01-15T08:00:01.05 SYNC"), std::string::npos)
        << e.lauf.err;
}

// taktboot: the correction over midnight (its date confirmed, no setting of
// its own), and the hand setting when it is due.
TEST(TaktbootProtokoll, KorrekturDatumUndStellen) {
    SimVerzeichnis dir;
    taktboot_test::Dat dat;
    dat.tag = 27, dat.mon = 2, dat.jahr = 1997, dat.wt = 4;
    dat.vk = 2, dat.nk = 5, dat.zus = 1;
    dir.schreiben("taktboot.DAT", dat.text());
    SimAufruf a;
    a.optionen = {"--at", "1997-02-28T23:59:58.00"};
    a.keys = "01031997{Enter}";
    SimLauf l = dir.starten(a);
    ASSERT_EQ(l.status, 1) << l.out;
    EXPECT_EQ(l.log, "settime 00:00:01.50\nsetdate 01.03.1997\n");
    // March is due with the manual setting on.
    std::string d = dir.lesen("taktboot.DAT");
    ASSERT_NE(d.find("Manuell-Monat       3"), std::string::npos) << d;
    d.replace(d.find("Manuell.ein/aus     0"), 21, "Manuell.ein/aus     1");
    dir.schreiben("taktboot.DAT", d);
    a.optionen = {"--at", "1997-03-03T08:00:00.40"};
    a.keys = "080010{Enter}j";
    l = dir.starten(a);
    ASSERT_EQ(l.status, 0) << l.out;
    EXPECT_EQ(
        dir.lesen("taktboot.LOG"),
        "1997-02-28T23:59:58.00 KORREKTUR neu 1997-03-01T00:00:01.50 tage 1 grund 2.5 zusatz 1 gang 3.50 stunde 0\n"
        "1997-03-03T08:00:00.40 STELLEN neu 1997-03-03T08:00:10.00 differenz 960\n");
}

// A clock kept by network time: the run that corrects nothing says so.
TEST(TaktbootProtokoll, Netzzeit) {
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", taktboot_test::Dat{}.text());
    SimAufruf a;
    a.optionen = {"--at", "1997-01-15T08:00:00.00", "--ntp-synchronised"};
    const SimLauf l = dir.starten(a);
    ASSERT_EQ(l.status, 1) << l.out;
    EXPECT_EQ(dir.lesen("taktboot.LOG"), "1997-01-15T08:00:00.00 NETZZEIT neu 1997-01-15T08:00:00.00 differenz 0\n");
}

// A record that cannot be written (a directory of that name, a directory
// that does not let the user write): the run goes on as ever, with the
// same exit code, clock setting and DAT file.
TEST(TaktbootProtokoll, NichtSchreibbar) {
    taktboot_test::Dat dat;
    SimAufruf a;
    a.optionen = {"--at", "1997-01-15T08:00:00.00"};
    SimVerzeichnis frei;
    frei.schreiben("taktboot.DAT", dat.text());
    const SimLauf soll = frei.starten(a);
    ASSERT_EQ(soll.status, 1);
    ASSERT_TRUE(frei.gibt_es("taktboot.LOG"));

    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", dat.text());
    ASSERT_EQ(::mkdir(dir.datei("taktboot.LOG").c_str(), 0755), 0);
    const SimLauf l = dir.starten(a);
    EXPECT_EQ(l.status, soll.status);
    EXPECT_EQ(l.log, soll.log);
    EXPECT_EQ(l.out, soll.out);
    EXPECT_EQ(l.screen, soll.screen);
    EXPECT_EQ(dir.lesen("taktboot.DAT"), frei.lesen("taktboot.DAT"));
}

}  // namespace
