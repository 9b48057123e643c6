// The two correction values on the settings screen: stepping with ▲/▼ held
// down, and typing them into their fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taktwart_klick_hilfe.h"

using namespace klick;

namespace {

// Base value field (250, 120, 325, 150), text at (262, 130) in colour 8.
std::string grundfeld(const Bild& b, const std::string& text) {
    return text_pruefen(b, 251, 121, 324, 149, 8, text, 262, 130);
}

std::string zusatzfeld(const Bild& b, const std::string& text) {
    return text_pruefen(b, 251, 171, 324, 199, 8, text, 278, 180);
}

// The base value as the field writes it, from tenths.
std::string grundtext(int zehntel) {
    char s[16];
    int vk = zehntel / 10, nk = zehntel % 10;
    if (vk == 0 && nk < 0)
        std::snprintf(s, sizeof s, "-%3d,%1d", vk, -nk);
    else
        std::snprintf(s, sizeof s, "%4d,%1d", vk, nk < 0 ? -nk : nk);
    return s;
}

struct Halten {
    const char* name;
    int start_zehntel;
    int richtung;  // +1 ▲, -1 ▼
    int schritte;  // snapshots, one every 100 ms from 50 ms after the press
};

class GrundwertHalten : public ::testing::TestWithParam<Halten> {};

// Each snapshot falls 50 ms after a step is due, so step k + 1 must be on the
// screen and step k + 2 not yet: one step every 100 ms on the virtual clock.
TEST_P(GrundwertHalten, ZeigtJedenZehntelIm100msTakt) {
    const Halten& h = GetParam();
    Dat dat;
    dat.vk = h.start_zehntel / 10;
    dat.nk = h.start_zehntel % 10;
    std::string script = "wait 300\n";
    script += h.richtung > 0 ? "move 340 127\n" : "move 340 143\n";
    script += "wait 100\ndown left\nwait 50\nsnap\n";
    for (int k = 1; k < h.schritte; ++k) script += "wait 100\nsnap\n";
    script += "up left\nwait 300\nsnap\n" + ende_ja();

    Ergebnis e = starten(dat, "1997-01-15T08:00:00.00", script);
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(static_cast<int>(e.bilder.size()), h.schritte + 1);
    for (int k = 0; k < h.schritte; ++k) {
        int zehntel = h.start_zehntel + h.richtung * (k + 1);
        EXPECT_EQ(grundfeld(e.bilder[k], grundtext(zehntel)), "")
            << "snapshot " << k + 1 << " at " << 50 + 100 * k << " ms";
    }
    // Released: no further step, and the value is the one saved with "Ja".
    int ende = h.start_zehntel + h.richtung * h.schritte;
    EXPECT_EQ(grundfeld(e.bilder.back(), grundtext(ende)), "");
    auto w = dat_werte(e.dat);
    ASSERT_EQ(w.size(), 15u);
    EXPECT_EQ(w[Z_GRUNDWERT], (std::vector<int>{ende / 10, ende % 10}));
}

INSTANTIATE_TEST_SUITE_P(Klick, GrundwertHalten,
                         ::testing::Values(Halten{"AufVonNull", 0, +1, 12},
                                           // 0,1 0,0 -0,1 ... -0,9 -1,0 -1,1: both formats of a negative value
                                           Halten{"AbUeberNull", 2, -1, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the minus sign stands: in the first place for -0,x, after two blanks
// for -1,x (the cells of the 8-pixel font at x 262, 270, 278, ...).
TEST(KlickGrundwert, MinuszeichenStehtImRichtigenFeld) {
    Dat dat;
    dat.nk = -3;
    Ergebnis e = starten(dat, "1997-01-15T08:00:00.00",
                         "wait 300\nmove 340 143\nwait 100\ndown left\nwait 50\nsnap\n"
                         "wait 700\nsnap\nup left\nwait 300\n" +
                             ende_nein());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 2u);
    auto tinte = [](const Bild& b, int zelle) { return anzahl(b, 8, 262 + 8 * zelle, 130, 269 + 8 * zelle, 137); };
    // -0,4: "-", two blanks, "0,4"
    EXPECT_GT(tinte(e.bilder[0], 0), 0);
    EXPECT_EQ(tinte(e.bilder[0], 1), 0);
    EXPECT_EQ(tinte(e.bilder[0], 2), 0);
    // -1,1: two blanks, "-1,1"
    EXPECT_EQ(grundfeld(e.bilder[1], "  -1,1"), "");
    EXPECT_EQ(tinte(e.bilder[1], 0), 0);
    EXPECT_EQ(tinte(e.bilder[1], 1), 0);
    EXPECT_GT(tinte(e.bilder[1], 2), 0);
}

struct Druck {
    const char* name;
    int x, y;  // where the button is held
    int halten_ms;
    int zeile;  // DAT line that changes, -1 = nothing may change
    std::vector<int> erwartet;
};

class KlickHalten : public ::testing::TestWithParam<Druck> {};

// A press held for a while: one step at once and one after each 100 ms.
TEST_P(KlickHalten, SchrittzahlNachHaltezeit) {
    const Druck& d = GetParam();
    Dat dat;
    dat.zus = 5;
    std::string script = "wait 300\nmove " + std::to_string(d.x) + " " + std::to_string(d.y) +
                         "\nwait 100\ndown left\nwait " + std::to_string(d.halten_ms) + "\nup left\nwait 300\n";
    Ergebnis e = starten(dat, "1997-01-15T08:00:00.00", script + (d.zeile < 0 ? ende_ohne_frage() : ende_ja()));
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    if (d.zeile < 0) {
        EXPECT_EQ(e.dat, dat_text(dat));
        return;
    }
    auto w = dat_werte(e.dat);
    ASSERT_EQ(w.size(), 15u);
    EXPECT_EQ(w[d.zeile], d.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Klick, KlickHalten,
                         ::testing::Values(Druck{"GrundAuf1s", 340, 127, 1000, Z_GRUNDWERT, {1, 0}},
                                           Druck{"GrundAb1s", 340, 143, 1000, Z_GRUNDWERT, {-1, 0}},
                                           Druck{"GrundKurz", 340, 120, 50, Z_GRUNDWERT, {0, 1}},
                                           Druck{"ZusatzAuf", 340, 177, 300, Z_ZUSATZWERT, {8}},
                                           Druck{"ZusatzAb", 345, 200, 300, Z_ZUSATZWERT, {2}},
                                           // y 135 and 185 lie between the arrows: no row takes them
                                           Druck{"LueckeGrund", 340, 135, 300, -1, {}},
                                           Druck{"LueckeZusatz", 340, 185, 300, -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving the arrow with the button still down ends the repeat: the step due
// when the pointer was last seen on the arrow is the last one.
TEST(KlickGrundwert, WegziehenBeendetWiederholung) {
    Dat dat;
    Ergebnis e = starten(dat, "1997-01-15T08:00:00.00",
                         "wait 300\nmove 340 127\nwait 100\ndown left\nwait 250\nmove 340 160\n"
                         "wait 800\nup left\nwait 300\n" +
                             ende_ja());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    auto w = dat_werte(e.dat);
    ASSERT_EQ(w.size(), 15u);
    EXPECT_EQ(w[Z_GRUNDWERT], (std::vector<int>{0, 4}));
}

// While a value is typed its field is cream (colour 6) and empty; Esc then
// brings back the white field with the old value.
TEST(KlickGrundwert, FeldIstBeimTippenCreme) {
    Dat dat;
    dat.vk = 3;
    dat.nk = 4;
    Ergebnis e = starten(dat, "1997-01-15T08:00:00.00",
                         "wait 300\nclick 280 135\nwait 500\nsnap\n" + tasten("{Esc}") + "snap\n" + ende_ohne_frage());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 2u);
    EXPECT_EQ(farbe(e.bilder[0], 252, 122), 6);
    EXPECT_EQ(anzahl(e.bilder[0], 8, 251, 121, 324, 149), 0) << "the old value is gone";
    EXPECT_EQ(farbe(e.bilder[1], 252, 122), 15);
    EXPECT_EQ(grundfeld(e.bilder[1], "   3,4"), "");
}

struct Tippen {
    const char* name;
    bool grundwert;
    std::string tasten;
    bool geaendert;
    std::vector<int> erwartet;  // DAT values of the line
    std::string feldtext;       // what the white field shows afterwards
};

class WertTippen : public ::testing::TestWithParam<Tippen> {};

TEST_P(WertTippen, FeldUndGespeicherterWert) {
    const Tippen& t = GetParam();
    Dat dat;
    dat.vk = 3;
    dat.nk = 4;
    dat.zus = -12;
    std::string script = "wait 300\n";
    script += t.grundwert ? "click 280 135\n" : "click 280 185\n";
    script += "wait 200\n" + tasten(t.tasten) + "snap\n";
    script += t.geaendert ? ende_ja() : ende_ohne_frage();

    Ergebnis e = starten(dat, "1997-01-15T08:00:00.00", script);
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 1u);
    // The field is white again, with the value in it.
    if (t.grundwert) {
        EXPECT_EQ(grundfeld(e.bilder[0], t.feldtext), "");
        EXPECT_EQ(farbe(e.bilder[0], 252, 122), 15);
    } else {
        EXPECT_EQ(zusatzfeld(e.bilder[0], t.feldtext), "");
        EXPECT_EQ(farbe(e.bilder[0], 252, 172), 15);
    }
    if (!t.geaendert) {
        EXPECT_EQ(e.dat, dat_text(dat));
        return;
    }
    auto w = dat_werte(e.dat);
    ASSERT_EQ(w.size(), 15u);
    EXPECT_EQ(w[t.grundwert ? Z_GRUNDWERT : Z_ZUSATZWERT], t.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Klick, WertTippen,
                         ::testing::Values(Tippen{"Komma", true, "12,5", true, {12, 5}, "  12,5"},
                                           Tippen{"MinusNull", true, "-0.5", true, {0, -5}, "-  0,5"},
                                           Tippen{"VierStellen", true, "12345", true, {1234, 5}, "1234,5"},
                                           Tippen{"OhneNachkomma", true, "-7{Enter}", true, {-7, 0}, "  -7,0"},
                                           Tippen{"EscBehaeltAlten", true, "99{Esc}", false, {}, "   3,4"},
                                           Tippen{"LeeresEnter", true, "{Enter}", false, {}, "   3,4"},
                                           Tippen{"Zusatz", false, "-123{Enter}", true, {-123}, "-123"},
                                           Tippen{"ZusatzVoll", false, "98765", true, {9876}, "9876"},
                                           Tippen{"ZusatzEsc", false, "7{Esc}", false, {}, " -12"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
