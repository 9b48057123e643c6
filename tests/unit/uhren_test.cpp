// The analog dial and the digital readout of the settings screen, driven by
// the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lib/schalter.h"
#include "lib/uhren.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "tests/unit/grafik_pruefung.h"

using namespace pruefung;

namespace {

const std::string TAG = "1997-01-15T";

struct Pixel {
    int x, y, farbe;
};

std::string als_text(const std::vector<Pixel>& p) {
    std::string s;
    for (const Pixel& q : p)
        s += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")=" + std::to_string(px(q.x, q.y)) + " soll " +
             std::to_string(q.farbe) + " ";
    return s;
}

std::vector<Pixel> falsche(const std::vector<Pixel>& soll) {
    std::vector<Pixel> f;
    for (const Pixel& p : soll)
        if (px(p.x, p.y) != p.farbe) f.push_back(p);
    return f;
}

void uhr_stellen(int h, int m, int s) {
    dos::time t{};
    t.ti_hour = static_cast<unsigned char>(h);
    t.ti_min = static_cast<unsigned char>(m);
    t.ti_sec = static_cast<unsigned char>(s);
    ASSERT_EQ(dos::settime(&t), 0);
}

}  // namespace

class AnalogUhr : public GrafikTest {
protected:
    // The settings screen's dial, marks in colour 2, first update at `zeit`.
    void aufbauen(const std::string& zeit) {
        starten(TAG + zeit);
        dos::setcolor(2);
        analoguhr(450, 5, 634, 105);
        dos::setcolor(3);
        a_uhr(0);
    }
};

TEST_F(AnalogUhr, ZifferblattUndStundenmarken) {
    dos::setcolor(2);
    analoguhr(450, 5, 634, 105);
    EXPECT_EQ(dos::getcolor(), 2);
    EXPECT_EQ(px(450, 5), 15);
    EXPECT_EQ(px(451, 5), 8);
    EXPECT_EQ(px(634, 104), 8);

    // Marks from radius 44 to 48 round the centre (542, 55); at 90 and 180
    // degrees exactly on the axis, elsewhere as the rounding falls.
    std::vector<Pixel> soll = {
        {542, 6, 15},  {542, 7, 2},   {542, 11, 2},  {542, 12, 15},                                 // 12 o'clock
        {493, 55, 15}, {494, 55, 2},  {498, 55, 2},  {499, 55, 15},                                 // 9
        {585, 55, 15}, {586, 55, 2},  {590, 55, 2},  {591, 55, 15},                                 // 3
        {586, 54, 15}, {590, 54, 15}, {542, 98, 15}, {542, 99, 2},  {542, 103, 2}, {542, 104, 15},  // 6
        {519, 16, 2},  {517, 13, 2},                                                                // 60 degrees
        {503, 77, 2},  {500, 79, 2},                                                                // 330 degrees
    };
    EXPECT_EQ(als_text(falsche(soll)), "");

    Punkte marken = pixel_der_farbe(2, 450, 5, 634, 105);
    EXPECT_GE(marken.size(), 12u * 4u);
    for (auto [x, y] : marken) {
        double r = std::hypot(x - 542, y - 55);
        EXPECT_TRUE(r > 43 && r < 49.5) << x << "," << y;
    }
    // No hand before the first update.
    EXPECT_TRUE(pixel_der_farbe(1, 450, 5, 634, 105).empty());
    EXPECT_TRUE(pixel_der_farbe(13, 450, 5, 634, 105).empty());
}

TEST_F(AnalogUhr, GroessenklassenUndDicke) {
    // The 12 o'clock mark runs from midy - a_radius up to
    // midy - a_radius - 2 * zeigerlaenge; thick lines are three columns wide.
    struct Fall {
        int rts, unten;
        int midx, innen, aussen;
        bool dick;
    } faelle[] = {
        {79, 100, 39, 50 - 36, 50 - 38, false},     // class 1: a_radius 39 - 3
        {184, 100, 92, 50 - 44, 50 - 48, false},    // class 2
        {150, 150, 75, 75 - 66, 75 - 72, false},    // class 3, not yet thick
        {151, 160, 75, 80 - 66, 80 - 72, true},     // class 3, thick
        {201, 300, 100, 150 - 85, 150 - 95, true},  // class 5
        {300, 201, 150, 100 - 85, 100 - 95, true},  // class 5, the height is the short side
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.rts) + "x" + std::to_string(f.unten));
        starten(TAG + "03:00:30.00");
        dos::setcolor(2);
        analoguhr(0, 0, f.rts, f.unten);
        int mitte = (f.innen + f.aussen) / 2;
        EXPECT_EQ(als_text(falsche({{f.midx, f.innen, 2},
                                    {f.midx, f.aussen, 2},
                                    {f.midx, f.innen + 1, 15},
                                    {f.midx, f.aussen - 1, 15},
                                    {f.midx + 1, mitte, f.dick ? 2 : 15},
                                    {f.midx - 1, mitte, f.dick ? 2 : 15},
                                    {f.midx + 2, mitte, 15}})),
                  "");
        a_uhr(0);
        // Hands as thick as the marks; thin lines again afterwards.
        EXPECT_EQ(px(f.midx + 1, f.unten / 2 + 5), f.dick ? 13 : 15);
        dos::setcolor(4);
        dos::line(f.rts + 10, 5, f.rts + 10, 40);
        EXPECT_EQ(px(f.rts + 11, 20), 0);
        EXPECT_EQ(px(f.rts + 10, 20), 4);
    }
}

