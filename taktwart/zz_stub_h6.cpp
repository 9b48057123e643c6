// TEMPORARY (h6): weak stand-ins until klick.cpp, dialoge.cpp and drift.cpp
// exist; the real definitions override them. Delete before commit.
#include "core/uhr_daten.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "platform/graphics.h"
#include "taktwart/ober2.h"

#define SCHWACH __attribute__((weak))

// The first matching case runs. Every path leaves maus_taste at 1, and mausposition clears it once
// no button is down, so one press acts once.
SCHWACH void linke_maustaste()
{
    bool links = mouse_leftb() != 0;
    bool rechts = mouse_rightb() != 0;
    // zeitdirekt 1 passes the latch and the hit test, so dialog_direkt can switch the row without
    // a press.
    if (zeitdirekt == 1 || (links && maus_taste == 0 && x >= 250 && x <= 330 && y >= 340 && y <= 360)) {
        mouse_hide();
        system_einst = !system_einst;
        button(250, 340, 330, 360, system_einst ? "ein" : "aus", system_einst);
        schalt_kasten(334, 342, 350, 358, system_einst ? 14 : 7);
        if (system_einst) {
            button(5, 362, 75, 380, "Zeit", 0);
            button(75, 362, 145, 380, "Datum", 0);
            button(145, 362, 215, 380, "Palette", paleinaus != 0);
            button(215, 362, 285, 380, "Drift", uhr_daten.sync == 1);
            button(285, 362, 350, 380, "Meldg.", 0);
        } else {
            dos::setfillstyle(dos::SOLID_FILL, 9);
            dos::bar(5, 362, 350, 380);
        }
        mouse_show();
        dos::delay(250);
        maus_taste = 1;
    } else if (zeitdirekt >= 2) {
        // 2 and 3 only set the latch; no dialog opens here.
        maus_taste = 1;
    } else if (links && maus_taste == 0 && x >= 285 && x <= 350 && y >= 362 && y <= 380) {
        // While the row is hidden, a click at its place is used up without effect.
        if (system_einst == 1)
            meldung_auswahl();
        maus_taste = 1;
    } else if (((links && x >= 250 && x <= 350 && y >= 412 && y <= 432) || rechts) && maus_taste == 0) {
        // Set first, so the exit prompt starts with this press already spent.
        maus_taste = 1;
        prog_beenden();
    } else if (links && maus_taste == 0 && x >= 250 && x <= 330 && y >= 220 && y <= 240) {
        // stand-in for a setting change
        uhr_daten.sw_automatik = !uhr_daten.sw_automatik;
        aend_anzeige();
        maus_taste = 1;
    } else {
        // A press on empty ground is spent too: from (10, 10) dragged to (300, 350), it switches
        // nothing.
        maus_taste = 1;
    }
}

SCHWACH void zeitauswahl() {}
SCHWACH int16_t neuezeit() { return 1; }
SCHWACH int16_t neuesdatum() { return 1; }
SCHWACH void stellfehler_anzeigen() {}
SCHWACH void synchronbild() {}
// With sync at 1, zeitanzeige still calls this every half minute.
SCHWACH void synchron() {}
SCHWACH int16_t synchronstart() { return 0; }
