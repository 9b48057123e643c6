// The settings record, field by field, as the DAT file holds it: the settings
// and the last run. Only the type: the program's own record, uhr_daten, is
// program-wide state (core/programm.h), and what reads and writes it is in
// core/uhr_daten.h.
#pragma once

#include <cstdint>

struct UhrDaten {
    int16_t gesternstd = 0, gesternmin = 0, gesternsec = 0;
    int16_t gesterntag = 0, gesternmon = 0, gesternjahr = 0;
    int16_t gesternwt = 0;
    int16_t swtag = 0, swmon = 0, swjahr = 0;
    int16_t swkenn = 0;
    int16_t so_ende = 9;
    int16_t sw_automatik = 0;
    int16_t monintervall = 1;
    int16_t monstellen = 0;
    int16_t manuell = 0;
    int16_t grund_vk = 0, grund_nk = 0;
    int16_t kw_zus = 0;
    int16_t sync = 0;
    int16_t sync_std = 12, sync_min = 0;
    int16_t ohneanz = 0;
    float kw_grund = 0.0f;  // grund_vk + grund_nk * 0.1, derived after every read
};
