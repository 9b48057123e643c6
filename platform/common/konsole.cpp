// The console routines of the run-time library on the shared screen model.
// Keys and the clock come from the machine (host or sim).
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/common/textbild.h"
#include "platform/dos.h"

namespace dos {

namespace {

std::string formatieren(const char* fmt, va_list ap) {
    char puffer[512];
    va_list kopie;
    va_copy(kopie, ap);
    int n = std::vsnprintf(puffer, sizeof puffer, fmt, kopie);
    va_end(kopie);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof puffer) return std::string(puffer, static_cast<size_t>(n));
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(s.data(), s.size(), fmt, ap);
    s.resize(static_cast<size_t>(n));
    return s;
}

// Long enough for any path a user would type; the rest of a longer line is dropped.
constexpr size_t ZEILE_MAX = 4096;

void echo(const char* s) {
    for (; *s; ++s) text::stdout_zeichen(static_cast<unsigned char>(*s), true);
}

}  // namespace

void window(int left, int top, int right, int bottom) { text::fenster_setzen(left, top, right, bottom); }

void gotoxy(int x, int y) { text::gehe_zu(x, y); }

int wherex() { return text::bild().x - text::bild().links + 1; }
int wherey() { return text::bild().y - text::bild().oben + 1; }

void textcolor(int color) {
    text::Bild& b = text::bild();
    b.attr = static_cast<uint8_t>((b.attr & 0x70) | (color & 0x0F));
}

void textbackground(int color) {
    text::Bild& b = text::bild();
    b.attr = static_cast<uint8_t>((b.attr & 0x0F) | ((color & 0x07) << 4));
}

int putch(int c) {
    text::conio_zeichen(static_cast<unsigned char>(c));
    return static_cast<unsigned char>(c);
}

int cputs(const char* s) {
    int letztes = 0;
    for (; s && *s; ++s) {
        letztes = static_cast<unsigned char>(*s);
        text::conio_zeichen(static_cast<unsigned char>(*s));
    }
    return letztes;
}

int cprintf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = formatieren(fmt, ap);
    va_end(ap);
    for (unsigned char c : s) text::conio_zeichen(c);
    return static_cast<int>(s.size());
}

void clrscr() { text::fenster_loeschen(); }

void _setcursortype(int type) { text::cursor_typ_setzen(type); }

int printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = formatieren(fmt, ap);
    va_end(ap);
    for (unsigned char c : s) text::stdout_zeichen(c);
    return static_cast<int>(s.size());
}

int puts_stdout(const char* s) {
    for (; s && *s; ++s) text::stdout_zeichen(static_cast<unsigned char>(*s));
    return 0;
}

// A typed line as DOS reads it: echo on the screen at the cursor, Backspace
// erases, Escape discards the line, Enter ends it. Once input has ended the
// line ends with what was typed.
std::string gets(bool* mit_enter) {
    std::string zeile;
    if (mit_enter) *mit_enter = false;
    for (;;) {
        if (input_ended()) break;
        int c = getch();
        if (c == TASTE_ERWEITERT) {  // extended key: its scan code follows, no text
            getch();
            continue;
        }
        if (c == TASTE_ENTER || c == 10) {
            if (mit_enter) *mit_enter = true;
            break;
        }
        if (c == TASTE_ESC) {
            if (input_ended()) break;
            for (size_t i = 0; i < zeile.size(); ++i) echo("\b \b");
            zeile.clear();
            continue;
        }
        if (c == TASTE_BS) {
            if (!zeile.empty()) {
                zeile.pop_back();
                echo("\b \b");
            }
            continue;
        }
        if (c < 32 || zeile.size() >= ZEILE_MAX) continue;
        zeile += static_cast<char>(c);
        text::stdout_zeichen(static_cast<unsigned char>(c), true);
    }
    text::stdout_zeichen('\n', true);
    return zeile;
}

}  // namespace dos
