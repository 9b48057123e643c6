// The settings record and its DAT file: initial values, the file's path, the
// read at start, the checks, the lock and the saves. Every routine here works
// on the program-wide record uhr_daten and the file at `befehl`
// (core/programm.h); the saves also read this run's zeit, tag and wochentag.
// None touches the screen: what a failure means for the run is the caller's
// (core/lauf/ende.h).
#pragma once

#include <string>

#include "core/abbruch.h"
#include "core/datensatz.h"

// Sets uhr_daten to its initial values, as before any file has been read;
// so_ende from the year in `tag` (10 from 1996 on, 9 before).
void uhr_daten_anfang();

// The stem of the program's files: the path with a trailing ".EXE" (any case)
// removed, otherwise the whole path. Pure.
std::string programm_stamm(const std::string& programmpfad);
// Sets `befehl` to programm_stamm(programmpfad) + ".DAT".
void dat_name(const std::string& programmpfad);

// Reads the file at `befehl` into uhr_daten (dat_lesen's rules: fields it
// does not reach keep their values). Abbruch::lesefehler when it cannot be
// opened or read, Abbruch::manipuliert when it holds what no program writes;
// uhr_daten may then be read in part.
[[nodiscard]] Abbruch einlesen();
// Replaces the invalid values of uhr_daten, derives kw_grund, and takes the
// result as the file's record as read (what a later save compares with, to
// find the fields this run changed). Reads the year in `tag`.
void werte_pruefen();
// The same checks on any record, and nothing else.
void werte_pruefen(UhrDaten& u);

// One writer at a time. dat_sperren takes the lock of the settings at
// `befehl` for a read-modify-write (a bounded wait of 5 s; false when
// another program holds it longer, or when it cannot be taken at all:
// dos::file_error() then says why); dat_freigeben gives it back. Taken again
// while held, it only counts; the first taking also removes what killed
// saves left of the DAT file and its record. A run that cannot have it ends
// with dat_besetzt (core/lauf/ende.h): message, journal line, exit code 9;
// the next run corrects.
bool dat_sperren();
void dat_freigeben();

// Every save reads the file again under the lock and writes it as it is
// now, with the fields this run changed (uhr_daten against the record as
// last read or written) put in; afterwards uhr_daten is the record written.
// speichern() also records this run (zeit, tag, wochentag) as the last run:
// for runs that corrected or set the clock or the date.
// einstellungen_speichern() keeps the last run the file has: a save that sets
// no clock must not count as a run, or the days since the last correction
// would go uncorrected. speichern_versuchen(lauf) is either, by `lauf`. All
// three give the reason a save failed: the file as it is now unreadable or
// damaged, the new one not written, the lock busy (Abbruch::besetzt: for
// speichern_versuchen a refusal the settings screen shows; the lock is not
// held then). After any other reason the run must end.
[[nodiscard]] Abbruch speichern();
[[nodiscard]] Abbruch einstellungen_speichern();
[[nodiscard]] Abbruch speichern_versuchen(bool lauf);
// Where a run sets the clock and saves: takes the lock and writes and flushes
// the new file (this run as the last run) before the clock is set
// (Abbruch::schreibfehler when it cannot be; then, as for every reason it
// gives, nothing may be set and the run ends), and the next speichern() puts
// it in place with the values as they are then and gives the lock back.
// speichern_verwerfen() leaves the old file and gives the lock back, as a
// refused clock setting does; without a prepared save it does nothing.
// `korrektur`: the drift correction, which must find the file's last run
// still the one it counted from (Abbruch::geaendert when another program has
// given it a later one).
[[nodiscard]] Abbruch speichern_vorbereiten(bool korrektur = false);
void speichern_verwerfen();
// The fifteen DAT lines exactly as speichern writes them (CR LF line ends):
// uhr_daten with this run (zeit, tag, wochentag) as the last run, or a record
// with its own. Pure but for the first reading that state.
std::string dat_text();
std::string dat_text(const UhrDaten& u);
