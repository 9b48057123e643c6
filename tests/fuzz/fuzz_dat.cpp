// The DAT reader on arbitrary bytes: it must end, without a crash or undefined
// behaviour, and a file it accepts reads the same twice.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/dat_lesen.h"

namespace {

std::FILE* als_datei(const uint8_t* daten, size_t groesse) {
    if (groesse == 0) return std::fopen("/dev/null", "r");
    return fmemopen(const_cast<uint8_t*>(daten), groesse, "r");
}

bool gleich(const UhrDaten& a, const UhrDaten& b) {
    const int16_t UhrDaten::*felder[] = {
        &UhrDaten::gesternstd, &UhrDaten::gesternmin, &UhrDaten::gesternsec,  &UhrDaten::gesterntag,
        &UhrDaten::gesternmon, &UhrDaten::gesternjahr, &UhrDaten::gesternwt,  &UhrDaten::swtag,
        &UhrDaten::swmon,      &UhrDaten::swjahr,     &UhrDaten::swkenn,      &UhrDaten::so_ende,
        &UhrDaten::sw_automatik, &UhrDaten::monintervall, &UhrDaten::monstellen, &UhrDaten::manuell,
        &UhrDaten::grund_vk,   &UhrDaten::grund_nk,   &UhrDaten::kw_zus,      &UhrDaten::sync,
        &UhrDaten::sync_std,   &UhrDaten::sync_min,   &UhrDaten::ohneanz};
    for (auto feld : felder)
        if (a.*feld != b.*feld) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    UhrDaten a, b;
    std::FILE* f = als_datei(daten, groesse);
    if (f == nullptr) return 0;
    const DatLesen ea = dat_lesen(f, a);
    std::fclose(f);
    f = als_datei(daten, groesse);
    if (f == nullptr) return 0;
    const DatLesen eb = dat_lesen(f, b);
    std::fclose(f);
    if (ea != eb || (ea == DatLesen::gut && !gleich(a, b))) __builtin_trap();
    return 0;
}
