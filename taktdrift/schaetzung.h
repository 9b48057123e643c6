// The least-squares fit of the clock's drift. Over each interval between two
// hand settings the clock drifts, uncorrected, by
//     gang = B x tage + E x laeufe
// (B the base value that would have kept it right, per elapsed day; E the
// extra value, per correction run). What the clock was found off at the second
// setting plus all that runs and "Sync" shifts applied in between is that gang.
// Pure: no files, no output.
#pragma once

#include <vector>

struct Messung {
    double tage = 0;    // elapsed days between the two settings
    double laeufe = 0;  // correction runs in between
    double gang = 0;    // uncorrected drift in seconds (positive: clock fell behind)
    double alter = 0;   // days from the interval's middle to the last setting
};

struct Schaetzung {
    bool trennbar = false;                       // B and E both fitted; otherwise E is the kept value
    double grund = 0, zusatz = 0;                // B (s/day), E (s/run)
    double grund_fehler = 0, zusatz_fehler = 0;  // standard errors (zusatz_fehler 0 when kept)
    double kovarianz = 0;                        // of B and E (0 when E is kept)
    double sigma = 0;                            // scatter of one interval's measurement, s
    std::vector<double> rest;                    // residual of each interval, s
    // How far the intervals point apart: 1 - (sum DR)^2 / (sum D^2 sum R^2),
    // 0 when every interval has the same ratio of runs to days.
    double trennung = 0;
    // The standard errors B and E would have had, fitted both (infinite when
    // the intervals cannot give both at all).
    double grund_fehler_beide = 0, zusatz_fehler_beide = 0;
};

// The scatter assumed when the intervals leave no degree of freedom to measure
// it: two readings of a clock to the second.
constexpr double sigma_ohne_freiheit = 0.7;
// The standard errors never claim less than this scatter of one interval:
// two settings typed from a watch that is itself off by most of a second.
constexpr double sigma_boden = 1.0;

// B and E are told apart only when the intervals really separate them: they
// point apart by at least this much, and both come out within these standard
// errors. Otherwise one rate is fitted, which is all a clock run the same way
// every day needs.
constexpr double trennung_mindestens = 0.01;
constexpr double grund_fehler_trennbar = 0.15;  // s/day
constexpr double zusatz_fehler_trennbar = 1.0;  // s/run

// The drift of a clock moves with the seasons: for the base value an interval
// counts with the weight exp(-alter / zeitkonstante_tage); the extra value,
// which the seasons do not move, is told apart on all intervals alike. Chosen
// on simulated histories of a seasonal swing of 0.3 s/day and a slow random
// walk (scripts/drift-vergleich.sh): 5 days let single intervals through with
// too large an error, 20 and more lag behind the seasons. A short last
// interval still counts little, its weight going with its days squared.
constexpr double zeitkonstante_tage = 10;

// Fits B and E to the intervals. When they cannot tell the two apart (a
// single interval, intervals with nearly the same ratio of runs to days, or
// no runs at all), B alone is fitted with E = zusatz_behalten.
// Needs at least one interval with days > 0.
Schaetzung schaetzen(const std::vector<Messung>& m, double zusatz_behalten, double zeitkonstante = zeitkonstante_tage);
