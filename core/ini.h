// The INI reader of the direct program: one word naming the graphical
// program. Without side effects; the start-up turns the result into messages
// and exit codes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

enum class IniLesen {
    wort,         // `wort` holds the first whitespace-delimited word
    leer,         // nothing but whitespace: `wort` is empty
    manipuliert,  // the read converted nothing (a word read always converts;
                  // kept for the caller's check)
    lesefehler,   // the system reported a read error
};

// Longest INI word kept; no path on the system is nearly as long, so a longer
// word names no file either way.
constexpr size_t ini_wort_max = size_t{1} << 20;

// Reads one word like fscanf(f, "%s"); as with a C string, the word ends at a
// NUL byte.
IniLesen ini_lesen(std::FILE* f, std::string& wort);
