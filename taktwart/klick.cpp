// The controls of the settings screen: one table, one row for each control
// with its rectangle, its condition, its drawing, its action and its help
// text. The screen is drawn from it (bildaufbau and the panels that come and
// go), the hover help and the click handler look it up. A new control gets
// its rectangle in layout.h and its row here.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "core/kalender.h"
#include "core/lauf/ende.h"
#include "core/lauf/stellen.h"
#include "core/lauf/umstellen.h"
#include "core/manuell.h"
#include "core/programm.h"
#include "core/protokoll.h"
#include "core/sowi.h"
#include "core/uhr_daten.h"
#include "lib/ein_aus.h"
#include "lib/g_ein_aus.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "lib/zustand.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"
#include "taktwart/ober2.h"

namespace {

int16_t paleinaus = 0;  // 1 while the palette strip is shown

// Covers an old value with full blocks in the field colour.
void bloecke(const Punkt& p, int anzahl, int farbe) {
    char string[16];
    int n = 0;
    for (; n < anzahl && n < 15; ++n) string[n] = u'█'_cp437;
    string[n] = '\0';
    dos::setcolor(farbe);
    outtextxy(p, string);
}

// ---- the value-field widget: base and extra value ------------------------------------

// A value row of the panel, drawn, stepped and typed by the same routines for
// both values.
struct Wertfeld {
    const layout::Wertzeile& ort;
    const char* titel;
    const char* einheit;                            // below the field; nullptr: none
    int bloecke;                                    // full blocks that cover the number shown
    void (*text)(char* ziel, std::size_t groesse);  // the number as the field shows it
    void (*schritt)(int richtung);                  // one step up (+1) or down (-1)
    bool (*tippen)();                               // the typed entry; true when it took a value
};

// -0,x has no sign in its whole part, so the sign is written in front.
void grundwert_text(char* ziel, std::size_t groesse) {
    const UhrDaten& u = uhr_daten;
    if (u.grund_vk == 0 && u.grund_nk < 0)
        std::snprintf(ziel, groesse, "-%3d,%1d", u.grund_vk, std::abs(u.grund_nk));
    else
        std::snprintf(ziel, groesse, "%4d,%1d", u.grund_vk, std::abs(u.grund_nk));
}

void zusatzwert_text(char* ziel, std::size_t groesse) { std::snprintf(ziel, groesse, "%4d", uhr_daten.kw_zus); }

// grund_vk and grund_nk from kw_grund rounded to the nearest tenth, both with
// the sign of the value (-0,3 is 0 and -3).
void grundwert_ableiten() {
    long zehntel = std::lround(static_cast<double>(uhr_daten.kw_grund) * 10.0);
    uhr_daten.grund_vk = static_cast<int16_t>(zehntel / 10);
    uhr_daten.grund_nk = static_cast<int16_t>(zehntel % 10);
    // Back to exactly the value shown, so that thousands of steps never let the
    // float drift away from the count of tenths.
    uhr_daten.kw_grund = static_cast<float>(uhr_daten.grund_vk + uhr_daten.grund_nk * 0.1);
}

void grundwert_schritt(int richtung) {
    uhr_daten.kw_grund += richtung * 0.1f;
    grundwert_ableiten();
}

void zusatzwert_schritt(int richtung) { uhr_daten.kw_zus = static_cast<int16_t>(uhr_daten.kw_zus + richtung); }

bool grundwert_tippen() {
    if (g_ein_aus::_eing_vn(4, 1, dos::BROWN) != 0) return false;
    uhr_daten.grund_vk = g_ein_aus::_zahl_v;
    uhr_daten.grund_nk = g_ein_aus::_zahl_n;
    uhr_daten.kw_grund = static_cast<float>(uhr_daten.grund_vk + uhr_daten.grund_nk * 0.1);
    return true;
}

bool zusatzwert_tippen() {
    if (g_ein_aus::_eing_int(4, dos::BROWN) != 0) return false;
    uhr_daten.kw_zus = g_ein_aus::_zahl_ie;
    return true;
}

constexpr Wertfeld grundwert{.ort = layout::grundwert,
                             .titel = "Korrekturwert -> Grundwert ",
                             .einheit = "Sekunden",
                             .bloecke = 7,
                             .text = grundwert_text,
                             .schritt = grundwert_schritt,
                             .tippen = grundwert_tippen};
constexpr Wertfeld zusatzwert{.ort = layout::zusatzwert,
                              .titel = "Korrekturwert -> Zusatzwert ",
                              .einheit = nullptr,
                              .bloecke = 5,
                              .text = zusatzwert_text,
                              .schritt = zusatzwert_schritt,
                              .tippen = zusatzwert_tippen};

// The number in colour 8 at its place, over the field as it is.
void zahl_schreiben(const Wertfeld& w) {
    dos::setcolor(dos::DARKGRAY);
    w.text(msg, sizeof msg);
    outtextxy(w.ort.zahl, msg);
}

// The white field with its number; then the display style is the cream of
// the other fields again.
void feld_zeigen(const Wertfeld& w) {
    setdisplaystyle(dos::WHITE, dos::DARKGRAY);
    display_ot(w.ort.feld);
    zahl_schreiben(w);
    setdisplaystyle(dos::BROWN, dos::DARKGRAY);
}

void wert_zeichnen(const Wertfeld& w) {
    button(w.ort.titel, w.titel, 0);
    feld_zeigen(w);
    button(w.ort.hoch, "▲"_cp437, 0);
    button(w.ort.runter, "▼"_cp437, 0);
    if (w.einheit != nullptr) outtextxy(w.ort.einheit, w.einheit);
}

// An arrow: one step at once, another every 100 ms while the button stays
// down on the arrow.
void wert_stufen(const Wertfeld& w, int richtung) {
    const Rechteck& knopf = richtung > 0 ? w.ort.hoch : w.ort.runter;
    const Rechteck& treffer = richtung > 0 ? w.ort.hoch_klick : w.ort.runter_klick;
    const char* pfeil = richtung > 0 ? "▲"_cp437 : "▼"_cp437;
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(knopf, pfeil, 1);
    bool weiter;
    do {
        w.schritt(richtung);
        bloecke(w.ort.zahl, w.bloecke, dos::WHITE);
        zahl_schreiben(w);
        dos::delay(100);
        weiter = mouse_leftb() != 0 && in(treffer, x, y);
        if (weiter) mouse_pos(x, y);
    } while (weiter);
    dos::setcolor(dos::DARKGRAY);
    button(knopf, pfeil, 0);
    aend_anzeige();
    maus_taste = 1;
    mouse_show();
}

// The field: typing a value into it, cream while it is typed; Esc keeps the
// old one.
void wert_eingeben(const Wertfeld& w) {
    mouse_hide();
    display_ot(w.ort.feld);
    moveto(w.ort.zahl);
    dos::setcolor(dos::DARKGRAY);
    tast_puffer_leer();
    if (w.tippen()) aend_anzeige();
    feld_zeigen(w);
    maus_taste = 1;
    mouse_show();
}

// ---- the switches ------------------------------------------------------------------

// An on/off button with its lamp: "ein" pressed and the lamp in its colour,
// or "aus" raised and the lamp grey.
void schalter_zeigen(const Rechteck& knopf, const Rechteck& lampe, bool ein, int farbe) {
    button(knopf, ein ? "ein" : "aus", ein);
    schalt_kasten(lampe, ein ? farbe : dos::LIGHTGRAY);
}

// After the autumn switch with winter time recorded, a fresh determination
// must not fall on this autumn's switch day again: start it from 1 November.
void herbst_ueberspringen() {
    if (uhr_daten.swkenn == 2 && (tag.da_mon == 9 || tag.da_mon == 10)) {
        tag.da_day = 1;
        tag.da_mon = 11;
    }
}

void automatik_zeichnen() {
    button(layout::automatik_titel, "Automatik", 0);
    schalter_zeigen(layout::automatik_knopf, layout::automatik_lampe, uhr_daten.sw_automatik != 0, dos::LIGHTGREEN);
    anzeige_swtag();
}

void automatik_schalten() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    if (uhr_daten.sw_automatik == 1) {
        uhr_daten.sw_automatik = 0;
        schalter_zeigen(layout::automatik_knopf, layout::automatik_lampe, false, dos::LIGHTGREEN);
    } else {
        uhr_daten.sw_automatik = 1;
        schalter_zeigen(layout::automatik_knopf, layout::automatik_lampe, true, dos::LIGHTGREEN);
        herbst_ueberspringen();
        uhr_daten.swkenn = 0;
        oder_abbrechen(sowi());
        display_sowi();
    }
    anzeige_swtag();
    aend_anzeige();
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

// Waits while the left button stays down on a » button.
void halten(const Rechteck& r) {
    while (mouse_leftb() != 0 && in(r, x, y)) mouse_pos(x, y);
}

void sommerende_zeichnen() {
    button(layout::sommerende_titel, "Sommerzeit - Ende", 0);
    button(layout::sommerende_knopf, "»"_cp437, 0);
    display(layout::sommerende_feld, uhr_daten.so_ende == 10 ? "Oktober" : "September");
}

void sommerende_schalten() {
    const Rechteck& knopf = layout::sommerende_knopf;
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(knopf, "»"_cp437, 1);
    const char* text;
    if (uhr_daten.so_ende == 9) {
        uhr_daten.so_ende = 10;
        text = "Oktober";
    } else {
        if (uhr_daten.sw_automatik == 1) herbst_ueberspringen();
        uhr_daten.so_ende = 9;
        text = "September";
    }
    display(layout::sommerende_feld, text);
    uhr_daten.swkenn = 0;
    oder_abbrechen(sowi());
    display_sowi();
    anzeige_swtag();
    aend_anzeige();
    halten(knopf);
    dos::setcolor(dos::DARKGRAY);
    button(knopf, "»"_cp437, 0);
    dos::delay(100);
    maus_taste = 1;
    mouse_show();
}

void manuell_zeichnen() {
    button(layout::manuell_titel, "manuelle Zeiteinstellung", 0);
    schalter_zeigen(layout::manuell_knopf, layout::manuell_lampe, uhr_daten.manuell != 0, dos::LIGHTGREEN);
    intervall();
}

void manuell_schalten() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    if (uhr_daten.manuell == 1) {
        uhr_daten.manuell = 0;
        schalter_zeigen(layout::manuell_knopf, layout::manuell_lampe, false, dos::LIGHTGREEN);
    } else {
        uhr_daten.manuell = 1;
        schalter_zeigen(layout::manuell_knopf, layout::manuell_lampe, true, dos::LIGHTGREEN);
    }
    aend_anzeige();
    dos::setcolor(dos::DARKGRAY);
    intervall();
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

// The switch is no setting: the screen opens with it off, its lamp grey.
void systemeinst_zeichnen() {
    button(layout::system_titel, "Systemeinstellungen", 0);
    button(layout::system_knopf, "aus", system_einst != 0);
    schalt_kasten(layout::system_lampe, dos::LIGHTGRAY);
}

void systemeinst_schalten() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    if (system_einst == 1) {
        system_einst = 0;
        schalter_zeigen(layout::system_knopf, layout::system_lampe, false, dos::YELLOW);
        dos::setfillstyle(dos::SOLID_FILL, dos::LIGHTBLUE);
        bar(layout::system_leiste);
    } else {
        system_einst = 1;
        schalter_zeigen(layout::system_knopf, layout::system_lampe, true, dos::YELLOW);
        elemente_zeichnen(bei_system);
    }
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

// ---- the row of system settings and the panels ----------------------------------------

void palette_schalten() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    if (paleinaus == 1) {
        button_ot(layout::palette_streifen, 0);
        button(layout::palette_knopf, "Palette", 0);
        paleinaus = 0;
    } else {
        palette(layout::palette_streifen, 1, 1);
        dos::setcolor(dos::DARKGRAY);
        button(layout::palette_knopf, "Palette", 1);
        paleinaus = 1;
    }
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

void naechster_monat() {
    const Rechteck& knopf = layout::stellmonat_knopf;
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(knopf, "»"_cp437, 1);
    uhr_daten.monstellen = static_cast<int16_t>(uhr_daten.monstellen + 1);
    if (uhr_daten.monstellen > 12) uhr_daten.monstellen = 1;
    monat(uhr_daten.monstellen);
    display(layout::stellmonat_feld, msg);
    halten(knopf);
    button(knopf, "»"_cp437, 0);
    aend_anzeige();
    dos::delay(100);
    maus_taste = 1;
    mouse_show();
}

void naechstes_intervall() {
    const Rechteck& knopf = layout::intervall_knopf;
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(knopf, "»"_cp437, 1);
    uhr_daten.monintervall = static_cast<int16_t>(uhr_daten.monintervall + 1);
    if (uhr_daten.monintervall > 12) uhr_daten.monintervall = 1;
    if (uhr_daten.monintervall == 1) {
        bloecke(layout::intervall_einheit, 6, dos::LIGHTBLUE);
        dos::setcolor(dos::DARKGRAY);
        outtextxy(layout::intervall_einheit, "Monat");
    } else {
        outtextxy(layout::intervall_einheit, "Monate");
    }
    display_ot(layout::intervall_feld);
    std::snprintf(msg, sizeof msg, "%d", uhr_daten.monintervall);
    outtextxy(layout::intervall_zahl, msg);
    halten(knopf);
    button(knopf, "»"_cp437, 0);
    aend_anzeige();
    dos::delay(100);
    maus_taste = 1;
    mouse_show();
}

void zeit_knopf() {
    zeitauswahl();
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(layout::zeit_knopf, "Zeit", 0);
    mouse_show();
    maus_taste = 1;
}

// Everything that follows a new date: the system date, the date display, the
// summer/winter state worked out afresh, the schedule and a save.
void datum_uebernehmen() {
    // The boot road's date, confirmed: the clock has it, the run is saved.
    if (datum_bestaetigen) {
        datum_bestaetigen = false;
        dos::date jetzt;
        dos::getdate(&jetzt);
        if (jetzt.da_day == tag.da_day && jetzt.da_mon == tag.da_mon && jetzt.da_year == tag.da_year) {
            button(layout::bestaetigen_knopf, "Übernehmen"_cp437, 1);
            dos::delay(200);
            tagdatum_anzeigen(layout::datum_feld);
            return;
        }
    }
    // The save is written before the date is set and committed by the save
    // below, so a date that is set is saved; one that cannot be saved is not
    // set. The prepared save holds the settings lock until it is committed
    // or abandoned.
    const Abbruch vorbereitet = speichern_vorbereiten();
    if (vorbereitet == Abbruch::besetzt) {
        dos::getdate(&tag);
        besetzt_anzeigen();
        return;
    }
    oder_abbrechen(vorbereitet);
    if (datum_stellen(&tag) != 0) {
        speichern_verwerfen();
        button(layout::bestaetigen_knopf, "Übernehmen"_cp437, 1);
        dos::delay(200);
        dos::getdate(&tag);
        stellfehler_anzeigen();
        return;
    }
    button(layout::bestaetigen_knopf, "Übernehmen"_cp437, 1);
    dos::delay(200);
    tagdatum_anzeigen(layout::datum_feld);
    uhr_daten.swkenn = 0;
    int16_t automatik_vorher = uhr_daten.sw_automatik;
    if (automatik_vorher == 0) uhr_daten.sw_automatik = 1;
    oder_abbrechen(sowi());
    if (automatik_vorher == 0) uhr_daten.sw_automatik = 0;
    anzeige_swtag();
    display_sowi();
    manuell_weiter(tag.da_mon);
    if (uhr_daten.manuell == 1) {
        monat(uhr_daten.monstellen);
        display(layout::stellmonat_feld, msg);
    }
    oder_abbrechen(speichern());
    speich_anzeige(0);
}

void datum_dialog() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(layout::datum_knopf, "Datum", 1);
    datum_panel();
    tast_puffer_leer();
    if (neuesdatum() == 0) {
        dos::setcolor(dos::DARKGRAY);
        button(layout::abbrechen_knopf, "Abbrechen", 0);
        button(layout::bestaetigen_knopf, "Übernehmen"_cp437, 0);
        mouse_set(mitte(layout::bestaetigen_knopf));
        mouse_show();
        for (;;) {
            maustasteCR();
            bool rechts = mouse_rightb() != 0;
            if (in(layout::bestaetigen_knopf, x, y) && !rechts) {
                mouse_hide();
                datum_uebernehmen();
                break;
            }
            if (in(layout::abbrechen_knopf, x, y) || rechts) {
                mouse_hide();
                button(layout::abbrechen_knopf, "Abbrechen", 1);
                dos::delay(200);
                dos::getdate(&tag);
                break;
            }
        }
    }
    flaeche_loeschen(layout::datum_tafel);
    dos::setcolor(dos::DARKGRAY);
    button(layout::datum_knopf, "Datum", 0);
    maus_taste = 1;
    mouse_show();
}

