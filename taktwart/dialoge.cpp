// The time dialog (typing a new time, or rounding to the full minute) and the
// date entry, both on the graphics screen.
#include <cstdio>
#include <cstring>

#include "core/kalender.h"
#include "core/lauf/stellen.h"
#include "core/programm.h"
#include "core/protokoll.h"
#include "core/uhr_daten.h"
#include "lib/ein_aus.h"
#include "lib/g_ein_aus.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "lib/uhren.h"
#include "lib/zustand.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"
#include "taktwart/ober2.h"

namespace {

dos::time neuzeit = {};  // the time typed in the time dialog

// The pointer's visibility within one dialog; the driver counts hides, so
// each change is made only once.
struct Zeiger {
    bool an;
    void aus() {
        if (an) {
            mouse_hide();
            an = false;
        }
    }
    void ein() {
        if (!an) {
            mouse_show();
            an = true;
        }
    }
};

void zeit_panel() {
    setbuttonstyle(dos::LIGHTBLUE, dos::DARKGRAY, dos::WHITE);
    button_ot(layout::zeit_tafel, 0);
    setbuttonstyle(dos::LIGHTGRAY, dos::DARKGRAY, dos::WHITE);
}

void warten_bis_losgelassen() {
    while (mouse_leftb() != 0) {
    }
}

// One number field: cleared and typed again until the value lies in range or
// the entry is cancelled.
int16_t feld(const Rechteck& r, const Punkt& eingabe, int stellen, int kleinst, int groesst, int16_t& wert) {
    int16_t escape;
    do {
        display_ot(r);
        dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
        moveto(eingabe);
        dos::setcolor(dos::DARKGRAY);
        escape = g_ein_aus::_eing_int(stellen, dos::BROWN);
    } while (escape == 0 && (g_ein_aus::_zahl_ie < kleinst || g_ein_aus::_zahl_ie > groesst));
    if (escape == 0) wert = g_ein_aus::_zahl_ie;
    return escape;
}

// The day after d, by the calendar the program keeps.
dos::date folgetag(dos::date d) {
    d.da_day = static_cast<signed char>(d.da_day + 1);
    if (d.da_day > monatslaenge(d.da_mon, d.da_year)) {
        d.da_day = 1;
        d.da_mon = static_cast<signed char>(d.da_mon + 1);
        if (d.da_mon > 12) {
            d.da_mon = 1;
            d.da_year = static_cast<int16_t>(d.da_year + 1);
        }
    }
    return d;
}

bool gleich(const dos::date& a, const dos::date& b) {
    return a.da_year == b.da_year && a.da_mon == b.da_mon && a.da_day == b.da_day;
}

// "'':00": below 30 seconds back to the full minute, from 30 on forward to the
// next one. Past 23:59:30 that is midnight of the next day, so the date moves
// on as well.
void runden(Zeiger& zeiger) {
    zeiger.aus();
    dos::setcolor(dos::DARKGRAY);
    button(layout::runden_knopf, "'':00", 1);
    // Date and time read as one moment: a midnight between the two reads
    // would otherwise count a day twice.
    dos::date heute, nochmal;
    do {
        dos::getdate(&heute);
        dos::gettime(&zeit);
        dos::getdate(&nochmal);
    } while (!gleich(heute, nochmal));

    bool tagwechsel = false;
    if (zeit.ti_sec >= 30) {
        zeit.ti_min = static_cast<unsigned char>(zeit.ti_min + 1);
        if (zeit.ti_min >= 60) {
            zeit.ti_min = 0;
            zeit.ti_hour = static_cast<unsigned char>(zeit.ti_hour + 1);
            if (zeit.ti_hour >= 24) {
                zeit.ti_hour = 0;
                tagwechsel = true;
            }
        }
    }
    zeit.ti_sec = 0;
    // Past midnight date and time go in one step: the clock is never a day off.
    const dos::date morgen = folgetag(heute);
    if ((tagwechsel ? zeit_datum_stellen(&morgen, &zeit) : zeit_stellen(&zeit)) != 0) {
        dos::gettime(&zeit);
        stellfehler_anzeigen();
        warten_bis_losgelassen();
        return;
    }
    if (tagwechsel) {
        tag = morgen;
        tagdatum_anzeigen(layout::datum_feld);
    }
    a_uhr(1);
    zeiger.ein();
    uhr_daten.sync_std = zeit.ti_hour;
    uhr_daten.sync_min = zeit.ti_min;
    if (uhr_daten.sync == 1) synchron();
    warten_bis_losgelassen();
    aend_anzeige();
}

// Typing a new time, then "Starten" or "Abbrechen".
void tippen(Zeiger& zeiger) {
    zeit_panel();
    dos::setcolor(dos::DARKGRAY);
    outtextxy(layout::zeit_titel, "neue aktuelle Zeit:");
    outtextxy(layout::stunde_text, "Std");
    display_ot(layout::stunde_feld);
    outtextxy(layout::minute_text, "Min");
    display_ot(layout::minute_feld);
    outtextxy(layout::sekunde_text, "Sec");
    display_ot(layout::sekunde_feld);
    tast_puffer_leer();
    if (neuezeit() != 0) return;

    dos::setcolor(dos::DARKGRAY);
    button(layout::abbrechen_knopf, "Abbrechen", 0);
    button(layout::bestaetigen_knopf, "Starten", 0);
    mouse_set(mitte(layout::bestaetigen_knopf));
    zeiger.ein();
    for (;;) {
        maustasteCR();
        bool rechts = mouse_rightb() != 0;
        if (in(layout::bestaetigen_knopf, x, y) && !rechts) {
            if (zeit_stellen(&neuzeit) != 0) {
                zeiger.aus();
                dos::setcolor(dos::DARKGRAY);
                button(layout::bestaetigen_knopf, "Starten", 1);
                dos::delay(100);
                stellfehler_anzeigen();
                return;
            }
            a_uhr(1);
            zeiger.aus();
            dos::setcolor(dos::DARKGRAY);
            button(layout::bestaetigen_knopf, "Starten", 1);
            dos::delay(100);
            uhr_daten.sync_std = neuzeit.ti_hour;
            uhr_daten.sync_min = neuzeit.ti_min;
            if (uhr_daten.sync == 1) synchron();
            aend_anzeige();
            return;
        }
        if (in(layout::abbrechen_knopf, x, y) || rechts) {
            zeiger.aus();
            dos::setcolor(dos::DARKGRAY);
            button(layout::abbrechen_knopf, "Abbrechen", 1);
            dos::delay(100);
            return;
        }
    }
}

}  // namespace

