// The hardware clock in the books of a run.
#include "core/lauf/hwuhr.h"

#include "core/lauf/journal.h"

namespace {

dos::rtc_take g_uebernahme;

}  // namespace

void hwuhr_uebernahme(const dos::rtc_take& r) {
    g_uebernahme = r;
    if (r.taken)
        journal_zusatz("Systemzeit von der Sekundenkante der Hardware-Uhr genommen (" +
                       journal_sekunden_ms(r.carry_ms) + ")");
    else if (!r.note.empty())
        journal_zusatz(r.note);
}

const dos::rtc_take& hwuhr_uebernommen() { return g_uebernahme; }