void drift_schalten() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    if (uhr_daten.sync == 0) {
        uhr_daten.sync = 1;
        synchronbild();
        dos::setcolor(dos::DARKGRAY);
        button(layout::drift_knopf, "Drift", 1);
    } else {
        uhr_daten.sync = 0;
        flaeche_loeschen(layout::drift_tafel);
        dos::setcolor(dos::DARKGRAY);
        button(layout::drift_knopf, "Drift", 0);
    }
    aend_anzeige();
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

void sync_knopf() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(layout::sync_knopf, "Sync", 1);
    dos::delay(50);
    synchron();
    // A clock the system refused to set changes nothing.
    if (synchronstart() == 0) aend_anzeige();
    dos::setcolor(dos::DARKGRAY);
    button(layout::sync_knopf, "Sync", 0);
    dos::delay(150);
    maus_taste = 1;
    mouse_show();
}

// ---- the help texts --------------------------------------------------------------------

constexpr Hilfe logo_hilfe{1, true, {}};
constexpr Hilfe grundwert_hilfe{
    2,
    false,
    {{layout::hilfe_zeile_1, dos::DARKGRAY,
      "Korrekturwert für jeden Tag; Er basiert auf den Tagen, an denen der Computer "_cp437},
     {layout::hilfe_zeile_2, dos::DARKGRAY, "nicht eingeschaltet worden ist. » daher Grundwert"_cp437},
     {layout::hilfe_zeile_3, dos::LIGHTRED, "Geht die Uhr:  VOR -> NEGATIVE Werte,  NACH -> POSITIVE Werte"}}};
