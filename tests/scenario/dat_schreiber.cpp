// One settings file, many writers: each day corrected exactly once, every
// change kept. Runs killed at each of their file calls, runs at the same
// moment, two programs whose saves overlap, files no program of ours writes,
// and the outcome of each file call that fails.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "tests/scenario/taktboot_fall.h"
#include "tests/scenario/taktwart_klick_hilfe.h"

namespace taktboot_test {
namespace {

size_t anzahl(const std::string& text, const std::string& muster) {
    size_t n = 0;
    for (size_t p = text.find(muster); p != std::string::npos; p = text.find(muster, p + 1)) ++n;
    return n;
}

// Runs a shell script in the directory with the directory and the build
// directory as its arguments.
void skript(const SimVerzeichnis& dir, const std::string& text) {
    dir.schreiben("lauf.sh", text);
    const std::string befehl = "sh '" + dir.datei("lauf.sh") + "' '" + dir.pfad() + "' '" + build_dir() + "'";
    ASSERT_EQ(std::system(befehl.c_str()), 0) << text;
}

// ---- kill points -------------------------------------------------------------

// A record line from the clock before a correction run of that day.
std::string lauf_zeile(const char* wann) {
    return std::string(wann) + " KORREKTUR neu " + wann + " tage 1 grund 2.5 zusatz 0 gang 2.50 stunde 0\n";
}

struct Kill {
    const char* name;
    std::string protokoll;  // taktboot.LOG before the run
};
void PrintTo(const Kill& k, std::ostream* os) { *os << k.name; }

class KillPunkte : public testing::TestWithParam<Kill> {};

// The run is killed after its 1st, 2nd, ... file call until one runs to its
// end; after each kill the machine boots again at once. Over both runs the
// clock is corrected exactly once, and the DAT file is whole: the old one or
// the corrected one.
TEST_P(KillPunkte, EineKorrekturUeberBeideLaeufe) {
    const Kill& k = GetParam();
    const std::string alt = Dat{}.text();
    const std::string neu = Dat{.sec = 2, .tag = 15, .wt = 3}.text();
    int versucht = 0, falsch = 0;
    for (long n = 1; n < 2000; ++n) {
        SimVerzeichnis dir;
        dir.schreiben("taktboot.DAT", alt);
        dir.schreiben("taktboot.INI", "");
        if (!k.protokoll.empty()) dir.schreiben("taktboot.LOG", k.protokoll);
        SimAufruf a;
        a.optionen = {"--at", "1997-01-15T08:00:00.00", "--kill-at-call", std::to_string(n)};
        const SimLauf erster = dir.starten(a);
        const std::string dat_zwischen = dir.lesen("taktboot.DAT");
        a.optionen = {"--at", "1997-01-15T08:00:30.00"};
        const SimLauf zweiter = dir.starten(a);
        ++versucht;
        const size_t korrekturen = anzahl(erster.log + zweiter.log, "settime");
        const bool ganz = dat_zwischen == alt || dat_zwischen == neu;
        if (korrekturen != 1 || !ganz) {
            ++falsch;
            ADD_FAILURE() << "killed after file call " << n << ": " << korrekturen << " corrections, DAT:\n"
                          << dat_zwischen;
        }
        // Every line of the record is whole.
        for (const auto& z : crlf_zeilen(dir.lesen("taktboot.LOG")))
            EXPECT_NE(z.find("KORREKTUR neu "), std::string::npos) << "after call " << n << ": " << z;
        if (erster.status != 128 + 9) break;
    }
    std::printf("%s: %d kill points, %d wrong\n", k.name, versucht, falsch);
    EXPECT_GT(versucht, 20);
}

INSTANTIATE_TEST_SUITE_P(Faelle, KillPunkte,
                         testing::Values(Kill{"ohne_protokoll"},
                                         Kill{"gewoehnliches_protokoll", lauf_zeile("1997-01-14T08:00:00.00")},
                                         // The oldest line is more than ten years old: the record is rewritten.
                                         Kill{"zehn_jahre_alt", lauf_zeile("1986-01-13T08:00:00.00") +
                                                                    lauf_zeile("1997-01-14T08:00:00.00")}),
                         [](const testing::TestParamInfo<Kill>& i) { return std::string(i.param.name); });

// ---- runs at once ---------------------------------------------------------------

// Twenty daily runs started together on one file: one corrects, the others
// find the day done.
TEST(DatSchreiber, ZwanzigTaeglicheLaeufeKorrigierenEinmal) {
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{}.text());
    dir.schreiben("taktboot.INI", "");
    skript(dir, R"(D=$1; B=$2
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  ( cd "$D" && "$B/taktboot-sim" --at 1997-01-15T12:00:00.00 --log "$D/log$i" -- --taeglich </dev/null \
      >/dev/null 2>>"$D/journal"; echo $? >>"$D/status" ) &
done
wait
cat "$D"/log* >"$D/logs"
)");
    EXPECT_EQ(dir.lesen("logs"), "settime 12:00:02.50\n");
    std::string alle_eins;
    for (int i = 0; i < 20; ++i) alle_eins += "1\n";
    EXPECT_EQ(dir.lesen("status"), alle_eins);
    const std::string journal = dir.lesen("journal");
    EXPECT_EQ(anzahl(journal, "korrigiert (1 Tag"), 1u) << journal;
    EXPECT_EQ(anzahl(journal, "heute schon um 12:00:02 Uhr gelaufen"), 19u) << journal;
    EXPECT_EQ(crlf_zeilen(dir.lesen("taktboot.DAT")).at(1), dat_zeile("Datum", {15, 1, 1997}));
}

// A run that cannot have the lock within a few seconds corrects nothing,
// says so and ends with the error code; the next run corrects.
TEST(DatSchreiber, GesperrteDateiKeineKorrektur) {
    if (std::system("command -v flock >/dev/null") != 0) GTEST_SKIP() << "no flock";
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{}.text());
    dir.schreiben("taktboot.INI", "");
    const auto start = std::chrono::steady_clock::now();
    skript(dir, R"(D=$1; B=$2
exec 9<"$D"; flock 9
cd "$D" && "$B/taktboot-sim" --log "$D/log1" </dev/null >"$D/out1" 2>"$D/err1" 9<&-; echo $? >"$D/status"
exec 9<&-
"$B/taktboot-sim" --log "$D/log2" </dev/null >/dev/null 2>&1; echo $? >>"$D/status"
)");
    const auto dauer = std::chrono::steady_clock::now() - start;
    EXPECT_LT(dauer, std::chrono::seconds(8));
    EXPECT_EQ(dir.lesen("status"), "9\n1\n");
    EXPECT_EQ(dir.lesen("log1"), "");
    EXPECT_EQ(dir.lesen("log2"), "settime 08:00:02.50\n");
    EXPECT_NE(dir.lesen("out1").find("wird gerade von einem anderen Programm ge\xc3\xa4ndert"), std::string::npos)
        << dir.lesen("out1");
    EXPECT_NE(dir.lesen("err1").find("taktboot: "), std::string::npos);
}

