// Buttons, displays, switch boxes and the palette strip, pixel by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lib/schalter.h"
#include "lib/zustand.h"
#include "platform/graphics.h"
#include "tests/unit/grafik_pruefung.h"

using namespace pruefung;

namespace {

// The style as the program finds it at start, read before any test runs.
const int16_t start_stil[5] = {button_col, button_rahmen, button_schatten, display_col, display_rahmen};

// Compares a rectangle of the screen with an expected colour per pixel and
// names the first few differences.
std::string abweichungen(int lks, int oben, int rts, int unten, const std::function<int(int, int)>& soll) {
    // Text is collected instead of failing per pixel, so a wrong box gives one readable message.
    // An empty result means the rectangle matches, which is why the tests compare it with "".
    std::ostringstream o;
    // Counts the differing pixels in full, not just the printed ones: the increment runs only
    // after the colours have proved unequal, and the stream gets text only while the old count is
    // below 8. With 20 differences, eight are listed and "20 in all" follows.
    int n = 0;
    for (int y = oben; y <= unten; ++y)
        for (int x = lks; x <= rts; ++x)
            if (px(x, y) != soll(x, y) && n++ < 8)
                o << "(" << x << "," << y << ")=" << px(x, y) << " soll " << soll(x, y) << "; ";
    if (n > 8) o << n << " in all";
    return o.str();
}

// Colour of each pixel of a 3-D box: face f, frame r, top/left bevel a,
// bottom/right bevel b, corners in the face colour.
std::function<int(int, int)> box_soll(int lks, int oben, int rts, int unten, int f, int r, int a, int b) {
    // The values are captured by copy because the returned function outlives this call's
    // parameters.
    return [=](int x, int y) {
        bool ecke = (x == lks || x == rts) && (y == oben || y == unten);
        // Corners must be tested before the frame, since they also satisfy the edge condition on
        // the next line.
        if (ecke) return f;
        if (x == lks || x == rts || y == oben || y == unten) return r;
        // This test stands before the top/left one, so b wins where the two bevels meet. In the
        // box (100,100)-(140,120), pixel (139,101) lies on both the top and the right inner line
        // and is expected in b.
        if (y == unten - 1 || x == rts - 1) return b;
        if (y == oben + 1 || x == lks + 1) return a;
        return f;
    };
}

}  // namespace

// Checks the copy rather than the live style variables, because other tests in this program change
// those through setbuttonstyle and setdisplaystyle.
TEST(SchalterStil, StartWerte) {
    EXPECT_EQ(start_stil[0], 7);
    EXPECT_EQ(start_stil[1], 8);
    EXPECT_EQ(start_stil[2], 15);
    EXPECT_EQ(start_stil[3], 15);
    EXPECT_EQ(start_stil[4], 8);
}

// Adds nothing to GrafikTest and only gives the tests below their own suite name.
class Schalter : public GrafikTest {};

TEST_F(Schalter, ButtonOtErhabenUndGedrueckt) {
    struct Fall {
        int ein, hell, dunkel;
    } faelle[] = {{0, 15, 8}, {1, 8, 15}, {5, 8, 15}};
    // Pressing swaps the light and the dark bevel. The case with 5 pins down that a nonzero value
    // other than 1 also counts as pressed.
    for (const Fall& f : faelle) {
        SCOPED_TRACE("ein=" + std::to_string(f.ein));
        // Clears the previous case's box, so that its pixels cannot satisfy the checks of this
        // one.
        bild_loeschen();
        dos::setcolor(4);
        button_ot(100, 100, 140, 120, f.ein);
        EXPECT_EQ(abweichungen(100, 100, 140, 120, box_soll(100, 100, 140, 120, 7, 8, f.hell, f.dunkel)), "");
        // The top-right and bottom-left inner pixels belong to the later lines.
        EXPECT_EQ(px(139, 101), f.dunkel);
        EXPECT_EQ(px(101, 119), f.dunkel);
        // These two pixels lie one column outside the box and must keep the background colour.
        EXPECT_EQ(px(99, 100), 0);
        EXPECT_EQ(px(141, 120), 0);
        EXPECT_EQ(dos::getcolor(), 4);
    }
}

