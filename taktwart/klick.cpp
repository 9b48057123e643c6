// The click handler of the settings screen: one table of hit rectangles,
// tested in order; the first row that matches the press runs its action.
#include <cmath>
#include <cstdio>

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

void grundwert_zeigen() {
    bloecke(layout::grundwert_zahl, 7, dos::WHITE);
    dos::setcolor(dos::DARKGRAY);
    grundwert_text(msg, sizeof msg);
    outtextxy(layout::grundwert_zahl, msg);
}

void zusatzwert_zeigen() {
    bloecke(layout::zusatzwert_zahl, 5, dos::WHITE);
    dos::setcolor(dos::DARKGRAY);
    std::snprintf(msg, sizeof msg, "%4d", uhr_daten.kw_zus);
    outtextxy(layout::zusatzwert_zahl, msg);
}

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

// Rows 1-4: one step at once, another every 100 ms while the button stays
// down on the arrow.
void stufen(const Rechteck& treffer, const Rechteck& knopf, const char* pfeil, bool grundwert, int richtung) {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    button(knopf, pfeil, 1);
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
        weiter = mouse_leftb() != 0 && in(treffer, x, y);
        if (weiter) mouse_pos(x, y);
    } while (weiter);
    dos::setcolor(dos::DARKGRAY);
    button(knopf, pfeil, 0);
    aend_anzeige();
    maus_taste = 1;
    mouse_show();
}

// Rows 5 and 6: typing a value into the cream field; Esc keeps the old one.
void eingabe(bool grundwert) {
    const Rechteck& feld = grundwert ? layout::grundwert_feld : layout::zusatzwert_feld;
    mouse_hide();
    display_ot(feld);
    if (grundwert)
        moveto(layout::grundwert_zahl);
    else
        moveto(layout::zusatzwert_zahl);
    dos::setcolor(dos::DARKGRAY);
    tast_puffer_leer();
    if (grundwert) {
        if (g_ein_aus::_eing_vn(4, 1, dos::BROWN) == 0) {
            uhr_daten.grund_vk = g_ein_aus::_zahl_v;
            uhr_daten.grund_nk = g_ein_aus::_zahl_n;
            uhr_daten.kw_grund = static_cast<float>(uhr_daten.grund_vk + uhr_daten.grund_nk * 0.1);
            aend_anzeige();
        }
    } else {
        if (g_ein_aus::_eing_int(4, dos::BROWN) == 0) {
            uhr_daten.kw_zus = g_ein_aus::_zahl_ie;
            aend_anzeige();
        }
    }
    setdisplaystyle(dos::WHITE, dos::DARKGRAY);
    display_ot(feld);
    dos::setcolor(dos::DARKGRAY);
    if (grundwert) {
        grundwert_text(msg, sizeof msg);
        outtextxy(layout::grundwert_zahl, msg);
    } else {
        std::snprintf(msg, sizeof msg, "%4d", uhr_daten.kw_zus);
        outtextxy(layout::zusatzwert_zahl, msg);
    }
    setdisplaystyle(dos::BROWN, dos::DARKGRAY);
    maus_taste = 1;
    mouse_show();
}

// After the autumn switch with winter time recorded, a fresh determination
// must not fall on this autumn's switch day again: start it from 1 November.
void herbst_ueberspringen() {
    if (uhr_daten.swkenn == 2 && (tag.da_mon == 9 || tag.da_mon == 10)) {
        tag.da_day = 1;
        tag.da_mon = 11;
    }
}

