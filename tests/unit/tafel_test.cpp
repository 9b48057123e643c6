// A board with every widget of the kit, both clocks and an entry field,
// written as widget_tafel.png into the working directory for a look by eye.
#include <gtest/gtest.h>

#include "lib/g_ein_aus.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "lib/uhren.h"
#include "lib/zustand.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "tests/unit/grafik_pruefung.h"

using namespace pruefung;

class Tafel : public GrafikTest {};

TEST_F(Tafel, AlleWidgetsAlsPng) {
    starten("1997-01-15T10:10:30.00");
    mouse_init();
    const int max_x = dos::getmaxx();

    // Panels and buttons in the default style, raised and pressed.
    button_ot(0, 100, 440, 110, 0);
    palette(0, 100, 440, 110, 1, 1);
    button_ot(445, 0, max_x, 110, 0);
    setbuttonstyle(9, 8, 15);
    button_ot(0, 115, 355, 385, 0);
    setbuttonstyle(7, 8, 15);
    dos::setcolor(8);
    button(5, 120, 245, 150, "Korrekturwert -> Grundwert ", 0);
    button(330, 120, 350, 135, "\x1E", 0);
    button(330, 135, 350, 150, "\x1F", 1);
    button(5, 220, 245, 240, "Automatik", 0);
    button(250, 220, 330, 240, "ein", 1);
    schalt_kasten(334, 222, 350, 238, 10);
    button(250, 260, 330, 280, "aus", 0);
    schalt_kasten(334, 262, 350, 278, 7);
    button(250, 300, 270, 320, "\xAF", 0);
    schalt_kasten(20, 300, 30, 310, 14);
    led(60, 290, 100, 330, 12);
    hilfe_button(120, 290, 150, 320);

    // Displays: bitmap font, then the two stroked fonts.
    setdisplaystyle(6, 8);
    display(180, 65, 440, 95, " Mittwoch, 15. Januar 1997 ");
    dos::settextstyle(dos::COMPLEX_FONT, dos::HORIZ_DIR, 2);
    dos::setcolor(9);
    display(0, 65, 175, 95, "Winterzeit");
    dos::settextstyle(dos::BOLD_FONT, dos::HORIZ_DIR, 3);
    dos::setcolor(2);
    dos::outtextxy(10, 5, "TAKTWART");
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);

    // The clocks as the settings screen has them: readout inside the dial.
    setdisplaystyle(15, 8);
    dos::setcolor(8);
    digitaluhr(450, 75, max_x - 5, 95);
    analoguhr(450, 5, max_x - 5, 105);
    dos::setcolor(3);
    d_uhr();
    a_uhr(0);

    // An entry field with a value typed into it.
    setdisplaystyle(15, 8);
    display_ot(250, 170, 325, 200);
    dos::setcolor(8);
    dos::settextjustify(dos::LEFT_TEXT, dos::TOP_TEXT);
    dos::moveto(262, 180);
    dos::sim::type_keys("-12,5");
    ASSERT_EQ(g_ein_aus::_eing_vn(4, 1, 15), 0);
    EXPECT_EQ(g_ein_aus::_zahl_v, -12);
    EXPECT_EQ(g_ein_aus::_zahl_n, -5);

    setdisplaystyle(6, 8);
    display_ot(0, 440, max_x, dos::getmaxy());

    ASSERT_TRUE(dos::sim::write_png("widget_tafel.png"));
    EXPECT_EQ(px(336, 224), 10);
    EXPECT_EQ(px(542, 55), 1);
}
