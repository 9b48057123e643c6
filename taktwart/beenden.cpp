// Waiting for a click, the exit with its save prompt, and the options of the
// boot-time message ("Meldg.").
#include "core/lauf/ende.h"
#include "core/lauf/lauf.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"
#include "taktwart/ober2.h"

namespace {

// Option boxes of the boot-message dialog, "aus" first.
struct Kasten {
    // What goes into uhr_daten.ohneanz: -1 for off, 0 to 4 for the delay in seconds.
    int16_t wert;
    Rechteck feld;
};
const Kasten kaesten[] = {
    {-1, layout::meldung_aus},        {0, layout::meldung_sekunden(0)}, {1, layout::meldung_sekunden(1)},
    {2, layout::meldung_sekunden(2)}, {3, layout::meldung_sekunden(3)}, {4, layout::meldung_sekunden(4)},
};

// Lifts the confinement of the pointer to a dialog; each way out of the dialogs below has to pass
// through here.
void ganzer_bildschirm() {
    mouse_x_range(0, max_x);
    mouse_y_range(0, max_y);
}

}  // namespace

// Waits for a mouse button or Enter and leaves the pointer position in x and y, with the clock
// display kept going meanwhile. A button already down on entry skips the wait and leaves
// maus_taste alone. Callers set maus_taste to 1 once a press is dealt with; only the wait here
// clears it, so a held button does not act twice.
void maustasteCR() {
    int16_t links = mouse_leftb();
    if (!links && !mouse_rightb()) {
        bool enter = false;
        do {
            links = mouse_leftb();
            // Asks first whether a key is waiting, so that getch does not hold up the clock. Keys
            // other than Enter are dropped.
            if (dos::bioskey(1)) {
                if (dos::getch() == dos::TASTE_ENTER) enter = true;
                dos::flush_keys();
            }
            mouse_pos(x, y);
            zeitanzeige();
            maus_taste = 0;
        } while (!links && !mouse_rightb() && !enter);
    }
    mouse_pos(x, y);
}

void prog_beenden() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(layout::beenden_knopf, "Beenden", 1);
    dos::delay(250);
    if (aenderung != 1) {
        beenden = 1;
        ganzer_bildschirm();
        return;
    }

    button(layout::speichern_abbrechen, "Abbrechen", 0);
    button(layout::speichern_ja, "Ja", 0);
    button(layout::speichern_nein, "Nein", 0);
    dos::setcolor(dos::DARKGRAY);
    outtextxy(layout::speichern_frage, "speichern?");
    mouse_set(mitte(layout::speichern_ja));
    mouse_x_range(layout::beenden_tafel.lks, layout::beenden_tafel.rts);
    mouse_y_range(layout::beenden_tafel.oben, layout::beenden_tafel.unten);
    mouse_show();

    bool entschieden = false;
    while (!entschieden) {
        maustasteCR();
        bool links = mouse_leftb() != 0;
        bool rechts = mouse_rightb() != 0;
        if (links && in(layout::speichern_ja, x, y) && maus_taste == 0) {
            mouse_hide();
            button(layout::speichern_ja, "Ja", 1);
            mouse_show();
            dos::delay(50);
            // The file as it is now, with what was changed here; the last
            // run only where this screen set the clock or the date.
            const Abbruch gespeichert = speichern_versuchen(uhr_gestellt);
            if (gespeichert != Abbruch::besetzt) oder_abbrechen(gespeichert);
            if (gespeichert == Abbruch::keiner) {
                speich_anzeige(1);  // the "Speichern:" bar stays until the end
                beenden = 1;
                entschieden = true;
            } else {
                // Another program keeps the file: the prompt stays, the
                // changes with it.
                besetzt_anzeigen();
                mouse_hide();
                button(layout::speichern_ja, "Ja", 0);
                mouse_show();
                maus_taste = 1;
            }
        } else if (links && in(layout::speichern_nein, x, y) && maus_taste == 0) {
            beenden = 1;
            entschieden = true;
        } else if (((links && in(layout::speichern_abbrechen, x, y)) || rechts) && maus_taste == 0) {
            mouse_hide();
            setbuttonstyle(dos::LIGHTBLUE, dos::DARKGRAY, dos::WHITE);
            button_ot(layout::beenden_tafel, 0);
            setbuttonstyle(dos::LIGHTGRAY, dos::DARKGRAY, dos::WHITE);
            button(layout::beenden_knopf, "Beenden", 0);
            aenderung = 0;  // so that the marker is drawn again
            aend_anzeige();
            mouse_show();
            maus_taste = 1;
            entschieden = true;
        } else {
            maus_taste = 1;
        }
        dos::delay(150);
    }
    ganzer_bildschirm();
}

