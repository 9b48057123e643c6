// What the unit-test binary supplies in place of a main module.
#pragma once

#include <cstdint>

// automatik_datum_eingeben counts its calls and returns this hook's result
// (0 when no hook is set, as the direct program does after its date dialog).
extern int datum_eingeben_aufrufe;
extern int16_t (*datum_eingeben_hook)();
