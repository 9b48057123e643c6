// What a graphical program needs from the desktop beyond its window: a window
// icon, and its last word in a message box when nobody sees a terminal.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace dos::host {

// The window icon: seite x seite pixels, 0xAARRGGBB, row by row; the pixels
// must live as long as the program. Set before graphics mode starts.
void fenster_symbol(const uint32_t* argb, int seite);

// Turned on by the graphical program: from then on the message that ends it
// with an exit code other than 0 (what it wrote to standard output, or the
// text noted by meldung_vormerken) also appears in a message box titled
// "TAKTWART" while standard output is not a terminal. A noted text also
// becomes a journal line (the program's own fatal messages are journal lines
// already).
void meldungen_im_fenster();

// A message (code page 437) that ends the program now, beside the one the
// caller writes to standard output: a journal line, and the message box as
// above. The exit that follows shows nothing more.
void meldung_fenster(const std::string& text);

// A German text for the ending message box in place of what went to standard
// output (which stays as it is), e.g. when graphics mode could not start.
void meldung_vormerken(const std::string& text);

// dos::exit calls this before the terminal is restored.
void meldung_beim_ende(int code);

namespace sdl {
// Gives a new window the icon of fenster_symbol, if any.
void symbol_anbringen(SDL_Window* fenster);
}  // namespace sdl

}  // namespace dos::host
