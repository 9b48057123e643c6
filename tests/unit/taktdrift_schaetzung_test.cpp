// The fit of base and extra value to synthetic intervals, and the intervals
// taken from record lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/protokoll.h"
#include "taktdrift/intervalle.h"
#include "taktdrift/schaetzung.h"

namespace {

struct Fall {
    const char* name;
    std::vector<Messung> m;  // days, runs, uncorrected drift
    double behalten;         // extra value in force
    bool trennbar;
    double grund, zusatz;     // expected
    double genau;             // tolerance of the values
    double grund_fehler_max;  // the standard error must not claim more than the data holds
};

// A table of intervals: B = -1.7, E = +3 unless a case says otherwise.
std::vector<Messung> ohne_rauschen(std::initializer_list<std::pair<double, double>> tr, double b, double e) {
    std::vector<Messung> m;
    for (auto [t, r] : tr) m.push_back({t, r, b * t + e * r});
    return m;
}

TEST(Schaetzung, Faelle) {
    // Worked example: 30 days, a run each day, 102 s behind; then 10 days off
    // and 20 days with a run, 92 s behind.
    const std::vector<Messung> beispiel = {{30, 30, 102}, {30, 20, 92}};
    // Noise of a hand setting read to the second on twelve monthly intervals.
    std::vector<Messung> verrauscht;
    const double rauschen[12] = {0.4, -0.7, 0.2, 0.9, -0.3, -0.5, 0.6, -0.8, 0.1, 0.3, -0.2, 0.0};
    for (int i = 0; i < 12; ++i) {
        const double t = 28 + i % 4, r = i == 6 ? 12 : 20 + i % 5;
        verrauscht.push_back({t, r, -1.7 * t + 3 * r + rauschen[i]});
    }
    const Fall faelle[] = {
        {"worked example", beispiel, 0, true, 2.4, 1.0, 1e-9, 1},
        {"separable, exact", ohne_rauschen({{31, 26}, {30, 12}, {28, 24}}, -1.7, 3), 0, true, -1.7, 3, 1e-9, 1},
        {"noise", verrauscht, 0, true, -1.7, 3, 0.1, 0.1},
        // A run every day: only B + E is known; E stays as it is.
        {"same ratio", ohne_rauschen({{30, 30}, {31, 31}, {28, 28}}, -1.7, 3), 3, false, -1.7, 3, 1e-9, 1},
        {"same ratio, E kept wrong", {{30, 30, 39}, {60, 60, 78}}, 0, false, 1.3, 0, 1e-9, 1},
        {"single interval", {{30, 25, -1.7 * 30 + 3 * 25}}, 3, false, -1.7, 3, 1e-9, 1},
        {"no run at all", {{30, 0, -51}, {20, 0, -34}}, 2, false, -1.7, 2, 1e-9, 1},
    };
    for (const Fall& f : faelle) {
        const Schaetzung s = schaetzen(f.m, f.behalten);
        EXPECT_EQ(s.trennbar, f.trennbar) << f.name;
        EXPECT_NEAR(s.grund, f.grund, f.genau) << f.name;
        EXPECT_NEAR(s.zusatz, f.zusatz, f.genau) << f.name;
        ASSERT_EQ(s.rest.size(), f.m.size()) << f.name;
        EXPECT_LE(s.grund_fehler, f.grund_fehler_max) << f.name;
        if (!s.trennbar) {
            EXPECT_EQ(s.zusatz_fehler, 0) << f.name;
        }
    }
}

TEST(Schaetzung, FehlerPasstZumRauschen) {
    // Residuals and standard errors: with noise the true values lie within
    // three standard errors, and the residuals add up to the scatter.
    std::vector<Messung> m = {{30, 25, 0}, {31, 10, 0}, {29, 24, 0}, {30, 26, 0}, {32, 20, 0}};
    const double rauschen[] = {0.8, -0.6, -0.9, 0.5, 0.3};
    for (size_t i = 0; i < m.size(); ++i) m[i].gang = -1.7 * m[i].tage + 3 * m[i].laeufe + rauschen[i];
    const Schaetzung s = schaetzen(m, 0);
    ASSERT_TRUE(s.trennbar);
    EXPECT_GT(s.grund_fehler, 0);
    EXPECT_GT(s.zusatz_fehler, 0);
    EXPECT_LT(std::fabs(s.grund + 1.7), 3 * s.grund_fehler);
    EXPECT_LT(std::fabs(s.zusatz - 3), 3 * s.zusatz_fehler);
    double rss = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_NEAR(s.rest[i], m[i].gang - s.grund * m[i].tage - s.zusatz * m[i].laeufe, 1e-9);
        rss += s.rest[i] * s.rest[i];
    }
    EXPECT_NEAR(s.sigma, std::sqrt(rss / 3), 1e-9);
    // Two intervals leave no freedom: the scatter of reading a clock is assumed.
    EXPECT_EQ(schaetzen({{30, 30, 102}, {30, 20, 92}}, 0).sigma, sigma_ohne_freiheit);
}

// ---- intervals from record lines ---------------------------------------------

Eintrag zeile(const char* text) {
    Eintrag e;
    EXPECT_TRUE(eintrag_lesen(text, e)) << text;
    return e;
}