// The settings screen's "Ja" while another program holds the lock: the
// screen says so and stays with its changes; nothing is written.
TEST(DatSchreiber, BildschirmBeiGesperrterDatei) {
    if (std::system("command -v flock >/dev/null") != 0) GTEST_SKIP() << "no flock";
    SimVerzeichnis dir;
    const std::string dat = klick::dat_text(klick::Dat{});
    dir.schreiben("taktwart.DAT", dat);
    dir.schreiben("a.script", "wait 300\nclick 300 230\nwait 500\n" + klick::ende_ohne_frage() +
                                  "click 140 422\nwait 300\nkey x\nwait 300\nclick 210 422\nwait 1000\n");
    skript(dir, R"(D=$1; B=$2; cd "$D"
exec 9<"$D"; flock 9
"$B/taktwart-sim" --script "$D/a.script" </dev/null >/dev/null 2>"$D/err" 9<&-; echo $? >"$D/status"
)");
    EXPECT_EQ(dir.lesen("status"), "0\n") << dir.lesen("err");
    EXPECT_EQ(dir.lesen("taktwart.DAT"), dat);
}

// ---- lost updates --------------------------------------------------------------

// The settings screen (in the state directory shared with the others) makes
// its change and holds before its save until the other program has saved
// its own; both changes are in the file afterwards.
struct Zwei {
    const char* name;
    klick::Dat dat;
    std::string at;
    std::string bildschirm;                  // the first screen's script before "Ja"
    std::string zweiter;                     // shell command line of the other program ($D, $B)
    std::map<int, std::vector<int>> zeilen;  // DAT lines (0-based) afterwards
    std::map<std::string, std::string> dateien;
    std::string zweiter_log;  // the other program's clock log
};
void PrintTo(const Zwei& z, std::ostream* os) { *os << z.name; }

