// Hover help: the idle loop of the settings screen. It keeps the clocks
// running, hides the pointer over the analog clock and shows a short help text
// for the control under the pointer until a mouse button is pressed.
#include "core/programm.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"
#include "taktwart/ober2.h"

namespace {

// An empty rectangle: its right and bottom edges (-1) lie before its left and top ones (0), so no
// point can be inside it.
constexpr Rechteck keins{0, 0, -1, -1};

// Ties a help text to a place on the screen. nr selects the case in hilfe_zeigen and is remembered
// in textnr, where 0 stands for no text, so 0 must not be used as a number here. An entry without
// a fourth value has no second part.
struct Bereich {
    int16_t nr;
    Rechteck feld;
    Bedingung bedingung;
    Rechteck zweites = keins;  // a second part of the same control
};

// In test order; the first region that contains the pointer counts, even when
// its condition does not hold.
const Bereich bereiche[] = {
    {1, layout::logo_feld, immer},
    {2, layout::grundwert_feld, immer, layout::grundwert_pfeile},
    {3, layout::zusatzwert_feld, immer, layout::zusatzwert_pfeile},
    {4, layout::automatik_knopf, immer},
    {5, layout::sommerende_knopf, immer},
    {6, layout::manuell_knopf, immer},
    {7, layout::system_knopf, immer},
    {8, layout::beenden_knopf, immer},
    {9, layout::stellmonat_hilfe, bei_manuell},
    {10, layout::intervall_knopf, bei_manuell},
    {11, layout::zeit_knopf, bei_system},
    {12, layout::datum_knopf, bei_system},
    {13, layout::palette_knopf, bei_system},
    {14, layout::drift_knopf, bei_system},
    {15, layout::drift_hilfe, bei_sync},
    {16, layout::sync_knopf, bei_sync},
    {17, layout::meldung_knopf, bei_system},
};

// Leaves the condition to the caller, so that mausposition can tell a region whose control is
// absent from no region at all: the first leaves the help area alone, the second clears it. The
// result points into the fixed table, or is nullptr outside all regions.
const Bereich* bereich_bei(int px, int py) {
    for (const Bereich& b : bereiche) {
        if (in(b.feld, px, py) || in(b.zweites, px, py)) return &b;
    }
    return nullptr;
}

// Only writes and does not clear, so the help area must be empty and the pointer hidden before the
// call. A number without a case writes nothing.
void hilfe_zeigen(int nr, int px) {
    dos::setcolor(dos::DARKGRAY);
    switch (nr) {
        case 1:
            smile();
            break;
        case 2:
            outtextxy(layout::hilfe_zeile_1,
                      "Korrekturwert für jeden Tag; Er basiert auf den Tagen, an denen der Computer "_cp437);
            outtextxy(layout::hilfe_zeile_2, "nicht eingeschaltet worden ist. » daher Grundwert"_cp437);
            dos::setcolor(dos::LIGHTRED);
            outtextxy(layout::hilfe_zeile_3, "Geht die Uhr:  VOR -> NEGATIVE Werte,  NACH -> POSITIVE Werte");
            // The region includes the arrows, but the hint on typing appears only if the pointer
            // is within the field's columns. This is decided once, when the text is drawn: moving
            // between field and arrows keeps the same number, so the text is not redrawn.
            if (px >= layout::grundwert_feld.lks && px <= layout::grundwert_feld.rts) {
                dos::setcolor(dos::LIGHTGRAY);
                outtextxy(layout::hilfe_direkteingabe_grundwert, "(Tastatur - Direkteingabe)");
            }
            break;
        case 3:
            outtextxy(layout::hilfe_zeile_1,
                      "Extra Korrekturwert für die Tage, an denen der Computer benutzt wird. Die"_cp437);
            outtextxy(layout::hilfe_zeile_2,
                      "Abweichungen zwischen den beiden Betriebsarten sind im allgemeinen unter-");
            outtextxy(layout::hilfe_zeile_3, "schiedlich.");
            dos::setcolor(dos::LIGHTRED);
            outtextxy(layout::hilfe_addiert, "Beide Werte werden ADDIERT !!!");
            // The same column test as for region 2, here with the field of the Zusatzwert.
            if (px >= layout::zusatzwert_feld.lks && px <= layout::zusatzwert_feld.rts) {
                dos::setcolor(dos::LIGHTGRAY);
                outtextxy(layout::hilfe_direkteingabe_zusatzwert, "(Tastatur - Direkteingabe)");
            }
            break;
        case 4:
            outtextxy(layout::hilfe_kurz_1, "Automatik für Sommerzeit - Winterzeit Umstellung."_cp437);
            break;
        case 5:
            outtextxy(layout::hilfe_kurz_1, "Ab 1996 endet die Sommerzeit evtl. erst im Oktober.");
            break;
        case 6:
            outtextxy(layout::hilfe_kurz_1, "Manuelles Stellen der Uhr am Anfang des Monats.");
            break;
        case 7:
            outtextxy(layout::hilfe_kurz_1, "Freigabe für Systemeinstellungen wie z. B. Zeit, Datum, ..."_cp437);
            break;
        case 8:
            smile();
            // smile leaves RED as the colour, so BLUE has to be set after it.
            dos::setcolor(dos::BLUE);
            outtextxy(layout::hilfe_beenden, "Programm beenden.");
            break;
        case 9:
            outtextxy(layout::hilfe_kurz_1,
                      "Der Monat für die nächste manuelle Zeiteinstellung kann verändert werden."_cp437);
            break;
        case 10:
            outtextxy(layout::hilfe_kurz_1, "Das Zeitintervall, wie oft manuell eingestellt werden soll, kann");
            outtextxy(layout::hilfe_kurz_2, "verändert werden."_cp437);
            break;
        case 11:
            outtextxy(layout::hilfe_zeile_1, "Die Systemzeit kann eingestellt werden. (vgl. TIME)");
            outtextxy(layout::hilfe_zeile_2, "Zur Auswahl: Zeitdirekteingabe  oder  Sekunden auf 00 stellen.");
            // This is what runden does: 12:04:29 becomes 12:04:00 and 12:04:40 becomes 12:05:00.
            // Exactly 30 seconds already count as forward.
            outtextxy(layout::hilfe_zeile_3,
                      "(00-Stellen: <30 Sec. zurück auf 00 | >30 Sec. vor auf 00, und +1 Min.)"_cp437);
            break;
        case 12:
            outtextxy(layout::hilfe_kurz_1, "Das Systemdatum kann eingestellt werden. (vgl. DATE)");
            break;
        case 13:
            outtextxy(layout::hilfe_kurz_1, "vom Programm verwendete Farbpalette");
            outtextxy(layout::hilfe_kurz_2, "(Spielerei)");
            break;
        case 14:
            outtextxy(layout::hilfe_kurz_1, "Die aktuelle Abweichung der Uhr kann angezeigt werden.");
            // synchron works out the drift from grund_vk and grund_nk alone; kw_zus does not enter
            // it.
            outtextxy(layout::hilfe_kurz_2, "(Bezug: Grundwert, weil dieser Wert als konstant angenommen wird.)");
            break;
        case 15:
            outtextxy(layout::hilfe_zeile_1,
                      "Die aktuelle und die maximale Abweichung bezieht sich auf einen Referenzpunkt.");
            outtextxy(layout::hilfe_zeile_2,
                      "Dieser ist abhängig von dem Zeitpunkt, an dem zuletzt die Zeit mit diesem"_cp437);
            outtextxy(layout::hilfe_zeile_3,
                      "Programm gestellt wurde. Er kann aber auch auf 12 Uhr synchronisiert werden.");
            break;
        case 16:
            // The gain shows in synchron's factor (12 + |hour - 12|) / 24: with 4 seconds a day, a
            // reference at hour 0 gives a maximum of 4.00, one at 12 gives 2.00.
            outtextxy(layout::hilfe_zeile_1,
                      "Die aktuelle Uhrzeit auf 12 Uhr mittags synchronisieren, so daß um 12 Uhr die"_cp437);
            outtextxy(layout::hilfe_zeile_2,
                      "Abweichung 0 beträgt. Dadurch wird die max. mögliche Abweichung minimiert!"_cp437);
            outtextxy(layout::hilfe_zeile_3, "");
            break;
        case 17:
            outtextxy(layout::hilfe_zeile_1,
                      "Die Meldung beim Aufruf in der AUTOEXEC.BAT kann ein- bzw. ausgeschaltet");
            outtextxy(layout::hilfe_zeile_2, "werden. Ebenfalls ist eine Verzögerung der Anzeige möglich."_cp437);
            break;
    }
    dos::setcolor(dos::DARKGRAY);
}

}  // namespace

