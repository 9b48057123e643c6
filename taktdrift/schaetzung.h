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
};

struct Schaetzung {
    bool trennbar = false;                       // B and E both fitted; otherwise E is the kept value
    double grund = 0, zusatz = 0;                // B (s/day), E (s/run)
    double grund_fehler = 0, zusatz_fehler = 0;  // standard errors (zusatz_fehler 0 when kept)
    double sigma = 0;                            // scatter of one interval's measurement, s
    std::vector<double> rest;                    // residual of each interval, s
};

// The scatter assumed when the intervals leave no degree of freedom to measure
// it: two readings of a clock to the second.
constexpr double sigma_ohne_freiheit = 0.7;

// Fits B and E to the intervals. When they cannot tell the two apart (a
// single interval, or every interval with the same ratio of runs to days, or
// no runs at all), B alone is fitted with E = zusatz_behalten.
// Needs at least one interval with days > 0.
Schaetzung schaetzen(const std::vector<Messung>& m, double zusatz_behalten);
