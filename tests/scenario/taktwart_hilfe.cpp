// Hover help of the settings screen: which text a control shows, when the help
// area is cleared, and the two passes of a change.
#include <gtest/gtest.h>

#include "tests/scenario/taktwart_pruefung.h"

using namespace tw;

namespace {

// Bottom row of the 480-line screen. Text rows are given as a distance up from it, so a distance
// of 32 means a top row of 447.
constexpr int MAX_Y = 479;

// Characters of a UTF-8 text without its trailing blanks.
int zeichen(const std::string& s) {
    // For an empty or all-blank text this is npos, which the loop condition tests first, so the
    // result is 0.
    size_t ende = s.find_last_not_of(' ');
    int n = 0;
    // Continuation bytes of UTF-8 have the form 10xxxxxx and are skipped: "für" has four bytes and
    // counts 3. The result is a number of 8-pixel cells, which a byte count would overstate for
    // umlauts.
    for (size_t i = 0; ende != std::string::npos && i <= ende; ++i)
        n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    return n;
}

// One expected line of help. Two lines of the same colour must not share pixel rows, because
// pruefe_zeilen would then count their ink twice; with different colours they may stand side by
// side.
struct Zeile {
    int x, abstand, farbe;  // written at (x, max_y - abstand)
    std::string text;
};

// The help area holds exactly these lines: each line's ink in its colour
// spans its text, and the text colours have no ink anywhere else.
void pruefe_zeilen(const Bild& b, const std::vector<Zeile>& zeilen) {
    // These are the colours the expected lines use. A line in a colour missing here would never be
    // checked, so a new text colour has to be added to this list.
    for (int f : {1, 7, 8, 12}) {
        int erwartet = 0;
        for (const Zeile& z : zeilen) {
            if (z.farbe != f) continue;
            int oben = MAX_Y - z.abstand;
            // The search runs to the right edge, not just to the end of the text. Remains of a
            // longer old text on the same rows therefore widen the span and fail the next check.
            auto s = spalten(b, f, z.x, oben, 638, oben + 7);
            EXPECT_TRUE(endet_in_zelle(s, z.x, zeichen(z.text)))
                << z.text << ": ink from " << s.first << " to " << s.second;
            // This counts the line's eight rows from z.x to the right edge, including ink beyond
            // the text. The span check above has to catch that; the total below catches ink on
            // other rows or left of z.x.
            erwartet += anzahl(b, f, z.x, oben, 638, oben + 7);
        }
        // With no expected line in this colour the sum is 0, so an empty list demands an area
        // without any text ink.
        EXPECT_EQ(anzahl(b, f, 1, 441, 638, 478), erwartet) << "colour " << f;
    }
}

// Three sample pixels stand for the picture: one at column 25 in colour 4, and two in colour 15,
// six columns to either side and five rows higher. None of these colours is in the list of
// pruefe_zeilen, so the two checks do not disturb each other.
bool smiley(const Bild& b) {
    return farbe(b, 25, MAX_Y - 20) == 4 && farbe(b, 19, MAX_Y - 25) == 15 && farbe(b, 31, MAX_Y - 25) == 15;
}

// The area is empty when its whole inside has colour 6: columns 1 to 638 and rows 441 to 478 make
// 638 * 38 pixels. A single pixel of text or smiley makes this false.
bool leer(const Bild& b) { return anzahl(b, 6, 1, 441, 638, 478) == 638 * 38; }

// One stop of the pointer and what must then be seen. The flags manuell and sync go into the
// settings before the start, while system adds script lines that run before the pointer moves.
struct Bereich {
    const char* name;
    int x, y;
    bool manuell, sync, system;
    bool mit_smiley;
    std::vector<Zeile> zeilen;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Bereich& p, std::ostream* os) { *os << p.name; }

class Hilfetext : public ::testing::TestWithParam<Bereich> {};

// Each case is a run of its own, so no text from an earlier control can be left in the area. The
// picture is taken 300 after the move, and the smiley is checked in both directions: it must be
// absent wherever mit_smiley is false.
TEST_P(Hilfetext, ErscheintUeberSeinemBereich) {
    const Bereich& r = GetParam();
    Dat d;
    d.manuell = r.manuell;
    d.sync = r.sync;
    std::string s = "wait 50\n";
    // The controls at y 370 get their help only after this step, so it has to come before the
    // move; the wait lets the screen settle first.
    if (r.system) s += std::string(SYSTEM) + "\nwait 400\n";
    s += "move " + std::to_string(r.x) + " " + std::to_string(r.y) + "\nwait 300\nsnap\n";
    auto e = klick::starten(d, "1997-01-15T08:00:01.00", s + klick::ende_ohne_frage());
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    // The checks below index the first picture, so a wrong number has to end the test here.
    ASSERT_EQ(e.bilder.size(), 1u);
    ASSERT_TRUE(e.bilder[0].da());
    EXPECT_EQ(smiley(e.bilder[0]), r.mit_smiley);
    pruefe_zeilen(e.bilder[0], r.zeilen);
}

// Shared by the field and the arrows of this value; the field's case adds a fourth line in colour
// 7. The first text ends in a blank, which has no ink and which zeichen drops.
const Zeile GRUND[] = {
    {10, 32, 8, "Korrekturwert für jeden Tag; Er basiert auf den Tagen, an denen der Computer "},
    {10, 22, 8, "nicht eingeschaltet worden ist. » daher Grundwert"},
    {10, 12, 12, "Geht die Uhr:  VOR -> NEGATIVE Werte,  NACH -> POSITIVE Werte"},
};
// The last two entries share one row. "schiedlich." has 11 characters and ends before column 10 +
// 11 * 8 = 98, so the text at 106 follows after one blank cell; their colours keep them apart in
// the check.
const Zeile ZUSATZ[] = {
    {10, 32, 8, "Extra Korrekturwert für die Tage, an denen der Computer benutzt wird. Die"},
    {10, 22, 8, "Abweichungen zwischen den beiden Betriebsarten sind im allgemeinen unter-"},
    {10, 12, 8, "schiedlich."},
    {106, 12, 12, "Beide Werte werden ADDIERT !!!"},
};
// Expected at both x 40 and x 75, so these two stops must lie in the same help region.
const Zeile ZEIT[] = {
    {10, 32, 8, "Die Systemzeit kann eingestellt werden. (vgl. TIME)"},
    {10, 22, 8, "Zur Auswahl: Zeitdirekteingabe  oder  Sekunden auf 00 stellen."},
    {10, 12, 8, "(00-Stellen: <30 Sec. zurück auf 00 | >30 Sec. vor auf 00, und +1 Min.)"},
};

INSTANTIATE_TEST_SUITE_P(
    Bereiche, Hilfetext,
    ::testing::Values(
        Bereich{"Logo", 100, 40, false, false, false, true, {}},
        Bereich{"GrundwertFeld",
                280,
                135,
                false,
                false,
                false,
                false,
                {GRUND[0], GRUND[1], GRUND[2], {430, 22, 7, "(Tastatur - Direkteingabe)"}}},
        Bereich{"GrundwertPfeil", 340, 125, false, false, false, false, {GRUND[0], GRUND[1], GRUND[2]}},
        Bereich{"ZusatzwertFeld",
                260,
                190,
                false,
                false,
                false,
                false,
                {ZUSATZ[0], ZUSATZ[1], ZUSATZ[2], ZUSATZ[3], {410, 12, 7, "(Tastatur - Direkteingabe)"}}},
        Bereich{"ZusatzwertPfeil", 345, 195, false, false, false, false, {ZUSATZ[0], ZUSATZ[1], ZUSATZ[2], ZUSATZ[3]}},
        Bereich{"Automatik",
                300,
                230,
                false,
                false,
                false,
                false,
                {{10, 30, 8, "Automatik für Sommerzeit - Winterzeit Umstellung."}}},
        Bereich{"SommerzeitEnde",
                260,
                270,
                false,
                false,
                false,
                false,
                {{10, 30, 8, "Ab 1996 endet die Sommerzeit evtl. erst im Oktober."}}},
        Bereich{"Manuell",
                300,
                310,
                false,
                false,
                false,
                false,
                {{10, 30, 8, "Manuelles Stellen der Uhr am Anfang des Monats."}}},
        Bereich{"System",
                300,
                350,
                false,
                false,
                false,
                false,
                {{10, 30, 8, "Freigabe für Systemeinstellungen wie z. B. Zeit, Datum, ..."}}},
        Bereich{"Beenden", 300, 422, false, false, false, true, {{300, 15, 1, "Programm beenden."}}},
        Bereich{"NaechsterMonat",
                500,
                310,
                true,
                false,
                false,
                false,
                {{10, 30, 8, "Der Monat für die nächste manuelle Zeiteinstellung kann verändert werden."}}},
        Bereich{"Intervall",
                555,
                338,
                true,
                false,
                false,
                false,
                {{10, 30, 8, "Das Zeitintervall, wie oft manuell eingestellt werden soll, kann"},
                 {10, 20, 8, "verändert werden."}}},
        Bereich{"Zeit", 40, 370, false, false, true, false, {ZEIT[0], ZEIT[1], ZEIT[2]}},
        Bereich{"ZeitVorDatum", 75, 370, false, false, true, false, {ZEIT[0], ZEIT[1], ZEIT[2]}},
        // The left one of two neighbours takes their shared edge column.
        Bereich{"DatumVorPalette",
                145,
                370,
                false,
                false,
                true,
                false,
                {{10, 30, 8, "Das Systemdatum kann eingestellt werden. (vgl. DATE)"}}},
        Bereich{"PaletteVorDrift",
                215,
                370,
                false,
                false,
                true,
                false,
                {{10, 30, 8, "vom Programm verwendete Farbpalette"}, {10, 20, 8, "(Spielerei)"}}},
        Bereich{"DriftVorMeldung",
                285,
                370,
                false,
                false,
                true,
                false,
                {{10, 30, 8, "Die aktuelle Abweichung der Uhr kann angezeigt werden."},
                 {10, 20, 8, "(Bezug: Grundwert, weil dieser Wert als konstant angenommen wird.)"}}},
        Bereich{"Datum",
                100,
                370,
                false,
                false,
                true,
                false,
                {{10, 30, 8, "Das Systemdatum kann eingestellt werden. (vgl. DATE)"}}},
        Bereich{"Palette",
                180,
                370,
                false,
                false,
                true,
                false,
                {{10, 30, 8, "vom Programm verwendete Farbpalette"}, {10, 20, 8, "(Spielerei)"}}},
        Bereich{"Drift",
                250,
                370,
                false,
                false,
                true,
                false,
                {{10, 30, 8, "Die aktuelle Abweichung der Uhr kann angezeigt werden."},
                 {10, 20, 8, "(Bezug: Grundwert, weil dieser Wert als konstant angenommen wird.)"}}},
        Bereich{"Meldung",
                320,
                370,
                false,
                false,
                true,
                false,
                {{10, 32, 8, "Die Meldung beim Aufruf in der AUTOEXEC.BAT kann ein- bzw. ausgeschaltet"},
                 {10, 22, 8, "werden. Ebenfalls ist eine Verzögerung der Anzeige möglich."}}},
        Bereich{"DriftHilfe",
                624,
                140,
                false,
                true,
                false,
                false,
                {{10, 32, 8, "Die aktuelle und die maximale Abweichung bezieht sich auf einen Referenzpunkt."},
                 {10, 22, 8, "Dieser ist abhängig von dem Zeitpunkt, an dem zuletzt die Zeit mit diesem"},
                 {10, 12, 8, "Programm gestellt wurde. Er kann aber auch auf 12 Uhr synchronisiert werden."}}},
        Bereich{"Sync",
                580,
                140,
                false,
                true,
                false,
                false,
                {{10, 32, 8, "Die aktuelle Uhrzeit auf 12 Uhr mittags synchronisieren, so daß um 12 Uhr die"},
                 {10, 22, 8, "Abweichung 0 beträgt. Dadurch wird die max. mögliche Abweichung minimiert!"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The starting text of the tests below: they first put this line on the screen at (300, 230) and
// then check whether it stays or goes.
const Zeile AUTOMATIK = {10, 30, 8, "Automatik für Sommerzeit - Winterzeit Umstellung."};

// Runs a path of the pointer, one snapshot after each stop.
klick::Ergebnis wege(const Dat& d, std::initializer_list<std::string> schritte) {
    // Each step is one script line. A picture is made where a step is "snap", so e.bilder follows
    // the order of the snaps, not of the moves.
    std::string s = "wait 50\n";
    for (const auto& z : schritte) s += z + "\n";
    return klick::starten(d, "1997-01-15T08:00:01.00", s + klick::ende_ohne_frage());
}

TEST(TaktwartHilfe, TextBleibtStehenSolangeDerZeigerRuht) {
    auto e =
        wege(Dat{}, {"move 300 230", "wait 150", "snap", "wait 37", "snap", "wait 113", "snap", "wait 1001", "snap"});
    ASSERT_EQ(e.bilder.size(), 4u);
    for (const Bild& b : e.bilder) {
        ASSERT_TRUE(b.da());
        pruefe_zeilen(b, {AUTOMATIK});
    }
}

TEST(TaktwartHilfe, WechselLoeschtDenAltenText) {
    // Straight from one switch to the next: the shorter second text alone.
    auto e = wege(Dat{}, {"move 300 230", "wait 200", "move 300 310", "wait 200", "snap"});
    ASSERT_EQ(e.bilder.size(), 1u);
    pruefe_zeilen(e.bilder[0], {{10, 30, 8, "Manuelles Stellen der Uhr am Anfang des Monats."}});
}

TEST(TaktwartHilfe, AusserhalbAllerBereicheWirdGeloescht) {
    // Two rounds in one run: first a text and then the smiley is put up, and each time the pointer
    // moves to a spot without a region.
    auto e = wege(Dat{}, {"move 300 230", "wait 200", "move 400 300", "wait 200", "snap", "move 100 40", "wait 200",
                          "move 400 200", "wait 200", "snap"});
    ASSERT_EQ(e.bilder.size(), 2u);
    EXPECT_TRUE(leer(e.bilder[0]));
    EXPECT_TRUE(leer(e.bilder[1]));  // the smiley goes as well
}

// Controls that are not on the screen neither draw nor clear.
TEST(TaktwartHilfe, AbgeschalteteBereicheLassenDenTextStehen) {
    // The same three positions show texts of their own in the cases NaechsterMonat, Zeit and
    // DriftHilfe, where the settings or the script bring up their controls. Here the pointer
    // passes them one after the other, and the first text must survive all three.
    auto e = wege(Dat{}, {"move 300 230", "wait 200", "move 500 310", "wait 200", "snap", "move 40 370", "wait 200",
                          "snap", "move 624 140", "wait 200", "snap"});
    ASSERT_EQ(e.bilder.size(), 3u);
    for (const Bild& b : e.bilder) pruefe_zeilen(b, {AUTOMATIK});
}

// The help region of the next-month » starts 3 pixels right of the button.
TEST(TaktwartHilfe, MonatsknopfVersetzt) {
    Dat d;
    d.manuell = 1;
    auto e =
        wege(d, {"move 300 230", "wait 200", "move 486 310", "wait 200", "snap", "move 508 310", "wait 200", "snap"});
    ASSERT_EQ(e.bilder.size(), 2u);
    EXPECT_TRUE(leer(e.bilder[0]));
    // Rows 449 to 456 are those of a line at distance 30. Some ink in colour 8 is enough here,
    // since the case NaechsterMonat checks the wording.
    EXPECT_GT(anzahl(e.bilder[1], 8, 1, 449, 638, 456), 0);
}

// While a button is held on entry the loop returns at once and the clocks
// stand still; they go on after the release.
TEST(TaktwartHilfe, GehalteneTasteHaeltDieUhren) {
    // The button goes down at a spot that belongs to no region, so the press triggers no control.
    auto e = wege(Dat{}, {"move 400 300", "wait 100", "down left", "wait 100", "snap", "wait 2000", "snap", "up left",
                          "wait 300", "snap"});
    ASSERT_EQ(e.bilder.size(), 3u);
    // The clock panel must be identical in two pictures taken 2000 apart, with the button down in
    // both.
    EXPECT_TRUE(gleich(e.bilder[0], e.bilder[1], 446, 1, 638, 109));
    // This shows that the rectangle does hold something that moves; without it the comparison
    // above would also pass on a part of the screen that never changes.
    EXPECT_FALSE(gleich(e.bilder[1], e.bilder[2], 446, 1, 638, 109));
}

}  // namespace