// Reads the settings afresh on each call, so a region follows its control as soon as the setting
// changes. The default covers immer, and would also accept a new condition that has no case of its
// own.
bool bedingung_gilt(Bedingung b) {
    switch (b) {
        case bei_manuell:
            return uhr_daten.manuell == 1;
        case bei_system:
            return system_einst == 1;
        case bei_sync:
            return uhr_daten.sync == 1;
        default:
            return true;
    }
}

// Redraws the empty area only. infoleer, textnr and the pointer are left to the caller, which must
// keep them in step with the screen.
void hilfe_loeschen() { display_ot(layout::hilfe_leer); }

// Drawn from the back: the red face first, then eyes and mouth on it. Heights are counted up from
// max_y, which keeps the face at the bottom edge. It returns with RED as the colour and the
// default font set.
void smile() {
    dos::setcolor(dos::RED);
    dos::setfillstyle(dos::SOLID_FILL, dos::RED);
    dos::fillellipse(25, max_y - 20, 17, 17);
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 1);
    dos::setfillstyle(dos::SOLID_FILL, dos::WHITE);
    dos::fillellipse(19, max_y - 25, 3, 3);
    dos::fillellipse(31, max_y - 25, 3, 3);
    dos::setcolor(dos::WHITE);
    // Angles run counterclockwise from the right, with 270 pointing straight down, so 210 to 330
    // is the lower part of the circle, a smiling mouth. The second arc has a slightly higher
    // centre and a larger radius and thickens the line.
    dos::arc(25, max_y - 20, 210, 330, 10);
    dos::arc(25, max_y - 22, 210, 330, 11);
    dos::setcolor(dos::RED);
}

