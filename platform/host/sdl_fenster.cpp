// The graphics screen of the real machine: an SDL2 window showing the
// 640 x 480 framebuffer, scaled by the largest whole factor that fits the
// display. The window is presented only when the picture or the pointer
// changed, at the programs' polling points (window_nachsehen); its keys go to
// the key buffer, its mouse to the mouse driver. The close button is a press
// of the right mouse button, the programs' cancel and exit.
//
// On X the picture goes to the window through the X connection itself: the
// rectangles that changed (a blinking cursor's few rows, the clock's digits)
// as images, then one flush, and no reply is awaited. SDL's own present sends
// the whole window and waits for the server each time. Elsewhere (another
// display, a visual of another kind) SDL's renderer shows it.
//
// Asking SDL for events reads the X connection (several system calls), so a
// poll of a waiting loop asks it only when it can have something: the wait saw
// it readable, Xlib holds events already (a flush reads what has come), the
// window itself used it (SDL's present or a pointer warp reads replies and
// with them events), or input came a moment ago (SDL hands on a focus change
// only at a later pump). Once a second it is asked all the same, for what SDL
// does by the clock (the screen saver).
#include "platform/host/sdl_fenster.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/grafik_intern.h"
#include "platform/common/grafik_maus.h"
#include "platform/common/tastenpuffer.h"
#include "platform/common/textbild.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host/desktop.h"
#include "platform/host/intern.h"

