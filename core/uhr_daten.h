// The settings record and the last-run record, kept in the DAT file beside the
// program.
#pragma once

#include <cstdint>
#include <string>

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

// The record itself, uhr_daten, is program-wide state: core/programm.h.

// Sets the record to its initial values (before any file has been read).
void uhr_daten_anfang();

// DAT path from the program path: a trailing ".EXE" (any case) is replaced by
// ".DAT", otherwise ".DAT" is appended to the whole path.
std::string programm_stamm(const std::string& programmpfad);
void dat_name(const std::string& programmpfad);

void dat_anlegen();    // first run: welcome window, new file, key wait (erster_lauf.cpp)
void einlesen();       // reads `befehl` into uhr_daten; ends the program on failure
void werte_pruefen();  // replaces invalid values, derives kw_grund
void speichern();      // writes uhr_daten and zeit/tag/wochentag to `befehl`
// Where a run sets the clock and saves: the new file is written and flushed
// before the clock is set (false when it cannot be: then nothing may be set,
// and the run ends with fehlermeldung), and the next speichern() puts it in
// place with the values as they are then. speichern_verwerfen() leaves the old
// file, as a refused clock setting does.
bool speichern_vorbereiten();
void speichern_verwerfen();
// The fifteen DAT lines exactly as speichern writes them (CR LF line ends).
std::string dat_text();
