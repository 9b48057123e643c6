// Analog and digital clock faces. One of each per program; set-up draws the
// empty face, the update calls redraw only what changed since the last one.
#include "lib/uhren.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lib/schalter.h"
#include "lib/zustand.h"
#include "platform/dos.h"
#include "platform/graphics.h"

namespace {

// Ten decimals, as the clock has always computed its angles.
constexpr double pi = 3.1415926535;

// The state of both faces, kept between set-up and the updates.
struct Uhren {
    // ---- analog clock -------------------------------------------------------------
    int16_t auhr_ok = 0;
    int16_t midx, midy, a_radius, zeigerlaenge, zeigerdicke = 1;
    int16_t x2sec, y2sec, x2min, y2min, x2std, y2std;
    double a_alpha, a_radian;
    double x_2, y_2, x2, y2;
    // Angles of the minute and hour hands as last drawn, whole degrees; the
    // repaint test of the hour hand compares these instead of radians.
    int grad_min = 0, grad_std = 0;
    int16_t asekunden = 0, aminuten = 0, astunden = 0;
    // The first update after a set-up draws all hands, whatever time it is.
    int16_t a_erstmal = 0;

    // ---- digital clock -------------------------------------------------------------
    int16_t duhr_ok = 0;
    int16_t dfonth;
    int16_t dx_z2, dx_z6, dx_z7, dx_z8, dy_z1;
    int16_t du_textx, du_texty;
    int16_t dsekunden = 0, dminuten = 0, dstunden = 0;
    int16_t d_erstmal = 0;

    dos::time uhrzeit;
};
Uhren uhren;

const char bloecke1[] = "\xDB";
const char bloecke2[] = "\xDB\xDB";
const char bloecke6[] = "\xDB\xDB\xDB\xDB\xDB\xDB";
const char bloecke7[] = "\xDB\xDB\xDB\xDB\xDB\xDB\xDB";
const char bloecke8[] = "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB";

// cos and sin of an angle measured from 9 o'clock, clockwise on screen. The
// two right angles the dial uses most are exact.
void winkel(double alpha, double* c, double* s) {
    if (alpha == 90.0) {
        *c = 0.0;
        *s = 1.0;
    } else if (alpha == 180.0) {
        *c = -1.0;
        *s = 0.0;
    } else {
        double rad = alpha * 2.0 * pi / 360.0;
        *c = std::cos(rad);
        *s = std::sin(rad);
    }
}

int grad_normiert(int grad) { return ((grad % 360) + 360) % 360; }

}  // namespace

void analoguhr(int lks, int oben, int rts, int unten) {
    display_ot(lks, oben, rts, unten);
    int h = unten - oben;
    int w = rts - lks;

    if (h < 80 || w < 80)
        uhren.zeigerlaenge = 1;
    else if (h < 150 || w < 150)
        uhren.zeigerlaenge = 2;
    else
        uhren.zeigerlaenge = 3;
    if (h > 200 && w > 200) uhren.zeigerlaenge = 5;

    uhren.midx = lks + w / 2;
    uhren.midy = oben + h / 2;
    uhren.a_radius = (w < h ? uhren.midx - lks : uhren.midy - oben) - (6 * uhren.zeigerlaenge) / 2;

    if (h > 150 && w > 150) {
        uhren.zeigerdicke = 3;
        dos::setlinestyle(dos::SOLID_LINE, 0, dos::THICK_WIDTH);
    } else {
        uhren.zeigerdicke = 1;
    }

    for (int alpha = 0; alpha <= 330; alpha += 30) {
        double c, s;
        winkel(alpha, &c, &s);
        int xi = static_cast<int>(uhren.midx - uhren.a_radius * c);
        int yi = static_cast<int>(uhren.midy - uhren.a_radius * s);
        uhren.x_2 = uhren.midx - (uhren.a_radius + 2 * uhren.zeigerlaenge) * c;
        uhren.y_2 = uhren.midy - (uhren.a_radius + 2 * uhren.zeigerlaenge) * s;
        uhren.x2 = std::floor(uhren.x_2);
        uhren.y2 = std::floor(uhren.y_2);
        dos::line(xi, yi, static_cast<int>(uhren.x2), static_cast<int>(uhren.y2));
    }

    uhren.x2sec = uhren.x2min = uhren.x2std = uhren.midx;
    uhren.y2sec = uhren.y2min = uhren.y2std = uhren.midy;
    uhren.auhr_ok = 1;
    uhren.a_erstmal = 1;
    dos::setlinestyle(dos::SOLID_LINE, 0, dos::NORM_WIDTH);
}

void a_zeiger(int laenge) {
    uhren.a_radian = uhren.a_alpha * 2.0 * pi / 360.0;
    double c, s;
    winkel(uhren.a_alpha, &c, &s);
    uhren.x_2 = uhren.midx - (uhren.a_radius - laenge) * c;
    uhren.y_2 = uhren.midy - (uhren.a_radius - laenge) * s;
    uhren.x2 = std::floor(uhren.x_2);
    uhren.y2 = std::floor(uhren.y_2);
    dos::line(uhren.midx, uhren.midy, static_cast<int>(uhren.x2), static_cast<int>(uhren.y2));
}

