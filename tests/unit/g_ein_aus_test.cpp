// Numeric entry on the graphics screen: key sequences, what the field shows
// afterwards, the blinking cursor and the right mouse button.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/g_ein_aus.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "lib/zustand.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/sim/maschine.h"
#include "tests/unit/grafik_pruefung.h"

using namespace pruefung;

namespace {

// The field as the dialogs draw it: face 6, digits in colour 8, first
// character at (104, 106).
const int FX = 104, FY = 106;

void feld() {
    setdisplaystyle(6, 8);
    display_ot(100, 100, 200, 120);
    dos::setcolor(8);
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 1);
    dos::settextjustify(dos::LEFT_TEXT, dos::TOP_TEXT);
    dos::moveto(FX, FY);
}

// The keys still waiting after the entry returned.
std::string rest() {
    std::string s;
    while (!dos::input_ended()) s += static_cast<char>(dos::getch());
    return s;
}

// Inside the field only face colour and the digits' colour.
int fremde_pixel() {
    int n = 0;
    for (int y = 101; y <= 119; ++y)
        for (int x = 101; x <= 199; ++x)
            if (px(x, y) != 6 && px(x, y) != 8) ++n;
    return n;
}

}  // namespace

class Eingabe : public GrafikTest {
protected:
    void SetUp() override {
        GrafikTest::SetUp();
        mouse_init();
        feld();
    }

    // After an entry: the field shows exactly `text` from the first place,
    // the position is behind it, the colour is the digits' colour.
    void feld_zeigt(const std::string& text) {
        EXPECT_EQ(dos::getx(), FX + 8 * static_cast<int>(text.size()));
        EXPECT_EQ(dos::gety(), FY);
        EXPECT_EQ(dos::getcolor(), 8);
        EXPECT_EQ(fremde_pixel(), 0);
        Punkte ziffern = pixel_der_farbe(8, 101, 101, 199, 119);
        EXPECT_EQ(ziffern, text_allein(FX, FY, text.c_str(), 8, dos::DEFAULT_FONT, 1))
            << "field should show '" << text << "'";
    }
};

TEST_F(Eingabe, GanzzahlTastenfolgen) {
    struct Fall {
        int stellen;
        const char* tasten;
        int ergebnis, zahl;
        const char* zeigt;
        const char* rest;
    } faelle[] = {
        {2, "12", 0, 12, "12", ""},  // full field ends without Enter
        {2, "7{Enter}", 0, 7, "7", ""},
        {2, "-5{Enter}", 0, -5, "-5", ""},
        {2, "-12", 0, -12, "-12", ""},  // the sign takes no digit's place
        {2, "-123", 0, -12, "-12", "3"},
        {2, "-{BS}123", 0, 12, "12", "3"},  // removing the sign gives the place back
        {2, "-{Enter}", 0, 0, "-", ""},
        {2, "1a -2", 0, 12, "12", ""},       // letters, blanks, a second minus ignored
        {2, "{up}5{Enter}", 0, 5, "5", ""},  // both bytes of an extended key ignored
        {2, "{BS}{BS}3{Enter}", 0, 3, "3", ""},
        {4, "12{BS}{BS}{BS}9{Enter}", 0, 9, "9", ""},
        {4, "2024{Enter}", 0, 2024, "2024", "\r"},
        {4, "1{BS}", 1, 4711, "", ""},  // input ends: Escape
        {2, "{Enter}", 1, 4711, "", ""},
        {2, "1{BS}{Enter}", 1, 4711, "", ""},
        {2, "1{Esc}5", 1, 4711, "1", "5"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tasten);
        starten();
        mouse_init();
        feld();
        g_ein_aus::_zahl_ie = 4711;
        dos::sim::type_keys(f.tasten);
        EXPECT_EQ(g_ein_aus::_eing_int(f.stellen, 6), f.ergebnis);
        EXPECT_EQ(g_ein_aus::_zahl_ie, f.zahl);
        feld_zeigt(f.zeigt);
        EXPECT_EQ(rest(), f.rest);
    }
}

TEST_F(Eingabe, VorUndNachkommaTastenfolgen) {
    struct Fall {
        int vstellen, nstellen;
        const char* tasten;
        int ergebnis, v, n;
        const char* zeigt;
        const char* rest;
    } faelle[] = {
        {4, 1, "12345", 0, 1234, 5, "1234.5", ""},
        {4, 1, "12345678", 0, 1234, 5, "1234.5", "678"},
        {4, 1, "1234", 1, 4711, 4711, "1234.", ""},  // point set by itself, waits for a digit
        {4, 1, "12,{Enter}", 0, 12, 0, "12.", ""},
        {4, 1, "7{Enter}", 0, 7, 0, "7", ""},
        {4, 1, "1234{BS}9{Enter}", 0, 1239, 0, "1239.", ""},  // back over the automatic point
        {4, 1, "1234{BS}{Enter}", 0, 123, 0, "123", ""},
        {4, 1, "1.{BS}{BS}5.6", 0, 5, 6, "5.6", ""},
        {4, 3, "1.23{BS}4{Enter}", 0, 1, 24, "1.24", ""},
        {4, 2, "1.234", 0, 1, 23, "1.23", "4"},  // a full fraction ends the entry
        {4, 1, "-{BS}12,5", 0, 12, 5, "12.5", ""},
        {4, 1, "-,5", 0, 0, -5, "-.5", ""},
        {4, 1, "-12.5", 0, -12, -5, "-12.5", ""},
        {4, 1, "-1234", 1, 4711, 4711, "-1234.", ""},
        {4, 1, "1-a 2.5", 0, 12, 5, "12.5", ""},
        // Going back over the point to a lone minus removes the sign with it.
        {4, 1, "-.{BS}3.4", 0, 3, 4, "3.4", ""},
        {4, 1, "-.{BS}12345", 0, 1234, 5, "1234.5", ""},
        {2, 0, "12", 0, 12, 0, "12", ""},
        {4, 1, "{Enter}", -1, 4711, 4711, "", ""},
        {4, 1, "{BS}{Enter}", -1, 4711, 4711, "", ""},
        {4, 1, "12{Esc}", 1, 4711, 4711, "12", ""},
        {4, 1, "1.{Esc}", 1, 4711, 4711, "1.", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tasten);
        starten();
        mouse_init();
        feld();
        g_ein_aus::_zahl_v = g_ein_aus::_zahl_n = 4711;
        dos::sim::type_keys(f.tasten);
        EXPECT_EQ(g_ein_aus::_eing_vn(f.vstellen, f.nstellen, 6), f.ergebnis);
        EXPECT_EQ(g_ein_aus::_zahl_v, f.v);
        EXPECT_EQ(g_ein_aus::_zahl_n, f.n);
        feld_zeigt(f.zeigt);
        EXPECT_EQ(rest(), f.rest);
    }
}

