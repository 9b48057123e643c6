// The times the text screens print.
#include "core/lauf/zeittext.h"

#include "core/programm.h"
#include "platform/dos.h"

void zeitanzeigeot(int std, int min, int sec) {
    dos::cprintf("%2d%s%d%s%d ", std, min < 10 ? ":0" : ":", min, sec < 10 ? ":0" : ":", sec);
}

void anzeigeot() {
    dos::gettime(&zeit);
    zeitanzeigeot(zeit.ti_hour, zeit.ti_min, zeit.ti_sec);
}

void anzeigemt() {
    dos::_setcursortype(dos::_NOCURSOR);
    // Nothing here changes but by a key and the clock's second.
    dos::polls_by_second(true);
    do {
        anzeigeot();
        dos::gotoxy(dos::wherex() - 9, dos::wherey());
    } while (!dos::bioskey(1));
    dos::polls_by_second(false);
    dos::_setcursortype(dos::_NORMALCURSOR);
}
