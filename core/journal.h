// The system journal: one summary line per run ("taktboot: Systemzeit um
// +2,5 s korrigiert (1 Tag seit dem letzten Lauf)") and every message that
// ends a run. The platform writes the lines only where standard error is not
// the terminal; the screen never shows them. Texts are code page 437.
#pragma once

#include <string>

// "<program>: <text>" as one journal line.
void journal_zeile(const std::string& text);
// The same at the journal's warning level: something the administrator
// should see although the run went on (a hardware clock that refuses).
void journal_warnung(const std::string& text);

// A message that ends the run: written to standard output as dos::printf
// does, and repeated as one journal line (line ends dropped).
void fehler_ausgeben(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The summary of a correction run: the days since the last run, the drift
// applied and the summer/winter step, as the correction worked them out. With
// `beenden` set (the same day) the line says that nothing was corrected.
struct Korrektur;
void journal_korrektur(const Korrektur& k);

// What a run left to the next boot run; ends the next summary line.
void journal_zusatz(const std::string& text);

// No summary line follows any more in this run (the settings screen opens):
// a note kept for it, and every later one, is a journal line of its own.
void journal_ohne_zusammenfassung();
