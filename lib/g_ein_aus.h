// Numeric entry on the graphics screen.
#pragma once

#include <cstdint>

void cursor_ersatz(int hinterg_col);

// The entries keep the module's names; beginning with an underscore, they are
// not for the global scope.
namespace g_ein_aus {
int16_t _eing_int(int stellen, int hinterg_col);
int16_t _eing_vn(int vstellen, int nstellen, int hinterg_col);
}  // namespace g_ein_aus
