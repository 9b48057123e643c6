// The DAT reader assigns by position, and with more than fifteen lines later
// records win: every line in the place of "Grundwert" or "Zusatzwert" is
// replaced, so the next start reads the new values whatever follows.
#include "taktdrift/uebernehmen.h"

#include <cstdio>
#include <vector>

#include "core/dat_aufbau.h"
#include "core/dat_lesen.h"
#include "core/datei.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "platform/dos.h"

namespace {

bool pruefen(const std::string& text, UhrDaten& d) {
    std::FILE* f = std::tmpfile();
    if (!f) return false;
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        std::fclose(f);
        return false;
    }
    std::rewind(f);
    const DatLesen r = dat_lesen(f, d);
    std::fclose(f);
    return r == DatLesen::gut;
}

}  // namespace

Uebernahme uebernehmen_gesperrt(const std::string& dat, int grund_zehntel, int zusatz, int intervall);

Uebernahme werte_uebernehmen(const std::string& dat, int grund_zehntel, int zusatz, int intervall) {
    // Read, changed and written back while no other program writes the
    // settings, so that nothing saved meanwhile is undone.
    // Without a directory there is nothing to lock: the read below says why.
    // A lock that cannot be taken keeps no other writer out: as if busy.
    const dos::lock_result sperre = dos::lock_settings(dat, 5000);
    if (sperre == dos::lock_result::busy || sperre == dos::lock_result::failed) return Uebernahme::besetzt;
    const Uebernahme u = uebernehmen_gesperrt(dat, grund_zehntel, zusatz, intervall);
    if (sperre == dos::lock_result::locked) dos::unlock_settings();
    return u;
}

Uebernahme uebernehmen_gesperrt(const std::string& dat, int grund_zehntel, int zusatz, int intervall) {
    std::string alt;
    // A file larger than any DAT file is none.
    if (!datei_lesen(dat, alt, size_t{64} * 1024)) return Uebernahme::unlesbar;
    UhrDaten vorher;
    if (alt.empty() || !pruefen(alt, vorher)) return Uebernahme::unlesbar;

    // Lines with their own line ends (CR LF as written, LF alone as accepted).
    std::vector<std::string> zeilen;
    size_t anfang = 0;
    while (anfang < alt.size()) {
        size_t ende = alt.find('\n', anfang);
        ende = ende == std::string::npos ? alt.size() : ende + 1;
        zeilen.push_back(alt.substr(anfang, ende - anfang));
        anfang = ende;
    }
    if (zeilen.size() < static_cast<size_t>(dat_zeile_von(&UhrDaten::kw_zus)) + 1) return Uebernahme::unlesbar;

    // The lines by their place in the record, as the DAT reader takes them.
    const int zeile_intervall = dat_zeile_von(&UhrDaten::monintervall);
    const int zeile_grund = dat_zeile_von(&UhrDaten::grund_vk), zeile_zusatz = dat_zeile_von(&UhrDaten::kw_zus);
    const bool mit_grund = grund_zehntel != kein_wert, mit_zusatz = zusatz != kein_wert, mit_intervall = intervall > 0;
    const int vk = grund_zehntel / 10, nk = grund_zehntel % 10;  // both with the value's sign
    UhrDaten werte;
    werte.grund_vk = static_cast<int16_t>(vk);
    werte.grund_nk = static_cast<int16_t>(nk);
    werte.kw_zus = static_cast<int16_t>(zusatz);
    werte.monintervall = static_cast<int16_t>(intervall);
    const std::string grund = dat_zeile_text(dat_zeilen[zeile_grund], werte);
    const std::string zus = dat_zeile_text(dat_zeilen[zeile_zusatz], werte);
    const std::string iv = dat_zeile_text(dat_zeilen[zeile_intervall], werte);
    std::string neu;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const int nr = static_cast<int>(i % dat_zeilen_anzahl);
        if ((nr == zeile_grund && mit_grund) || (nr == zeile_zusatz && mit_zusatz) ||
            (nr == zeile_intervall && mit_intervall)) {
            std::string z = nr == zeile_grund ? grund : nr == zeile_zusatz ? zus : iv;
            const std::string& a = zeilen[i];
            // The old line's ending stays.
            if (a.size() < 2 || a[a.size() - 2] != '\r') {
                z.erase(z.size() - 2, 1);
                if (a.empty() || a.back() != '\n') z.pop_back();
            }
            neu += z;
        } else {
            neu += zeilen[i];
        }
    }
    UhrDaten nachher;
    if (!pruefen(neu, nachher) || (mit_grund && (nachher.grund_vk != vk || nachher.grund_nk != nk)) ||
        (mit_zusatz && nachher.kw_zus != zusatz) || (mit_intervall && nachher.monintervall != intervall))
        return Uebernahme::unlesbar;
    return dos::replace_file(dat, neu) ? Uebernahme::gut : Uebernahme::schreibfehler;
}
