// What a graphical program needs from the desktop beyond its window: a window
// icon, and its last word in a message box when nobody sees a terminal. The
// program entry sets both up through platform/host/host.h; this is what the
// host modules use of it.
#pragma once

#include <string>

struct SDL_Window;

namespace dos::host {

// From meldungen_im_fenster on (the graphics part): box shows the ending
// message (UTF-8, trimmed) while standard output is not a terminal.
void meldungen_zeigen_mit(void (*box)(const std::string& utf8));

// A message (code page 437) that ends the program now, beside the one the
// caller writes to standard output: a journal line, and the message box of
// meldungen_im_fenster (platform/host/host.h). The exit that follows shows nothing more.
void meldung_fenster(const std::string& text);

// A German text for the ending message box in place of what went to standard
// output (which stays as it is), e.g. when graphics mode could not start.
void meldung_vormerken(const std::string& text);

// dos::exit calls this before the terminal is restored.
void meldung_beim_ende(int code);

namespace sdl {
// Gives a new window the icon of fenster_symbol, if any.
void symbol_anbringen(SDL_Window* fenster);

// From stderr_still() to stderr_zurueck(its result), what the libraries
// under SDL write to standard error (Wayland's and SDL's own complaints while
// it looks for a display) goes nowhere: the user reads the program's message
// only.
int stderr_still();
void stderr_zurueck(int alt);

// Why no display could be found, in German (code page 437), for the message
// that ends the program.
std::string anzeige_fehlt_grund();
}  // namespace sdl

}  // namespace dos::host
