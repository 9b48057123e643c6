// Text-mode time and date dialogs of the direct program.
#include "taktboot/dialoge.h"

#include "core/kalender.h"
#include "core/lauf/ende.h"
#include "core/lauf/lauf.h"
#include "core/lauf/stellen.h"
#include "core/lauf/umstellen.h"
#include "core/lauf/zeittext.h"
#include "core/manuell.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "lib/ein_aus.h"
#include "lib/zustand.h"
#include "platform/dos.h"

namespace {

struct Feld {
    const char* text;  // label; its trailing blanks wipe the previous input
    int zeile;         // row below ypos
    int spalte;        // entry column after xpos
    int vstellen;
    int min, max;
};

// Asks one field until it is valid. Result as eing_vn's: 0 (number in zahl_v),
// 1 ESC, -1 Enter on the empty field.
int16_t feld_fragen(const Feld& f) {
    int16_t erg;
    do {
        dos::gotoxy(xpos, ypos + f.zeile);
        dos::cputs(f.text);
        dos::gotoxy(xpos + f.spalte, ypos + f.zeile);
        erg = eing_vn(f.vstellen, 0);
    } while (erg == 0 && (zahl_v < f.min || zahl_v > f.max));
    return erg;
}

}  // namespace

int16_t neuezeit() {
    static const Feld felder[3] = {
        {" Stunde:    ", 2, 9, 2, 0, 23},
        {" Minute:    ", 3, 9, 2, 0, 59},
        {" Sekunde:    ", 4, 10, 3, 0, 59},
    };
    dos::gotoxy(xpos, ypos);
    dos::cputs(" Bitte die aktuelle Zeit eingeben.");
    const dos::time alt = zeit;
    unsigned char* ziel[3] = {&zeit.ti_hour, &zeit.ti_min, &zeit.ti_sec};

    for (const Feld& f : felder) {
        dos::gotoxy(xpos, ypos + f.zeile);
        dos::cputs(f.text);
    }
    for (int i = 0; i < 3; ++i) {
        int16_t erg = feld_fragen(felder[i]);
        if (erg == 1) {
            zeit.ti_hour = alt.ti_hour;
            zeit.ti_min = alt.ti_min;
            zeit.ti_sec = alt.ti_sec;
            return 1;
        }
        // An empty field keeps the value the clock had; the confirmation that
        // follows still lets the user reject the whole time.
        if (erg == 0) *ziel[i] = static_cast<unsigned char>(zahl_v);
    }
    return 0;
}

void zeitanzeige() {
    for (;;) {
        if (neuezeit() == 1) return;
        // The typed second exactly: the hundredths the clock had are no part
        // of the time the user read off the watch.
        zeit.ti_hund = 0;
        // Saved before the clock is set, committed after it; the messages go
        // below the dialog.
        const Abbruch vorbereitet = speichern_vorbereiten();
        if (vorbereitet == Abbruch::schreibfehler) dos::gotoxy(1, ypos + 9);
        oder_abbrechen(vorbereitet);
        if (zeit_stellen(&zeit) != 0) {
            dos::gotoxy(1, ypos + 9);
            uhr_stellen_fehler();
        }
        oder_abbrechen(speichern());

        dos::gotoxy(xpos, ypos + 6);
        dos::cputs(" Ist die neue Systemzeit richtig? [j,n]     ");
        for (;;) {
            anzeigemt();
            int taste = dos::getch();
            if (taste == dos::TASTE_ENTER || taste == 'j') return;
            if (taste == 'n') break;
            // No key can come any more: the time stays as it has been set.
            if (dos::input_ended()) return;
            dos::puts_stdout("\a");
        }
    }
}

void neuesdatum() {
    // The year is asked again beyond 2099 as before 1990: the clock takes no
    // later date, and refusing it here would end the run after the corrected
    // time has been set but before it is saved, so that the next boot would
    // apply the same correction once more.
    static const Feld felder[3] = {
        {" Tag:    ", 2, 6, 2, 1, 31},
        {" Monat:    ", 3, 8, 2, 1, 12},
        {" Jahr:      ", 4, 7, 4, 1990, 2099},
    };
    UhrDaten& u = uhr_daten;
    dos::gotoxy(xpos, ypos);
    dos::cputs(" Bitte das aktuelle Datum eingeben.");
    dos::gotoxy(xpos, ypos + 6);
    dos::cputs(" (ESC, CR beenden)");
    for (;;) {
        for (const Feld& f : felder) {
            dos::gotoxy(xpos, ypos + f.zeile);
            dos::cputs(f.text);
        }
        int werte[3];
        for (int i = 0; i < 3; ++i) {
            if (feld_fragen(felder[i]) != 0) {
                // Cancelled: the date the clock has stays, with its weekday.
                dos::getdate(&tag);
                oder_abbrechen(tag_kennung(0, 0, 0, 0));
                return;
            }
            werte[i] = zahl_v;
        }
        tag.da_day = static_cast<signed char>(werte[0]);
        tag.da_mon = static_cast<signed char>(werte[1]);
        tag.da_year = static_cast<int16_t>(werte[2]);
        if (datum_gibt_es(werte[0], werte[1], werte[2])) break;
    }

    dos::gotoxy(xpos, ypos + 6);
    dos::cputs(" Heute ist ");
    // From the reference date: a date before the last run must not end the
    // program with the date error here.
    oder_abbrechen(tag_kennung(0, 0, 0, 0));
    wtanzeige();
    dos::cprintf("%s, der %d.%d.%d ", msg, tag.da_day, tag.da_mon, tag.da_year);
    dos::getch();

    // The date the clock has already (the calendar's, after a correction
    // over midnight): confirmed, nothing to set or save.
    dos::date jetzt;
    dos::getdate(&jetzt);
    if (jetzt.da_day == tag.da_day && jetzt.da_mon == tag.da_mon && jetzt.da_year == tag.da_year) return;

    // The save is written before the date is set; the caller's next save
    // commits it with what follows from the new date.
    const Abbruch vorbereitet = speichern_vorbereiten();
    if (vorbereitet == Abbruch::schreibfehler) dos::gotoxy(1, ypos + 7);
    oder_abbrechen(vorbereitet);
    if (datum_stellen(&tag) != 0) {
        dos::gotoxy(1, ypos + 7);
        uhr_stellen_fehler();
    }

    u.swkenn = 0;
    oder_abbrechen(sowi());
    manuell_weiter(tag.da_mon);
}
