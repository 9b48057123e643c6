// Inside the simulated machine: the script, the key buffer, the virtual clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos::sim {

struct Ereignis {
    enum Art { TASTEN, BEWEGEN, DRUECKEN, LOSLASSEN, SNAP, SCREEN } art;
    int64_t zeit = 0;         // virtual ms since the start
    std::vector<int> tasten;  // TASTEN: DOS codes, an extended key as 0 and its scan code
    int x = 0, y = 0;         // BEWEGEN
    bool rechts = false;      // DRUECKEN, LOSLASSEN
    std::string datei;        // SNAP, SCREEN
};

// Key text with the escapes of --keys and the script's key line.
// false and a message when the text has an unknown escape.
bool tasten_lesen(const std::string& text, std::vector<int>& codes, std::string& fehler);

// The script's lines, timed from 0. false and a message naming the line on error.
bool script_lesen(const std::string& text, std::vector<Ereignis>& ereignisse, std::string& fehler);

// "YYYY-MM-DDTHH:MM:SS.hh" (hundredths optional; with tausendstel also
// ".mmm") as virtual ms since 1970-01-01.
bool zeitpunkt_lesen(const std::string& text, int64_t& ms, bool tausendstel = false);
// "YYYY-MM-DDTHH:MM:SS.mmm" of such a moment.
std::string ms_text(int64_t ms);

// The machine as sim_main sets it up.
struct Einstellung {
    int64_t start_ms = 0;  // clock at virtual time 0
    bool mit_at = false;   // --at given (otherwise a hardware clock's reading at boot sets start_ms)
    int64_t limit_ms = int64_t{3600} * 1000;
    int cursor_zeile = 1;
    bool uhr_verweigert = false;         // --clock-denied
    bool platte_voll = false;            // --disk-full: every file write fails, no space left
    bool beim_schreiben_toeten = false;  // --kill-at-write: the first file write kills the run
    long toeten_nach = 0;                // --kill-at-call N: killed once the Nth file call is made
    int fehl_aufruf = -1;                // --fail-call NAME: that file call fails ...
    int fehl_errno = 0;                  // ... with this error
    long fehl_nur = 0;                   // ... only its nth time (0 = every time)
    std::string warten_auf;              // --wait-before-save FILE
    std::string uhr_grund;               // --clock-denied-reason, code page 437; refused when not empty
    std::string rtc = "none";            // --rtc KIND: the hardware clock (sim.h: rtc_arten)
    bool mit_rtc_at = false;             // --rtc-at given ...
    int64_t rtc_start_ms = 0;            // ... what the hardware clock reads at virtual time 0
    bool rtc_naiv = false;               // --rtc-naive: the hardware clock handled as before its edge was read
    std::string uhren;                   // --clocks FILE: both clocks at exit, "" = none
    bool maus_da = true;
    bool ntp = false;             // --ntp-synchronised
    int64_t tastenfrist_ms = -1;  // --key-timeout, -1 = wait for ever
    std::string zustand;          // --state-dir, "" = files beside the program
    std::string exe;
    // --group: the group whose members may change the installed settings
    std::string gruppe = "taktwart";
    std::string screen, attrs, png, log;  // dump files at exit, "" = none
    bool stdout_sammeln = false;          // unit tests: keep standard output for take_stdout
};
void einrichten(const Einstellung& e, std::vector<Ereignis> ereignisse);

}  // namespace dos::sim
