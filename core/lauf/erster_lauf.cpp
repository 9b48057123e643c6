// The first run: the welcome window and a new DAT file with the initial values.
#include "core/lauf/erster_lauf.h"

#include "core/lauf/lauf.h"
#include "core/lauf/umstellen.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "lib/fenster.h"
#include "platform/cp437.h"
#include "platform/dos.h"

Abbruch dat_anlegen() {
    // Nothing has been read yet: the new file starts from the initial values.
    uhr_daten_anfang();
    ypos = fenster_platz(12);
    fenster(1, ypos + 1, 80, ypos + 12, dos::LIGHTGREEN, dos::CYAN, 2);
    dos::gotoxy(4, ypos + 3);
    if (programm() == Programm::direkt)
        dos::cputs("Willkommen zum Programm TAKTWART.EXE (Direkt-Version).");
    else
        dos::cputs("Willkommen zum Programm TAKTWART.EXE (Graphik-Version).");

    // Only determines the next switch-over day; the automatic stays off.
    uhr_daten.sw_automatik = 1;
    const Abbruch abbruch = sowi().abbruch;
    if (abbruch != Abbruch::keiner) return abbruch;
    uhr_daten.sw_automatik = 0;

    // The file comes into being with its whole first content: a run that ends
    // before here (a date the calendar refuses, a kill, a full disk) leaves
    // no file, and the next start is a first run again.
    if (!dos::create_file(befehl, dat_text())) return Abbruch::schreibfehler;

    dos::window(4, ypos + 5, 76, ypos + 11);
    dos::cprintf(
        "Die Datei %s wurde erzeugt, \n\rund die aktuellen Daten darin abgespeichert. "
        "Zur einwandfreien Funktion  darf diese Datei nicht verändert werden! "
        "Notfalls ist die Datei zu\n\rlöschen, damit die Standardwerte wieder "
        "hergestellt werden können.\n\r\n\r--- Taste ---"_cp437,
        dos::utf8_to_cp437(befehl).c_str());
    dos::window(1, 1, 80, 25);
    dos::gotoxy(1, ypos + 13);
    if (programm() == Programm::direkt) dos::printf("\nHinweis: vgl. /? bzw. /ini zur gemeinsamen DAT-Datei.\n");
    dos::getch();
    return Abbruch::keiner;
}
