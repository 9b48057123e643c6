// The text half of the platform: screen model, code page 437, the simulated
// clock and script, atomic file replacement.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/common/textbild.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/sim/maschine.h"
#include "platform/sim/sim.h"

namespace {

namespace fs = std::filesystem;
using dos::text::bild;

// Takes absolute screen positions counted from 1, whatever window is set; the array is row first
// and counts from 0.
unsigned char zeichen(int x, int y) { return bild().zellen[y - 1][x - 1].zeichen; }
int attr(int x, int y) { return bild().zellen[y - 1][x - 1].attr; }

// Characters x..x+n-1 of row y as code page 437 text.
std::string zeichen_ab(int x, int y, int n) {
    // There is no wrap to the next row, so x + n - 1 may be 80 at most.
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(zeichen(x + i, y));
    return s;
}

// ---- screen model ------------------------------------------------------------------

struct BildFall {
    // One output case: tun runs on a fresh screen, then cursor and cells are compared. The cursor
    // is relative to the window tun leaves set, the texts are not: with a window from column 10,
    // wherex 3 is screen column 12.
    const char* name;
    std::function<void()> tun;
    int x, y;                                              // wherex/wherey afterwards
    std::vector<std::tuple<int, int, std::string>> texte;  // absolute column, row, text
};

TEST(Textbild, ConioAusgabe) {
    const BildFall faelle[] = {
        {"wraps at the window's right edge",
         [] {
             // The window is five columns wide: "abcde" fills its first row, "fg" goes to the
             // second, and the cursor stands in column 3.
             dos::window(10, 5, 14, 7);
             dos::cputs("abcdefg");
         },
         3,
         2,
         {{10, 5, "abcde"}, {10, 6, "fg"}, {15, 5, " "}}},
        {"newline only moves down",
         [] {
             // The "a" in column 3 moves the cursor to 4, and the newline keeps that column, so
             // "b" lands in column 4 of row 2.
             dos::gotoxy(3, 1);
             dos::cputs("a\nb");
         },
         5,
         2,
         {{3, 1, "a"}, {4, 2, "b"}}},
        {"carriage return goes to the window's left edge",
         [] {
             dos::window(5, 3, 20, 6);
             dos::cputs("abc\n\rd");
         },
         2,
         2,
         {{5, 3, "abc"}, {5, 4, "d"}}},
        {"newline in the window's last row scrolls only the window",
         [] {
             // Row 3 holds "aussen" before the window covers its first four columns. The ten
             // digits fill two rows and overwrite "au", leaving "33ss". The newline then moves the
             // window's rows up by one, while "en" in columns 5 and 6 stays.
             dos::gotoxy(1, 3);
             dos::cputs("aussen");
             dos::window(1, 1, 4, 3);
             dos::cputs("1111222233");
             dos::cputs("\n");
         },
         3,
         3,
         {{1, 1, "2222"}, {1, 2, "33ss"}, {1, 3, "    "}, {5, 3, "en"}}},
        {"a full window scrolls when the last cell is written",
         [] {
             // Six letters fill the 3 by 2 window exactly. The scroll comes with the "f" itself
             // and not with a later character, so "def" is already on top and the cursor waits in
             // the empty second row.
             dos::window(1, 1, 3, 2);
             dos::cputs("abcdef");
         },
         1,
         2,
         {{1, 1, "def"}, {1, 2, "   "}}},
        {"bell writes nothing, backspace stops at the window edge",
         [] {
             // From column 3 the first two backspaces reach column 1 and the third has no effect.
             // Backspace erases nothing: "X" replaces the "a", the "b" stays.
             dos::window(5, 1, 20, 2);
             dos::cputs("ab\x07\b\b\bX");
         },
         2,
         1,
         {{5, 1, "Xb"}}},
        {"gotoxy outside the window is ignored",
         [] {
             dos::window(1, 1, 10, 5);
             dos::gotoxy(2, 2);
             dos::gotoxy(11, 1);
             dos::gotoxy(1, 6);
             dos::putch('z');
         },
         3,
         2,
         {{2, 2, "z"}}},
        {"a window outside the screen or upside down is ignored",
         [] {
             // Each of the next four calls breaks one rule: left column 0, right column 81, left
             // beyond right, top below bottom. The first window stays in force, so the text still
             // wraps after five columns.
             dos::window(10, 5, 14, 7);
             dos::window(0, 1, 80, 25);
             dos::window(1, 1, 81, 25);
             dos::window(5, 6, 4, 8);
             dos::window(1, 9, 80, 8);
             dos::cputs("abcdef");
         },
         2,
         2,
         {{10, 5, "abcde"}, {10, 6, "f"}}},
        {"clrscr clears only the window and homes the cursor",
         [] {
             dos::cputs("xxxxxxxxxx");
             dos::window(3, 1, 5, 2);
             dos::clrscr();
         },
         1,
         1,
         {{1, 1, "xx   xxxxx"}}},
    };
    // The reset before each case brings back the full-screen window, the cursor position and an
    // empty screen, so the order of the cases does not matter.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        dos::sim::reset();
        f.tun();
        EXPECT_EQ(dos::wherex(), f.x);
        EXPECT_EQ(dos::wherey(), f.y);
        for (const auto& [x, y, s] : f.texte) EXPECT_EQ(zeichen_ab(x, y, static_cast<int>(s.size())), s);
    }
}

