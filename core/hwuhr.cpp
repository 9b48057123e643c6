// The hardware clock in the books of a run.
#include "core/hwuhr.h"

#include <cstdio>
#include <cstdlib>

#include "core/journal.h"
#include "platform/cp437.h"

namespace {

dos::rtc_take g_uebernahme;

// Milliseconds as "+0,37 s", in hundredths.
std::string sekunden(int ms) {
    const int hund = ms >= 0 ? (ms + 5) / 10 : -((-ms + 5) / 10);
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%c%d,%02d s", hund < 0 ? '-' : '+', std::abs(hund) / 100,
                  std::abs(hund) % 100);
    return puffer;
}

}  // namespace

void hwuhr_uebernahme(const dos::rtc_take& r) {
    g_uebernahme = r;
    if (r.taken)
        journal_zusatz("Systemzeit von der Sekundenkante der Hardware-Uhr genommen (" + sekunden(r.carry_ms) + ")");
    else if (!r.note.empty())
        journal_zusatz(r.note);
}

const dos::rtc_take& hwuhr_uebernommen() { return g_uebernahme; }

void hwuhr_gestellt_melden(std::string& zeile) {
    const dos::rtc_setting s = dos::rtc_last_setting();
    if (!s.written) return;
    if (!s.checked) {
        zeile += ", Hardware-Uhr gestellt (nicht nachgeprüft)"_cp437;
        return;
    }
    zeile += ", Hardware-Uhr gestellt (" + sekunden(s.rest_ms) + ")";
    if (std::abs(s.rest_ms) > 50)
        journal_warnung("die Hardware-Uhr weicht nach dem Stellen um " + sekunden(s.rest_ms) +
                        " von der Systemzeit ab");
}