void a_uhr(int setzen) {
    if (!uhren.auhr_ok) return;
    if (uhren.a_erstmal) {
        setzen = 1;
        uhren.a_erstmal = 0;
    }
    int farbe = dos::getcolor();
    dos::gettime(&uhren.uhrzeit);
    if (uhren.uhrzeit.ti_sec == uhren.asekunden && setzen == 0) return;

    int sek = uhren.uhrzeit.ti_sec, min = uhren.uhrzeit.ti_min, stu = uhren.uhrzeit.ti_hour;

    dos::setlinestyle(dos::SOLID_LINE, 0, uhren.zeigerdicke);
    dos::setcolor(display_col);
    dos::line(uhren.midx, uhren.midy, uhren.x2sec, uhren.y2sec);

    // The erased second hand may have crossed the other two: put them back.
    dos::setcolor(dos::BLUE);
    dos::line(uhren.midx, uhren.midy, uhren.x2min, uhren.y2min);
    dos::line(uhren.midx, uhren.midy, uhren.x2std, uhren.y2std);

    dos::setcolor(dos::LIGHTMAGENTA);
    uhren.a_alpha = 6 * sek + 90;
    a_zeiger(2 * uhren.zeigerlaenge);
    uhren.x2sec = static_cast<int16_t>(uhren.x2);
    uhren.y2sec = static_cast<int16_t>(uhren.y2);

    if (min != uhren.aminuten || setzen != 0) {
        dos::setcolor(display_col);
        dos::line(uhren.midx, uhren.midy, uhren.x2min, uhren.y2min);
        dos::setcolor(dos::BLUE);
        // The minute hand just erased lay on the hour hand, or close beside it.
        int gm = grad_normiert(uhren.grad_min), gs = grad_normiert(uhren.grad_std);
        if (gm == gs || gm == grad_normiert(uhren.grad_std + 6))
            dos::line(uhren.midx, uhren.midy, uhren.x2std, uhren.y2std);
        uhren.a_alpha = 6 * min + 90;
        a_zeiger(2);
        uhren.x2min = static_cast<int16_t>(uhren.x2);
        uhren.y2min = static_cast<int16_t>(uhren.y2);
        uhren.grad_min = static_cast<int>(uhren.a_alpha);
    }

    bool sechs_minuten = (min % 6 == 0) && sek == 0;
    if (stu != uhren.astunden || setzen != 0 || sechs_minuten) {
        dos::setcolor(display_col);
        dos::line(uhren.midx, uhren.midy, uhren.x2std, uhren.y2std);
        dos::setcolor(dos::BLUE);
        int h = stu > 12 ? stu - 12 : stu;
        uhren.a_alpha = 30 * h + 3 * (min / 6) + 90;
        a_zeiger(6 * uhren.zeigerlaenge);
        uhren.x2std = static_cast<int16_t>(uhren.x2);
        uhren.y2std = static_cast<int16_t>(uhren.y2);
        uhren.grad_std = static_cast<int>(uhren.a_alpha);
    }

    uhren.asekunden = sek;
    uhren.aminuten = min;
    uhren.astunden = stu;
    dos::setcolor(farbe);
    dos::setlinestyle(dos::SOLID_LINE, 0, dos::NORM_WIDTH);
}

void digitaluhr(int lks, int oben, int rts, int unten) {
    uhren.duhr_ok = 1;
    uhren.d_erstmal = 1;
    uhren.dfonth = 0;
    int h = unten - oben;
    while (h > 0) {
        h -= 12;
        ++uhren.dfonth;
    }

    display_ot(lks, oben, rts, unten);

    // Largest size whose eight characters fit the width; size 0 is the floor
    // (it draws like size 1), however narrow the box.
    do {
        --uhren.dfonth;
        dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, uhren.dfonth);
        uhren.dx_z2 = dos::textwidth(bloecke2);
        uhren.dx_z6 = dos::textwidth(bloecke6);
        uhren.dx_z7 = dos::textwidth(bloecke7);
        uhren.dx_z8 = dos::textwidth(bloecke8);
        uhren.dy_z1 = dos::textheight(bloecke1);
        uhren.du_textx = lks + (rts - lks) / 2 - uhren.dx_z8 / 2;
        uhren.du_texty = oben + (unten - oben) / 2 - uhren.dy_z1 / 2;
    } while (rts - lks < uhren.dx_z8 && uhren.dfonth > 0);

    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 1);
}

void d_uhr() {
    int farbe = dos::getcolor();
    if (!uhren.duhr_ok) return;
    dos::gettime(&uhren.uhrzeit);
    int sek = uhren.uhrzeit.ti_sec, min = uhren.uhrzeit.ti_min, stu = uhren.uhrzeit.ti_hour;
    bool erstmal = uhren.d_erstmal != 0;
    if (sek == uhren.dsekunden && !erstmal) return;
    uhren.d_erstmal = 0;

    bool beide_sec = std::abs(uhren.dsekunden - sek) >= 2;

    char text[32];
    std::snprintf(text, sizeof text, "%2d%s%d%s%d", stu, min < 10 ? ":0" : ":", min, sek < 10 ? ":0" : ":", sek);

    // Erase only what can have changed; blocks in the face colour.
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, uhren.dfonth);
    dos::setcolor(display_col);
    if (stu != uhren.dstunden || erstmal)
        dos::outtextxy(uhren.du_textx, uhren.du_texty, bloecke8);
    else if (min != uhren.dminuten)
        dos::outtextxy(uhren.du_textx + uhren.dx_z2, uhren.du_texty, bloecke6);
    else if (sek % 10 == 0 || beide_sec)
        dos::outtextxy(uhren.du_textx + uhren.dx_z6, uhren.du_texty, bloecke2);
    else
        dos::outtextxy(uhren.du_textx + uhren.dx_z7, uhren.du_texty, bloecke1);

    dos::setcolor(farbe);
    dos::outtextxy(uhren.du_textx, uhren.du_texty, text);

    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
    uhren.dsekunden = sek;
    uhren.dminuten = min;
    uhren.dstunden = stu;
}