TEST(Textbild, FarbenUndGlocke) {
    dos::sim::reset();
    dos::textcolor(15);
    dos::textbackground(12);  // only the low three bits count: red
    dos::cputs("a");
    dos::textcolor(0x1E);    // colour 14
    dos::textbackground(9);  // blue
    dos::cputs("b\a");
    // The attribute is background times 16 plus foreground: 12 & 7 = 4 with 15 gives 4F, 9 & 7 = 1
    // with 14 gives 1E. The third cell keeps 07 because the bell only counts and writes no cell.
    EXPECT_EQ(attr(1, 1), 0x4F);
    EXPECT_EQ(attr(2, 1), 0x1E);
    EXPECT_EQ(attr(3, 1), 0x07);
    EXPECT_EQ(bild().glocken, 1u);
    EXPECT_EQ(dos::wherex(), 3);
    EXPECT_EQ(dos::sim::attrs_dump().substr(0, 6), "4F1E07");
}

TEST(Textbild, StandardausgabeScrolltAmUnterenRand) {
    dos::sim::reset();
    dos::gotoxy(1, 20);
    dos::textbackground(1);
    dos::cputs("Zeile zwanzig");
    dos::gotoxy(1, 21);
    dos::textcolor(7);
    dos::textbackground(0);
    // The programs make room below the cursor this way.
    for (int i = 0; i < 12; ++i) dos::printf("\n");
    // From row 21 four newlines reach row 25 and the other eight scroll, so the text of row 20 is
    // now in row 12.
    EXPECT_EQ(dos::wherey(), 25);
    EXPECT_EQ(dos::wherex(), 1);
    EXPECT_EQ(zeichen_ab(1, 12, 13), "Zeile zwanzig");
    EXPECT_EQ(attr(1, 12), 0x17);
    EXPECT_EQ(attr(1, 25), 0x07);

    // Text on standard output keeps the colour of the cells it lands on.
    dos::gotoxy(1, 12);
    // The conio colours are 7 on 0 by now; the cells keep 17 all the same.
    dos::printf("ZEILE");
    EXPECT_EQ(zeichen_ab(1, 12, 13), "ZEILE zwanzig");
    EXPECT_EQ(attr(1, 12), 0x17);

    // A new line in the bottom row scrolls; the new row takes the cursor cell's colour.
    dos::gotoxy(1, 25);
    dos::textbackground(4);
    dos::cputs("rot");
    dos::gotoxy(1, 25);
    // The "x" replaces the "r", and the cursor then stands on the "o" with colour 47, which the
    // new bottom row takes over. Unlike cputs, standard output goes back to column 1 on a newline.
    dos::printf("x\n");
    EXPECT_EQ(zeichen_ab(1, 24, 3), "xot");
    EXPECT_EQ(attr(1, 25), 0x47);
    EXPECT_EQ(dos::wherey(), 25);
    EXPECT_EQ(dos::wherex(), 1);

    // Wrap at column 80.
    dos::gotoxy(79, 10);
    // Columns 79 and 80 take "ab"; "c" continues in column 1 of the next row.
    dos::printf("abc");
    EXPECT_EQ(zeichen_ab(79, 10, 2), "ab");
    EXPECT_EQ(zeichen(1, 11), 'c');
    EXPECT_EQ(dos::wherex(), 2);
    EXPECT_EQ(dos::wherey(), 11);

    // Only what went through printf is here: the cputs texts are missing, and the wrap at column
    // 80 adds no newline.
    EXPECT_EQ(dos::sim::take_stdout(), std::string(12, '\n') + "ZEILEx\nabc");
}

