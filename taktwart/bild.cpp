// The settings screen: built once by bildaufbau, its controls from their
// table (klick.cpp), and the status displays that the other modules redraw in
// place.
#include <cstdio>
#include <cstring>

#include "core/kalender.h"
#include "core/lauf/ende.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "lib/uhren.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"
#include "taktwart/ober2.h"

// Draws the title twice: the BLUE copy one pixel right and down first, so that the GREEN one lies
// on top of it. The text style is back at the default font on return, but the colour is left at
// GREEN; bildaufbau sets its own right after the call.
void logo() {
    dos::settextstyle(dos::BOLD_FONT, dos::HORIZ_DIR, 3);
    dos::setcolor(dos::BLUE);
    outtextxy({layout::logo_titel.x + 1, layout::logo_titel.y + 1}, "TAKTWART");  // shadow
    dos::setcolor(dos::GREEN);
    outtextxy(layout::logo_titel, "TAKTWART");
    dos::settextstyle(dos::COMPLEX_FONT, dos::HORIZ_DIR, 2);
    outtextxy(layout::logo_version, "Version 4.00");
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
}

// Can be called at any time to redraw the field in place: the caller's colour is kept in alt and
// put back. The text style is not saved; it ends at the default font. A swkenn other than 1 or 2
// shows "Unbekannt".
void display_sowi() {
    int alt = dos::getcolor();
    mouse_hide();
    dos::settextstyle(dos::COMPLEX_FONT, dos::HORIZ_DIR, 2);
    const char* text;
    if (uhr_daten.swkenn == 1) {
        dos::setcolor(dos::RED);
        text = "Sommerzeit";
    } else if (uhr_daten.swkenn == 2) {
        dos::setcolor(dos::LIGHTBLUE);
        text = "Winterzeit";
    } else {
        dos::setcolor(dos::WHITE);
        text = "Unbekannt";
    }
    display(layout::sowi_feld, text);
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
    dos::setcolor(alt);
    mouse_show();
}

// Works on the globals tag and wochentag, so tag must hold the date before the call. The field is
// a parameter because both the main screen and the date entry show their date through here. msg
// and msg_1 are overwritten.
void tagdatum_anzeigen(const Rechteck& feld) {
    // Weekday from the reference date 1.1.1990. A clock set before it (a dead
    // clock battery) would end the program in the day count; the field shows
    // "Fehler" instead, so the date can still be set here.
    if (tag.da_year >= 1990)
        oder_abbrechen(tag_kennung(0, 0, 0, 0));
    else
        wochentag = 0;
    wtanzeige();
    char wt_name[16];
    // monat puts its name into the same msg buffer, so the weekday has to be copied out before
    // that call. Otherwise the month would stand in both places of the text.
    std::snprintf(wt_name, sizeof wt_name, "%.15s", msg);
    monat(tag.da_mon);
    char text[128];
    std::snprintf(text, sizeof text, " %s, %d.%s%d ", wt_name, tag.da_day, msg, tag.da_year);
    // Takes a fixed sizeof msg_1 - 1 bytes whatever the length of the text, so text must stay at
    // least that large. A longer date is cut, and the next line ends it.
    std::memcpy(msg_1, text, sizeof msg_1 - 1);
    msg_1[sizeof msg_1 - 1] = '\0';
    mouse_hide();
    display(feld, msg_1);
    mouse_show();
}

// clearviewport wipes only the current viewport, which is therefore narrowed to r first. The full
// screen must be set again afterwards: later drawing would otherwise be measured from the corner
// of r and clipped to it.
void flaeche_loeschen(const Rechteck& r) {
    dos::setviewport(r.lks, r.oben, r.rts, r.unten, 1);
    dos::clearviewport();
    dos::setviewport(0, 0, dos::getmaxx(), dos::getmaxy(), 1);
}

// A large panel in the panel style, then the button style back.
static void tafel(const Rechteck& r) {
    setbuttonstyle(dos::LIGHTBLUE, dos::DARKGRAY, dos::WHITE);
    button_ot(r, 0);
    // The button style is shared by the whole screen. This sets the fixed LIGHTGRAY style and does
    // not bring back a different one that a caller had set.
    setbuttonstyle(dos::LIGHTGRAY, dos::DARKGRAY, dos::WHITE);
}

