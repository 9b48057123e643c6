// The program-wide state of the shared logic's model part: the settings
// record, this run's moment, the DAT path and the text buffer. Every variable
// lives for the whole run; each note says who writes it and who relies on it,
// where that is not the module the name suggests. The boot run's own state
// (which program runs, the window origin, the run's flags) is in
// core/lauf/lauf.h, the kits' in lib/zustand.h, the graphical program's in
// taktwart/ober2.h; taktboot and taktdrift keep nothing beyond module statics.
#pragma once

#include <string>

#include "core/datensatz.h"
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
