// Numeric entry in text mode: the key sequences and their echo.
#include <gtest/gtest.h>

#include <cctype>

#include "lib/ein_aus.h"
#include "lib/zustand.h"
#include "tests/unit/sim_hilfe.h"

namespace {

// Types keys into the simulated keyboard with the cursor at column 10 of row 5, runs eing_vn, and
// checks its return value, the two globals it writes, the echo on screen and the keys it left
// unread. A separate test checks that tast_puffer_leer empties the keyboard queue and returns when
// the queue is already empty.
struct Eingabe {
    const char* name;
    int vstellen, nstellen;
    // A name in braces is one key. When the keys run out the entry sees ESC, so "12" in a
    // four-digit field ends with 1.
    const char* tasten;
    // 0 for an accepted number, -1 for Enter on an empty field, 1 for ESC.
    int ergebnis;
    // Both parts carry the sign, since a zero zahl_v cannot: "-0.5" gives 0 and -5. zahl_n is the
    // digits as typed, so "1.4" with two places gives 4, not 40.
    int zahl_v, zahl_n;    // expected; unchanged (-77, -88) when ergebnis is not 0
    const char32_t* echo;  // columns 10.. of row 5
    const char* rest;      // keys still waiting afterwards ("" none)
};

class EingVn : public ::testing::TestWithParam<Eingabe> {};

TEST_P(EingVn, Tastenfolge) {
    const Eingabe& f = GetParam();
    hilfe::neu_starten();
    zahl_v = -77;
    zahl_n = -88;
    dos::gotoxy(10, 5);
    dos::sim::type_keys(f.tasten);
    EXPECT_EQ(eing_vn(f.vstellen, f.nstellen), f.ergebnis);
    EXPECT_EQ(zahl_v, f.zahl_v);
    EXPECT_EQ(zahl_n, f.zahl_n);
    const std::u32string echo = f.echo;
    // The range includes its last column: for "12" it reads columns 10 to 12, and the blank
    // expected in 12 catches a deleted character left on screen.
    EXPECT_EQ(hilfe::text(5, 10, 10 + static_cast<int>(echo.size())), echo + U" ");
    std::string rest;
    while (!dos::input_ended()) rest += static_cast<char>(dos::getch());
    EXPECT_EQ(rest, f.rest);
}

// Backspace after the automatic point takes the point and the digit before it: "1234." becomes
// "123", and 9 then makes "1239.".
INSTANTIATE_TEST_SUITE_P(
    Faelle, EingVn,
    ::testing::Values(
        Eingabe{"zwei Ziffern enden von selbst", 2, 0, "12x", 0, 12, 0, U"12", "x"},
        Eingabe{"Punkt kommt von selbst", 4, 1, "12345x", 0, 1234, 5, U"1234.5", "x"},
        Eingabe{"Minus erlaubt ein Zeichen mehr", 4, 1, "-12345", 0, -1234, -5, U"-1234.5", ""},
        Eingabe{"Enter sofort", 4, 1, "{Enter}", -1, -77, -88, U"", ""},
        Eingabe{"alles geloescht, dann Enter", 4, 1, "12{BS}{BS}{Enter}", -1, -77, -88, U"", ""},
        Eingabe{"Komma wird Punkt", 4, 1, "3,7", 0, 3, 7, U"3.7", ""},
        Eingabe{"Punkt zuerst ohne Nachkomma", 2, 0, ".5", 0, 0, 0, U".", "5"},
        Eingabe{"Minus geloescht", 4, 1, "-{BS}5.3", 0, 5, 3, U"5.3", ""},
        Eingabe{"Backspace nach dem Punkt von selbst", 4, 1, "1234{BS}9{Enter}", 0, 1239, 0, U"1239.", ""},
        Eingabe{"Backspace nach dem Punkt, neue Ziffer", 4, 1, "1234{BS}{BS}56{Enter}", 0, 1256, 0, U"1256.", ""},
        Eingabe{"Backspace ueber den Punkt bis zum Minus", 4, 1, "-.{BS}5{Enter}", 0, 5, 0, U"5", ""},
        Eingabe{"ESC im Nachkomma", 4, 1, "12.{Esc}", 1, -77, -88, U"12.", ""},
        Eingabe{"ESC sofort", 4, 1, "{Esc}5", 1, -77, -88, U"", "5"},
        Eingabe{"Minus spaeter ignoriert", 4, 1, "1-2{Enter}", 0, 12, 0, U"12", ""},
        Eingabe{"andere Tasten ignoriert", 2, 0, "a{Space}1{Tab}2", 0, 12, 0, U"12", ""},
        Eingabe{"Sondertaste ist keine Ziffer", 2, 0, "{F2}{Del}7{Enter}", 0, 7, 0, U"7", ""},
        Eingabe{"Minus allein", 4, 1, "-{Enter}", 0, 0, 0, U"-", ""},
        Eingabe{"minus null komma fuenf", 4, 1, "-0.5", 0, 0, -5, U"-0.5", ""},
        Eingabe{"Enter im Nachkomma", 4, 1, "12.{Enter}", 0, 12, 0, U"12.", ""},
        Eingabe{"Nachkommateil ignoriert Zeichen", 4, 2, "1.-,.37", 0, 1, 37, U"1.37", ""},
        Eingabe{"Backspace im Nachkomma", 4, 2, "1.3{BS}4{Enter}", 0, 1, 4, U"1.4", ""},
        Eingabe{"Backspace auf leerem Feld", 3, 0, "{BS}{BS}42{Enter}", 0, 42, 0, U"42", ""},
        Eingabe{"Eingabe zu Ende ist ESC", 4, 1, "12", 1, -77, -88, U"12", ""}),
    [](const ::testing::TestParamInfo<Eingabe>& info) {
        std::string n;
        // Blanks and commas are not valid in gtest names. The cast keeps a negative char out of
        // isalnum, where it is undefined.
        for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST(TastPufferLeer, VerwirftWartendeTasten) {
    hilfe::neu_starten();
    dos::sim::type_keys("abc{F1}");
    tast_puffer_leer();
    EXPECT_EQ(dos::bioskey(1), 0x011B);  // nothing left: input has ended
    EXPECT_TRUE(dos::input_ended());
    tast_puffer_leer();  // ends also when no key can come any more
}

}  // namespace