// Brings the panel in line with sw_automatik: 1 draws it with the date, any other value wipes its
// area. The date has no leading zeros, so 31, 3 and 1996 show as "31.3.1996". msg_1 is
// overwritten.
void anzeige_swtag() {
    mouse_hide();
    if (uhr_daten.sw_automatik == 1) {
        tafel(layout::umstelltag_tafel);
        outtextxy(layout::umstelltag_titel, "nächster Umstelltag"_cp437);
        std::snprintf(msg_1, sizeof msg_1, "%d.%d.%d", uhr_daten.swtag, uhr_daten.swmon, uhr_daten.swjahr);
        display(layout::umstelltag_feld, msg_1);
    } else {
        flaeche_loeschen(layout::umstelltag_tafel);
    }
    mouse_show();
}

void intervall() {
    mouse_hide();
    if (uhr_daten.manuell == 1) {
        tafel(layout::manuell_tafel);
        outtextxy(layout::stellen_titel, "nächstes manuelles Stellen"_cp437);
        outtextxy(layout::stellmonat_text, "im");
        monat(uhr_daten.monstellen);
        display(layout::stellmonat_feld, msg);
        outtextxy(layout::intervall_text, "Intervall");
        outtextxy(layout::intervall_einheit, uhr_daten.monintervall == 1 ? "Monat" : "Monate");
        std::snprintf(msg_1, sizeof msg_1, "%d", uhr_daten.monintervall);
        display(layout::intervall_feld, msg_1);
        elemente_zeichnen(bei_manuell);
    } else {
        flaeche_loeschen(layout::manuell_tafel);
    }
    mouse_show();
}

// aenderung is 1 while the mark is on the screen, so repeated changes draw it only once.
// speich_anzeige sets it back to 0, after which the next change draws it again.
void aend_anzeige() {
    if (aenderung == 1) return;
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    outtextxy(layout::aenderung_text, "Änderungen: "_cp437);
    // outtext writes at the current position and moves it on, so one moveto is enough for ten
    // blocks side by side.
    moveto(layout::aenderung_balken);
    dos::setcolor(dos::LIGHTGREEN);
    for (int i = 0; i < 10; ++i) dos::outtext("▌"_cp437);
    aenderung = 1;
    dos::setcolor(dos::DARKGRAY);
    mouse_show();
}

// Blocks for about 750 ms: ten blocks at 50 ms each, then 250 ms. With loeschen 0 the area is
// wiped at the end; any other value leaves text and bar standing and LIGHTRED as the drawing
// colour.
void speich_anzeige(int loeschen) {
    mouse_hide();
    dos::setcolor(dos::LIGHTGRAY);
    // Text is drawn without its background, so the old words are painted over with full blocks in
    // the panel's grey first. Without this, "Speichern:" would be mixed with "Änderungen:".
    outtextxy(layout::aenderung_text, "████████████ "_cp437);
    dos::setcolor(dos::DARKGRAY);
    outtextxy(layout::aenderung_text, "Speichern:  ");
    moveto(layout::aenderung_balken);
    dos::setcolor(dos::LIGHTRED);
    for (int i = 0; i < 10; ++i) {
        dos::outtext("▌"_cp437);
        dos::delay(50);
    }
    dos::delay(250);
    aenderung = 0;
    if (loeschen == 0) {
        dos::setfillstyle(dos::SOLID_FILL, dos::LIGHTGRAY);
        bar(layout::aenderung_feld);
        dos::setcolor(dos::DARKGRAY);
    }
    mouse_show();
}

void elemente_zeichnen(Bedingung b) {
    for (const Bedienelement& e : bedienelemente()) {
        if (e.bedingung == b && e.zeichnen != nullptr) e.zeichnen();
    }
}

void bildaufbau() {
    logo();
    dos::setcolor(dos::DARKGRAY);
    button_ot(layout::palette_streifen, 0);
    button_ot(layout::uhr_rahmen, 0);
    display_sowi();
    tagdatum_anzeigen(layout::datum_feld);
    digitaluhr(layout::digitaluhr_feld);
    analoguhr(layout::analoguhr_feld);  // its face covers the readout's box
    tafel(layout::einstell_tafel);
    tafel(layout::beenden_tafel);
    elemente_zeichnen(immer);
    if (uhr_daten.sync == 1) synchronbild();
    display_ot(layout::hilfe_flaeche);
    dos::setcolor(dos::DARKGRAY);
}

// seite is the edge length in pixels and the corners are inclusive, hence the - 1: lks 10 and
// seite 32 cover columns 10 to 41. The caller's colour is restored, the display style stays BROWN.
void uhr_symbol(int lks, int oben, int seite) {
    int farbe = dos::getcolor();
    setdisplaystyle(dos::BROWN, dos::DARKGRAY);
    dos::setcolor(dos::DARKGRAY);
    analoguhr(lks, oben, lks + seite - 1, oben + seite - 1);
    a_uhr(1);
    dos::setcolor(farbe);
}
