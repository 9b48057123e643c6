// Summer/winter time switching: keeps the switch state and the next switch-over
// day, and finds a switch-over passed since the state was last brought up to
// date.
#include "core/sowi.h"

#include "core/kalender.h"

namespace {

// The date d on or after the switch-over day.
bool erreicht(const Umstellung& u, const dos::date& d) {
    return (d.da_year == u.swjahr && d.da_mon == u.swmon && d.da_day >= u.swtag) ||
           (d.da_year == u.swjahr && d.da_mon > u.swmon) || d.da_year > u.swjahr;
}

// Day of the first Sunday after `start`.`mon`.`jahr`: with the start days 24
// March, 23 September and 24 October that is the month's last Sunday. A year
// before the first the programs know is a clock set wrong (a flat battery).
Ergebnis<int> sonntag_nach(int start, int mon, int jahr) {
    if (jahr < erstes_jahr) return {0, Abbruch::datum_falsch};
    const int wochent = wochentag_von(jahr, mon, start);
    return {start + 7 - (wochent == 7 ? 0 : wochent)};
}

}  // namespace

Ergebnis<int16_t> sowi_rechnen(Umstellung& u, dos::date d, const dos::date& heute) {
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
            u.swjahr = d.da_year;
            if (d.da_mon == 3 || (d.da_mon == 9 && u.so_ende == 9) || (d.da_mon == 10 && u.so_ende == 10))
                d.da_day = 1;  // the choice below then falls on this month's own switch-over
        } else {
            const bool voraus = (d.da_year == u.swjahr && d.da_mon < u.swmon) ||
                                (d.da_year == u.swjahr && d.da_mon == u.swmon && d.da_day < u.swtag) ||
                                (u.swkenn == 2 && d.da_year < u.swjahr);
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
        bool nach_herbst = d.da_mon > u.so_ende;
        if (d.da_mon == u.so_ende && d.da_day >= a) {
            const Ergebnis<int> sonntag = sonntag_nach(a, u.so_ende, d.da_year);
            if (sonntag.abbruch != Abbruch::keiner) return {0, sonntag.abbruch};
            nach_herbst = d.da_day >= sonntag.wert;
        }
        const bool vor_fruehling = (d.da_mon == 3 && d.da_day < 24) || d.da_mon == 1 || d.da_mon == 2;
        const bool nach_fruehling = (d.da_mon == 3 && d.da_day >= 24) || d.da_mon > 3;

        if ((neu && (nach_herbst || vor_fruehling)) || (umstellen && u.swkenn == 1)) {
            if (nach_herbst) ++d.da_year;
            d.da_mon = 3;
            d.da_day = 24;
        } else if ((neu && nach_fruehling) || (umstellen && u.swkenn == 2)) {
            d.da_year = u.swjahr;
            d.da_mon = static_cast<signed char>(u.so_ende);
            d.da_day = static_cast<signed char>(a);
        }

        const Ergebnis<int> sonntag = sonntag_nach(d.da_day, d.da_mon, d.da_year);
        if (sonntag.abbruch != Abbruch::keiner) return {0, sonntag.abbruch};
        u.swtag = static_cast<int16_t>(sonntag.wert);
        u.swmon = d.da_mon;
        u.swjahr = d.da_year;
        d = heute;

        if (u.swkenn == 2 || (u.swkenn == 0 && (u.swmon == 9 || u.swmon == 10)))
            u.swkenn = 1;
        else
            u.swkenn = 2;
    } while (neu || erreicht(u, d));

    if (u.swkenn == 1 && swalt == 2) return {1};
    if (u.swkenn == 2 && swalt == 1) return {-1};
    return {0};
}

Umstellung umstellung_von(const UhrDaten& u) {
    Umstellung s;
    s.swtag = u.swtag;
    s.swmon = u.swmon;
    s.swjahr = u.swjahr;
    s.swkenn = u.swkenn;
    s.so_ende = u.so_ende;
    s.sw_automatik = u.sw_automatik;
    return s;
}

void umstellung_setzen(UhrDaten& u, const Umstellung& s) {
    u.swtag = s.swtag;
    u.swmon = s.swmon;
    u.swjahr = s.swjahr;
    u.swkenn = s.swkenn;
    u.so_ende = s.so_ende;
    u.sw_automatik = s.sw_automatik;
}