TEST(Textbild, StandardausgabeAlsKlartext) {
    dos::sim::reset();
    // The literal is split because a hex escape takes every hex digit that follows: in one piece
    // the "e" would belong to \xE1.
    dos::printf(
        "Gr\x81\xE1"
        "e %d\n",
        3);
    dos::puts_stdout("\xC9\xCD\xBB\x1E\r\n");
    dos::cputs("conio bleibt auf dem Schirm");
    EXPECT_EQ(dos::sim::take_stdout(), "Grüße 3\n╔═╗▲\r\n");
    // Taking the output also empties it.
    EXPECT_EQ(dos::sim::take_stdout(), "");
}

TEST(Textbild, GetsMitEchoUndKorrektur) {
    dos::sim::reset();
    dos::gotoxy(1, 5);
    // Backspace removes the "c". {Up} arrives as 0 and 72, and 72 is also the code of "H": both
    // bytes must be swallowed, as must the control character 1F, to leave "abde".
    dos::sim::type_keys(
        "abc{BS}d{Up}\x1f"
        "e{Enter}rest");
    EXPECT_EQ(dos::gets(), "abde");
    EXPECT_EQ(zeichen_ab(1, 5, 5), "abde ");
    EXPECT_EQ(dos::wherey(), 6);
    // The echo belongs to the screen, not to standard output.
    EXPECT_EQ(dos::sim::take_stdout(), "");
    // Input ends: the line ends with what was typed.
    EXPECT_EQ(dos::gets(), "rest");
    // With no keys left gets returns an empty line instead of waiting.
    EXPECT_EQ(dos::gets(), "");
}

TEST(Textbild, Dumps) {
    dos::sim::reset();
    dos::gotoxy(1, 2);
    dos::textcolor(14);
    dos::textbackground(1);
    dos::cputs("\xC9\xCD \x84  ");
    std::string screen = dos::sim::screen_dump();
    std::vector<std::string> zeilen;
    std::istringstream ein(screen);
    for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
    ASSERT_EQ(zeilen.size(), 25u);
    EXPECT_EQ(zeilen[0], "");
    EXPECT_EQ(zeilen[1], "╔═ ä");  // trailing blanks dropped, even coloured ones
    std::string attrs = dos::sim::attrs_dump();
    // A row is 80 cells of two hex digits and a newline, 161 characters, so offset 161 is the
    // start of row 2.
    ASSERT_EQ(attrs.size(), 25u * 161);
    // Six written cells, the two trailing blanks included, then the first untouched one: the
    // colour dump keeps what the text dump drops.
    EXPECT_EQ(attrs.substr(161, 14), "1E1E1E1E1E1E07");
    EXPECT_EQ(attrs.substr(0, 4), "0707");
}

// ---- code page 437 --------------------------------------------------------------------

TEST(Cp437, Tabelle) {
    const std::pair<int, const char*> faelle[] = {
        {0x84, "ä"}, {0x94, "ö"}, {0x81, "ü"}, {0x8E, "Ä"},      {0x99, "Ö"}, {0x9A, "Ü"}, {0xE1, "ß"},
        {0xC9, "╔"}, {0xBB, "╗"}, {0xC8, "╚"}, {0xBC, "╝"},      {0xBA, "║"}, {0xCD, "═"}, {0xDA, "┌"},
        {0xC4, "─"}, {0xB3, "│"}, {0xC7, "╟"}, {0xB6, "╢"},      {0xD1, "╤"}, {0xCF, "╧"}, {0xDB, "█"},
        {0xDD, "▌"}, {0xDE, "▐"}, {0xAF, "»"}, {30, "▲"},        {31, "▼"},   {1, "☺"},    {7, "•"},
        {13, "♪"},   {127, "⌂"},  {0xF8, "°"}, {0xFF, "\u00A0"}, {'A', "A"},  {0, " "},
    };
    for (auto [code, utf8] : faelle) EXPECT_STREQ(dos::cp437_utf8(static_cast<unsigned char>(code)), utf8) << code;
    // Every character finds its way back (keys typed as UTF-8).
    for (int c = 1; c < 256; ++c) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(dos::cp437_utf8(static_cast<unsigned char>(c)));
        // Decodes the UTF-8 by hand, by the first byte: below 80 one byte, below E0 two, otherwise
        // three. For example C3 A4 gives (3 << 6) | 24 hex = E4, the "ä".
        uint32_t cp = p[0] < 0x80   ? p[0]
                      : p[0] < 0xE0 ? ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu)
                                    : ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        // Printable ASCII is left out of the way back; the codes 1 to 31 and 127 to 255 are
        // checked.
        if (c >= 32 && c < 127) continue;
        EXPECT_EQ(dos::text::unicode_cp437(cp), c);
    }
    // In running text the characters that act stay themselves.
    EXPECT_EQ(dos::cp437_to_utf8("a\x07\b\t\n\r\x1F"), "a\x07\b\t\n\r▼");
}

