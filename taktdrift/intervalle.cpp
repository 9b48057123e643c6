// Walks the record once, keeping the interval that the last setting opened.
#include "taktdrift/intervalle.h"

#include "core/kalender.h"

namespace {

constexpr int64_t hund_stunde = 360000;
constexpr int64_t hund_tag = 24 * hund_stunde;
constexpr int64_t rueckwaerts_hoechstens = 2 * hund_stunde;

// x brought into (-einheit/2, einheit/2] by whole units.
int64_t ohne_ganze(int64_t x, int64_t einheit) {
    int64_t r = x % einheit;
    if (r > einheit / 2) r -= einheit;
    if (r <= -einheit / 2) r += einheit;
    return r;
}

}  // namespace

std::vector<Intervall> intervalle(const std::vector<Eintrag>& eintraege) {
    // A date that completes the setting right before it moves that setting's
    // new moment by whole days.
    std::vector<Eintrag> e;
    for (const Eintrag& x : eintraege) {
        if (x.art == Ereignisart::datum) {
            if (!e.empty() && e.back().art != Ereignisart::korrektur) {
                const int64_t tage = (x.differenz + (x.differenz >= 0 ? hund_tag / 2 : -hund_tag / 2)) / hund_tag;
                e.back().neu += tage * hund_tag;
            }
            continue;
        }
        e.push_back(x);
    }

    std::vector<Intervall> ergebnis;
    bool offen = false;
    bool letzte_schliesst = false;  // the last interval found ends at the setting that opened akt
    Intervall akt;
    for (const Eintrag& x : e) {
        // Nothing inside an interval can come before its start: the clock
        // went backwards, or the record was edited. What it held is lost.
        // (The winter hour sets the clock back by one.)
        const int64_t zuletzt = akt.verlauf.empty() ? akt.von : akt.verlauf.back().zeit;
        if (offen && x.art != Ereignisart::datum && x.vorher < zuletzt - rueckwaerts_hoechstens) {
            akt = Intervall{};
            offen = false;
            letzte_schliesst = false;
            if (x.art != Ereignisart::stellen && x.art != Ereignisart::netzzeit) continue;
        }
        switch (x.art) {
            case Ereignisart::korrektur:
                if (!offen) break;
                ++akt.laeufe;
                akt.gezaehlt += x.tage;
                akt.angewandt += static_cast<double>(x.gang) / 100.0;
                akt.stunden += x.stunde;
                akt.letzter_lauf_tag = teilen_ab(x.vorher, hund_tag);
                akt.grund_zehntel = x.grund_zehntel;
                akt.zusatz = x.zusatz;
                akt.verlauf.push_back({x.vorher, akt.angewandt, akt.laeufe});
                break;
            case Ereignisart::sync:
                if (!offen) break;
                akt.angewandt += static_cast<double>(ohne_ganze(x.differenz, hund_tag)) / 100.0;
                akt.verlauf.push_back({x.vorher, akt.angewandt, akt.laeufe});
                break;
            case Ereignisart::stellen: {
                const int64_t rest = ohne_ganze(x.differenz, hund_stunde);
                // Whole hours set by hand: the summer/winter hour (a day's 24
                // are a date the next line sets right).
                const int stunden = static_cast<int>(ohne_ganze((x.differenz - rest) / hund_stunde, 24));
                auto abschliessen = [&](Intervall& iv) {
                    iv.bis = x.neu;
                    // The clock's local time jumped by the summer/winter hours;
                    // the clock drifted over the time that really passed.
                    iv.tage =
                        static_cast<double>(iv.bis - iv.von - iv.stunden * hund_stunde) / static_cast<double>(hund_tag);
                };
                // Set again right after, before any run ("n" in the dialog, a
                // typing error put right): one setting, which the later one
                // completes.
                if (offen && akt.verlauf.empty() && x.vorher - akt.von < hund_tag) {
                    if (letzte_schliesst) {
                        Intervall& vorige = ergebnis.back();
                        vorige.stunden += stunden;
                        vorige.fehler += static_cast<double>(rest) / 100.0;
                        vorige.verlauf.back().zeit = x.vorher;
                        abschliessen(vorige);
                        // Set back by days: no interval any more.
                        if (!(vorige.tage >= kuerzestes_intervall_tage)) {
                            ergebnis.pop_back();
                            letzte_schliesst = false;
                        }
                    }
                    akt.von = x.neu;
                    break;
                }
                letzte_schliesst = false;
                if (offen) {
                    akt.stunden += stunden;
                    // A boot that gave its run over to this setting was a day
                    // of use as well.
                    akt.nutzung = akt.laeufe + (akt.letzter_lauf_tag != teilen_ab(x.vorher, hund_tag) ? 1 : 0);
                    abschliessen(akt);
                    akt.fehler = static_cast<double>(rest) / 100.0;
                    akt.verlauf.push_back({x.vorher, akt.angewandt, akt.laeufe});
                    if (akt.tage >= kuerzestes_intervall_tage) {
                        ergebnis.push_back(akt);
                        letzte_schliesst = true;
                    }
                }
                akt = Intervall{};
                akt.von = x.neu;
                offen = true;
                break;
            }
            case Ereignisart::netzzeit:
                // Network time kept the clock right: what the interval so far
                // would have shown is lost, and a new one starts from here.
                akt = Intervall{};
                akt.von = x.neu;
                offen = true;
                letzte_schliesst = false;
                break;
            case Ereignisart::datum:
                break;
        }
    }
    return ergebnis;
}

Intervall zusammenlegen(const Intervall& a, const Intervall& b) {
    Intervall z = a;
    z.bis = b.bis;
    z.tage = a.tage + b.tage;
    z.laeufe = a.laeufe + b.laeufe;
    z.nutzung = a.nutzung + b.nutzung;
    z.gezaehlt = a.gezaehlt + b.gezaehlt;
    z.stunden = a.stunden + b.stunden;
    z.fehler = b.fehler;
    z.angewandt = a.angewandt + a.fehler + b.angewandt;
    z.grund_zehntel = b.grund_zehntel;
    z.zusatz = b.zusatz;
    for (const Stuetze& st : b.verlauf)
        z.verlauf.push_back({st.zeit, st.angewandt + a.angewandt + a.fehler, st.laeufe + a.laeufe});
    return z;
}
