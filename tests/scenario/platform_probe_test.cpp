// The simulated machine's command line, through the text probe.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/sim_lauf.h"

namespace {

SimAufruf probe(std::vector<std::string> argumente, std::vector<std::string> optionen = {}) {
    SimAufruf a;
    a.programm = "text-probe-sim";
    a.argumente = std::move(argumente);
    a.optionen = std::move(optionen);
    return a;
}

TEST(SimBefehlszeile, EndeSchreibtDumpsUndStatus) {
    SimVerzeichnis d;
    SimAufruf a = probe({});
    a.keys = "x{Up}{Esc}";
    a.script = "wait 5\nscreen mitte.txt\n";
    SimLauf l = d.starten(a);
    EXPECT_EQ(l.status, 3) << l.err;
    EXPECT_EQ(l.out, "text-probe äöüÄÖÜß\n" + std::string(12, '\n'));
    auto z = l.screen_zeilen();
    EXPECT_EQ(z[0], "text-probe äöüÄÖÜß");
    EXPECT_EQ(z[1].substr(0, 9), "╔══");
    EXPECT_NE(z[8].find("Taste: 27"), std::string::npos);
    EXPECT_NE(z[8].find("08:00:00"), std::string::npos);
    EXPECT_EQ(z[13], "");
    // 25 rows of 80 attributes, background digit first.
    ASSERT_EQ(l.attrs.size(), 25u * 161);
    EXPECT_EQ(l.attrs.substr(161, 4), "1F1F");
    EXPECT_EQ(l.attrs.substr(161 * 3 + 10, 4), "0101");   // colour 1 on black
    EXPECT_EQ(l.attrs.substr(161 * 4 + 16, 4), "2F2F");  // white on green
    // The script's screen dump shows the moment it was taken.
    std::string mitte = d.lesen("mitte.txt");
    EXPECT_NE(mitte.find("Taste:"), std::string::npos);
    EXPECT_EQ(mitte.find("Taste: 27"), std::string::npos);
}

TEST(SimBefehlszeile, Faelle) {
    struct Fall {
        const char* name;
        SimAufruf aufruf;
        int status;
        std::string out;      // exact, unless empty
        std::string err_hat;  // part of standard error
        std::string log;
    } faelle[] = {
        {"a clock set is logged", probe({"settime", "9", "5", "7"}), 0, "gestellt\n", "",
         "settime 09:05:07.00\n"},
        {"--clock-denied refuses in German", probe({"settime", "9", "5", "7"}, {"--clock-denied"}), 9,
         "Die Systemuhr darf nicht gestellt werden (keine Berechtigung).\n", "", ""},
        {"delay moves the virtual clock", probe({"delay", "1500"}, {"--at", "1997-01-15T23:59:59.00"}), 0,
         "1500\n", "", ""},
        {"keys with line editing", [] {
             SimAufruf a = probe({"gets"});
             a.keys = "ab{BS}c{Enter}";
             return a;
         }(), 0, "[ac]\n", "", ""},
        {"input ended ends a wait with Escape", probe({"wait"}), 0, "27\n", "", ""},
        {"--limit stops a waiting program with 99", [] {
             SimAufruf a = probe({"wait"}, {"--limit", "2"});
             a.script = "wait 5000\nkey a\n";
             return a;
         }(), 99, "", "2 virtual seconds", ""},
        {"unknown option", probe({}, {"--bogus"}), 2, "", "unknown option --bogus", ""},
        {"bad --at", probe({}, {"--at", "1997-02-30T08:00:00.00"}), 2, "", "bad --at", ""},
        {"bad script", [] {
             SimAufruf a = probe({"wait"});
             a.script = "key ok\nfly 3\n";
             return a;
         }(), 2, "", "script line 2", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SimVerzeichnis d;
        SimLauf l = d.starten(f.aufruf);
        EXPECT_EQ(l.status, f.status) << l.err;
        if (!f.out.empty()) {
            EXPECT_EQ(l.out, f.out);
        }
        if (!f.err_hat.empty()) {
            EXPECT_NE(l.err.find(f.err_hat), std::string::npos) << l.err;
        }
        EXPECT_EQ(l.log, f.log);
    }
}

TEST(SimBefehlszeile, DumpsAuchNachDerZeitgrenze) {
    SimVerzeichnis d;
    SimAufruf a = probe({"scroll", "3"}, {"--cursor-row", "25", "--limit", "0"});
    a.script = "wait 1\nkey a\n";
    SimLauf l = d.starten(a);
    // Writing needs no virtual time: the program ends before the limit is seen.
    EXPECT_EQ(l.status, 0) << l.err;
    auto z = l.screen_zeilen();
    EXPECT_EQ(z[21], "Zeile 1");
    EXPECT_EQ(z[23], "Zeile 3");
    EXPECT_EQ(z[24], "");

    SimAufruf b = probe({"poll"}, {"--limit", "1"});
    b.script = "wait 3000\nkey a\n";
    l = d.starten(b);
    EXPECT_EQ(l.status, 99);
    EXPECT_NE(l.screen_zeilen()[0].find("08:00:01"), std::string::npos);
}

TEST(SimBefehlszeile, ProgrammPfad) {
    SimVerzeichnis d;
    SimLauf l = d.starten(probe({"pfad"}));
    EXPECT_EQ(l.out, d.pfad() + "/text-probe\n" + d.pfad() + "/text-probe\n");
    l = d.starten(probe({"pfad"}, {"--exe", "/dos/TAKTWART.EXE"}));
    EXPECT_EQ(l.out, "/dos/TAKTWART.EXE\n/dos/TAKTWART.EXE\n");
}

}  // namespace
