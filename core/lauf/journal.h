// The system journal: one summary line per run ("taktboot: Systemzeit um
// +2,5 s korrigiert (1 Tag seit dem letzten Lauf)") and every message that
// ends a run. The platform writes the lines only where standard error is not
// the terminal (dos::journal; in the daily run, automatik_still, there too);
// the screen never shows them. Every line begins with the running program's
// name (programm(), core/lauf/lauf.h). Texts are code page 437.
#pragma once

#include <string>

// "<program>: <text>" as one journal line, with the kept note
// (journal_zusatz) at its end, which is then used up.
void journal_zeile(const std::string& text);
// The same at the journal's warning level: something the administrator
// should see although the run went on (a hardware clock that refuses). A kept
// note stays for the next line.
void journal_warnung(const std::string& text);

// A message that ends the run: written to standard output as dos::printf
// does, and repeated as one journal line (leading line ends dropped, the
// others blanks). A kept note is dropped: the message is what the journal
// must show of this run.
void fehler_ausgeben(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The summary of a correction run: the days since the last run, the drift
// applied and the summer/winter step, as the correction worked them out, and
// how the hardware clock took the setting (dos::rtc_last_setting; one that is
// still more than 0,05 s off is a warning line of its own first). With
// `beenden` set (the same day) the line says instead that nothing was
// corrected, with the last run's time from uhr_daten.
struct Korrektur;
void journal_korrektur(const Korrektur& k);

// A note of what a run did or left to the next run: kept, and added ("; "
// between) to the end of the next journal line; once the summary line is
// gone (journal_ohne_zusammenfassung), a line of its own at once.
void journal_zusatz(const std::string& text);

// No summary line follows any more in this run (the settings screen opens):
// a note kept for it, and every later one, is a journal line of its own.
void journal_ohne_zusammenfassung();

// Milliseconds as the journal's lines give them: "+0,37 s", rounded to
// hundredths, always with a sign. Pure.
std::string journal_sekunden_ms(int ms);