namespace dos::host::sdl {

namespace {

// How long the close button holds the right button down.
constexpr long long SCHLIESSEN_MS = 100;
// A press counts as held at least this long: the programs read the buttons
// several times for one click (the wait loop, then the click handler), and a
// synthetic click releases at once. Shorter than the 100 ms of their repeats.
constexpr long long KLICK_MS = 80;
// SDL is asked at least this often.
constexpr long long SPAETESTENS_MS = 1000;

struct Fenster {
    SDL_Window* fenster = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* textur = nullptr;
    uint64_t gezeigt = 0;    // frame_version last presented
    bool neu = true;         // present even without a change (exposed, resized)
    bool zeiger_da = false;  // pointer as last presented
    int zeiger_x = -1, zeiger_y = -1;
    uint64_t bilder = 0;
    Display* xv = nullptr;     // the X connection; nullptr for another display (then always asked)
    bool benutzt = true;       // the connection was used since SDL was last asked
    long long gefragt_ms = 0;  // when SDL was last asked for events
    long long kam_ms = 0;      // when events last came
    // The picture in the texture, so that a present converts only the rows
    // that changed (a running clock changes a few of them a second).
    uint8_t bild[SCREEN_W * SCREEN_H] = {};
    uint32_t farben[16] = {};
    bool bild_gilt = false;
    // Drawn since, in the framebuffer: only there can it differ from the picture.
    grafik::Bereich gemalt{0, SCREEN_H - 1, 0, SCREEN_W - 1};
    // The software renderer draws into the window's own surface, which keeps
    // what was copied there: a present copies only the rectangles that changed.
    bool software = false;
    // What changed since the last present, in 640 x 480 coordinates.
    SDL_Rect rechtecke[SCREEN_H] = {};
    int anzahl_rechtecke = 0;
    // The window drawn through the X connection (no renderer then): its
    // picture as the window has it, scale factor by scale factor.
    Window xfenster = 0;
    Visual* xvisual = nullptr;
    int xtiefe = 0;
    GC xgc = nullptr;
    XImage* xbild = nullptr;
    std::vector<uint32_t> xpixel;
    std::vector<uint32_t> xzeilen;  // a rectangle's rows for an XCB request
    int faktor = 1;                 // each framebuffer pixel is faktor x faktor window pixels
    int rand_x = 0, rand_y = 0;     // where the picture begins in the window (centred)
    int breite = 0, hoehe = 0;      // the window's size
};

struct Maus {
    int x = SCREEN_W / 2, y = SCREEN_H / 2;
    bool links = false, rechts = false;              // held now
    bool links_offen = false, rechts_offen = false;  // pressed, not yet reported
    long long links_bis = 0, rechts_bis = 0;         // held at least until then
    bool schliessen_offen = false;
    long long schliessen_bis = 0;
};

Fenster g_f;
Maus g_m;

// The classic arrow: X black edge, o white body, hot spot top left.
const char* const PFEIL[] = {
    "X          ", "XX         ", "XoX        ", "XooX       ", "XoooX      ", "XooooX     ",
    "XoooooX    ", "XooooooX   ", "XoooooooX  ", "XooooooooX ", "XoooooXXXXX", "XooXooX    ",
    "XoX XooX   ", "XX  XooX   ", "X    XooX  ", "     XooX  ", "      XX   ",
};

constexpr int PFEIL_HOEHE = static_cast<int>(sizeof PFEIL / sizeof PFEIL[0]);

constexpr int PFEIL_BREITE = 11;

void zeiger_jetzt(bool& da, int& x, int& y) {
    da = maustreiber::sichtbar();
    x = g_m.x;
    y = g_m.y;
    maustreiber::begrenzen(x, y);
}

void ggf_praesentieren() {
    if (!g_f.fenster) return;
    bool da;
    int x, y;
    zeiger_jetzt(da, x, y);
    const bool zeiger_anders = da != g_f.zeiger_da || (da && (x != g_f.zeiger_x || y != g_f.zeiger_y));
    if (g_f.neu || zeiger_anders || frame_version() != g_f.gezeigt) praesentieren();
}

// The window's keys that are no typed characters, with the DOS code of each
// (TASTE_ERWEITERT and then `scan` for an extended key), as the terminal's
// decoder has them; Shift-Tab is an extended key of its own.
struct Sondertaste {
    SDL_Keycode taste;
    int code;
    int scan;
};

const Sondertaste sondertasten[] = {
    {SDLK_RETURN, TASTE_ENTER, 0},
    {SDLK_KP_ENTER, TASTE_ENTER, 0},
    {SDLK_BACKSPACE, TASTE_BS, 0},
    {SDLK_ESCAPE, TASTE_ESC, 0},
    {SDLK_TAB, TASTE_TAB, 0},
    {SDLK_UP, TASTE_ERWEITERT, SCAN_HOCH},
    {SDLK_DOWN, TASTE_ERWEITERT, SCAN_RUNTER},
    {SDLK_LEFT, TASTE_ERWEITERT, SCAN_LINKS},
    {SDLK_RIGHT, TASTE_ERWEITERT, SCAN_RECHTS},
    {SDLK_HOME, TASTE_ERWEITERT, SCAN_POS1},
    {SDLK_END, TASTE_ERWEITERT, SCAN_ENDE},
    {SDLK_PAGEUP, TASTE_ERWEITERT, SCAN_BILD_HOCH},
    {SDLK_PAGEDOWN, TASTE_ERWEITERT, SCAN_BILD_RUNTER},
    {SDLK_INSERT, TASTE_ERWEITERT, SCAN_EINFG},
    {SDLK_DELETE, TASTE_ERWEITERT, SCAN_ENTF},
    {SDLK_F1, TASTE_ERWEITERT, SCAN_F1},
    {SDLK_F2, TASTE_ERWEITERT, SCAN_F2},
    {SDLK_F3, TASTE_ERWEITERT, SCAN_F3},
    {SDLK_F4, TASTE_ERWEITERT, SCAN_F4},
    {SDLK_F5, TASTE_ERWEITERT, SCAN_F5},
    {SDLK_F6, TASTE_ERWEITERT, SCAN_F6},
    {SDLK_F7, TASTE_ERWEITERT, SCAN_F7},
    {SDLK_F8, TASTE_ERWEITERT, SCAN_F8},
    {SDLK_F9, TASTE_ERWEITERT, SCAN_F9},
    {SDLK_F10, TASTE_ERWEITERT, SCAN_F10},
    {SDLK_F11, TASTE_ERWEITERT, SCAN_F11},
    {SDLK_F12, TASTE_ERWEITERT, SCAN_F12},
};

void taste(const SDL_KeyboardEvent& k) {
    const SDL_Keycode s = k.keysym.sym;
    if (s == SDLK_TAB && (k.keysym.mod & KMOD_SHIFT)) {
        tastenpuffer::ablegen(TASTE_ERWEITERT);
        tastenpuffer::ablegen(SCAN_SHIFT_TAB);
        return;
    }
    for (const Sondertaste& t : sondertasten) {
        if (t.taste != s) continue;
        tastenpuffer::ablegen(t.code);
        if (t.code == TASTE_ERWEITERT) tastenpuffer::ablegen(t.scan);
        return;
    }
    if ((k.keysym.mod & KMOD_CTRL) && s >= SDLK_a && s <= SDLK_z)
        tastenpuffer::ablegen(1 + (s - SDLK_a));  // control characters, as DOS gives them
}

// Typed characters (digits, letters, '-', '.', ',' ...) in code page 437.
void getippt(const char* utf8) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        uint32_t cp;
        int n;
        if (*p < 0x80)
            cp = *p, n = 0;
        else if ((*p & 0xE0) == 0xC0)
            cp = *p & 0x1F, n = 1;
        else if ((*p & 0xF0) == 0xE0)
            cp = *p & 0x0F, n = 2;
        else
            cp = *p & 0x07, n = 3;
        ++p;
        for (; n > 0 && (*p & 0xC0) == 0x80; --n) cp = cp << 6 | (*p++ & 0x3F);
        if (n > 0) continue;
        const int c = text::unicode_cp437(cp);
        if (c >= 32) tastenpuffer::ablegen(c);
    }
}