class VerloreneAenderung : public testing::TestWithParam<Zwei> {};

TEST_P(VerloreneAenderung, BeideBleiben) {
    const Zwei& f = GetParam();
    SimVerzeichnis dir;
    dir.schreiben("taktwart.DAT", klick::dat_text(f.dat));
    for (const auto& [name, inhalt] : f.dateien) dir.schreiben(name, inhalt);
    dir.schreiben("a.script", "wait 300\n" + f.bildschirm + klick::ende_ja());
    skript(dir, R"(D=$1; B=$2; cd "$D"
"$B/taktwart-sim" --state-dir "$D" --at )" +
                    f.at + R"( --script "$D/a.script" --wait-before-save "$D/los" \
  </dev/null >/dev/null 2>"$D/a.err" & a=$!
i=0; until grep -q waiting "$D/a.err" || [ $i -ge 600 ]; do sleep 0.05; i=$((i+1)); done
)" + f.zweiter + R"( </dev/null >"$D/b.out" 2>&1; echo $? >"$D/b.status"
: >"$D/los"; wait $a; echo $? >"$D/a.status"
)");
    SCOPED_TRACE("other:\n" + dir.lesen("b.out") + "\nscreen:\n" + dir.lesen("a.err"));
    EXPECT_EQ(dir.lesen("a.status"), "0\n");
    const auto w = klick::dat_werte(dir.lesen("taktwart.DAT"));
    ASSERT_EQ(w.size(), 15u);
    for (const auto& [zeile, werte] : f.zeilen) EXPECT_EQ(w[zeile], werte) << "DAT line " << zeile + 1;
    if (!f.zweiter_log.empty()) {
        EXPECT_EQ(dir.lesen("b.log"), f.zweiter_log);
    }
}

const char* const AUTOMATIK = "click 300 230\nwait 500\n";
const char* const ZUSATZ_HOCH = "click 340 177\nwait 500\n";

klick::Dat vor_sommerzeit() {
    klick::Dat d;
    d.tag = 24, d.mon = 3, d.jahr = 2001, d.wt = 6;
    d.swtag = 25, d.swmon = 3, d.swjahr = 2001, d.swkenn = 2;
    d.automatik = 1, d.monstellen = 4, d.vk = 0, d.nk = 1;
    return d;
}

std::string stellen(const char* wann, const char* neu, long long diff) {
    return std::string(wann) + " STELLEN neu " + neu + " differenz " + std::to_string(diff) + "\n";
}

