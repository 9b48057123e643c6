// The DAT reader on arbitrary bytes: it must end, without a crash or undefined
// behaviour, a file it accepts reads the same twice, a NUL byte is damage, and
// otherwise it agrees with the C library's fscanf on the verdict and on every
// member.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/dat_lesen.h"
#include "tests/als_datei.h"

namespace {

bool gleich(const UhrDaten& a, const UhrDaten& b) {
    const int16_t UhrDaten::*felder[] = {
        &UhrDaten::gesternstd,   &UhrDaten::gesternmin,   &UhrDaten::gesternsec, &UhrDaten::gesterntag,
        &UhrDaten::gesternmon,   &UhrDaten::gesternjahr,  &UhrDaten::gesternwt,  &UhrDaten::swtag,
        &UhrDaten::swmon,        &UhrDaten::swjahr,       &UhrDaten::swkenn,     &UhrDaten::so_ende,
        &UhrDaten::sw_automatik, &UhrDaten::monintervall, &UhrDaten::monstellen, &UhrDaten::manuell,
        &UhrDaten::grund_vk,     &UhrDaten::grund_nk,     &UhrDaten::kw_zus,     &UhrDaten::sync,
        &UhrDaten::sync_std,     &UhrDaten::sync_min,     &UhrDaten::ohneanz};
    for (auto feld : felder)
        if (a.*feld != b.*feld) return false;
    return true;
}

// The fifteen reads through fscanf, each number into a long first: a value
// outside 16 bits or a read converting nothing is damage.
DatLesen mit_fscanf(const uint8_t* daten, size_t groesse, UhrDaten& d) {
    struct Zeile {
        const char* format;
        int16_t* ziele[3];
    } const zeilen[15] = {
        {"%s%ld%ld%ld", {&d.gesternstd, &d.gesternmin, &d.gesternsec}},
        {"%s%ld%ld%ld", {&d.gesterntag, &d.gesternmon, &d.gesternjahr}},
        {"%s%ld", {&d.gesternwt}},
        {"%s%ld%ld%ld", {&d.swtag, &d.swmon, &d.swjahr}},
        {"%s%ld", {&d.swkenn}},
        {"%s%ld", {&d.so_ende}},
        {"%s%ld", {&d.sw_automatik}},
        {"%s%ld", {&d.monintervall}},
        {"%s%ld", {&d.monstellen}},
        {"%s%ld", {&d.manuell}},
        {"%s%ld%ld", {&d.grund_vk, &d.grund_nk}},
        {"%s%ld", {&d.kw_zus}},
        {"%s%ld", {&d.sync}},
        {"%s%ld%ld", {&d.sync_std, &d.sync_min}},
        {"%s%ld", {&d.ohneanz}},
    };
    std::FILE* f = als_datei(daten, groesse);
    if (f == nullptr) __builtin_trap();
    std::string wort(groesse + 1, '\0');
    DatLesen e = DatLesen::gut;
    while (e == DatLesen::gut && !std::feof(f)) {
        for (const Zeile& z : zeilen) {
            long w[3] = {0, 0, 0};
            const int n = std::fscanf(f, z.format, wort.data(), &w[0], &w[1], &w[2]);
            if (n == 0) e = DatLesen::manipuliert;
            for (int k = 0; k + 1 < n; ++k) {
                if (w[k] < INT16_MIN || w[k] > INT16_MAX) e = DatLesen::manipuliert;
                *z.ziele[k] = static_cast<int16_t>(w[k]);
            }
            if (e != DatLesen::gut) break;
        }
    }
    std::fclose(f);
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    UhrDaten a, b, c;
    std::FILE* f = als_datei(daten, groesse);
    if (f == nullptr) return 0;
    const DatLesen ea = dat_lesen(f, a);
    std::fclose(f);
    f = als_datei(daten, groesse);
    if (f == nullptr) return 0;
    const DatLesen eb = dat_lesen(f, b);
    std::fclose(f);
    if (ea != eb || (ea == DatLesen::gut && !gleich(a, b))) __builtin_trap();
    // A NUL byte is never written by the programs: damage, whatever fscanf
    // would make of the rest.
    if (std::memchr(daten, 0, groesse) != nullptr) {
        if (ea != DatLesen::manipuliert) __builtin_trap();
        return 0;
    }
    const DatLesen ec = mit_fscanf(daten, groesse, c);
    if (ea != ec || (ea == DatLesen::gut && !gleich(a, c))) __builtin_trap();
    return 0;
}
