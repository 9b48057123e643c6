// The INI reader of the direct program: one word naming the graphical
// program. Without side effects; the start-up turns the result into messages
// and exit codes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "core/lesen_intern.h"

enum class IniLesen {
    wort,         // `wort` holds the first whitespace-delimited word
    leer,         // nothing but whitespace: `wort` is empty
    manipuliert,  // no file the program writes: a NUL byte, or larger than 64 KiB
    lesefehler,   // the system reported a read error
};

// Largest INI file (and so longest name) a run reads back.
constexpr size_t ini_wort_max = static_cast<size_t>(lesen_intern::datei_grenze);

// Whether ini_lesen would read the name back whole: nullptr when it would,
// otherwise why not (a German sentence, a constant). Pure.
const char* ini_name_fehler(const std::string& name);

// Reads one word like fscanf(f, "%s") into `wort`, and the rest of the file
// to check it; `f` is left open, read through. `wort` is empty unless the result
// is IniLesen::wort (or a read error after part of it).
IniLesen ini_lesen(std::FILE* f, std::string& wort);