void schliessen_gedrueckt() {
    const long long jetzt = monoton_ms();
    if (g_m.schliessen_offen || jetzt < g_m.schliessen_bis) return;  // one press per click
    g_m.schliessen_offen = true;
    g_m.schliessen_bis = jetzt + SCHLIESSEN_MS;
}

// The pointer at (x, y) of the window: SDL's renderer gives 640 x 480
// coordinates already, a window drawn through X its own.
void position(int x, int y) {
    if (g_f.xbild) {
        x = x < g_f.rand_x ? -1 : (x - g_f.rand_x) / g_f.faktor;
        y = y < g_f.rand_y ? -1 : (y - g_f.rand_y) / g_f.faktor;
    }
    g_m.x = std::clamp(x, 0, SCREEN_W - 1);
    g_m.y = std::clamp(y, 0, SCREEN_H - 1);
}

// The picture's scale and place for the window's present size, as SDL's
// renderer has them: the largest whole factor that fits, centred. A new
// factor needs a new image, and every pixel of it converted.
void x_masse() {
    int w = 0, h = 0;
    SDL_GetWindowSize(g_f.fenster, &w, &h);
    const int f = std::max(1, std::min(w / SCREEN_W, h / SCREEN_H));
    if (f != g_f.faktor || !g_f.xbild) {
        std::vector<uint32_t> pixel(static_cast<size_t>(SCREEN_W) * f * SCREEN_H * f);
        XImage* bild = XCreateImage(g_f.xv, g_f.xvisual, static_cast<unsigned>(g_f.xtiefe), ZPixmap, 0,
                                    reinterpret_cast<char*>(pixel.data()), static_cast<unsigned>(SCREEN_W * f),
                                    static_cast<unsigned>(SCREEN_H * f), 32, 0);
        if (!bild) return;  // the old picture stays, at its old scale
        bild->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        if (g_f.xbild) {
            g_f.xbild->data = nullptr;  // the pixels are the vector's
            XDestroyImage(g_f.xbild);
        }
        g_f.xbild = bild;
        g_f.xpixel = std::move(pixel);
        g_f.faktor = f;
        g_f.bild_gilt = false;
    }
    g_f.breite = w;
    g_f.hoehe = h;
    g_f.rand_x = (w - SCREEN_W * g_f.faktor) / 2;
    g_f.rand_y = (h - SCREEN_H * g_f.faktor) / 2;
    g_f.neu = true;
}

void behandeln(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            taste(e.key);
            break;
        case SDL_TEXTINPUT:
            getippt(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            position(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool unten = e.type == SDL_MOUSEBUTTONDOWN;
            position(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) {
                g_m.links = unten;
                if (unten) g_m.links_offen = true, g_m.links_bis = monoton_ms() + KLICK_MS;
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                g_m.rechts = unten;
                if (unten) g_m.rechts_offen = true, g_m.rechts_bis = monoton_ms() + KLICK_MS;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    schliessen_gedrueckt();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // a release outside the window may never arrive
                    g_m.links = g_m.rechts = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (g_f.xbild) x_masse();
                    g_f.neu = true;
                    break;
                default:
                    g_f.neu = true;
                    break;  // exposed, shown ...
            }
            break;
        case SDL_QUIT:
            schliessen_gedrueckt();
            break;
        default:
            break;
    }
}

// The events SDL holds already, without asking the connection.
bool ereignisse_nehmen() {
    SDL_Event e;
    bool neu = false;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        behandeln(e);
        neu = true;
    }
    return neu;
}

// SDL asks the connection, then its events are taken in.
bool ereignisse_holen() {
    SDL_PumpEvents();
    g_f.benutzt = false;
    g_f.gefragt_ms = monoton_ms();
    return ereignisse_nehmen();
}

// Whether the connection can have something for SDL (see the top).
bool fragen_noetig(bool lesbar) {
    if (lesbar || g_f.benutzt || !g_f.xv) return true;
    if (QLength(g_f.xv) > 0) return true;  // Xlib's queue, without its lock
    const long long jetzt = monoton_ms();
    return jetzt - g_f.kam_ms < NACHLAUF_MS || jetzt - g_f.gefragt_ms >= SPAETESTENS_MS;
}

// What the program drew since the last poll is shown first, then the events
// are taken in; what they change (the pointer, an exposed window) is shown
// too. Taking in comes last: showing reads the display connection as well,
// and an event read there would wait unseen while the caller sleeps on it.
// fragen: SDL asks the connection in any case.
bool einsammeln(bool fragen) {
    bool neu = false;
    for (int runde = 0; runde < 4; ++runde) {
        ggf_praesentieren();
        bool kam = ereignisse_nehmen();
        if (fragen || fragen_noetig(false)) kam = ereignisse_holen() || kam;
        if (!kam) break;
        neu = fragen = true;  // more may follow
    }
    if (neu) g_f.kam_ms = monoton_ms();
    return neu;
}

