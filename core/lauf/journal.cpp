// The run's lines for the system journal.
#include "core/lauf/journal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "core/korrektur.h"
#include "core/lauf/lauf.h"
#include "core/programm.h"
#include "platform/cp437.h"
#include "platform/dos.h"

namespace {

std::string g_zusatz;
bool g_sofort = false;  // journal_ohne_zusammenfassung

// Hundredths of a second as "+2,5 s" (the values come in tenths; whole
// hundredths are shown where there are some).
std::string sekunden(long long hund) {
    const char vorzeichen = hund < 0 ? '-' : '+';
    const long long b = std::llabs(hund);
    char puffer[48];
    if (b % 10 == 0)
        std::snprintf(puffer, sizeof puffer, "%c%lld,%lld s", vorzeichen, b / 100, b / 10 % 10);
    else
        std::snprintf(puffer, sizeof puffer, "%c%lld,%02lld s", vorzeichen, b / 100, b % 100);
    return puffer;
}

// A hardware clock further than this from the system clock after its setting
// is worth a warning.
constexpr int rest_warnung_ms = 50;

// After the clock was set: how the hardware clock took the setting, added to
// the summary line `zeile`. One still more than rest_warnung_ms from the
// system clock is a journal line of its own at warning level.
void hardware_uhr_melden(std::string& zeile) {
    const dos::rtc_setting s = dos::rtc_last_setting();
    if (!s.written) return;
    if (!s.checked) {
        zeile += ", Hardware-Uhr gestellt (nicht nachgeprüft)"_cp437;
        return;
    }
    zeile += ", Hardware-Uhr gestellt (" + journal_sekunden_ms(s.rest_ms) + ")";
    if (std::abs(s.rest_ms) > rest_warnung_ms)
        journal_warnung("die Hardware-Uhr weicht nach dem Stellen um " + journal_sekunden_ms(s.rest_ms) +
                        " von der Systemzeit ab");
}

// The kept note as a line of its own.
void zusatz_schreiben() {
    const std::string zeile = g_zusatz;
    g_zusatz.clear();
    journal_zeile(zeile);
}

}  // namespace

namespace {

// auch_terminal: the line shows where standard error is the terminal, too.
void zeile_schreiben(const std::string& text, dos::journal_level stufe, bool auch_terminal) {
    std::string zeile = programm() == Programm::direkt ? "taktboot: " : "taktwart: ";
    zeile += text;
    if (!g_zusatz.empty()) {
        zeile += "; " + g_zusatz;
        g_zusatz.clear();
    }
    dos::journal(zeile.c_str(), stufe, auch_terminal);
}

}  // namespace

// The daily run shows nothing else: typed by hand on a terminal, its lines
// are all there is to read.
void journal_zeile(const std::string& text) { zeile_schreiben(text, dos::journal_level::info, automatik_still); }

void journal_warnung(const std::string& text) {
    // A note kept for the summary stays with the summary.
    const std::string zusatz = g_zusatz;
    g_zusatz.clear();
    zeile_schreiben(text, dos::journal_level::warning, automatik_still);
    g_zusatz = zusatz;
}

void journal_zusatz(const std::string& text) {
    if (!g_zusatz.empty()) g_zusatz += "; ";
    g_zusatz += text;
    if (g_sofort) zusatz_schreiben();
}

void journal_ohne_zusammenfassung() {
    g_sofort = true;
    if (!g_zusatz.empty()) zusatz_schreiben();
}

void fehler_ausgeben(const char* fmt, ...) {
    // Any length: the message may name a long path.
    va_list ap, kopie;
    va_start(ap, fmt);
    va_copy(kopie, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, kopie);
    va_end(kopie);
    std::string text(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size(), fmt, ap);
    va_end(ap);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    dos::puts_stdout(text.c_str());

    // One line: the leading line ends dropped, the others become blanks.
    std::string zeile;
    for (const char* p = text.c_str(); *p; ++p) {
        if (*p == '\n' || *p == '\r') {
            while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
            if (!zeile.empty()) zeile += ' ';
        } else if (*p == '\t') {
            if (!zeile.empty() && zeile.back() != ' ') zeile += ' ';
        } else if (*p != ' ' || !zeile.empty()) {
            zeile += *p;
        }
    }
    while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
    g_zusatz.clear();  // the message is what the journal must show of this run
    // Standard output has shown it already.
    zeile_schreiben(zeile, dos::journal_level::info, false);
}

void journal_korrektur(const Korrektur& k) {
    const int dt = k.tage;
    const int sowi_stunden = k.stunde;
    const UhrDaten& u = uhr_daten;
    std::string text;
    if (beenden == 1) {
        char puffer[80];
        std::snprintf(puffer, sizeof puffer, "keine Korrektur: heute schon um %d:%02d:%02d Uhr gelaufen", u.gesternstd,
                      u.gesternmin, u.gesternsec);
        journal_zeile(puffer);
        return;
    }
    const long long hund = k.gang;
    if (sowi_stunden > 0)
        text = "Sommerzeit (+1 h), ";
    else if (sowi_stunden < 0)
        text = "Winterzeit (-1 h), ";
    text += "Systemzeit um " + sekunden(hund) + " korrigiert (";
    if (dt == 0)
        text += "am selben Tag wie der letzte Lauf)";
    else if (dt == 1)
        text += "1 Tag seit dem letzten Lauf)";
    else
        text += std::to_string(dt) + " Tage seit dem letzten Lauf)";
    hardware_uhr_melden(text);
    journal_zeile(text);
}

std::string journal_sekunden_ms(int ms) {
    const int hund = ms >= 0 ? (ms + 5) / 10 : -((-ms + 5) / 10);
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%c%d,%02d s", hund < 0 ? '-' : '+', std::abs(hund) / 100,
                  std::abs(hund) % 100);
    return puffer;
}
