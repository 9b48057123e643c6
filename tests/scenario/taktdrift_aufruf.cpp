// taktdrift's command line, exit codes and refusals on small records.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/scenario/sim_lauf.h"
#include "tests/scenario/taktboot_fall.h"

namespace {

// Composes small records of clock runs and hand settings as text, runs taktdrift-sim on them and
// checks exit code, messages and what became of the DAT file. Two line builders feed beispiel,
// which joins their lines into one or two intervals between hand settings. The table cases share a
// single test body that writes DAT and record, starts the program and compares; the separate tests
// at the end cover an unusable DAT file and the places where the files are looked for. Files must
// be in place before starten, since the program reads them from the directory.
std::string stellen(const char* wann, const char* neu, long long diff) {
    return std::string(wann) + " STELLEN neu " + neu + " differenz " + std::to_string(diff) + "\n";
}

// The values come in as finished text, so no rounding can creep into the record; the hour is fixed
// at 0 because no example crosses a summer time switch.
std::string lauf(const char* wann, int tage, const char* grund, int zusatz, const char* gang, const char* neu) {
    return std::string(wann) + " KORREKTUR neu " + neu + " tage " + std::to_string(tage) + " grund " + grund +
           " zusatz " + std::to_string(zusatz) + " gang " + gang + " stunde 0\n";
}

// The worked example: B = 2.4 and E = 1 with values 0 and 0 in force; 30 days
// with a run each, 102 s behind; 10 days off and 20 with a run, 92 s behind.
std::string beispiel(bool zweites) {
    std::string p = stellen("2025-01-01T08:00:00.00", "2025-01-01T08:00:00.00", 0);
    for (int d = 2; d <= 31; ++d) {
        char w[40];
        std::snprintf(w, sizeof w, "2025-01-%02dT08:00:00.00", d);
        // Old and new time are the same: with the values 0 and 0 a run moves nothing, so the whole
        // drift shows up at the next setting.
        p += lauf(w, 1, "0.0", 0, "0.00", w);
    }
    // The difference is in hundredths: 30 days * 2.4 s + 30 runs * 1 s = 102 s, hence 10200 and a
    // new time 1:42 later.
    p += stellen("2025-01-31T08:00:00.00", "2025-01-31T08:01:42.00", 10200);
    if (!zweites) return p;
    // The first run after the days off counts them.
    for (int d = 10; d <= 29; ++d) {
        char w[40];
        // February 2025 has 28 days, so d = 29 stands for 1 March; the loop gives 20 runs.
        std::snprintf(w, sizeof w, "2025-%02d-%02dT08:01:42.00", d == 29 ? 3 : 2, d == 29 ? 1 : d);
        // The run on 10 February carries 10 days, counted from the setting on 31 January; the
        // others carry one.
        p += lauf(w, d == 10 ? 10 : 1, "0.0", 0, "0.00", w);
    }
    // 30 days * 2.4 s + 20 runs * 1 s = 92 s. Days and runs now differ in proportion, which is
    // what lets the two values be told apart.
    return p + stellen("2025-03-02T08:01:42.00", "2025-03-02T08:03:14.00", 9200);
}

struct Fall {
    const char* name;
    std::vector<std::string> argumente;
    std::string protokoll;  // taktboot.LOG; "-" none, "/" a directory
    int status;
    std::vector<std::string> ausgabe;                                // texts in standard output and error
    int grundwert_zeile_vk = 0, grundwert_zeile_nk = 0, zusatz = 0;  // DAT afterwards
    int intervall = 0;                                               // Manuell-Intervall afterwards, 0: as it was
};

class TaktdriftAufruf : public ::testing::TestWithParam<Fall> {};

TEST_P(TaktdriftAufruf, CodeUndText) {
    const Fall& f = GetParam();
    SimVerzeichnis dir;
    taktboot_test::Dat dat;
    dat.vk = 0, dat.nk = 0, dat.zus = 0;
    // A sixteenth line, which the reader reads on into the first member, stays
    // as it is, with its LF alone.
    const std::string dat_alt = dat.text() + "Zeit                8 0 0 \n";
    dir.schreiben("taktboot.DAT", dat_alt);
    if (f.protokoll == "/")
        ASSERT_EQ(::mkdir(dir.datei("taktboot.LOG").c_str(), 0755), 0);
    else if (f.protokoll != "-")
        dir.schreiben("taktboot.LOG", f.protokoll);
    SimAufruf a;
    a.programm = "taktdrift-sim";
    a.argumente = f.argumente;
    a.dumps = false;
    const SimLauf l = dir.starten(a);
    const std::string alles = l.out + l.err;
    EXPECT_EQ(l.status, f.status) << alles;
    for (const std::string& t : f.ausgabe) EXPECT_NE(alles.find(t), std::string::npos) << t << "\n" << alles;
    const std::string dat_neu = dir.lesen("taktboot.DAT");
    if (f.grundwert_zeile_vk == 0 && f.grundwert_zeile_nk == 0) {
        EXPECT_EQ(dat_neu, dat_alt);
    } else {
        std::string soll = dat_alt;
        const std::string g = taktboot_test::dat_zeile("Grundwert", {f.grundwert_zeile_vk, f.grundwert_zeile_nk});
        const std::string z = taktboot_test::dat_zeile("Zusatzwert", {f.zusatz});
        soll.replace(soll.find("Grundwert"), g.size(), g);
        soll.replace(soll.find("Zusatzwert"), z.size(), z);
        if (f.intervall > 0) {
            const std::string i = taktboot_test::dat_zeile("Manuell-Intervall", {f.intervall});
            soll.replace(soll.find("Manuell-Intervall"), i.size(), i);
        }
        EXPECT_EQ(dat_neu, soll);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Taktdrift, TaktdriftAufruf,
    ::testing::Values(
        Fall{"Hilfe", {"--help"}, "-", 0, {"Aufruf: taktdrift", "--uebernehmen"}},
        Fall{"Version", {"--version"}, "-", 0, {"taktdrift (TAKTWART) 4.00"}},
        Fall{"FalscheAngabe", {"--bla"}, "-", 2, {"unbekannte Option „--bla“"}},
        Fall{"FehlenderWert", {"--png"}, "-", 2, {"--png braucht einen Wert"}},
        Fall{"KeinProtokoll", {}, "-", 1, {"Noch kein Protokoll", "von Hand stellen"}},
        Fall{"ProtokollIstVerzeichnis",
             {},
             "/",
             9,
             {"Fehler beim \xc3\x96"
              "ffnen der Datei"}},
        Fall{"NurEineEinstellung",
             {},
             stellen("2025-01-01T08:00:00.00", "2025-01-01T08:00:00.00", 0),
             1,
             {"Noch keine zwei Handeinstellungen"}},
        // One interval is enough for a rate, as it is for the peers.
        Fall{"EinAbschnitt",
             {"--uebernehmen"},
             beispiel(false),
             0,
             {"Grundwert      3,4 s je Tag", "es zählt ihre Summe", "Probe: noch keine",
              "\xc3\x9c"
              "bernommen: Grundwert 3,4, Zusatzwert 0"},
             3,
             4,
             0},
        // Two intervals, the second with days off: both values.
        Fall{"Beispiel",
             {"--uebernehmen"},
             beispiel(true),
             0,
             {"Grundwert      2,4 s je Tag   (2,3", "Zusatzwert     1   s je Lauf  (0,",
              "gefunden 102,0 s, mit den gesch\xc3\xa4tzten Werten w\xc3\xa4ren es 2,4 s", "   2  2025-03-02 08:03",
              "mit den eingestellten \xc2\xb1",
              "N\xc3\xa4"
              "chste Handeinstellung",
              "auf \xc2\xb1 5 s", "Manuell-Intervall f\xc3\xbcr",
              "Rat: Die Werte auf Grundwert 2,4 und Zusatzwert 1 \xc3\xa4ndern",
              "\xc3\x9c"
              "bernommen: Grundwert 2,4"},
             2,
             4,
             1},
        // The manual-setting interval too, when asked.
        Fall{"Intervall",
             {"--uebernehmen", "--intervall"},
             beispiel(true),
             0,
             {"\xc3\x9c"
              "bernommen: Manuell-Intervall 1 Monat."},
             2,
             4,
             1,
             1},
        Fall{"IntervallAllein", {"--intervall"}, beispiel(true), 2, {"--intervall gilt nur mit --uebernehmen"}},
        // Damaged and torn lines are skipped with a note; the rest
        // still counts, and so does a line with the hardware clock's field.
        Fall{"KaputteZeilen",
             {"--uebernehmen"},
             "M\xfcll\n" + beispiel(true) +
                 "2025-03-03T08:00:00.00 KORREKTUR neu 2025-03-03T08:00:00.00 tage 1 grund 0.0 zusatz 0 "
                 "gang 0.00 stunde 0 rtc -0.412\n2025-03-04T08:00:00.00 KORREKTUR neu 2025-03-04T08:0",
             0,
             {"Hinweis: Zeile 1 ist unvollst\xc3\xa4ndig oder besch\xc3\xa4"
              "digt",
              "Hinweis: Zeile 56 ist unvollst", "Grundwert      2,4"},
             2,
             4,
             1},
        Fall{"Datei", {"--datei", "anders"}, beispiel(true), 1, {"Noch kein Protokoll anders.LOG"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --uebernehmen on a DAT file that is missing or damaged: file error, nothing written.
TEST(TaktdriftAufruf, UebernehmenOhneGueltigeDat) {
    const std::string kaputt = "Zeit                8 x 0 \r\n";
    // As in the table, "-" stands for no file.
    for (const std::string& dat : {std::string("-"), kaputt}) {
        SimVerzeichnis dir;
        if (dat != "-") dir.schreiben("taktboot.DAT", dat);
        // The record is the one that succeeds in the table, so the failure can only come from the
        // DAT file.
        dir.schreiben("taktboot.LOG", beispiel(true));
        SimAufruf a;
        a.programm = "taktdrift-sim";
        a.argumente = {"--uebernehmen"};
        a.dumps = false;
        const SimLauf l = dir.starten(a);
        EXPECT_EQ(l.status, 9) << l.out << l.err;
        EXPECT_NE(l.err.find("keine g\xc3\xbcltige DAT-Datei; nichts \xc3\xbc"
                             "bernommen"),
                  std::string::npos)
            << l.err;
        // A missing DAT file must not be created by the attempt either.
        EXPECT_EQ(dir.gibt_es("taktboot.DAT"), dat != "-");
        if (dat != "-") {
            EXPECT_EQ(dir.lesen("taktboot.DAT"), dat);
        }
    }
}

// The DAT file the INI file names is the one taktboot would use, and so is its record.
TEST(TaktdriftAufruf, FolgtDerIniDatei) {
    SimVerzeichnis dir;
    // The INI file holds a path without extension; .DAT and .LOG are both derived from it. No
    // taktboot.LOG exists here, so falling back to the default name would end with code 1.
    dir.schreiben("taktboot.INI", dir.datei("taktwart"));
    dir.schreiben("taktwart.DAT", taktboot_test::Dat{}.text());
    dir.schreiben("taktwart.LOG", beispiel(true));
    SimAufruf a;
    a.programm = "taktdrift-sim";
    a.dumps = false;
    const SimLauf l = dir.starten(a);
    EXPECT_EQ(l.status, 0) << l.out << l.err;
    EXPECT_NE(l.out.find("taktwart.LOG"), std::string::npos) << l.out;
    // 2,5 and 0 are Dat's defaults, which shows that taktwart.DAT was read and not just the record
    // beside it.
    EXPECT_NE(l.out.find("Eingestellt: Grundwert 2,5, Zusatzwert 0."), std::string::npos) << l.out;
}

// Installed, the record lies beside the shared DAT file in the state directory.
TEST(TaktdriftAufruf, ImZustandsverzeichnis) {
    SimVerzeichnis dir;
    ASSERT_EQ(::mkdir(dir.datei("zustand").c_str(), 0755), 0);
    dir.schreiben("zustand/taktwart.DAT", taktboot_test::Dat{}.text());
    dir.schreiben("zustand/taktwart.LOG", beispiel(true));
    SimAufruf a;
    a.programm = "taktdrift-sim";
    // The directory is passed among the simulator's options, not as an argument of taktdrift, and
    // no INI file names the record.
    a.optionen = {"--state-dir", dir.datei("zustand")};
    a.dumps = false;
    const SimLauf l = dir.starten(a);
    EXPECT_EQ(l.status, 0) << l.out << l.err;
    EXPECT_NE(l.out.find("zustand/taktwart.LOG"), std::string::npos) << l.out;
}

// A record larger than any the programs write is read only to its bound,
// from its end, and says so; an 8 GiB sparse one ends the run like any
// record without settings.
TEST(TaktdriftAufruf, GrossesProtokoll) {
    const std::string hinweis = "nur seine letzten 4 MiB";
    {
        SimVerzeichnis dir;
        dir.schreiben("taktboot.DAT", taktboot_test::Dat{}.text());
        std::string muell;
        while (muell.size() <= (size_t{4} << 20)) muell += "Müll, der kein Protokoll ist\n";
        dir.schreiben("taktboot.LOG", muell + beispiel(true));
        SimAufruf a;
        a.programm = "taktdrift-sim";
        a.dumps = false;
        const SimLauf l = dir.starten(a);
        EXPECT_EQ(l.status, 0) << l.out << l.err;
        EXPECT_NE(l.out.find(hinweis), std::string::npos) << l.out;
        EXPECT_NE(l.out.find("Grundwert      2,4"), std::string::npos) << l.out;
    }
    {
        SimVerzeichnis dir;
        dir.schreiben("taktboot.DAT", taktboot_test::Dat{}.text());
        const int fd = ::open(dir.datei("taktboot.LOG").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{8} << 30), 0);
        ::close(fd);
        SimAufruf a;
        a.programm = "taktdrift-sim";
        a.dumps = false;
        const SimLauf l = dir.starten(a);
        EXPECT_EQ(l.status, 1) << l.out << l.err;
        EXPECT_NE(l.out.find(hinweis), std::string::npos) << l.out;
        EXPECT_NE(l.out.find("Noch keine zwei Handeinstellungen"), std::string::npos) << l.out;
    }
}

}  // namespace