bool nachsehen(bool lesbar) {
    if (!g_f.fenster) return false;
    return einsammeln(fragen_noetig(lesbar));
}

// The picture as the next present would show it, folded into one number.
uint64_t stand() {
    bool da;
    int x, y;
    zeiger_jetzt(da, x, y);
    return frame_version() << 21 | static_cast<uint64_t>(da) << 20 | static_cast<uint64_t>(x & 1023) << 10 |
           static_cast<uint64_t>(y & 1023);
}

bool pumpe(int timeout_ms) {
    if (!g_f.fenster) return false;
    const bool neu = einsammeln(true);
    if (neu || timeout_ms <= 0) return neu;
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, timeout_ms)) return false;
    behandeln(e);
    ereignisse_holen();
    ggf_praesentieren();
    g_f.kam_ms = monoton_ms();
    return true;
}

// The X server went away (killed, the session ended): Xlib would print its
// own message and exit(1). Nothing may touch the connection any more; the DAT
// file is left as the last save wrote it. The terminal is put back and the
// run ends like any other fatal fault, with a German message and code 9.
[[noreturn]] void anzeige_weg() {
    host::window_pump = nullptr;
    host::window_nachsehen = nullptr;
    host::window_stand = nullptr;
    g_f = Fenster{};
    dos::printf("\nDie Verbindung zur graphischen Anzeige ist abgebrochen.\n");
    host::meldung_fenster("Die Verbindung zur graphischen Anzeige ist abgebrochen.");
    host::terminal_beenden();
    text::stdout_leeren();
    std::fflush(stdout);
    ::_exit(9);
}

int x_verbindung_weg(Display*) { anzeige_weg(); }
#ifdef TAKTWART_X_IO_EXIT
void x_verbindung_weg_ende(Display*, void*) { anzeige_weg(); }
#endif

// Only for a window on X; SDL loads the same libX11, so the handler is the
// one its connection calls.
void x_fehler_abfangen() {
    const char* treiber = SDL_GetCurrentVideoDriver();
    if (!treiber || std::strcmp(treiber, "x11") != 0) return;
    XSetIOErrorHandler(x_verbindung_weg);
#ifdef TAKTWART_X_IO_EXIT
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(g_f.fenster, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        XSetIOErrorExitHandler(info.info.x11.display, x_verbindung_weg_ende, nullptr);
#endif
}

// The connection the window's events arrive on, for the waits to sleep on;
// -1 for a display other than X.
int verbindung_fd() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    g_f.xv = nullptr;
    if (g_f.fenster && SDL_GetWindowWMInfo(g_f.fenster, &info) && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display)
        g_f.xv = info.info.x11.display;
    return g_f.xv ? ConnectionNumber(g_f.xv) : -1;
}

// A window on X whose visual has 8 bits a colour in 32-bit pixels (nearly
// every display) is drawn through the connection, in the pixels SDL's own
// window surface would have; false: by SDL's renderer.
bool x_einrichten() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(g_f.fenster, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    Display* xv = info.info.x11.display;
    XWindowAttributes a;
    if (!XGetWindowAttributes(xv, info.info.x11.window, &a) || !a.visual) return false;
    const Visual* v = a.visual;
    // SDL gives its windows a DirectColor visual where there is one, with a
    // colour map that holds each level as it is: pixels as in TrueColor.
    if ((v->c_class != TrueColor && v->c_class != DirectColor) || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
        v->blue_mask != 0xFF)
        return false;
    int n = 0;
    bool pixel_32 = false;
    if (XPixmapFormatValues* formate = XListPixmapFormats(xv, &n)) {
        for (int i = 0; i < n; ++i)
            if (formate[i].depth == a.depth && formate[i].bits_per_pixel == 32) pixel_32 = true;
        XFree(formate);
    }
    if (!pixel_32) return false;
    g_f.xv = xv;
    g_f.xfenster = info.info.x11.window;
    g_f.xvisual = a.visual;
    g_f.xtiefe = a.depth;
    g_f.xgc = XCreateGC(xv, g_f.xfenster, 0, nullptr);
    if (g_f.xgc) x_masse();
    if (g_f.xbild) return true;
    if (g_f.xgc) XFreeGC(xv, g_f.xgc);
    g_f.xgc = nullptr;
    return false;
}

void zu() {
    if (g_f.xbild) {
        g_f.xbild->data = nullptr;
        XDestroyImage(g_f.xbild);
    }
    if (g_f.xgc) XFreeGC(g_f.xv, g_f.xgc);
    if (g_f.textur) SDL_DestroyTexture(g_f.textur);
    if (g_f.renderer) SDL_DestroyRenderer(g_f.renderer);
    if (g_f.fenster) SDL_DestroyWindow(g_f.fenster);
    g_f = Fenster{};
    SDL_Quit();  // the window is the only use of SDL; this also ends its D-Bus connection
}