constexpr Hilfe zusatzwert_hilfe{3,
                                 false,
                                 {{layout::hilfe_zeile_1, dos::DARKGRAY,
                                   "Extra Korrekturwert für die Tage, an denen der Computer benutzt wird. Die"_cp437},
                                  {layout::hilfe_zeile_2, dos::DARKGRAY,
                                   "Abweichungen zwischen den beiden Betriebsarten sind im allgemeinen unter-"},
                                  {layout::hilfe_zeile_3, dos::DARKGRAY, "schiedlich."},
                                  {layout::hilfe_addiert, dos::LIGHTRED, "Beide Werte werden ADDIERT !!!"}}};
// Over the value field itself, beside its help.
constexpr Hilfezeile grundwert_tastatur{layout::hilfe_direkteingabe_grundwert, dos::LIGHTGRAY,
                                        "(Tastatur - Direkteingabe)"};
constexpr Hilfezeile zusatzwert_tastatur{layout::hilfe_direkteingabe_zusatzwert, dos::LIGHTGRAY,
                                         "(Tastatur - Direkteingabe)"};
constexpr Hilfe automatik_hilfe{
    4, false, {{layout::hilfe_kurz_1, dos::DARKGRAY, "Automatik für Sommerzeit - Winterzeit Umstellung."_cp437}}};
