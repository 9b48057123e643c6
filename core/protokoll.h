// The record <stem>.LOG beside the DAT file: one line per correction run, per
// hand setting of the time, per "Sync" shift and per date set by hand. Both
// programs append to it (through core/lauf/stellen.h); taktdrift reads it to
// learn the clock's drift. Here the line format, the reader and the writer:
// they take the path and the line as parameters and read no program-wide
// state.
//
// A line (fields in this order, '.' as decimal point, local time of the clock):
//   2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.30 stunde 0
//   2026-02-02T08:00:00.00 STELLEN neu 2026-02-02T08:00:12.00 differenz 1200
//   2026-03-02T14:30:10.50 SYNC neu 2026-03-02T14:30:10.25 differenz -25
//   2026-03-05T00:00:05.00 DATUM neu 2026-03-06T00:00:05.00 differenz 8640000
//   2026-04-01T08:00:00.00 NETZZEIT neu 2026-04-01T08:00:00.00 differenz 0
// The first time is the clock just before the event, "neu" the clock after it.
// KORREKTUR: days counted, base value in force (s/day), extra value (s), the
// drift applied (tage x grund + zusatz, seconds) and the summer/winter hour
// applied on top (-1, 0, +1); a boot run that took the clock from the hardware
// clock's second edge adds "rtc S.sss": how far the system clock was from it
// (edge minus system clock, seconds), already undone before the correction. NETZZEIT: a run that corrected nothing because
// network time keeps the clock. The others: the clock's move in hundredths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos.h"

// A moment as the clock shows it, in hundredths of a second since 1970-01-01
// 00:00 of the same (local) calendar. Pure.
int64_t zeitpunkt(const dos::date& d, const dos::time& t);
// "YYYY-MM-DDTHH:MM:SS.hh" of a moment, and back: false when it is no such
// text or no such moment (a year before 1900, a day the month lacks); `hund`
// is then unchanged. Pure.
std::string zeitpunkt_text(int64_t hund);
bool zeitpunkt_lesen(const std::string& text, int64_t& hund);

enum class Ereignisart { korrektur, stellen, sync, datum, netzzeit };

struct Eintrag {
    Ereignisart art = Ereignisart::stellen;
    int64_t vorher = 0;  // the clock just before, hundredths
    int64_t neu = 0;     // the clock just after
    // KORREKTUR only
    int tage = 0;
    int grund_zehntel = 0;  // base value in tenths of a second per day
    int zusatz = 0;         // extra value, seconds per run
    int64_t gang = 0;       // drift applied, hundredths (tage x grund + zusatz)
    int stunde = 0;         // summer/winter hour applied
    bool mit_rtc = false;   // the clock was taken from the hardware clock's edge
    int64_t rtc_ms = 0;     // ... and moved by this much, thousandths
    // STELLEN, SYNC, DATUM, NETZZEIT: neu - vorher, hundredths
    int64_t differenz = 0;
};

// One record line, ending in "\n". Pure.
std::string eintrag_text(const Eintrag& e);
// One line without its line end (a CR before it is allowed); false when it is
// not a complete record line, or a KORREKTUR line whose drift does not add up:
// `e` is then unchanged. Pure.
bool eintrag_lesen(const std::string& zeile, Eintrag& e);

struct Protokoll {
    std::vector<Eintrag> eintraege;
    std::vector<int> kaputt;  // numbers (1-based) of the lines that could not be read
    bool gekuerzt = false;    // larger than protokoll_groesse: only its end was read
};
// Reading the record: gut, or why not. fehlt: there is none yet (the file or
// its directory does not exist); unlesbar: it cannot be opened or read (no
// plain file, no permission, a read error).
enum class ProtokollLesen { gut, fehlt, unlesbar };
// Ten years of lines are far less than this; a larger record is not ours to
// rewrite, and of a larger one only the last this many bytes are read.
constexpr size_t protokoll_groesse = 4u << 20;
// Reads the record, at most its last protokoll_groesse bytes (from the first
// whole line in them on; the line numbers count from there). A last line
// without line end was torn while it was written: it counts as unreadable
// like any damaged line. Appends to `p`; the file is closed again.
ProtokollLesen protokoll_lesen(const std::string& pfad, Protokoll& p);

// The record beside a DAT file: its path with ".DAT" replaced by ".LOG"
// (".LOG" appended when it has no ".DAT"; "" for ""). Pure.
std::string protokoll_pfad(const std::string& dat);

// How long the record keeps its lines: when the oldest line is older than
// that before a new one, the record is rewritten without the older lines.
constexpr int protokoll_jahre = 10;
// The bytes at the start of the record in which an append looks for its
// first line.
constexpr long protokoll_kopf = 64L * 1024;
// Appends e to the record at pfad, rewriting it (atomically) without the lines
// older than protokoll_jahre. The rewrite happens only when the lock of the
// settings beside it is free at once (dos::lock_settings, given back after);
// otherwise the line is appended. false when the record could not be written;
// the caller goes on regardless.
bool protokoll_schreiben(const std::string& pfad, const Eintrag& e);