// The bytes of a text with its closing NUL, as sizeof sees them.
template <std::size_t N>
std::string feld(const char (&text)[N]) {
    // The length is given so that NUL bytes inside the text and the closing one count. Without it
    // the string would end at the first NUL, and "a\0ä" would compare as "a".
    return std::string(text, N);
}

// The programs' texts are written in UTF-8 and are code page 437 in the
// program, byte for byte what the escapes gave, sizeof included.
TEST(Cp437, TexteImProgramm) {
    // Where a piece ends after \x99, the next begins with "ff", which are hex digits and would be
    // read as part of the escape.
    const std::pair<std::string, std::string> faelle[] = {
        {feld("fällig"_cp437), feld("f\x84llig")},
        // one text of several pieces, the suffix on the last
        {feld("Fehler beim Ö"
              "ffnen %s."_cp437),
         feld("Fehler beim \x99"
              "ffnen %s.")},
        {feld("ÄÖÜäöüß"_cp437), feld("\x8E\x99\x9A\x84\x94\x81\xE1")},
        {feld("▲▼»█▌▐±"_cp437), feld("\x1E\x1F\xAF\xDB\xDD\xDE\xF1")},
        // ASCII and the characters that act stay as they are
        {feld("\n\r\t\x1b[0m 100%"_cp437), feld("\n\r\t\x1b[0m 100%")},
        {feld("\u00A0⌂☺"_cp437), feld("\xFF\x7F\x01")},
        {feld("a\0ä"_cp437), feld("a\0\x84")},
        {feld(""_cp437), feld("")},
    };
    for (const auto& [text, bytes] : faelle) EXPECT_EQ(text, bytes);
    EXPECT_EQ(u'█'_cp437, '\xDB');
    EXPECT_EQ(u'Ä'_cp437, '\x8E');
    EXPECT_EQ(u'A'_cp437, 'A');
}

// Each character of the table converts back to its own code when a text is
// compiled: no character stands for two codes, none is the start of another.
TEST(Cp437, JedesZeichenEinCode) {
    // The conversion runs in the compiler, as it does for the programs' texts. Entry 0 stays
    // unused, since a NUL ends a text.
    constexpr std::array<int, 256> zurueck = []() consteval {
        std::array<int, 256> r{};
        for (int c = 1; c < 256; ++c) {
            const char* u = dos::cp437_tabelle[c];
            std::size_t n = 0;
            while (u[n] != '\0') ++n;
            std::size_t i = 0;
            // The length passed includes the NUL, as for a literal. zeichen moves i past the bytes
            // it used; if that is not the whole character, -1 is stored, which equals no code and
            // fails the check below.
            r[c] = static_cast<unsigned char>(dos::cp437_intern::zeichen(u, n + 1, i));
            if (i != n) r[c] = -1;
        }
        return r;
    }
    ();
    for (int c = 1; c < 256; ++c) EXPECT_EQ(zurueck[c], c) << dos::cp437_tabelle[c];
}

// Paths come from the file system as UTF-8 and are shown as code page 437.
TEST(Cp437, PfadAusUtf8) {
    // Each character that cannot be shown becomes one "?": the three bytes of the euro sign give
    // one, the two stray bytes give two.
    const struct {
        std::string utf8, cp437;
    } faelle[] = {
        {"/home/j\xC3\xB6rg/taktboot.DAT", "/home/j\x94rg/taktboot.DAT"},
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", "\x8E\x99\x9A\xE1"},
        {"\xE2\x82\xAC", "?"},  // euro sign: not in code page 437
        {"a\xC3", "a?"},        // cut-off sequence
        {"\xFF\x80"
         "b",
         "??b"},  // bytes that start no character
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(dos::utf8_to_cp437(f.utf8), f.cp437) << f.utf8;
        // A "?" has lost its original character, so only the other cases can be converted back.
        if (f.cp437.find('?') == std::string::npos) {
            EXPECT_EQ(dos::cp437_to_utf8(f.cp437), f.utf8);
        }
    }
}