bool auf(std::string& fehler) {
    // The terminal side owns SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the software renderer's frame goes straight to the window
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fehler = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window
    // nobody can see is no graphics mode (unless asked for by SDL_VIDEODRIVER).
    const char* treiber = SDL_GetCurrentVideoDriver();
    const char* verlangt = std::getenv("SDL_VIDEODRIVER");
    if (treiber && (!verlangt || !*verlangt) &&
        (std::strcmp(treiber, "offscreen") == 0 || std::strcmp(treiber, "dummy") == 0)) {
        fehler = "no display found";
        SDL_Quit();
        return false;
    }
    int faktor = 1;
    SDL_Rect platz;
    if (SDL_GetDisplayUsableBounds(0, &platz) == 0)
        faktor = std::max(1, std::min(platz.w / SCREEN_W, platz.h / SCREEN_H));
    g_f.fenster = SDL_CreateWindow("TAKTWART", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_W * faktor,
                                   SCREEN_H * faktor, SDL_WINDOW_RESIZABLE);
    if (g_f.fenster) symbol_anbringen(g_f.fenster);
    const bool durch_x = g_f.fenster && x_einrichten();
    if (g_f.fenster && !durch_x) {
        // One small paletted frame now and then: the software renderer does it
        // without a GL context (which on a machine without a GPU is a
        // software rasteriser with threads of its own).
        g_f.renderer = SDL_CreateRenderer(g_f.fenster, -1, SDL_RENDERER_SOFTWARE);
        if (!g_f.renderer) g_f.renderer = SDL_CreateRenderer(g_f.fenster, -1, 0);
    }
    if (g_f.renderer) {
        SDL_RendererInfo info;
        g_f.software = SDL_GetRendererInfo(g_f.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        SDL_RenderSetLogicalSize(g_f.renderer, SCREEN_W, SCREEN_H);
        SDL_RenderSetIntegerScale(g_f.renderer, SDL_TRUE);
        g_f.textur =
            SDL_CreateTexture(g_f.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H);
    }
    if (!durch_x && !g_f.textur) {
        fehler = std::string("no window: ") + SDL_GetError();
        zu();
        return false;
    }
    x_fehler_abfangen();
    SDL_SetWindowMinimumSize(g_f.fenster, SCREEN_W, SCREEN_H);
    SDL_ShowCursor(SDL_DISABLE);  // the driver draws its own pointer
    SDL_StartTextInput();
    g_m = Maus{};
    return true;
}

}  // namespace

bool fenster_offen() { return g_f.fenster != nullptr; }

void maus_lesen(maustreiber::Roh& r, bool abfrage) {
    r.x = g_m.x;
    r.y = g_m.y;
    const long long jetzt = monoton_ms();
    const bool schliessen = g_m.schliessen_offen || jetzt < g_m.schliessen_bis;
    r.links = g_m.links || g_m.links_offen || jetzt < g_m.links_bis;
    r.rechts = g_m.rechts || g_m.rechts_offen || jetzt < g_m.rechts_bis || schliessen;
    if (abfrage) {
        // A press that came while the program was not polling (in a delay)
        // is first seen now: the reads that follow this one must see it too,
        // so it stays down from here, not from when it came.
        if (g_m.links_offen) g_m.links_bis = std::max(g_m.links_bis, jetzt + KLICK_MS);
        if (g_m.rechts_offen) g_m.rechts_bis = std::max(g_m.rechts_bis, jetzt + KLICK_MS);
        if (g_m.schliessen_offen) g_m.schliessen_bis = std::max(g_m.schliessen_bis, jetzt + SCHLIESSEN_MS);
        g_m.links_offen = g_m.rechts_offen = g_m.schliessen_offen = false;
    }
}

void maus_setzen(int x, int y) {
    if (g_f.fenster) ereignisse_holen();  // motion from before the move must not undo it
    // (x, y) are the picture's coordinates already, not the window's.
    g_m.x = std::clamp(x, 0, SCREEN_W - 1);
    g_m.y = std::clamp(y, 0, SCREEN_H - 1);
    // Only a pointer that is over the window is moved; elsewhere it belongs to the user.
    if (g_f.fenster && SDL_GetMouseFocus() == g_f.fenster) {
        int wx, wy;
        if (g_f.xbild) {
            wx = g_f.rand_x + g_m.x * g_f.faktor + g_f.faktor / 2;
            wy = g_f.rand_y + g_m.y * g_f.faktor + g_f.faktor / 2;
        } else {
            SDL_RenderLogicalToWindow(g_f.renderer, g_m.x + 0.5f, g_m.y + 0.5f, &wx, &wy);
        }
        SDL_WarpMouseInWindow(g_f.fenster, wx, wy);
        g_f.benutzt = true;
    }
}

