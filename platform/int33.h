// The mouse driver's interrupt 33h and the BIOS video interrupt 10h, as the
// programs called them through the run-time library's int86. The host maps
// them onto the SDL2 window's mouse, the sim onto its script.
#pragma once

#include <cstdint>

namespace dos {

struct WORDREGS {
    uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    WORDREGS x;
    BYTEREGS h;
};

// Supported: 33h functions 0 (reset), 1 (show), 2 (hide), 3 (position and
// buttons), 4 (set position), 7 and 8 (limits), 0Bh (motion counters);
// 10h functions 0 (video mode) and 2 (cursor position).
int int86(int intno, REGS* inregs, REGS* outregs);

}  // namespace dos
