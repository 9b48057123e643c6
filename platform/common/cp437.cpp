// Code page 437 as the PC shows it: one table for terminal, standard output
// and screen dumps. Codes 1..31 and 127 are the PC's symbols; 0 shows blank.
#include "platform/dos.h"
#include "platform/cp437.h"
#include "platform/common/textbild.h"

#include <unordered_map>

namespace dos {

namespace {

// The table of platform/cp437.h, which also converts the programs' texts.
constexpr auto& tabelle = cp437_tabelle;

}  // namespace

const char* cp437_utf8(unsigned char c) { return tabelle[c]; }

std::string cp437_to_utf8(const std::string& s) {
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (unsigned char c : s) {
        // Characters that act on a teletype stay what they are.
        if (c == 7 || c == 8 || c == 9 || c == 10 || c == 13)
            out += static_cast<char>(c);
        else
            out += tabelle[c];
    }
    return out;
}

std::string utf8_to_cp437(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        int laenge = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        uint32_t cp = laenge == 2 ? (c & 0x1Fu) : laenge == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool gut = laenge > 0 && i + static_cast<size_t>(laenge) <= s.size();
        for (int k = 1; gut && k < laenge; ++k) {
            const unsigned char f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) gut = false;
            cp = (cp << 6) | (f & 0x3Fu);
        }
        const int code = gut ? text::unicode_cp437(cp) : -1;
        out += code > 0 ? static_cast<char>(code) : '?';
        i += gut ? static_cast<size_t>(laenge) : 1;
    }
    return out;
}

namespace text {

int unicode_cp437(uint32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    static const std::unordered_map<uint32_t, int> rueck = [] {
        std::unordered_map<uint32_t, int> m;
        for (int i = 1; i < 256; ++i) {
            if (i < 0x80 && i != 0x7F && i >= 0x20) continue;
            const unsigned char* p = reinterpret_cast<const unsigned char*>(tabelle[i]);
            uint32_t u = 0;
            if (p[0] < 0x80)
                u = p[0];
            else if (p[0] < 0xE0)
                u = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
            else
                u = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            m.emplace(u, i);
        }
        return m;
    }();
    auto it = rueck.find(cp);
    return it == rueck.end() ? -1 : it->second;
}

}  // namespace text
}  // namespace dos
