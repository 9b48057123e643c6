// Buttons, displays and indicators: immediate-mode drawing, no state but the
// current button and display style.
#include "lib/schalter.h"

#include "lib/zustand.h"
#include "platform/graphics.h"

// Widgets are painted straight from the caller's corner coordinates, face first and edges over it,
// so a later call covers an earlier one. The plain button and display faces are shared: labelled
// widgets, the lamp and the framed palette draw on top of them. A style setter affects only what
// is drawn afterwards. Routines that change the drawing colour put it back, but the fill style and
// text settings stay changed for whatever is drawn next.
int16_t button_col = dos::LIGHTGRAY, button_rahmen = dos::DARKGRAY, button_schatten = dos::WHITE;
int16_t display_col = dos::WHITE, display_rahmen = dos::DARKGRAY;

void setbuttonstyle(int flaeche, int rahmen, int schatten) {
    button_col = flaeche;
    button_rahmen = rahmen;
    button_schatten = schatten;
}

void setdisplaystyle(int flaeche, int rahmen) {
    display_col = flaeche;
    display_rahmen = rahmen;
}

// Frame one pixel wide without the four corners, in the current colour; the
// corners keep whatever the face left there.
static void rahmen_ohne_ecken(int lks, int oben, int rts, int unten) {
    dos::line(lks + 1, oben, rts - 1, oben);
    dos::line(lks + 1, unten, rts - 1, unten);
    dos::line(lks, oben + 1, lks, unten - 1);
    dos::line(rts, oben + 1, rts, unten - 1);
}

void button_ot(int lks, int oben, int rts, int unten, int ein) {
    int farbe = dos::getcolor();
    dos::setfillstyle(dos::SOLID_FILL, button_col);
    dos::bar(lks, oben, rts, unten);

    // Raised: light top/left, dark bottom/right; pressed the other way round.
    int hell = ein ? button_rahmen : button_schatten;
    int dunkel = ein ? button_schatten : button_rahmen;
    dos::setcolor(hell);
    dos::line(lks + 1, oben + 1, rts - 1, oben + 1);
    dos::line(lks + 1, oben + 1, lks + 1, unten - 1);
    // Drawn second, the dark edges win the two pixels they share with the light ones, at bottom
    // left and top right.
    dos::setcolor(dunkel);
    dos::line(lks + 1, unten - 1, rts - 1, unten - 1);
    dos::line(rts - 1, oben + 1, rts - 1, unten - 1);

    // The outer frame has the same colour in both states; only the inner edge swaps.
    dos::setcolor(button_rahmen);
    rahmen_ohne_ecken(lks, oben, rts, unten);
    dos::setcolor(farbe);
}

void button(int lks, int oben, int rts, int unten, const char* msg1, int ein) {
    // The face comes first because its bar would cover the label. It also hands back the caller's
    // colour, in which the label is then drawn.
    button_ot(lks, oben, rts, unten, ein);
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
    dos::settextjustify(dos::LEFT_TEXT, dos::TOP_TEXT);
    // Measured only now, as the size depends on the font just set. With oben 10, unten 30 and a
    // text height of 8, texty is 10 + 10 - 4 = 16.
    int dy = dos::textheight(msg1);
    int texty = oben + (unten - oben) / 2 - dy / 2;
    int dx = dos::textwidth(msg1);
    int textx = lks + (rts - lks) / 2 - dx / 2;
    // A pressed label sinks one pixel right and down with the face.
    if (ein)
        dos::outtextxy(textx + 1, texty + 1, msg1);
    else
        dos::outtextxy(textx, texty, msg1);
}

void led(int lks, int oben, int rts, int unten, int farbe) {
    button_ot(lks, oben, rts, unten, 0);
    int alt = dos::getcolor();
    int mx = lks + (rts - lks) / 2;
    int my = oben + (unten - oben) / 2;
    // The radius comes from the width alone: 20 pixels give 5, a disc half as wide as the box. The
    // box must be at least half as high as it is wide to hold it.
    int r = (rts - lks) / 4;
    // fillellipse draws its outline in the current colour and its inside in the fill colour, so
    // both are set.
    dos::setcolor(farbe);
    dos::setfillstyle(dos::SOLID_FILL, farbe);
    dos::fillellipse(mx, my, r, r);
    dos::setcolor(alt);
}

void display_ot(int lks, int oben, int rts, int unten) {
    int farbe = dos::getcolor();
    dos::setfillstyle(dos::SOLID_FILL, display_col);
    dos::bar(lks, oben, rts, unten);
    dos::setcolor(display_rahmen);
    rahmen_ohne_ecken(lks, oben, rts, unten);
    dos::setcolor(farbe);
}

