// The graphics layer on the framebuffer: primitives at their edges, viewport,
// palette, text in the bitmap and stroked fonts, the PNG of the sim.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/schalter.h"
#include "platform/common/grafik_intern.h"
#include "platform/graphics.h"
#include "platform/sim/sim.h"
#include "tests/unit/grafik_pruefung.h"
#include "tests/unit/sim_hilfe.h"

using namespace pruefung;

namespace {

// Draws through the dos:: graphics calls and reads the result back from the framebuffer as palette
// indices, then compares single pixels, pixel counts and bounding boxes. The fixture hands each
// test an empty screen with thin solid lines, the default font and colour 15. Shapes are found by
// colour alone, so a test draws each one in an index that nothing else on the screen uses. Colour,
// line style, viewport and text settings persist from call to call, so the order of calls inside a
// test matters. The later tests cover extreme arguments, closing and reopening graphics mode, and
// the PNG export read back through libpng.
class Grafik : public GrafikTest {};

// Bounding box of every pixel that is not the background.
struct Kasten {
    // The box starts inverted, so the first pixel found sets all four sides. If the colour is
    // nowhere on the screen it stays that way, with l = 640 and r = -1.
    int l = dos::SCREEN_W, o = dos::SCREEN_H, r = -1, u = -1;
};
// Only pixels of the one given colour count. The sides are inclusive and in screen coordinates,
// even while a viewport is set.
Kasten tinte(int farbe) {
    Kasten k;
    for (auto [x, y] : pixel_der_farbe(farbe)) {
        k.l = std::min(k.l, x), k.r = std::max(k.r, x);
        k.o = std::min(k.o, y), k.u = std::max(k.u, y);
    }
    return k;
}

// ---- primitives --------------------------------------------------------------------

TEST_F(Grafik, ModusUndStandardPalette) {
    EXPECT_EQ(dos::getmaxx(), 639);
    EXPECT_EQ(dos::getmaxy(), 479);
    EXPECT_EQ(dos::getmaxcolor(), 15);
    dos::palettetype pal;
    dos::getpalette(&pal);
    // Palette entries hold DAC register numbers, not colours: entry 6 points to register 20, and
    // entries 8 to 15 point to 56 to 63. To recolour an entry, a caller therefore has to go
    // through pal.colors[i] rather than pass i itself.
    const signed char ega[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    ASSERT_EQ(pal.size, 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pal.colors[i], ega[i]) << i;
    struct Fall {
        int index;
        uint8_t r, g, b;
    } faelle[] = {{0, 0, 0, 0},    {1, 0, 0, 170},    {6, 170, 85, 0},    {7, 170, 170, 170},
                  {8, 85, 85, 85}, {12, 255, 85, 85}, {14, 255, 255, 85}, {15, 255, 255, 255}};
    for (const Fall& f : faelle) {
        uint8_t r, g, b;
        dos::palette_rgb(f.index, &r, &g, &b);
        // Widened to int so that a failure prints plain numbers instead of characters.
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{f.r, f.g, f.b})) << f.index;
    }
}

TEST_F(Grafik, BarFuelltBeideEckenOhneRahmen) {
    dos::setcolor(14);
    dos::setfillstyle(dos::SOLID_FILL, 4);
    dos::bar(10, 20, 30, 25);
    // Both corners belong to the bar: 30 - 10 + 1 = 21 columns and 25 - 20 + 1 = 6 rows, 126
    // pixels in all.
    EXPECT_EQ(pixel_der_farbe(4).size(), 21u * 6u);
    EXPECT_EQ(tinte(4).l, 10);
    EXPECT_EQ(tinte(4).r, 30);
    EXPECT_EQ(tinte(4).o, 20);
    EXPECT_EQ(tinte(4).u, 25);
    EXPECT_TRUE(pixel_der_farbe(14).empty());  // no outline in the drawing colour

    dos::bar(50, 50, 50, 50);  // a single pixel
    EXPECT_EQ(px(50, 50), 4);
    dos::setfillstyle(dos::EMPTY_FILL, 4);  // the empty fill is the background
    // The same rectangle as the first bar, so a 0 here proves that the empty fill overwrites the
    // old pixels instead of leaving them alone.
    dos::bar(10, 20, 30, 25);
    EXPECT_EQ(px(10, 20), 0);
}