TEST_F(Schalter, ButtonMitStilNeunAchtFuenfzehn) {
    setbuttonstyle(9, 8, 15);
    button_ot(0, 115, 355, 385, 0);
    // The third style value is the light bevel and the second serves as both frame and dark bevel,
    // so a raised box has 8 on its outer edge and on the inner bottom and right lines.
    EXPECT_EQ(abweichungen(0, 115, 355, 385, box_soll(0, 115, 355, 385, 9, 8, 15, 8)), "");
    // Changing the style afterwards repaints nothing.
    setbuttonstyle(7, 8, 15);
    // A point well inside the face: it keeps the 9 it was painted with although the style now says
    // 7.
    EXPECT_EQ(px(100, 200), 9);
}

TEST_F(Schalter, ButtonBeschriftungMittigUndGedruecktVersetzt) {
    struct Fall {
        int lks, oben, rts, unten;
        const char* text;
        int ein;
        // Expected origin is the edge plus half the button minus half the text, with 8 x 8
        // characters and integer halves. "Automatik" is 72 wide in a button 240 wide: 5 + 120 - 36
        // = 121. A pressed button shifts its text by one pixel right and down.
        int textx, texty;  // where a plain outtextxy must put it
    } faelle[] = {
        {5, 220, 245, 240, "Automatik", 0, 5 + 120 - 36, 220 + 10 - 4},
        {250, 220, 330, 240, "ein", 1, 250 + 40 - 12 + 1, 220 + 10 - 4 + 1},
        {250, 412, 350, 432, "Beenden", 0, 250 + 50 - 28, 412 + 10 - 4},
        {330, 120, 350, 135, "\x1E", 0, 330 + 10 - 4, 120 + 7 - 4},
        // Wider than the button: still centred, starting left of it.
        {100, 300, 110, 320, "Langer Text", 0, 100 + 5 - 44, 300 + 10 - 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        bild_loeschen();
        // Font, direction and justification are set to values the button must not use. If it
        // relied on the caller's state, the text would land elsewhere or look different.
        dos::settextstyle(dos::COMPLEX_FONT, dos::VERT_DIR, 3);
        dos::settextjustify(dos::CENTER_TEXT, dos::CENTER_TEXT);
        dos::setcolor(4);
        button(f.lks, f.oben, f.rts, f.unten, f.text, f.ein);

        dos::textsettingstype ts;
        dos::gettextsettings(&ts);
        // The caller's text style is not restored: afterwards the default font, horizontal,
        // left/top justified, is in force.
        EXPECT_EQ(ts.font, dos::DEFAULT_FONT);
        EXPECT_EQ(ts.direction, dos::HORIZ_DIR);
        EXPECT_EQ(ts.charsize, 0);
        EXPECT_EQ(ts.horiz, dos::LEFT_TEXT);
        EXPECT_EQ(ts.vert, dos::TOP_TEXT);
        EXPECT_EQ(dos::getcolor(), 4);
        EXPECT_EQ(px(f.lks, f.oben), 7);

        // The caption is drawn in the caller's colour. Since 4 occurs in neither face, frame nor
        // bevels, the pixels of that colour are the caption alone.
        Punkte gezeichnet = pixel_der_farbe(4);
        // Guards the comparison below against passing with two empty sets.
        ASSERT_FALSE(gezeichnet.empty());
        EXPECT_EQ(gezeichnet, text_allein(f.textx, f.texty, f.text, 4));
    }
}

TEST_F(Schalter, DisplayOtFlachOhneEcken) {
    setdisplaystyle(6, 8);
    dos::setcolor(3);
    display_ot(0, 440, 639, 479);
    // Both bevels are given the face colour 6, so the expected box is flat: only the frame stands
    // out, and the corners stay in the face colour.
    EXPECT_EQ(abweichungen(0, 440, 639, 479, box_soll(0, 440, 639, 479, 6, 8, 6, 6)), "");
    EXPECT_EQ(dos::getcolor(), 3);
}

TEST_F(Schalter, DisplayTextMittigStrichschriftAngehoben) {
    struct Fall {
        int font, groesse;
        const char* text;
    } faelle[] = {
        {dos::DEFAULT_FONT, 0, " Montag, 1. Januar 1996 "},
        {dos::DEFAULT_FONT, 1, "1.1.1996"},
        {dos::COMPLEX_FONT, 2, "Winterzeit"},
        {dos::BOLD_FONT, 2, "Sommerzeit"},
    };
    const int lks = 180, oben = 65, rts = 440, unten = 95;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        bild_loeschen();
        setdisplaystyle(6, 8);
        dos::settextstyle(f.font, dos::HORIZ_DIR, f.groesse);
        dos::settextjustify(dos::RIGHT_TEXT, dos::BOTTOM_TEXT);
        // Measured only after settextstyle, because textheight and textwidth depend on the current
        // font and size.
        int dy = dos::textheight(f.text);
        int dx = dos::textwidth(f.text);
        // For "1.1.1996", 8 high and 64 wide, this gives y = 65 + 15 - 4 = 76, and textx below
        // becomes 180 + 130 - 32 = 278.
        int texty = oben + (unten - oben) / 2 - dy / 2;
        // Stroked fonts sit a fifth of their height higher than the plain centre, rounded down by
        // the integer division.
        if (f.font != dos::DEFAULT_FONT) texty -= dy / 5;
        int textx = lks + (rts - lks) / 2 - dx / 2;
        dos::setcolor(9);
        display(lks, oben, rts, unten, f.text);

        // The caller's text style stays; the justification is left/top now.
        dos::textsettingstype ts;
        dos::gettextsettings(&ts);
        EXPECT_EQ(ts.font, f.font);
        EXPECT_EQ(ts.charsize, f.groesse);
        EXPECT_EQ(ts.horiz, dos::LEFT_TEXT);
        EXPECT_EQ(ts.vert, dos::TOP_TEXT);
        EXPECT_EQ(dos::getcolor(), 9);

        Punkte gezeichnet = pixel_der_farbe(9);
        ASSERT_FALSE(gezeichnet.empty());
        EXPECT_EQ(gezeichnet, text_allein(textx, texty, f.text, 9, f.font, f.groesse));
    }
}