constexpr Hilfe sommerende_hilfe{
    5, false, {{layout::hilfe_kurz_1, dos::DARKGRAY, "Ab 1996 endet die Sommerzeit evtl. erst im Oktober."}}};
constexpr Hilfe manuell_hilfe{
    6, false, {{layout::hilfe_kurz_1, dos::DARKGRAY, "Manuelles Stellen der Uhr am Anfang des Monats."}}};
constexpr Hilfe system_hilfe{
    7,
    false,
    {{layout::hilfe_kurz_1, dos::DARKGRAY, "Freigabe für Systemeinstellungen wie z. B. Zeit, Datum, ..."_cp437}}};
constexpr Hilfe beenden_hilfe{8, true, {{layout::hilfe_beenden, dos::BLUE, "Programm beenden."}}};
constexpr Hilfe stellmonat_hilfe{9,
                                 false,
                                 {{layout::hilfe_kurz_1, dos::DARKGRAY,
                                   "Der Monat für die nächste manuelle Zeiteinstellung kann verändert werden."_cp437}}};
constexpr Hilfe intervall_hilfe{
    10,
    false,
    {{layout::hilfe_kurz_1, dos::DARKGRAY, "Das Zeitintervall, wie oft manuell eingestellt werden soll, kann"},
     {layout::hilfe_kurz_2, dos::DARKGRAY, "verändert werden."_cp437}}};
