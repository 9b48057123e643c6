// The mouse functions over the driver of the simulated machine.
#include <gtest/gtest.h>

#include "lib/maus.h"
#include "platform/common/grafik_maus.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "tests/unit/grafik_pruefung.h"
#include "tests/unit/sim_hilfe.h"

using namespace pruefung;

// Puts the simulated mouse into a state through dos::sim::maus() and checks what the mouse
// functions report for it. The fixture starts graphics mode and then resets the driver with
// mouse_init, so each of its tests begins with a hidden pointer. Visibility, range limits and
// movement carry over between calls, which makes the order of calls within a test significant. The
// test without a driver stays outside the fixture because it resets the machine itself.
class Maus : public GrafikTest {
protected:
    void SetUp() override {
        GrafikTest::SetUp();
        mouse_init();
    }
};

TEST_F(Maus, TastenLinksEinsRechtsZwei) {
    struct Fall {
        bool links, rechts;
        // The right button reports 2, not 1, and each function ignores the other button.
        int leftb, rightb;
    } faelle[] = {{false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 2}, {true, true, 1, 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.links) + std::to_string(f.rechts));
        dos::sim::maus().links = f.links;
        dos::sim::maus().rechts = f.rechts;
        EXPECT_EQ(mouse_leftb(), f.leftb);
        EXPECT_EQ(mouse_rightb(), f.rightb);
    }
}

TEST_F(Maus, VerbergenUndZeigenVerschachtelt) {
    using dos::maustreiber::sichtbar;
    EXPECT_FALSE(sichtbar());  // hidden after the reset
    mouse_show();
    EXPECT_TRUE(sichtbar());
    // Think of a counter that is visible at 0: two hides give -2, the first show -1, the second 0.
    // A further show stays at 0.
    mouse_hide();
    mouse_hide();
    mouse_show();
    EXPECT_FALSE(sichtbar());  // two hides need two shows
    mouse_show();
    EXPECT_TRUE(sichtbar());
    mouse_show();  // never above visible: one hide hides again
    mouse_hide();
    EXPECT_FALSE(sichtbar());
}

TEST_F(Maus, PositionLesenUndSetzen) {
    dos::sim::maus().x = 123;
    dos::sim::maus().y = 45;
    int16_t x = -1, y = -1;
    mouse_pos(x, y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);

    mouse_set(200, 30);
    mouse_pos(x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 30);
}

TEST_F(Maus, BereichHaeltDenZeigerFest) {
    // The limits are inclusive, so (359, 431), one pixel outside on both axes, reads as (360,
    // 430).
    mouse_x_range(360, 639);
    mouse_y_range(360, 430);
    struct Fall {
        int x, y, soll_x, soll_y;
    } faelle[] = {{10, 10, 360, 360}, {639, 479, 639, 430}, {400, 400, 400, 400}, {359, 431, 360, 430}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.x) + "," + std::to_string(f.y));
        dos::sim::maus().x = f.x;
        dos::sim::maus().y = f.y;
        int16_t x, y;
        mouse_pos(x, y);
        EXPECT_EQ(x, f.soll_x);
        EXPECT_EQ(y, f.soll_y);
    }
    // Back to the whole screen.
    mouse_x_range(0, 639);
    mouse_y_range(0, 479);
    // Outside the old range on both axes, so reading it back unchanged proves that the new limits
    // replaced the old ones.
    dos::sim::maus().x = 10;
    dos::sim::maus().y = 20;
    int16_t x, y;
    mouse_pos(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST_F(Maus, BewegungsRichtung) {
    struct Fall {
        int dx, dy;
        // Horizontally 1 means left and 2 right, vertically 3 means up and 4 down; 0 means no
        // movement on that axis. The distance does not matter.
        int16_t richtung_x, richtung_y;
    } faelle[] = {{-5, -3, 1, 3}, {5, 3, 2, 4}, {0, 0, 0, 0}, {7, 0, 2, 0}, {0, -1, 0, 3}};
    dos::sim::maus().x = 300;
    dos::sim::maus().y = 200;
    int16_t rx, ry;
    // Uses up the jump to (300, 200), which would otherwise count towards the first case.
    mouse_delta(rx, ry);  // counters to zero
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.dx) + "," + std::to_string(f.dy));
        dos::sim::maus().x += f.dx;
        dos::sim::maus().y += f.dy;
        mouse_delta(rx, ry);
        EXPECT_EQ(rx, f.richtung_x);
        EXPECT_EQ(ry, f.richtung_y);
    }
}

TEST_F(Maus, TextCursorUeberBios) {
    // The cursor functions are tested in text mode. Columns and rows count from 1, so (80, 25) is
    // the last cell.
    dos::closegraph();
    dos::window(1, 1, 80, 25);
    goto_xy(5, 7);
    EXPECT_EQ(dos::wherex(), 5);
    EXPECT_EQ(dos::wherey(), 7);
    goto_xy(80, 25);
    EXPECT_EQ(dos::wherex(), 80);
    EXPECT_EQ(dos::wherey(), 25);
}

// Without a driver the reset reports it and leaves the message and the end of
// the run to the program; with one it reports success.
TEST(MausFehlt, InitMeldetDenTreiberOhneAusgabe) {
    for (bool vorhanden : {true, false}) {
        SCOPED_TRACE(vorhanden);
        dos::sim::reset();
        // Set after the reset and before mouse_init, which is the call that looks for the driver.
        dos::sim::maus().vorhanden = vorhanden;
        EXPECT_EQ(mouse_init(), vorhanden);
        EXPECT_EQ(dos::sim::take_stdout(), "");
    }
}
