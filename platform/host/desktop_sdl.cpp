// The graphics part of the desktop: the window icon, the message box that
// shows the graphical program's last word, and quiet while SDL looks for a
// display.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host/desktop.h"
#include "platform/host/host.h"

namespace dos::host {

namespace {

const uint32_t* g_symbol = nullptr;
int g_symbol_seite = 0;

// Works without a window of the program's own; where there is no display at
// all it fails at once, and the journal line has the message.
void box(const std::string& utf8) {
    const int alt = sdl::stderr_still();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "TAKTWART", utf8.c_str(), nullptr);
    sdl::stderr_zurueck(alt);
}

bool gesetzt(const char* name) {
    const char* wert = std::getenv(name);
    return wert && *wert;
}

}  // namespace

void fenster_symbol(const uint32_t* argb, int seite) {
    g_symbol = argb;
    g_symbol_seite = seite;
}

void meldungen_im_fenster() { meldungen_zeigen_mit(box); }

namespace sdl {

void symbol_anbringen(SDL_Window* fenster) {
    if (!g_symbol || g_symbol_seite <= 0) return;
    SDL_Surface* bild =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(g_symbol), g_symbol_seite, g_symbol_seite, 32,
                                           g_symbol_seite * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!bild) return;
    SDL_SetWindowIcon(fenster, bild);
    SDL_FreeSurface(bild);
}

int stderr_still() {
    const int leer = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (leer < 0) return -1;
    const int alt = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (alt >= 0 && ::dup2(leer, 2) < 0) {
        ::close(alt);
        ::close(leer);
        return -1;
    }
    ::close(leer);
    return alt;
}

void stderr_zurueck(int alt) {
    if (alt < 0) return;
    ::dup2(alt, 2);
    ::close(alt);
}

std::string anzeige_fehlt_grund() {
    if (!gesetzt("DISPLAY") && !gesetzt("WAYLAND_DISPLAY")) return "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt";
    if (!gesetzt("DISPLAY") && !gesetzt("XDG_RUNTIME_DIR"))
        return "WAYLAND_DISPLAY ist gesetzt, XDG_RUNTIME_DIR aber nicht";
    if (gesetzt("DISPLAY"))
        return std::string("die Anzeige ") + std::getenv("DISPLAY") + " antwortet nicht oder l\x84sst niemanden zu";
    return std::string("die Anzeige ") + std::getenv("WAYLAND_DISPLAY") + " antwortet nicht";
}

}  // namespace sdl

}  // namespace dos::host
