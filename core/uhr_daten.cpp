// The settings record and its DAT file.
#include "core/uhr_daten.h"

#include <cstdio>

#include "core/dat_lesen.h"
#include "core/programm.h"

UhrDaten uhr_daten;

void uhr_daten_anfang() {
    uhr_daten = UhrDaten{};
    uhr_daten.so_ende = tag.da_year >= 1996 ? 10 : 9;
}

std::string programm_stamm(const std::string& programmpfad) {
    const size_t n = programmpfad.size();
    if (n >= 4) {
        const char* e = programmpfad.c_str() + n - 4;
        auto gross = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (e[0] == '.' && gross(e[1]) == 'E' && gross(e[2]) == 'X' && gross(e[3]) == 'E')
            return programmpfad.substr(0, n - 4);
    }
    return programmpfad;
}

void dat_name(const std::string& programmpfad) { befehl = programm_stamm(programmpfad) + ".DAT"; }

void einlesen() {
    std::FILE* f = dos::open_read(befehl);
    if (f == nullptr) fehlermeldung(befehl);
    const DatLesen ergebnis = dat_lesen(f, uhr_daten);
    std::fclose(f);
    if (ergebnis == DatLesen::manipuliert) manipuliert(befehl);
    if (ergebnis == DatLesen::lesefehler) fehlermeldung(befehl);
}

void werte_pruefen() {
    UhrDaten& u = uhr_daten;
    if (u.grund_vk < -9999 || u.grund_vk > 9999) u.grund_vk = 0;
    if (u.grund_nk < -9 || u.grund_nk > 9) u.grund_nk = 0;
    if (u.kw_zus < -9999 || u.kw_zus > 9999) u.kw_zus = 0;
    if (u.gesternwt < 0 || u.gesternwt > 7) u.gesternwt = 0;
    if (u.monintervall < 1 || u.monintervall > 12) u.monintervall = 1;
    if (u.monstellen < 1 || u.monstellen > 12) {
        int m = u.gesternmon + 1;
        if (m > 12) m -= 12;
        u.monstellen = static_cast<int16_t>(m);
    }
    // Any time of day is a reference: a clock set at 8:00 or at midnight keeps it.
    if (u.sync_std < 0 || u.sync_std > 23 || u.sync_min < 0 || u.sync_min > 59) {
        u.sync_std = 12;
        u.sync_min = 0;
    }
    if (u.swtag < 23 || u.swtag > 31 || (u.swmon != 3 && u.swmon != 9 && u.swmon != 10) || u.swjahr < 1990)
        u.swkenn = 0;
    if (u.so_ende != 9 && u.so_ende != 10) u.so_ende = tag.da_year >= 1996 ? 10 : 9;
    u.kw_grund = static_cast<float>(u.grund_vk + u.grund_nk * 0.1);
}

std::string dat_text() {
    const UhrDaten& u = uhr_daten;
    char puffer[1024];
    std::snprintf(puffer, sizeof puffer,
                  "Zeit                %d %d %d \r\n"
                  "Datum               %d %d %d \r\n"
                  "Wochentag           %d \r\n"
                  "Umstelltag          %d %d %d \r\n"
                  "sw-Kennung          %d \r\n"
                  "Sommermonat         %d \r\n"
                  "Automatik.ein/aus   %d \r\n"
                  "Manuell-Intervall   %d \r\n"
                  "Manuell-Monat       %d \r\n"
                  "Manuell.ein/aus     %d \r\n"
                  "Grundwert           %d %d \r\n"
                  "Zusatzwert          %d \r\n"
                  "Abweichung.ein/aus  %d \r\n"
                  "Ref.Stunde/Minute   %d %d \r\n"
                  "Ohne.Anzeige        %d \r\n",
                  zeit.ti_hour, zeit.ti_min, zeit.ti_sec, tag.da_day, tag.da_mon, tag.da_year, wochentag, u.swtag,
                  u.swmon, u.swjahr, u.swkenn, u.so_ende, u.sw_automatik, u.monintervall, u.monstellen, u.manuell,
                  u.grund_vk, u.grund_nk, u.kw_zus, u.sync, u.sync_std, u.sync_min, u.ohneanz);
    return puffer;
}

namespace {
dos::replacement* vorbereitet = nullptr;  // speichern_vorbereiten, not yet committed
}

bool speichern_vorbereiten() {
    speichern_verwerfen();
    vorbereitet = dos::replace_prepare(befehl, dat_text());
    return vorbereitet != nullptr;
}

void speichern_verwerfen() {
    dos::replace_abort(vorbereitet);
    vorbereitet = nullptr;
}

void speichern() {
    // Replaced as a whole, never truncated first; a write-protected file
    // refuses the save like the open for writing did.
    if (vorbereitet == nullptr) {
        if (!dos::replace_file(befehl, dat_text())) fehlermeldung(befehl);
        return;
    }
    dos::replacement* r = vorbereitet;
    vorbereitet = nullptr;
    if (!dos::replace_commit(r, dat_text())) fehlermeldung(befehl);
}
