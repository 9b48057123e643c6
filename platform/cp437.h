// Code page 437, the PC's character set, in which the programs keep and show
// every text. The texts are written in UTF-8 and converted when the program is
// compiled:
//
//   "fällig"_cp437        the array "f\x84llig", sizeof 7 as of a literal
//   "Der Monat für die nä"
//   "chste"_cp437         the whole concatenation (one suffix, on its last piece)
//   u'█'_cp437            the char '\xDB'
//
// A character that has no code page 437 form (the euro sign, a byte escape
// such as "\x84" inside such a text) stops the compilation in
// zeichen_fehlt_in_codepage_437(). The result is a constant array, so the
// compiler still checks it as a printf format. Where no argument follows,
// write printf("%s", "…"_cp437): clang warns about a format that is not a
// literal. scripts/cp437_texte.py turns texts written with byte escapes into
// this form.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace dos {

// What each code shows, in UTF-8, as the PC displays it: 1..31 and 127 are the
// PC's symbols, 0 shows blank. Eight codes a row, as the code page is usually
// printed.
// clang-format off
inline constexpr const char* const cp437_tabelle[256] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•",    // 00
    "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",    // 08
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨",    // 10
    "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",    // 18
    " ", "!", "\"", "#", "$", "%", "&", "'",   // 20
    "(", ")", "*", "+", ",", "-", ".", "/",    // 28
    "0", "1", "2", "3", "4", "5", "6", "7",    // 30
    "8", "9", ":", ";", "<", "=", ">", "?",    // 38
    "@", "A", "B", "C", "D", "E", "F", "G",    // 40
    "H", "I", "J", "K", "L", "M", "N", "O",    // 48
    "P", "Q", "R", "S", "T", "U", "V", "W",    // 50
    "X", "Y", "Z", "[", "\\", "]", "^", "_",   // 58
    "`", "a", "b", "c", "d", "e", "f", "g",    // 60
    "h", "i", "j", "k", "l", "m", "n", "o",    // 68
    "p", "q", "r", "s", "t", "u", "v", "w",    // 70
    "x", "y", "z", "{", "|", "}", "~", "⌂",    // 78
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç",    // 80
    "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",    // 88
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù",    // 90
    "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",    // 98
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º",    // A0
    "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",    // A8
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖",    // B0
    "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",    // B8
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟",    // C0
    "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",    // C8
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫",    // D0
    "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",    // D8
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ",    // E0
    "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",    // E8
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈",    // F0
    "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",  // F8 (no-break space)
};
// clang-format on

namespace cp437_intern {

// A string literal as a template argument.
template <std::size_t N>
struct utf8_text {
    char z[N]{};
    consteval utf8_text(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) z[i] = s[i];
    }
};

// Never defined: reaching it in a conversion is the compile error.
void zeichen_fehlt_in_codepage_437();

// The code of the character that starts at s[i] (of n bytes); i moves past it.
// ASCII stays itself (the control characters \n, \r, \t among it); anything
// else must be one of the table's UTF-8 sequences.
consteval char zeichen(const char* s, std::size_t n, std::size_t& i) {
    if (static_cast<unsigned char>(s[i]) < 0x80) return s[i++];
    for (int code = 1; code < 256; ++code) {
        const char* u = cp437_tabelle[code];
        if (static_cast<unsigned char>(u[0]) < 0x80) continue;
        std::size_t k = 0;
        while (u[k] != '\0' && i + k < n && u[k] == s[i + k]) ++k;
        if (u[k] == '\0') {
            i += k;
            return static_cast<char>(code);
        }
    }
    zeichen_fehlt_in_codepage_437();
    return '?';
}

// Length in code page 437 bytes, the closing NUL included.
template <utf8_text T>
consteval std::size_t laenge() {
    std::size_t l = 0;
    for (std::size_t i = 0; i < sizeof T.z; ++l) zeichen(T.z, sizeof T.z, i);
    return l;
}

template <utf8_text T>
consteval std::array<char, laenge<T>()> umwandeln() {
    std::array<char, laenge<T>()> a{};
    std::size_t i = 0;
    for (char& c : a) c = zeichen(T.z, sizeof T.z, i);
    return a;
}

// One array per text, shared by every use of the same text. Initialised
// element by element, it stays a constant string that the compiler can read
// as a format.
template <utf8_text T, typename = std::make_index_sequence<laenge<T>()>>
struct text;
template <utf8_text T, std::size_t... I>
struct text<T, std::index_sequence<I...>> {
    static constexpr std::array<char, sizeof...(I)> bytes = umwandeln<T>();
    alignas(1) static constexpr char z[] = {bytes[I]...};
};

// One character (a char16_t literal: every code page 437 character lies in
// the Basic Multilingual Plane).
consteval char zeichen(char16_t c) {
    char u[4]{};
    if (c < 0x80) {
        u[0] = static_cast<char>(c);
    } else if (c < 0x800) {
        u[0] = static_cast<char>(0xC0 | (c >> 6));
        u[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        u[0] = static_cast<char>(0xE0 | (c >> 12));
        u[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        u[2] = static_cast<char>(0x80 | (c & 0x3F));
    }
    std::size_t i = 0;
    return zeichen(u, sizeof u, i);
}

}  // namespace cp437_intern
}  // namespace dos

template <dos::cp437_intern::utf8_text T>
consteval const auto& operator""_cp437() {
    return dos::cp437_intern::text<T>::z;
}

consteval char operator""_cp437(char16_t c) { return dos::cp437_intern::zeichen(c); }