namespace {

// The columns where row zeile of the framebuffer differs from the picture
// shown (von..bis, widened); false when none does. Only what was drawn on
// since is compared.
bool spalten_anders(const uint8_t* fb, int zeile, int& von, int& bis) {
    const grafik::Bereich& g = g_f.gemalt;
    if (zeile < g.oben || zeile > g.unten) return false;
    const uint8_t* neu = fb + static_cast<std::ptrdiff_t>(zeile) * SCREEN_W;
    const uint8_t* alt = g_f.bild + static_cast<std::ptrdiff_t>(zeile) * SCREEN_W;
    int l = g.links, r = g.rechts;
    while (l <= r && neu[l] == alt[l]) ++l;
    if (l > r) return false;
    while (neu[r] == alt[r]) --r;
    von = std::min(von, l);
    bis = std::max(bis, r);
    return true;
}

// What changed since the last present, as rectangles of whole rows in a
// row: every pixel when the palette changed; otherwise, row by row, the
// columns from the first to the last pixel that differs from the picture
// shown and, when the pointer moved or appeared or went, its old and new place.
void rechtecke_finden(const uint8_t* fb, const uint32_t* farben, bool da, int zx, int zy) {
    g_f.anzahl_rechtecke = 0;
    if (!g_f.bild_gilt || std::memcmp(farben, g_f.farben, sizeof g_f.farben) != 0) {
        g_f.rechtecke[g_f.anzahl_rechtecke++] = SDL_Rect{0, 0, SCREEN_W, SCREEN_H};
        return;
    }
    const bool zeiger_anders = da != g_f.zeiger_da || zx != g_f.zeiger_x || zy != g_f.zeiger_y;
    const auto zeiger = [&](bool sichtbar, int x0, int y0, int zeile, int& von, int& bis) {
        if (!zeiger_anders || !sichtbar || zeile < y0 || zeile >= y0 + PFEIL_HOEHE) return false;
        von = std::min(von, x0);
        bis = std::max(bis, std::min(SCREEN_W, x0 + PFEIL_BREITE) - 1);
        return true;
    };
    const auto anders = [&](int zeile, int& von, int& bis) {
        const bool alt = zeiger(g_f.zeiger_da, g_f.zeiger_x, g_f.zeiger_y, zeile, von, bis);
        const bool neu = zeiger(da, zx, zy, zeile, von, bis);
        const bool bild = spalten_anders(fb, zeile, von, bis);
        return alt || neu || bild;
    };
    for (int zeile = 0; zeile < SCREEN_H; ++zeile) {
        int von = SCREEN_W, bis = -1;
        if (!anders(zeile, von, bis)) continue;
        const int oben = zeile;
        while (zeile + 1 < SCREEN_H && anders(zeile + 1, von, bis)) ++zeile;
        g_f.rechtecke[g_f.anzahl_rechtecke++] = SDL_Rect{von, oben, bis - von + 1, zeile - oben + 1};
    }
}

// The rectangle r of the framebuffer in its colours, the pointer over it,
// into ziel (r's top left pixel, pitch_px pixels a row), each pixel as f x f.
void umsetzen(const uint8_t* fb, const uint32_t* farben, const SDL_Rect& r, uint32_t* ziel, int pitch_px, int f,
              bool da, int zx, int zy) {
    for (int zeile = r.y; zeile < r.y + r.h; ++zeile) {
        const uint8_t* q = fb + static_cast<std::ptrdiff_t>(zeile) * SCREEN_W + r.x;
        uint32_t* z = ziel + static_cast<std::ptrdiff_t>(zeile - r.y) * f * pitch_px;
        for (int px = 0; px < r.w; ++px)
            for (int k = 0; k < f; ++k) z[px * f + k] = farben[q[px] & 15];
    }
    if (da) {
        // Drawn at scale 1 into the first row of each f, then the rows copied.
        for (int zeile = std::max(r.y, zy); zeile < std::min(r.y + r.h, zy + PFEIL_HOEHE); ++zeile) {
            uint32_t* z = ziel + static_cast<std::ptrdiff_t>(zeile - r.y) * f * pitch_px;
            const char* muster = PFEIL[zeile - zy];
            for (int px = std::max(r.x, zx); px < std::min(r.x + r.w, zx + PFEIL_BREITE); ++px) {
                const char c = muster[px - zx];
                if (c != 'X' && c != 'o') continue;
                for (int k = 0; k < f; ++k) z[(px - r.x) * f + k] = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
            }
        }
    }
    for (int zeile = 0; zeile < r.h; ++zeile) {
        const uint32_t* erste = ziel + static_cast<std::ptrdiff_t>(zeile) * f * pitch_px;
        for (int k = 1; k < f; ++k)
            std::memcpy(ziel + (static_cast<std::ptrdiff_t>(zeile) * f + k) * pitch_px, erste,
                        static_cast<size_t>(r.w) * f * sizeof(uint32_t));
    }
}

// The picture of the framebuffer as the rectangles found last are part of it.
void bild_merken(const uint8_t* fb, const uint32_t* farben) {
    for (int k = 0; k < g_f.anzahl_rechtecke; ++k) {
        const SDL_Rect& r = g_f.rechtecke[k];
        for (int zeile = r.y; zeile < r.y + r.h; ++zeile)
            std::memcpy(g_f.bild + static_cast<std::ptrdiff_t>(zeile) * SCREEN_W + r.x,
                        fb + static_cast<std::ptrdiff_t>(zeile) * SCREEN_W + r.x, static_cast<size_t>(r.w));
    }
    std::memcpy(g_f.farben, farben, sizeof g_f.farben);
    g_f.bild_gilt = true;
    g_f.gemalt = grafik::Bereich{SCREEN_H, -1, SCREEN_W, -1};
}

// SDL's renderer: the rectangles into the texture, which is copied to the
// window (the software renderer keeps the rest of the window's surface).
bool renderer_zeigen(const uint8_t* fb, const uint32_t* farben, bool da, int zx, int zy) {
    for (int k = 0; k < g_f.anzahl_rechtecke; ++k) {
        const SDL_Rect& r = g_f.rechtecke[k];
        void* pixel = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(g_f.textur, &r, &pixel, &pitch) != 0) return false;
        umsetzen(fb, farben, r, static_cast<uint32_t*>(pixel), pitch / 4, 1, da, zx, zy);
        SDL_UnlockTexture(g_f.textur);
    }
    if (g_f.neu || !g_f.software) {
        SDL_SetRenderDrawColor(g_f.renderer, 0, 0, 0, 255);
        SDL_RenderClear(g_f.renderer);
        SDL_RenderCopy(g_f.renderer, g_f.textur, nullptr, nullptr);
    } else {
        for (int k = 0; k < g_f.anzahl_rechtecke; ++k)
            SDL_RenderCopy(g_f.renderer, g_f.textur, &g_f.rechtecke[k], &g_f.rechtecke[k]);
    }
    SDL_RenderPresent(g_f.renderer);
    // SDL waited for the server's reply, and with it read events.
    g_f.benutzt = true;
    return true;
}

