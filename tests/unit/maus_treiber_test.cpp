// The mouse driver behind int86(0x33) on the simulated machine: registers of
// the reset, polling on the virtual clock, limits, motion counters, and clicks
// that come from a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/grafik_maus.h"
#include "platform/graphics.h"
#include "platform/int33.h"
#include "platform/sim/maschine.h"
#include "platform/sim/sim.h"

using dos::REGS;

namespace {

REGS ruf(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
    REGS r{};
    r.x.ax = ax;
    r.x.cx = cx;
    r.x.dx = dx;
    dos::int86(0x33, &r, &r);
    return r;
}

class MausTreiber : public ::testing::Test {
protected:
    void SetUp() override { dos::sim::reset(); }
};

TEST_F(MausTreiber, ResetMeldetMausUndSetztZurueck) {
    // Leave the driver in a changed state first.
    ruf(0);
    ruf(1);
    ruf(7, 100, 200);
    ruf(4, 150, 10);
    ASSERT_TRUE(dos::maustreiber::sichtbar());

    REGS r = ruf(0);
    EXPECT_EQ(r.x.ax, 0xFFFF);
    EXPECT_EQ(r.x.bx, 2);  // two buttons
    EXPECT_FALSE(dos::maustreiber::sichtbar());
    r = ruf(3);
    EXPECT_EQ(r.x.cx, 320);  // centred
    EXPECT_EQ(r.x.dx, 240);
    ruf(4, 5, 470);  // the limits are the whole screen again
    r = ruf(3);
    EXPECT_EQ(r.x.cx, 5);
    EXPECT_EQ(r.x.dx, 470);
    ruf(1);
    EXPECT_TRUE(dos::maustreiber::sichtbar());  // one show after the reset

    dos::sim::maus().vorhanden = false;
    r = ruf(0);
    EXPECT_EQ(r.x.ax, 0);
}

TEST_F(MausTreiber, JedeAbfrageIstEinPollDerMaschine) {
    ruf(0);
    const int64_t t0 = dos::sim::now_ms();
    for (int i = 0; i < 5; ++i) ruf(3);
    EXPECT_EQ(dos::sim::now_ms(), t0 + 5);
    ruf(1);
    ruf(2);
    ruf(4, 1, 1);
    ruf(0x0B);
    EXPECT_EQ(dos::sim::now_ms(), t0 + 5);  // only fn 3 polls
}

TEST_F(MausTreiber, GrenzenUndSetzen) {
    ruf(0);
    struct Fall {
        const char* name;
        int16_t x_a, x_b, y_a, y_b;  // limits as passed
        int16_t setzen_x, setzen_y;  // fn 4
        int soll_x, soll_y;
    } faelle[] = {
        {"innen", 0, 355, 385, 435, 140, 422, 140, 422},
        {"gesetzt ausserhalb", 360, 639, 360, 430, 10, 470, 360, 430},
        {"vertauscht", 639, 360, 430, 360, 700, 0, 639, 360},
        {"ueber den Bildschirm", -50, 2000, -5, 900, -20, 600, 0, 479},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ruf(7, static_cast<uint16_t>(f.x_a), static_cast<uint16_t>(f.x_b));
        ruf(8, static_cast<uint16_t>(f.y_a), static_cast<uint16_t>(f.y_b));
        ruf(4, static_cast<uint16_t>(f.setzen_x), static_cast<uint16_t>(f.setzen_y));
        REGS r = ruf(3);
        EXPECT_EQ(r.x.cx, f.soll_x);
        EXPECT_EQ(r.x.dx, f.soll_y);
    }
}

TEST_F(MausTreiber, BewegungszaehlerVorzeichenbehaftet) {
    ruf(0);
    ruf(4, 300, 200);
    ruf(0x0B);
    REGS r = ruf(0x0B);
    EXPECT_EQ(r.x.cx, 0);
    EXPECT_EQ(r.x.dx, 0);
    ruf(4, 100, 100);  // the program moving the pointer is no motion
    r = ruf(0x0B);
    EXPECT_EQ(r.x.cx, 0);
    EXPECT_EQ(r.x.dx, 0);
    dos::sim::maus().x = 95;
    ruf(3);
    dos::sim::maus().y = 112;
    r = ruf(0x0B);  // everything since the last read, then zero
    EXPECT_EQ(static_cast<int16_t>(r.x.cx), -5);
    EXPECT_EQ(static_cast<int16_t>(r.x.dx), 12);
    r = ruf(0x0B);
    EXPECT_EQ(r.x.cx, 0);
    EXPECT_EQ(r.x.dx, 0);
}

TEST_F(MausTreiber, UnbekanntesBleibtUnveraendert) {
    REGS r{};
    r.x.ax = 0x24;
    r.x.bx = 7;
    r.x.cx = 8;
    REGS aus{};
    dos::int86(0x33, &r, &aus);
    EXPECT_EQ(aus.x.ax, 0x24);
    EXPECT_EQ(aus.x.bx, 7);
    EXPECT_EQ(aus.x.cx, 8);
    EXPECT_EQ(dos::int86(0x33, nullptr, nullptr), 0);
    r.h.ah = 0;  // video mode: accepted, nothing to report
    r.h.al = 3;
    EXPECT_EQ(dos::int86(0x10, &r, &aus), r.x.ax);
}

// A script click is a left press of 100 ms at the click position; the driver
// sees it while the program polls.
TEST_F(MausTreiber, KlickAusDemScript) {
    std::vector<dos::sim::Ereignis> ereignisse;
    std::string fehler;
    ASSERT_TRUE(dos::sim::script_lesen("wait 50\nclick 100 120\nwait 10\nmove 5 6\ndown right\nwait 20\nup right\n",
                                       ereignisse, fehler))
        << fehler;
    dos::sim::Einstellung e;
    ASSERT_TRUE(dos::sim::zeitpunkt_lesen("1997-01-15T08:00:00.00", e.start_ms));
    e.stdout_sammeln = true;
    dos::sim::einrichten(e, ereignisse);
    ruf(0);
    ruf(4, 300, 300);

    struct Abschnitt {
        int64_t von, bis;
        uint16_t knoepfe;
        int x, y;
    };
    std::vector<Abschnitt> gesehen;
    for (int i = 0; i < 400; ++i) {
        REGS r = ruf(3);
        const int64_t t = dos::sim::now_ms();
        if (gesehen.empty() || gesehen.back().knoepfe != r.x.bx || gesehen.back().x != r.x.cx ||
            gesehen.back().y != r.x.dx)
            gesehen.push_back({t, t, r.x.bx, r.x.cx, r.x.dx});
        gesehen.back().bis = t;
    }
    ASSERT_GE(gesehen.size(), 5u);
    EXPECT_EQ(gesehen[0].knoepfe, 0);
    EXPECT_EQ(gesehen[0].x, 300);
    EXPECT_EQ(gesehen[1].knoepfe, 1);  // left down at the click position
    EXPECT_EQ(gesehen[1].x, 100);
    EXPECT_EQ(gesehen[1].y, 120);
    EXPECT_EQ(gesehen[1].von, 50);
    EXPECT_EQ(gesehen[1].bis - gesehen[1].von + 1, 100);
    EXPECT_EQ(gesehen[2].knoepfe, 0);  // released, still there
    EXPECT_EQ(gesehen[3].knoepfe, 2);  // right button at the new place
    EXPECT_EQ(gesehen[3].x, 5);
    EXPECT_EQ(gesehen[3].y, 6);
    EXPECT_EQ(gesehen[3].bis - gesehen[3].von + 1, 20);
    EXPECT_EQ(gesehen[4].knoepfe, 0);
}

}  // namespace