constexpr Hilfe zeit_hilfe{
    11,
    false,
    {{layout::hilfe_zeile_1, dos::DARKGRAY, "Die Systemzeit kann eingestellt werden. (vgl. TIME)"},
     {layout::hilfe_zeile_2, dos::DARKGRAY, "Zur Auswahl: Zeitdirekteingabe  oder  Sekunden auf 00 stellen."},
     {layout::hilfe_zeile_3, dos::DARKGRAY,
      "(00-Stellen: <30 Sec. zurück auf 00 | >30 Sec. vor auf 00, und +1 Min.)"_cp437}}};
constexpr Hilfe datum_hilfe{
    12, false, {{layout::hilfe_kurz_1, dos::DARKGRAY, "Das Systemdatum kann eingestellt werden. (vgl. DATE)"}}};
constexpr Hilfe palette_hilfe{13,
                              false,
                              {{layout::hilfe_kurz_1, dos::DARKGRAY, "vom Programm verwendete Farbpalette"},
                               {layout::hilfe_kurz_2, dos::DARKGRAY, "(Spielerei)"}}};
constexpr Hilfe drift_hilfe{
    14,
    false,
    {{layout::hilfe_kurz_1, dos::DARKGRAY, "Die aktuelle Abweichung der Uhr kann angezeigt werden."},
     {layout::hilfe_kurz_2, dos::DARKGRAY, "(Bezug: Grundwert, weil dieser Wert als konstant angenommen wird.)"}}};
