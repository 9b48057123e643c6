// The settings record and its DAT file.
#include "core/uhr_daten.h"

#include <cstdio>

#include "core/dat_aufbau.h"
#include "core/dat_lesen.h"
#include "core/programm.h"
#include "core/protokoll.h"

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

namespace {

// What a read of the DAT file means for the run.
Abbruch gelesen(DatLesen ergebnis) {
    if (ergebnis == DatLesen::manipuliert) return Abbruch::manipuliert;
    if (ergebnis == DatLesen::lesefehler) return Abbruch::lesefehler;
    return Abbruch::keiner;
}

}  // namespace

Abbruch einlesen() {
    std::FILE* f = dos::open_read(befehl);
    if (f == nullptr) return Abbruch::lesefehler;
    const DatLesen ergebnis = dat_lesen(f, uhr_daten);
    std::fclose(f);
    return gelesen(ergebnis);
}

namespace {
// The file's record as this run last read or wrote it: what a save compares
// uhr_daten with to find the fields this run changed.
UhrDaten stand;
}  // namespace

void werte_pruefen() {
    werte_pruefen(uhr_daten);
    stand = uhr_daten;
}

void werte_pruefen(UhrDaten& u) {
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

std::string dat_text(const UhrDaten& u) {
    std::string text;
    for (const DatZeile& z : dat_zeilen) text += dat_zeile_text(z, u);
    return text;
}

namespace {

// This run as the last run.
void lauf_eintragen(UhrDaten& u) {
    u.gesternstd = zeit.ti_hour;
    u.gesternmin = zeit.ti_min;
    u.gesternsec = zeit.ti_sec;
    u.gesterntag = tag.da_day;
    u.gesternmon = tag.da_mon;
    u.gesternjahr = tag.da_year;
    u.gesternwt = wochentag;
}

bool gleicher_lauf(const UhrDaten& a, const UhrDaten& b) {
    return a.gesternstd == b.gesternstd && a.gesternmin == b.gesternmin && a.gesternsec == b.gesternsec &&
           a.gesterntag == b.gesterntag && a.gesternmon == b.gesternmon && a.gesternjahr == b.gesternjahr &&
           a.gesternwt == b.gesternwt;
}

// The file's record (datei) with every group of fields that this run changed
// taken from uhr_daten; fields that belong together (the base value's two
// parts, the summer/winter state, the reference time) go as one.
UhrDaten zusammenfuehren(const UhrDaten& datei, bool lauf) {
    const UhrDaten& m = uhr_daten;
    UhrDaten r = datei;
    for (int g = 1; g <= dat_zeilen[dat_zeilen_anzahl - 1].gruppe; ++g) {
        bool geaendert = false;
        for (const DatZeile& z : dat_zeilen)
            for (int i = 0; i < z.anzahl; ++i)
                if (z.gruppe == g && m.*z.felder[i] != stand.*z.felder[i]) geaendert = true;
        if (!geaendert) continue;
        for (const DatZeile& z : dat_zeilen)
            for (int i = 0; i < z.anzahl; ++i)
                if (z.gruppe == g) r.*z.felder[i] = m.*z.felder[i];
    }
    if (lauf) lauf_eintragen(r);
    r.kw_grund = static_cast<float>(r.grund_vk + r.grund_nk * 0.1);
    return r;
}

// The file as it is now, read and checked as at start; false when there is
// none (then this run's record is the whole file). A damaged file ends the
// run as at start, with the file left as it is.
Ergebnis<bool> neu_lesen(UhrDaten& u) {
    if (dos::access(befehl, dos::access_exists) != 0) return {false};
    std::FILE* f = dos::open_read(befehl);
    if (f == nullptr) return {false, Abbruch::lesefehler};
    u = UhrDaten{};
    u.so_ende = tag.da_year >= 1996 ? 10 : 9;
    const DatLesen ergebnis = dat_lesen(f, u);
    std::fclose(f);
    if (gelesen(ergebnis) != Abbruch::keiner) return {false, gelesen(ergebnis)};
    werte_pruefen(u);
    return {true};
}

// The record a save writes now.
UhrDaten zu_schreiben(bool lauf, const UhrDaten* datei) {
    if (datei) return zusammenfuehren(*datei, lauf);
    UhrDaten r = uhr_daten;
    if (lauf) lauf_eintragen(r);
    return r;
}

// After a save the file holds r: the run goes on from it.
void gespeichert(const UhrDaten& r) {
    uhr_daten = r;
    stand = r;
}

dos::replacement* vorbereitet = nullptr;  // speichern_vorbereiten, not yet committed
UhrDaten vorbereitet_datei;               // the file as the preparation read it
bool vorbereitet_da = false;              // there was a file
int sperren = 0;                          // dat_sperren not yet matched by dat_freigeben

}  // namespace

std::string dat_text() {
    UhrDaten u = uhr_daten;
    lauf_eintragen(u);
    return dat_text(u);
}

bool dat_sperren() {
    // A few seconds: every member of the group that shares the settings can
    // hold the lock.
    const dos::lock_result r = dos::lock_settings(befehl, 5000);
    // A lock that cannot be taken keeps no other writer out: as if busy
    // (dat_besetzt names the reason).
    if (r == dos::lock_result::busy || r == dos::lock_result::failed) return false;
    // Where the directory is missing, the file services say why at the
    // first use of the file.
    if (r != dos::lock_result::locked) return true;
    // Now no save of the settings or the record is under way: what killed
    // ones left (each a whole copy of its file) goes.
    if (sperren++ == 0) {
        dos::remove_leftovers(befehl);
        dos::remove_leftovers(protokoll_pfad(befehl));
    }
    return true;
}

void dat_freigeben() {
    if (sperren == 0) return;
    --sperren;
    dos::unlock_settings();
}

Abbruch speichern_vorbereiten(bool korrektur) {
    speichern_verwerfen();
    if (!dat_sperren()) return Abbruch::besetzt;
    const Ergebnis<bool> da = neu_lesen(vorbereitet_datei);
    if (da.abbruch != Abbruch::keiner) return da.abbruch;
    vorbereitet_da = da.wert;
    // A correction counted its days from the last run it read: a file that
    // another program has given a later run since must not be corrected
    // again.
    if (korrektur && vorbereitet_da && !gleicher_lauf(vorbereitet_datei, stand)) return Abbruch::geaendert;
    vorbereitet =
        dos::replace_prepare(befehl, dat_text(zu_schreiben(true, vorbereitet_da ? &vorbereitet_datei : nullptr)));
    if (vorbereitet == nullptr) {
        dat_freigeben();
        return Abbruch::schreibfehler;
    }
    return Abbruch::keiner;
}

void speichern_verwerfen() {
    if (vorbereitet == nullptr) return;
    dos::replace_abort(vorbereitet);
    vorbereitet = nullptr;
    dat_freigeben();
}

Abbruch speichern_versuchen(bool lauf) {
    // Replaced as a whole, never truncated first; a write-protected file
    // refuses the save like the open for writing did.
    if (vorbereitet != nullptr) {
        dos::replacement* r = vorbereitet;
        vorbereitet = nullptr;
        const UhrDaten neu = zu_schreiben(lauf, vorbereitet_da ? &vorbereitet_datei : nullptr);
        if (!dos::replace_commit(r, dat_text(neu))) return Abbruch::schreibfehler;
        gespeichert(neu);
        dat_freigeben();
        return Abbruch::keiner;
    }
    if (!dat_sperren()) return Abbruch::besetzt;
    UhrDaten datei;
    const Ergebnis<bool> da = neu_lesen(datei);
    if (da.abbruch != Abbruch::keiner) return da.abbruch;
    const UhrDaten neu = zu_schreiben(lauf, da.wert ? &datei : nullptr);
    if (!dos::replace_file(befehl, dat_text(neu))) return Abbruch::schreibfehler;
    gespeichert(neu);
    dat_freigeben();
    return Abbruch::keiner;
}

Abbruch speichern() { return speichern_versuchen(true); }

Abbruch einstellungen_speichern() { return speichern_versuchen(false); }
