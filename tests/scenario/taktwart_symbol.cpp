// The icon drawn at build time (taktwart.dir/taktwart-NN.png): each menu size
// is a square clock face in the settings screen's colours, its hands at
// 10:08:37.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/taktwart_klick_hilfe.h"

using namespace klick;

namespace {

class Symbol : public ::testing::TestWithParam<int> {};

TEST_P(Symbol, ZifferblattInDenFarbenDesSchirms) {
    const int n = GetParam();
    const std::string pfad = std::string(TAKTWART_BUILD_DIR) + "/taktwart.dir/taktwart-" + std::to_string(n) + ".png";
    Bild b = png_laden(pfad);
    ASSERT_TRUE(b.da()) << pfad;
    ASSERT_EQ(b.breite, n);
    ASSERT_EQ(b.hoehe, n);

    // Only the face's colours: cream face, dark grey frame and marks, blue
    // hands, light magenta second hand; the face fills most of it.
    const int alle = n * n;
    const int flaeche = anzahl(b, 6, 0, 0, n - 1, n - 1);
    const int rahmen = anzahl(b, 8, 0, 0, n - 1, n - 1);
    const int zeiger = anzahl(b, 1, 0, 0, n - 1, n - 1);
    const int sekunde = anzahl(b, 13, 0, 0, n - 1, n - 1);
    EXPECT_EQ(flaeche + rahmen + zeiger + sekunde, alle);
    EXPECT_GT(flaeche, alle / 2);
    EXPECT_GE(rahmen, 4 * (n - 2));  // at least the frame
    EXPECT_GT(zeiger, 0);
    EXPECT_GT(sekunde, 0);
    EXPECT_EQ(farbe(b, 0, n / 2), 8);
    EXPECT_EQ(farbe(b, 3 * n / 4, 3 * n / 4), 6);

    // 10:08:37: the hour hand up left, the minute hand up right, the second
    // hand down left; nothing of the hands down right.
    const int m = n / 2;
    EXPECT_GT(anzahl(b, 1, 1, 1, m - 2, m - 2), 0);
    EXPECT_GT(anzahl(b, 1, m + 1, 1, n - 2, m - 2), 0);
    EXPECT_GT(anzahl(b, 13, 1, m + 1, m - 1, n - 2), 0);
    EXPECT_EQ(anzahl(b, 1, m + 2, m + 2, n - 2, n - 2) + anzahl(b, 13, m + 2, m + 2, n - 2, n - 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Groessen, Symbol, ::testing::Values(16, 32, 48, 64, 128, 256));

}  // namespace