void display(int lks, int oben, int rts, int unten, const char* msg1) {
    display_ot(lks, oben, rts, unten);
    // Unlike button, this keeps the caller's font and size, so the font has to be asked for below:
    // a stroked text 20 high moves up by 4.
    dos::settextjustify(dos::LEFT_TEXT, dos::TOP_TEXT);
    int dy = dos::textheight(msg1);
    int texty = oben + (unten - oben) / 2 - dy / 2;
    int dx = dos::textwidth(msg1);
    int textx = lks + (rts - lks) / 2 - dx / 2;
    dos::textsettingstype ts;
    dos::gettextsettings(&ts);
    // Stroked fonts stand lower in their cell than the bitmap font.
    if (ts.font != dos::DEFAULT_FONT) texty -= dy / 5;
    dos::outtextxy(textx, texty, msg1);
}

void hilfe_button(int lks, int oben, int rts, int unten) {
    int farbe = dos::getcolor();
    dos::setfillstyle(dos::SOLID_FILL, button_col);
    dos::bar(lks, oben, rts, unten);
    dos::setcolor(button_rahmen);
    rahmen_ohne_ecken(lks, oben, rts, unten);

    // Size 2 must be in force before the mark is measured. The justification is not set here; the
    // position arithmetic relies on left and top being current.
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 2);
    int texty = oben + (unten - oben) / 2 - dos::textheight("?") / 2;
    int textx = lks + (rts - lks) / 2 - dos::textwidth("?") / 2;
    dos::setcolor(dos::YELLOW);
    dos::outtextxy(textx + 2, texty + 1, "?");

    // This goes to size 0, not back to the caller's font, so a caller using another one must
    // select it again.
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
    dos::setcolor(farbe);
}

void schalt_kasten(int lks, int oben, int rts, int unten, int farbe) {
    int alt = dos::getcolor();
    dos::setfillstyle(dos::SOLID_FILL, farbe);
    // Only the inside is filled: the two outer rows and columns on each side belong to the lines
    // below. The corner pixels at top left, top right and bottom left keep what was on the screen.
    dos::bar(lks + 2, oben + 2, rts - 2, unten - 2);

    // Sunken: two dark rows/columns at top and left, one light edge outside
    // at bottom and right.
    dos::setcolor(button_rahmen);
    dos::line(lks + 1, oben, rts - 1, oben);
    dos::line(lks + 1, unten - 1, rts - 1, unten - 1);
    dos::line(lks, oben + 1, lks, unten - 1);
    dos::line(rts - 1, oben + 1, rts - 1, unten - 1);
    dos::line(lks + 1, oben + 1, rts - 1, oben + 1);
    dos::line(lks + 1, oben + 1, lks + 1, unten - 1);

    dos::setcolor(button_schatten);
    dos::line(lks + 1, unten, rts, unten);
    dos::line(rts, oben + 1, rts, unten);
    dos::setcolor(alt);
}

void palette(int lks, int oben, int rts, int unten, int einaus, int rahmen) {
    int maxcolor = dos::getmaxcolor();
    int rahmenfaktor = 4;
    int step;

    if (einaus == 0) {
        // clearviewport empties only the current viewport, so the box becomes the viewport for a
        // moment. Afterwards the full screen is set, whatever viewport the caller had.
        dos::setviewport(lks, oben, rts, unten, 1);
        dos::clearviewport();
        dos::setviewport(0, 0, dos::getmaxx(), dos::getmaxy(), 1);
        dos::moveto(0, 0);
        return;
    }

    if (rahmen != 0) {
        button_ot(lks, oben, rts, unten, 0);
        // A low box gets a thinner margin: a height difference of 15 leaves 9 for the bars instead
        // of 7.
        if (unten - oben <= 15) rahmenfaktor = 3;
        step = (rts - 2 * rahmenfaktor) / (maxcolor + 1);
        lks += rahmenfaktor;
        oben += rahmenfaktor;
        unten -= rahmenfaktor;
    } else {
        step = rts / (maxcolor + 1);
    }

    // The bars are laid out from column 0: bar k ends at (k + 1) * step.
    int rts_step = step;
    for (int farbe = 0; farbe <= maxcolor; ++farbe) {
        dos::setfillstyle(dos::SOLID_FILL, farbe);
        dos::bar(lks, oben, rts_step, unten);
        lks += step;
        rts_step += step;
    }
}
