// Buttons, displays and indicators on the graphics screen: immediate-mode
// drawing that keeps nothing but the two styles (lib/zustand.h). A rectangle
// is (lks, oben, rts, unten), both corners included. Each routine gives back
// the drawing colour it found and leaves the fill style at the last face it
// filled.
#pragma once

#include <cstdint>

// The colours of every button (face, frame, highlight) and every display
// (face, frame) drawn from now on; they start as (LIGHTGRAY, DARKGRAY, WHITE)
// and (WHITE, DARKGRAY).
void setbuttonstyle(int flaeche, int rahmen, int schatten);
void setdisplaystyle(int flaeche, int rahmen);
// A button without a label, also a panel: its face in the button colour, raised
// (ein 0: light at the top and left) or pressed (ein 1: dark there), framed
// without its corners.
void button_ot(int lks, int oben, int rts, int unten, int ein);
// The same with msg1 centred in the current colour, in the default font at
// size 0, one pixel right and down while pressed. Leaves that text style,
// justified left and top.
void button(int lks, int oben, int rts, int unten, const char* msg1, int ein);
// A raised button with a round lamp in colour `farbe` in its middle, its
// radius a quarter of the width.
void led(int lks, int oben, int rts, int unten, int farbe);
// A flat field in the display colours, framed without its corners.
void display_ot(int lks, int oben, int rts, int unten);
// The same with msg1 centred in the current colour and text style (a stroked
// font a fifth of its height higher, where it stands lower in its cell);
// justifies left and top.
void display(int lks, int oben, int rts, int unten, const char* msg1);
// A flat button in the button colours with a yellow "?". Leaves the text style
// at the default font, size 0.
void hilfe_button(int lks, int oben, int rts, int unten);
// A small sunken box filled with `farbe` (a switch's lamp).
void schalt_kasten(int lks, int oben, int rts, int unten, int farbe);
// The palette strip: one bar for each colour 0 .. getmaxcolor(); with
// `rahmen` inside a raised panel, inset 4 pixels (3 where it is 15 high or
// less). The bars are counted from column 0 of the screen: bar k ends at
// (k + 1) * s, s being rts (less the inset on both sides) over the number of
// colours. einaus 0 clears the rectangle to the background instead and leaves
// the graphics position at (0, 0).
void palette(int lks, int oben, int rts, int unten, int einaus, int rahmen);