TEST_F(Schalter, HilfeButtonGelbesFragezeichen) {
    dos::setcolor(8);
    // Size 3 differs from both the size the question mark is drawn in and the size 0 expected
    // afterwards, so a call that left the text style alone would be noticed.
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 3);
    hilfe_button(600, 440, 630, 470);
    EXPECT_EQ(dos::getcolor(), 8);
    dos::textsettingstype ts;
    dos::gettextsettings(&ts);
    EXPECT_EQ(ts.charsize, 0);
    // Frame without bevel: the inner ring is face colour.
    EXPECT_EQ(px(601, 441), 7);
    EXPECT_EQ(px(629, 469), 7);
    EXPECT_EQ(px(600, 440), 7);
    // Frame colour is sampled in the middle of the top and right edges, since the corners carry
    // the face colour.
    EXPECT_EQ(px(615, 440), 8);
    EXPECT_EQ(px(630, 455), 8);

    Punkte gelb = pixel_der_farbe(14);
    ASSERT_FALSE(gelb.empty());
    // Size 2: a 16 x 16 cell centred, then moved by (+2, +1).
    EXPECT_EQ(gelb, text_allein(600 + 15 - 8 + 2, 440 + 15 - 8 + 1, "?", 14, dos::DEFAULT_FONT, 2));
}

TEST_F(Schalter, SchaltKastenVertieft) {
    // . untouched, # frame 8, W light edge 15, G fill 10
    const std::vector<std::string> soll = {
        ".###############.", "################W", "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W",
        "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W",
        "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W", "##GGGGGGGGGGGGG#W",
        "################W", ".WWWWWWWWWWWWWWWW",
    };
    dos::setcolor(2);
    schalt_kasten(334, 222, 350, 238, 10);
    EXPECT_EQ(dos::getcolor(), 2);
    EXPECT_EQ(abweichungen(334, 222, 350, 238,
                           [&](int x, int y) {
                               // The table is indexed by the offset from the box's top-left
                               // corner: 17 rows of 17 characters cover 222 to 238 and 334 to 350
                               // inclusive.
                               switch (soll[y - 222][x - 334]) {
                                   case '#':
                                       return 8;
                                   case 'W':
                                       return 15;
                                   case 'G':
                                       return 10;
                                   default:
                                       return 0;
                               }
                           }),
              "");
    // The fill is exactly (336, 224)-(348, 236).
    EXPECT_EQ(pixel_der_farbe(10).size(), 13u * 13u);
}

TEST_F(Schalter, LedGefuellterKreis) {
    dos::setcolor(6);
    led(100, 100, 140, 140, 12);
    EXPECT_EQ(dos::getcolor(), 6);
    EXPECT_EQ(px(120, 120), 12);
    // Nine pixels above the centre is still inside the circle; the next check, twelve above,
    // already meets the button face.
    EXPECT_EQ(px(120, 111), 12);
    EXPECT_EQ(px(120, 108), 7);  // radius (140 - 100) / 4 = 10
    EXPECT_EQ(px(101, 101), 15);
}