// Rectangles up to this many bytes go out as XCB requests of their own; a
// larger one (a whole picture) through Xlib, which splits it to the
// server's request size.
constexpr size_t XCB_BILD_HOECHSTENS = size_t{64} * 1024;

// Through the X connection: the rectangles (after a change of the window,
// the whole picture and the black border round it) as images, then one
// flush. Xlib's flush also reads the connection (twice, for the events it
// would queue), XCB's only writes: small rectangles are sent through XCB
// (which first takes over what Xlib still holds, in order) and flushed by it;
// what the server sent meanwhile stays in the socket, where the wait sees it
// readable. Only after Xlib drew is it flushed by Xlib, which reads into its
// queue, where the next poll looks (fragen_noetig).
void x_zeigen(const uint8_t* fb, const uint32_t* farben, bool da, int zx, int zy) {
    Display* xv = g_f.xv;
    xcb_connection_t* xc = XGetXCBConnection(xv);
    const int f = g_f.faktor;
    const int pitch_px = SCREEN_W * f;
    bool durch_xlib = g_f.neu;
    for (int k = 0; k < g_f.anzahl_rechtecke; ++k) {
        const SDL_Rect& r = g_f.rechtecke[k];
        uint32_t* ziel = g_f.xpixel.data() +
                         (static_cast<std::ptrdiff_t>(r.y) * f * pitch_px + static_cast<std::ptrdiff_t>(r.x) * f);
        umsetzen(fb, farben, r, ziel, pitch_px, f, da, zx, zy);
        if (g_f.neu) continue;
        const int w = r.w * f, h = r.h * f;
        const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(uint32_t);
        if (bytes <= XCB_BILD_HOECHSTENS) {
            // The rows side by side, as the request carries them.
            g_f.xzeilen.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (int zeile = 0; zeile < h; ++zeile)
                std::memcpy(g_f.xzeilen.data() + static_cast<std::ptrdiff_t>(zeile) * w,
                            ziel + static_cast<std::ptrdiff_t>(zeile) * pitch_px,
                            static_cast<size_t>(w) * sizeof(uint32_t));
            xcb_put_image(xc, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(g_f.xfenster),
                          static_cast<xcb_gcontext_t>(XGContextFromGC(g_f.xgc)), static_cast<uint16_t>(w),
                          static_cast<uint16_t>(h), static_cast<int16_t>(g_f.rand_x + r.x * f),
                          static_cast<int16_t>(g_f.rand_y + r.y * f), 0, static_cast<uint8_t>(g_f.xtiefe),
                          static_cast<uint32_t>(bytes), reinterpret_cast<const uint8_t*>(g_f.xzeilen.data()));
        } else {
            XPutImage(xv, g_f.xfenster, g_f.xgc, g_f.xbild, r.x * f, r.y * f, g_f.rand_x + r.x * f,
                      g_f.rand_y + r.y * f, static_cast<unsigned>(w), static_cast<unsigned>(h));
            durch_xlib = true;
        }
    }
    if (g_f.neu) {
        const int w = SCREEN_W * f, h = SCREEN_H * f;
        XSetForeground(xv, g_f.xgc, 0);
        XFillRectangle(xv, g_f.xfenster, g_f.xgc, 0, 0, static_cast<unsigned>(g_f.breite),
                       static_cast<unsigned>(std::max(0, g_f.rand_y)));
        XFillRectangle(xv, g_f.xfenster, g_f.xgc, 0, g_f.rand_y + h, static_cast<unsigned>(g_f.breite),
                       static_cast<unsigned>(std::max(0, g_f.hoehe - g_f.rand_y - h)));
        XFillRectangle(xv, g_f.xfenster, g_f.xgc, 0, g_f.rand_y, static_cast<unsigned>(std::max(0, g_f.rand_x)),
                       static_cast<unsigned>(h));
        XFillRectangle(xv, g_f.xfenster, g_f.xgc, g_f.rand_x + w, g_f.rand_y,
                       static_cast<unsigned>(std::max(0, g_f.breite - g_f.rand_x - w)), static_cast<unsigned>(h));
        XPutImage(xv, g_f.xfenster, g_f.xgc, g_f.xbild, 0, 0, g_f.rand_x, g_f.rand_y, static_cast<unsigned>(w),
                  static_cast<unsigned>(h));
    }
    if (durch_xlib)
        XFlush(xv);
    else if (xcb_flush(xc) <= 0)
        anzeige_weg();  // Xlib would notice only at its next read
}

}  // namespace

