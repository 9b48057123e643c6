// The clock's drift as a state-space model, learned from the intervals
// between hand settings. Over an interval the uncorrected clock falls behind
// by
//     gang = integral of b(t) dt + E x nutzung + (error of the closing
//            setting) - (error of the opening setting)
// with b the base drift (s/day) and E the extra drift of each day of use.
// b is a random walk with a yearly swing on top (the drift of a quartz moves
// with its temperature); E is a constant. The state at each setting is
// (c, b, E, s1, s2): c the uncorrected offset, s1 and s2 the yearly swing's
// two parts (cosine and sine). A Kalman filter runs
// through the settings; the sizes of the walk and of a setting's error are
// not fixed but weighed by how well each explains the history (the
// likelihood), over a small grid of sizes, and all that follows is their
// weighted mixture. Pure: no files, no output.
#pragma once

#include <array>
#include <vector>

#include "core/korrektur.h"

// One interval between two hand settings, as the model sees it.
struct Messung {
    double tage = 0;          // elapsed days
    double nutzung = 0;       // days of use (each slows the clock by E)
    double gang = 0;          // uncorrected drift, s (positive: the clock fell behind)
    double von = 0, bis = 0;  // the two settings, days since 1970-01-01
    bool anschluss = false;   // begins at the setting that ended the one before
    bool stufe = false;       // the clock changed inside it: b may jump here
    bool sprung = false;      // the clock changed at its opening setting: b may jump there
    bool vertippt = false;    // its closing setting was typed wrong: it counts for next to nothing
    int minuten = 0;          // its closing setting was typed this many whole minutes wrong, taken out of gang
};
// Its closing setting was typed wrong, either way.
inline bool falsch_eingegeben(const Messung& m) { return m.vertippt || m.minuten != 0; }

constexpr int zustaende = 5;
using Vektor = std::array<double, zustaende>;
using Matrix = std::array<Vektor, zustaende>;

// The sizes the grid weighs.
struct Modell {
    double sigma = 0.7;  // error of one hand setting, s
    double q = 1e-4;     // the walk of b: variance per day, (s/day)^2
};

// The state after the last setting under one model, and that model's weight.
struct Zweig {
    Modell m;
    double gewicht = 0;  // posterior weight (all add up to 1)
    double log_l = 0;    // log likelihood of the history
    Vektor x{};          // mean: c relative to the last setting (its error, negated), b, E, s1, s2
    Matrix p{};          // covariance
};

// The diagnosis of one setting and one interval, from the smoother under the
// most likely model: how far a setting looks typed wrong (its smoothed error
// over its standard error), how far b looks to have jumped inside an interval.
struct Befund {
    double tippfehler = 0, tippfehler_groesse = 0;  // of the setting that ends interval i: test, size (s)
    // The same as the log likelihood of an error x added to that setting:
    // tipp_u x - tipp_d x^2 / 2 (the score and the information).
    double tipp_u = 0, tipp_d = 0;
    double stufe = 0, stufe_groesse = 0;    // inside interval i: test, size (s/day)
    double sprung = 0, sprung_groesse = 0;  // at the setting that opens interval i: the same
};

// One setting predicted from the earlier ones: how far the clock would have
// been off had it been corrected by the model's drift over that interval.
struct Vorhersage {
    bool gibt_es = false;  // not for the first interval (nothing before it)
    double fehler = 0;     // found minus predicted, s
    double streuung = 0;   // the prediction's standard error, s
};

struct Schaetzung {
    std::vector<Zweig> zweige;
    double log_evidenz = 0;    // log of the history's likelihood, averaged over the grid
    double gewicht_beste = 1;  // of a mixture of hypotheses: the weight of the most probable
    double bis = 0;            // the last setting, days since 1970
    double laeufe_je_tag = 0;  // the history's runs per day: how often the extra value is applied
    // Mixture means and standard errors at the last setting.
    double grund = 0, grund_fehler = 0;      // b (with the swing at that moment), s/day
    double zusatz = 0, zusatz_fehler = 0;    // E, s/day of use
    double sigma = 0;                        // a setting's error, s
    double wanderung = 0;                    // the walk of b in 30 days, s/day
    bool trennbar = false;                   // E is determined by the history, not by the prior alone
    std::vector<Vorhersage> vorher;          // one per interval
    std::vector<double> rest;                // each interval's residual against the smoothed drift, s
    std::vector<double> einstellung;         // the smoothed error of the setting that closes each interval, s
    std::vector<double> grund_je_abschnitt;  // each interval's smoothed mean b, s/day
    std::vector<Befund> befund;              // one per interval
};

// The prior of the extra value: most clocks lose nothing at a boot; a few
// seconds either way are common.
constexpr double zusatz_vorher_fehler = 2.0;  // s
// A setting typed wrong other than by whole minutes: a digit off, from
// seconds to minutes.
constexpr double tippfehler_fehler = 300.0;  // s

// Learns the model from the intervals (at least one with tage > 0). O(n)
// in the intervals.
Schaetzung schaetzen(const std::vector<Messung>& m, double laeufe_je_tag);

// Several hypotheses about the history (a setting typed wrong here, the
// clock changed there) as one mixture: each weighed by its evidence and its
// prior odds (log_vorher). What is told of single intervals comes from the
// most probable.
Schaetzung mischen(std::vector<Schaetzung> s, const std::vector<double>& log_vorher);

// What the runs apply with the values w over `tage` days in `laeufe` runs,
// s: each run the one correction of its days (core/korrektur.h), so that
// all of them add up to the days times the base value and the runs times the
// extra value.
double angewandt(const Korrekturwerte& w, double tage, double laeufe);

// The clock's predicted error after t days (t from the last setting) with the
// values w in force, runs at the history's rate: mean and variance over the
// mixture.
void fehler_nach(const Schaetzung& s, double t, const Korrekturwerte& w, double& mittel, double& varianz);

// How many days a quarter has, for which the values are chosen.
constexpr int vorhersage_tage = 91;
// The accuracy the values are chosen for, s: the one the report's advice on
// the manual-setting interval is for.
constexpr double ziel_genauigkeit = 5.0;

// The predicted RMS error over the coming quarter with those values, s.
double vorhergesagter_fehler(const Schaetzung& s, const Korrekturwerte& w);
// The predicted share of the coming quarter's days on which the clock is
// within `genau` seconds with those values (0..1).
double anteil_genau(const Schaetzung& s, const Korrekturwerte& w, double genau);

// The values for the coming quarter: the extra value rounded to whole
// seconds first, then the base value (`grund`, s/day) that keeps the clock
// within ziel_genauigkeit on the most days, and the better of the two tenths
// beside it (never 0, which means "missing"). Where the hypotheses about the
// history disagree, this follows the most probable rather than splitting the
// difference, which would keep the clock right under none of them.
void werte_waehlen(const Schaetzung& s, Korrekturwerte& w, double& grund, bool& null_vermieden);

// The first day after the last setting on which the clock, with those values,
// may be off by more than `genau` seconds (95 %); 0 when already at the
// setting, `bis_hoechstens` when not before that.
int tage_bis(const Schaetzung& s, const Korrekturwerte& w, double genau, int bis_hoechstens);

// The standard error of the mean drift over the coming quarter, s/day (of
// b + E x runs per day): how well the values are known.
double rate_fehler(const Schaetzung& s);
// How many more settings, every `abstand` days, would bring rate_fehler
// within `ziel`; -1 when no number of settings would (the walk alone is
// larger).
int weitere_einstellungen(const Schaetzung& s, double abstand, double ziel);
