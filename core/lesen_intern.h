// White space as fscanf sees it, shared by the DAT and INI readers.
#pragma once

#include <cstdio>

namespace lesen_intern {

inline bool leerzeichen(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Skips white space; returns the first other character or EOF.
inline int ueberspringen(std::FILE* f) {
    int c;
    do c = std::getc(f);
    while (c != EOF && leerzeichen(c));
    return c;
}

}  // namespace lesen_intern
