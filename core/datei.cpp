// Whole files read at once.
#include "core/datei.h"

#include <cstdio>

#include "platform/dos.h"

bool datei_lesen(const std::string& pfad, std::string& inhalt) {
    std::FILE* f = dos::open_read(pfad);
    if (!f) return false;
    char puffer[65536];
    size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) inhalt.append(puffer, n);
    const bool gut = !std::ferror(f);
    std::fclose(f);
    return gut;
}
