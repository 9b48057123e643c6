// Framed text windows and the room-finding below the cursor.
#include <gtest/gtest.h>

#include "lib/fenster.h"
#include "tests/unit/sim_hilfe.h"

namespace {

using hilfe::attr;
using hilfe::text;

// Draws windows and separators on the simulated text screen, then reads characters and colour
// attributes back from it. The fixture resets the screen before each test, and the table loops
// reset it again for each row so that one case cannot show through in the next. For fenster_platz
// the returned row and the newlines sent to stdout are compared.
class Fenster : public ::testing::Test {
protected:
    void SetUp() override { hilfe::neu_starten(); }
};

TEST_F(Fenster, DoppelterRahmenWeissAufBlau) {
    fenster(1, 5, 80, 10, 15, 1, 1);
    // Corner, 77 line characters and corner fill columns 1 to 79; the blank at the end is column
    // 80.
    EXPECT_EQ(text(5, 1, 80), U"╔" + std::u32string(77, U'═') + U"╗ ");
    for (int y = 6; y <= 9; ++y) EXPECT_EQ(text(y, 1, 80), U"║" + std::u32string(77, U' ') + U"║ ") << y;
    EXPECT_EQ(text(10, 1, 80), U"╚" + std::u32string(77, U'═') + U"╝ ");
    for (int y = 5; y <= 10; ++y) {
        // Two hex digits, background first: 1F is colour 15 on 1, and 07 is an untouched cell.
        EXPECT_EQ(attr(1, y), "1F");
        EXPECT_EQ(attr(40, y), "1F");
        EXPECT_EQ(attr(79, y), "1F");
        EXPECT_EQ(attr(80, y), "07");  // the right edge comes out at column 79
    }
    EXPECT_EQ(attr(1, 4), "07");
    EXPECT_EQ(attr(1, 11), "07");
}

TEST_F(Fenster, RahmenartenUndFarben) {
    struct {
        // 0 and 3 draw no lines, yet the area still gets its colours.
        int rahmen;
        const char32_t* oben;  // corners and line of the top row, 6 columns
        const char32_t* mitte;
        const char32_t* unten;
    } const faelle[] = {
        {2, U"┌────┐", U"│    │", U"└────┘"},
        {0, U"      ", U"      ", U"      "},
        {3, U"      ", U"      ", U"      "},
    };
    for (const auto& f : faelle) {
        hilfe::neu_starten();
        fenster(10, 2, 15, 4, 14, 3, f.rahmen);
        EXPECT_EQ(text(2, 10, 15), f.oben) << f.rahmen;
        EXPECT_EQ(text(3, 10, 15), f.mitte) << f.rahmen;
        EXPECT_EQ(text(4, 10, 15), f.unten) << f.rahmen;
        EXPECT_EQ(attr(10, 2), "3E") << f.rahmen;
        EXPECT_EQ(attr(15, 4), "3E") << f.rahmen;
        EXPECT_EQ(attr(16, 3), "07") << f.rahmen;
    }
}

TEST_F(Fenster, HintergrundNurDreiBitUndFarbenBleiben) {
    fenster(1, 1, 20, 3, 15, 12, 2);
    // Background 12 is binary 1100; its low three bits leave 4.
    EXPECT_EQ(attr(1, 1), "4F");
    dos::gotoxy(3, 2);
    // No colour is set in between, so the x shows that the window's colours stay current for later
    // output.
    dos::cputs("x");
    EXPECT_EQ(attr(3, 2), "4F");
}

TEST_F(Fenster, ErsteInnenzeileAuchOhneInnenraum) {
    // One-row box: the blanked row below is not overwritten.
    fenster(5, 3, 10, 3, 15, 1, 2);
    // Top and bottom edge share row 3, and the bottom one is what remains.
    EXPECT_EQ(text(3, 5, 10), U"└────┘");
    // The first inner row, top + 1, is coloured from left + 1 to right - 1, here columns 6 to 9,
    // although it lies below the box.
    EXPECT_EQ(attr(6, 4), "1F");
    EXPECT_EQ(attr(9, 4), "1F");
    EXPECT_EQ(attr(5, 4), "07");
    EXPECT_EQ(attr(10, 4), "07");
}

TEST_F(Fenster, UntereZeileBegrenzt) {
    // Bottom row 30 is cut to 25, so the frame still closes on the screen.
    fenster(1, 20, 10, 30, 15, 1, 1);
    EXPECT_EQ(text(20, 1, 10), U"╔════════╗");
    EXPECT_EQ(text(24, 1, 10), U"║        ║");
    EXPECT_EQ(text(25, 1, 10), U"╚════════╝");
}

TEST_F(Fenster, Trennlinien) {
    struct {
        // 3 is a single line whose ends join a double frame; 1 and 2 match frames of their own
        // kind.
        int rahmen;
        const char32_t* waag;  // flinie_w over columns 1..6
        const char32_t* senk;  // flinie_s top, line, bottom
    } const faelle[] = {
        {1, U"╠════╣", U"╦║╩"},
        {2, U"├────┤", U"┬│┴"},
        {3, U"╟────╢", U"╤│╧"},
        {4, U"      ", U"   "},
    };
    for (const auto& f : faelle) {
        hilfe::neu_starten();
        flinie_w(1, 6, 3, 15, 12, f.rahmen);
        EXPECT_EQ(text(3, 1, 6), f.waag) << f.rahmen;
        EXPECT_EQ(attr(1, 3), "4F");
        flinie_s(10, 5, 8, 14, 1, f.rahmen);
        const std::u32string s = f.senk;
        EXPECT_EQ(text(5, 10, 10), s.substr(0, 1)) << f.rahmen;
        EXPECT_EQ(text(6, 10, 10), s.substr(1, 1)) << f.rahmen;
        EXPECT_EQ(text(7, 10, 10), s.substr(1, 1)) << f.rahmen;
        EXPECT_EQ(text(8, 10, 10), s.substr(2, 1)) << f.rahmen;
        EXPECT_EQ(attr(10, 8), "1E");
    }
}

TEST_F(Fenster, TrennlinieSchliesstAnDenRahmen) {
    fenster(1, 2, 80, 8, 15, 4, 2);
    // Right edge 80 becomes 79 as in fenster, so both end pieces land on the window's sides.
    flinie_w(1, 80, 4, 15, 12, 2);
    EXPECT_EQ(text(4, 1, 80), U"├" + std::u32string(77, U'─') + U"┤ ");
    flinie_s(20, 20, 40, 15, 1, 1);
    EXPECT_EQ(text(20, 20, 20), U"╦");
    EXPECT_EQ(text(24, 20, 20), U"║");
    EXPECT_EQ(text(25, 20, 20), U"╩");
}

TEST_F(Fenster, FensterPlatz) {
    struct {
        // A window fits when zeile + zeilen is at most 25: 13 + 12 stays at 13. Otherwise zeilen
        // newlines go out and the result is 24 - zeilen, so 14 with 12 gives 12 and 11 with 15
        // gives 9.
        int zeile, zeilen;
        int ergebnis;
        int zeilenvorschuebe;
    } const faelle[] = {
        {10, 12, 10, 0}, {13, 12, 13, 0}, {14, 12, 12, 12}, {20, 12, 12, 12},
        {11, 15, 9, 15}, {1, 8, 1, 0},    {25, 8, 16, 8},
    };
    for (const auto& f : faelle) {
        hilfe::neu_starten();
        dos::gotoxy(1, f.zeile);
        EXPECT_EQ(fenster_platz(f.zeilen), f.ergebnis) << f.zeile << " " << f.zeilen;
        EXPECT_EQ(dos::sim::take_stdout(), std::string(static_cast<size_t>(f.zeilenvorschuebe), '\n'));
    }
}

TEST_F(Fenster, FensterPlatzRolltDenSchirm) {
    dos::gotoxy(1, 20);
    dos::printf("Zeile 20");
    EXPECT_EQ(fenster_platz(12), 12);
    // 5 newlines reach row 25, 7 more scroll: the text moved up 7 rows.
    EXPECT_EQ(text(13, 1, 8), U"Zeile 20");
    // The cursor stays on the bottom row; the window's top row comes from the return value, not
    // from the cursor.
    EXPECT_EQ(dos::wherey(), 25);
}

}  // namespace
