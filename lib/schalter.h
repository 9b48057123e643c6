// Buttons, displays and indicators on the graphics screen.
#pragma once

#include <cstdint>

// Boxes are given by their left, top, right and bottom edges, not by a size. Set the styles first,
// since drawing reads them at that moment. A non-zero ein draws the button pressed.
void setbuttonstyle(int flaeche, int rahmen, int schatten);
void setdisplaystyle(int flaeche, int rahmen);
void button_ot(int lks, int oben, int rts, int unten, int ein);
void button(int lks, int oben, int rts, int unten, const char* msg1, int ein);
void led(int lks, int oben, int rts, int unten, int farbe);
void display_ot(int lks, int oben, int rts, int unten);
void display(int lks, int oben, int rts, int unten, const char* msg1);
void hilfe_button(int lks, int oben, int rts, int unten);
void schalt_kasten(int lks, int oben, int rts, int unten, int farbe);
void palette(int lks, int oben, int rts, int unten, int einaus, int rahmen);
