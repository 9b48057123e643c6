// Hover help: the idle loop of the settings screen. It keeps the clocks
// running, hides the pointer over the analog clock and shows a short help text
// for the control under the pointer until a mouse button is pressed.
#include "core/uhr_daten.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "platform/graphics.h"
#include "taktwart/ober2.h"

using namespace dos;

namespace {

enum Bedingung { immer, bei_manuell, bei_system, bei_sync };

struct Bereich {
    int16_t nr;
    int16_t x1, x2;     // x range; x3..x4 is a second range (0, -1 = none)
    int16_t x3, x4;
    int16_t y1, y2;
    Bedingung bedingung;
};

// In test order; the first region that contains the pointer counts, even when
// its condition does not hold. Bounds that depend on max_x are filled in at run
// time (see bereich_bei).
const Bereich bereiche[] = {
    {1, 10, 200, 0, -1, 20, 55, immer},
    {2, 250, 325, 330, 350, 120, 150, immer},
    {3, 250, 325, 330, 350, 170, 200, immer},
    {4, 250, 330, 0, -1, 220, 240, immer},
    {5, 250, 270, 0, -1, 260, 280, immer},
    {6, 250, 330, 0, -1, 300, 320, immer},
    {7, 250, 330, 0, -1, 340, 360, immer},
    {8, 250, 350, 0, -1, 412, 432, immer},
    {9, 488, 508, 0, -1, 300, 320, bei_manuell},
    {10, 545, 565, 0, -1, 328, 348, bei_manuell},
    {11, 5, 75, 0, -1, 362, 380, bei_system},
    {12, 75, 145, 0, -1, 362, 380, bei_system},
    {13, 145, 215, 0, -1, 362, 380, bei_system},
    {14, 215, 285, 0, -1, 362, 380, bei_system},
    {15, -25, -5, 0, -1, 130, 150, bei_sync},   // max_x - 25 .. max_x - 5
    {16, 550, -30, 0, -1, 130, 150, bei_sync},  // 550 .. max_x - 30
    {17, 285, 350, 0, -1, 362, 380, bei_system},
};

// A negative bound means "that far left of max_x".
int16_t rand_x(int16_t wert) { return wert < 0 ? static_cast<int16_t>(max_x + wert) : wert; }

const Bereich* bereich_bei(int px, int py)
{
    for (const Bereich& b : bereiche) {
        if (py < b.y1 || py > b.y2)
            continue;
        bool drin = px >= rand_x(b.x1) && px <= rand_x(b.x2);
        if (b.x4 >= 0)
            drin = drin || (px >= b.x3 && px <= b.x4);
        if (drin)
            return &b;
    }
    return nullptr;
}

bool bedingung_gilt(Bedingung b)
{
    switch (b) {
    case bei_manuell: return uhr_daten.manuell == 1;
    case bei_system: return system_einst == 1;
    case bei_sync: return uhr_daten.sync == 1;
    default: return true;
    }
}

void zeile(int abstand, const char* text) { outtextxy(10, max_y - abstand, text); }

void hilfe_zeigen(int nr, int px)
{
    setcolor(8);
    switch (nr) {
    case 1:
        smile();
        break;
    case 2:
        zeile(32, "Korrekturwert f\x81r jeden Tag; Er basiert auf den Tagen, an denen der Computer ");
        zeile(22, "nicht eingeschaltet worden ist. \xAF daher Grundwert");
        setcolor(12);
        zeile(12, "Geht die Uhr:  VOR -> NEGATIVE Werte,  NACH -> POSITIVE Werte");
        if (px >= 250 && px <= 325) {
            setcolor(7);
            outtextxy(430, max_y - 22, "(Tastatur - Direkteingabe)");
        }
        break;
    case 3:
        zeile(32, "Extra Korrekturwert f\x81r die Tage, an denen der Computer benutzt wird. Die");
        zeile(22, "Abweichungen zwischen den beiden Betriebsarten sind im allgemeinen unter-");
        zeile(12, "schiedlich.");
        setcolor(12);
        outtextxy(106, max_y - 12, "Beide Werte werden ADDIERT !!!");
        if (px >= 250 && px <= 325) {
            setcolor(7);
            outtextxy(410, max_y - 12, "(Tastatur - Direkteingabe)");
        }
        break;
    case 4:
        zeile(30, "Automatik f\x81r Sommerzeit - Winterzeit Umstellung.");
        break;
    case 5:
        zeile(30, "Ab 1996 endet die Sommerzeit evtl. erst im Oktober.");
        break;
    case 6:
        zeile(30, "Manuelles Stellen der Uhr am Anfang des Monats.");
        break;
    case 7:
        zeile(30, "Freigabe f\x81r Systemeinstellungen wie z. B. Zeit, Datum, ...");
        break;
    case 8:
        smile();
        setcolor(1);
        outtextxy(300, max_y - 15, "Programm beenden.");
        break;
    case 9:
        zeile(30, "Der Monat f\x81r die n\x84" "chste manuelle Zeiteinstellung kann ver\x84ndert werden.");
        break;
    case 10:
        zeile(30, "Das Zeitintervall, wie oft manuell eingestellt werden soll, kann");
        zeile(20, "ver\x84ndert werden.");
        break;
    case 11:
        zeile(32, "Die Systemzeit kann eingestellt werden. (vgl. TIME)");
        zeile(22, "Zur Auswahl: Zeitdirekteingabe  oder  Sekunden auf 00 stellen.");
        zeile(12, "(00-Stellen: <30 Sec. zur\x81" "ck auf 00 | >30 Sec. vor auf 00, und +1 Min.)");
        break;
    case 12:
        zeile(30, "Das Systemdatum kann eingestellt werden. (vgl. DATE)");
        break;
    case 13:
        zeile(30, "vom Programm verwendete Farbpalette");
        zeile(20, "(Spielerei)");
        break;
    case 14:
        zeile(30, "Die aktuelle Abweichung der Uhr kann angezeigt werden.");
        zeile(20, "(Bezug: Grundwert, weil dieser Wert als konstant angenommen wird.)");
        break;
    case 15:
        zeile(32, "Die aktuelle und die maximale Abweichung bezieht sich auf einen Referenzpunkt.");
        zeile(22, "Dieser ist abh\x84ngig von dem Zeitpunkt, an dem zuletzt die Zeit mit diesem");
        zeile(12, "Programm gestellt wurde. Er kann aber auch auf 12 Uhr synchronisiert werden.");
        break;
    case 16:
        zeile(32, "Die aktuelle Uhrzeit auf 12 Uhr mittags synchronisieren, so da\xE1 um 12 Uhr die");
        zeile(22, "Abweichung 0 betr\x84gt. Dadurch wird die max. m\x94gliche Abweichung minimiert!");
        zeile(12, "");
        break;
    case 17:
        zeile(32, "Die Meldung beim Aufruf in der AUTOEXEC.BAT kann ein- bzw. ausgeschaltet");
        zeile(22, "werden. Ebenfalls ist eine Verz\x94gerung der Anzeige m\x94glich.");
        break;
    }
    setcolor(8);
}

// The face of the analog clock, where the pointer would cover the hands.
bool ueber_uhr(int px, int py) { return px >= 480 && px <= max_x - 35 && py >= 0 && py <= 105; }

}  // namespace

