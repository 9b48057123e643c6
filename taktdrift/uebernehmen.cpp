// The DAT reader assigns by position, and with more than fifteen lines later
// records win: every line in the place of "Grundwert" or "Zusatzwert" is
// replaced, so the next start reads the new values whatever follows.
#include "taktdrift/uebernehmen.h"

#include <cstdio>
#include <vector>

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
    // Without a lock to be had (no such directory) the read below says why.
    const dos::lock_result sperre = dos::lock_settings(dat, 5000);
    if (sperre == dos::lock_result::busy) return Uebernahme::besetzt;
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
    if (zeilen.size() < 12) return Uebernahme::unlesbar;

    // The lines by their place in the record, as the DAT reader takes them.
    constexpr size_t zeile_intervall = 8, zeile_grund = 11, zeile_zusatz = 12;
    const bool mit_grund = grund_zehntel != kein_wert, mit_zusatz = zusatz != kein_wert, mit_intervall = intervall > 0;
    const int vk = grund_zehntel / 10, nk = grund_zehntel % 10;  // both with the value's sign
    char grund[64], zus[64], iv[64];
    std::snprintf(grund, sizeof grund, "Grundwert           %d %d \r\n", vk, nk);
    std::snprintf(zus, sizeof zus, "Zusatzwert          %d \r\n", zusatz);
    std::snprintf(iv, sizeof iv, "Manuell-Intervall   %d \r\n", intervall);
    std::string neu;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const size_t nr = i % 15 + 1;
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
