// Day counts, weekdays, the name tables and the time texts.
#include <gtest/gtest.h>

#include <cstring>

#include "core/kalender.h"
#include "core/lauf/ende.h"
#include "core/lauf/zeittext.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "platform/cp437.h"
#include "tests/unit/sim_hilfe.h"

using hilfe::datum;

namespace {

// Pins down the calendar arithmetic and the texts made from it. The functions share globals: a
// test puts the target date in tag, tagesdifferenz counts the days up to it, and tag_kennung
// stores the weekday in wochentag, from which wtanzeige writes a name to msg. Time output is read
// back from the simulated screen. A failed count comes back as an Abbruch value, which
// oder_abbrechen turns into the end of the process.
class Kalender : public ::testing::Test {
protected:
    // The globals outlive a test within one process, so a restart replaces what the previous one
    // left.
    void SetUp() override { hilfe::neu_starten(); }
};

struct Differenz {
    const char* name;
    int lt, lm, lj;  // from
    int tt, tm, tj;  // to (tag)
    int tage;
};

TEST_F(Kalender, TagesdifferenzZaehltMonatFuerMonat) {
    const Differenz faelle[] = {
        {"gleicher Tag", 15, 1, 1997, 15, 1, 1997, 0},
        {"Februar im Schaltjahr", 28, 2, 1996, 1, 3, 1996, 2},
        {"Februar sonst", 28, 2, 1997, 1, 3, 1997, 1},
        {"2000 ist Schaltjahr", 28, 2, 2000, 1, 3, 2000, 2},
        {"Jahreswechsel", 31, 12, 1996, 1, 1, 1997, 1},
        {"Jahr mit 29. Februar", 15, 1, 1996, 15, 1, 1997, 366},
        {"Jahr ohne", 15, 1, 1997, 15, 1, 1998, 365},
        {"30-Tage-Monate", 1, 4, 1997, 1, 7, 1997, 30 + 31 + 30},
        {"Jahrhundert ohne 29. Februar", 28, 2, 2099, 1, 3, 2099, 1},
        {"mehr als 89 Jahre: gesaettigt", 1, 1, 1990, 1, 1, 2080, 32767},
    };
    for (const Differenz& f : faelle) {
        tag = datum(f.tt, f.tm, f.tj);
        const Ergebnis<int16_t> e = tagesdifferenz(f.lt, f.lm, f.lj);
        EXPECT_EQ(e.abbruch, Abbruch::keiner) << f.name;
        EXPECT_EQ(e.wert, f.tage) << f.name;
    }
    tag = datum(1, 1, 2080);
    EXPECT_EQ(tage_bis_heute(1, 1, 1990).wert, 90 * 365 + 22);
}

// A last run no program writes is damage, never a span of years to correct.
TEST_F(Kalender, BeschaedigterLetzterLaufIstManipuliert) {
    tag = datum(15, 1, 2027);
    const struct {
        int t, m, j;
    } faelle[] = {{2, 3, 24},    {1, 1, -5},   {1, 1, 1989}, {1, 1, 2100},  {31, 4, 2026},
                  {29, 2, 2026}, {0, 1, 2026}, {1, 0, 2026}, {1, 13, 2026}, {32, 1, 2026}};
    for (const auto& f : faelle)
        EXPECT_EQ(tagesdifferenz(f.t, f.m, f.j).abbruch, Abbruch::manipuliert) << f.t << "." << f.m << "." << f.j;
}

struct Kennung {
    const char* name;
    // The known date, year first as tag_kennung takes it, and its weekday from 1 (Monday) to 7
    // (Sunday); four zeros select 1 January 1990, a Monday.
    int lj, lm, lt, lwt;
    int tt, tm, tj;
    int wochentag;
};

// Both date dialogs and the correction's carries rely on these two.
TEST(KalenderRegeln, DatumGibtEsNachMonatslaengeUndSchaltjahr) {
    const struct {
        int t, m, j;
        bool gibt_es;
    } faelle[] = {
        {31, 1, 1997, true},  {31, 4, 1997, false}, {30, 4, 1997, true},  {31, 11, 2000, false},
        {29, 2, 1996, true},  {30, 2, 1996, false}, {29, 2, 1997, false}, {28, 2, 1997, true},
        {29, 2, 2100, false}, {29, 2, 2400, true},  {0, 3, 1997, false},  {1, 13, 1997, false},
    };
    for (const auto& f : faelle) EXPECT_EQ(datum_gibt_es(f.t, f.m, f.j), f.gibt_es) << f.t << "." << f.m << "." << f.j;
}

TEST(KalenderRegeln, UebertragRundetNachUnten) {
    // The remainder stays between 0 and basis - 1 and replaces the field: -61 with base 60 gives
    // carry -2 and rest 59, where plain C++ division would give -1 and -1.
    const struct {
        int feld, basis, ueb, rest;
    } faelle[] = {
        {59, 60, 0, 59},   {60, 60, 1, 0},    {125, 60, 2, 5}, {-1, 60, -1, 59}, {-60, 60, -1, 0},
        {-61, 60, -2, 59}, {-1, 100, -1, 99}, {24, 24, 1, 0},  {-1, 24, -1, 23},
    };
    for (const auto& f : faelle) {
        int feld = f.feld;
        EXPECT_EQ(uebertrag(feld, f.basis), f.ueb) << f.feld << " / " << f.basis;
        EXPECT_EQ(feld, f.rest) << f.feld << " / " << f.basis;
    }
}

TEST_F(Kalender, TagKennungVomBekanntenTagOderVomBezugstag) {
    const Kennung faelle[] = {
        {"Bezugstag selbst", 0, 0, 0, 0, 1, 1, 1990, 1},
        {"erster Sonntag", 0, 0, 0, 0, 7, 1, 1990, 7},
        {"Woche herum", 0, 0, 0, 0, 8, 1, 1990, 1},
        {"5. Januar 1996 ist Freitag", 0, 0, 0, 0, 5, 1, 1996, 5},
        {"vom bekannten Montag", 1996, 12, 30, 1, 2, 1, 1997, 4},
        {"bekannter Tag, Argumente zaehlen", 1997, 1, 15, 3, 19, 1, 1997, 7},
        {"ueber 16 Bit hinaus", 0, 0, 0, 0, 1, 1, 2080, 1},
        {"1.3.2100 nach dem 28.2.", 0, 0, 0, 0, 1, 3, 2100, 1},
    };
    for (const Kennung& f : faelle) {
        tag = datum(f.tt, f.tm, f.tj);
        EXPECT_EQ(tag_kennung(f.lj, f.lm, f.lt, f.lwt), Abbruch::keiner) << f.name;
        EXPECT_EQ(wochentag, f.wochentag) << f.name;
    }
}

TEST_F(Kalender, NamenDerWochentageUndMonate) {
    const char* tage[] = {"Fehler",  "Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                          "Freitag", "Samstag", "Sonntag",  "Fehler"};
    for (int wt = 0; wt <= 8; ++wt) {
        wochentag = static_cast<int16_t>(wt);
        wtanzeige();
        EXPECT_STREQ(msg, tage[wt]) << wt;
    }
    wochentag = -1;
    wtanzeige();
    EXPECT_STREQ(msg, "Fehler");

    const char* monate[] = {" Fehler ",  " Januar ",   " Februar ",  " März "_cp437, " April ",
                            " Mai ",     " Juni ",     " Juli ",     " August ",     " September ",
                            " Oktober ", " November ", " Dezember ", " Fehler "};
    for (int m = 0; m <= 13; ++m) {
        monat(m);
        EXPECT_STREQ(msg, monate[m]) << m;
    }
}

TEST_F(Kalender, ZeitanzeigeNeunZeichenBreit) {
    struct {
        int std, min, sec;
        const char32_t* text;
    } const faelle[] = {
        {7, 5, 9, U" 7:05:09 "},
        {12, 30, 0, U"12:30:00 "},
        {23, 59, 59, U"23:59:59 "},
        {0, 10, 5, U" 0:10:05 "},
    };
    int y = 3;
    for (const auto& f : faelle) {
        dos::gotoxy(10, y);
        zeitanzeigeot(f.std, f.min, f.sec);
        EXPECT_EQ(hilfe::text(y, 10, 18), f.text);
        EXPECT_EQ(dos::wherex(), 19);
        ++y;
    }
}

TEST_F(Kalender, AnzeigeotLaedtZeitNeu) {
    hilfe::neu_starten("1997-01-15T21:07:03.50");
    // Cleared so that the 21:07:03 below can only come from anzeigeot reading the clock itself.
    zeit = {};
    dos::gotoxy(1, 1);
    anzeigeot();
    EXPECT_EQ(zeit.ti_hour, 21);
    EXPECT_EQ(zeit.ti_min, 7);
    EXPECT_EQ(zeit.ti_sec, 3);
    EXPECT_EQ(hilfe::text(1, 1, 9), U"21:07:03 ");
}

TEST_F(Kalender, AnzeigemtLaesstDieTasteImPuffer) {
    dos::gotoxy(20, 7);
    // Typed before the call, because anzeigemt runs until a key waits. It leaves the key for getch
    // and puts the cursor back where it started.
    dos::sim::type_keys("j");
    anzeigemt();
    EXPECT_EQ(hilfe::text(7, 20, 28), U" 8:00:00 ");
    EXPECT_EQ(dos::wherex(), 20);
    EXPECT_EQ(dos::wherey(), 7);
    EXPECT_EQ(dos::text::bild().cursor_typ, dos::_NORMALCURSOR);
    EXPECT_EQ(dos::getch(), 'j');
}

TEST_F(Kalender, AnzeigemtEndetOhneEingabe) {
    dos::gotoxy(1, 1);
    anzeigemt();  // no key will ever come: ends as if one were waiting
    EXPECT_EQ(hilfe::text(1, 1, 9), U" 8:00:00 ");
}

// A count that cannot be made is reported to the caller, wochentag left
// alone; the main module ends the run with its message.
TEST_F(Kalender, UnmoeglicheZaehlungGehtAnDenAufrufer) {
    // The last row is later than tag and also has month 13; the bad month takes precedence over
    // the wrong date.
    const struct {
        const char* name;
        int lt, lm, lj;
        Abbruch abbruch;
    } faelle[] = {
        {"Datum vor dem letzten Lauf", 15, 1, 1997, Abbruch::datum_falsch},
        {"Vorjahr", 1, 1, 1998, Abbruch::datum_falsch},
        {"Monat 0", 1, 0, 1996, Abbruch::manipuliert},
        {"Monat 13", 1, 13, 1996, Abbruch::manipuliert},
        {"Monat -1", 1, -1, 1996, Abbruch::manipuliert},
        {"Monat 32767", 1, 32767, 1996, Abbruch::manipuliert},
        {"Monat 13 vor dem Datum der Uhr", 1, 13, 1998, Abbruch::manipuliert},
    };
    for (const auto& f : faelle) {
        hilfe::neu_starten();
        tag = datum(14, 1, 1997);
        wochentag = 4;
        EXPECT_EQ(tagesdifferenz(f.lt, f.lm, f.lj).abbruch, f.abbruch) << f.name;
        // The weekday 3 passed in differs from the 4 set above, so a write to wochentag before the
        // failure would show.
        EXPECT_EQ(tag_kennung(f.lj, f.lm, f.lt, 3), f.abbruch) << f.name;
        EXPECT_EQ(wochentag, 4) << f.name;
    }
}

using KalenderTod = Kalender;

// EXPECT_EXIT runs the block in a child process and matches only its stderr, hence the redirected
// stdout.
TEST_F(KalenderTod, DatumVorDemLetztenLaufEndetMitCode1) {
    tag = datum(14, 1, 1997);
    EXPECT_EXIT(
        {
            hilfe::stdout_auf_stderr();
            oder_abbrechen(tagesdifferenz(15, 1, 1997));
        },
        ::testing::ExitedWithCode(1),
        hilfe::woertlich("Das Datum der Uhr ist falsch eingestellt. Bitte kontrollieren ..."));
}

TEST_F(KalenderTod, MonatAusserhalbGiltAlsManipuliert) {
    // The message takes the file name from befehl, so it must be set before the child starts.
    befehl = "/x/TAKTBOOT.DAT";
    EXPECT_EXIT(
        {
            hilfe::stdout_auf_stderr();
            oder_abbrechen(tagesdifferenz(1, 13, 1996));
        },
        ::testing::ExitedWithCode(9), hilfe::woertlich("Die Datei /x/TAKTBOOT.DAT wurde manipuliert, bitte "));
}

}  // namespace
