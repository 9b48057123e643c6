// Inside the graphics layer: the state the drawing, text and machine parts
// share. Not for the programs; they use platform/graphics.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics.h"

namespace dos::grafik {

struct Zustand {
    bool aktiv = false;
    uint8_t bild[SCREEN_W * SCREEN_H] = {};
    uint64_t version = 0;
    // Where pixels changed since the window last took them (geaendert):
    // rows oben..unten, columns links..rechts; nowhere while oben > unten.
    int oben = 0, unten = SCREEN_H - 1, links = 0, rechts = SCREEN_W - 1;
    int fehler = grOk;
    std::string fehler_zusatz;  // what the machine said when graphics could not start
    std::string fehler_grund;   // the same as graphics_error() gives it, German

    // palette entry -> DAC register -> RGB 0..63
    uint8_t ega[16] = {};
    uint8_t dac[256][3] = {};

    int farbe = 15;
    int fuell_muster = SOLID_FILL, fuell_farbe = 15;
    int linien_stil = SOLID_LINE, dicke = NORM_WIDTH;

    // viewport, absolute and inclusive; the current position is relative to it
    int vl = 0, vo = 0, vr = SCREEN_W - 1, vu = SCREEN_H - 1;
    bool clip = true;
    int cpx = 0, cpy = 0;

    int schrift = DEFAULT_FONT, richtung = HORIZ_DIR, groesse = 1;
    int just_h = LEFT_TEXT, just_v = TOP_TEXT;
};

Zustand& z();

// The rectangle (inclusive) that holds every pixel changed since the last
// call, none when oben > unten; from now on none has. For a window that
// shows only what changed.
struct Bereich {
    int oben, unten, links, rechts;
};
Bereich geaendert();

// The state a fresh graphics mode starts with, and a cleared screen. The
// machines call it from initgraph once their screen is there.
void einschalten();
// initgraph's arguments, the same on both machines: only detection or VGA in
// its 640 x 480 mode. Otherwise false, the error recorded and put into
// *graphdriver, as graphresult() reports it.
bool initgraph_pruefen(int* graphdriver, int* graphmode);
// initgraph's end once the machine's screen is there: a fresh graphics mode
// (einschalten) and the driver and mode it runs in reported back.
void initgraph_einschalten(int* graphdriver, int* graphmode);
// Graphics off: drawing is refused from now on; the last picture stays in
// the framebuffer (the sim still dumps it at exit).
void ausschalten();
// true while graphics is on; otherwise records grNoInitGraph.
bool bereit();
// Records a graphics error for graphresult(); zusatz details grapherrormsg's
// text, grund is graphics_error()'s.
void fehler_setzen(int code, const std::string& zusatz = "", const std::string& grund = "");

// Drawing on absolute screen coordinates, clipped to the viewport when
// clipping is on and always to the screen.
void punkt(int64_t x, int64_t y, int farbe);
void linie(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int farbe, int dicke);

// Relative coordinates as the callers pass them, limited to what a 16-bit
// program could pass, so that bad values cannot overflow.
inline int64_t begrenzt(int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; }

}  // namespace dos::grafik
