// The icon drawn at build time (taktwart.dir/taktwart-NN.png): each menu size
// is a square clock face in the settings screen's colours, its hands at
// 10:08:37; up to 48 pixels a pictogram drawn for its size, whose hour hand
// is clearly the shorter, so that the hands do not read as one "V".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

    // How far each hand reaches from the middle: the hour hand's blue in the
    // upper left quarter, the minute hand's in the upper right one.
    if (n > 48) return;
    // Its pixels for each pixel of reach tell how thick it is.
    double stunde = 0, minute = 0;
    int stunde_punkte = 0, minute_punkte = 0;
    for (int y = 1; y < m; ++y)
        for (int x = 1; x < n - 1; ++x) {
            if (farbe(b, x, y) != 1) continue;
            const double r = std::hypot(x + 0.5 - m, y + 0.5 - m);
            (x < m ? stunde : minute) = std::max(x < m ? stunde : minute, r);
            ++(x < m ? stunde_punkte : minute_punkte);
        }
    EXPECT_LT(stunde, 0.75 * minute) << "hour hand " << stunde << ", minute hand " << minute;
    EXPECT_GT(minute, 0.35 * n);
    EXPECT_GT(stunde_punkte / stunde, minute_punkte / minute) << "the hour hand is not the thicker";
}

INSTANTIATE_TEST_SUITE_P(Groessen, Symbol, ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256));

}  // namespace