// ---- simulated clock --------------------------------------------------------------------

std::string uhr_text() {
    // Reads the clock through the same two calls the programs use and gives day, month, year, then
    // the time down to hundredths.
    dos::date d;
    dos::time t;
    dos::getdate(&d);
    dos::gettime(&t);
    char s[40];
    std::snprintf(s, sizeof s, "%02d.%02d.%04d %02u:%02u:%02u.%02u", d.da_day, d.da_mon, d.da_year, t.ti_hour, t.ti_min,
                  t.ti_sec, t.ti_hund);
    return s;
}

TEST(SimUhr, LaeuftUeberTagMonatJahr) {
    struct Fall {
        const char* at;
        // Must be 64 bits wide: 40 days are 3,456,000,000 ms, more than a signed 32-bit number
        // holds.
        int64_t ms;
        const char* danach;
    } faelle[] = {
        {"1997-01-15T08:00:00.00", 0, "15.01.1997 08:00:00.00"},
        {"1997-01-15T08:00:00.00", 1234, "15.01.1997 08:00:01.23"},
        {"1997-03-29T23:59:59.99", 10, "30.03.1997 00:00:00.00"},
        {"1997-01-31T23:59:59.00", 1000, "01.02.1997 00:00:00.00"},
        {"1996-02-28T23:00:00.00", 3600000, "29.02.1996 00:00:00.00"},
        {"1997-02-28T23:00:00.00", 3600000, "01.03.1997 00:00:00.00"},
        {"2000-02-28T12:00:00.00", 86400000, "29.02.2000 12:00:00.00"},
        {"2100-02-28T12:00:00.00", 86400000, "01.03.2100 12:00:00.00"},
        {"1999-12-31T23:59:59.50", 600, "01.01.2000 00:00:00.10"},
        {"1997-01-15T08:00:00", 40 * 86400000LL, "24.02.1997 08:00:00.00"},
    };
    // The cases cross the end of a day, month and year. 1234 ms show as 01.23, as the clock cuts
    // off to hundredths. 2000 has a 29 February and 2100 has none, by the rule for full centuries.
    for (const auto& f : faelle) {
        dos::sim::reset(f.at);
        dos::sim::advance(f.ms);
        EXPECT_EQ(uhr_text(), f.danach) << f.at << " + " << f.ms;
    }
}

TEST(SimUhr, StellenLaeuftWeiterUndWirdProtokolliert) {
    dos::sim::reset("1997-01-15T08:00:00.00");
    dos::time t{};
    t.ti_hour = 23;
    t.ti_min = 59;
    t.ti_sec = 59;
    t.ti_hund = 95;
    ASSERT_EQ(dos::settime(&t), 0);
    EXPECT_EQ(uhr_text(), "15.01.1997 23:59:59.95");  // a read right after the set
    // 50 ms after 23:59:59.95 it is midnight, so the date moves on from the 15th to the 16th.
    dos::delay(50);
    EXPECT_EQ(uhr_text(), "16.01.1997 00:00:00.00");
    dos::date d{};
    d.da_year = 1996;
    d.da_mon = 2;
    d.da_day = 29;
    ASSERT_EQ(dos::setdate(&d), 0);
    // Setting the date leaves the time of day as it was.
    EXPECT_EQ(uhr_text(), "29.02.1996 00:00:00.00");
    dos::bioskey(1);  // a poll is one millisecond; reading the clock is none
    dos::bioskey(1);
    dos::gettime(&t);
    // The delay of 50 ms and two polls. This counter measures the run of the machine and does not
    // jump when date or time is set.
    EXPECT_EQ(dos::sim::now_ms(), 52);
    EXPECT_EQ(dos::sim::clock_log(), "settime 23:59:59.95\nsetdate 29.02.1996\n");
}