TEST_F(Eingabe, CursorBlinktDreihundertMillisekunden) {
    // With a key already waiting, one full blink: 150 ms on, 150 ms off.
    dos::sim::type_keys("7");
    int64_t t0 = dos::sim::now_ms();
    cursor_ersatz(2);
    int64_t dauer = dos::sim::now_ms() - t0;
    EXPECT_GE(dauer, 300);
    EXPECT_LE(dauer, 310);
    EXPECT_EQ(dos::getx(), FX);
    EXPECT_EQ(dos::gety(), FY);
    EXPECT_EQ(dos::getcolor(), 8);
    EXPECT_NE(dos::bioskey(1), 0);  // the key is left for the caller
    // Erased with the colour it was given: the half block stands there in 2.
    Punkte spur = pixel_der_farbe(2, 101, 101, 199, 119);
    ASSERT_FALSE(spur.empty());
    EXPECT_EQ(spur, text_allein(FX, FY, "\xDE", 2, dos::DEFAULT_FONT, 1));
}

TEST_F(Eingabe, CursorBlinktBisZurTaste) {
    // A key typed at 1000 ms ends the blinking at the end of that period.
    dos::sim::Einstellung e;
    ASSERT_TRUE(dos::sim::zeitpunkt_lesen("1997-01-15T08:00:00.00", e.start_ms));
    e.stdout_sammeln = true;
    dos::sim::Ereignis taste{dos::sim::Ereignis::TASTEN, 1000, {'4'}, 0, 0, false, ""};
    dos::sim::einrichten(e, {taste});
    mouse_init();
    feld();
    int64_t t0 = dos::sim::now_ms();
    cursor_ersatz(6);
    int64_t dauer = dos::sim::now_ms() - t0;
    int perioden = static_cast<int>(dauer / 300);
    EXPECT_EQ(perioden, 4) << dauer;  // 1000 ms lies in the fourth period of about 300 ms
    EXPECT_GE(dauer, 1000);
    EXPECT_LE(dauer, 4 * 310);
    EXPECT_EQ(fremde_pixel(), 0);
}

TEST_F(Eingabe, RechteMaustasteBrichtAb) {
    // Held before the entry: no blinking wait, the waiting key is not read.
    dos::sim::maus().rechts = true;
    dos::sim::type_keys("5");
    g_ein_aus::_zahl_ie = 4711;
    int64_t t0 = dos::sim::now_ms();
    EXPECT_EQ(g_ein_aus::_eing_int(2, 6), 1);
    EXPECT_LT(dos::sim::now_ms() - t0, 20);
    EXPECT_EQ(g_ein_aus::_zahl_ie, 4711);
    EXPECT_EQ(fremde_pixel(), 0);
    EXPECT_EQ(rest(), "5");

    dos::sim::maus().rechts = true;
    g_ein_aus::_zahl_v = g_ein_aus::_zahl_n = 4711;
    feld();
    EXPECT_EQ(g_ein_aus::_eing_vn(4, 1, 6), 1);
    EXPECT_EQ(g_ein_aus::_zahl_v, 4711);
}

TEST_F(Eingabe, RechteMaustasteWaehrendDesBlinkens) {
    // Pressed at 1000 ms after two digits of a four-digit field: the entry
    // ends within a blink, without waiting for a key.
    dos::sim::Einstellung e;
    ASSERT_TRUE(dos::sim::zeitpunkt_lesen("1997-01-15T08:00:00.00", e.start_ms));
    e.stdout_sammeln = true;
    dos::sim::Ereignis ziffern{dos::sim::Ereignis::TASTEN, 0, {'1', '2'}, 0, 0, false, ""};
    dos::sim::Ereignis druck{dos::sim::Ereignis::DRUECKEN, 1000, {}, 0, 0, true, ""};
    dos::sim::Ereignis taste{dos::sim::Ereignis::TASTEN, 5000, {'3'}, 0, 0, false, ""};
    dos::sim::einrichten(e, {ziffern, druck, taste});
    mouse_init();
    feld();
    g_ein_aus::_zahl_ie = 4711;
    EXPECT_EQ(g_ein_aus::_eing_int(4, 6), 1);
    EXPECT_GE(dos::sim::now_ms(), 1000);
    EXPECT_LT(dos::sim::now_ms(), 1000 + 160);
    EXPECT_EQ(g_ein_aus::_zahl_ie, 4711);
    feld_zeigt("12");
}