// Returns once a button is down, with the pointer's position in x and y. infoleer (1 while a text
// is showing) and textnr outlive the call, so a text stays up over a click. hinweis_anzeigen
// leaves them at 1 and 0, which makes a pass over a valid region or over none clear its message.
void mausposition() {
    // Whether this call has hidden the pointer over the clock: one hide, however
    // long the pointer stays there, so one show brings it back.
    bool versteckt = false;
    dos::setcolor(dos::DARKGRAY);
    // Nothing here changes but by the pointer, the buttons and the clock's second.
    dos::polls_by_second(true);
    // If a button is already down on entry, no pass is made: neither the clocks nor the help area
    // are touched.
    while (!mouse_leftb() && !mouse_rightb()) {
        zeitanzeige();
        mouse_pos(x, y);
        // Inside the loop the buttons were just found released, so an earlier press is over.
        // zeitauswahl sets this to 1 to make its choices wait for that release.
        maus_taste = 0;

        if (in(layout::zifferblatt, x, y)) {
            if (!versteckt) {
                mouse_hide();
                versteckt = true;
            }
        } else if (versteckt) {
            mouse_show();
            versteckt = false;
        }

        const Bereich* b = bereich_bei(x, y);
        if (b) {
            if (!bedingung_gilt(b->bedingung)) {
                // a control that is not on the screen: the help area stays as it is
            } else if (infoleer == 0) {
                // Hides are counted, so this pair also works while the pointer is already hidden
                // over the clock: the show below takes back only this one hide.
                mouse_hide();
                hilfe_zeigen(b->nr, x);
                mouse_show();
                textnr = b->nr;
                infoleer = 1;
            } else if (textnr != b->nr) {
                // the old text goes now, the new one comes on the next pass
                mouse_hide();
                hilfe_loeschen();
                mouse_show();
                // textnr still holds the old number, but the next pass tests infoleer first and
                // draws for whatever region is then under the pointer. Going from region 4 to 5
                // thus takes two passes; if the pointer has left by then, nothing is drawn.
                infoleer = 0;
            }
        } else if (infoleer == 1) {
            // Outside all regions the text is erased once; with infoleer at 0, later passes do not
            // redraw the area.
            textnr = 0;
            mouse_hide();
            hilfe_loeschen();
            mouse_show();
            infoleer = 0;
        }
    }
    // Must be reached on every way out of the loop, since the mode is meant for this loop alone; a
    // return added inside would leave it switched on.
    dos::polls_by_second(false);
    // A press over the clock: the click handler and its dialogs expect the
    // pointer shown.
    if (versteckt) mouse_show();
    dos::setcolor(dos::DARKGRAY);
    // Read once more because the pointer may have moved since the last pass, and because x and y
    // would be old if the loop never ran.
    mouse_pos(x, y);
}