void zeitauswahl() {
    Zeiger zeiger{true};
    zeiger.aus();
    dos::setcolor(dos::DARKGRAY);
    button(layout::zeit_knopf, "Zeit", 1);
    zeit_panel();

    if (zeitdirekt == 2) {
        tippen(zeiger);
    } else {
        // The press that opened the dialog must not choose anything.
        maus_taste = 1;
        dos::setcolor(dos::DARKGRAY);
        button(layout::zeiteingabe_knopf, "Zeiteingabe", 0);
        button(layout::runden_knopf, "'':00", 0);
        outtextxy(layout::abbrechen_hinweis_1, "Abbrechen");
        outtextxy(layout::abbrechen_hinweis_2, "rechte");
        outtextxy(layout::abbrechen_hinweis_3, "Maustaste");
        mouse_set(mitte(layout::zeiteingabe_knopf));
        zeiger.ein();
        for (;;) {
            maustasteCR();
            bool rechts = mouse_rightb() != 0;
            if (in(layout::zeiteingabe_knopf, x, y) && !rechts && maus_taste == 0) {
                zeiger.aus();
                dos::setcolor(dos::DARKGRAY);
                button(layout::zeiteingabe_knopf, "Zeiteingabe", 1);
                zeiger.ein();
                warten_bis_losgelassen();
                zeiger.aus();
                tippen(zeiger);
                break;
            }
            if (in(layout::runden_knopf, x, y) && !rechts && maus_taste == 0) {
                runden(zeiger);
                break;
            }
            if (rechts) break;
        }
    }

    zeiger.aus();
    flaeche_loeschen(layout::zeit_tafel);
}