constexpr Hilfe referenz_hilfe{15,
                               false,
                               {{layout::hilfe_zeile_1, dos::DARKGRAY,
                                 "Die aktuelle und die maximale Abweichung bezieht sich auf einen Referenzpunkt."},
                                {layout::hilfe_zeile_2, dos::DARKGRAY,
                                 "Dieser ist abhängig von dem Zeitpunkt, an dem zuletzt die Zeit mit diesem"_cp437},
                                {layout::hilfe_zeile_3, dos::DARKGRAY,
                                 "Programm gestellt wurde. Er kann aber auch auf 12 Uhr synchronisiert werden."}}};
constexpr Hilfe sync_hilfe{16,
                           false,
                           {{layout::hilfe_zeile_1, dos::DARKGRAY,
                             "Die aktuelle Uhrzeit auf 12 Uhr mittags synchronisieren, so daß um 12 Uhr die"_cp437},
                            {layout::hilfe_zeile_2, dos::DARKGRAY,
                             "Abweichung 0 beträgt. Dadurch wird die max. mögliche Abweichung minimiert!"_cp437},
                            {layout::hilfe_zeile_3, dos::DARKGRAY, ""}}};
constexpr Hilfe meldung_hilfe{
    17,
    false,
    {{layout::hilfe_zeile_1, dos::DARKGRAY, "Die Meldung beim Aufruf in der AUTOEXEC.BAT kann ein- bzw. ausgeschaltet"},
     {layout::hilfe_zeile_2, dos::DARKGRAY, "werden. Ebenfalls ist eine Verzögerung der Anzeige möglich."_cp437}}};

// ---- the table ---------------------------------------------------------------------------

