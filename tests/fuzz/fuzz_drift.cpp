// The record reader and the fit on arbitrary bytes: every line read as the
// program reads it, the intervals, the model and the judgement. No crash or
// undefined behaviour, no NaN or infinity from finite intervals, and nothing
// --uebernehmen would write outside the values a clock can have, outside the
// DAT fields, or without being predicted better.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/protokoll.h"
#include "taktdrift/auswertung.h"
#include "taktdrift/intervalle.h"

namespace {

[[noreturn]] void falsch(const char* was) {
    std::fprintf(stderr, "fuzz_drift: %s\n", was);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    std::vector<Eintrag> e;
    size_t anfang = 0;
    while (anfang < text.size()) {
        const size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) break;  // a torn last line counts as damage
        Eintrag x;
        if (eintrag_lesen(text.substr(anfang, ende - anfang), x)) e.push_back(x);
        anfang = ende + 1;
    }
    const std::vector<Intervall> iv = intervalle(e);
    if (iv.empty()) return 0;
    for (const Intervall& x : iv)
        if (!(x.tage >= kuerzestes_intervall_tage) || !std::isfinite(x.gang())) falsch("impossible interval");
    const Auswertung a = auswerten(iv);
    const Schaetzung& s = a.s;
    if (!s.zweige.empty() && (!std::isfinite(s.grund) || !std::isfinite(s.grund_fehler) || !std::isfinite(s.zusatz) ||
                              !std::isfinite(s.sigma)))
        falsch("NaN or infinity in the fit");
    if (a.m.size() != iv.size() || (!s.zweige.empty() && (s.rest.size() != iv.size() || s.vorher.size() != iv.size())))
        falsch("intervals lost");
    for (const int zusatz_jetzt : {0, 3, -9999})
        for (const int grund_jetzt : {25, -99999}) {
            const Urteil u = urteilen(a, {grund_jetzt, zusatz_jetzt});
            if (u.uebernehmen) {
                if (u.werte.grund_zehntel == 0 || std::abs(u.werte.grund_zehntel) > 100 ||
                    std::abs(u.werte.zusatz) > 30)
                    falsch("a value a clock cannot have");
                if (!u.grund.empty()) falsch("a reason for values taken over");
                if (u.anteil_neu < u.anteil_jetzt - 1e-9) falsch("taken over though not predicted better");
            } else if (u.grund.empty()) {
                falsch("refused without a reason");
            }
            if (u.moeglich) {
                const int monate = intervall_monate(a, u.werte);
                if (monate < 1 || monate > 12) falsch("a manual-setting interval the screen does not allow");
            }
        }
    return 0;
}
