// The program-wide state both programs share, and the messages that end a run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos.h"

// Current time and date of this run, and the weekday of `tag` (0 = not derived).
extern dos::time zeit;
extern dos::date tag;
extern int16_t wochentag;

// Shared 80-character text buffer; the weekday and month name routines leave
// their result here.
extern char msg[80];

// Path of the DAT file in use.
extern std::string befehl;

// Origin of the current text window or dialog.
extern int16_t xpos, ypos;

// Set once this run has set the clock or the date (by hand, "Sync", a date
// entered): its save then records it as the last run.
extern bool uhr_gestellt;

// Set when a run ends without a correction; the graphical program's main loop
// uses the same flag.
extern int16_t beenden;

// Which program is running; each main module defines it.
enum class Programm { direkt, graphik };
extern const Programm programm;

// The banner line " TAKTWART      Version 4.00" at the cursor; the text itself
// for output that does not go to the console window.
void logo1();
extern const char logo_text[];

// The open error for that file, with the system's reason on the next line,
// exit code 9.
[[noreturn]] void fehlermeldung(const std::string& datei);
// The damage message for that file, exit code 9.
[[noreturn]] void manipuliert(const std::string& datei);

// Exit after a refused clock setting: message on standard output, code 9.
[[noreturn]] void uhr_stellen_fehler();