// Hand settings from which taktdrift learns a base value of 2.3 s and an
// extra value of 1 s.
std::string lern_protokoll() {
    std::string p = stellen("2025-01-01T08:00:00.00", "2025-01-01T08:00:00.00", 0);
    auto lauf = [](const char* w, int tage) {
        return std::string(w) + " KORREKTUR neu " + w + " tage " + std::to_string(tage) +
               " grund 0.0 zusatz 0 gang 0.00 stunde 0\n";
    };
    char w[40];
    for (int d = 2; d <= 31; ++d) {
        std::snprintf(w, sizeof w, "2025-01-%02dT08:00:00.00", d);
        p += lauf(w, 1);
    }
    p += stellen("2025-01-31T08:00:00.00", "2025-01-31T08:01:42.00", 10200);
    for (int d = 10; d <= 29; ++d) {
        std::snprintf(w, sizeof w, "2025-%02d-%02dT08:01:42.00", d == 29 ? 3 : 2, d == 29 ? 1 : d);
        p += lauf(w, d == 10 ? 10 : 1);
    }
    return p + stellen("2025-03-02T08:01:42.00", "2025-03-02T08:03:14.00", 9200);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, VerloreneAenderung,
    testing::Values(
        Zwei{.name = "zwei_bildschirme",
             .dat = klick::Dat{.zus = 5},
             .at = "1997-01-15T09:00:00.00",
             .bildschirm = AUTOMATIK,
             .zweiter = "\"$B/taktwart-sim\" --state-dir \"$D\" --at 1997-01-15T09:00:00.00 --script \"$D/b.script\"",
             // The automatic from the one, the extra value from the other, the
             // last run of neither (no clock was set).
             .zeilen = {{klick::Z_AUTOMATIK, {1}},
                        {klick::Z_ZUSATZWERT, {6}},
                        {klick::Z_DATUM, {15, 1, 1997}},
                        {klick::Z_ZEIT, {8, 0, 0}}},
             .dateien = {{"b.script", "wait 300\n" + std::string(ZUSATZ_HOCH) + klick::ende_ja()}}},
        // The daily run switches to summer time meanwhile: the screen's save
        // keeps the switch, so the next run does not move the clock again.
        Zwei{.name = "bildschirm_und_sommerzeit",
             .dat = vor_sommerzeit(),
             .at = "2001-03-25T12:00:00.00",
             .bildschirm = ZUSATZ_HOCH,
             .zweiter = "\"$B/taktboot-sim\" --state-dir \"$D\" --at 2001-03-25T12:00:00.00 --log \"$D/b.log\" -- "
                        "--taeglich",
             .zeilen = {{klick::Z_SWKENN, {1}},
                        {klick::Z_UMSTELLTAG, {28, 10, 2001}},
                        {klick::Z_DATUM, {25, 3, 2001}},
                        {klick::Z_ZEIT, {13, 0, 0}},
                        {klick::Z_ZUSATZWERT, {1}}},
             .zweiter_log = "settime 13:00:00.10\n"},
        Zwei{.name = "bildschirm_und_uebernehmen",
             .dat = klick::Dat{.vk = 0, .nk = 0},
             .at = "1997-01-15T09:00:00.00",
             .bildschirm = AUTOMATIK,
             .zweiter = "\"$B/taktdrift-sim\" --state-dir \"$D\" -- --uebernehmen",
             .zeilen = {{klick::Z_AUTOMATIK, {1}}, {klick::Z_GRUNDWERT, {2, 3}}, {klick::Z_ZUSATZWERT, {1}}},
             .dateien = {{"taktwart.LOG", lern_protokoll()}}}),
    [](const testing::TestParamInfo<Zwei>& i) { return std::string(i.param.name); });

// The last correction ran on 12.1.; on 15.1. the base value is raised in the
// settings screen and saved; the boot on 16.1. corrects all four days with it.
TEST(DatSchreiber, SpeichernZaehltNichtAlsLauf) {
    SimVerzeichnis dir;
    dir.schreiben("taktwart.DAT", klick::dat_text(klick::Dat{.tag = 12, .wt = 7, .vk = 2, .nk = 5}));
    dir.schreiben("a.script", "wait 300\nclick 340 127\nwait 500\n" + klick::ende_ja());
    SimAufruf a;
    a.programm = "taktwart-sim";
    a.optionen = {"--state-dir", dir.pfad(), "--at", "1997-01-15T18:00:00.00", "--script", dir.datei("a.script")};
    ASSERT_EQ(dir.starten(a).status, 0);
    const auto w = klick::dat_werte(dir.lesen("taktwart.DAT"));
    EXPECT_EQ(w.at(klick::Z_GRUNDWERT), (std::vector<int>{2, 6}));
    EXPECT_EQ(w.at(klick::Z_DATUM), (std::vector<int>{12, 1, 1997}));
    SimAufruf b;
    b.optionen = {"--state-dir", dir.pfad(), "--at", "1997-01-16T08:00:00.00"};
    const SimLauf boot = dir.starten(b);
    EXPECT_EQ(boot.status, 1) << boot.out;
    EXPECT_EQ(boot.log, "settime 08:00:10.40\n");
}

// ---- files of a size or shape no program of ours writes ---------------------

struct Fremd {
    const char* name;
    std::string vorbereiten;  // shell lines in the directory ($D)
    int status;
    std::string log;
    std::string out, err;  // substrings, "" = none asked for
    bool nur_root = false;
    bool dat_unveraendert = true;
};
void PrintTo(const Fremd& f, std::ostream* os) { *os << f.name; }

class FremdeDatei : public testing::TestWithParam<Fremd> {};

