// The Linux conventions of the three programs' command lines.
#include "core/aufruf.h"

#include <cstdio>

#ifndef TAKTWART_VERSION
#error "TAKTWART_VERSION comes from the project's version in CMake"
#endif

namespace {

// These lines speak the system's language, not the PC's: German quotation
// marks, which code page 437 lacks, and the word as typed (UTF-8). They go to
// standard error as they are, before anything is on the screen.
int falsch(const char* name, const char* was, const std::string& wort) {
    std::fprintf(stderr, "%s: %s „%s“\n„%s --help“ zeigt die Aufrufmöglichkeiten.\n", name, was, wort.c_str(), name);
    return AUFRUF_FALSCH;
}

}  // namespace

bool linux_option(const std::string& wort) { return wort.size() > 1 && wort[0] == '-'; }

std::string version_zeile(const char* name) { return std::string(name) + " (TAKTWART) " TAKTWART_VERSION; }

int option_unbekannt(const char* name, const std::string& wort) { return falsch(name, "unbekannte Option", wort); }

int argument_zu_viel(const char* name, const std::string& wort) { return falsch(name, "überzähliges Argument", wort); }