TEST(Intervalle, AusDemProtokoll) {
    const std::vector<Eintrag> p = {
        // Before the first setting: not part of any interval.
        zeile(
            "2025-01-02T08:00:00.00 KORREKTUR neu 2025-01-02T08:00:03.00 tage 1 grund 3.0 zusatz 0 gang 3.00 stunde 0"),
        zeile("2025-01-03T08:00:00.00 STELLEN neu 2025-01-03T08:00:10.00 differenz 1000"),
        // "n" in the dialog: a second setting a minute later replaces it.
        zeile("2025-01-03T08:01:00.00 STELLEN neu 2025-01-03T08:01:02.00 differenz 200"),
        zeile(
            "2025-01-04T08:00:00.00 KORREKTUR neu 2025-01-04T08:00:02.50 tage 1 grund 2.5 zusatz 0 gang 2.50 stunde 0"),
        // The summer hour is no drift.
        zeile(
            "2025-03-30T08:00:00.00 KORREKTUR neu 2025-03-30T09:00:05.00 tage 2 grund 2.5 zusatz 0 gang 5.00 stunde 1"),
        zeile("2025-03-30T12:00:00.00 SYNC neu 2025-03-30T12:00:00.75 differenz 75"),
        // Set by hand an hour and 4 s forward (the summer hour done by hand).
        zeile("2025-04-03T08:00:00.00 STELLEN neu 2025-04-03T09:00:04.00 differenz 360400"),
        zeile(
            "2025-04-10T09:00:00.00 KORREKTUR neu 2025-04-10T09:00:17.50 tage 7 grund 2.5 zusatz 0 gang 17.50 stunde 0"),
        // "'':00" at 23:59:40 sets 0:00 of the old day, then the date moves on.
        zeile("2025-04-20T23:59:40.00 STELLEN neu 2025-04-20T00:00:00.00 differenz -8638000"),
        zeile("2025-04-20T00:00:00.00 DATUM neu 2025-04-21T00:00:00.00 differenz 8640000"),
        // A correction across midnight whose date the user entered.
        zeile(
            "2025-04-24T23:59:58.00 KORREKTUR neu 2025-04-25T00:00:08.00 tage 4 grund 2.5 zusatz 0 gang 10.00 stunde 0"),
        zeile("2025-04-24T00:00:08.00 DATUM neu 2025-04-25T00:00:08.00 differenz 8640000"),
        zeile("2025-05-01T00:00:00.00 STELLEN neu 2025-05-01T00:00:01.00 differenz 100"),
        // ... and put right a minute later: the same setting, 4 s in all.
        zeile("2025-05-01T00:01:01.00 STELLEN neu 2025-05-01T00:01:04.00 differenz 300"),
        // A short interval is left out, but its end starts the next one.
        zeile(
            "2025-05-01T08:00:00.00 KORREKTUR neu 2025-05-01T08:00:02.50 tage 1 grund 2.5 zusatz 0 gang 2.50 stunde 0"),
        zeile("2025-05-01T20:00:00.00 STELLEN neu 2025-05-01T20:00:00.00 differenz 0"),
        zeile("2025-05-11T20:00:00.00 STELLEN neu 2025-05-11T20:00:20.00 differenz 2000"),
        // Network time: the open interval is lost, the next starts there.
        zeile(
            "2025-05-20T08:00:00.00 KORREKTUR neu 2025-05-20T08:00:22.50 tage 9 grund 2.5 zusatz 0 gang 22.50 stunde 0"),
        zeile("2025-05-21T08:00:00.00 NETZZEIT neu 2025-05-21T08:00:00.00 differenz 0"),
        zeile("2025-05-31T08:00:00.00 STELLEN neu 2025-05-31T08:00:05.00 differenz 500"),
    };
    const std::vector<Intervall> iv = intervalle(p);
    ASSERT_EQ(iv.size(), 5u);

    EXPECT_EQ(zeitpunkt_text(iv[0].von), "2025-01-03T08:01:02.00");
    EXPECT_EQ(zeitpunkt_text(iv[0].bis), "2025-04-03T09:00:04.00");
    EXPECT_EQ(iv[0].laeufe, 2);
    EXPECT_EQ(iv[0].gezaehlt, 3);
    EXPECT_NEAR(iv[0].fehler, 4.0, 1e-9);
    EXPECT_NEAR(iv[0].angewandt, 2.5 + 5.0 + 0.75, 1e-9);
    // 90 days, 59 min 2 s by the clock; two of those hours were summer hours.
    EXPECT_EQ(iv[0].stunden, 2);
    EXPECT_NEAR(iv[0].tage, 90 + (3542 - 7200) / 86400.0, 1e-9);

    // The rounding completed by its date: 20 seconds, into the next day.
    EXPECT_EQ(zeitpunkt_text(iv[1].bis), "2025-04-21T00:00:00.00");
    EXPECT_NEAR(iv[1].fehler, 20.0, 1e-9);
    EXPECT_EQ(iv[1].stunden, 0);
    EXPECT_NEAR(iv[1].angewandt, 17.5, 1e-9);

    EXPECT_EQ(iv[2].laeufe, 1);
    EXPECT_EQ(zeitpunkt_text(iv[2].bis), "2025-05-01T00:01:04.00");
    EXPECT_NEAR(iv[2].tage, 10.0 + 64 / 86400.0, 1e-9);
    EXPECT_NEAR(iv[2].angewandt, 10.0, 1e-9);
    EXPECT_NEAR(iv[2].gang(), 14.0, 1e-9);

    EXPECT_EQ(zeitpunkt_text(iv[3].von), "2025-05-01T20:00:00.00");
    EXPECT_EQ(iv[3].laeufe, 0);
    EXPECT_NEAR(iv[3].tage, 10.0 + 20 / 86400.0, 1e-9);
    EXPECT_NEAR(iv[3].fehler, 20.0, 1e-9);

    EXPECT_EQ(zeitpunkt_text(iv[4].von), "2025-05-21T08:00:00.00");
    EXPECT_EQ(iv[4].laeufe, 0);
    EXPECT_NEAR(iv[4].fehler, 5.0, 1e-9);
}

}  // namespace
