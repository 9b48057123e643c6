// The messages that end a run. Only a program's main module ends the run, and
// only through these: each writes its message to standard output (at the text
// cursor) and as one journal line (core/lauf/journal.h), then ends the process
// with the exit code that condition has always had. None returns.
#pragma once

#include <string>

#include "core/abbruch.h"

// Ends the run for the reason a routine reported: the message that belongs to
// it (the file ones name `befehl`), then its exit code (core/abbruch.h lists
// both). Abbruch::keiner is no reason; it ends with code 9 like the silent
// ones.
[[noreturn]] void abbrechen(Abbruch grund);
// For the main modules: ends the run when a routine reported a reason, and
// otherwise gives its value.
inline void oder_abbrechen(Abbruch grund) {
    if (grund != Abbruch::keiner) abbrechen(grund);
}
template <class T>
T oder_abbrechen(const Ergebnis<T>& e) {
    oder_abbrechen(e.abbruch);
    return e.wert;
}

// The open error for the file `datei` (a UTF-8 path), with the system's reason
// (dos::file_error) on the next line, or for an ordinary user outside the
// group that owns the installed settings that reason and how to join it.
// Exit code 9.
[[noreturn]] void fehlermeldung(const std::string& datei);
// "Die Datei ... wurde manipuliert": the file `datei` holds what no program
// writes. Exit code 9.
[[noreturn]] void manipuliert(const std::string& datei);
// After a refused clock setting: drops the save prepared for the new time
// (speichern_verwerfen, so the old file stays), then dos::clock_error's
// reason. Exit code 9.
[[noreturn]] void uhr_stellen_fehler();
// When another program keeps the settings at `befehl` locked (dat_sperren),
// or the lock cannot be taken at all (then with dos::file_error's reason):
// the message says the next run corrects. Exit code 9.
[[noreturn]] void dat_besetzt();
