// The settings screen as taktwart builds it, and the live clocks and date.
#include <gtest/gtest.h>

#include "tests/scenario/taktwart_pruefung.h"

using namespace tw;

namespace {

// One snapshot of the screen as built, the pointer moved off every control.
Bild bild_von(const Dat& d, const std::string& at = "1997-01-15T08:00:01.00") {
    auto e = klick::starten(d, at, script({"wait 50", "move 400 300", "wait 300", "snap"}) + klick::ende_ohne_frage());
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    return e.bilder.empty() ? Bild{} : e.bilder[0];
}

int flaeche(int lks, int oben, int rts, int unten) { return (rts - lks + 1) * (unten - oben + 1); }

// Which 8-pixel cells of a text written from x hold ink of colour f ("1") or not.
std::string zellen(const Bild& b, int f, int px, int py, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += anzahl(b, f, px + 8 * i, py, px + 8 * i + 7, py + 7) > 0 ? '1' : '0';
    return s;
}

TEST(TaktwartBild, GrundaufbauOhneEingeschalteteTeile) {
    Dat d;  // nothing switched on, winter time, end of summer time in October
    Bild b = bild_von(d);
    ASSERT_TRUE(b.da());

    // Rows 22 and 29 are background only while both automatics are off.
    EXPECT_EQ(anzahl(b, 0, 410, 230, 639, 273), flaeche(410, 230, 639, 273));
    EXPECT_EQ(anzahl(b, 0, 410, 280, 639, 350), flaeche(410, 280, 639, 350));
    EXPECT_EQ(farbe(b, 400, 300), 0);

    // Panels: the bar under the logo and the clock panel in the button style,
    // the two large panels in the panel style.
    EXPECT_EQ(farbe(b, 200, 105), 7);
    EXPECT_EQ(farbe(b, 200, 101), 15);
    EXPECT_EQ(farbe(b, 448, 40), 7);
    EXPECT_EQ(farbe(b, 300, 250), 9);
    EXPECT_EQ(farbe(b, 300, 405), 9);
    EXPECT_EQ(farbe(b, 1, 116), 15);  // raised: light inner edge

    // Summer/winter state and the date in cream fields.
    EXPECT_EQ(farbe(b, 2, 67), 6);
    EXPECT_GT(anzahl(b, 9, 1, 66, 174, 94), 0);  // "Winterzeit"
    EXPECT_EQ(anzahl(b, 15, 1, 66, 174, 94), 0);
    EXPECT_EQ(farbe(b, 182, 67), 6);
    // " Mittwoch, 15. Januar 1997 " centred: 25 characters with ink from x 210.
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 181, 66, 439, 94), 210, 25));

    // The two value fields white, their values in the field's format.
    EXPECT_EQ(farbe(b, 252, 122), 15);
    EXPECT_EQ(farbe(b, 250, 135), 8);                // frame
    EXPECT_EQ(zellen(b, 8, 262, 130, 6), "000111");  // "   0,0"
    EXPECT_EQ(zellen(b, 8, 278, 180, 4), "0001");    // "   0"

    // Switches: "aus" raised, indicators grey; "Systemeinstellungen" off.
    for (int oben : {220, 300, 340}) {
        EXPECT_EQ(farbe(b, 251, oben + 1), 15) << oben;
        EXPECT_EQ(farbe(b, 342, oben + 10), 7) << oben;
    }
    EXPECT_EQ(farbe(b, 251, 413), 15);  // "Beenden" raised
    // "Oktober" centred in (270, 260, 350, 280).
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 271, 261, 349, 279), 282, 7));

    // The help area: cream, framed, empty.
    EXPECT_EQ(farbe(b, 0, 460), 8);
    EXPECT_EQ(anzahl(b, 6, 1, 441, 638, 478), flaeche(1, 441, 638, 478));

    // Logo: "TAKTWART" with its shadow ends before the version line, which
    // ends before the clock panel.
    EXPECT_GT(anzahl(b, 2, 10, 5, 259, 60), 0);
    auto schatten = spalten(b, 1, 0, 0, 444, 99);
    EXPECT_GE(schatten.first, 10);
    EXPECT_LT(schatten.second, 260);
    auto version = spalten(b, 2, 260, 0, 639, 64);
    EXPECT_GE(version.first, 260);
    EXPECT_LT(version.second, 445);

    // The digital readout inside the dial, in orange.
    EXPECT_GT(anzahl(b, 3, 510, 81, 573, 88), 0);
}