// In test order: the first row selected counts, even when its condition does
// not hold. A press selects a row when it is a left press not yet acted on
// inside its rectangle, when the start-up's direct request names it, or, for
// "Beenden", when it is any right press not yet acted on; so "Beenden" comes
// last.
constexpr Bedienelement elemente[] = {
    // Drawn with the top of the screen (logo).
    {.feld = layout::logo_feld, .bedingung = immer, .hilfe = &logo_hilfe},

    // The value rows: the field, drawn with its title and arrows, then the arrows.
    {.feld = layout::grundwert.feld,
     .bedingung = immer,
     .hilfe = &grundwert_hilfe,
     .zeichnen = [] { wert_zeichnen(grundwert); },
     .aktion = [] { wert_eingeben(grundwert); },
     .hinweis = grundwert_tastatur},
    {.feld = layout::grundwert.hoch,
     .bedingung = immer,
     .hilfe = &grundwert_hilfe,
     .aktion = [] { wert_stufen(grundwert, +1); },
     .klick = layout::grundwert.hoch_klick},
    {.feld = layout::grundwert.runter,
     .bedingung = immer,
     .hilfe = &grundwert_hilfe,
     .aktion = [] { wert_stufen(grundwert, -1); },
     .klick = layout::grundwert.runter_klick},
    {.feld = layout::zusatzwert.feld,
     .bedingung = immer,
     .hilfe = &zusatzwert_hilfe,
     .zeichnen = [] { wert_zeichnen(zusatzwert); },
     .aktion = [] { wert_eingeben(zusatzwert); },
     .hinweis = zusatzwert_tastatur},
    {.feld = layout::zusatzwert.hoch,
     .bedingung = immer,
     .hilfe = &zusatzwert_hilfe,
     .aktion = [] { wert_stufen(zusatzwert, +1); },
     .klick = layout::zusatzwert.hoch_klick},
    {.feld = layout::zusatzwert.runter,
     .bedingung = immer,
     .hilfe = &zusatzwert_hilfe,
     .aktion = [] { wert_stufen(zusatzwert, -1); },
     .klick = layout::zusatzwert.runter_klick},

    // The switch rows, each drawn with its title (and the panel it opens).
    {.feld = layout::automatik_knopf,
     .bedingung = immer,
     .hilfe = &automatik_hilfe,
     .zeichnen = automatik_zeichnen,
     .aktion = automatik_schalten},
    {.feld = layout::sommerende_knopf,
     .bedingung = immer,
     .hilfe = &sommerende_hilfe,
     .zeichnen = sommerende_zeichnen,
     .aktion = sommerende_schalten},
    {.feld = layout::manuell_knopf,
     .bedingung = immer,
     .hilfe = &manuell_hilfe,
     .zeichnen = manuell_zeichnen,
     .aktion = manuell_schalten},
    {.feld = layout::system_knopf,
     .bedingung = immer,
     .hilfe = &system_hilfe,
     .zeichnen = systemeinst_zeichnen,
     .aktion = systemeinst_schalten,
     .direkt = 1},

    // The schedule panel's » buttons.
    {.feld = layout::stellmonat_knopf,
     .bedingung = bei_manuell,
     .hilfe = &stellmonat_hilfe,
     .zeichnen = [] { button(layout::stellmonat_knopf, "»"_cp437, 0); },
     .aktion = naechster_monat,
     .zeiger = layout::stellmonat_hilfe},
    {.feld = layout::intervall_knopf,
     .bedingung = bei_manuell,
     .hilfe = &intervall_hilfe,
     .zeichnen = [] { button(layout::intervall_knopf, "»"_cp437, 0); },
     .aktion = naechstes_intervall},

    // The row of system settings, from left to right.
    {.feld = layout::zeit_knopf,
     .bedingung = bei_system,
     .hilfe = &zeit_hilfe,
     .zeichnen = [] { button(layout::zeit_knopf, "Zeit", 0); },
     .aktion = zeit_knopf,
     .sonst = [] { maus_taste = 1; },
     .direkt = 2},
    {.feld = layout::datum_knopf,
     .bedingung = bei_system,
     .hilfe = &datum_hilfe,
     .zeichnen = [] { button(layout::datum_knopf, "Datum", 0); },
     .aktion = datum_dialog,
     .klick = layout::datum_klick,
     .direkt = 3},
    {.feld = layout::palette_knopf,
     .bedingung = bei_system,
     .hilfe = &palette_hilfe,
     .zeichnen = [] { button(layout::palette_knopf, "Palette", paleinaus != 0); },
     .aktion = palette_schalten,
     .sonst =
         [] {
             dos::delay(250);
             maus_taste = 1;
         }},
    {.feld = layout::drift_knopf,
     .bedingung = bei_system,
     .hilfe = &drift_hilfe,
     .zeichnen = [] { button(layout::drift_knopf, "Drift", uhr_daten.sync == 1); },
     .aktion = drift_schalten},

    // The drift panel's help button and "Sync".
    {.feld = layout::drift_hilfe,
     .bedingung = bei_sync,
     .hilfe = &referenz_hilfe,
     .zeichnen = [] { hilfe_button(layout::drift_hilfe); }},
    {.feld = layout::sync_knopf,
     .bedingung = bei_sync,
     .hilfe = &sync_hilfe,
     .zeichnen = [] { button(layout::sync_knopf, "Sync", 0); },
     .aktion = sync_knopf},

    {.feld = layout::meldung_knopf,
     .bedingung = bei_system,
     .hilfe = &meldung_hilfe,
     .zeichnen = [] { button(layout::meldung_knopf, "Meldg.", 0); },
     .aktion =
         [] {
             meldung_auswahl();
             maus_taste = 1;
         }},

    {.feld = layout::beenden_knopf,
     .bedingung = immer,
     .hilfe = &beenden_hilfe,
     .zeichnen = [] { button(layout::beenden_knopf, "Beenden", 0); },
     .aktion =
         [] {
             maus_taste = 1;
             prog_beenden();
         },
     .rechts = true},
};

