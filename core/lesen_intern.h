// White space as fscanf sees it, and the byte reader shared by the DAT and
// INI readers.
#pragma once

#include <cstdio>

namespace lesen_intern {

// No DAT or INI file the programs write comes near this size; a larger one
// is no file of theirs.
constexpr long datei_grenze = 64L * 1024;

// fscanf's white space: blank, tab, the line ends, vertical tab, form feed.
inline bool leerzeichen(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// getc and ungetc on the file, counting the bytes. A NUL byte or a byte past
// datei_grenze makes the file foreign: reading ends there as at end of file,
// so a huge file is never read whole.
struct Leser {
    std::FILE* f;
    long gelesen = 0;
    bool fremd = false;

    // The next byte, or EOF at the file's end, after a read error, and from
    // the first foreign byte on.
    int zeichen() {
        if (fremd) return EOF;
        const int c = std::getc(f);
        if (c == EOF) return EOF;
        if (c == '\0' || ++gelesen > datei_grenze) {
            fremd = true;
            return EOF;
        }
        return c;
    }
    // Gives back the byte zeichen returned last (nothing for EOF, nothing
    // once the file is foreign).
    void zurueck(int c) {
        if (c == EOF || fremd) return;
        std::ungetc(c, f);
        --gelesen;
    }
    // The file's end is reached, or the file is foreign.
    bool ende() const { return fremd || std::feof(f); }
};

// Skips white space; returns the first other character or EOF.
inline int ueberspringen(Leser& l) {
    int c;
    do c = l.zeichen();
    while (c != EOF && leerzeichen(c));
    return c;
}

}  // namespace lesen_intern
