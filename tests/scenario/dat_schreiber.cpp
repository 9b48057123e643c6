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
#include <functional>

#include "tests/scenario/taktboot_fall.h"
#include "tests/scenario/taktwart_klick_hilfe.h"
#include "tests/socket_datei.h"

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
// find the day done; while the INI file is missing, one makes it and the
// others read it. Where no lock can be taken (a network or FUSE file
// system), none corrects: each would count the same day.
TEST(DatSchreiber, ZwanzigTaeglicheLaeufeKorrigierenEinmal) {
    const struct {
        const char* fehler;  // --fail-call, "" none
        bool ini;            // the INI file is there
        const char* logs;
        const char* status;
        size_t korrigiert, schon;  // journal lines
    } faelle[] = {{"", true, "settime 12:00:02.50\n", "1\n", 1, 19},
                  {"", false, "settime 12:00:02.50\n", "1\n", 1, 19},
                  {"flock:EIO", true, "", "9\n", 0, 0},
                  {"flock:37", true, "", "9\n", 0, 0}};  // ENOLCK
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.fehler) + (f.ini ? "" : " without INI"));
        SimVerzeichnis dir;
        dir.schreiben("taktboot.DAT", Dat{}.text());
        if (f.ini) dir.schreiben("taktboot.INI", "");
        // Held at the lock, so that all ask for it at once; without an INI
        // file they meet where it is made.
        std::string optionen = f.ini ? " --wait-before-save \"$D/los\"" : "";
        if (*f.fehler) optionen += std::string(" --fail-call ") + f.fehler;
        skript(dir, R"(D=$1; B=$2
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  ( cd "$D" && "$B/taktboot-sim" --at 1997-01-15T12:00:00.00 --log "$D/log$i")" +
                        optionen + R"( -- --taeglich \
      </dev/null >/dev/null 2>>"$D/journal"; echo $? >>"$D/status" ) &
done
sleep 0.2; : >"$D/los"
wait
cat "$D"/log* >"$D/logs"
)");
        EXPECT_EQ(dir.lesen("logs"), f.logs);
        std::string alle;
        for (int i = 0; i < 20; ++i) alle += f.status;
        EXPECT_EQ(dir.lesen("status"), alle);
        const std::string journal = dir.lesen("journal");
        EXPECT_EQ(anzahl(journal, "korrigiert (1 Tag"), f.korrigiert) << journal;
        EXPECT_EQ(anzahl(journal, "heute schon um 12:00:02 Uhr gelaufen"), f.schon) << journal;
        EXPECT_EQ(crlf_zeilen(dir.lesen("taktboot.DAT")).at(1), dat_zeile("Datum", {f.korrigiert ? 15 : 14, 1, 1997}));
        EXPECT_EQ(dir.lesen("taktboot.INI"), "");
        EXPECT_TRUE(dir.gibt_es("taktboot.INI"));
    }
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
exec 9>>"$D/taktwart.LCK"; flock 9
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
exec 9>>"$D/taktwart.LCK"; flock 9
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
             .zeilen = {{klick::Z_AUTOMATIK, {1}}, {klick::Z_GRUNDWERT, {2, 4}}, {klick::Z_ZUSATZWERT, {1}}},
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

// A lock that cannot be taken at all counts as busy in every program that
// writes the settings: nothing corrected or written, the reason named; the
// settings screen keeps its prompt and its changes.
struct Ungesperrt {
    const char* name;
    const char* programm;
    std::vector<std::string> argumente;
    std::string skript;  // the screen's script ("" none)
    int status;
    std::string text;  // in standard output or error ("" none asked for)
};
void PrintTo(const Ungesperrt& u, std::ostream* os) { *os << u.name; }

class SperreGehtNicht : public testing::TestWithParam<Ungesperrt> {};

TEST_P(SperreGehtNicht, WieBesetzt) {
    const Ungesperrt& u = GetParam();
    SimVerzeichnis dir;
    // No values yet: taktdrift would take over the ones it learns.
    const std::string dat = klick::dat_text(klick::Dat{.vk = 0, .nk = 0});
    dir.schreiben("taktwart.DAT", dat);
    dir.schreiben("taktwart.LOG", lern_protokoll());
    SimAufruf a;
    a.programm = u.programm;
    a.optionen = {"--state-dir", dir.pfad(), "--at", "1997-01-15T09:00:00.00", "--fail-call", "flock:EIO"};
    if (!u.skript.empty()) {
        dir.schreiben("a.script", u.skript);
        a.optionen.insert(a.optionen.end(), {"--script", dir.datei("a.script")});
    }
    a.argumente = u.argumente;
    a.dumps = false;
    const SimLauf lauf = dir.starten(a);
    SCOPED_TRACE("stdout:\n" + lauf.out + "\nstderr:\n" + lauf.err);
    EXPECT_EQ(lauf.status, u.status);
    EXPECT_EQ(lauf.log, "");
    EXPECT_EQ(dir.lesen("taktwart.DAT"), dat);
    if (!u.text.empty()) {
        EXPECT_NE((lauf.out + lauf.err).find(u.text), std::string::npos) << u.text;
    }
}

