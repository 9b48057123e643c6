// The date dialog behind "Datum": typing day, month and year, the checks of
// the combination, "Übernehmen" with everything that follows a new date, and
// the ways to cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taktwart_klick_hilfe.h"

using namespace klick;

namespace {

// "Systemeinstellungen" on, then "Datum"; the keys come after the dialog has
// emptied the keyboard buffer.
std::string dialog(const std::string& tasten) {
    return "wait 300\nclick 290 350\nwait 400\nclick 110 371\nwait 300\n" + klick::tasten(tasten) + "snap\n";
}

struct Fall {
    const char* name;
    std::string at;
    int intervall;
    std::string tasten;
    std::string bestaetigen;  // script lines after the typed date
    std::string log;          // clock log expected
    std::vector<int> datum;   // DAT "Datum" after the save; empty = no save at all
    int monstellen;
    std::string anzeige;  // the date display afterwards ("" = not checked)
};

const std::string ENTER = "key {Enter}\nwait 1500\nsnap\n";

class DatumDialog : public ::testing::TestWithParam<Fall> {};

TEST_P(DatumDialog, SetztSpeichertOderBrichtAb) {
    const Fall& f = GetParam();
    Dat dat;
    dat.intervall = f.intervall;
    dat.manuell = 1;
    std::string script = dialog(f.tasten) + f.bestaetigen + ende_ohne_frage();
    Ergebnis e = starten(dat, f.at, script);
    // Accepting saves at once; afterwards nothing is unsaved, so the exit asks nothing.
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    EXPECT_EQ(e.lauf.log, f.log);
    if (f.datum.empty()) {
        EXPECT_EQ(e.dat, dat_text(dat));
    } else {
        auto w = dat_werte(e.dat);
        ASSERT_EQ(w.size(), 15u);
        EXPECT_EQ(w[Z_DATUM], f.datum);
        EXPECT_EQ(w[Z_MONAT], std::vector<int>{f.monstellen});
    }
    ASSERT_FALSE(e.bilder.empty());
    const Bild& b = e.bilder.back();
    if (!f.anzeige.empty()) {
        EXPECT_EQ(display_pruefen(b, 180, 65, 440, 95, 8, f.anzeige), "");
    }
    // The dialog's panel is gone again.
    EXPECT_EQ(farbe(b, 600, 420), 0);
    EXPECT_EQ(farbe(b, 390, 365), 0);
}

const char* const JAN = "1997-01-15T08:00:00.00";
const std::string MITTWOCH = " Mittwoch, 15. Januar 1997 ";

INSTANTIATE_TEST_SUITE_P(
    Klick, DatumDialog,
    ::testing::Values(
        // 31 April restarts at the day field.
        Fall{"April31",
             JAN,
             1,
             "314{Enter}1997304{Enter}1997",
             ENTER,
             "setdate 30.04.1997\n",
             {30, 4, 1997},
             5,
             " Mittwoch, 30. April 1997 "},
        Fall{"Schaltjahr1996",
             JAN,
             1,
             "292{Enter}1996",
             ENTER,
             "setdate 29.02.1996\n",
             {29, 2, 1996},
             3,
             " Donnerstag, 29. Februar 1996 "},
        Fall{"Schaltjahr2000",
             JAN,
             1,
             "292{Enter}2000",
             ENTER,
             "setdate 29.02.2000\n",
             {29, 2, 2000},
             3,
             " Dienstag, 29. Februar 2000 "},
        Fall{"Februar30Im1996",
             JAN,
             1,
             "302{Enter}19961{Enter}3{Enter}1996",
             ENTER,
             "setdate 01.03.1996\n",
             {1, 3, 1996},
             4,
             " Freitag, 1. M\x84rz 1996 "},
        Fall{"Februar29Im1997",
             JAN,
             1,
             "292{Enter}1997282{Enter}1997",
             ENTER,
             "setdate 28.02.1997\n",
             {28, 2, 1997},
             3,
             " Freitag, 28. Februar 1997 "},
        // 1989 clears the year field and asks again.
        Fall{"Jahr1989",
             JAN,
             1,
             "105{Enter}19891998",
             ENTER,
             "setdate 10.05.1998\n",
             {10, 5, 1998},
             6,
             " Sonntag, 10. Mai 1998 "},
        // A refused date must not leave its leap-year count to the next attempt.
        Fall{"SchaltjahrNeuGezaehlt",
             JAN,
             1,
             "314{Enter}2000292{Enter}1996",
             ENTER,
             "setdate 29.02.1996\n",
             {29, 2, 1996},
             3,
             ""},
        // November with an interval of 3: the next manual month is February.
        Fall{"NovemberIntervall3",
             "1997-11-10T08:00:00.00",
             3,
             "20111997",
             ENTER,
             "setdate 20.11.1997\n",
             {20, 11, 1997},
             2,
             " Donnerstag, 20. November 1997 "},
        // Out-of-range fields are typed again; only then the date counts.
        Fall{"TagUndMonatAusserhalb",
             JAN,
             1,
             "00323{Enter}136{Enter}1997",
             ENTER,
             "setdate 03.06.1997\n",
             {3, 6, 1997},
             7,
             ""},
        Fall{"EscImMonat", JAN, 1, "15{Esc}", "", "", {}, 0, MITTWOCH},
        Fall{"EscImJahr", JAN, 1, "156{Enter}19{Esc}", "", "", {}, 0, MITTWOCH},
        Fall{"Abbrechen", JAN, 1, "156{Enter}1998", "click 465 418\nwait 800\nsnap\n", "", {}, 0, MITTWOCH},
        Fall{"RechteTaste",
             JAN,
             1,
             "156{Enter}1998",
             "move 300 200\nwait 50\ndown right\nwait 50\nup right\nwait 800\nsnap\n",
             "",
             {},
             0,
             MITTWOCH},
        Fall{"KlickAufUebernehmen",
             JAN,
             1,
             "156{Enter}1998",
             "click 600 420\nwait 1500\nsnap\n",
             "setdate 15.06.1998\n",
             {15, 6, 1998},
             7,
             " Montag, 15. Juni 1998 "}),
    [](const auto& info) { return std::string(info.param.name); });

// While the typed date waits for confirmation it stands in the dialog, and
// the "Speichern" bar shows after "Übernehmen".
TEST(KlickDatum, ZeigtDatumUndSpeichern) {
    Dat dat;
    Ergebnis e =
        starten(dat, JAN, dialog("304{Enter}1997") + "key {Enter}\nwait 300\nsnap\nwait 1500\n" + ende_ohne_frage());
    ASSERT_EQ(e.lauf.status, 0) << e.lauf.err;
    ASSERT_EQ(e.bilder.size(), 2u);
    EXPECT_EQ(display_pruefen(e.bilder[0], 385, 380, 634, 400, 8, " Mittwoch, 30. April 1997 "), "");
    EXPECT_EQ(text_pruefen(e.bilder[1], 15, 392, 110, 399, 8, "Speichern:  ", 15, 392), "");
}

}  // namespace
