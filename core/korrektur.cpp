// The one correction of a run.
#include "core/korrektur.h"

#include "core/kalender.h"
#include "core/datensatz.h"

namespace {
constexpr int64_t hund_tag = 100LL * 86400;
constexpr int64_t hund_stunde = 100LL * 3600;
}  // namespace

Korrekturwerte korrekturwerte(const UhrDaten& u) { return {10 * u.grund_vk + u.grund_nk, u.kw_zus}; }

double grund_sekunden(const Korrekturwerte& w) { return w.grund_zehntel / 10.0; }

int64_t gang_hundertstel(const Korrekturwerte& w, int tage) {
    // In 64 bits: a base value times the days of a long absence overflows 32.
    return 10LL * w.grund_zehntel * tage + 100LL * w.zusatz;
}

int64_t hundertstel(const Uhrstand& u) {
    return tage_seit_1970(u.datum.da_year, u.datum.da_mon, u.datum.da_day) * hund_tag +
           ((u.zeit.ti_hour * 60LL + u.zeit.ti_min) * 60 + u.zeit.ti_sec) * 100 + u.zeit.ti_hund;
}

Uhrstand uhrstand(int64_t h) {
    const int64_t tage = teilen_ab(h, hund_tag);
    const int64_t rest = h - tage * hund_tag;
    int j, m, t;
    datum_aus_tagen(tage, j, m, t);
    Uhrstand u;
    u.datum.da_year = static_cast<int16_t>(j);
    u.datum.da_mon = static_cast<signed char>(m);
    u.datum.da_day = static_cast<signed char>(t);
    u.zeit.ti_hour = static_cast<unsigned char>(rest / hund_stunde);
    u.zeit.ti_min = static_cast<unsigned char>(rest / 6000 % 60);
    u.zeit.ti_sec = static_cast<unsigned char>(rest / 100 % 60);
    u.zeit.ti_hund = static_cast<unsigned char>(rest % 100);
    return u;
}

Ergebnis<Korrektur> korrektur_rechnen(const LetzterLauf& l, const Uhrstand& lesung, const Korrekturwerte& w,
                                      const Umstellung& umstellung) {
    Korrektur k;
    // Only a damaged or hand-edited file holds another last run; believed, it
    // would move the clock by years.
    if (l.jahr < erstes_jahr || l.jahr > letztes_jahr || !datum_gibt_es(l.tag, l.mon, l.jahr))
        return {k, Abbruch::manipuliert};
    const dos::date& d = lesung.datum;
    if (d.da_year > letztes_jahr || !datum_gibt_es(d.da_day, d.da_mon, d.da_year)) return {k, Abbruch::datum_falsch};
    const int64_t heute = tage_seit_1970(d.da_year, d.da_mon, d.da_day);
    const int64_t damals = tage_seit_1970(l.jahr, l.mon, l.tag);
    if (heute < damals) return {k, Abbruch::datum_falsch};
    k.tage = static_cast<int>(heute - damals);

    k.umstellung = umstellung;
    const Ergebnis<int16_t> stunde = sowi_rechnen(k.umstellung, d, d);
    if (stunde.abbruch != Abbruch::keiner) return {k, stunde.abbruch};
    k.stunde = stunde.wert;

    k.gang = gang_hundertstel(w, k.tage);
    k.verschiebung = k.gang + k.stunde * hund_stunde;
    const int64_t vorher = hundertstel(lesung);
    const int64_t nachher = vorher + k.verschiebung;
    k.neu = uhrstand(nachher);
    k.tagueb = static_cast<int>(teilen_ab(nachher, hund_tag) - heute);

    // The run has counted the reading's day: that day is its last run, so
    // that the next run neither counts it again (a correction back over
    // midnight) nor skips the next one (forward over midnight).
    const int64_t tag_anfang = heute * hund_tag;
    int64_t gezaehlt = nachher;
    if (gezaehlt < tag_anfang) gezaehlt = tag_anfang;
    if (gezaehlt > tag_anfang + hund_tag - 100) gezaehlt = tag_anfang + hund_tag - 100;
    k.gezaehlt = uhrstand(gezaehlt);
    return {k};
}
