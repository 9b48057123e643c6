// Whole files read at once (the record, the DAT file before it is rewritten).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Appends the whole file at `pfad` (opened with dos::open_read, closed
// again) to `inhalt`; false when it cannot be opened for reading (or is no
// plain file), a read fails, or it is larger than `hoechstens` bytes (then at
// most that much more has been appended).
bool datei_lesen(const std::string& pfad, std::string& inhalt, size_t hoechstens = SIZE_MAX);
