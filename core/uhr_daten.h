// The settings record and the last-run record, kept in the DAT file beside the
// program.
#pragma once

#include <cstdint>
#include <string>

#include "core/abbruch.h"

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

// First run: welcome window, new file, key wait (erster_lauf.cpp). Fails as
// sowi does, or with Abbruch::schreibfehler when the file cannot be made.
[[nodiscard]] Abbruch dat_anlegen();
// Reads `befehl` into uhr_daten; Abbruch::lesefehler or Abbruch::manipuliert
// when it cannot.
[[nodiscard]] Abbruch einlesen();
void werte_pruefen();  // replaces invalid values, derives kw_grund; the result is the file's record as read
void werte_pruefen(UhrDaten& u);

// One writer at a time. dat_sperren takes the lock of the settings for a
// read-modify-write (a bounded wait; false when another program holds it
// longer, or when it cannot be taken at all: dos::file_error() then says
// why); dat_freigeben gives it back. Taken again while held, it only
// counts. A run that cannot have it ends with dat_besetzt (core/programm.h):
// message, journal line, exit code 9; the next run corrects.
bool dat_sperren();
void dat_freigeben();

// Every save reads the file again under the lock and writes it as it is
// now, with the fields this run changed (uhr_daten against the record as
// last read or written) put in. speichern() also records this run (zeit,
// tag, wochentag) as the last run: for runs that corrected or set the clock
// or the date. einstellungen_speichern() keeps the last run the file has: a
// save that sets no clock must not count as a run, or the days since the
// last correction would go uncorrected. All three give the reason a save
// failed: the file as it is now unreadable or damaged, the new one not
// written, the lock busy (Abbruch::besetzt: for speichern_versuchen a
// refusal the settings screen shows; the lock is not held then). After any
// other reason the run must end.
[[nodiscard]] Abbruch speichern();
[[nodiscard]] Abbruch einstellungen_speichern();
[[nodiscard]] Abbruch speichern_versuchen(bool lauf);
// Where a run sets the clock and saves: the new file is written and flushed
// before the clock is set (Abbruch::schreibfehler when it cannot be; then,
// as for every reason it gives, nothing may be set and the run ends), and the
// next speichern() puts it in place with the values as they are then. speichern_verwerfen() leaves the old
// file, as a refused clock setting does. `korrektur`: the drift correction,
// which must find the file's last run still the one it counted from
// (Abbruch::geaendert when another program has given it a later one).
[[nodiscard]] Abbruch speichern_vorbereiten(bool korrektur = false);
void speichern_verwerfen();
// The fifteen DAT lines exactly as speichern writes them (CR LF line ends):
// uhr_daten with this run as the last run, or a record with its own.
std::string dat_text();
std::string dat_text(const UhrDaten& u);
