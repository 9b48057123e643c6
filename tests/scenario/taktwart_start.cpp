// taktwart's start: the command line, the first run, and the boot-time road
// "/a" with its outcomes.
#include <gtest/gtest.h>

#include "tests/scenario/taktwart_pruefung.h"

using namespace tw;

namespace {

SimLauf taktwart(const SimVerzeichnis& dir, std::vector<std::string> argumente, const std::string& skript = "",
                 const std::string& keys = "", std::vector<std::string> optionen = {}) {
    SimAufruf a;
    a.programm = "taktwart-sim";
    a.argumente = std::move(argumente);
    a.script = skript;
    a.keys = keys;
    a.optionen = std::move(optionen);
    return dir.starten(a);
}

struct Aufruf {
    const char* name;
    std::vector<std::string> argumente;
    int status;
    const char* ausgabe;  // must appear on standard output
    const char* nicht;    // must not appear ("" = no check)
};
void PrintTo(const Aufruf& p, std::ostream* os) { *os << p.name; }

class Kommandozeile : public ::testing::TestWithParam<Aufruf> {};

TEST_P(Kommandozeile, EndetMitCodeUndText) {
    const Aufruf& a = GetParam();
    SimVerzeichnis dir;
    SimLauf lauf = taktwart(dir, a.argumente);
    EXPECT_EQ(lauf.status, a.status) << lauf.err;
    EXPECT_NE(lauf.out.find(a.ausgabe), std::string::npos) << lauf.out;
    if (*a.nicht) {
        EXPECT_EQ(lauf.out.find(a.nicht), std::string::npos) << lauf.out;
    }
    // The command line is checked before the settings file is touched.
    EXPECT_FALSE(dir.gibt_es("taktwart.DAT"));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Kommandozeile,
    ::testing::Values(Aufruf{"Hilfe",
                             {"/?"},
                             1,
                             "\n\n Parameter: /[? a t d]\n\n /?\t... diese Hilfe.\n\n /a\t... zur "
                             "Benutzung in der AUTOEXEC.BAT.\n\n /t /d\t... die Systemuhr u. -datum kann jederzeit "
                             "neu gesetzt werden.\n\n Aufruf zum Programmieren: ohne Parameter.\n",
                             ""},
                      Aufruf{"HilfeOhneSchraegstrich", {"?"}, 1, "Parameter: /[? a t d]", ""},
                      // The Linux conventions: a usage text of its own, a successful end.
                      Aufruf{"HelpLang", {"--help"}, 0, "Aufruf:\n taktwart [OPTION]\n", "Parameter: /["},
                      Aufruf{"HelpKurz", {"-h"}, 0, "Aufruf:\n taktwart [OPTION]\n", "Parameter: /["},
                      Aufruf{"GrossesA", {"/A"}, 9, "\n Falscher Parameter. [/?]\n", "Parameter: /["},
                      Aufruf{"ZweiArgumente", {"/?", "/a"}, 1, "\nZu viele Parameter...\n", "Parameter: /["}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaktwartStart, ErsterStartBegruesstAlsGraphikVersion) {
    SimVerzeichnis dir;
    // " " is the key the welcome window waits for.
    SimLauf lauf = taktwart(dir, {}, script({"wait 300", BEENDEN, "wait 500"}), " ");
    EXPECT_EQ(lauf.status, 0) << lauf.err;
    EXPECT_NE(lauf.screen.find("Willkommen zum Programm TAKTWART.EXE (Graphik-Version)."), std::string::npos)
        << lauf.screen;
    // The "Hinweis" line belongs to the direct program.
    EXPECT_EQ(lauf.out.find("Hinweis"), std::string::npos);
    EXPECT_EQ(wert(dir.lesen("taktwart.DAT"), klick::Z_WOCHENTAG), 0);
}

// Without a mouse driver the settings screen cannot be used: the message, on
// standard output and in the journal, and exit code 1; the file stays as it was.
TEST(TaktwartStart, OhneMausMeldungUndEndeMitEins) {
    SimVerzeichnis dir;
    Dat d;
    dir.schreiben("taktwart.DAT", dat_text(d));
    SimLauf lauf = taktwart(dir, {}, "", "", {"--no-mouse"});
    EXPECT_EQ(lauf.status, 1) << lauf.err;
    EXPECT_NE(lauf.out.find("Erforderliche Maus-Hardware/Software ist nicht installiert.\n"), std::string::npos)
        << lauf.out;
    EXPECT_NE(lauf.err.find("taktwart: Erforderliche Maus-Hardware/Software ist nicht installiert."), std::string::npos)
        << lauf.err;
    EXPECT_EQ(dir.lesen("taktwart.DAT"), dat_text(d));
}

// "/t" and "/d" open the screen with "Systemeinstellungen" on and the dialog
// already running; cancelling it leaves everything as it was.
struct Direkt {
    const char* name;
    const char* argument;
    int gedrueckt, frei;  // left edge of the sub-button drawn pressed, and of one raised
};
void PrintTo(const Direkt& p, std::ostream* os) { *os << p.name; }

class DirekterDialog : public ::testing::TestWithParam<Direkt> {};

TEST_P(DirekterDialog, OeffnetSofort) {
    const Direkt& f = GetParam();
    Dat d;
    auto e =
        klick::starten(d, "1997-01-15T08:00:00.00",
                       script({"wait 400", "snap", "key {Esc}", "wait 800", BEENDEN, "wait 500"}), {}, {f.argument});
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.lauf.log, "");
    EXPECT_EQ(e.dat, dat_text(d));
    ASSERT_EQ(e.bilder.size(), 1u);
    EXPECT_EQ(farbe(e.bilder[0], 342, 350), 14);  // "Systemeinstellungen" on
    EXPECT_EQ(farbe(e.bilder[0], f.gedrueckt + 1, 363), 8);
    EXPECT_EQ(farbe(e.bilder[0], f.frei + 1, 363), 15);
}

INSTANTIATE_TEST_SUITE_P(Faelle, DirekterDialog,
                         ::testing::Values(Direkt{"Zeit", "/t", 5, 75}, Direkt{"Datum", "/d", 75, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- "/a" ----------------------------------------------------------------------

// The row of the text screen that contains text, "" when none does.
std::string zeile_mit(const SimLauf& lauf, const std::string& text) {
    for (const auto& z : lauf.screen_zeilen())
        if (z.find(text) != std::string::npos) return z;
    return "";
}

// The left side of a single-line frame in column 1 (UTF-8 of U+2502).
#define RAND "│"

struct Abfrage {
    const char* name;
    const char* tasten;
    int vk, nk;  // stored base value; 99 = file unchanged
    const char* meldung;
};
void PrintTo(const Abfrage& p, std::ostream* os) { *os << p.name; }

class KorrekturwertAbfrage : public ::testing::TestWithParam<Abfrage> {};

TEST_P(KorrekturwertAbfrage, FragtUndEndetMitEins) {
    const Abfrage& f = GetParam();
    SimVerzeichnis dir;
    Dat d;  // no correction value yet
    dir.schreiben("taktwart.DAT", dat_text(d));
    SimLauf lauf = taktwart(dir, {"/a"}, "", f.tasten);
    EXPECT_EQ(lauf.status, 1) << lauf.err;
    EXPECT_EQ(lauf.log, "");  // no correction on this start
    EXPECT_NE(zeile_mit(lauf, RAND "  Der Korrekturwert fehlt. Bitte eingeben ..."), "") << lauf.screen;
    EXPECT_NE(zeile_mit(lauf, RAND " "
                                   " TAKTWART      Version 4.00"),
              "")
        << lauf.screen;
    EXPECT_NE(zeile_mit(lauf, f.meldung), "") << lauf.screen;
    std::string dat = dir.lesen("taktwart.DAT");
    if (f.vk == 99) {
        EXPECT_EQ(dat, dat_text(d));
    } else {
        EXPECT_EQ(wert(dat, klick::Z_GRUNDWERT, 0), f.vk);
        EXPECT_EQ(wert(dat, klick::Z_GRUNDWERT, 1), f.nk);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KorrekturwertAbfrage,
    ::testing::Values(
        // The entry starts one blank after the colon; eight blanks in all.
        Abfrage{"Eingabe", "1,5", 1, 5, RAND "  Korrekturwert: 1.5    Sekunden"},
        Abfrage{"NullFragtNochmal", "0,0-0,5", 0, -5, RAND "  Korrekturwert: -0.5   Sekunden"},
        Abfrage{"LeeresEnter", "{Enter}", 0, 0, "Ab morgen wird der eben eingegebene Korrekturwert benutzt."},
        Abfrage{"Escape", "{Esc}", 99, 0, RAND "  ESC: dieses Feld kommt beim nächsten Start wieder!       taste"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaktwartBootlauf, KorrigiertDieUhrUndEndetMitEins) {
    SimVerzeichnis dir;
    Dat d;  // last run the day before, 2,5 s a day and 1 s extra
    d.tag = 14;
    d.wt = 2;
    d.vk = 2;
    d.nk = 5;
    d.zus = 1;
    d.ohneanz = -1;
    dir.schreiben("taktwart.DAT", dat_text(d));
    SimLauf lauf = taktwart(dir, {"/a"}, "", "", {"--at", "1997-01-15T08:00:00.80"});
    EXPECT_EQ(lauf.status, 1) << lauf.err;
    EXPECT_EQ(lauf.log, "settime 08:00:04.30\n");
    std::string dat = dir.lesen("taktwart.DAT");
    EXPECT_EQ(dat_werte(dat)[klick::Z_ZEIT], (std::vector<int>{8, 0, 4}));
    EXPECT_EQ(dat_werte(dat)[klick::Z_DATUM], (std::vector<int>{15, 1, 1997}));
}

// A manual setting due with "/a": no correction; the screen opens with the
// interval text, the marker and the time dialog, and the next month is saved
// at once.
TEST(TaktwartBootlauf, FaelligesManuellesStellenOeffnetDenBildschirm) {
    Dat d;
    d.vk = 2;
    d.nk = 5;
    d.manuell = 1;
    d.monstellen = 1;
    d.intervall = 3;
    auto e =
        klick::starten(d, "1997-01-15T08:00:00.00",
                       script({"wait 400", "snap", "key {Esc}", "wait 1500", "snap", BEENDEN, "wait 500"}), {}, {"/a"});
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.lauf.log, "");
    EXPECT_EQ(wert(e.dat, klick::Z_MONAT), 4);
    ASSERT_EQ(e.bilder.size(), 2u);
    const Bild& b = e.bilder[0];
    ASSERT_TRUE(b.da());
    // "Automatisches Stellen der Uhr alle 3 Monate." (44 characters) at (10, 459).
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 1, 459, 440, 466), 10, 44));
    // The marker, filled in colour 12 between (500, 445), (450, 475), (550, 475),
    // outlined in the drawing colour.
    EXPECT_EQ(farbe(b, 500, 465), 12);
    EXPECT_EQ(farbe(b, 500, 475), 8);
    EXPECT_EQ(farbe(b, 460, 473), 12);
    EXPECT_EQ(farbe(b, 452, 447), 6);  // outside it: the help area
    // "Systemeinstellungen" on: its indicator is yellow.
    EXPECT_EQ(farbe(b, 342, 350), 14);

    // After the dialog the first pass of the hover loop clears the help area.
    const Bild& c = e.bilder[1];
    ASSERT_TRUE(c.da());
    EXPECT_EQ(anzahl(c, 12, 1, 441, 638, 478), 0);
    EXPECT_EQ(anzahl(c, 8, 1, 441, 638, 478), 0);
    // The save of the next month wiped its "Speichern:" line with a bar of colour 7.
    EXPECT_EQ(anzahl(c, 7, 5, 390, 205, 400), 201 * 11);
}

TEST(TaktwartBootlauf, IntervallEinsHeisstJedenMonat) {
    Dat d;
    d.manuell = 1;
    d.monstellen = 1;
    auto e = klick::starten(d, "1997-01-15T08:00:00.00",
                            script({"wait 400", "snap", "key {Esc}", "wait 1500", BEENDEN, "wait 500"}), {}, {"/a"});
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(wert(e.dat, klick::Z_MONAT), 2);
    ASSERT_EQ(e.bilder.size(), 1u);
    // "Automatisches Stellen der Uhr jeden Monat." (42 characters).
    EXPECT_TRUE(endet_in_zelle(spalten(e.bilder[0], 8, 1, 459, 440, 466), 10, 42));
}

// The correction went past midnight onto a day past the 28th: the clock has
// the calendar's date, and the screen opens with the date dialog to confirm it
// instead of ending. Escape there keeps it; the run is saved with the day
// counted (tests/scenario/datum_abbruch.cpp follows the next boot).
TEST(TaktwartBootlauf, DatumUeberMitternachtOeffnetDenDatumsdialog) {
    Dat d;
    d.tag = 27;
    d.mon = 2;
    d.wt = 4;
    d.vk = 1;
    d.ohneanz = -1;
    auto e = klick::starten(d, "1997-02-28T23:59:59.50",
                            script({"wait 400", "snap", "key {Esc}", "wait 2000", BEENDEN, "wait 500"}), {}, {"/a"});
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.lauf.log, "settime 00:00:00.50\nsetdate 01.03.1997\n");  // together
    EXPECT_EQ(dat_werte(e.dat)[klick::Z_DATUM], (std::vector<int>{28, 2, 1997}));
    EXPECT_EQ(dat_werte(e.dat)[klick::Z_WOCHENTAG], (std::vector<int>{0}));  // no report derived it
    ASSERT_EQ(e.bilder.size(), 1u);
    // "Datum" drawn pressed: its inner top-left edge is dark; "Zeit" raised.
    EXPECT_EQ(farbe(e.bilder[0], 76, 363), 8);
    EXPECT_EQ(farbe(e.bilder[0], 6, 363), 15);
}

}  // namespace