TEST(SimUhr, UngueltigOderVerweigert) {
    dos::sim::reset();
    struct Fall {
        int h, m, s, hu;
    } zeiten[] = {{24, 0, 0, 0}, {12, 60, 0, 0}, {12, 0, 60, 0}, {12, 0, 0, 100}};
    for (auto z : zeiten) {
        // The fields are in the order minute, hour, hundredths, second, so the case's values are
        // rearranged here.
        dos::time t{static_cast<unsigned char>(z.m), static_cast<unsigned char>(z.h), static_cast<unsigned char>(z.hu),
                    static_cast<unsigned char>(z.s)};
        EXPECT_EQ(dos::settime(&t), -1);
        EXPECT_NE(std::string(dos::clock_error()).find("ungültig"_cp437), std::string::npos);
    }
    // Days that do not exist, a month 13, a day 0, and the years just outside 1980 to 2099. The
    // simulated clock itself can run in 2100; only setting it there is refused.
    struct DFall {
        int t, m, j;
    } daten[] = {{29, 2, 1997}, {31, 4, 1997}, {1, 13, 1997}, {0, 1, 1997}, {1, 1, 1979}, {1, 1, 2100}};
    for (auto d : daten) {
        dos::date x{static_cast<int16_t>(d.j), static_cast<signed char>(d.t), static_cast<signed char>(d.m)};
        EXPECT_EQ(dos::setdate(&x), -1) << d.t << "." << d.m << "." << d.j;
    }
    dos::sim::set_clock_denied(true);
    // 09:00 is a valid time, so the refusal comes from the missing permission alone.
    dos::time t{0, 9, 0, 0};
    EXPECT_EQ(dos::settime(&t), -1);
    EXPECT_STREQ(dos::clock_error(), "Die Systemuhr darf nicht gestellt werden (keine Berechtigung).");
    // None of the refused calls has moved the clock or left an entry in the log.
    EXPECT_EQ(uhr_text(), "15.01.1997 08:00:00.00");
    EXPECT_EQ(dos::sim::clock_log(), "");
}

// ---- script ---------------------------------------------------------------------------------

void mit_script(const std::string& script) {
    // Sets the machine up with the script's events from 08:00. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    dos::sim::Einstellung e;
    ASSERT_TRUE(dos::sim::zeitpunkt_lesen("1997-01-15T08:00:00.00", e.start_ms));
    e.stdout_sammeln = true;
    std::vector<dos::sim::Ereignis> ereignisse;
    std::string fehler;
    ASSERT_TRUE(dos::sim::script_lesen(script, ereignisse, fehler)) << fehler;
    dos::sim::einrichten(e, std::move(ereignisse));
}

TEST(SimScript, TastenKommenZuIhrerZeit) {
    mit_script("# comment\n\nwait 100\nkey ab\nwait 50\nkey {Enter}\n");
    // This poll costs 1 ms and finds nothing, since the first key is due at 100. getch then moves
    // the clock to exactly 100, not 101.
    EXPECT_EQ(dos::bioskey(1), 0);
    EXPECT_EQ(dos::getch(), 'a');  // getch waits until the key is there
    EXPECT_EQ(dos::sim::now_ms(), 100);
    EXPECT_EQ(dos::getch(), 'b');
    // Between two keys the input has not ended: the Enter at 150 is still to come.
    EXPECT_FALSE(dos::input_ended());
    EXPECT_EQ(dos::getch(), 13);
    EXPECT_EQ(dos::sim::now_ms(), 150);
    EXPECT_TRUE(dos::input_ended());
}

TEST(SimScript, LeerenVerwirftNurFrueheTasten) {
    mit_script("key 12\nwait 50\nkey 3\n");
    // "key 12" means the two keys 1 and 2, both due at 0. They are in the buffer at 10 ms and
    // flushed; the 3 arrives at 50 and is not touched.
    dos::delay(10);
    dos::flush_keys();
    EXPECT_EQ(dos::getch(), '3');
    EXPECT_EQ(dos::sim::now_ms(), 50);
}

TEST(SimScript, EingabeZuEnde) {
    mit_script("key x\n");
    EXPECT_EQ(dos::getch(), 'x');
    EXPECT_TRUE(dos::input_ended());
    int64_t vorher = dos::sim::now_ms();
    // After the script's end getch gives Escape each time it is asked here, so a program waiting
    // for a key can leave its loops.
    EXPECT_EQ(dos::getch(), 27);  // at once, no waiting
    // A poll reports a key as well, so a loop that polls until one arrives also ends.
    EXPECT_NE(dos::bioskey(1), 0);
    dos::flush_keys();  // ends
    EXPECT_EQ(dos::getch(), 27);
    EXPECT_LE(dos::sim::now_ms() - vorher, 5);
}

