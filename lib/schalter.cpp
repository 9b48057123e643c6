// Buttons, displays and indicators: immediate-mode drawing, no state but the
// current button and display style.
#include "lib/schalter.h"

#include "platform/graphics.h"

using namespace dos;

int16_t button_col = 7, button_rahmen = 8, button_schatten = 15;
int16_t display_col = 15, display_rahmen = 8;

void setbuttonstyle(int flaeche, int rahmen, int schatten)
{
    button_col = flaeche;
    button_rahmen = rahmen;
    button_schatten = schatten;
}

void setdisplaystyle(int flaeche, int rahmen)
{
    display_col = flaeche;
    display_rahmen = rahmen;
}

// Frame one pixel wide without the four corners, in the current colour; the
// corners keep whatever the face left there.
static void rahmen_ohne_ecken(int lks, int oben, int rts, int unten)
{
    line(lks + 1, oben, rts - 1, oben);
    line(lks + 1, unten, rts - 1, unten);
    line(lks, oben + 1, lks, unten - 1);
    line(rts, oben + 1, rts, unten - 1);
}

void button_ot(int lks, int oben, int rts, int unten, int ein)
{
    int farbe = getcolor();
    setfillstyle(SOLID_FILL, button_col);
    bar(lks, oben, rts, unten);

    // Raised: light top/left, dark bottom/right; pressed the other way round.
    int hell = ein ? button_rahmen : button_schatten;
    int dunkel = ein ? button_schatten : button_rahmen;
    setcolor(hell);
    line(lks + 1, oben + 1, rts - 1, oben + 1);
    line(lks + 1, oben + 1, lks + 1, unten - 1);
    setcolor(dunkel);
    line(lks + 1, unten - 1, rts - 1, unten - 1);
    line(rts - 1, oben + 1, rts - 1, unten - 1);

    setcolor(button_rahmen);
    rahmen_ohne_ecken(lks, oben, rts, unten);
    setcolor(farbe);
}

void button(int lks, int oben, int rts, int unten, const char* msg1, int ein)
{
    button_ot(lks, oben, rts, unten, ein);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    int dy = textheight(msg1);
    int texty = oben + (unten - oben) / 2 - dy / 2;
    int dx = textwidth(msg1);
    int textx = lks + (rts - lks) / 2 - dx / 2;
    // A pressed label sinks one pixel right and down with the face.
    if (ein)
        outtextxy(textx + 1, texty + 1, msg1);
    else
        outtextxy(textx, texty, msg1);
}

void led(int lks, int oben, int rts, int unten, int farbe)
{
    button_ot(lks, oben, rts, unten, 0);
    int alt = getcolor();
    int mx = lks + (rts - lks) / 2;
    int my = oben + (unten - oben) / 2;
    int r = (rts - lks) / 4;
    setcolor(farbe);
    setfillstyle(SOLID_FILL, farbe);
    fillellipse(mx, my, r, r);
    setcolor(alt);
}

void display_ot(int lks, int oben, int rts, int unten)
{
    int farbe = getcolor();
    setfillstyle(SOLID_FILL, display_col);
    bar(lks, oben, rts, unten);
    setcolor(display_rahmen);
    rahmen_ohne_ecken(lks, oben, rts, unten);
    setcolor(farbe);
}

void display(int lks, int oben, int rts, int unten, const char* msg1)
{
    display_ot(lks, oben, rts, unten);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    int dy = textheight(msg1);
    int texty = oben + (unten - oben) / 2 - dy / 2;
    int dx = textwidth(msg1);
    int textx = lks + (rts - lks) / 2 - dx / 2;
    textsettingstype ts;
    gettextsettings(&ts);
    // Stroked fonts stand lower in their cell than the bitmap font.
    if (ts.font != DEFAULT_FONT)
        texty -= dy / 5;
    outtextxy(textx, texty, msg1);
}

void hilfe_button(int lks, int oben, int rts, int unten)
{
    int farbe = getcolor();
    setfillstyle(SOLID_FILL, button_col);
    bar(lks, oben, rts, unten);
    setcolor(button_rahmen);
    rahmen_ohne_ecken(lks, oben, rts, unten);

    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    int texty = oben + (unten - oben) / 2 - textheight("?") / 2;
    int textx = lks + (rts - lks) / 2 - textwidth("?") / 2;
    setcolor(14);
    outtextxy(textx + 2, texty + 1, "?");

    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    setcolor(farbe);
}

void schalt_kasten(int lks, int oben, int rts, int unten, int farbe)
{
    int alt = getcolor();
    setfillstyle(SOLID_FILL, farbe);
    bar(lks + 2, oben + 2, rts - 2, unten - 2);

    // Sunken: two dark rows/columns at top and left, one light edge outside
    // at bottom and right.
    setcolor(button_rahmen);
    line(lks + 1, oben, rts - 1, oben);
    line(lks + 1, unten - 1, rts - 1, unten - 1);
    line(lks, oben + 1, lks, unten - 1);
    line(rts - 1, oben + 1, rts - 1, unten - 1);
    line(lks + 1, oben + 1, rts - 1, oben + 1);
    line(lks + 1, oben + 1, lks + 1, unten - 1);

    setcolor(button_schatten);
    line(lks + 1, unten, rts, unten);
    line(rts, oben + 1, rts, unten);
    setcolor(alt);
}

void palette(int lks, int oben, int rts, int unten, int einaus, int rahmen)
{
    int maxcolor = getmaxcolor();
    int rahmenfaktor = 4;
    int step;

    if (einaus == 0) {
        setviewport(lks, oben, rts, unten, 1);
        clearviewport();
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        moveto(0, 0);
        return;
    }

    if (rahmen != 0) {
        button_ot(lks, oben, rts, unten, 0);
        if (unten - oben <= 15)
            rahmenfaktor = 3;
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
        setfillstyle(SOLID_FILL, farbe);
        bar(lks, oben, rts_step, unten);
        lks += step;
        rts_step += step;
    }
}
