// A clock kept by network time is never corrected a second time here.
#include "core/lauf/netzzeit.h"

#include "core/kalender.h"
#include "core/lauf/journal.h"
#include "core/lauf/lauf.h"
#include "core/lauf/stellen.h"
#include "core/uhr_daten.h"
#include "platform/cp437.h"
#include "platform/dos.h"

Ergebnis<bool> netzzeit_lauf() {
    if (!dos::clock_synchronised()) return {false};
    if (!automatik_still)
        dos::printf("%s", "\nDie Systemzeit wird über das Netz gestellt (NTP), daher keine Korrektur.\n"_cp437);
    // The weekday from the reference date: a date before the last run is
    // the network's, not an error to stop at.
    const Abbruch abbruch = tag_kennung(0, 0, 0, 0);
    if (abbruch != Abbruch::keiner) return {false, abbruch};
    const Abbruch gespeichert = speichern();
    if (gespeichert != Abbruch::keiner) return {false, gespeichert};
    protokoll_netzzeit();
    journal_zeile("keine Korrektur: die Systemzeit wird über das Netz gestellt (NTP)"_cp437);
    return {true};
}
