// The prompt for a missing correction value. The entry starts one blank after
// "Korrekturwert:" (column 19); in the graphical program's label its seven
// characters end right before "Sekunden", the direct program's has one blank
// more.
#include "core/lauf/korrekturwert.h"

#include "core/lauf/journal.h"
#include "core/lauf/lauf.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "lib/ein_aus.h"
#include "lib/fenster.h"
#include "lib/zustand.h"
#include "platform/cp437.h"
#include "platform/dos.h"

Abbruch korrekturwert_fragen(const char* zeile) {
    UhrDaten& u = uhr_daten;
    ypos = fenster_platz(10);
    fenster(1, ypos + 1, 80, ypos + 8, dos::LIGHTCYAN, dos::CYAN, 2);
    dos::gotoxy(3, ypos + 3);
    logo1();
    dos::gotoxy(4, ypos + 4);
    dos::cputs("Der Korrekturwert fehlt. Bitte eingeben ...");
    int16_t erg;
    do {
        dos::gotoxy(4, ypos + 6);
        dos::cputs(zeile);
        dos::gotoxy(19, ypos + 6);
        erg = eing_vn(4, 1);
    } while (erg == 0 && zahl_v == 0 && zahl_n == 0);

    if (erg == 1) {
        // Nothing stored: the prompt comes back at the next start.
        dos::gotoxy(4, ypos + 6);
        dos::cputs("ESC: dieses Feld kommt beim nächsten Start wieder!       taste"_cp437);
        journal_zeile("keine Korrektur: der Korrekturwert fehlt, er wird beim nächsten Start wieder abgefragt"_cp437);
        dos::getch();
    } else {
        u.grund_vk = zahl_v;
        u.grund_nk = zahl_n;
        // No clock has been set: the last run stays, so that the next run
        // counts every day since.
        const Abbruch gespeichert = einstellungen_speichern();
        if (gespeichert != Abbruch::keiner) return gespeichert;
        dos::gotoxy(4, ypos + 7);
        dos::cputs("Ab morgen wird der eben eingegebene Korrekturwert benutzt.");
        journal_zeile("keine Korrektur: der Korrekturwert wurde eingegeben, er gilt ab morgen");
    }
    dos::gotoxy(1, ypos + 10);
    return Abbruch::keiner;
}
