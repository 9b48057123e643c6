// The clock read and set by a run, each setting recorded.
#include "core/lauf/stellen.h"

#include "core/korrektur.h"
#include "core/lauf/hwuhr.h"
#include "core/lauf/journal.h"
#include "core/lauf/lauf.h"
#include "core/programm.h"
#include "core/protokoll.h"

void uhr_lesen(dos::date& d, dos::time& t) {
    dos::date nochmal;
    do {
        dos::getdate(&d);
        dos::gettime(&t);
        dos::getdate(&nochmal);
    } while (d.da_day != nochmal.da_day || d.da_mon != nochmal.da_mon || d.da_year != nochmal.da_year);
}

namespace {

// The line goes into the record beside the DAT file; one that cannot be
// written is named in the run's journal line instead of being lost.
void eintrag_sichern(const Eintrag& e) {
    const std::string pfad = protokoll_pfad(befehl);
    if (pfad.empty() || protokoll_schreiben(pfad, e)) return;
    std::string zeile = eintrag_text(e);
    if (!zeile.empty() && zeile.back() == '\n') zeile.pop_back();
    journal_zusatz("nicht in " + dos::utf8_to_cp437(pfad) + " geschrieben: " + zeile);
}

void einstellung_protokollieren(Ereignisart art, const dos::date& d0, const dos::time& t0) {
    dos::date d1;
    dos::time t1;
    uhr_lesen(d1, t1);
    Eintrag e;
    e.art = art;
    e.vorher = zeitpunkt(d0, t0);
    e.neu = zeitpunkt(d1, t1);
    e.differenz = e.neu - e.vorher;
    eintrag_sichern(e);
}

}  // namespace

void protokoll_lauf(const Uhrstand& lesung, const Korrektur& k) {
    const Korrekturwerte w = korrekturwerte(uhr_daten);
    Eintrag e;
    e.art = Ereignisart::korrektur;
    e.vorher = hundertstel(lesung);
    e.tage = k.tage;
    e.grund_zehntel = w.grund_zehntel;
    e.zusatz = w.zusatz;
    e.gang = k.gang;
    e.stunde = k.stunde;
    e.neu = e.vorher + k.verschiebung;
    e.mit_rtc = hwuhr_uebernommen().taken;
    e.rtc_ms = hwuhr_uebernommen().carry_ms;
    eintrag_sichern(e);
}

void protokoll_netzzeit() {
    dos::date d;
    dos::time t;
    uhr_lesen(d, t);
    einstellung_protokollieren(Ereignisart::netzzeit, d, t);
}

namespace {

// A setting the system clock took: recorded, and a hardware clock that
// refused it named in the journal.
void gestellt(Ereignisart art, const dos::date& d0, const dos::time& t0) {
    uhr_gestellt = true;
    einstellung_protokollieren(art, d0, t0);
    const std::string warnung = dos::clock_warning();
    if (!warnung.empty()) journal_warnung(warnung + " Die Systemzeit ist gestellt.");
}

// The clock read just before `setzen` sets it, and the setting recorded when
// it took; setzen's result.
template <typename Setzen>
int stellen_und_eintragen(Ereignisart art, Setzen setzen) {
    dos::date d0;
    dos::time t0;
    uhr_lesen(d0, t0);
    const int r = setzen();
    if (r == 0) gestellt(art, d0, t0);
    return r;
}

Ereignisart art_von(Anlass anlass) { return anlass == Anlass::sync ? Ereignisart::sync : Ereignisart::stellen; }

}  // namespace

int zeit_stellen(const dos::time* t, Anlass anlass) {
    return stellen_und_eintragen(art_von(anlass), [t] { return dos::settime(t); });
}

int zeit_datum_stellen(const dos::date* d, const dos::time* t) {
    return stellen_und_eintragen(Ereignisart::stellen, [d, t] { return dos::setclock(d, t); });
}

int zeit_verschieben(int64_t hundertstel, Anlass anlass) {
    return stellen_und_eintragen(art_von(anlass), [hundertstel] { return dos::moveclock(hundertstel); });
}

int datum_stellen(const dos::date* d) {
    return stellen_und_eintragen(Ereignisart::datum, [d] { return dos::setdate(d); });
}
