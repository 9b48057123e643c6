// The key timeout's time spans as systemd writes them; anything else is
// refused (the keyboard then falls back to the unit's 300 seconds).
#include <gtest/gtest.h>

#include "platform/common/zeitspanne.h"

namespace {

TEST(Zeitspanne, WieSystemd) {
    const struct {
        const char* text;
        bool gilt;
        long long ms;
    } faelle[] = {
        {"300", true, 300000},
        {"2s", true, 2000},
        {"5min", true, 300000},
        {"1min 30s", true, 90000},
        {"1min30s", true, 90000},
        {" 2 h ", true, 7200000},
        {"1h", true, 3600000},
        {"500ms", true, 500},
        {"1.5s", true, 1500},
        {".5s", true, 500},
        {"5m", true, 300000},
        {"2M", true, 2 * 2629800000LL},  // months, not minutes
        {"1d 1w", true, 8 * 86400000LL},
        {"1 seconds", true, 1000},
        {"1us", true, 1},  // a part of a millisecond is a whole one
        {"1500µs", true, 2},
        {"0", true, 0},
        {"infinity", true, -1},
        {"abc", false, 0},
        {"-1", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"5x", false, 0},
        {"5 mins", false, 0},
        {"12.34.56", false, 0},
        {"1,5s", false, 0},
        {"s", false, 0},
        {"+5", false, 0},
        {"infinity s", false, 0},
        {"99999999999999999999", false, 0},
        {"200y", false, 0},
    };
    for (const auto& f : faelle) {
        long long ms = 12345;
        EXPECT_EQ(dos::zeitspanne::lesen(f.text, ms), f.gilt) << '"' << f.text << '"';
        if (f.gilt) {
            EXPECT_EQ(ms, f.ms) << '"' << f.text << '"';
        }
    }
}

}  // namespace
