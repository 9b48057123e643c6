// Several boots of taktboot in a row, each working on the DAT file the one
// before left; and write-protected files, run as an unprivileged user.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/scenario/taktboot_fall.h"

namespace taktboot_test {
namespace {

std::string zeile_ersetzen(const std::string& dat, int nr, const std::string& text) {
    auto z = crlf_zeilen(dat);
    z.at(static_cast<size_t>(nr - 1)) = text;
    std::string s;
    for (const auto& l : z) s += l + "\r\n";
    return s;
}

struct Boot {
    const char* at;
    std::string keys;
    int status;
    std::string log;
    std::map<int, std::string> dat;
    std::string bild;                               // text somewhere on the screen
    std::pair<int, std::string> aendern = {0, ""};  // DAT line edited after the run (the settings screen)
};

TEST(TaktbootKette, TageUndMonate) {
    const std::vector<Boot> boote = {
        // First run: welcome, then the correction value 2.5.
        {"1997-01-14T08:00:00.00", "x2.5", 1, "", {{11, dat_zeile("Grundwert", {2, 5})}}, "Willkommen"},
        {"1997-01-15T08:00:00.00",
         "",
         1,
         "settime 08:00:02.50\n",
         {{1, dat_zeile("Zeit", {8, 0, 2})}, {2, dat_zeile("Datum", {15, 1, 1997})}, {3, dat_zeile("Wochentag", {3})}},
         "Heute ist Mittwoch, der 15. Januar 1997"},
        // Again on the same day: nothing corrected, nothing saved.
        {"1997-01-15T12:00:00.00",
         "",
         1,
         "",
         {{1, dat_zeile("Zeit", {8, 0, 2})}},
         "heute schon einmal um  8:00:02 Uhr eingeschaltet."},
        {"1997-01-20T07:30:00.00",
         "",
         1,
         "settime 07:30:12.50\n",
         {{1, dat_zeile("Zeit", {7, 30, 12})}, {3, dat_zeile("Wochentag", {1})}},
         "4 Tage nicht benutzt."},
        // February: the manual setting falls due while it is off; the month moves on.
        {"1997-02-03T08:00:00.00",
         "",
         1,
         "settime 08:00:35.00\n",
         {{2, dat_zeile("Datum", {3, 2, 1997})}, {9, dat_zeile("Manuell-Monat", {3})}},
         "13 Tage nicht benutzt.",
         {10, dat_zeile("Manuell.ein/aus", {1})}},
        // March, switched on: the time is set by hand instead of the correction.
        {"1997-03-10T08:00:00.00",
         "081500{Enter}j",
         0,
         "settime 08:15:00.00\n",
         {{1, dat_zeile("Zeit", {8, 15, 0})},
          {2, dat_zeile("Datum", {10, 3, 1997})},
          {9, dat_zeile("Manuell-Monat", {4})}},
         "Automatisches Stellen der Uhr jeden Monat."},
        {"1997-03-11T08:00:00.00",
         "",
         1,
         "settime 08:00:02.50\n",
         {{1, dat_zeile("Zeit", {8, 0, 2})}},
         "",
         {10, dat_zeile("Manuell.ein/aus", {0})}},
        // 295 days later, two seconds before midnight: into the new year with
        // the calendar's date, which the user confirms; New Year's Eve is the
        // day counted.
        {"1997-12-31T23:59:58.00",
         "01011998{Enter}",
         1,
         "settime 00:12:15.50\nsetdate 01.01.1998\n",
         {{1, dat_zeile("Zeit", {23, 59, 59})},
          {2, dat_zeile("Datum", {31, 12, 1997})},
          {3, dat_zeile("Wochentag", {3})},
          {9, dat_zeile("Manuell-Monat", {1})}},
         "Heute ist Donnerstag, der 1.1.1998"},
        // Two calendar days since New Year's Eve, each counted once.
        {"1998-01-02T08:00:00.00",
         "",
         1,
         "settime 08:00:05.00\n",
         {{2, dat_zeile("Datum", {2, 1, 1998})}, {3, dat_zeile("Wochentag", {5})}},
         "Heute ist Freitag, der 2. Januar 1998"},
    };
    SimVerzeichnis dir;
    for (const Boot& b : boote) {
        SCOPED_TRACE(b.at);
        SimAufruf a;
        a.optionen = {"--at", b.at};
        a.keys = b.keys;
        SimLauf lauf = dir.starten(a);
        SCOPED_TRACE("stdout:\n" + lauf.out + "\nscreen:\n" + lauf.screen);
        EXPECT_EQ(lauf.status, b.status);
        EXPECT_EQ(lauf.log, b.log);
        EXPECT_NE(lauf.screen.find(b.bild), std::string::npos) << b.bild;
        const auto d = crlf_zeilen(dir.lesen("taktboot.DAT"));
        ASSERT_EQ(d.size(), 15u);
        for (const auto& [nr, text] : b.dat) EXPECT_EQ(d[nr - 1], text) << "DAT line " << nr;
        if (b.aendern.first)
            dir.schreiben("taktboot.DAT", zeile_ersetzen(dir.lesen("taktboot.DAT"), b.aendern.first, b.aendern.second));
    }
}

// As root every file counts as writable, so the protected files are tested as
// nobody (or, run by an ordinary user, as that user).
struct Ergebnis {
    int status = -1;
    std::string out, bild;
};

// Runs taktboot-sim in `dir`; its output goes to a directory of its own, so
// that `dir` itself may be read-only.
Ergebnis ohne_rechte(const SimVerzeichnis& dir, const std::vector<std::string>& argumente, const std::string& keys) {
    SimVerzeichnis aus;
    ::chmod(aus.pfad().c_str(), 0777);
    // A run that hangs is stopped (status 124).
    std::string befehl = "cd '" + dir.pfad() + "' && timeout 60 ";
    if (::geteuid() == 0) befehl += "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    befehl += "'" + build_dir() + "/taktboot-sim' --screen '" + aus.datei("bild") + "'";
    if (!keys.empty()) befehl += " --keys '" + keys + "'";
    befehl += " --";
    for (const auto& a : argumente) befehl += " '" + a + "'";
    befehl += " </dev/null >'" + aus.datei("aus") + "' 2>&1";
    Ergebnis e;
    int r = std::system(befehl.c_str());
    e.status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    e.out = aus.lesen("aus");
    e.bild = aus.lesen("bild");
    return e;
}

class TaktbootSchreibschutz : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() == 0 && std::system("command -v setpriv >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "setpriv missing";
        ::chmod(dir.pfad().c_str(), 0777);
    }
    // Owned by the test's user and read-only for everybody.
    void geschuetzt(const std::string& name, const std::string& inhalt) {
        dir.schreiben(name, inhalt);
        ::chmod(dir.datei(name).c_str(), 0444);
    }
    SimVerzeichnis dir;
};

// A write-protected DAT file is no first run: the open error with its reason
// before any window, the last line ended; the file stays as it was.
TEST_F(TaktbootSchreibschutz, DatDatei) {
    geschuetzt("taktboot.DAT", Dat{}.text());
    Ergebnis e = ohne_rechte(dir, {}, "x");
    EXPECT_EQ(e.status, 9) << e.out;
    EXPECT_NE(e.out.find("\nFehler beim Öffnen der Datei " + dir.datei("taktboot.DAT") +
                         ".\nKeine Berechtigung für die Datei.\n"),
              std::string::npos)
        << e.out;
    EXPECT_EQ(e.bild.find("Willkommen"), std::string::npos) << e.bild;
    EXPECT_EQ(dir.lesen("taktboot.DAT"), Dat{}.text());
}

// The daily run on a settings file it may read but not write: the open error
// with its reason, no window, and the file as it was.
TEST_F(TaktbootSchreibschutz, TaeglichNurLesbar) {
    geschuetzt("taktboot.DAT", Dat{}.text());
    Ergebnis e = ohne_rechte(dir, {"--taeglich"}, "");
    EXPECT_EQ(e.status, 9) << e.out;
    EXPECT_NE(e.out.find("\nFehler beim Öffnen der Datei " + dir.datei("taktboot.DAT") +
                         ".\nKeine Berechtigung für die Datei."),
              std::string::npos)
        << e.out;
    EXPECT_EQ(e.out.find("noch keine Einstellungen"), std::string::npos) << e.out;
    EXPECT_EQ(e.bild.find("Willkommen"), std::string::npos) << e.bild;
    EXPECT_EQ(dir.lesen("taktboot.DAT"), Dat{}.text());
}

// "/ini" cannot rewrite a write-protected INI file: open error, content kept.
TEST_F(TaktbootSchreibschutz, IniDatei) {
    geschuetzt("taktboot.INI", "alt");
    Ergebnis e = ohne_rechte(dir, {"/ini"}, "neu{Enter}");
    EXPECT_EQ(e.status, 9) << e.out;
    EXPECT_NE(e.out.find("\nFehler beim Öffnen der Datei " + dir.datei("taktboot.INI") +
                         ".\nDie Datei ist schreibgeschützt."),
              std::string::npos)
        << e.out;
    EXPECT_EQ(dir.lesen("taktboot.INI"), "alt");
}

// A pipe named like the INI file that the user may write but not read: trying
// to create the file must not wait for a reader; it cannot be read, so the
// start ends with the open error.
TEST_F(TaktbootSchreibschutz, IniPipeNurSchreibbar) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a pipe owned by another user";
    dir.schreiben("taktboot.DAT", Dat{}.text());
    ASSERT_EQ(::mkfifo(dir.datei("taktboot.INI").c_str(), 0622), 0);
    ::chmod(dir.datei("taktboot.INI").c_str(), 0622);
    Ergebnis e = ohne_rechte(dir, {}, "");
    EXPECT_EQ(e.status, 9) << e.out;
    EXPECT_NE(e.out.find("\nFehler beim Öffnen der Datei " + dir.datei("taktboot.INI") + "."), std::string::npos)
        << e.out;
    EXPECT_EQ(dir.lesen("taktboot.DAT"), Dat{}.text());
}