TEST(SimScript, MausUndTastenNamen) {
    mit_script(
        "move 5 6\nwait 10\nclick 100 200\ndown right\nwait 5\nup right\n"
        "key {Esc}{BS}{Tab}{Space}{Up}{F1}{x84}ü\n");
    // An event due at 0 has taken effect before the clock moves at all.
    EXPECT_EQ(dos::sim::maus().x, 5);
    dos::sim::advance(10);
    EXPECT_EQ(dos::sim::maus().x, 100);
    EXPECT_EQ(dos::sim::maus().y, 200);
    EXPECT_TRUE(dos::sim::maus().links);
    // The click starts at 10 and lasts 100 ms: at 109 the button is still down, at 110 it is up.
    // The click's duration counts in the script's time, so "down right" follows at 110 and "up
    // right" at 115.
    dos::sim::advance(99);
    EXPECT_TRUE(dos::sim::maus().links);
    dos::sim::advance(1);  // held for 100 ms, then the right button goes down
    EXPECT_FALSE(dos::sim::maus().links);
    EXPECT_TRUE(dos::sim::maus().rechts);
    dos::sim::advance(5);
    EXPECT_FALSE(dos::sim::maus().rechts);
    std::vector<int> codes;
    while (!dos::input_ended()) codes.push_back(dos::getch());
    // {Up} and {F1} give two codes each, a 0 and then the key's own number; {x84} passes the byte
    // as it is, and the ü typed as UTF-8 becomes 81 hex.
    EXPECT_EQ(codes, (std::vector<int>{27, 8, 9, 32, 0, 72, 0, 59, 0x84, 0x81}));
}

TEST(SimScript, Fehler) {
    const std::pair<const char*, const char*> faelle[] = {
        {"wait -1\n", "script line 1"},  {"\nkey {Nope}\n", "script line 2"},
        {"move 1\n", "script line 1"},   {"down middle\n", "script line 1"},
        {"jump 3\n", "unknown command"}, {"key {Enter\n", "unclosed"},
        {"snap\n", "file name"},
    };
    for (auto [script, meldung] : faelle) {
        std::vector<dos::sim::Ereignis> e;
        std::string fehler;
        EXPECT_FALSE(dos::sim::script_lesen(script, e, fehler)) << script;
        EXPECT_NE(fehler.find(meldung), std::string::npos) << fehler;
    }
}

// ---- replace_file ---------------------------------------------------------------------------