int16_t neuezeit() {
    neuzeit = {};
    int16_t wert = 0;
    int16_t escape = feld(layout::stunde_feld, layout::stunde_eingabe, 2, 0, 23, wert);
    if (escape != 0) return escape;
    neuzeit.ti_hour = static_cast<unsigned char>(wert);
    zeitanzeige();
    escape = feld(layout::minute_feld, layout::minute_eingabe, 2, 0, 59, wert);
    if (escape != 0) return escape;
    neuzeit.ti_min = static_cast<unsigned char>(wert);
    zeitanzeige();
    escape = feld(layout::sekunde_feld, layout::sekunde_eingabe, 2, 0, 59, wert);
    if (escape != 0) return escape;
    neuzeit.ti_sec = static_cast<unsigned char>(wert);
    return 0;
}

// The typed fields are kept apart from `tag` until the date is complete: the
// clock refresh between two fields reloads `tag` at midnight and would
// otherwise replace a day already typed.
int16_t neuesdatum() {
    for (;;) {
        int16_t tt = 0, mm = 0, jj = 0;
        if (feld(layout::tag_feld, layout::tag_eingabe, 2, 1, 31, tt) != 0) break;
        zeitanzeige();
        if (feld(layout::monat_feld, layout::monat_eingabe, 2, 1, 12, mm) != 0) break;
        zeitanzeige();
        if (feld(layout::jahr_feld, layout::jahr_eingabe, 4, 1990, 9999, jj) != 0) break;

        if (!datum_gibt_es(tt, mm, jj)) continue;

        tag.da_day = static_cast<signed char>(tt);
        tag.da_mon = static_cast<signed char>(mm);
        tag.da_year = jj;
        dos::setcolor(dos::DARKGRAY);
        tagdatum_anzeigen(layout::neues_datum_feld);
        return 0;
    }
    dos::getdate(&tag);
    return 1;
}

// The system refused to set the clock: the help area says so until the user
// has seen it (a button or a key); the next hover pass then clears it.
void stellfehler_anzeigen() { hinweis_anzeigen("Die Systemuhr wurde NICHT gestellt:", dos::clock_error()); }

void besetzt_anzeigen() {
    // A lock that cannot be taken at all says why.
    const char* grund = dos::file_error();
    if (grund != nullptr && *grund != '\0') {
        hinweis_anzeigen("NICHT gespeichert: die Einstellungen lassen sich nicht sperren:", grund);
        return;
    }
    hinweis_anzeigen("NICHT gespeichert: ein anderes Programm",
                     "ändert gerade die Einstellungen. Bitte noch einmal versuchen."_cp437);
}

void hinweis_anzeigen(const char* zeile1, const char* zeile2) {
    mouse_hide();
    int farbe = dos::getcolor();
    hilfe_loeschen();
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
    dos::setcolor(dos::LIGHTRED);
    outtextxy(layout::hilfe_zeile_1, zeile1);
    char text[79];  // 78 cells end inside the screen
    std::snprintf(text, sizeof text, "%s", zeile2);
    dos::setcolor(dos::DARKGRAY);
    outtextxy(layout::hilfe_zeile_2, text);
    outtextxy(layout::hilfe_zeile_3, "(weiter mit Maustaste oder Taste)");
    dos::setcolor(farbe);
    mouse_show();
    infoleer = 1;
    textnr = 0;

    while (mouse_leftb() != 0 || mouse_rightb() != 0) zeitanzeige();
    dos::flush_keys();
    for (;;) {
        if (mouse_leftb() != 0 || mouse_rightb() != 0) break;
        if (dos::bioskey(1) != 0) {
            dos::flush_keys();
            break;
        }
        zeitanzeige();
    }
    mouse_pos(x, y);
}
