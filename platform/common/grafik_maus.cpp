// The mouse driver's functions as the programs call them through int86(0x33),
// and the two BIOS video services of int86(0x10).
#include "platform/common/grafik_maus.h"

#include <algorithm>
#include <cstdint>

#include "platform/dos.h"
#include "platform/graphics.h"

namespace dos::maustreiber {

namespace {

struct Zustand {
    int zaehler = -1;  // pointer visible only at 0
    int x_min = 0, x_max = SCREEN_W - 1, y_min = 0, y_max = SCREEN_H - 1;
    int letzte_x = 0, letzte_y = 0;  // physical position at the last look
    int mickey_x = 0, mickey_y = 0;  // motion since the last fn 0Bh
};

Zustand& z() {
    static Zustand zustand;
    return zustand;
}

// Motion counters follow the physical mouse, one count per pixel.
void bewegung(const Roh& r) {
    Zustand& s = z();
    s.mickey_x = std::clamp(s.mickey_x + (r.x - s.letzte_x), -32768, 32767);
    s.mickey_y = std::clamp(s.mickey_y + (r.y - s.letzte_y), -32768, 32767);
    s.letzte_x = r.x;
    s.letzte_y = r.y;
}

// A limit pair as the driver takes it: signed, either order, on the screen.
void grenzen(uint16_t a, uint16_t b, int groesste, int& min, int& max) {
    int lo = static_cast<int16_t>(a), hi = static_cast<int16_t>(b);
    if (lo > hi) std::swap(lo, hi);
    min = std::clamp(lo, 0, groesste);
    max = std::clamp(hi, 0, groesste);
}

}  // namespace

bool sichtbar() { return z().zaehler == 0; }

void begrenzen(int& x, int& y) {
    x = std::clamp(x, z().x_min, z().x_max);
    y = std::clamp(y, z().y_min, z().y_max);
}

int int33(REGS* in, REGS* out, const Geraet& g) {
    REGS r = *in;
    Zustand& s = z();
    switch (in->x.ax) {
        case 0x00: {  // reset: hidden, centred, whole screen
            if (!g.vorhanden()) {
                r.x.ax = 0;
                r.x.bx = 0;
                break;
            }
            s = Zustand{};
            g.setzen(SCREEN_W / 2, SCREEN_H / 2);
            Roh roh;
            g.lesen(roh);
            s.letzte_x = roh.x;
            s.letzte_y = roh.y;
            r.x.ax = 0xFFFF;
            r.x.bx = 2;
            break;
        }
        case 0x01:
            if (s.zaehler < 0) ++s.zaehler;
            break;
        case 0x02:
            if (s.zaehler > -32768) --s.zaehler;
            break;
        case 0x03: {
            Roh roh;
            g.abfragen(roh);
            bewegung(roh);
            int x = roh.x, y = roh.y;
            begrenzen(x, y);
            r.x.bx = static_cast<uint16_t>((roh.links ? 1 : 0) | (roh.rechts ? 2 : 0));
            r.x.cx = static_cast<uint16_t>(x);
            r.x.dx = static_cast<uint16_t>(y);
            break;
        }
        case 0x04: {  // the pointer goes there, held inside the limits; no motion counted
            int x = static_cast<int16_t>(in->x.cx), y = static_cast<int16_t>(in->x.dx);
            begrenzen(x, y);
            g.setzen(x, y);
            s.letzte_x = x;
            s.letzte_y = y;
            break;
        }
        case 0x07:
            grenzen(in->x.cx, in->x.dx, SCREEN_W - 1, s.x_min, s.x_max);
            break;
        case 0x08:
            grenzen(in->x.cx, in->x.dx, SCREEN_H - 1, s.y_min, s.y_max);
            break;
        case 0x0B: {
            Roh roh;
            g.lesen(roh);
            bewegung(roh);
            r.x.cx = static_cast<uint16_t>(static_cast<int16_t>(s.mickey_x));
            r.x.dx = static_cast<uint16_t>(static_cast<int16_t>(s.mickey_y));
            s.mickey_x = s.mickey_y = 0;
            break;
        }
        default:  // not provided: registers come back unchanged
            break;
    }
    *out = r;
    return r.x.ax;
}

int int10(REGS* in, REGS* out) {
    REGS r = *in;
    switch (in->h.ah) {
        case 0x00:  // video mode: the machines switch modes through initgraph/closegraph
            break;
        case 0x02:  // text cursor, page 0
            if (in->h.bh == 0) dos::gotoxy(in->h.dl + 1, in->h.dh + 1);
            break;
        default:
            break;
    }
    *out = r;
    return r.x.ax;
}

int int86(int intno, REGS* in, REGS* out, const Geraet& g) {
    if (!in || !out) return 0;
    if (intno == 0x33) return int33(in, out, g);
    if (intno == 0x10) return int10(in, out);
    *out = *in;
    return out->x.ax;
}

}  // namespace dos::maustreiber
