// Summer/winter time switching: keeps the switch state and the next switch-over
// day, and reports a switch-over passed since the last run.
#include "core/sowi.h"

#include "core/kalender.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "platform/dos.h"

namespace {

// Today (or the date the caller left in `tag`) on or after the switch-over day.
bool erreicht(const UhrDaten& u) {
    return (tag.da_year == u.swjahr && tag.da_mon == u.swmon && tag.da_day >= u.swtag) ||
           (tag.da_year == u.swjahr && tag.da_mon > u.swmon) || tag.da_year > u.swjahr;
}

// Day of the first Sunday after `start`.`mon`.`jahr`: with the start days 24
// March, 23 September and 24 October that is the month's last Sunday. `tag`
// is left as it was.
Ergebnis<int> sonntag_nach(int start, int mon, int jahr) {
    const dos::date heute = tag;
    tag.da_year = static_cast<int16_t>(jahr);
    tag.da_mon = static_cast<signed char>(mon);
    tag.da_day = static_cast<signed char>(start);
    const Ergebnis<int> tage = tage_bis_heute(1, 1, 1990);
    tag = heute;
    if (tage.abbruch != Abbruch::keiner) return {0, tage.abbruch};
    const int wochent = wochentag_nach(1, tage.wert);
    return {start + 7 - (wochent == 7 ? 0 : wochent)};
}

}  // namespace

Ergebnis<int16_t> sowi() {
    UhrDaten& u = uhr_daten;
    if (u.sw_automatik == 0) return {0};
    // Anything but 0, 1 and 2 is no state at all: work it out afresh.
    if (u.swkenn < 0 || u.swkenn > 2) u.swkenn = 0;
    const int swalt = u.swkenn;

    bool neu;
    do {
        neu = false;
        bool umstellen = false;
        if (u.swkenn == 0) {
            neu = true;
            u.swjahr = tag.da_year;
            if (tag.da_mon == 3 || (tag.da_mon == 9 && u.so_ende == 9) || (tag.da_mon == 10 && u.so_ende == 10))
                tag.da_day = 1;  // the choice below then falls on this month's own switch-over
        } else {
            const bool voraus = (tag.da_year == u.swjahr && tag.da_mon < u.swmon) ||
                                (tag.da_year == u.swjahr && tag.da_mon == u.swmon && tag.da_day < u.swtag) ||
                                (u.swkenn == 2 && tag.da_year < u.swjahr);
            if (voraus) return {0};
            umstellen = true;
        }

        int a;
        if (u.so_ende == 9)
            a = 23;
        else if (u.so_ende == 10)
            a = 24;
        else
            return {0, Abbruch::umstellung};

        // Past autumn means on or after this year's switch-over Sunday; the
        // days from `a` up to it still belong to the summer. A run there that
        // catches up from an earlier year must find this year's spring
        // switch-over first, not next year's.
        bool nach_herbst = tag.da_mon > u.so_ende;
        if (tag.da_mon == u.so_ende && tag.da_day >= a) {
            const Ergebnis<int> sonntag = sonntag_nach(a, u.so_ende, tag.da_year);
            if (sonntag.abbruch != Abbruch::keiner) return {0, sonntag.abbruch};
            nach_herbst = tag.da_day >= sonntag.wert;
        }
        const bool vor_fruehling = (tag.da_mon == 3 && tag.da_day < 24) || tag.da_mon == 1 || tag.da_mon == 2;
        const bool nach_fruehling = (tag.da_mon == 3 && tag.da_day >= 24) || tag.da_mon > 3;

        if ((neu && (nach_herbst || vor_fruehling)) || (umstellen && u.swkenn == 1)) {
            if (nach_herbst) ++tag.da_year;
            tag.da_mon = 3;
            tag.da_day = 24;
        } else if ((neu && nach_fruehling) || (umstellen && u.swkenn == 2)) {
            tag.da_year = u.swjahr;
            tag.da_mon = static_cast<signed char>(u.so_ende);
            tag.da_day = static_cast<signed char>(a);
        }

        const Ergebnis<int> sonntag = sonntag_nach(tag.da_day, tag.da_mon, tag.da_year);
        if (sonntag.abbruch != Abbruch::keiner) return {0, sonntag.abbruch};
        u.swtag = static_cast<int16_t>(sonntag.wert);
        u.swmon = tag.da_mon;
        u.swjahr = tag.da_year;
        dos::getdate(&tag);

        if (u.swkenn == 2 || (u.swkenn == 0 && (u.swmon == 9 || u.swmon == 10)))
            u.swkenn = 1;
        else
            u.swkenn = 2;
    } while (neu || erreicht(u));

    // The daily run shows nothing; its journal line names the switch.
    if (u.swkenn == 1 && swalt == 2) {
        if (!automatik_still) {
            dos::cputs("Automatische Zeitumstellung auf Sommerzeit");
            dos::putch(7);
        }
        return {1};
    }
    if (u.swkenn == 2 && swalt == 1) {
        if (!automatik_still) {
            dos::cputs("Automatische Zeitumstellung auf Winterzeit");
            dos::putch(7);
        }
        return {-1};
    }
    return {0};
}
