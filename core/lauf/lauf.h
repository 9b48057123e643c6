// The program-wide state of the boot run's part: which program runs, its
// banner, and what the run's windows and flags share. Each note says who
// writes the variable and who relies on it.
#pragma once

#include <cstdint>

// Which program runs. The main module names it once at start, before the
// first message or journal line (taktdrift, which writes neither, never
// does); until then it is the direct program. The journal lines begin with
// the program's name, and the first run's welcome window and automatik
// differ by it.
enum class Programm { direkt, graphik };
void programm_setzen(Programm p);
Programm programm();

// The banner line " TAKTWART      Version 4.00" at the text cursor (logo1
// leaves the cursor behind it); logo_text is the same text for output that
// does not go to the console window.
void logo1();
extern const char logo_text[];

// Origin of the current text window or dialog: the caller sets it (ypos from
// fenster_platz) before automatik's report or taktboot's dialogs, which place
// every text relative to it. automatik, dat_anlegen and korrekturwert_fragen
// set it for their own windows and leave it there.
extern int16_t xpos, ypos;

// Set by zeit_stellen and datum_stellen (core/lauf/stellen.h) once this run
// has set the clock or the date (by hand, "Sync", a date entered). taktwart's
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
// sowi and netzzeit_lauf show nothing and ask nothing, the journal lines show
// on the terminal too, and what a boot run would ask is left to the next boot.
extern bool automatik_still;