void praesentieren() {
    if (!g_f.fenster) return;
    uint32_t farben[16];
    for (int i = 0; i < 16; ++i) {
        uint8_t r, g, b;
        palette_rgb(i, &r, &g, &b);
        farben[i] = 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }
    bool da;
    int x, y;
    zeiger_jetzt(da, x, y);
    const uint8_t* fb = framebuffer();
    // What a present that fails leaves waits for the next.
    const grafik::Bereich neu = grafik::geaendert();
    grafik::Bereich& g = g_f.gemalt;
    g = grafik::Bereich{std::min(g.oben, neu.oben), std::max(g.unten, neu.unten), std::min(g.links, neu.links),
                        std::max(g.rechts, neu.rechts)};
    rechtecke_finden(fb, farben, da, x, y);
    if (g_f.xbild) {
        x_zeigen(fb, farben, da, x, y);
    } else if (!renderer_zeigen(fb, farben, da, x, y)) {
        return;
    }
    bild_merken(fb, farben);
    g_f.gezeigt = frame_version();
    g_f.zeiger_da = da;
    g_f.zeiger_x = x;
    g_f.zeiger_y = y;
    g_f.neu = false;
    ++g_f.bilder;
}

uint64_t praesentierte_bilder() { return g_f.bilder; }

}  // namespace dos::host::sdl

namespace dos {

void initgraph(int* graphdriver, int* graphmode, [[maybe_unused]] const char* pathtodriver) {
    if (!grafik::initgraph_pruefen(graphdriver, graphmode)) return;
    if (!host::sdl::fenster_offen()) {
        std::string fehler;
        const int still = host::sdl::stderr_still();
        const bool offen = host::sdl::auf(fehler);
        host::sdl::stderr_zurueck(still);
        if (!offen) {
            const bool anzeige = fehler.rfind("no display", 0) == 0;
            const std::string grund = "Das Fenster lässt sich nicht öffnen: "_cp437 +
                                      (anzeige ? "keine grafische Anzeige (" + host::sdl::anzeige_fehlt_grund()
                                               : "SDL meldet einen Fehler (" + utf8_to_cp437(fehler)) +
                                      ").";
            grafik::fehler_setzen(grNotDetected, fehler, grund);
            host::meldung_vormerken(grund);
            if (graphdriver) *graphdriver = grNotDetected;
            return;
        }
    }
    grafik::initgraph_einschalten(graphdriver, graphmode);
    host::window_fd = host::sdl::verbindung_fd();
    host::window_pump = host::sdl::pumpe;
    host::window_nachsehen = host::sdl::nachsehen;
    host::window_stand = host::sdl::stand;
}

// Back to the terminal: the window goes away.
void closegraph() {
    host::window_pump = nullptr;
    host::window_nachsehen = nullptr;
    host::window_stand = nullptr;
    host::window_fd = -1;
    host::sdl::zu();
    grafik::ausschalten();
}

}  // namespace dos