void hilfe_loeschen() { display_ot(0, max_y - 40, max_x, max_y); }

void smile()
{
    setcolor(4);
    setfillstyle(SOLID_FILL, 4);
    fillellipse(25, max_y - 20, 17, 17);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setfillstyle(SOLID_FILL, 15);
    fillellipse(19, max_y - 25, 3, 3);
    fillellipse(31, max_y - 25, 3, 3);
    setcolor(15);
    arc(25, max_y - 20, 210, 330, 10);
    arc(25, max_y - 22, 210, 330, 11);
    setcolor(4);
}

void mausposition()
{
    // Whether this call has hidden the pointer over the clock: one hide, however
    // long the pointer stays there, so one show brings it back.
    bool versteckt = false;
    setcolor(8);
    while (!mouse_leftb() && !mouse_rightb()) {
        zeitanzeige();
        mouse_pos(x, y);
        maus_taste = 0;

        if (ueber_uhr(x, y)) {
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
                infoleer = 0;
            }
        } else if (infoleer == 1) {
            textnr = 0;
            mouse_hide();
            hilfe_loeschen();
            mouse_show();
            infoleer = 0;
        }
    }
    // A press over the clock: the click handler and its dialogs expect the
    // pointer shown.
    if (versteckt)
        mouse_show();
    setcolor(8);
    mouse_pos(x, y);
}
