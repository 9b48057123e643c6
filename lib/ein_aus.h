// Numeric keyboard entry in text mode.
#pragma once

#include <cstdint>

extern int16_t zahl_v, zahl_n;

// 0 = number entered (zahl_v, zahl_n), 1 = Escape, -1 = Enter on an empty field.
int16_t eing_vn(int vstellen, int nstellen);
void tast_puffer_leer();
