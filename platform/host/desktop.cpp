// The ending message of the graphical program: a journal line, and the text
// its message box shows (the box itself is the graphics part's,
// desktop_sdl.cpp).
#include "platform/host/desktop.h"

#include <unistd.h>

#include "platform/common/textbild.h"
#include "platform/dos.h"

namespace dos::host {

namespace {

void (*g_box)(const std::string& utf8) = nullptr;  // set by the program
bool g_gezeigt = false;                            // the ending message has been shown
std::string g_vorgemerkt;                          // code page 437

// The message as a box shows it: no carriage returns, bells or blank lines
// around it.
std::string bereinigt(const std::string& utf8) {
    std::string s;
    for (char c : utf8)
        if (c != '\r' && c != '\a' && c != '\b') s += c;
    const size_t anfang = s.find_first_not_of(" \t\n");
    if (anfang == std::string::npos) return "";
    const size_t ende = s.find_last_not_of(" \t\n");
    return s.substr(anfang, ende - anfang + 1);
}

// In a box only while standard output is not a terminal: a terminal shows
// the message already.
void zeigen(const std::string& utf8) {
    if (::isatty(1) == 1) return;
    const std::string text = bereinigt(utf8);
    if (text.empty()) return;
    g_box(text);
}

// A text that did not pass the journal on its way out (the program's own
// fatal messages do) goes there too: standard error, where that is not the
// terminal.
void ins_journal(const std::string& text) {
    std::string zeile = "taktwart: ";
    for (char c : text) zeile += c == '\n' || c == '\r' ? ' ' : c;
    dos::journal(zeile.c_str());
}

}  // namespace

void meldungen_zeigen_mit(void (*box)(const std::string& utf8)) { g_box = box; }

void meldung_fenster(const std::string& text) {
    if (!g_box || g_gezeigt) return;
    g_gezeigt = true;
    ins_journal(text);
    zeigen(cp437_to_utf8(text));
}

void meldung_vormerken(const std::string& text) { g_vorgemerkt = text; }

void meldung_beim_ende(int code) {
    if (!g_box || g_gezeigt || code == 0) return;
    g_gezeigt = true;
    text::stdout_leeren();
    if (g_vorgemerkt.empty()) {
        zeigen(text::stdout_verlauf());
        return;
    }
    ins_journal(g_vorgemerkt);
    zeigen(cp437_to_utf8(g_vorgemerkt));
}

}  // namespace dos::host