void automatik_schalten() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    if (uhr_daten.sw_automatik == 1) {
        uhr_daten.sw_automatik = 0;
        button(layout::automatik_knopf, "aus", 0);
        schalt_kasten(layout::automatik_lampe, dos::LIGHTGRAY);
    } else {
        uhr_daten.sw_automatik = 1;
        button(layout::automatik_knopf, "ein", 1);
        schalt_kasten(layout::automatik_lampe, dos::LIGHTGREEN);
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

void manuell_schalten() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    if (uhr_daten.manuell == 1) {
        uhr_daten.manuell = 0;
        button(layout::manuell_knopf, "aus", 0);
        schalt_kasten(layout::manuell_lampe, dos::LIGHTGRAY);
    } else {
        uhr_daten.manuell = 1;
        button(layout::manuell_knopf, "ein", 1);
        schalt_kasten(layout::manuell_lampe, dos::LIGHTGREEN);
    }
    aend_anzeige();
    dos::setcolor(dos::DARKGRAY);
    intervall();
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

void systemeinst_schalten() {
    mouse_hide();
    dos::setcolor(dos::DARKGRAY);
    if (system_einst == 1) {
        system_einst = 0;
        button(layout::system_knopf, "aus", 0);
        schalt_kasten(layout::system_lampe, dos::LIGHTGRAY);
        dos::setfillstyle(dos::SOLID_FILL, dos::LIGHTBLUE);
        bar(layout::system_leiste);
    } else {
        system_einst = 1;
        button(layout::system_knopf, "ein", 1);
        schalt_kasten(layout::system_lampe, dos::YELLOW);
        button(layout::zeit_knopf, "Zeit", 0);
        button(layout::datum_knopf, "Datum", 0);
        button(layout::palette_knopf, "Palette", paleinaus != 0);
        button(layout::drift_knopf, "Drift", uhr_daten.sync == 1);
        button(layout::meldung_knopf, "Meldg.", 0);
    }
    dos::delay(250);
    maus_taste = 1;
    mouse_show();
}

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
    if (system_einst == 1) {
        zeitauswahl();
        mouse_hide();
        dos::setcolor(dos::DARKGRAY);
        button(layout::zeit_knopf, "Zeit", 0);
        mouse_show();
    }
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
        mouse_set(575, 418);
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

// "Palette" while the system settings are hidden still takes the press.
void palette_knopf() {
    if (system_einst == 1) {
        palette_schalten();
    } else {
        dos::delay(250);
        maus_taste = 1;
    }
}

// One row: a left press not yet acted on inside `feld`, the start-up's direct
// request `direkt` (0 = none) or, with `rechts`, any right press not yet acted
// on selects it; its action runs when its condition holds.
struct Klick {
    Rechteck feld;
    Bedingung bedingung;
    void (*aktion)();
    int16_t direkt = 0;
    bool rechts = false;
};

// In test order: the first row selected counts, even when its condition does
// not hold.
const Klick klicks[] = {
    {layout::grundwert_hoch_klick, immer,
     [] { stufen(layout::grundwert_hoch_klick, layout::grundwert_hoch, "▲"_cp437, true, +1); }},
    {layout::grundwert_runter_klick, immer,
     [] { stufen(layout::grundwert_runter_klick, layout::grundwert_runter, "▼"_cp437, true, -1); }},
    {layout::zusatzwert_hoch_klick, immer,
     [] { stufen(layout::zusatzwert_hoch_klick, layout::zusatzwert_hoch, "▲"_cp437, false, +1); }},
    {layout::zusatzwert_runter_klick, immer,
     [] { stufen(layout::zusatzwert_runter_klick, layout::zusatzwert_runter, "▼"_cp437, false, -1); }},
    {layout::grundwert_feld, immer, [] { eingabe(true); }},
    {layout::zusatzwert_feld, immer, [] { eingabe(false); }},
    {layout::automatik_knopf, immer, automatik_schalten},
    {layout::sommerende_knopf, immer, sommerende_schalten},
    {layout::manuell_knopf, immer, manuell_schalten},
    {layout::system_knopf, immer, systemeinst_schalten, 1},
    {layout::palette_knopf, immer, palette_knopf},
    {layout::stellmonat_knopf, bei_manuell, naechster_monat},
    {layout::intervall_knopf, bei_manuell, naechstes_intervall},
    {layout::zeit_knopf, immer, zeit_knopf, 2},
    {layout::datum_knopf, bei_system, datum_dialog, 3},
    {layout::drift_knopf, bei_system, drift_schalten},
    {layout::sync_knopf, bei_sync, sync_knopf},
    {layout::meldung_knopf, bei_system,
     [] {
         meldung_auswahl();
         maus_taste = 1;
     }},
    {layout::beenden_knopf, immer,
     [] {
         maus_taste = 1;
         prog_beenden();
     },
     0, true},
};

}  // namespace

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
    for (const Klick& k : klicks) {
        const bool gewaehlt = (frei && in(k.feld, x, y)) || (k.direkt != 0 && zeitdirekt == k.direkt) ||
                              (k.rechts && rechts && maus_taste == 0);
        if (!gewaehlt) continue;
        if (bedingung_gilt(k.bedingung)) k.aktion();
        return;
    }
    maus_taste = 1;
}
