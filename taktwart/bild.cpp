// The settings screen: built once by bildaufbau, and the status displays that
// the other modules redraw in place.
#include <cstdio>
#include <cstdlib>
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
    std::snprintf(wt_name, sizeof wt_name, "%.15s", msg);
    monat(tag.da_mon);
    char text[128];
    std::snprintf(text, sizeof text, " %s, %d.%s%d ", wt_name, tag.da_day, msg, tag.da_year);
    std::memcpy(msg_1, text, sizeof msg_1 - 1);
    msg_1[sizeof msg_1 - 1] = '\0';
    mouse_hide();
    display(feld, msg_1);
    mouse_show();
}

void flaeche_loeschen(const Rechteck& r) {
    dos::setviewport(r.lks, r.oben, r.rts, r.unten, 1);
    dos::clearviewport();
    dos::setviewport(0, 0, dos::getmaxx(), dos::getmaxy(), 1);
}

// A large panel in the panel style, then the button style back.
static void tafel(const Rechteck& r) {
    setbuttonstyle(dos::LIGHTBLUE, dos::DARKGRAY, dos::WHITE);
    button_ot(r, 0);
    setbuttonstyle(dos::LIGHTGRAY, dos::DARKGRAY, dos::WHITE);
}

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
        button(layout::stellmonat_knopf, "»"_cp437, 0);
        outtextxy(layout::intervall_text, "Intervall");
        outtextxy(layout::intervall_einheit, uhr_daten.monintervall == 1 ? "Monat" : "Monate");
        std::snprintf(msg_1, sizeof msg_1, "%d", uhr_daten.monintervall);
        display(layout::intervall_feld, msg_1);
        button(layout::intervall_knopf, "»"_cp437, 0);
    } else {
        flaeche_loeschen(layout::manuell_tafel);
    }
    mouse_show();
}

void aend_anzeige() {
    if (aenderung == 1) return;
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    outtextxy(layout::aenderung_text, "Änderungen: "_cp437);
    moveto(layout::aenderung_balken);
    dos::setcolor(dos::LIGHTGREEN);
    for (int i = 0; i < 10; ++i) dos::outtext("▌"_cp437);
    aenderung = 1;
    dos::setcolor(dos::DARKGRAY);
    mouse_show();
}

void speich_anzeige(int loeschen) {
    mouse_hide();
    dos::setcolor(dos::LIGHTGRAY);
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

void grundwert_text(char* ziel, std::size_t groesse) {
    const UhrDaten& u = uhr_daten;
    // -0,x has no sign in its whole part, so the sign is written in front.
    if (u.grund_vk == 0 && u.grund_nk < 0)
        std::snprintf(ziel, groesse, "-%3d,%1d", u.grund_vk, std::abs(u.grund_nk));
    else
        std::snprintf(ziel, groesse, "%4d,%1d", u.grund_vk, std::abs(u.grund_nk));
}

void bildaufbau() {
    const UhrDaten& u = uhr_daten;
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

    button(layout::grundwert_titel, "Korrekturwert -> Grundwert ", 0);
    setdisplaystyle(dos::WHITE, dos::DARKGRAY);
    display_ot(layout::grundwert_feld);
    grundwert_text(msg, sizeof msg);
    outtextxy(layout::grundwert_zahl, msg);
    setdisplaystyle(dos::BROWN, dos::DARKGRAY);
    button(layout::grundwert_hoch, "▲"_cp437, 0);
    button(layout::grundwert_runter, "▼"_cp437, 0);
    outtextxy(layout::grundwert_einheit, "Sekunden");

    button(layout::zusatzwert_titel, "Korrekturwert -> Zusatzwert ", 0);
    setdisplaystyle(dos::WHITE, dos::DARKGRAY);
    display_ot(layout::zusatzwert_feld);
    std::snprintf(msg, sizeof msg, "%4d", u.kw_zus);
    outtextxy(layout::zusatzwert_zahl, msg);
    setdisplaystyle(dos::BROWN, dos::DARKGRAY);
    button(layout::zusatzwert_hoch, "▲"_cp437, 0);
    button(layout::zusatzwert_runter, "▼"_cp437, 0);

    button(layout::automatik_titel, "Automatik", 0);
    button(layout::automatik_knopf, u.sw_automatik != 0 ? "ein" : "aus", u.sw_automatik != 0);
    schalt_kasten(layout::automatik_lampe, u.sw_automatik != 0 ? dos::LIGHTGREEN : dos::LIGHTGRAY);
    anzeige_swtag();

    button(layout::sommerende_titel, "Sommerzeit - Ende", 0);
    button(layout::sommerende_knopf, "»"_cp437, 0);
    display(layout::sommerende_feld, u.so_ende == 10 ? "Oktober" : "September");

    button(layout::manuell_titel, "manuelle Zeiteinstellung", 0);
    button(layout::manuell_knopf, u.manuell != 0 ? "ein" : "aus", u.manuell != 0);
    schalt_kasten(layout::manuell_lampe, u.manuell != 0 ? dos::LIGHTGREEN : dos::LIGHTGRAY);
    intervall();

    button(layout::system_titel, "Systemeinstellungen", 0);
    button(layout::system_knopf, "aus", system_einst != 0);
    schalt_kasten(layout::system_lampe, dos::LIGHTGRAY);

    button(layout::beenden_knopf, "Beenden", 0);
    if (u.sync == 1) synchronbild();
    display_ot(layout::hilfe_flaeche);
    dos::setcolor(dos::DARKGRAY);
}

void uhr_symbol(int lks, int oben, int seite) {
    int farbe = dos::getcolor();
    setdisplaystyle(dos::BROWN, dos::DARKGRAY);
    dos::setcolor(dos::DARKGRAY);
    analoguhr(lks, oben, lks + seite - 1, oben + seite - 1);
    a_uhr(1);
    dos::setcolor(farbe);
}