// In each case gesetzt lists pixels the line must cover and frei lists pixels that must stay
// background. The free ones sit just past the ends or just beside the stroke, so a line one pixel
// too long or too wide fails.
TEST_F(Grafik, LinieDuennUndDick) {
    struct Fall {
        const char* name;
        int x1, y1, x2, y2, dicke;
        std::vector<Punkt> gesetzt, frei;
    } faelle[] = {
        {"waagrecht duenn",
         10,
         10,
         20,
         10,
         dos::NORM_WIDTH,
         {{10, 10}, {20, 10}},
         {{9, 10}, {21, 10}, {15, 9}, {15, 11}}},
        {"waagrecht dick",
         10,
         10,
         20,
         10,
         dos::THICK_WIDTH,
         {{10, 9}, {15, 10}, {20, 11}},
         {{15, 8}, {15, 12}, {21, 10}}},
        {"senkrecht dick", 10, 10, 10, 20, dos::THICK_WIDTH, {{9, 10}, {11, 20}}, {{8, 15}, {12, 15}, {10, 21}}},
        {"schraeg dick",
         10,
         10,
         30,
         15,
         dos::THICK_WIDTH,
         {{10, 9}, {10, 11}, {30, 14}, {30, 16}},
         {{9, 10}, {31, 15}}},
        {"rueckwaerts", 30, 15, 10, 10, dos::NORM_WIDTH, {{10, 10}, {30, 15}}, {{10, 11}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        bild_loeschen();
        dos::setcolor(13);
        dos::setlinestyle(dos::SOLID_LINE, 0, f.dicke);
        dos::line(f.x1, f.y1, f.x2, f.y2);
        for (auto [x, y] : f.gesetzt) EXPECT_EQ(px(x, y), 13) << x << "," << y;
        for (auto [x, y] : f.frei) EXPECT_EQ(px(x, y), 0) << x << "," << y;
    }
    // Thick is exactly three pixels across the major axis.
    bild_loeschen();
    // The line is flatter than 45 degrees, so x is the major axis and the thickness is counted
    // down each column. Colour 13 carries over from the loop. The columns tested run from 101 to
    // 199, leaving out the two end columns.
    dos::setlinestyle(dos::SOLID_LINE, 0, dos::THICK_WIDTH);
    dos::line(100, 100, 200, 150);
    for (int x = 101; x < 200; x += 7) {
        int n = 0;
        for (int y = 90; y < 160; ++y) n += px(x, y) == 13;
        EXPECT_EQ(n, 3) << x;
    }
}

// With centre (100, 100) and radius 20, an angle a lands at x = 100 + 20 cos a, y = 100 - 20 sin
// a. For 45 degrees that is (114, 86), for 210 degrees (83, 110). When the start is larger than
// the end, as in 330 to 30, the arc runs on through 0 instead of taking the long way round.
TEST_F(Grafik, BogenVonBisWinkelGegenDenUhrzeigersinn) {
    struct Fall {
        int st, end;
        std::vector<Punkt> gesetzt, frei;
    } faelle[] = {
        // 0 degrees is 3 o'clock, 90 is 12 o'clock (y up)
        {0, 90, {{120, 100}, {100, 80}, {114, 86}}, {{80, 100}, {100, 120}, {120, 101}, {99, 80}}},
        {210, 330, {{100, 120}, {83, 110}, {117, 110}}, {{100, 80}, {120, 100}, {80, 100}}},
        {330, 30, {{120, 100}, {117, 90}, {117, 110}}, {{80, 100}, {100, 80}, {100, 120}}},  // across 0
        {0, 360, {{120, 100}, {80, 100}, {100, 80}, {100, 120}}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.st) + ".." + std::to_string(f.end));
        bild_loeschen();
        dos::setcolor(5);
        dos::arc(100, 100, f.st, f.end, 20);
        for (auto [x, y] : f.gesetzt) EXPECT_EQ(px(x, y), 5) << x << "," << y;
        for (auto [x, y] : f.frei) EXPECT_EQ(px(x, y), 0) << x << "," << y;
        for (auto [x, y] : pixel_der_farbe(5)) {  // every pixel lies on the circle
            // Rounding to the grid moves a point by at most half a pixel per axis, about 0.71
            // along the diagonal, so 0.75 accepts any correctly rounded pixel and little more.
            double d = std::hypot(x - 100.0, y - 100.0);
            EXPECT_NEAR(d, 20.0, 0.75) << x << "," << y;
        }
    }
    bild_loeschen();
    dos::setlinestyle(dos::SOLID_LINE, 0, dos::THICK_WIDTH);
    // A thick arc covers radii 19 to 21. Radius 18, at (118, 100), must stay empty.
    dos::arc(100, 100, 0, 360, 20);
    EXPECT_EQ(px(119, 100), 5);
    EXPECT_EQ(px(121, 100), 5);
    EXPECT_EQ(px(100, 79), 5);
    EXPECT_EQ(px(100, 81), 5);
    EXPECT_EQ(px(118, 100), 0);
}

TEST_F(Grafik, GefuellteEllipseMitRand) {
    dos::setcolor(8);
    dos::setfillstyle(dos::SOLID_FILL, 14);
    // The radii are 30 across and 10 down, so the outline touches x = 70 and 130 and y = 90 and
    // 110. The free point (128, 108) lies inside that box but outside the curve, which tells an
    // ellipse from a filled rectangle.
    dos::fillellipse(100, 100, 30, 10);
    EXPECT_EQ(px(100, 100), 14);
    EXPECT_EQ(px(125, 100), 14);
    for (Punkt p : {Punkt{130, 100}, Punkt{70, 100}, Punkt{100, 90}, Punkt{100, 110}})
        EXPECT_EQ(px(p.first, p.second), 8);
    for (Punkt p : {Punkt{131, 100}, Punkt{69, 100}, Punkt{100, 89}, Punkt{100, 111}, Punkt{128, 108}})
        EXPECT_EQ(px(p.first, p.second), 0);
    // Closed outline: every row of the shape starts and ends with the outline colour.
    for (int y = 90; y <= 110; ++y) {
        // The two scans move inwards from the screen edges and have no limit of their own. They
        // rely on every row from 90 to 110 holding at least one pixel of the shape.
        int l = 0, r = 639;
        while (px(l, y) == 0) ++l;
        while (px(r, y) == 0) --r;
        EXPECT_EQ(px(l, y), 8) << y;
        EXPECT_EQ(px(r, y), 8) << y;
        // Mirrored around x = 100, the two ends add up to 200, as 70 + 130 do in the middle row.
        EXPECT_EQ(l + r, 200) << y;  // symmetric
    }
}

TEST_F(Grafik, GefuelltesVieleckMitRand) {
    // The start-up marker of the graphical program.
    const int dreieck[] = {500, 445, 450, 475, 550, 475};
    dos::setcolor(8);
    dos::setfillstyle(dos::SOLID_FILL, 12);
    // The count is in points, not array elements: three points are six numbers. The outline closes
    // by itself, without repeating the first point.
    dos::fillpoly(3, dreieck);
    EXPECT_EQ(px(500, 465), 12);
    // Besides the three corners, this probes the middle of the base at (500, 475) and of the left
    // edge at (475, 460).
    for (Punkt p : {Punkt{500, 445}, Punkt{450, 475}, Punkt{550, 475}, Punkt{500, 475}, Punkt{475, 460}})
        EXPECT_EQ(px(p.first, p.second), 8) << p.first << "," << p.second;
    for (Punkt p : {Punkt{450, 445}, Punkt{500, 444}, Punkt{500, 476}, Punkt{551, 475}})
        EXPECT_EQ(px(p.first, p.second), 0) << p.first << "," << p.second;
    EXPECT_EQ(tinte(12).o, 446);  // the fill stays inside the outline
    EXPECT_EQ(tinte(12).u, 474);
}

TEST_F(Grafik, ViewportRelativUndGeclippt) {
    dos::setviewport(100, 100, 199, 149, 1);
    EXPECT_EQ(dos::getx(), 0);
    EXPECT_EQ(dos::gety(), 0);
    // putpixel and getpixel count from the viewport's corner, while px reads absolute screen
    // positions, so (0, 0) here is (100, 100) there.
    dos::putpixel(0, 0, 3);
    EXPECT_EQ(px(100, 100), 3);
    EXPECT_EQ(dos::getpixel(0, 0), 3u);
    dos::setfillstyle(dos::SOLID_FILL, 2);
    // The bar reaches past the viewport on all four sides, so exactly the viewport's 100 by 50
    // pixels may be filled.
    dos::bar(-50, -50, 500, 500);
    EXPECT_EQ(pixel_der_farbe(2).size(), 100u * 50u);
    EXPECT_EQ(tinte(2).l, 100);
    EXPECT_EQ(tinte(2).r, 199);
    EXPECT_EQ(tinte(2).o, 100);
    EXPECT_EQ(tinte(2).u, 149);
    dos::setcolor(9);
    dos::line(-10, 25, 300, 25);
    EXPECT_EQ(tinte(9).l, 100);
    EXPECT_EQ(tinte(9).r, 199);
    // Two cells of 8 pixels starting at 95 would reach screen column 210. The text shares colour 9
    // with the line, so the box covers both.
    dos::outtextxy(95, 0, "WW");  // text is clipped too
    EXPECT_LE(tinte(9).r, 199);

    // clearviewport: background inside, nothing outside, position to (0, 0).
    dos::setfillstyle(dos::SOLID_FILL, 4);
    // Back to the full screen first, because the bar has to extend beyond the small viewport to
    // show that clearviewport leaves the surroundings alone.
    dos::setviewport(0, 0, 639, 479, 1);
    dos::bar(90, 90, 210, 160);
    dos::setviewport(100, 100, 199, 149, 1);
    dos::moveto(30, 30);
    dos::clearviewport();
    EXPECT_EQ(dos::getx(), 0);
    EXPECT_EQ(dos::gety(), 0);
    EXPECT_EQ(pixel_der_farbe(0, 100, 100, 199, 149).size(), 100u * 50u);
    // The bar is 121 by 71 pixels. With the 100 by 50 in the middle cleared, a frame of 3591
    // remains.
    EXPECT_EQ(pixel_der_farbe(4).size(), 121u * 71u - 100u * 50u);

    // Without clipping, coordinates stay relative but may leave the viewport.
    dos::setviewport(100, 100, 199, 149, 0);
    dos::putpixel(200, 200, 6);
    EXPECT_EQ(px(300, 300), 6);

    // An impossible viewport is refused and changes nothing.
    dos::graphresult();
    // The right edge 700 lies beyond column 639. The graphresult call just before discards any
    // earlier result, so the error read next belongs to this call.
    dos::setviewport(10, 10, 700, 20, 1);
    EXPECT_EQ(dos::graphresult(), dos::grError);
    // Still lands at (100, 100), so the previous viewport is in force.
    dos::putpixel(0, 0, 7);
    EXPECT_EQ(px(100, 100), 7);
}

TEST_F(Grafik, PaletteFaerbtVorhandenePixelUm) {
    dos::setfillstyle(dos::SOLID_FILL, 4);
    dos::bar(0, 0, 9, 9);
    dos::palettetype pal;
    dos::getpalette(&pal);
    // No pixel changes below, only a colour, and that too must count as a new frame.
    const uint64_t vorher = dos::frame_version();
    // The first argument is the DAC register, and the colour parts run from 0 to 63. They read
    // back scaled to 255: 60 becomes 243 and 40 becomes 162.
    dos::setrgbpalette(pal.colors[4], 60, 0, 40);
    EXPECT_GT(dos::frame_version(), vorher);
    uint8_t r, g, b;
    dos::palette_rgb(4, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{243, 0, 162}));
    EXPECT_EQ(px(5, 5), 4);  // the pixels keep their index, the index shows the new colour

    // Entry 6 maps to DAC 20: changing DAC 6 leaves it alone.
    dos::palette_rgb(6, &r, &g, &b);
    dos::setrgbpalette(6, 63, 63, 63);
    uint8_t r2, g2, b2;
    dos::palette_rgb(6, &r2, &g2, &b2);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{r2, g2, b2}));

    // Background: entry 0 takes the colour of the given entry.
    dos::setrgbpalette(pal.colors[0], 5, 45, 45);
    // With argument 0, entry 0 shows its own register again, including the colour just written to
    // it.
    dos::setbkcolor(0);
    dos::palette_rgb(0, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{20, 182, 182}));
    // Register 6 was set to white above. Getting 170, 85, 0 shows that the background follows
    // entry 6 to register 20.
    dos::setbkcolor(dos::BROWN);  // entry 6 shows DAC 20
    dos::palette_rgb(0, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{170, 85, 0}));
}

