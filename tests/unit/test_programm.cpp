// The unit-test binary plays the direct program where the core asks.
#include "tests/unit/test_programm.h"

#include "core/automatik.h"
#include "core/programm.h"

const Programm programm = Programm::direkt;

int datum_eingeben_aufrufe = 0;
int16_t (*datum_eingeben_hook)() = nullptr;

int16_t automatik_datum_eingeben() {
    ++datum_eingeben_aufrufe;
    return datum_eingeben_hook != nullptr ? datum_eingeben_hook() : 0;
}