struct Ordner {
    std::string pfad;
    Ordner() {
        std::string v = (fs::temp_directory_path() / "taktwart-datei-XXXXXX").string();
        pfad = ::mkdtemp(v.data());
        ::chmod(pfad.c_str(), 0755);
    }
    ~Ordner() {
        ::chmod(pfad.c_str(), 0755);
        fs::remove_all(pfad);
    }
    std::string lesen(const std::string& name) const {
        std::ifstream f(pfad + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::vector<std::string> namen() const {
        std::vector<std::string> n;
        for (auto& e : fs::directory_iterator(pfad)) n.push_back(e.path().filename().string());
        // A directory is read in no fixed order; sorting makes the list comparable.
        std::sort(n.begin(), n.end());
        return n;
    }
};

// Runs f as an unprivileged user when we are root (root may write anywhere).
bool als_nutzer(const std::function<bool()>& f) {
    // Without root f runs in this process. Otherwise a child runs it, and only its result comes
    // back, as the exit code: a failed change of user (2) or a death by signal counts as false.
    if (::geteuid() != 0) return f();
    pid_t pid = ::fork();
    if (pid == 0) {
        // The group must change while the process is still root.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(f() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ReplaceFile, ErsetztUndHinterlaesstNichts) {
    Ordner o;
    const std::string pfad = o.pfad + "/TAKTWART.DAT";
    ASSERT_TRUE(dos::replace_file(pfad, "eins\r\n"));
    EXPECT_EQ(o.lesen("TAKTWART.DAT"), "eins\r\n");
    struct stat st {};
    ::stat(pfad.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0664u);  // every new file alike, whatever the umask
    ::chmod(pfad.c_str(), 0640);
    ASSERT_TRUE(dos::replace_file(pfad, "zwei\r\n"));
    EXPECT_EQ(o.lesen("TAKTWART.DAT"), "zwei\r\n");
    ::stat(pfad.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the old file's permissions stay
    EXPECT_EQ(o.namen(), std::vector<std::string>{"TAKTWART.DAT"});

    // A link keeps being a link to the replaced file.
    fs::create_symlink(pfad, o.pfad + "/link.DAT");
    ASSERT_TRUE(dos::replace_file(o.pfad + "/link.DAT", "drei\r\n"));
    EXPECT_TRUE(fs::is_symlink(o.pfad + "/link.DAT"));
    EXPECT_EQ(o.lesen("TAKTWART.DAT"), "drei\r\n");

    EXPECT_FALSE(dos::replace_file(o.pfad + "/fehlt/X.DAT", "x"));
    EXPECT_FALSE(dos::replace_file(o.pfad, "x"));  // a directory is no file
}

// Two reasons for a refusal, one at a time: first the directory admits no new file, then the
// directory is open but the file is write-protected. In both cases the old content must remain.
TEST(ReplaceFile, AlteDateiBleibtWennNichtSchreibbar) {
    Ordner o;
    const std::string pfad = o.pfad + "/TAKTBOOT.DAT";
    ASSERT_TRUE(dos::replace_file(pfad, "alt\r\n"));
    ::chown(pfad.c_str(), 65534, 65534);
    ::chown(o.pfad.c_str(), 0, 0);
    ::chmod(o.pfad.c_str(), 0555);  // no new file can be made beside it
    // The refusal is turned into true inside the child, so a child that could not become nobody
    // fails the test instead of passing for a refused save.
    EXPECT_TRUE(als_nutzer([&] { return !dos::replace_file(pfad, "neu\r\n"); }));
    ::chmod(o.pfad.c_str(), 0777);
    ::chmod(pfad.c_str(), 0444);  // the file itself is write-protected
    // In a directory with 0777 nobody could put another file in this one's place, so the refusal
    // has to come from a check of the file's own mode.
    EXPECT_TRUE(als_nutzer([&] { return !dos::replace_file(pfad, "neu\r\n"); }));
    EXPECT_EQ(o.lesen("TAKTBOOT.DAT"), "alt\r\n");
    EXPECT_EQ(o.namen(), std::vector<std::string>{"TAKTBOOT.DAT"});
}

TEST(ReplaceFile, AbbruchWaehrendDesSpeicherns) {
    // Ctrl-C or a kill in the middle of a save: the save still ends as a whole
    // and leaves no temporary file behind.
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        Ordner o;
        const std::string pfad = o.pfad + "/TAKTBOOT.DAT";
        ASSERT_TRUE(dos::replace_file(pfad, "alt\r\n"));
        // 64 << 20 is 67,108,864 bytes.
        const std::string neu(64 << 20, 'x');  // long enough to be caught while it is written
        pid_t pid = ::fork();
        // The child takes the signal's default action, even if this process was started with the
        // signal ignored; otherwise it would not die of it.
        if (pid == 0) {
            ::signal(sig, SIG_DFL);
            ::_exit(dos::replace_file(pfad, neu) ? 0 : 1);
        }
        bool gesehen = false;
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!gesehen && std::chrono::steady_clock::now() < ende) {
            // A second name in the directory is the temporary file, so the save is under way. If
            // the child ends first, waitpid collects it and the loop stops; after 20 seconds it
            // gives up.
            if (o.namen().size() > 1)
                gesehen = true;
            else if (::waitpid(pid, nullptr, WNOHANG) == pid)
                break;
        }
        // Sent only when the save was seen running: otherwise the child may already be collected
        // and its number no longer belong to it.
        if (gesehen) ::kill(pid, sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Comes after waitpid, so no child is left running. The skip leaves the whole test, the
        // remaining signal included.
        if (!gesehen) GTEST_SKIP() << "the save ended before it could be interrupted";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);  // the signal still ends the process
        EXPECT_EQ(o.namen(), std::vector<std::string>{"TAKTBOOT.DAT"});
        // The full new size although the signal came during the writing: it takes effect only
        // after the file has been replaced.
        EXPECT_EQ(fs::file_size(pfad), neu.size());
    }
}

}  // namespace
