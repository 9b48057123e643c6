// The program-wide state of the shared logic, all of it in this one header,
// and the messages that end a run. Every variable lives for the whole run; each
// note says who writes it and who relies on it, where that is not the module
// the name suggests. The kits' own state is in lib/zustand.h, the graphical
// program's in taktwart/ober2.h; taktboot and taktdrift keep nothing beyond
// module statics.
#pragma once

#include <cstdint>
#include <string>

#include "core/abbruch.h"
#include "core/uhr_daten.h"
#include "platform/dos.h"

// The settings record: filled by einlesen (and werte_pruefen), changed by the
// routines of both programs, written back by speichern.
extern UhrDaten uhr_daten;

// Current time and date of this run, and the weekday of `tag` (0 = not derived).
// The main modules read the clock into them at start; automatik and the time
// and date dialogs move them. speichern stores these three as the last run, not
// the record's gestern* fields: whatever they hold at such a save becomes the
// date the next run counts its days from (einstellungen_speichern keeps the
// file's last run). tag_kennung derives wochentag, and automatik's report
// window takes it as its background colour.
extern dos::time zeit;
extern dos::date tag;
extern int16_t wochentag;

// Shared 80-character text buffer; wtanzeige and monat leave their result here
// for the caller to print at once. The graphical program's screen routines also
// format their field texts in it.
extern char msg[80];

// Path of the DAT file in use: set by the main module at start (beside the
// program, the state directory, or the file taktboot's INI names). einlesen,
// speichern and the messages use it, and the programs' record calls
// (protokoll_lauf, zeit_stellen, ...) append to the record beside it.
extern std::string befehl;

// Origin of the current text window or dialog: the caller sets it (ypos from
// fenster_platz) before automatik's report or taktboot's dialogs, which place
// every text relative to it.
extern int16_t xpos, ypos;

// Set by zeit_stellen and datum_stellen (core/protokoll.h) once this run has
// set the clock or the date (by hand, "Sync", a date entered). taktwart's
// saves read it: only then does a save record this run as the last run
// (speichern rather than einstellungen_speichern), and "/a" keeps the date the
// dialog saved.
extern bool uhr_gestellt;

// Set when a run ends without a correction: automatik sets it when the last
// run was today, taktboot's daily run and manual setting likewise.
// journal_korrektur reads it to write "keine Korrektur" instead of the
// correction. The graphical program's main loop runs until the exit dialog
// sets the same flag.
extern int16_t beenden;

// Set by taktboot's daily run (--taeglich) before automatik: then automatik,
// sowi and netzzeit_lauf show nothing and ask nothing, and what a boot run
// would ask is left to the next boot.
extern bool automatik_still;

// Which program is running; each main module defines it (taktdrift as the
// direct program). The journal lines begin with the program's name, and the
// first run's welcome window and automatik differ by it. The one routine each
// main module supplies is automatik_datum_eingeben (core/automatik.h).
enum class Programm { direkt, graphik };
extern const Programm programm;

// The banner line " TAKTWART      Version 4.00" at the cursor; the text itself
// for output that does not go to the console window.
void logo1();
extern const char logo_text[];

// What ends the run, and abbrechen that ends it: core/abbruch.h.

// The open error for that file, with the system's reason on the next line,
// exit code 9.
[[noreturn]] void fehlermeldung(const std::string& datei);
// The damage message for that file, exit code 9.
[[noreturn]] void manipuliert(const std::string& datei);

// Exit after a refused clock setting: message on standard output, code 9.
[[noreturn]] void uhr_stellen_fehler();
// Exit when another program keeps the settings locked (dat_sperren), or the
// lock cannot be taken at all (with dos::file_error's reason): message, code
// 9; the next run corrects.
[[noreturn]] void dat_besetzt();