TEST(TaktwartBild, EingeschalteteTeile) {
    Dat d;
    d.automatik = 1;
    d.swtag = 26;
    d.swmon = 10;
    d.swkenn = 1;  // summer time, the switch in October
    d.so_ende = 9;
    d.manuell = 1;
    d.monstellen = 2;
    d.intervall = 1;
    Bild b = bild_von(d);
    ASSERT_TRUE(b.da());

    for (int oben : {220, 300}) {
        EXPECT_EQ(farbe(b, 251, oben + 1), 8) << oben;    // "ein" pressed
        EXPECT_EQ(farbe(b, 342, oben + 10), 10) << oben;  // indicator green
    }
    EXPECT_GT(anzahl(b, 4, 1, 66, 174, 94), 0);                              // "Sommerzeit"
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 271, 261, 349, 279), 274, 9));  // "September"

    // Next switch-over: panel, "nächster Umstelltag", "26.10.1997" centred.
    EXPECT_EQ(farbe(b, 415, 260), 9);
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 412, 237, 630, 244), 450, 19));
    EXPECT_EQ(farbe(b, 482, 250), 6);
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 481, 249, 579, 267), 490, 10));

    // Manual setting: panel, month " Februar " and interval 1 "Monat".
    EXPECT_EQ(farbe(b, 415, 345), 9);
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 412, 287, 630, 294), 420, 26));  // "nächstes manuelles Stellen"
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 511, 301, 633, 319), 544, 7));
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 570, 335, 630, 342), 575, 5));
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 511, 329, 539, 347), 521, 1));
    EXPECT_EQ(farbe(b, 488, 303), 7);  // the » buttons
    EXPECT_EQ(farbe(b, 548, 331), 7);
}

TEST(TaktwartBild, MehrereMonateHeisstMonate) {
    Dat d;
    d.manuell = 1;
    d.intervall = 12;
    Bild b = bild_von(d);
    ASSERT_TRUE(b.da());
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 570, 335, 630, 342), 575, 6));
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 511, 329, 539, 347), 517, 2));  // "12"
}

struct Wert {
    int vk, nk, zus;
    const char* grund;   // ink cells of the base value from x 262
    const char* zusatz;  // ink cells of the extra value from x 278
};

class Wertformat : public ::testing::TestWithParam<Wert> {};

TEST_P(Wertformat, ZeigtVorzeichenAmRichtigenPlatz) {
    const Wert& w = GetParam();
    Dat d;
    d.vk = w.vk;
    d.nk = w.nk;
    d.zus = w.zus;
    Bild b = bild_von(d);
    ASSERT_TRUE(b.da());
    EXPECT_EQ(zellen(b, 8, 262, 130, 7), w.grund);
    EXPECT_EQ(zellen(b, 8, 278, 180, 5), w.zusatz);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Wertformat,
                         ::testing::Values(Wert{0, -3, -7, "1001110", "00110"},      // "-  0,3", "  -7"
                                           Wert{-1, -5, 0, "0011110", "00010"},      // "  -1,5"
                                           Wert{-12, -5, 9999, "0111110", "11110"},  // " -12,5"
                                           Wert{1234, 5, -999, "1111110", "11110"},  // "1234,5"
                                           Wert{0, 7, 12, "0001110", "00110"}));     // "   0,7"