// ---- text --------------------------------------------------------------------------

TEST_F(Grafik, BitmapschriftGroesseUndPosition) {
    // A cell is 8 pixels square times the size, with 0 treated as 1. At size 3 the seven letters
    // of "Beenden" take 7 * 24 = 168 pixels.
    struct Fall {
        int groesse, breite;
    } faelle[] = {{0, 8}, {1, 8}, {2, 16}, {3, 24}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.groesse);
        dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, f.groesse);
        EXPECT_EQ(dos::textwidth("A"), f.breite);
        EXPECT_EQ(dos::textheight("A"), f.breite);
        EXPECT_EQ(dos::textwidth("Beenden"), 7 * f.breite);
    }
    // Sizes 0 and 1 draw the same; size 2 doubles every pixel.
    const Punkte eins = text_allein(40, 50, "A", 15, dos::DEFAULT_FONT, 1);
    EXPECT_EQ(text_allein(40, 50, "A", 15, dos::DEFAULT_FONT, 0), eins);
    const Punkte zwei = text_allein(40, 50, "A", 15, dos::DEFAULT_FONT, 2);
    // The count and the loop below together prove equality: the doubled 2 by 2 blocks do not
    // overlap, so if all of them are present and the total is four times as large, there is no
    // room for a stray pixel.
    EXPECT_EQ(zwei.size(), 4 * eins.size());
    for (auto [x, y] : eins) {
        // Distances from the text position double, so (43, 52) becomes the block from (46, 54) to
        // (47, 55).
        int zx = 40 + 2 * (x - 40), zy = 50 + 2 * (y - 50);
        for (Punkt p : {Punkt{zx, zy}, Punkt{zx + 1, zy}, Punkt{zx, zy + 1}, Punkt{zx + 1, zy + 1}})
            EXPECT_TRUE(zwei.count(p));
    }
    // The glyph lies in its cell below and right of the position.
    for (auto [x, y] : eins) {
        EXPECT_GE(x, 40);
        EXPECT_LT(x, 48);
        EXPECT_GE(y, 50);
        EXPECT_LT(y, 58);
    }
}