TEST_F(AnalogUhr, ZeigerspitzenErsteAktualisierung) {
    // Second hand 40 long (colour 13), minute hand 42, hour hand 32 (colour 1).
    struct Fall {
        const char* zeit;
        std::vector<Pixel> soll;
    } faelle[] = {
        {"03:00:30.00",
         {{574, 55, 1}, {575, 55, 15}, {542, 13, 1}, {542, 12, 15}, {541, 13, 15}, {542, 95, 13}, {542, 96, 15}}},
        {"09:00:15.00", {{510, 55, 1}, {509, 55, 15}, {582, 55, 13}, {583, 55, 15}, {582, 54, 15}}},
        {"03:15:00.00",
         {{542, 15, 13}, {541, 15, 15}, {542, 14, 15}, {584, 55, 1}, {585, 55, 15}, {584, 54, 15}, {573, 58, 1}}},
        // 450 degrees is not reduced and not taken as exact: the tip lands a
        // column left of the one at 0:00, which is exactly 90 degrees.
        {"12:01:30.00", {{541, 23, 1}, {542, 23, 15}}},
        {"00:01:30.00", {{542, 23, 1}, {541, 23, 15}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeit);
        aufbauen(f.zeit);
        EXPECT_EQ(als_text(falsche(f.soll)), "");
        EXPECT_EQ(dos::getcolor(), 3);
    }
}

TEST_F(AnalogUhr, SekundenzeigerGeloeschtAndereRepariert) {
    aufbauen("09:00:45.00");
    EXPECT_EQ(px(505, 55), 13);
    EXPECT_EQ(px(510, 55), 1);  // hour hand on top of the second hand
    dos::delay(1000);
    a_uhr(0);
    EXPECT_EQ(als_text(falsche({{505, 55, 15}, {510, 55, 1}, {525, 55, 1}, {502, 50, 13}})), "");

    // Second and minute hand both up: the minute hand comes back at once.
    aufbauen("09:00:00.00");
    dos::delay(1000);
    a_uhr(0);
    EXPECT_EQ(als_text(falsche({{542, 30, 1}, {542, 14, 1}, {542, 13, 1}})), "");
}

TEST_F(AnalogUhr, GleicheSekundeNurMitSetzen) {
    aufbauen("09:00:15.20");
    dos::setfillstyle(dos::SOLID_FILL, 15);
    dos::bar(500, 20, 590, 90);
    a_uhr(0);
    dos::delay(500);
    a_uhr(0);
    EXPECT_EQ(als_text(falsche({{520, 55, 15}, {570, 55, 15}, {542, 30, 15}})), "");
    a_uhr(1);
    EXPECT_EQ(als_text(falsche({{520, 55, 1}, {570, 55, 13}, {542, 30, 1}})), "");
}

TEST_F(AnalogUhr, StundenzeigerSchrittAlleSechsMinuten) {
    struct Fall {
        const char* start;
        int warten;
        std::vector<Pixel> soll;
    } faelle[] = {
        // 9:06:00 moves the hour hand 3 degrees on.
        {"09:05:59.00", 1000, {{510, 53, 1}, {510, 55, 15}}},
        // An update that misses second 0 leaves it where it was.
        {"09:05:59.00", 2000, {{510, 55, 1}, {510, 53, 15}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.start) + " +" + std::to_string(f.warten));
        aufbauen(f.start);
        ASSERT_EQ(px(510, 55), 1);
        dos::delay(f.warten);
        a_uhr(0);
        EXPECT_EQ(als_text(falsche(f.soll)), "");
    }
}

TEST_F(AnalogUhr, StundenzeigerNachZeitsprung) {
    aufbauen("09:07:10.00");
    ASSERT_EQ(px(510, 53), 1);
    uhr_stellen(11, 7, 11);
    a_uhr(0);
    EXPECT_EQ(als_text(falsche({{527, 26, 1}, {510, 53, 15}})), "");
}

TEST_F(AnalogUhr, StundenzeigerUnterGeloeschtemMinutenzeiger) {
    // Minute and hour hand both up; when the minute hand moves off, the
    // hour hand it covered is drawn again, at 12 as at 0 o'clock.
    for (const char* start : {"00:00:59.00", "12:00:59.00"}) {
        SCOPED_TRACE(start);
        aufbauen(start);
        dos::delay(1000);
        a_uhr(0);
        EXPECT_EQ(px(542, 45), 1);
    }
}

class DigitalUhr : public GrafikTest {};

TEST_F(DigitalUhr, GroesseUndLage) {
    struct Fall {
        int lks, oben, rts, unten;
        int groesse, textx, texty;
    } faelle[] = {
        {450, 75, 634, 95, 1, 510, 81},  // the settings screen's readout
        {0, 0, 300, 40, 3, 54, 8},      {0, 200, 150, 240, 2, 11, 212},
        {0, 300, 100, 310, 0, 18, 301},  // low box: size 0, drawn like size 1
        {0, 400, 40, 420, 0, -12, 406},  // too narrow even for size 0
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.lks) + "," + std::to_string(f.oben) + "," + std::to_string(f.rts) + "," +
                     std::to_string(f.unten));
        starten(TAG + "08:00:00.00");
        dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 4);
        digitaluhr(f.lks, f.oben, f.rts, f.unten);
        dos::textsettingstype ts;
        dos::gettextsettings(&ts);
        EXPECT_EQ(ts.charsize, 1);
        EXPECT_EQ(px(f.lks + 1, f.oben), 8);
        EXPECT_TRUE(pixel_der_farbe(3).empty());

        dos::setcolor(3);
        d_uhr();  // the first update draws, even in second 0
        EXPECT_EQ(dos::getcolor(), 3);
        dos::gettextsettings(&ts);
        EXPECT_EQ(ts.charsize, 0);
        Punkte gezeichnet = pixel_der_farbe(3);
        ASSERT_FALSE(gezeichnet.empty());
        EXPECT_EQ(gezeichnet, text_allein(f.textx, f.texty, " 8:00:00", 3, dos::DEFAULT_FONT, f.groesse));
    }
}