// Marks the box of the current value green. Any value outside 0 to 4, not just -1, shows as "aus"
// in red. The pointer is shown again at the end, so callers hide it before the call.
void ohneanz_auswahl() {
    int16_t wert = uhr_daten.ohneanz;
    bool gueltig = wert >= 0 && wert <= 4;
    for (const Kasten& k : kaesten) {
        int farbe = dos::LIGHTGRAY;
        if (gueltig && k.wert == wert)
            farbe = dos::LIGHTGREEN;
        else if (!gueltig && k.wert == -1)
            farbe = dos::LIGHTRED;
        schalt_kasten(k.feld, farbe);
    }
    mouse_show();
    dos::delay(200);
}

void meldung_auswahl() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(layout::meldung_knopf, "Meldg.", 1);
    setbuttonstyle(dos::LIGHTBLUE, dos::DARKGRAY, dos::WHITE);
    button_ot(layout::meldung_tafel, 0);
    setbuttonstyle(dos::LIGHTGRAY, dos::DARKGRAY, dos::WHITE);
    dos::setcolor(dos::DARKGRAY);
    outtextxy(layout::meldung_parameter, "Parameter /a");
    outtextxy(layout::meldung_text_1, "Korrektur-");
    outtextxy(layout::meldung_text_2, "Meldung");
    outtextxy(layout::meldung_verzoegerung, "Verzögerung"_cp437);
    button(layout::meldung_ok, "Ok", 0);

    // On the box of the current delay; a value far outside -1..4 from a
    // hand-edited file still puts the pointer inside the dialog.
    int px = uhr_daten.ohneanz * layout::meldung_abstand + layout::meldung_zeiger.x;
    if (px < layout::meldung_tafel.lks) px = layout::meldung_tafel.lks;
    if (px > layout::meldung_tafel.rts) px = layout::meldung_tafel.rts;
    mouse_set(px, layout::meldung_zeiger.y);
    mouse_x_range(layout::meldung_tafel.lks, layout::meldung_tafel.rts);
    mouse_y_range(layout::meldung_tafel.oben, layout::meldung_tafel.unten);

    outtextxy(layout::meldung_werte, "aus   ein: 0  1  2  3  4 Sek.");
    ohneanz_auswahl();

    for (;;) {
        maustasteCR();
        bool links = mouse_leftb() != 0;
        bool rechts = mouse_rightb() != 0;
        const Kasten* getroffen = nullptr;
        if (links) {
            for (const Kasten& k : kaesten)
                if (in(k.feld, x, y)) getroffen = &k;
        }
        if (getroffen) {
            mouse_hide();
            uhr_daten.ohneanz = getroffen->wert;
            ohneanz_auswahl();  // shows the pointer again
            aend_anzeige();
            maus_taste = 1;
        } else if (((links && in(layout::meldung_ok, x, y)) || rechts) && maus_taste == 0) {
            mouse_hide();
            button(layout::meldung_ok, "Ok", 1);
            dos::delay(250);
            break;
        }
    }

    // The pointer is still hidden from "Ok".
    ganzer_bildschirm();
    flaeche_loeschen(layout::meldung_tafel);
    button(layout::meldung_knopf, "Meldg.", 0);
    mouse_show();
    dos::delay(250);
}