TEST_F(Schalter, PaletteBalkenUndEinzug) {
    struct Fall {
        int oben, unten, einzug;
    } faelle[] = {{100, 110, 3}, {100, 115, 3}, {200, 216, 4}};
    // Differences of 10 and 15 between bottom and top both give an inset of 3, while 16 gives 4,
    // so the cases sit on either side of that step.
    for (const Fall& f : faelle) {
        SCOPED_TRACE("unten-oben=" + std::to_string(f.unten - f.oben));
        bild_loeschen();
        dos::setcolor(8);
        palette(0, f.oben, 440, f.unten, 1, 1);
        const int step = (440 - 2 * f.einzug) / 16;
        // Both insets lead to the same step: 434 / 16 and 432 / 16 are 27 in integer division.
        ASSERT_EQ(step, 27);
        const int mitte = (f.oben + f.unten) / 2;
        for (int k = 0; k < 16; ++k) {
            SCOPED_TRACE("bar " + std::to_string(k));
            // The inset moves only the left end, which leaves the gaps. With inset 3, bar 0 covers
            // 3 to 27 and bar 1 covers 30 to 54, so 28 and 29 show the face.
            int von = f.einzug + step * k, bis = step * (k + 1);
            EXPECT_EQ(px(von, mitte), k);
            EXPECT_EQ(px(bis, mitte), k);
            EXPECT_EQ(px(von, f.oben + f.einzug), k);
            EXPECT_EQ(px(bis, f.unten - f.einzug), k);
            // Face colour around each bar.
            EXPECT_EQ(px(bis + 1, mitte), 7);
            EXPECT_EQ(px(von - 1, mitte), 7);
            EXPECT_EQ(px(von + 2, f.oben + f.einzug - 1), 7);
            EXPECT_EQ(px(von + 2, f.unten - f.einzug + 1), 7);
        }
        // The last bar ends at 27 * 16 = 432, so 433 is the first face pixel after it.
        EXPECT_EQ(px(433, mitte), 7);
        EXPECT_EQ(px(439, mitte), 8);  // dark bevel of the raised box
        EXPECT_EQ(dos::getcolor(), 8);
    }
}

TEST_F(Schalter, PaletteAusLoeschtNurDasRechteck) {
    dos::setfillstyle(dos::SOLID_FILL, 5);
    // A coloured surround larger than the strip makes any erasing beyond the rectangle visible.
    dos::bar(0, 90, 460, 120);
    palette(0, 100, 440, 110, 1, 1);
    // Moves the current position away from the origin, so that the zeros checked below must come
    // from the palette call.
    dos::moveto(50, 50);
    palette(0, 100, 440, 110, 0, 1);
    // The bounds are inclusive: 0 to 440 is 441 columns and 100 to 110 is 11 rows.
    EXPECT_EQ(pixel_der_farbe(0, 0, 100, 440, 110).size(), 441u * 11u);
    EXPECT_EQ(px(0, 99), 5);
    EXPECT_EQ(px(441, 105), 5);
    EXPECT_EQ(px(200, 111), 5);
    EXPECT_EQ(dos::getx(), 0);
    EXPECT_EQ(dos::gety(), 0);
    // The viewport is the whole screen again.
    dos::putpixel(639, 479, 3);
    // The far corner shows this: with a smaller viewport left active, the pixel would be shifted
    // or clipped.
    EXPECT_EQ(px(639, 479), 3);
}

TEST_F(Schalter, WidgetsGebenDieFarbeZurueck) {
    // Wrapping the calls in functions without arguments lets one loop check widgets with different
    // parameter lists. A new widget that must keep the drawing colour needs only another entry
    // here.
    const std::vector<std::pair<const char*, std::function<void()>>> widgets = {
        {"button_ot", [] { button_ot(10, 10, 60, 30, 0); }},
        {"button", [] { button(10, 10, 60, 30, "OK", 1); }},
        {"led", [] { led(10, 10, 60, 30, 10); }},
        {"display_ot", [] { display_ot(10, 10, 60, 30); }},
        {"display", [] { display(10, 10, 60, 30, "12"); }},
        {"hilfe_button", [] { hilfe_button(10, 10, 60, 30); }},
        {"schalt_kasten", [] { schalt_kasten(10, 10, 26, 26, 14); }},
        {"palette", [] { palette(0, 100, 440, 110, 1, 1); }},
    };
    for (const auto& [name, zeichnen] : widgets) {
        SCOPED_TRACE(name);
        // Set again before each widget, so that one which loses the colour does not make the
        // following ones fail too.
        dos::setcolor(13);
        zeichnen();
        EXPECT_EQ(dos::getcolor(), 13);
    }
}
