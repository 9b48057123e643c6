// Whole files read at once.
#include "core/datei.h"

#include <cstdio>

#include "platform/dos.h"

// Reads in 64 KiB blocks and appends each one only after the running total has passed the limit
// check, so a failed call can leave earlier blocks in `inhalt`.
bool datei_lesen(const std::string& pfad, std::string& inhalt, size_t hoechstens) {
    std::FILE* f = dos::open_read(pfad);
    if (!f) return false;
    char puffer[65536];
    size_t n, zusammen = 0;
    bool zu_gross = false;
    while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) {
        zusammen += n;
        if (zusammen > hoechstens) {
            zu_gross = true;
            break;
        }
        inhalt.append(puffer, n);
    }
    const bool gut = !std::ferror(f) && !zu_gross;
    std::fclose(f);
    return gut;
}