struct Kennung {
    int swkenn, farbe;  // "Sommerzeit" 4, "Winterzeit" 9, "Unbekannt" 15
};

class SommerWinter : public ::testing::TestWithParam<Kennung> {};

TEST_P(SommerWinter, ZustandInSeinerFarbe) {
    Dat d;
    d.swtag = 26;
    d.swmon = 10;
    d.swkenn = GetParam().swkenn;
    Bild b = bild_von(d);
    ASSERT_TRUE(b.da());
    for (int f : {4, 9, 15}) {
        if (f == GetParam().farbe) {
            EXPECT_GT(anzahl(b, f, 1, 66, 174, 94), 20);
        } else {
            EXPECT_EQ(anzahl(b, f, 1, 66, 174, 94), 0) << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, SommerWinter, ::testing::Values(Kennung{1, 4}, Kennung{2, 9}, Kennung{0, 15}));

// ---- live clocks -----------------------------------------------------------------

// Same palette entry in every pixel of the clock panel but a few around the
// dial's centre, where the hands overlap in an order that depends on the past.
bool uhren_gleich(const Bild& a, const Bild& b) {
    for (int y = 1; y <= 109; ++y)
        for (int x = 446; x <= 638; ++x)
            if ((x < 539 || x > 545 || y < 52 || y > 58) && farbe(a, x, y) != farbe(b, x, y)) return false;
    return true;
}

TEST(TaktwartUhren, LaufenMitDerVirtuellenZeit) {
    Dat d;
    // Started at 08:00:00, two snapshots a second apart ...
    auto a = klick::starten(d, "1997-01-15T08:00:00.00",
                            script({"wait 1200", "snap", "wait 1000", "snap"}) + klick::ende_ohne_frage());
    // ... and a start at 08:00:02 that draws everything at once.
    auto b = klick::starten(d, "1997-01-15T08:00:02.00", script({"wait 200", "snap"}) + klick::ende_ohne_frage());
    ASSERT_EQ(a.bilder.size(), 2u);
    ASSERT_EQ(b.bilder.size(), 1u);
    EXPECT_FALSE(gleich(a.bilder[0], a.bilder[1], 510, 81, 573, 88));  // the readout moved on
    EXPECT_TRUE(gleich(a.bilder[1], b.bilder[0], 510, 81, 573, 88));
    EXPECT_TRUE(uhren_gleich(a.bilder[1], b.bilder[0]));
    EXPECT_GT(anzahl(a.bilder[1], 13, 446, 1, 638, 109), 10);  // the second hand
}

TEST(TaktwartUhren, DatumWechseltUmMitternacht) {
    Dat d;
    auto a = klick::starten(
        d, "1997-01-15T23:59:58.00",
        script({"wait 50", "move 400 300", "wait 200", "snap", "wait 3000", "snap"}) + klick::ende_ohne_frage());
    ASSERT_EQ(a.bilder.size(), 2u);
    Bild morgen = bild_von(d, "1997-01-16T08:00:00.00");
    ASSERT_TRUE(morgen.da());
    EXPECT_FALSE(gleich(a.bilder[0], a.bilder[1], 180, 65, 440, 95));
    EXPECT_TRUE(gleich(a.bilder[1], morgen, 180, 65, 440, 95));  // " Donnerstag, 16. Januar 1997 "
    EXPECT_TRUE(endet_in_zelle(spalten(a.bilder[1], 8, 181, 66, 439, 94), 202, 27));
    EXPECT_EQ(a.lauf.status, 0);
}

// The live clock redraws the drift panel at every full and half minute. At
// 1440 s a day the current deviation moves by one second a minute: -240.00
// at 08:00 against the reference 12:00, -239.00 from 08:01. Typing a value
// stops the clocks; a full minute that passes meanwhile waits for the half
// minute.
struct Driftlauf {
    const char* name;
    int sync;
    const char* at;
    std::vector<std::string> script;  // "snap" takes the next snapshot
    std::vector<std::string> werte;   // current deviation in each snapshot; "" = no panel
};
void PrintTo(const Driftlauf& p, std::ostream* os) { *os << p.name; }

class DriftNeuzeichnen : public ::testing::TestWithParam<Driftlauf> {};

TEST_P(DriftNeuzeichnen, ZurVollenUndHalbenMinute) {
    const Driftlauf& f = GetParam();
    Dat d;
    d.vk = 1440;
    d.sync = f.sync;
    std::string s = "wait 50\nmove 400 300\n";
    for (const auto& z : f.script) s += z + "\n";
    auto e = klick::starten(d, f.at, s + klick::ende_ohne_frage());
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), f.werte.size());
    for (size_t i = 0; i < f.werte.size(); ++i) {
        if (f.werte[i].empty()) {
            EXPECT_EQ(anzahl(e.bilder[i], 0, 360, 115, 639, 225), flaeche(360, 115, 639, 225)) << i;
        } else {
            EXPECT_EQ(klick::display_pruefen(e.bilder[i], 550, 205, 634, 220, 8, f.werte[i]), "") << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DriftNeuzeichnen,
    ::testing::Values(Driftlauf{"VolleMinute",
                                1,
                                "1997-01-15T08:00:58.80",
                                {"wait 1000", "snap", "wait 1000", "snap"},
                                {"-240.00", "-239.00"}},
                      // The extra value typed from 08:00:58 to 08:01:02.
                      Driftlauf{"WartetAufDieHalbeMinute",
                                1,
                                "1997-01-15T08:00:57.00",
                                {"wait 900", "snap", "click 280 185", "wait 3000", "key {Esc}", "wait 1000", "snap",
                                 "wait 27000", "snap", "wait 2000", "snap"},
                                {"-240.00", "-240.00", "-240.00", "-239.00"}},
                      Driftlauf{"Ausgeschaltet", 0, "1997-01-15T08:00:58.80", {"wait 2000", "snap"}, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// "Ja" in the save prompt: the red bar grows by one half block every 50 ms
// over the green one, from 50 ms after the press.
TEST(TaktwartStatuszeile, SpeichernBalkenWaechstAlle50ms) {
    // Snapshots 124, 224, 424 and 674 ms after the press.
    auto e = klick::starten(Dat{}, "1997-01-15T08:00:01.00",
                            script({"wait 100", "click 300 230", "wait 500", BEENDEN, "wait 600", JA, "wait 24", "snap",
                                    "wait 100", "snap", "wait 200", "snap", "wait 250", "snap", "wait 1000"}));
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 4u);
    const char* const balken[] = {"RRGGGGGGGG", "RRRRGGGGGG", "RRRRRRRRGG", "RRRRRRRRRR"};
    for (size_t i = 0; i < 4; ++i) {
        const Bild& b = e.bilder[i];
        EXPECT_EQ(klick::text_pruefen(b, 15, 392, 110, 399, 8, "Speichern:", 15, 392), "") << i;
        std::string s;
        for (int k = 0; k < 10; ++k) {
            int lks = 115 + 8 * k;
            bool rot = anzahl(b, 12, lks, 392, lks + 7, 399) > 0;
            bool gruen = anzahl(b, 10, lks, 392, lks + 7, 399) > 0;
            s += rot && !gruen ? 'R' : gruen && !rot ? 'G' : '?';
        }
        EXPECT_EQ(s, balken[i]) << i;
    }
}

// A clock before the weekday count's reference date still opens the screen,
// so that the date can be set there.
TEST(TaktwartUhren, DatumVor1990ZeigtFehler) {
    Dat d;
    Bild b = bild_von(d, "1985-06-03T08:00:00.00");
    ASSERT_TRUE(b.da());
    // " Fehler, 3. Juni 1985 " centred: 20 characters with ink.
    EXPECT_TRUE(endet_in_zelle(spalten(b, 8, 181, 66, 439, 94), 230, 20));
}

}  // namespace