// Each run ends within a second or two, whatever the size; a damaged file is
// left as it is.
TEST_P(FremdeDatei, Ausgang) {
    const Fremd& f = GetParam();
    if (f.nur_root && ::geteuid() != 0) GTEST_SKIP() << "the second name is refused to root";
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{}.text());
    dir.schreiben("taktboot.INI", "");
    skript(dir, "D=$1\ncd \"$D\"\n" + f.vorbereiten + "\n");
    struct stat vorher {};
    ASSERT_EQ(::stat(dir.datei("taktboot.DAT").c_str(), &vorher), 0);
    SimAufruf a;
    const auto start = std::chrono::steady_clock::now();
    const SimLauf lauf = dir.starten(a);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    SCOPED_TRACE("stdout:\n" + lauf.out + "\nstderr:\n" + lauf.err);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_EQ(lauf.log, f.log);
    if (!f.out.empty()) {
        EXPECT_NE(lauf.out.find(f.out), std::string::npos) << f.out;
    }
    if (!f.err.empty()) {
        EXPECT_NE(lauf.err.find(f.err), std::string::npos) << f.err;
    }
    struct stat nachher {};
    ASSERT_EQ(::stat(dir.datei("taktboot.DAT").c_str(), &nachher), 0);
    if (f.dat_unveraendert) {
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        EXPECT_EQ(nachher.st_size, vorher.st_size);
    }
    if (dir.gibt_es("geheim")) {
        EXPECT_EQ(dir.lesen("geheim"), "nur root\n");
    }
}

const std::string MANIPULIERT = "wurde manipuliert, bitte \xc3\xbc";

INSTANTIATE_TEST_SUITE_P(
    Faelle, FremdeDatei,
    testing::Values(Fremd{"dat_2gb", "truncate -s 2G taktboot.DAT", 9, "", "taktboot.DAT " + MANIPULIERT},
                    Fremd{"dat_mit_nul", "printf '\\000' >>taktboot.DAT", 9, "", "taktboot.DAT " + MANIPULIERT},
                    Fremd{"ini_2gb", "truncate -s 2G taktboot.INI", 9, "", "taktboot.INI " + MANIPULIERT},
                    Fremd{"ini_mit_nul", "printf 'x\\000' >taktboot.INI", 9, "", "taktboot.INI " + MANIPULIERT},
                    // The record is no part of the correction: a huge one is appended to
                    // without being read.
                    Fremd{"protokoll_2gb", "truncate -s 2G taktboot.LOG", 1, "settime 08:00:02.50\n", "", "", false,
                          false},
                    Fremd{"dat_zweiter_name", "ln taktboot.DAT anderswo.DAT", 9, "", "zweiten Namen", "", true},
                    Fremd{"ini_zweiter_name", "ln taktboot.INI anderswo.INI", 9, "", "zweiten Namen", "", true},
                    // A record linked to a root-only file: corrected, the file untouched,
                    // the line named in the journal.
                    Fremd{"protokoll_zweiter_name", "echo 'nur root' >geheim; chmod 600 geheim; ln geheim taktboot.LOG",
                          1, "settime 08:00:02.50\n", "", "nicht in ", true, false}),
    [](const testing::TestParamInfo<Fremd>& i) { return std::string(i.param.name); });

