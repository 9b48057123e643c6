// Leaving the settings screen, the save prompt, and the options of the
// boot-time message.
#include <gtest/gtest.h>

#include "tests/scenario/taktwart_pruefung.h"

using namespace tw;

namespace {

// A change of a setting: the "Automatik" switch.
const char* const AENDERN = "click 300 230";

struct Ende {
    const char* name;
    std::vector<std::string> schritte;
    int automatik;  // saved value; -1 = the file is unchanged
};
void PrintTo(const Ende& p, std::ostream* os) { *os << p.name; }

class Beenden : public ::testing::TestWithParam<Ende> {};

TEST_P(Beenden, EndetMitNullUndSpeichertNurAufJa) {
    const Ende& f = GetParam();
    Dat d;
    d.std = 7;
    d.min = 30;  // a save that sets no clock keeps the last run
    std::string s = "wait 100\n";
    for (const auto& z : f.schritte) s += z + "\nwait 500\n";
    s += "wait 1500\n";
    auto e = klick::starten(d, "1997-01-15T08:00:01.00", s);
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    if (f.automatik < 0) {
        EXPECT_EQ(e.dat, dat_text(d));
    } else {
        EXPECT_EQ(wert(e.dat, klick::Z_AUTOMATIK), f.automatik);
        EXPECT_EQ(dat_werte(e.dat)[klick::Z_ZEIT], (std::vector<int>{7, 30, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Beenden,
    ::testing::Values(Ende{"OhneAenderung", {BEENDEN}, -1},
                      Ende{"RechteTasteOhneAenderung", {"move 500 200", "down right", "up right"}, -1},
                      Ende{"Ja", {AENDERN, BEENDEN, JA}, 1}, Ende{"Nein", {AENDERN, BEENDEN, NEIN}, -1},
                      // The pointer waits on "Ja": a press without moving saves.
                      Ende{"ZeigerStehtAufJa", {AENDERN, BEENDEN, "down left", "up left"}, 1},
                      // Enter does not answer the prompt.
                      Ende{"EnterTutNichts", {AENDERN, BEENDEN, "key {Enter}", NEIN}, -1},
                      // The right button cancels; the pointer is free again afterwards, so
                      // the switch can be clicked back before saving.
                      Ende{
                          "RechteTasteBrichtAb", {AENDERN, BEENDEN, "down right", "up right", AENDERN, BEENDEN, JA}, 0},
                      Ende{"Abbrechen", {AENDERN, BEENDEN, "click 50 422", BEENDEN, NEIN}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaktwartBeenden, FrageUndAbbruchAufDemBildschirm) {
    auto e = klick::starten(Dat{}, "1997-01-15T08:00:01.00",
                            script({"wait 100", AENDERN, "wait 500", BEENDEN, "wait 500", "snap", "click 50 422",
                                    "wait 500", "snap", BEENDEN, "wait 500", JA, "wait 650", "snap", "wait 1000"}));
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 3u);
    const Bild& frage = e.bilder[0];
    EXPECT_EQ(farbe(frage, 251, 413), 8);                                            // "Beenden" pressed
    for (int lks : {5, 110, 180}) EXPECT_EQ(farbe(frage, lks + 1, 413), 15) << lks;  // the three answers, raised
    EXPECT_TRUE(endet_in_zelle(spalten(frage, 8, 215, 392, 350, 399), 215, 10));     // "speichern?"

    const Bild& danach = e.bilder[1];
    EXPECT_EQ(farbe(danach, 251, 413), 15);  // "Beenden" raised again
    EXPECT_EQ(farbe(danach, 140, 414), 9);   // the answers are gone
    EXPECT_EQ(anzahl(danach, 8, 215, 392, 350, 399), 0);
    // The "Änderungen: " marker is back with its green bar.
    EXPECT_TRUE(endet_in_zelle(spalten(danach, 8, 15, 392, 110, 399), 15, 11));
    EXPECT_GT(anzahl(danach, 10, 115, 392, 194, 399), 0);

    // After "Ja" the red "Speichern:" bar stays until the end.
    const Bild& gespeichert = e.bilder[2];
    EXPECT_TRUE(endet_in_zelle(spalten(gespeichert, 8, 15, 392, 110, 399), 15, 10));
    EXPECT_GT(anzahl(gespeichert, 12, 115, 392, 194, 399), 0);
    EXPECT_EQ(anzahl(gespeichert, 10, 115, 392, 194, 399), 0);
}

// ---- boot-message options ----------------------------------------------------------

const char* const OK = "click 615 415";

struct Meldung {
    const char* name;
    int vorher;
    std::vector<std::string> schritte;  // inside the dialog
    int nachher;                        // saved value; -99 = the file is unchanged
};
void PrintTo(const Meldung& p, std::ostream* os) { *os << p.name; }

class MeldungsOptionen : public ::testing::TestWithParam<Meldung> {};

TEST_P(MeldungsOptionen, SpeichertOhneanz) {
    const Meldung& f = GetParam();
    Dat d;
    d.ohneanz = f.vorher;
    d.std = 7;  // a save that sets no clock keeps the last run
    std::string s = "wait 100\n" + std::string(SYSTEM) + "\nwait 400\n" + MELDG + "\nwait 500\n";
    for (const auto& z : f.schritte) s += z + "\nwait 700\n";
    // "Beenden" lies outside the dialog: it only works once the pointer is free.
    s += std::string(BEENDEN) + "\nwait 500\n" + JA + "\nwait 1500\n";
    auto e = klick::starten(d, "1997-01-15T08:00:01.00", s);
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    if (f.nachher == -99) {
        EXPECT_EQ(e.dat, dat_text(d));
    } else {
        EXPECT_EQ(wert(e.dat, klick::Z_OHNEANZ), f.nachher);
        EXPECT_EQ(wert(e.dat, klick::Z_ZEIT), 7);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, MeldungsOptionen,
    ::testing::Values(Meldung{"Aus", 2, {"click 375 415", OK}, -1}, Meldung{"Null", 2, {"click 457 415", OK}, 0},
                      Meldung{"Eins", 2, {"click 476 410", OK}, 1}, Meldung{"Vier", 2, {"click 558 420", OK}, 4},
                      Meldung{"ZweimalLetzteZaehlt", 0, {"click 505 415", "click 529 415", OK}, 3},
                      Meldung{"RechteTasteSchliesst", 0, {"click 553 415", "down right", "up right"}, 4},
                      Meldung{"NurOk", 2, {OK}, -99}, Meldung{"ZwischenDenKaestchen", 2, {"click 466 415", OK}, -99},
                      // The pointer opens on the box of the current delay: pressing it
                      // there chooses the same value again, which still counts as a change.
                      Meldung{"ZeigerAufAktuellemKasten", 3, {"down left", "up left", OK}, 3},
                      // With "aus" it stands between "aus" and "0", on no box.
                      Meldung{"ZeigerZwischenAusUndNull", -1, {"down left", "up left", OK}, -99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaktwartMeldung, KaestchenZeigenDenWert) {
    Dat d;
    d.ohneanz = 7;  // outside -1..4, as from a hand-edited file
    auto e = klick::starten(d, "1997-01-15T08:00:01.00",
                            script({"wait 100", SYSTEM, "wait 400", MELDG, "wait 500", "snap", "click 505 415",
                                    "wait 400", "snap", OK, "wait 700", "snap"}) +
                                klick::ende_nein());
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 3u);
    const int kasten[6] = {375, 457, 481, 505, 529, 553};
    const Bild& offen = e.bilder[0];
    EXPECT_EQ(farbe(offen, 287, 363), 8);         // "Meldg." pressed
    EXPECT_EQ(farbe(offen, 365, 365), 9);         // the dialog panel
    EXPECT_EQ(farbe(offen, kasten[0], 415), 12);  // not 0..4: "aus" red
    for (int i = 1; i < 6; ++i) EXPECT_EQ(farbe(offen, kasten[i], 415), 7) << i;
    EXPECT_TRUE(endet_in_zelle(spalten(offen, 8, 365, 400, 598, 407), 365, 29));  // "aus   ein: 0  1  2  3  4 Sek."
    EXPECT_TRUE(endet_in_zelle(spalten(offen, 8, 472, 390, 595, 397), 472, 11));  // "Verzögerung"

    const Bild& zwei = e.bilder[1];
    for (int i = 0; i < 6; ++i) EXPECT_EQ(farbe(zwei, kasten[i], 415), i == 3 ? 10 : 7) << i;

    // Closed: the area is background again, "Meldg." raised.
    const Bild& zu = e.bilder[2];
    EXPECT_EQ(anzahl(zu, 0, 360, 382, 639, 430), 280 * 49);
    EXPECT_EQ(farbe(zu, 287, 363), 15);
}

// A press that chose a box does not close the dialog when it is dragged onto
// "Ok" and released there; the next press does.
TEST(TaktwartMeldung, OkErstNachNeuemDruck) {
    auto e = klick::starten(
        Dat{}, "1997-01-15T08:00:01.00",
        script({"wait 100", SYSTEM, "wait 400", MELDG, "wait 500", "move 505 415", "down left", "wait 400",
                "move 615 415", "wait 400", "up left", "wait 400", "snap", OK, "wait 700", "snap"}) +
            klick::ende_nein());
    EXPECT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 2u);
    EXPECT_EQ(farbe(e.bilder[0], 365, 365), 9);   // still open
    EXPECT_EQ(farbe(e.bilder[0], 505, 415), 10);  // with 2 chosen
    EXPECT_EQ(farbe(e.bilder[1], 365, 365), 0);   // closed
}

}  // namespace
