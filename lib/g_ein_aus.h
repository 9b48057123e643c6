// Numeric entry on the graphics screen.
#pragma once

#include <cstdint>

void cursor_ersatz(int hinterg_col);
int16_t _eing_int(int stellen, int hinterg_col);
int16_t _eing_vn(int vstellen, int nstellen, int hinterg_col);