// A record at the file size limit: the append fails instead of ending the
// run (SIGXFSZ), the correction stands and the journal names the line.
TEST(DatSchreiber, ProtokollAnDerGroessengrenze) {
    const struct {
        const char* option;
        const char* log;
        const char* zeile;
    } faelle[] = {{"", "settime 08:00:02.50\n", "1997-01-15T08:00:00.00 KORREKTUR"},
                  {"--ntp-synchronised", "", "1997-01-15T08:00:00.00 NETZZEIT"}};
    for (const auto& f : faelle) {
        SimVerzeichnis dir;
        dir.schreiben("taktboot.DAT", Dat{}.text());
        dir.schreiben("taktboot.INI", "");
        dir.schreiben("taktboot.LOG", std::string(8191, 'x') + "\n");
        skript(dir, std::string(R"(D=$1; B=$2; cd "$D"
(ulimit -f 4; "$B/taktboot-sim" )") +
                        f.option + R"( --log "$D/log" </dev/null >/dev/null 2>"$D/err"; echo $? >"$D/status")
)");
        EXPECT_EQ(dir.lesen("status"), "1\n") << f.option;
        EXPECT_EQ(dir.lesen("log"), f.log);
        EXPECT_EQ(crlf_zeilen(dir.lesen("taktboot.DAT")).at(1), dat_zeile("Datum", {15, 1, 1997}));
        EXPECT_NE(dir.lesen("err").find("; nicht in " + dir.datei("taktboot.LOG") + " geschrieben: " + f.zeile),
                  std::string::npos)
            << dir.lesen("err");
    }
}

// "/ini" with a name that would be read back as its first word only: refused
// with a message, the INI file as it was.
TEST(DatSchreiber, IniNameMitLeerzeichen) {
    const struct {
        const char* keys;
        const char* text;
    } faelle[] = {{"/opt/mein taktwart{Enter}", "Der Name darf keine Leerzeichen enthalten."},
                  {" /opt/taktwart{Enter}", "Der Name darf keine Leerzeichen enthalten."}};
    for (const auto& f : faelle) {
        SimVerzeichnis dir;
        dir.schreiben("taktboot.DAT", Dat{}.text());
        dir.schreiben("taktboot.INI", "/alt/taktwart");
        SimAufruf a;
        a.keys = f.keys;
        a.argumente = {"/ini"};
        const SimLauf lauf = dir.starten(a);
        EXPECT_EQ(lauf.status, 9) << f.keys;
        EXPECT_NE(lauf.out.find(f.text), std::string::npos) << lauf.out;
        EXPECT_EQ(dir.lesen("taktboot.INI"), "/alt/taktwart");
    }
}

// ---- each file call that fails ------------------------------------------------

struct Fehlruf {
    const char* aufruf;  // --fail-call
    int status;
    bool korrigiert;       // the clock was set
    const char* dat;       // "alt", "neu"
    std::string out, err;  // substrings
};
void PrintTo(const Fehlruf& f, std::ostream* os) { *os << f.aufruf; }

class FehlerhafterAufruf : public testing::TestWithParam<Fehlruf> {};

// What the user sees and what is on disk when one kind of file call fails:
// a save that cannot be prepared sets nothing; the record never stops the
// correction; a lock that cannot be had corrects nothing.
TEST_P(FehlerhafterAufruf, Ausgang) {
    const Fehlruf& f = GetParam();
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{}.text());
    dir.schreiben("taktboot.INI", "");
    SimAufruf a;
    a.optionen = {"--fail-call", f.aufruf};
    const SimLauf lauf = dir.starten(a);
    SCOPED_TRACE("stdout:\n" + lauf.out + "\nstderr:\n" + lauf.err);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_EQ(lauf.log, f.korrigiert ? "settime 08:00:02.50\n" : "");
    const std::string neu = Dat{.sec = 2, .tag = 15, .wt = 3}.text();
    EXPECT_EQ(dir.lesen("taktboot.DAT"), std::string(f.dat) == "alt" ? Dat{}.text() : neu);
    if (!f.out.empty()) {
        EXPECT_NE(lauf.out.find(f.out), std::string::npos) << f.out;
    }
    if (!f.err.empty()) {
        EXPECT_NE(lauf.err.find(f.err), std::string::npos) << f.err;
    }
}

const std::string OEFFNEN =
    "Fehler beim \xc3\x96"
    "ffnen der Datei ";

INSTANTIATE_TEST_SUITE_P(
    Faelle, FehlerhafterAufruf,
    testing::Values(Fehlruf{"read:EIO", 9, false, "alt", OEFFNEN},
                    Fehlruf{"pwrite:ENOSPC", 9, false, "alt", "Auf dem Datentr\xc3\xa4ger ist kein Platz mehr."},
                    Fehlruf{"fsync:EIO", 9, false, "alt", "Ein- oder Ausgabefehler des Datentr\xc3\xa4gers."},
                    Fehlruf{"fchmod:EPERM", 9, false, "alt", "Keine Berechtigung f\xc3\xbcr die Datei."},
                    // The clock is set and the rename refused: the error is reported, and
                    // the old file stays (the next run corrects these days once more).
                    Fehlruf{"renameat:EIO", 9, true, "alt", "Ein- oder Ausgabefehler des Datentr\xc3\xa4gers."},
                    // The record line cannot be written: corrected and saved, the line in
                    // the journal.
                    Fehlruf{"write:EIO", 1, true, "neu", "", "nicht in "},
                    Fehlruf{"fdatasync:EIO", 1, true, "neu", "", "nicht in "},
                    // No lock can be taken at all: the run goes on as before.
                    Fehlruf{"flock:EIO", 1, true, "neu"},
                    // Another program holds the lock: nothing corrected.
                    Fehlruf{"flock:EAGAIN", 9, false, "alt", "wird gerade von einem anderen Programm ge\xc3\xa4ndert"}),
    [](const testing::TestParamInfo<Fehlruf>& i) {
        std::string n = i.param.aufruf;
        for (char& c : n)
            if (c == ':') c = '_';
        return n;
    });

}  // namespace
}  // namespace taktboot_test
