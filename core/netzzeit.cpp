// A clock kept by network time is never corrected a second time here.
#include "core/netzzeit.h"

#include "core/journal.h"
#include "core/kalender.h"
#include "core/programm.h"
#include "core/protokoll.h"
#include "core/uhr_daten.h"
#include "platform/dos.h"

bool netzzeit_lauf() {
    if (!dos::clock_synchronised()) return false;
    if (!automatik_still)
        dos::printf(
            "\nDie Systemzeit wird \x81"
            "ber das Netz gestellt (NTP), daher keine Korrektur.\n");
    // The weekday from the reference date: a date before the last run is
    // the network's, not an error to stop at.
    tag_kennung(0, 0, 0, 0);
    speichern();
    protokoll_netzzeit();
    journal_zeile(
        "keine Korrektur: die Systemzeit wird \x81"
        "ber das Netz gestellt (NTP)");
    return true;
}
