// The INI reader on arbitrary bytes: it must end without a crash, and the word
// it returns is one word of the file, without white space or NUL.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/ini.h"
#include "tests/als_datei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    std::FILE* f = als_datei(daten, groesse);
    if (f == nullptr) return 0;
    std::string wort;
    const IniLesen e = ini_lesen(f, wort);
    std::fclose(f);
    if (e != IniLesen::wort && !wort.empty()) __builtin_trap();
    if (wort.size() > groesse || wort.size() > ini_wort_max) __builtin_trap();
    for (char c : wort)
        if (c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') __builtin_trap();
    if (e == IniLesen::wort && !wort.empty() &&
        std::string(reinterpret_cast<const char*>(daten), groesse).find(wort) == std::string::npos)
        __builtin_trap();
    return 0;
}
