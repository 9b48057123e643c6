// The switches, the end month of summer time, the manual-setting month and
// interval, the "Systemeinstellungen" row with its palette and drift buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taktwart_klick_hilfe.h"

using namespace klick;

namespace {

std::string klick(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 500\n"; }

const std::string SYSTEM = klick(290, 350);

struct Pixel {
    int x, y, farbe;
};

struct Text {
    int lks, oben, rts, unten, farbe;
    std::string text;
    int x, y;  // -1: centred as a display box does
};

struct Fall {
    const char* name;
    Dat dat;
    std::string at;
    std::string klicks;
    bool geaendert;                                        // a setting changed: ends with "Ja"
    std::vector<std::pair<int, std::vector<int>>> zeilen;  // DAT lines after the save
    std::vector<Pixel> pixel;
    std::vector<Text> texte;
};

Dat mit(void (*f)(Dat&)) {
    Dat d;
    f(d);
    return d;
}

class Schalter : public ::testing::TestWithParam<Fall> {};

TEST_P(Schalter, WirkungAufBildUndDatei) {
    const Fall& f = GetParam();
    std::string script = "wait 300\n" + f.klicks + "wait 300\nsnap\n" + (f.geaendert ? ende_ja() : ende_ohne_frage());
    Ergebnis e = starten(f.dat, f.at, script);
    // Without a change there is no save prompt: the exit is immediate.
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 1u);
    const Bild& b = e.bilder[0];
    for (const Pixel& p : f.pixel) EXPECT_EQ(farbe(b, p.x, p.y), p.farbe) << "pixel (" << p.x << ", " << p.y << ")";
    for (const Text& t : f.texte) {
        if (t.x < 0)
            EXPECT_EQ(display_pruefen(b, t.lks, t.oben, t.rts, t.unten, t.farbe, t.text), "");
        else
            EXPECT_EQ(text_pruefen(b, t.lks, t.oben, t.rts, t.unten, t.farbe, t.text, t.x, t.y), "");
    }
    if (!f.geaendert) {
        EXPECT_EQ(e.dat, dat_text(f.dat));
        return;
    }
    auto w = dat_werte(e.dat);
    ASSERT_EQ(w.size(), 15u);
    for (const auto& [zeile, werte] : f.zeilen) EXPECT_EQ(w[zeile], werte) << "DAT line " << zeile + 1;
}

const char* const JAN = "1997-01-15T08:00:00.00";

// Labels of the on/off buttons, pressed ("ein", one pixel down and right) or raised.
Text ein(int oben) { return {252, oben + 2, 328, oben + 18, 8, "ein", 279, oben + 7}; }
Text aus(int oben) { return {252, oben + 2, 328, oben + 18, 8, "aus", 278, oben + 6}; }

std::vector<Pixel> palettenstreifen() {
    std::vector<Pixel> p;
    for (int k = 0; k < 16; ++k) p.push_back({15 + 27 * k, 105, k});
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Klick, Schalter,
    ::testing::Values(
        Fall{"AutomatikEin",
             Dat{},
             JAN,
             klick(290, 230),
             true,
             {{Z_AUTOMATIK, {1}}, {Z_SWKENN, {2}}, {Z_UMSTELLTAG, {30, 3, 1997}}},
             {{342, 230, 10}, {420, 250, 9}},
             {ein(220)}},
        Fall{"AutomatikAus",
             mit([](Dat& d) { d.automatik = 1; }),
             JAN,
             klick(290, 230),
             true,
             {{Z_AUTOMATIK, {0}}, {Z_SWKENN, {2}}, {Z_UMSTELLTAG, {30, 3, 1997}}},
             {{342, 230, 7}, {420, 250, 0}},
             {aus(220)}},
        // Late October after the autumn switch, winter time recorded: the next
        // switch is in March of the next year; today's date is kept.
        Fall{"AutomatikEinSpaetOktober",
             mit([](Dat& d) {
                 d.tag = 27;
                 d.mon = 10;
                 d.swtag = 26;
                 d.swmon = 10;
             }),
             "1997-10-28T10:00:00.00",
             klick(290, 230),
             true,
             {{Z_AUTOMATIK, {1}}, {Z_SWKENN, {2}}, {Z_UMSTELLTAG, {29, 3, 1998}}, {Z_DATUM, {27, 10, 1997}}},
             {{342, 230, 10}},
             {}},
        // Winter time recorded in September (summer time ends in October): the
        // fresh determination starts from 1 November and keeps winter time.
        Fall{"AutomatikEinSeptemberWinter",
             mit([](Dat& d) {
                 d.tag = 14;
                 d.mon = 9;
                 d.swtag = 29;
                 d.swmon = 3;
                 d.swjahr = 1998;
             }),
             "1997-09-15T10:00:00.00",
             klick(290, 230),
             true,
             {{Z_SWKENN, {2}}, {Z_UMSTELLTAG, {29, 3, 1998}}, {Z_DATUM, {14, 9, 1997}}},
             {},
             {}},
        Fall{"ManuellEin",
             Dat{},
             JAN,
             klick(290, 310),
             true,
             {{Z_MANUELL, {1}}, {Z_MONAT, {2}}},
             {{342, 310, 10}, {415, 345, 9}},
             {ein(300)}},
        Fall{"ManuellAus",
             mit([](Dat& d) { d.manuell = 1; }),
             JAN,
             klick(290, 310),
             true,
             {{Z_MANUELL, {0}}},
             {{342, 310, 7}, {415, 345, 0}},
             {aus(300)}},
        // Not a setting: no change is marked and nothing saved.
        Fall{"SystemEin",
             Dat{},
             JAN,
             SYSTEM,
             false,
             {},
             {{342, 350, 14}},
             {ein(340), {7, 364, 73, 378, 8, "Zeit", 24, 367}, {77, 364, 143, 378, 8, "Datum", 90, 367}}},
        Fall{"SystemAus",
             Dat{},
             JAN,
             SYSTEM + SYSTEM,
             false,
             {},
             {{342, 350, 7}, {40, 371, 9}},
             {{5, 362, 350, 380, 8, "", 0, 0}}},
        // Switched off and on again: the row comes back with "Palette" and
        // "Drift" pressed while the strip and the drift panel are shown.
        Fall{"SystemWiederEin",
             mit([](Dat& d) { d.sync = 1; }),
             JAN,
             SYSTEM + klick(180, 371) + SYSTEM + SYSTEM,
             false,
             {},
             {{342, 350, 14}},
             {{147, 364, 213, 378, 8, "Palette", 153, 368}, {217, 364, 283, 378, 8, "Drift", 231, 368}}},
        Fall{"ZeitOhneSystem", Dat{}, JAN, klick(40, 371), false, {}, {}, {{5, 362, 350, 380, 8, "", 0, 0}}},
        Fall{"PaletteEin",
             Dat{},
             JAN,
             SYSTEM + klick(180, 371),
             false,
             {},
             palettenstreifen(),
             {{147, 364, 213, 378, 8, "Palette", 153, 368}}},
        Fall{"PaletteAus",
             Dat{},
             JAN,
             SYSTEM + klick(180, 371) + klick(180, 371),
             false,
             {},
             {{15, 105, 7}, {40, 105, 7}},
             {}},
        Fall{"PaletteOhneSystem", Dat{}, JAN, klick(180, 371), false, {}, {{15, 105, 7}}, {}},
        // With the automatic off the state becomes "Unbekannt" (white); a save
        // that sets no clock keeps the file's last run.
        Fall{"SommerendeSeptember",
             Dat{},
             JAN,
             klick(260, 270),
             true,
             {{Z_SOMMERMONAT, {9}}, {Z_SWKENN, {0}}, {Z_DATUM, {15, 1, 1997}}},
             {},
             {{270, 260, 350, 280, 8, "September", -1, -1}}},
        Fall{"SommerendeOktober",
             mit([](Dat& d) { d.so_ende = 9; }),
             JAN,
             klick(260, 270),
             true,
             {{Z_SOMMERMONAT, {10}}, {Z_SWKENN, {0}}},
             {},
             {{270, 260, 350, 280, 8, "Oktober", -1, -1}}},
        // Automatic on, winter time recorded in September: the new end month
        // must not make this September's switch day the next one.
        Fall{"SommerendeMitAutomatik",
             mit(
                 [](Dat& d) {
                     d.automatik = 1;
                     d.tag = 19;
                     d.mon = 9;
                     d.swtag = 29;
                     d.swmon = 3;
                     d.swjahr = 1998;
                 }),
             "1997-09-20T10:00:00.00",
             klick(260, 270),
             true,
             {{Z_SOMMERMONAT, {9}}, {Z_SWKENN, {2}}, {Z_UMSTELLTAG, {29, 3, 1998}}, {Z_DATUM, {19, 9, 1997}}},
             {},
             {}},
        Fall{"MonatVon12Auf1",
             mit(
                 [](Dat& d) {
                     d.manuell = 1;
                     d.monstellen = 12;
                 }),
             JAN,
             klick(495, 310),
             true,
             {{Z_MONAT, {1}}},
             {},
             {{510, 300, 634, 320, 8, " Januar ", -1, -1}}},
        Fall{"IntervallVon12Auf1",
             mit(
                 [](Dat& d) {
                     d.manuell = 1;
                     d.intervall = 12;
                 }),
             JAN,
             klick(555, 338),
             true,
             {{Z_INTERVALL, {1}}, {Z_MONAT, {2}}},
             {},
             {{575, 335, 630, 342, 8, "Monat", 575, 335}, {511, 329, 539, 347, 8, "1", 518, 335}}},
        Fall{"IntervallVon1Auf2",
             mit([](Dat& d) { d.manuell = 1; }),
             JAN,
             klick(555, 338),
             true,
             {{Z_INTERVALL, {2}}},
             {},
             {{575, 335, 630, 342, 8, "Monate", 575, 335}, {511, 329, 539, 347, 8, "2", 518, 335}}},
        Fall{"MonatOhneManuell", Dat{}, JAN, klick(495, 310) + klick(555, 338), false, {}, {}, {}},
        Fall{"DriftEin", Dat{}, JAN, SYSTEM + klick(250, 371), true, {{Z_ABWEICHUNG, {1}}}, {{365, 222, 9}}, {}},
        Fall{"DriftAus",
             mit([](Dat& d) { d.sync = 1; }),
             JAN,
             SYSTEM + klick(250, 371),
             true,
             {{Z_ABWEICHUNG, {0}}},
             {{365, 222, 0}},
             {}},
        Fall{"DriftOhneSystem", Dat{}, JAN, klick(250, 371), false, {}, {{365, 222, 0}}, {}},
        // Two buttons of the row share their edge column: the left one takes
        // the press, but for the column between "Datum" and "Palette".
        Fall{"RandDatumPalette", Dat{}, JAN, SYSTEM + klick(145, 371), false, {}, palettenstreifen(), {}},
        Fall{"RandPaletteDrift", Dat{}, JAN, SYSTEM + klick(215, 371), false, {}, palettenstreifen(), {}},
        Fall{"RandDriftMeldung",
             Dat{},
             JAN,
             SYSTEM + klick(285, 371),
             true,
             {{Z_ABWEICHUNG, {1}}},
             {{365, 222, 9}},
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the automatic off, a new end month leaves the state unknown: the
// summer/winter display says "Unbekannt" in white.
TEST(KlickSchalter, SommerendeOhneAutomatikZeigtUnbekannt) {
    Dat dat;
    Ergebnis e = starten(dat, JAN, "wait 300\nsnap\n" + klick(260, 270) + "snap\n" + ende_nein());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 2u);
    // Before: "Winterzeit" in colour 9; after: "Unbekannt" in colour 15.
    EXPECT_GT(anzahl(e.bilder[0], 9, 2, 67, 173, 93), 20);
    EXPECT_EQ(anzahl(e.bilder[1], 9, 2, 67, 173, 93), 0);
    EXPECT_GT(anzahl(e.bilder[1], 15, 2, 67, 173, 93), 20);
}

}  // namespace
