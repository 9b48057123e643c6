// Numeric keyboard entry in text mode.
#pragma once

#include <cstdint>

// 0 = number entered (zahl_v, zahl_n in lib/zustand.h), 1 = Escape, -1 = Enter on an empty field.
int16_t eing_vn(int vstellen, int nstellen);
void tast_puffer_leer();
