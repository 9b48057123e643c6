// The sim's timed input: the script file and the key text of --keys.
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/common/textbild.h"
#include "platform/dos.h"
#include "platform/sim/maschine.h"

namespace dos::sim {

namespace {

struct Name {
    const char* name;
    int code;  // the key's code, or its scan code when erweitert
    // When set, tasten_lesen puts TASTE_ERWEITERT in front of the code, so the key takes two
    // entries in the list.
    bool erweitert;
};

// Names must be in lower case: tasten_lesen lowers the text between the braces before it compares,
// so an entry with a capital letter would not be found.
const Name namen[] = {
    {"enter", TASTE_ENTER, false},
    {"esc", TASTE_ESC, false},
    {"bs", TASTE_BS, false},
    {"tab", TASTE_TAB, false},
    {"space", ' ', false},
    {"up", SCAN_HOCH, true},
    {"down", SCAN_RUNTER, true},
    {"left", SCAN_LINKS, true},
    {"right", SCAN_RECHTS, true},
    {"home", SCAN_POS1, true},
    {"end", SCAN_ENDE, true},
    {"pgup", SCAN_BILD_HOCH, true},
    {"pgdn", SCAN_BILD_RUNTER, true},
    {"ins", SCAN_EINFG, true},
    {"del", SCAN_ENTF, true},
    {"f1", SCAN_F1, true},
    {"f2", SCAN_F2, true},
    {"f3", SCAN_F3, true},
    {"f4", SCAN_F4, true},
    {"f5", SCAN_F5, true},
    {"f6", SCAN_F6, true},
    {"f7", SCAN_F7, true},
    {"f8", SCAN_F8, true},
    {"f9", SCAN_F9, true},
    {"f10", SCAN_F10, true},
};

// The detour through unsigned char is needed because std::tolower is undefined for negative
// values, which UTF-8 bytes become where char is signed.
std::string klein(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// True only when the number reaches to the end of the string: "12" passes, "12x" and "" do not.
// After a false result wert must not be used.
bool ganzzahl(const std::string& s, long long& wert) {
    if (s.empty()) return false;
    char* ende = nullptr;
    wert = std::strtoll(s.c_str(), &ende, 10);
    return *ende == '\0';
}

// Text of nothing but blanks gives an empty string. Dropping \r lets scripts with CRLF line ends
// work, since std::getline leaves it on the line.
std::string trimmen(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

// Appends to codes and stops at the first error with the reason in fehler; codes read before the
// error stay in the list, so a caller must drop it on false.
bool tasten_lesen(const std::string& text, std::vector<int>& codes, std::string& fehler) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '{') {
            // An opening brace always starts a key name; a literal one is typed as {x7B}.
            size_t zu = text.find('}', i + 1);
            if (zu == std::string::npos) {
                fehler = "unclosed { in key text";
                return false;
            }
            std::string name = klein(text.substr(i + 1, zu - i - 1));
            bool gefunden = false;
            for (const Name& n : namen) {
                if (name == n.name) {
                    if (n.erweitert) codes.push_back(TASTE_ERWEITERT);
                    codes.push_back(n.code);
                    gefunden = true;
                    break;
                }
            }
            // {xHH}: any code page 437 byte
            if (!gefunden && name.size() == 3 && name[0] == 'x' && std::isxdigit(static_cast<unsigned char>(name[1])) &&
                std::isxdigit(static_cast<unsigned char>(name[2]))) {
                // {x41} gives 65. {x00} is not accepted and ends in the unknown key error below.
                int wert = static_cast<int>(std::strtol(name.c_str() + 1, nullptr, 16));
                if (wert != 0) {
                    codes.push_back(wert);
                    gefunden = true;
                }
            }
            if (!gefunden) {
                fehler = "unknown key {" + text.substr(i + 1, zu - i - 1) + "}";
                return false;
            }
            i = zu + 1;
            continue;
        }
        if (c < 0x80) {
            codes.push_back(c);
            ++i;
            continue;
        }
        // UTF-8 in the key text is typed as its code page 437 character.
        int laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        // Length 0 means a byte that cannot start a sequence (0x80 to 0xBF); the second test keeps
        // the loop below from reading past the end of a cut-off sequence.
        if (laenge == 0 || i + laenge > text.size()) {
            fehler = "key text is not UTF-8";
            return false;
        }
        // The mask keeps the payload bits of the lead byte, and each following byte adds six. For
        // C3 A4: 0xC3 & 0x1F = 3, then 3 << 6 | 0x24 = 0xE4, the letter ä.
        uint32_t cp = c & (0x7F >> laenge);
        for (int k = 1; k < laenge; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        int code = text::unicode_cp437(cp);
        if (code <= 0) {
            fehler = "key text has a character outside code page 437";
            return false;
        }
        codes.push_back(code);
        i += laenge;
    }
    return true;
}

// Appends to ereignisse, so events already there stay in front. zeit is the running script clock,
// and each event takes its value when its line is read.
bool script_lesen(const std::string& text, std::vector<Ereignis>& ereignisse, std::string& fehler) {
    std::istringstream ein(text);
    std::string zeile;
    int nr = 0;
    int64_t zeit = 0;
    // Returns false so that a caller can report and leave in one statement; nr is captured by
    // reference and names the current line.
    auto falsch = [&](const std::string& was) {
        fehler = "script line " + std::to_string(nr) + ": " + was;
        return false;
    };
    while (std::getline(ein, zeile)) {
        ++nr;
        std::string z = trimmen(zeile);
        if (z.empty() || z[0] == '#') continue;
        size_t leer = z.find_first_of(" \t");
        std::string befehl = z.substr(0, leer);
        std::string rest = leer == std::string::npos ? "" : trimmen(z.substr(leer));
        std::istringstream worte(rest);
        std::vector<std::string> w;
        for (std::string s; worte >> s;) w.push_back(s);

        Ereignis e{};
        e.zeit = zeit;
        // Makes no event, only moves the time of the lines after it. Negative waits are refused to
        // keep the events in time order.
        if (befehl == "wait") {
            long long ms;
            if (w.size() != 1 || !ganzzahl(w[0], ms) || ms < 0) return falsch("wait needs milliseconds");
            zeit += ms;
            continue;
        } else if (befehl == "key") {
            e.art = Ereignis::TASTEN;
            std::string f;
            // The whole rest is typed, inner blanks included; blanks at either end were trimmed
            // and need {Space}.
            if (!tasten_lesen(rest, e.tasten, f)) return falsch(f);
        } else if (befehl == "move" || befehl == "click") {
            long long x, y;
            if (w.size() != 2 || !ganzzahl(w[0], x) || !ganzzahl(w[1], y)) return falsch(befehl + " needs X Y");
            e.art = Ereignis::BEWEGEN;
            e.x = static_cast<int>(x);
            e.y = static_cast<int>(y);
            // One click becomes three events: at script time 500, move and press carry 500 and the
            // release 600, where the next line starts too. The release is added by the shared
            // push_back at the end of the loop.
            if (befehl == "click") {
                ereignisse.push_back(e);
                e.art = Ereignis::DRUECKEN;
                ereignisse.push_back(e);
                zeit += 100;
                e.art = Ereignis::LOSLASSEN;
                e.zeit = zeit;
            }
        } else if (befehl == "down" || befehl == "up") {
            if (w.size() != 1 || (w[0] != "left" && w[0] != "right")) return falsch(befehl + " needs left or right");
            e.art = befehl == "down" ? Ereignis::DRUECKEN : Ereignis::LOSLASSEN;
            e.rechts = w[0] == "right";
        } else if (befehl == "snap" || befehl == "screen") {
            // Takes the rest of the line, not its first word, so a file name may contain blanks.
            if (rest.empty()) return falsch(befehl + " needs a file name");
            e.art = befehl == "snap" ? Ereignis::SNAP : Ereignis::SCREEN;
            e.datei = rest;
        } else {
            return falsch("unknown command " + befehl);
        }
        ereignisse.push_back(std::move(e));
    }
    return true;
}

}  // namespace dos::sim