// A directory the user may not write into: the INI file cannot be created.
TEST_F(TaktbootSchreibschutz, VerzeichnisOhneSchreibrecht) {
    ::chmod(dir.pfad().c_str(), 0555);
    Ergebnis e = ohne_rechte(dir, {}, "");
    ::chmod(dir.pfad().c_str(), 0777);
    EXPECT_EQ(e.status, 9) << e.out;
    EXPECT_NE(e.out.find("\nFehler beim Öffnen der Datei " + dir.datei("taktboot.INI") +
                         ".\nKeine Berechtigung für das Verzeichnis."),
              std::string::npos)
        << e.out;
    EXPECT_FALSE(dir.gibt_es("taktboot.DAT"));
}

// The program's directory is gone: the reason names it.
TEST(TaktbootDateien, VerzeichnisFehlt) {
    SimVerzeichnis dir;
    SimAufruf a;
    a.optionen = {"--exe", dir.datei("fehlt/taktboot")};
    SimLauf lauf = dir.starten(a);
    EXPECT_EQ(lauf.status, 9);
    EXPECT_NE(lauf.out.find("\nFehler beim Öffnen der Datei " + dir.datei("fehlt/taktboot.INI") +
                            ".\nDas Verzeichnis gibt es nicht."),
              std::string::npos)
        << lauf.out;
}

}  // namespace
}  // namespace taktboot_test
