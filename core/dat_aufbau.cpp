// The DAT file's layout.
#include "core/dat_aufbau.h"

#include <cstdio>

const DatZeile dat_zeilen[dat_zeilen_anzahl] = {
    {"Zeit", 3, {&UhrDaten::gesternstd, &UhrDaten::gesternmin, &UhrDaten::gesternsec}, 0},
    {"Datum", 3, {&UhrDaten::gesterntag, &UhrDaten::gesternmon, &UhrDaten::gesternjahr}, 0},
    {"Wochentag", 1, {&UhrDaten::gesternwt}, 0},
    // The switch-over day and the state belong together.
    {"Umstelltag", 3, {&UhrDaten::swtag, &UhrDaten::swmon, &UhrDaten::swjahr}, 1},
    {"sw-Kennung", 1, {&UhrDaten::swkenn}, 1},
    {"Sommermonat", 1, {&UhrDaten::so_ende}, 2},
    {"Automatik.ein/aus", 1, {&UhrDaten::sw_automatik}, 3},
    {"Manuell-Intervall", 1, {&UhrDaten::monintervall}, 4},
    {"Manuell-Monat", 1, {&UhrDaten::monstellen}, 5},
    {"Manuell.ein/aus", 1, {&UhrDaten::manuell}, 6},
    {"Grundwert", 2, {&UhrDaten::grund_vk, &UhrDaten::grund_nk}, 7},
    {"Zusatzwert", 1, {&UhrDaten::kw_zus}, 8},
    {"Abweichung.ein/aus", 1, {&UhrDaten::sync}, 9},
    {"Ref.Stunde/Minute", 2, {&UhrDaten::sync_std, &UhrDaten::sync_min}, 10},
    {"Ohne.Anzeige", 1, {&UhrDaten::ohneanz}, 11},
};

std::string dat_zeile_text(const DatZeile& z, const UhrDaten& u) {
    char puffer[96];
    int n = std::snprintf(puffer, sizeof puffer, "%-20s", z.wort);
    for (int i = 0; i < z.anzahl; ++i)
        n += std::snprintf(puffer + n, sizeof puffer - static_cast<size_t>(n), "%d ", u.*z.felder[i]);
    return std::string(puffer, static_cast<size_t>(n)) + "\r\n";
}

int dat_zeile_von(int16_t UhrDaten::*feld) {
    for (int i = 0; i < dat_zeilen_anzahl; ++i)
        for (int k = 0; k < dat_zeilen[i].anzahl; ++k)
            if (dat_zeilen[i].felder[k] == feld) return i;
    return -1;
}
