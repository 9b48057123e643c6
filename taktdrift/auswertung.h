// From the intervals to the values: the fit, the hand settings that were typed
// wrong, and the one judgement whether the values are taken over, which the
// report and --uebernehmen both follow. Pure: no files, no output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "taktdrift/intervalle.h"
#include "taktdrift/schaetzung.h"

// A hand setting left out: typed wrong by about `fehler` seconds, it made the
// interval before it too long by that and the one after it too short.
struct Auslassung {
    int64_t zeit = 0;   // the clock just after the setting, hundredths
    double fehler = 0;  // s
};

struct Auswertung {
    size_t gefunden = 0;        // intervals in the record
    std::vector<Intervall> iv;  // with the intervals around a left-out setting merged
    Schaetzung s;
    std::vector<Auslassung> ausgelassen;
    std::vector<size_t> unerklaert;  // intervals whose residual no typing error explains
    std::vector<double> rest;        // each interval's residual against one line through all, s
    int ausreisser = -1;             // the one interval far off the line through the others
};

// A residual larger than this is more than reading a watch and the seasons'
// swing of the drift can explain.
double rest_schwelle(double tage);

// Fits the intervals (the extra value zusatz_behalten kept when they do not
// separate it), leaving out a hand setting whose two neighbouring intervals
// have large residuals of opposite sign and similar size.
Auswertung auswerten(const std::vector<Intervall>& iv, double zusatz_behalten);

// The values a clock can have.
constexpr double grund_hoechstens = 10.0;   // s/day
constexpr double zusatz_hoechstens = 30.0;  // s/run
// Values are taken over only when the standard error of the base value is
// within this (and the extra value, when fitted, within zusatz_fehler_trennbar).
constexpr double grund_fehler_hoechstens = 0.2;

struct Urteil {
    bool uebernehmen = false;
    int grund_zehntel = 0;  // the values to write, when uebernehmen
    int zusatz = 0;
    bool null_vermieden = false;  // the fit rounded to 0.0, which means "missing": the nearest tenth instead
    std::string grund;            // when not: why, one sentence (code page 437, no full stop)
};

// The judgement on the values found, with the values in force.
Urteil urteilen(const Auswertung& a, int grund_jetzt_zehntel, int zusatz_jetzt);

// A number the German way: "-1,7".
std::string komma(double wert, int stellen);
