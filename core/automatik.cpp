// The daily drift correction at boot: days since the last run, report window,
// summer/winter step, base value x days + extra value, carries, clock and date
// setting, save and pause. Both programs build this module; they differ only in
// `programm` and in automatik_datum_eingeben().
#include "core/automatik.h"

#include "core/journal.h"
#include "core/kalender.h"
#include "core/programm.h"
#include "core/protokoll.h"
#include "core/sowi.h"
#include "core/uhr_daten.h"
#include "lib/fenster.h"
#include "platform/cp437.h"
#include "platform/dos.h"

bool automatik_still = false;

namespace {

// The report window's head, up to where sowi writes; fails with the weekday's
// day count, before the window is drawn.
Abbruch bericht_kopf(int dt) {
    UhrDaten& u = uhr_daten;
    ypos = fenster_platz(11);
    const Abbruch abbruch = tag_kennung(u.gesternjahr, u.gesternmon, u.gesterntag, u.gesternwt);
    if (abbruch != Abbruch::keiner) return abbruch;
    fenster(1, ypos + 1, 80, ypos + 10, dos::WHITE, wochentag, 1);
    flinie_w(1, 80, ypos + 3, dos::WHITE, wochentag, 3);
    xpos = 5;
    dos::gotoxy(4, ypos + 2);
    logo1();

    dos::gotoxy(5, ypos + 4);
    dos::cputs("Heute ist ");
    wtanzeige();
    dos::cprintf("%s, der %d.", msg, tag.da_day);
    monat(tag.da_mon);
    dos::cprintf("%s%d", msg, tag.da_year);

    dos::gotoxy(5, ypos + 6);
    if (dt == 0) {
        dos::cputs("Der Computer wurde heute schon einmal um ");
        zeitanzeigeot(u.gesternstd, u.gesternmin, u.gesternsec);
        dos::cputs("Uhr eingeschaltet.");
        beenden = 1;
        return Abbruch::keiner;
    }
    if (dt > 1) {
        dos::cputs("Der Computer wurde");
        if (dt - 1 == 1)
            dos::cputs(" 1 Tag nicht benutzt.");
        else
            dos::cprintf(" %d Tage nicht benutzt.", dt - 1);
    }
    dos::gotoxy(5, ypos + 8);
    dos::cputs("alte Systemzeit:     ");
    anzeigeot();
    // sowi writes a switch message here
    dos::gotoxy(5, ypos + 9);
    return Abbruch::keiner;
}

}  // namespace