TEST_F(Grafik, TextDurchsichtigUndAktuellePosition) {
    dos::setfillstyle(dos::SOLID_FILL, 6);
    dos::bar(0, 0, 100, 20);
    dos::setcolor(8);
    dos::moveto(10, 5);
    dos::outtext("Ab");
    // Two characters of 8 pixels move the position from 10 to 26; the single one after them moves
    // it to 34.
    EXPECT_EQ(dos::getx(), 26);
    EXPECT_EQ(dos::gety(), 5);
    dos::outtext("\xDD");
    EXPECT_EQ(dos::getx(), 34);
    dos::outtextxy(50, 5, "xyz");
    EXPECT_EQ(dos::getx(), 34);  // outtextxy leaves the position
    // Only the glyph pixels were set: the rest of the cells keeps the face colour.
    const size_t schrift = pixel_der_farbe(8).size();
    EXPECT_GT(schrift, 0u);
    // The bar has 101 by 21 pixels. Had the text painted its cells' background, some of them would
    // be neither 6 nor 8 and the sum would fall short.
    EXPECT_EQ(pixel_der_farbe(6).size() + schrift, 101u * 21u);
    // Centred text starts half its width to the left, and outtext does not move then.
    text_allein(100, 100, "ABCD", 15);
    // The ink may start some columns inside the first cell, so the two drawings are compared with
    // each other rather than with x = 100. Four characters are 32 pixels wide, hence the shift of
    // 16. text_allein sets left justification, so centring has to be switched on after it.
    const Kasten links = tinte(15);
    dos::settextjustify(dos::CENTER_TEXT, dos::TOP_TEXT);
    bild_loeschen();
    dos::outtextxy(100, 100, "ABCD");
    EXPECT_EQ(tinte(15).l, links.l - 16);
    dos::moveto(10, 10);
    dos::outtext("AB");
    EXPECT_EQ(dos::getx(), 10);
}