const std::string NICHT_ZU_SPERREN = "taktwart.LCK kann nicht benutzt werden.\nEin- oder Ausgabefehler";

INSTANTIATE_TEST_SUITE_P(
    Faelle, SperreGehtNicht,
    testing::Values(Ungesperrt{"taktboot", "taktboot-sim", {}, "", 9, NICHT_ZU_SPERREN},
                    Ungesperrt{"taktboot_taeglich", "taktboot-sim", {"--taeglich"}, "", 9, NICHT_ZU_SPERREN},
                    Ungesperrt{"taktwart_boot", "taktwart-sim", {"/a"}, "", 9, NICHT_ZU_SPERREN},
                    // "Ja" refused, the prompt stays; "Nein" ends without saving.
                    Ungesperrt{"taktwart_speichern",
                               "taktwart-sim",
                               {},
                               "wait 300\nclick 300 230\nwait 500\n" + klick::ende_ohne_frage() +
                                   "click 140 422\nwait 300\nkey x\nwait 300\nclick 210 422\nwait 1000\n",
                               0,
                               ""},
                    Ungesperrt{"taktdrift_uebernehmen",
                               "taktdrift-sim",
                               {"--uebernehmen"},
                               "",
                               9,
                               "taktwart.LCK kann nicht benutzt werden: Ein- oder Ausgabefehler des Datentr\xc3\xa4"
                               "gers. Nichts \xc3\xbc"
                               "bernommen."}),
    [](const testing::TestParamInfo<Ungesperrt>& i) { return std::string(i.param.name); });

// ---- the lock: only the group can hold it -----------------------------------

// The installed state directory (setgid, group-writable) with the DAT and INI
// files; the group of the scratch directory, root's, stands for the group of
// the settings. Someone takes a lock on a name in it while the daily run
// starts: an unprivileged user outside the group cannot keep the clock from
// being corrected, whatever he locks; a member of the group holds the lock.
struct Halter {
    const char* name;
    const char* gruppe;  // setpriv's --regid: nogroup (outside), 0 (a member)
    const char* ziel;    // what the holder locks, in the state directory
    bool sperre_da;      // the lock file was made by an earlier run
    bool haelt;          // the holder has the lock it asked for
    int status;
    const char* log;
};
void PrintTo(const Halter& h, std::ostream* os) { *os << h.name; }

class FremdeSperre : public testing::TestWithParam<Halter> {};

