// The Linux conventions of the three programs beside their DOS parameters:
// the version line, and the usage errors (an unknown option, a word more than
// the option takes), which name the word, point to --help and end with exit
// code 2, as the system's own tools do.
#pragma once

#include <string>

// The exit code of a usage error.
constexpr int AUFRUF_FALSCH = 2;

// The word is a Linux option ("-x", "--lang"), not a DOS parameter ("/a") or a
// plain word; "-" alone is none. Pure.
bool linux_option(const std::string& wort);

// "NAME (TAKTWART) VERSION", the version of the build, for --version. Pure.
std::string version_zeile(const char* name);

// On standard error (straight, in UTF-8, not through the console): "NAME:
// unbekannte Option „WORT“" or "NAME: überzähliges Argument „WORT“", then
// where the usage is. Both return AUFRUF_FALSCH for the caller to exit with.
int option_unbekannt(const char* name, const std::string& wort);
int argument_zu_viel(const char* name, const std::string& wort);
