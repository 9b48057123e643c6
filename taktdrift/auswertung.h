// From the intervals to the values: the model learned, the hand settings that
// were typed wrong, the changes of the clock, and the one judgement whether
// the values are taken over, which the report and --uebernehmen both follow.
// Pure: no files, no output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "taktdrift/intervalle.h"
#include "taktdrift/schaetzung.h"

// A hand setting left out: typed wrong by about `fehler` seconds (positive:
// the time typed was later than the true one).
struct Auslassung {
    int64_t zeit = 0;   // the clock just after the setting, hundredths
    double fehler = 0;  // s
    int minuten = 0;    // whole minutes typed wrong, taken out (0: off by anything, left out)
};

// A change of the clock inside an interval: its base drift jumped.
struct Wechsel {
    size_t abschnitt = 0;    // the interval, 0-based
    bool am_anfang = false;  // at the setting that opened it, not inside it
    double groesse = 0;      // by about this much, s/day (positive: the clock now falls behind more)
};

struct Auswertung {
    std::vector<Intervall> iv;
    std::vector<Messung> m;  // one per interval
    Schaetzung s;
    std::vector<Auslassung> ausgelassen;
    std::vector<Wechsel> wechsel;
};

// The model with what the history shows of typing errors and changes of the
// clock: each found where the evidence for it outweighs its prior odds.
Auswertung auswerten(const std::vector<Intervall>& iv);

// The values a clock can have (the DAT file holds more).
constexpr double grund_hoechstens = 10.0;   // s/day
constexpr double zusatz_hoechstens = 30.0;  // s/run

struct Urteil {
    bool uebernehmen = false;
    Korrekturwerte werte;         // the values found (written when uebernehmen)
    double grund_genau = 0;       // the base value before it is rounded, s/day
    bool null_vermieden = false;  // the estimate rounded to 0.0, which means "missing": the nearest tenth instead
    bool moeglich = false;        // the values found are ones a clock can have
    std::string grund;            // when not: why, one sentence (code page 437, no full stop)
    double fehler_neu = 0;        // predicted RMS error over the coming quarter with the values found, s
    double fehler_jetzt = 0;      // the same with the values in force
    double anteil_neu = 0;        // the predicted share of its days within ziel_genauigkeit with the values found
    double anteil_jetzt = 0;      // the same with the values in force
};

// The judgement on the values found, with the values in force: taken over
// when they are possible and predicted to keep the clock within
// ziel_genauigkeit on more days of the coming quarter (the measure they are
// chosen by; the RMS error decides where both are alike).
Urteil urteilen(const Auswertung& a, const Korrekturwerte& jetzt);

// The accuracies the report's advice on the next setting is for, s; the
// manual-setting interval is chosen for the middle one.
constexpr double genauigkeiten[] = {2.0, 5.0, 10.0};
constexpr double intervall_genauigkeit = ziel_genauigkeit;
// The days after the last setting the clock keeps within `genau` seconds
// (95 %) with the values that will be in force.
int tage_genau(const Auswertung& a, const Korrekturwerte& w, double genau);
// The months to the next hand setting for intervall_genauigkeit (1..12, as
// the settings screen allows).
int intervall_monate(const Auswertung& a, const Korrekturwerte& w);

// A number the German way: "-1,7".
std::string komma(double wert, int stellen);