TEST_F(DigitalUhr, LoeschbreiteNachAenderung) {
    // A pixel in each character cell that no digit, colon or blank uses:
    // it survives a redraw unless its cell was erased.
    const int zx = 510, zy = 81;
    text_allein(0, 0, " 0123456789:", 3, dos::DEFAULT_FONT, 1);
    for (int c = 0; c < 12; ++c) ASSERT_EQ(px(8 * c + 7, 7), 0) << "glyph " << c << " uses the marker pixel";

    struct Fall {
        const char* start;
        int warten;
        const char* geloescht;  // per character cell: 1 = erased
        const char* text;
    } faelle[] = {
        {"08:00:01.00", 1000, "00000001", " 8:00:02"},  // last digit
        {"08:00:09.00", 1000, "00000011", " 8:00:10"},  // ten seconds
        {"08:00:59.00", 1000, "00111111", " 8:01:00"},  // minute
        {"08:59:59.00", 1000, "11111111", " 9:00:00"},  // hour
        {"08:00:01.00", 2000, "00000011", " 8:00:03"},  // a second skipped
        {"08:00:01.00", 500, "00000000", " 8:00:01"},   // same second
        {"14:05:08.50", 1000, "00000001", "14:05:09"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.start) + " +" + std::to_string(f.warten));
        starten(TAG + f.start);
        digitaluhr(450, 75, 634, 95);
        dos::setcolor(3);
        d_uhr();
        for (int c = 0; c < 8; ++c) dos::putpixel(zx + 8 * c + 7, zy + 7, 5);

        dos::delay(f.warten);
        dos::setcolor(4);
        d_uhr();
        EXPECT_EQ(dos::getcolor(), 4);
        std::string geloescht;
        for (int c = 0; c < 8; ++c) geloescht += px(zx + 8 * c + 7, zy + 7) == 5 ? '0' : '1';
        EXPECT_EQ(geloescht, f.geloescht);

        // What stands there now is the new time, in one colour or the other;
        // a cell left unerased would still show its old digit.
        Punkte text = pixel_der_farbe(3, 450, 75, 634, 95);
        Punkte neu = pixel_der_farbe(4, 450, 75, 634, 95);
        text.insert(neu.begin(), neu.end());
        if (std::string(f.geloescht) == "00000000") {
            EXPECT_TRUE(neu.empty());
        }
        EXPECT_EQ(text, text_allein(zx, zy, f.text, 3, dos::DEFAULT_FONT, 1));
    }
}
