// The DAT reader, on an open file and without side effects, so that the
// program and the fuzz target share it; einlesen turns its result into the
// message and the exit code.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/datensatz.h"

enum class DatLesen {
    gut,          // read to the end of the file
    manipuliert,  // a read converted nothing, a number does not fit 16 bits, or the
                  // file holds a NUL byte or is larger than 64 KiB
    lesefehler,   // the system reported a read error
};

// The fifteen formatted reads of the DAT file, repeated until end of file, with
// the semantics of fscanf "%s%d..." on the bytes: a read meeting end of file
// assigns nothing; a value that is not a number ends its read early, leaves the
// member as it was and becomes the next read's label word. Members are filled
// straight into `daten` as they are converted. Reads `f` from where it stands,
// at most to its end, and leaves it open; touches nothing else.
DatLesen dat_lesen(std::FILE* f, UhrDaten& daten);
