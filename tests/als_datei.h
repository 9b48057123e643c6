// Bytes in memory as a file open for reading, for the readers that take a
// FILE*: the unit tests and the fuzz targets. fmemopen refuses an empty
// buffer, so no bytes are an empty file (/dev/null). nullptr when it fails.
#pragma once

#include <cstddef>
#include <cstdio>

inline std::FILE* als_datei(const void* daten, std::size_t groesse) {
    if (groesse == 0) return std::fopen("/dev/null", "r");
    return fmemopen(const_cast<void*>(daten), groesse, "r");
}