// The column ranges are inclusive. Code 219 fills the whole cell, so its free range runs from 8 to
// 7 and is empty.
TEST_F(Grafik, Cp437Glyphen) {
    struct Spalten {
        unsigned char code;
        int links_von, links_bis;  // columns that are set in every row
        int frei_von, frei_bis;    // columns that are never set
    } faelle[] = {{219, 0, 7, 8, 7}, {221, 0, 3, 4, 7}, {222, 4, 7, 0, 3}};
    for (const Spalten& f : faelle) {
        SCOPED_TRACE(int(f.code));
        const char text[2] = {static_cast<char>(f.code), 0};
        text_allein(0, 0, text, 15);
        for (int y = 0; y < 8; ++y) {
            for (int x = f.links_von; x <= f.links_bis; ++x) EXPECT_EQ(px(x, y), 15) << x << "," << y;
            for (int x = f.frei_von; x <= f.frei_bis; ++x) EXPECT_EQ(px(x, y), 0) << x << "," << y;
        }
    }
    // The arrows: the up triangle widens downwards, the down triangle upwards.
    auto breiten = [](unsigned char code) {
        // Counts the set pixels in each row of the glyph, from top to bottom, and drops empty
        // rows. The blank margin above or below an arrow thus does not disturb the comparison, and
        // a space gives an empty list.
        const char text[2] = {static_cast<char>(code), 0};
        text_allein(0, 0, text, 15);
        std::vector<int> b;
        for (int y = 0; y < 8; ++y) {
            int n = 0;
            for (int x = 0; x < 8; ++x) n += px(x, y) == 15;
            if (n) b.push_back(n);
        }
        return b;
    };
    const std::vector<int> hoch = breiten(30), runter = breiten(31);
    ASSERT_GE(hoch.size(), 3u);
    EXPECT_TRUE(std::is_sorted(hoch.begin(), hoch.end()));
    // is_sorted also accepts rows of equal width, so this asks for real growth from the first row
    // to the last.
    EXPECT_LT(hoch.front(), hoch.back());
    EXPECT_EQ(std::vector<int>(runter.rbegin(), runter.rend()), hoch);
    // » is two chevrons pointing right: set pixels, more on the right column side than a blank.
    EXPECT_GT(breiten(175).size(), 2u);
    EXPECT_TRUE(breiten(' ').empty());
}