// ---- what every row must hold ---------------------------------------------------------

constexpr bool im_bild(const Rechteck& r) {
    return 0 <= r.lks && r.lks <= r.rts && r.rts <= layout::bild_rts && 0 <= r.oben && r.oben <= r.unten &&
           r.unten <= layout::bild_unten;
}

// Two rectangles share a line at most (the edge of two neighbours, which the
// earlier row takes).
constexpr bool hoechstens_eine_linie(const Rechteck& a, const Rechteck& b) {
    const int breite = std::min(a.rts, b.rts) - std::max(a.lks, b.lks) + 1;
    const int hoehe = std::min(a.unten, b.unten) - std::max(a.oben, b.oben) + 1;
    return breite <= 1 || hoehe <= 1;
}

constexpr bool alle_mit_hilfe() {
    for (const Bedienelement& e : elemente)
        if (e.hilfe == nullptr || (!e.hilfe->laecheln && e.hilfe->zeilen[0].text == nullptr)) return false;
    return true;
}

constexpr bool alle_im_bild() {
    for (const Bedienelement& e : elemente)
        if (!im_bild(e.feld) || !im_bild(zeigerfeld(e)) || (e.aktion != nullptr && !im_bild(klickfeld(e))))
            return false;
    return true;
}

// textnr tells the help shown by its number: two texts must not share one.
constexpr bool hilfen_unterscheidbar() {
    for (const Bedienelement& a : elemente) {
        if (a.hilfe == nullptr) continue;  // refused above
        if (a.hilfe->nr <= 0) return false;
        for (const Bedienelement& b : elemente)
            if (b.hilfe != nullptr && a.hilfe != b.hilfe && a.hilfe->nr == b.hilfe->nr) return false;
    }
    return true;
}

constexpr bool ohne_ueberdeckung() {
    const std::size_t n = std::size(elemente);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const Bedienelement& a = elemente[i];
            const Bedienelement& b = elemente[j];
            if (!hoechstens_eine_linie(zeigerfeld(a), zeigerfeld(b))) return false;
            if (a.aktion != nullptr && b.aktion != nullptr && !hoechstens_eine_linie(klickfeld(a), klickfeld(b)))
                return false;
        }
    }
    return true;
}

// GCC's AddressSanitizer moves globals where a constant expression cannot
// compare their addresses with null; the ordinary build checks it.
#ifndef __SANITIZE_ADDRESS__
static_assert(alle_mit_hilfe(), "a control without its help text");
#endif
static_assert(alle_im_bild(), "a control outside the screen");
static_assert(hilfen_unterscheidbar(), "two help texts with one number");
static_assert(ohne_ueberdeckung(), "two controls cover each other");

}  // namespace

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

std::span<const Bedienelement> bedienelemente() { return elemente; }

// The dialog panel of the date, shared with the date entry after "Sync".
void datum_panel() {
    setbuttonstyle(dos::LIGHTBLUE, dos::DARKGRAY, dos::WHITE);
    button_ot(layout::datum_tafel, 0);
    setbuttonstyle(dos::LIGHTGRAY, dos::DARKGRAY, dos::WHITE);
    dos::setcolor(dos::DARKGRAY);
    outtextxy(layout::datum_titel, "neues, aktuelles Datum:");
    outtextxy(layout::tag_text, "Tag");
    outtextxy(layout::monat_text, "Mon");
    outtextxy(layout::jahr_text, "Jahr");
    display_ot(layout::tag_feld);
    display_ot(layout::monat_feld);
    display_ot(layout::jahr_feld);
}

void linke_maustaste() {
    const bool links = mouse_leftb() != 0;
    const bool rechts = mouse_rightb() != 0;
    const bool frei = links && maus_taste == 0;
    for (const Bedienelement& e : elemente) {
        if (e.aktion == nullptr) continue;
        const bool gewaehlt = (frei && in(klickfeld(e), x, y)) || (e.direkt != 0 && zeitdirekt == e.direkt) ||
                              (e.rechts && rechts && maus_taste == 0);
        if (!gewaehlt) continue;
        if (bedingung_gilt(e.bedingung))
            e.aktion();
        else if (e.sonst != nullptr)
            e.sonst();
        return;
    }
    maus_taste = 1;
}
