// Waiting for a click, the exit with its save prompt, and the options of the
// boot-time message ("Meldg.").
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/ober2.h"

using namespace dos;

namespace {

bool in(int lks, int oben, int rts, int unten) { return x >= lks && x <= rts && y >= oben && y <= unten; }

// Option boxes of the boot-message dialog, "aus" first; y 410..420.
struct Kasten {
    int16_t wert, lks, rts;
};
const Kasten kaesten[] = {
    {-1, 370, 380}, {0, 452, 462}, {1, 476, 486}, {2, 500, 510}, {3, 524, 534}, {4, 548, 558},
};

void ganzer_bildschirm()
{
    mouse_x_range(0, max_x);
    mouse_y_range(0, max_y);
}

}  // namespace

void maustasteCR()
{
    int16_t links = mouse_leftb();
    if (!links && !mouse_rightb()) {
        bool enter = false;
        do {
            links = mouse_leftb();
            if (bioskey(1)) {
                if (getch() == 13)
                    enter = true;
                flush_keys();
            }
            mouse_pos(x, y);
            zeitanzeige();
            maus_taste = 0;
        } while (!links && !mouse_rightb() && !enter);
    }
    mouse_pos(x, y);
}

void prog_beenden()
{
    mouse_hide();
    setcolor(8);
    button(250, 412, 350, 432, "Beenden", 1);
    delay(250);
    if (aenderung != 1) {
        beenden = 1;
        ganzer_bildschirm();
        return;
    }

    button(5, 412, 100, 432, "Abbrechen", 0);
    button(110, 412, 170, 432, "Ja", 0);
    button(180, 412, 240, 432, "Nein", 0);
    setcolor(8);
    outtextxy(215, 392, "speichern?");
    mouse_set(140, 422);
    mouse_x_range(0, 355);
    mouse_y_range(385, 435);
    mouse_show();

    bool entschieden = false;
    while (!entschieden) {
        maustasteCR();
        bool links = mouse_leftb() != 0;
        bool rechts = mouse_rightb() != 0;
        if (links && in(110, 412, 170, 432) && maus_taste == 0) {
            mouse_hide();
            button(110, 412, 170, 432, "Ja", 1);
            mouse_show();
            delay(50);
            speichern();
            speich_anzeige(1);   // the "Speichern:" bar stays until the end
            beenden = 1;
            entschieden = true;
        } else if (links && in(180, 412, 240, 432) && maus_taste == 0) {
            beenden = 1;
            entschieden = true;
        } else if (((links && in(5, 412, 100, 432)) || rechts) && maus_taste == 0) {
            mouse_hide();
            setbuttonstyle(9, 8, 15);
            button_ot(0, 385, 355, 435, 0);
            setbuttonstyle(7, 8, 15);
            button(250, 412, 350, 432, "Beenden", 0);
            aenderung = 0;   // so that the marker is drawn again
            aend_anzeige();
            mouse_show();
            maus_taste = 1;
            entschieden = true;
        } else {
            maus_taste = 1;
        }
        delay(150);
    }
    ganzer_bildschirm();
}

void ohneanz_auswahl()
{
    int16_t wert = uhr_daten.ohneanz;
    bool gueltig = wert >= 0 && wert <= 4;
    for (const Kasten& k : kaesten) {
        int farbe = 7;
        if (gueltig && k.wert == wert)
            farbe = 10;
        else if (!gueltig && k.wert == -1)
            farbe = 12;
        schalt_kasten(k.lks, 410, k.rts, 420, farbe);
    }
    mouse_show();
    delay(200);
}

void meldung_auswahl()
{
    mouse_hide();
    setcolor(8);
    button(285, 362, 350, 380, "Meldg.", 1);
    setbuttonstyle(9, 8, 15);
    button_ot(360, 360, max_x, 430, 0);
    setbuttonstyle(7, 8, 15);
    setcolor(8);
    outtextxy(500, 368, "Parameter /a");
    outtextxy(365, 375, "Korrektur-");
    outtextxy(365, 385, "Meldung");
    outtextxy(472, 390, "Verz\x94gerung");
    button(600, 405, 630, 425, "Ok", 0);

    // On the box of the current delay; a value far outside -1..4 from a
    // hand-edited file still puts the pointer inside the dialog.
    int px = uhr_daten.ohneanz * 24 + 457;
    if (px < 360)
        px = 360;
    if (px > max_x)
        px = max_x;
    mouse_set(px, 419);
    mouse_x_range(360, max_x);
    mouse_y_range(360, 430);

    outtextxy(365, 400, "aus   ein: 0  1  2  3  4 Sek.");
    ohneanz_auswahl();

    for (;;) {
        maustasteCR();
        bool links = mouse_leftb() != 0;
        bool rechts = mouse_rightb() != 0;
        const Kasten* getroffen = nullptr;
        if (links && y >= 410 && y <= 420) {
            for (const Kasten& k : kaesten)
                if (x >= k.lks && x <= k.rts)
                    getroffen = &k;
        }
        if (getroffen) {
            mouse_hide();
            uhr_daten.ohneanz = getroffen->wert;
            ohneanz_auswahl();   // shows the pointer again
            aend_anzeige();
            maus_taste = 1;
        } else if (((links && in(600, 405, 630, 425)) || rechts) && maus_taste == 0) {
            mouse_hide();
            button(600, 405, 630, 425, "Ok", 1);
            delay(250);
            break;
        }
    }

    // The pointer is still hidden from "Ok".
    ganzer_bildschirm();
    flaeche_loeschen(360, 360, max_x, 430);
    button(285, 362, 350, 380, "Meldg.", 0);
    mouse_show();
    delay(250);
}