TEST_F(Grafik, StrichschriftenPassenInsLayout) {
    // The logo: "TAKTWART" bold size 3 from (10, 5) ends before "Version 4.00" at
    // (260, 5), which in the complex font at size 2 ends before the clock panel at 445.
    dos::settextstyle(dos::BOLD_FONT, dos::HORIZ_DIR, 3);
    // Checked twice, once by the width textwidth reports and once by the pixels actually drawn,
    // since programs lay out by the first and users see the second.
    EXPECT_LT(10 + dos::textwidth("TAKTWART"), 260);
    text_allein(10, 5, "TAKTWART", 2, dos::BOLD_FONT, 3);
    EXPECT_LT(tinte(2).r, 260);
    EXPECT_GE(tinte(2).o, 5);
    EXPECT_LT(tinte(2).u, 65);  // above the summer/winter display
    dos::settextstyle(dos::COMPLEX_FONT, dos::HORIZ_DIR, 2);
    EXPECT_LT(260 + dos::textwidth("Version 4.00"), 445);
    text_allein(260, 5, "Version 4.00", 2, dos::COMPLEX_FONT, 2);
    EXPECT_GE(tinte(2).l, 260);
    EXPECT_LT(tinte(2).r, 445);

    // The summer/winter state, centred by the display field, inside its frame.
    for (const char* text : {"Sommerzeit", "Winterzeit", "Unbekannt"}) {
        SCOPED_TRACE(text);
        bild_loeschen();
        setdisplaystyle(6, 8);
        dos::settextstyle(dos::COMPLEX_FONT, dos::HORIZ_DIR, 2);
        dos::setcolor(4);
        display(0, 65, 175, 95, text);
        const Kasten k = tinte(4);
        // The comparisons are strict, so the text may not touch even the border columns 0 and 175
        // or the border rows 65 and 95.
        EXPECT_GT(k.l, 0);
        EXPECT_LT(k.r, 175);
        EXPECT_GT(k.o, 65);
        EXPECT_LT(k.u, 95);
    }
    // Sizes scale the stroked fonts; size 0 is size 1.
    dos::settextstyle(dos::COMPLEX_FONT, dos::HORIZ_DIR, 1);
    const int w1 = dos::textwidth("Sommerzeit"), h1 = dos::textheight("Sommerzeit");
    dos::settextstyle(dos::COMPLEX_FONT, dos::HORIZ_DIR, 0);
    EXPECT_EQ(dos::textwidth("Sommerzeit"), w1);
    dos::settextstyle(dos::COMPLEX_FONT, dos::HORIZ_DIR, 2);
    // The width may differ by one pixel through rounding, while the height must double exactly.
    EXPECT_NEAR(dos::textwidth("Sommerzeit"), 2 * w1, 1);
    EXPECT_EQ(dos::textheight("Sommerzeit"), 2 * h1);
    // Umlauts are there in the stroked fonts, wider than nothing.
    EXPECT_GT(dos::textwidth("\x84"), 0);
}

// ---- bad input and the life cycle ----------------------------------------------------------

