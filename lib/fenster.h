// Framed text windows.
#pragma once

#include <cstdint>

// Boxes and dividers take inclusive edge positions; right edges are capped at 79, bottom edges at
// 25.
void fenster(int lksx, int obeny, int rtsx, int unteny, int vorder, int hinter, int rahmen);
void flinie_w(int lksx, int rtsx, int y, int vorder, int hinter, int rahmen);
void flinie_s(int x, int obeny, int unteny, int vorder, int hinter, int rahmen);
int16_t fenster_platz(int zeilen);
