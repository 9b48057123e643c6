// The run's summer/winter switching on the settings record, with its message.
#include "core/lauf/umstellen.h"

#include "core/lauf/lauf.h"
#include "core/programm.h"
#include "core/sowi.h"
#include "platform/dos.h"

void sowi_meldung(int stunde) {
    if (stunde == 0) return;
    dos::cputs(stunde > 0 ? "Automatische Zeitumstellung auf Sommerzeit"
                          : "Automatische Zeitumstellung auf Winterzeit");
    dos::putch(7);
}

Ergebnis<int16_t> sowi() {
    UhrDaten& u = uhr_daten;
    if (u.sw_automatik == 0) return {0};
    Umstellung s = umstellung_von(u);
    const Umstellung vorher = s;
    dos::date heute;
    dos::getdate(&heute);
    const Ergebnis<int16_t> e = sowi_rechnen(s, tag, heute);
    umstellung_setzen(u, s);
    // `tag` holds the system's date again once a switch-over day was worked out.
    if (s.swtag != vorher.swtag || s.swmon != vorher.swmon || s.swjahr != vorher.swjahr || s.swkenn != vorher.swkenn)
        tag = heute;
    if (e.abbruch != Abbruch::keiner) return e;
    // The daily run shows nothing; its journal line names the switch.
    if (!automatik_still) sowi_meldung(e.wert);
    return e;
}