TEST_P(FremdeSperre, NurDieGruppe) {
    const Halter& h = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: the holder runs as nobody";
    if (std::system("command -v setpriv >/dev/null && command -v flock >/dev/null") != 0)
        GTEST_SKIP() << "setpriv or flock missing";
    SimVerzeichnis dir;
    SimVerzeichnis aus;  // where the holder may write
    ::chmod(dir.pfad().c_str(), 02775);
    ::chmod(aus.pfad().c_str(), 0777);
    dir.schreiben("taktwart.DAT", Dat{}.text());
    ::chmod(dir.datei("taktwart.DAT").c_str(), 0664);
    dir.schreiben("taktboot.INI", "");
    if (h.sperre_da) {
        dir.schreiben("taktwart.LCK", "");
        ::chmod(dir.datei("taktwart.LCK").c_str(), 0660);
    }
    dir.schreiben("lauf.sh", std::string(R"(D=$1; B=$2; A=$3
setpriv --reuid=nobody --regid=)") +
                                 h.gruppe + R"( --clear-groups flock -n "$D/)" + h.ziel +
                                 R"(" \
  sh -c ': >"$0/gehalten"; i=0; while [ ! -e "$0/los" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done' "$A" \
  2>"$A/halter" & h=$!
i=0; while kill -0 $h 2>/dev/null && [ ! -e "$A/gehalten" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
cd "$D" && "$B/taktboot-sim" --state-dir "$D" --at 1997-01-15T12:00:00.00 --log "$A/log" -- --taeglich \
  </dev/null >"$A/aus" 2>&1; echo $? >"$A/status"
: >"$A/los"; wait $h; echo $? >"$A/halter_status"
)");
    const std::string befehl =
        "sh '" + dir.datei("lauf.sh") + "' '" + dir.pfad() + "' '" + build_dir() + "' '" + aus.pfad() + "'";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    SCOPED_TRACE("run:\n" + aus.lesen("aus") + "\nholder:\n" + aus.lesen("halter"));
    EXPECT_EQ(aus.lesen("halter_status") == "0\n", h.haelt);
    EXPECT_EQ(aus.lesen("status"), std::to_string(h.status) + "\n");
    EXPECT_EQ(aus.lesen("log"), h.log);
    // Made by the first locker for root and the group alone.
    struct stat st {};
    ASSERT_EQ(::stat(dir.datei("taktwart.LCK").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FremdeSperre,
    testing::Values(Halter{"aussen_verzeichnis", "nogroup", "", true, true, 1, "settime 12:00:02.50\n"},
                    // He cannot even open the lock file.
                    Halter{"aussen_sperrdatei", "nogroup", "taktwart.LCK", true, false, 1, "settime 12:00:02.50\n"},
                    // Nor can he make it before the first run.
                    Halter{"aussen_sperrdatei_fehlt", "nogroup", "taktwart.LCK", false, false, 1,
                           "settime 12:00:02.50\n"},
                    Halter{"aussen_dat", "nogroup", "taktwart.DAT", true, true, 1, "settime 12:00:02.50\n"},
                    Halter{"aussen_ini", "nogroup", "taktboot.INI", true, true, 1, "settime 12:00:02.50\n"},
                    // A member of the group holds it: the run waits its few seconds and
                    // corrects nothing.
                    Halter{"mitglied_sperrdatei", "0", "taktwart.LCK", true, true, 9, ""}),
    [](const testing::TestParamInfo<Halter>& i) { return std::string(i.param.name); });

// ---- files of a size or shape no program of ours writes ---------------------

struct Fremd {
    const char* name;
    std::string vorbereiten;  // shell lines in the directory ($D)
    int status;
    std::string log;
    std::string out, err;  // substrings, "" = none asked for
    bool nur_root = false;
    bool dat_unveraendert = true;
    std::function<void(const SimVerzeichnis&)> anlegen = nullptr;  // after the shell lines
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
    if (f.anlegen) f.anlegen(dir);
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
const std::string KEINE_DATEI = "Das ist keine gew\xc3\xb6hnliche Datei.";
const std::string SPERRE_KEINE_DATEI = "taktwart.LCK kann nicht benutzt werden.\n" + KEINE_DATEI;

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
                    // Not followed, like a group member's INI file: the run stays on its own file.
                    Fremd{"ini_zweiter_name", "ln taktboot.INI anderswo.INI", 1, "settime 08:00:02.50\n", "",
                          "taktboot.INI wird nicht befolgt: Die Datei hat einen zweiten Namen", true, false},
                    // A record linked to a root-only file: corrected, the file untouched,
                    // the line named in the journal.
                    Fremd{"protokoll_zweiter_name", "echo 'nur root' >geheim; chmod 600 geheim; ln geheim taktboot.LOG",
                          1, "settime 08:00:02.50\n", "", "nicht in ", true, false},
                    // Odd objects: no ordinary file, said so; none makes the run wait.
                    Fremd{"dat_socket", "rm taktboot.DAT", 9, "", "taktboot.DAT.\n" + KEINE_DATEI, "", false, true,
                          [](const SimVerzeichnis& d) { ASSERT_EQ(socket_anlegen(d.datei("taktboot.DAT")), 0); }},
                    // In the lock's place: the lock cannot be taken, as if busy.
                    Fremd{"sperre_pipe", "mkfifo taktwart.LCK", 9, "", SPERRE_KEINE_DATEI},
                    Fremd{"sperre_verzeichnis", "mkdir taktwart.LCK", 9, "", SPERRE_KEINE_DATEI},
                    Fremd{"sperre_link", "ln -s taktboot.DAT taktwart.LCK", 9, "", SPERRE_KEINE_DATEI},
                    Fremd{"sperre_link_ins_leere", "ln -s nirgends taktwart.LCK", 9, "", SPERRE_KEINE_DATEI},
                    Fremd{"sperre_socket", "", 9, "", SPERRE_KEINE_DATEI, "", false, true,
                          [](const SimVerzeichnis& d) { ASSERT_EQ(socket_anlegen(d.datei("taktwart.LCK")), 0); }}),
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

// ---- a run across midnight ----------------------------------------------------

// What the runs of a sim log moved the clock by, in hundredths: each
// "settime" against the moment its run read the clock (a move of less than
// twelve hours either way, across midnight too).
long long gestellt_um(const std::string& log, const std::string& gelesen_um) {
    const auto hundertstel = [](const std::string& hhmmss) {
        return ((std::stoll(hhmmss.substr(0, 2)) * 60 + std::stoll(hhmmss.substr(3, 2))) * 60 +
                std::stoll(hhmmss.substr(6, 2))) *
                   100 +
               std::stoll(hhmmss.substr(9, 2));
    };
    long long summe = 0;
    for (size_t p = log.find("settime "); p != std::string::npos; p = log.find("settime ", p + 1)) {
        long long d = hundertstel(log.substr(p + 8, 11)) - hundertstel(gelesen_um);
        constexpr long long tag = 8640000;
        if (d > tag / 2) d -= tag;
        if (d < -tag / 2) d += tag;
        summe += d;
    }
    return summe;
}

// The last run was on the 14th; a run at 23:59:59 on the 15th corrects +2.5 s
// into the 16th, and the machine boots again after midnight. Whatever call
// the first run is killed after or fails at, the two runs together correct
// the two calendar days once each (+5.0 s); only a failing rename, the one
// file step after the clock, may leave the clock set with its day uncounted.
struct Nachher {
    long long summe;
    std::string dat;
};

Nachher ueber_mitternacht(const std::vector<std::string>& optionen, SimLauf& erster) {
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{}.text());
    dir.schreiben("taktboot.INI", "");
    SimAufruf a;
    a.optionen = {"--at", "1997-01-15T23:59:59.00"};
    a.optionen.insert(a.optionen.end(), optionen.begin(), optionen.end());
    erster = dir.starten(a);
    const std::string dat = dir.lesen("taktboot.DAT");
    a.optionen = {"--at", "1997-01-16T00:00:30.00"};
    const SimLauf zweiter = dir.starten(a);
    return {gestellt_um(erster.log, "23:59:59.00") + gestellt_um(zweiter.log, "00:00:30.00"), dat};
}

TEST(UeberMitternacht, KillPunkteZaehlenJedenTagEinmal) {
    const std::string alt = Dat{}.text();
    const std::string neu = Dat{.std = 23, .min = 59, .sec = 59, .tag = 15, .wt = 3}.text();
    int versucht = 0;
    for (long n = 1; n < 2000; ++n) {
        SimLauf erster;
        const Nachher e = ueber_mitternacht({"--kill-at-call", std::to_string(n)}, erster);
        ++versucht;
        EXPECT_EQ(e.summe, 500) << "killed after file call " << n << ", first run's clock log:\n" << erster.log;
        EXPECT_TRUE(e.dat == alt || e.dat == neu) << "killed after file call " << n << ":\n" << e.dat;
        if (erster.status != 128 + 9) break;
    }
    std::printf("across midnight: %d kill points\n", versucht);
    EXPECT_GT(versucht, 20);
}

TEST(UeberMitternacht, FehlerAnJedemAufruf) {
    const char* const aufrufe[] = {"openat",    "read",   "write", "pwrite",  "fsync",    "fdatasync",
                                   "ftruncate", "fchmod", "fstat", "fstatat", "renameat", "linkat",
                                   "unlinkat",  "flock",  "close", "pread",   "faccessat"};
    int versucht = 0, offen = 0;
    for (const char* aufruf : aufrufe) {
        for (int nth = 1; nth <= 6; ++nth) {
            SimLauf erster;
            const std::string fehler = std::string(aufruf) + ":EIO:" + std::to_string(nth);
            const Nachher e = ueber_mitternacht({"--fail-call", fehler}, erster);
            ++versucht;
            if (e.summe == 500) continue;
            // The clock set, the rename refused: the day stays to be counted
            // again, and the run said so.
            ++offen;
            EXPECT_EQ(std::string(aufruf), "renameat") << fehler << ": corrected " << e.summe << "\n" << erster.out;
            EXPECT_EQ(erster.status, 9) << fehler;
        }
    }
    std::printf("across midnight: %d failure points, %d left the day open\n", versucht, offen);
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
                    // Another program holds the lock: nothing corrected.
                    Fehlruf{"flock:EAGAIN", 9, false, "alt", "wird gerade von einem anderen Programm ge\xc3\xa4ndert"},
                    // A lock that cannot be taken at all (a network or FUSE file system)
                    // keeps no second run out: as if busy, with the reason.
                    Fehlruf{
                        "flock:EIO", 9, false, "alt",
                        "taktwart.LCK kann nicht benutzt werden.\nEin- oder Ausgabefehler des Datentr\xc3\xa4gers.\n"
                        "Keine Korrektur"},
                    Fehlruf{"flock:37", 9, false, "alt",  // ENOLCK
                            "taktwart.LCK kann nicht benutzt werden.\nDas Dateisystem kann die Datei nicht sperren."},
                    // Interrupted once: tried again.
                    Fehlruf{"flock:EINTR:1", 1, true, "neu"}),
    [](const testing::TestParamInfo<Fehlruf>& i) {
        std::string n = i.param.aufruf;
        for (char& c : n)
            if (c == ':') c = '_';
        return n;
    });

}  // namespace
}  // namespace taktboot_test