TEST_F(Grafik, UnsinnigeWerteOhneAbsturz) {
    // The clock guards against loops that step through the whole coordinate range: a call that
    // walks billions of pixels off the screen would break the limit at the end.
    const auto anfang = std::chrono::steady_clock::now();
    dos::setcolor(1234);
    // The colour is reduced to its low four bits, so 1234 becomes 2.
    EXPECT_EQ(dos::getcolor(), 1234 & 15);
    // The horizontal distance is 4294967294, more than a 32-bit int holds, so the drawing code
    // cannot simply subtract the ends in int.
    dos::line(-2147483647, -5, 2147483647, 5);
    dos::line(0, 0, 0, 0);
    dos::bar(2147483647, 2147483647, -2147483647, -2147483647);
    dos::arc(320, 240, -100000, 100000, 2147483647);
    dos::arc(320, 240, 0, 90, -5);
    dos::fillellipse(320, 240, -2147483647, 2147483647);
    // With no points to read, the null pointer must not be touched, for a count of zero or a
    // negative one.
    dos::fillpoly(0, nullptr);
    dos::fillpoly(-3, nullptr);
    const int ein_punkt[] = {5, 5};
    dos::fillpoly(1, ein_punkt);
    dos::putpixel(-1, 700, 3);
    EXPECT_EQ(dos::getpixel(-1, 700), 0u);
    // An unknown font is reported and replaced by the default font, and the size is capped at 10.
    dos::settextstyle(99, 7, 1000);
    EXPECT_EQ(dos::graphresult(), dos::grInvalidFontNum);
    dos::textsettingstype t;
    dos::gettextsettings(&t);
    EXPECT_EQ(t.font, dos::DEFAULT_FONT);
    EXPECT_EQ(t.charsize, 10);
    // A thickness of 2 is neither the normal nor the thick width and is refused.
    dos::setlinestyle(dos::SOLID_LINE, 0, 2);
    EXPECT_EQ(dos::graphresult(), dos::grError);
    // At size 10 a cell is 80 pixels wide, but only 10 columns and 10 rows are left from here, so
    // the glyphs must be cut off at the screen edge.
    dos::outtextxy(630, 470, "\xFF\x01\x7F\xDB");
    dos::outtextxy(0, 0, nullptr);
    EXPECT_EQ(dos::textwidth(nullptr), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(5));
}

TEST_F(Grafik, AnUndAus) {
    EXPECT_TRUE(dos::graphics_active());
    EXPECT_LT(dos::registerbgidriver(nullptr), 0);
    EXPECT_LT(dos::registerbgifont(nullptr), 0);
    EXPECT_GE(dos::registerbgidriver(&dos::EGAVGA_driver), 0);
    // Success returns the number under which settextstyle selects the font, not just a
    // non-negative value.
    EXPECT_EQ(dos::registerbgifont(&dos::bold_font), dos::BOLD_FONT);
    EXPECT_EQ(dos::registerbgifont(&dos::complex_font), dos::COMPLEX_FONT);
    EXPECT_STREQ(dos::grapherrormsg(dos::grOk), "No error");
    EXPECT_STREQ(dos::grapherrormsg(dos::grNotDetected), "Graphics hardware not detected");

    dos::setfillstyle(dos::SOLID_FILL, 4);
    dos::bar(0, 0, 9, 9);
    dos::closegraph();
    EXPECT_FALSE(dos::graphics_active());
    dos::bar(20, 20, 30, 30);  // refused after closing; the picture stays for the dump
    EXPECT_EQ(dos::graphresult(), dos::grNoInitGraph);
    EXPECT_EQ(px(25, 25), 0);
    EXPECT_EQ(px(5, 5), 4);

    // A new graphics mode starts clean: empty screen, full viewport, standard palette.
    dos::setrgbpalette(4, 1, 2, 3);
    int treiber = dos::DETECT, modus = 0;
    // initgraph writes back through both pointers: DETECT is replaced by the driver found and
    // modus by the chosen mode.
    dos::initgraph(&treiber, &modus, "");
    EXPECT_EQ(dos::graphresult(), dos::grOk);
    EXPECT_EQ(treiber, dos::VGA);
    EXPECT_EQ(modus, dos::VGAHI);
    EXPECT_EQ(px(5, 5), 0);
    EXPECT_EQ(dos::getcolor(), 15);
    uint8_t r, g, b;
    dos::palette_rgb(4, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{170, 0, 0}));

    // Failure shows up in two places, in graphresult and as a negative value written over treiber.
    treiber = 3;  // a driver the machine does not have
    dos::initgraph(&treiber, &modus, "");
    EXPECT_LT(dos::graphresult(), 0);
    EXPECT_LT(treiber, 0);
}

