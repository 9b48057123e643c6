// The click handler of the settings screen: one table of hit rectangles,
// tested in order; the first row that matches the press runs its action.
#include <cmath>
#include <cstdio>

#include "core/kalender.h"
#include "core/manuell.h"
#include "core/sowi.h"
#include "core/uhr_daten.h"
#include "lib/ein_aus.h"
#include "lib/g_ein_aus.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/ober2.h"

using namespace dos;

namespace {

struct Rechteck {
    int lks, oben, rts, unten;
};

bool in(const Rechteck& r)
{
    return x >= r.lks && x <= r.rts && y >= r.oben && y <= r.unten;
}

// Covers an old value with full blocks in the field colour.
void bloecke(int px, int py, int anzahl, int farbe)
{
    char string[16];
    int n = 0;
    for (; n < anzahl && n < 15; ++n)
        string[n] = '\xDB';
    string[n] = '\0';
    setcolor(farbe);
    outtextxy(px, py, string);
}

void grundwert_zeigen()
{
    bloecke(262, 130, 7, 15);
    setcolor(8);
    grundwert_text(msg, sizeof msg);
    outtextxy(262, 130, msg);
}

void zusatzwert_zeigen()
{
    bloecke(278, 180, 5, 15);
    setcolor(8);
    std::snprintf(msg, sizeof msg, "%4d", uhr_daten.kw_zus);
    outtextxy(278, 180, msg);
}

// grund_vk and grund_nk from kw_grund rounded to the nearest tenth, both with
// the sign of the value (-0,3 is 0 and -3).
void grundwert_ableiten()
{
    long zehntel = std::lround(static_cast<double>(uhr_daten.kw_grund) * 10.0);
    uhr_daten.grund_vk = static_cast<int16_t>(zehntel / 10);
    uhr_daten.grund_nk = static_cast<int16_t>(zehntel % 10);
    // Back to exactly the value shown, so that thousands of steps never let the
    // float drift away from the count of tenths.
    uhr_daten.kw_grund = static_cast<float>(uhr_daten.grund_vk + uhr_daten.grund_nk * 0.1);
}

// Rows 1-4: one step at once, another every 100 ms while the button stays
// down on the arrow.
void stufen(const Rechteck& treffer, const Rechteck& knopf, const char* pfeil, bool grundwert,
            int richtung)
{
    mouse_hide();
    setcolor(8);
    button(knopf.lks, knopf.oben, knopf.rts, knopf.unten, pfeil, 1);
    bool weiter;
    do {
        if (grundwert) {
            uhr_daten.kw_grund += richtung * 0.1f;
            grundwert_ableiten();
            grundwert_zeigen();
        } else {
            uhr_daten.kw_zus = static_cast<int16_t>(uhr_daten.kw_zus + richtung);
            zusatzwert_zeigen();
        }
        dos::delay(100);
        weiter = mouse_leftb() != 0 && in(treffer);
        if (weiter)
            mouse_pos(x, y);
    } while (weiter);
    setcolor(8);
    button(knopf.lks, knopf.oben, knopf.rts, knopf.unten, pfeil, 0);
    aend_anzeige();
    maus_taste = 1;
    mouse_show();
}

// Rows 5 and 6: typing a value into the cream field; Esc keeps the old one.
void eingabe(bool grundwert)
{
    const Rechteck feld = grundwert ? Rechteck{250, 120, 325, 150} : Rechteck{250, 170, 325, 200};
    mouse_hide();
    display_ot(feld.lks, feld.oben, feld.rts, feld.unten);
    if (grundwert)
        moveto(262, 130);
    else
        moveto(278, 180);
    setcolor(8);
    tast_puffer_leer();
    if (grundwert) {
        if (_eing_vn(4, 1, 6) == 0) {
            uhr_daten.grund_vk = _zahl_v;
            uhr_daten.grund_nk = _zahl_n;
            uhr_daten.kw_grund = static_cast<float>(uhr_daten.grund_vk + uhr_daten.grund_nk * 0.1);
            aend_anzeige();
        }
    } else {
        if (_eing_int(4, 6) == 0) {
            uhr_daten.kw_zus = _zahl_ie;
            aend_anzeige();
        }
    }
    setdisplaystyle(15, 8);
    display_ot(feld.lks, feld.oben, feld.rts, feld.unten);
    setcolor(8);
    if (grundwert) {
        grundwert_text(msg, sizeof msg);
        outtextxy(262, 130, msg);
    } else {
        std::snprintf(msg, sizeof msg, "%4d", uhr_daten.kw_zus);
        outtextxy(278, 180, msg);
    }
    setdisplaystyle(6, 8);
    maus_taste = 1;
    mouse_show();
}

// After the autumn switch with winter time recorded, a fresh determination
// must not fall on this autumn's switch day again: start it from 1 November.
void herbst_ueberspringen()
{
    if (uhr_daten.swkenn == 2 && (tag.da_mon == 9 || tag.da_mon == 10)) {
        tag.da_day = 1;
        tag.da_mon = 11;
    }
}

void automatik_schalten()
{
    mouse_hide();
    setcolor(8);
    if (uhr_daten.sw_automatik == 1) {
        uhr_daten.sw_automatik = 0;
        button(250, 220, 330, 240, "aus", 0);
        schalt_kasten(334, 222, 350, 238, 7);
    } else {
        uhr_daten.sw_automatik = 1;
        button(250, 220, 330, 240, "ein", 1);
        schalt_kasten(334, 222, 350, 238, 10);
        herbst_ueberspringen();
        uhr_daten.swkenn = 0;
        sowi();
        display_sowi();
    }
    anzeige_swtag();
    aend_anzeige();
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

// Waits while the left button stays down on a » button.
void halten(const Rechteck& r)
{
    while (mouse_leftb() != 0 && in(r))
        mouse_pos(x, y);
}

void sommerende_schalten()
{
    const Rechteck knopf{250, 260, 270, 280};
    mouse_hide();
    setcolor(8);
    button(knopf.lks, knopf.oben, knopf.rts, knopf.unten, "\xAF", 1);
    const char* text;
    if (uhr_daten.so_ende == 9) {
        uhr_daten.so_ende = 10;
        text = "Oktober";
    } else {
        if (uhr_daten.sw_automatik == 1)
            herbst_ueberspringen();
        uhr_daten.so_ende = 9;
        text = "September";
    }
    display(270, 260, 350, 280, text);
    uhr_daten.swkenn = 0;
    sowi();
    display_sowi();
    anzeige_swtag();
    aend_anzeige();
    halten(knopf);
    setcolor(8);
    button(knopf.lks, knopf.oben, knopf.rts, knopf.unten, "\xAF", 0);
    dos::delay(100);
    maus_taste = 1;
    mouse_show();
}

void manuell_schalten()
{
    mouse_hide();
    setcolor(8);
    if (uhr_daten.manuell == 1) {
        uhr_daten.manuell = 0;
        button(250, 300, 330, 320, "aus", 0);
        schalt_kasten(334, 302, 350, 318, 7);
    } else {
        uhr_daten.manuell = 1;
        button(250, 300, 330, 320, "ein", 1);
        schalt_kasten(334, 302, 350, 318, 10);
    }
    aend_anzeige();
    setcolor(8);
    intervall();
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

void systemeinst_schalten()
{
    mouse_hide();
    setcolor(8);
    if (system_einst == 1) {
        system_einst = 0;
        button(250, 340, 330, 360, "aus", 0);
        schalt_kasten(334, 342, 350, 358, 7);
        setfillstyle(SOLID_FILL, 9);
        bar(5, 362, 350, 380);
    } else {
        system_einst = 1;
        button(250, 340, 330, 360, "ein", 1);
        schalt_kasten(334, 342, 350, 358, 14);
        button(5, 362, 75, 380, "Zeit", 0);
        button(75, 362, 145, 380, "Datum", 0);
        button(145, 362, 215, 380, "Palette", paleinaus != 0);
        button(215, 362, 285, 380, "Drift", uhr_daten.sync == 1);
        button(285, 362, 350, 380, "Meldg.", 0);
    }
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

void palette_schalten()
{
    mouse_hide();
    setcolor(8);
    if (paleinaus == 1) {
        button_ot(0, 100, 440, 110, 0);
        button(145, 362, 215, 380, "Palette", 0);
        paleinaus = 0;
    } else {
        palette(0, 100, 440, 110, 1, 1);
        setcolor(8);
        button(145, 362, 215, 380, "Palette", 1);
        paleinaus = 1;
    }
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

void naechster_monat()
{
    const Rechteck knopf{485, 300, 505, 320};
    mouse_hide();
    setcolor(8);
    button(knopf.lks, knopf.oben, knopf.rts, knopf.unten, "\xAF", 1);
    uhr_daten.monstellen = static_cast<int16_t>(uhr_daten.monstellen + 1);
    if (uhr_daten.monstellen > 12)
        uhr_daten.monstellen = 1;
    monat(uhr_daten.monstellen);
    display(510, 300, max_x - 5, 320, msg);
    halten(knopf);
    button(knopf.lks, knopf.oben, knopf.rts, knopf.unten, "\xAF", 0);
    aend_anzeige();
    dos::delay(100);
    maus_taste = 1;
    mouse_show();
}

void naechstes_intervall()
{
    const Rechteck knopf{545, 328, 565, 348};
    mouse_hide();
    setcolor(8);
    button(knopf.lks, knopf.oben, knopf.rts, knopf.unten, "\xAF", 1);
    uhr_daten.monintervall = static_cast<int16_t>(uhr_daten.monintervall + 1);
    if (uhr_daten.monintervall > 12)
        uhr_daten.monintervall = 1;
    if (uhr_daten.monintervall == 1) {
        bloecke(575, 335, 6, 9);
        setcolor(8);
        outtextxy(575, 335, "Monat");
    } else {
        outtextxy(575, 335, "Monate");
    }
    display_ot(510, 328, 540, 348);
    std::snprintf(msg, sizeof msg, "%d", uhr_daten.monintervall);
    outtextxy(518, 335, msg);
    halten(knopf);
    button(knopf.lks, knopf.oben, knopf.rts, knopf.unten, "\xAF", 0);
    aend_anzeige();
    dos::delay(100);
    maus_taste = 1;
    mouse_show();
}

void zeit_knopf()
{
    if (system_einst == 1) {
        zeitauswahl();
        mouse_hide();
        setcolor(8);
        button(5, 362, 75, 380, "Zeit", 0);
        mouse_show();
    }
    maus_taste = 1;
}

// Everything that follows a new date: the system date, the date display, the
// summer/winter state worked out afresh, the schedule and a save.
void datum_uebernehmen()
{
    // The save is written before the date is set and committed by the save
    // below, so a date that is set is saved; one that cannot be saved is not
    // set.
    if (!speichern_vorbereiten())
        fehlermeldung(befehl);
    if (dos::setdate(&tag) != 0) {
        speichern_verwerfen();
        button(525, 408, 625, 428, "\x9A" "bernehmen", 1);
        dos::delay(200);
        getdate(&tag);
        stellfehler_anzeigen();
        return;
    }
    button(525, 408, 625, 428, "\x9A" "bernehmen", 1);
    dos::delay(200);
    tagdatum_anzeigen(180, 65, 440, 95);
    uhr_daten.swkenn = 0;
    int16_t automatik_vorher = uhr_daten.sw_automatik;
    if (automatik_vorher == 0)
        uhr_daten.sw_automatik = 1;
    sowi();
    if (automatik_vorher == 0)
        uhr_daten.sw_automatik = 0;
    anzeige_swtag();
    display_sowi();
    manuell_weiter(tag.da_mon);
    if (uhr_daten.manuell == 1) {
        monat(uhr_daten.monstellen);
        display(510, 300, max_x - 5, 320, msg);
    }
    speichern();
    uhr_daten.gesterntag = tag.da_day;
    uhr_daten.gesternmon = tag.da_mon;
    uhr_daten.gesternjahr = tag.da_year;
    uhr_daten.gesternwt = wochentag;
    speich_anzeige(0);
}

void datum_dialog()
{
    mouse_hide();
    setcolor(8);
    button(75, 362, 145, 380, "Datum", 1);
    datum_panel();
    tast_puffer_leer();
    if (neuesdatum() == 0) {
        setcolor(8);
        button(415, 408, 515, 428, "Abbrechen", 0);
        button(525, 408, 625, 428, "\x9A" "bernehmen", 0);
        mouse_set(575, 418);
        mouse_show();
        for (;;) {
            maustasteCR();
            bool rechts = mouse_rightb() != 0;
            if (in({525, 408, 625, 428}) && !rechts) {
                mouse_hide();
                datum_uebernehmen();
                break;
            }
            if (in({415, 408, 515, 428}) || rechts) {
                mouse_hide();
                button(415, 408, 515, 428, "Abbrechen", 1);
                dos::delay(200);
                getdate(&tag);
                break;
            }
        }
    }
    flaeche_loeschen(380, 360, max_x, 432);
    setcolor(8);
    button(75, 362, 145, 380, "Datum", 0);
    maus_taste = 1;
    mouse_show();
}

void drift_schalten()
{
    mouse_hide();
    setcolor(8);
    if (uhr_daten.sync == 0) {
        uhr_daten.sync = 1;
        synchronbild();
        setcolor(8);
        button(215, 362, 285, 380, "Drift", 1);
    } else {
        uhr_daten.sync = 0;
        flaeche_loeschen(360, 115, max_x, 225);
        setcolor(8);
        button(215, 362, 285, 380, "Drift", 0);
    }
    aend_anzeige();
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

void sync_knopf()
{
    mouse_hide();
    setcolor(8);
    button(550, 130, max_x - 30, 150, "Sync", 1);
    dos::delay(50);
    synchron();
    // A clock the system refused to set changes nothing.
    if (synchronstart() == 0)
        aend_anzeige();
    setcolor(8);
    button(550, 130, max_x - 30, 150, "Sync", 0);
    dos::delay(150);
    maus_taste = 1;
    mouse_show();
}

}  // namespace

// The dialog panel of the date, shared with the date entry after "Sync".
void datum_panel()
{
    setbuttonstyle(9, 8, 15);
    button_ot(380, 360, max_x, 432, 0);
    setbuttonstyle(7, 8, 15);
    setcolor(8);
    outtextxy(420, 367, "neues, aktuelles Datum:");
    outtextxy(390, 385, "Tag");
    outtextxy(464, 385, "Mon");
    outtextxy(538, 385, "Jahr");
    display_ot(424, 380, 454, 400);
    display_ot(498, 380, 528, 400);
    display_ot(580, 380, 630, 400);
}

void linke_maustaste()
{
    const bool links = mouse_leftb() != 0;
    const bool rechts = mouse_rightb() != 0;
    const bool frei = links && maus_taste == 0;
    auto trifft = [&](const Rechteck& r) { return frei && in(r); };

    if (trifft({330, 120, 350, 134})) {
        stufen({330, 120, 350, 134}, {330, 120, 350, 135}, "\x1E", true, +1);
    } else if (trifft({330, 136, 350, 150})) {
        stufen({330, 136, 350, 150}, {330, 135, 350, 150}, "\x1F", true, -1);
    } else if (trifft({330, 170, 350, 184})) {
        stufen({330, 170, 350, 184}, {330, 170, 350, 185}, "\x1E", false, +1);
    } else if (trifft({330, 186, 350, 200})) {
        stufen({330, 186, 350, 200}, {330, 185, 350, 200}, "\x1F", false, -1);
    } else if (trifft({250, 120, 325, 150})) {
        eingabe(true);
    } else if (trifft({250, 170, 325, 200})) {
        eingabe(false);
    } else if (trifft({250, 220, 330, 240})) {
        automatik_schalten();
    } else if (trifft({250, 260, 270, 280})) {
        sommerende_schalten();
    } else if (trifft({250, 300, 330, 320})) {
        manuell_schalten();
    } else if (trifft({250, 340, 330, 360}) || zeitdirekt == 1) {
        systemeinst_schalten();
    } else if (trifft({145, 362, 215, 380})) {
        if (system_einst == 1) {
            palette_schalten();
        } else {
            dos::delay(250);
            maus_taste = 1;
        }
    } else if (trifft({485, 300, 505, 320})) {
        if (uhr_daten.manuell == 1)
            naechster_monat();
    } else if (trifft({545, 328, 565, 348})) {
        if (uhr_daten.manuell == 1)
            naechstes_intervall();
    } else if (trifft({5, 362, 75, 380}) || zeitdirekt == 2) {
        zeit_knopf();
    } else if (trifft({75, 362, 145, 380}) || zeitdirekt == 3) {
        if (system_einst == 1)
            datum_dialog();
    } else if (trifft({215, 362, 285, 380})) {
        if (system_einst == 1)
            drift_schalten();
    } else if (trifft({550, 130, max_x - 30, 150})) {
        if (uhr_daten.sync == 1)
            sync_knopf();
    } else if (trifft({285, 362, 350, 380})) {
        if (system_einst == 1) {
            meldung_auswahl();
            maus_taste = 1;
        }
    } else if (trifft({250, 412, 350, 432}) || (rechts && maus_taste == 0)) {
        maus_taste = 1;
        prog_beenden();
    } else {
        maus_taste = 1;
    }
}