Ergebnis<Lauf> automatik(int lm, int lt, int lj) {
    UhrDaten& u = uhr_daten;
    beenden = 0;
    int tagueb = 0;
    int sowikorr = 0;

    const Ergebnis<int16_t> differenz = tagesdifferenz(lt, lm, lj);
    if (differenz.abbruch != Abbruch::keiner) return {Lauf::fertig, differenz.abbruch};
    int dt = differenz.wert;
    const bool bericht = u.ohneanz >= 0 && !automatik_still;
    if (bericht) {
        const Abbruch abbruch = bericht_kopf(dt);
        if (abbruch != Abbruch::keiner) return {Lauf::fertig, abbruch};
    }

    if (beenden == 0) {
        const Ergebnis<int16_t> umstellung = sowi();
        if (umstellung.abbruch != Abbruch::keiner) return {Lauf::fertig, umstellung.abbruch};
        sowikorr = umstellung.wert;

        if ((u.grund_vk < 0 && u.grund_nk > 0) || (u.grund_vk > 0 && u.grund_nk < 0)) {
            dos::gotoxy(xpos, ypos + 9);
            dos::cputs("Parameter grund_vk/grund_nk stimmt nicht.");
            journal_zeile("Parameter grund_vk/grund_nk stimmt nicht.");
            dos::getch();
            if (programm == Programm::direkt) dos::gotoxy(1, ypos + 10);
            return {Lauf::fertig, Abbruch::parameter};
        }

        const dos::date tag_vorher = tag;  // for the record
        const dos::time zeit_vorher = zeit;
        // In int: grund_vk x dt overflows 16 bits long before a year has passed.
        int geshund = zeit.ti_hund + 10 * u.grund_nk * dt;
        int gessec = zeit.ti_sec + u.grund_vk * dt + u.kw_zus;
        int gesmin = zeit.ti_min;
        int gesstd = zeit.ti_hour + sowikorr;

        gessec += uebertrag(geshund, 100);
        gesmin += uebertrag(gessec, 60);
        gesstd += uebertrag(gesmin, 60);
        // A total of a day or more moves the date by whole days instead of
        // leaving an impossible hour.
        tagueb = uebertrag(gesstd, 24);

        const int neuer_tag = tag.da_day + tagueb;
        const bool direkt = neuer_tag >= 1 && neuer_tag <= 28;
        // The daily run asks nothing: a date to enter is left to the next
        // boot run, with the clock as it is and nothing saved.
        if (automatik_still && tagueb != 0 && !direkt) {
            journal_zeile(
                "Uhr nicht gestellt: die Korrektur führt über Mitternacht, das Datum wird beim nächsten Start abgefragt"_cp437);
            return {Lauf::verschoben};
        }

        zeit.ti_hund = static_cast<unsigned char>(geshund);
        zeit.ti_sec = static_cast<unsigned char>(gessec);
        zeit.ti_min = static_cast<unsigned char>(gesmin);
        zeit.ti_hour = static_cast<unsigned char>(gesstd);

        // The save is written before the clock is set and committed after it:
        // a save that cannot be made sets nothing, and a clock that is set is
        // saved, so no later run applies the same days again. Messages go
        // below the report window.
        const Abbruch vorbereitet = speichern_vorbereiten(true);
        if (vorbereitet == Abbruch::schreibfehler && bericht) dos::gotoxy(1, ypos + 10);
        if (vorbereitet != Abbruch::keiner) return {Lauf::fertig, vorbereitet};
        if (dos::settime(&zeit) != 0) {
            if (bericht) dos::gotoxy(1, ypos + 10);
            return {Lauf::fertig, Abbruch::uhr};
        }
        // Where the date is set next, it is saved with it; where the user
        // still enters it, the time is saved now with the date the system
        // keeps until then. The record line follows the committed save: a
        // run that ends while writing it has corrected once, and saved so.
        if (tagueb == 0 || !direkt) {
            if (const Abbruch a = speichern(); a != Abbruch::keiner) return {Lauf::fertig, a};
            protokoll_lauf(tag_vorher, zeit_vorher, dt, sowikorr);
        }

        if (bericht) {
            dos::gotoxy(xpos + 35, ypos + 8);
            dos::cputs("korrigierte Systemzeit:     ");
            anzeigeot();
        }

        if (tagueb != 0) {
            // One day either way is the ordinary midnight crossing: the day of
            // month moves even where the user then has to enter the date; a
            // cancelled entry puts the system's date back. Several days are
            // only moved when the date can be set directly; otherwise `tag`
            // keeps the system's date until the user has entered the real one.
            if (direkt || tagueb == 1 || tagueb == -1) {
                tag.da_day = static_cast<signed char>(neuer_tag);
                if (wochentag >= 1 && wochentag <= 7) {
                    int wt = (wochentag - 1 + tagueb) % 7;
                    if (wt < 0) wt += 7;
                    wochentag = static_cast<int16_t>(wt + 1);
                }
            }
            if (direkt) {
                if (dos::setdate(&tag) != 0) {
                    if (bericht) dos::gotoxy(1, ypos + 10);
                    return {Lauf::fertig, Abbruch::uhr};
                }
                if (const Abbruch a = speichern(); a != Abbruch::keiner) return {Lauf::fertig, a};
                protokoll_lauf(tag_vorher, zeit_vorher, dt, sowikorr);
            } else {
                if (automatik_datum_eingeben() == -1) {
                    journal_zusatz("das Datum ist im Einstellprogramm einzugeben");
                    journal_korrektur(dt, sowikorr);
                    return {Lauf::datum_eingeben};
                }
                if (const Abbruch a = speichern(); a != Abbruch::keiner) return {Lauf::fertig, a};
            }
        }
    }

    journal_korrektur(dt, sowikorr);

    if (bericht) {
        dos::gotoxy(1, ypos + 11);
        if (u.ohneanz >= 1 && u.ohneanz <= 4) dos::delay(static_cast<unsigned>(u.ohneanz) * 1000);
    } else if (!automatik_still) {
        dos::puts_stdout(logo_text);
        dos::puts_stdout("\n");
    }
    return {Lauf::fertig};
}