// A window shows only the rectangle the framebuffer reports as drawn on: every
// primitive must report every pixel it changed, and drawing that changes no
// pixel reports nothing.
TEST_F(Grafik, GeaendertUmfasstJedenGeaendertenPixel) {
    dos::setfillstyle(dos::SOLID_FILL, 6);
    dos::bar(300, 200, 420, 260);  // something to clear and draw over
    static const int vieleck[] = {50, 300, 120, 310, 90, 380, 50, 300};
    struct Fall {
        const char* name;
        void (*malen)();
    } faelle[] = {
        {"putpixel", [] { dos::putpixel(17, 423, 9); }},
        {"line", [] { dos::line(5, 470, 630, 3); }},
        {"thick line",
         [] {
             dos::setlinestyle(dos::SOLID_LINE, 0, dos::THICK_WIDTH);
             dos::line(600, 20, 610, 400);
         }},
        {"bar", [] { dos::bar(200, 100, 230, 120); }},
        {"arc", [] { dos::arc(320, 240, 10, 200, 60); }},
        {"fillellipse", [] { dos::fillellipse(500, 400, 30, 12); }},
        {"fillpoly", [] { dos::fillpoly(4, vieleck); }},
        {"bitmap text", [] { dos::outtextxy(100, 50, "Zeit \xDB"); }},
        {"stroked text",
         [] {
             dos::settextstyle(dos::BOLD_FONT, dos::HORIZ_DIR, 2);
             dos::outtextxy(250, 300, "TAKT");
         }},
        {"clearviewport",
         [] {
             dos::setviewport(310, 210, 400, 250, 1);
             dos::clearviewport();
         }},
        {"clipped",
         [] {
             dos::setviewport(100, 400, 160, 420, 1);
             dos::setcolor(12);
             dos::line(-100, 5, 500, 15);
         }},
    };
    std::vector<uint8_t> vorher(dos::framebuffer(), dos::framebuffer() + dos::SCREEN_W * dos::SCREEN_H);
    for (const Fall& f : faelle) {
        dos::grafik::geaendert();
        f.malen();
        const dos::grafik::Bereich b = dos::grafik::geaendert();
        Kasten k;
        for (int y = 0; y < dos::SCREEN_H; ++y)
            for (int x = 0; x < dos::SCREEN_W; ++x)
                if (px(x, y) != vorher[y * dos::SCREEN_W + x]) {
                    k.l = std::min(k.l, x), k.r = std::max(k.r, x);
                    k.o = std::min(k.o, y), k.u = std::max(k.u, y);
                }
        ASSERT_LE(k.l, k.r) << f.name << " drew nothing";
        EXPECT_TRUE(b.links <= k.l && k.r <= b.rechts && b.oben <= k.o && k.u <= b.unten)
            << f.name << ": changed " << k.l << ".." << k.r << " x " << k.o << ".." << k.u << ", reported " << b.links
            << ".." << b.rechts << " x " << b.oben << ".." << b.unten;
        vorher.assign(dos::framebuffer(), dos::framebuffer() + dos::SCREEN_W * dos::SCREEN_H);
    }
    dos::setviewport(0, 0, dos::getmaxx(), dos::getmaxy(), 1);
    dos::setfillstyle(dos::SOLID_FILL, 6);
    dos::bar(330, 255, 420, 260);  // where the bar is still in that colour
    const dos::grafik::Bereich nichts = dos::grafik::geaendert();
    EXPECT_GT(nichts.oben, nichts.unten);
}

// ---- PNG ---------------------------------------------------------------------------------------

std::vector<uint8_t> png_lesen(const std::string& pfad, int& w, int& h) {
    // Reads a PNG as packed RGB with libpng's simplified interface. On failure it returns an empty
    // vector and may leave w and h as they were, so callers start them at 0 and check the size
    // before indexing the pixels.
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&bild, pfad.c_str())) return {};
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from the format. libpng
    // converts whatever the file holds to these three bytes per pixel.
    bild.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(bild));
    if (!png_image_finish_read(&bild, nullptr, rgb.data(), 0, nullptr)) return {};
    w = static_cast<int>(bild.width);
    h = static_cast<int>(bild.height);
    return rgb;
}

TEST_F(Grafik, PngZeigtDiePalettenfarben) {
    hilfe::Verzeichnis dir;
    dos::setfillstyle(dos::SOLID_FILL, 4);
    dos::bar(0, 0, 319, 479);
    dos::palettetype pal;
    dos::getpalette(&pal);
    // The colours change after the bar is drawn, so the file must use the palette as it stands
    // when it is written.
    dos::setrgbpalette(pal.colors[0], 5, 45, 45);
    dos::setrgbpalette(pal.colors[4], 60, 0, 40);
    ASSERT_TRUE(dos::sim::write_png(dir.datei("bild.png")));
    int w = 0, h = 0;
    std::vector<uint8_t> rgb = png_lesen(dir.datei("bild.png"), w, h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    auto farbe = [&](int x, int y) {
        // Three bytes per pixel, row after row: (100, 200) starts at (200 * 640 + 100) * 3 =
        // 384300.
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    for (int i : {0, 4}) {
        uint8_t r, g, b;
        dos::palette_rgb(i, &r, &g, &b);
        // Column 100 lies in the left half, filled with entry 4, and column 500 in the untouched
        // right half, which shows entry 0.
        EXPECT_EQ(farbe(i == 4 ? 100 : 500, 200), (std::vector<int>{r, g, b}));
    }
    EXPECT_FALSE(dos::sim::write_png(dir.datei("fehlt/bild.png")));
}

}  // namespace
