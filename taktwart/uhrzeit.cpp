// Live clock refresh. There is no timer: every waiting loop calls zeitanzeige
// over and over, and it draws only what the passing of time has changed.
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "lib/uhren.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"
#include "taktwart/ober2.h"

namespace {
int16_t sync_sec = 0;  // drift display redrawn in this full or half minute
}  // namespace

void zeitanzeige() {
    int alt = dos::getcolor();
    dos::setcolor(dos::CYAN);  // the digital readout's text
    dos::gettime(&zeit);
    d_uhr();
    a_uhr(0);

    // The drift display once at every full and every half minute.
    if (zeit.ti_sec == 0 || zeit.ti_sec == 30) {
        if (uhr_daten.sync == 1 && sync_sec == 0) {
            synchron();
            sync_sec = 1;
            // synchron reads the pointer, a polling point, which may have
            // waited into the next second: the clocks show that second now,
            // before the loop polls again (and may wait for the one after).
            dos::setcolor(dos::CYAN);
            d_uhr();
            a_uhr(0);
        }
    } else {
        sync_sec = 0;
    }

    // Midnight: the new day, in the caller's colour like everywhere else the
    // date field is drawn (not in the readout's colour).
    dos::setcolor(alt);
    if (zeit.ti_hour == 0 && zeit.ti_min == 0 && zeit.ti_sec == 0) {
        dos::getdate(&tag);
        tagdatum_anzeigen(layout::datum_feld);
        dos::setcolor(alt);
    }
}
