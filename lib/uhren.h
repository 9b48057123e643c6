// Analog and digital clock faces on the graphics screen.
#pragma once

#include <cstdint>

void analoguhr(int lks, int oben, int rts, int unten);
void a_zeiger(int laenge);
void a_uhr(int setzen);
void digitaluhr(int lks, int oben, int rts, int unten);
void d_uhr();
