// The due test and the advance of the manual-setting schedule.
#include <gtest/gtest.h>

#include "core/manuell.h"
#include "core/programm.h"
#include "core/uhr_daten.h"

namespace {

// One row of the schedule: interval and next due month as stored, the month of the run, and what
// must come of them.
struct Faellig {
    const char* name;
    int monintervall, monstellen, monat;
    bool faellig;
    int danach;  // monstellen after the advance from `monat`
};

TEST(Manuell, FaelligUndWeiter) {
    const Faellig faelle[] = {
        {"im Monat selbst", 1, 5, 5, true, 6},
        {"Dezember nach Wechsel ins neue Jahr", 3, 2, 12, false, 3},
        {"Januar davor", 3, 2, 1, false, 4},
        {"Februar", 3, 2, 2, true, 5},
        {"verpasste Monate nachholen", 1, 5, 7, true, 8},
        {"verpasster April wartet", 6, 4, 5, false, 11},
        {"Intervall 12 im Monat", 12, 7, 7, true, 7},
        {"Intervall 12 danach", 12, 7, 8, false, 8},
        {"Intervall 2, Maerz", 2, 2, 3, false, 5},
        {"Intervall 2, Dezember", 2, 2, 12, false, 2},
        {"vor dem Monat", 1, 9, 8, false, 9},
    };
    for (const Faellig& f : faelle) {
        // manuell_weiter writes into the shared uhr_daten, so each row starts from a fresh record.
        uhr_daten = UhrDaten{};
        uhr_daten.monintervall = static_cast<int16_t>(f.monintervall);
        uhr_daten.monstellen = static_cast<int16_t>(f.monstellen);
        EXPECT_EQ(manuell_faellig(f.monat), f.faellig) << f.name;
        // The advance counts from the month of the run, not from the stored one: interval 6 with
        // April stored and a run in May gives 5 + 6 = 11, interval 3 in December gives 15, wrapped
        // to 3.
        manuell_weiter(f.monat);
        EXPECT_EQ(uhr_daten.monstellen, f.danach) << f.name;
    }
}

TEST(Manuell, Text) {
    char text[80];
    uhr_daten.monintervall = 1;
    manuell_text(text, sizeof text);
    EXPECT_STREQ(text, "Automatisches Stellen der Uhr jeden Monat.");
    uhr_daten.monintervall = 4;
    manuell_text(text, sizeof text);
    EXPECT_STREQ(text, "Automatisches Stellen der Uhr alle 4 Monate.");
    // Ten bytes hold nine characters and the terminating zero: the text is cut but still
    // terminated.
    char kurz[10];
    manuell_text(kurz, sizeof kurz);
    EXPECT_STREQ(kurz, "Automatis");
}

}  // namespace
