// The state-space model on synthetic intervals: what it recovers and what it
// predicts; and the intervals taken from record lines.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/protokoll.h"
#include "taktdrift/intervalle.h"
#include "taktdrift/schaetzung.h"

namespace {

constexpr double anfang = 20089;  // 2025-01-01, days since 1970

// Intervals one after the other: days, days of use, and the drift of a clock
// with base value b(t) and extra value e, read with the watch errors `ablesen`.
template <class B>
std::vector<Messung> uhr(const std::vector<std::pair<double, double>>& tn, B b, double e,
                         const std::vector<double>& ablesen = {}) {
    std::vector<Messung> m;
    double t = anfang;
    for (size_t i = 0; i < tn.size(); ++i) {
        Messung x;
        x.tage = tn[i].first;
        x.nutzung = tn[i].second;
        x.von = t;
        x.bis = t + x.tage;
        x.anschluss = i > 0;
        // The drift over the days, a day at a time.
        for (double d = 0; d < x.tage; ++d) x.gang += b(t + d + 0.5);
        x.gang += e * x.nutzung;
        if (!ablesen.empty()) x.gang += ablesen[(i + 1) % ablesen.size()] - ablesen[i % ablesen.size()];
        t = x.bis;
        m.push_back(x);
    }
    return m;
}

double laeufe_je_tag(const std::vector<Messung>& m) {
    double t = 0, n = 0;
    for (const Messung& x : m) t += x.tage, n += x.nutzung;
    return n / t;
}

// The drift per day the values found correct, runs at the history's rate.
double rate(const Schaetzung& s) {
    Korrekturwerte w;
    double genau;
    bool null;
    werte_waehlen(s, w, genau, null);
    return genau + w.zusatz * s.laeufe_je_tag;
}

const std::vector<double> watch = {0.4, -0.7, 0.2, 0.9, -0.3, -0.5, 0.6, -0.8, 0.1, 0.3, -0.2, 0.0};

TEST(Schaetzung, Faelle) {
    const auto fest = [](double) { return -1.7; };
    struct Fall {
        const char* name;
        std::vector<Messung> m;
        double rate;    // b + E x runs per day, as the coming quarter needs it
        double genau;   // within
        bool trennbar;  // E told apart from b
        double zusatz;  // and then found within a second of this
    } const faelle[] = {
        // One interval is enough for a rate, as it is for the peers.
        {"ein Abschnitt", uhr({{30, 25}}, fest, 3.0), -1.7 + 3.0 * 25 / 30, 0.02, false, 0},
        // Intervals whose days of use differ (a holiday, weekends): both
        // values, read exactly and from a watch. (Read from a watch, a few
        // hundredths may look like the start of a yearly swing.)
        {"getrennt", uhr({{31, 26}, {30, 12}, {28, 24}, {35, 10}, {30, 22}}, fest, 3.0), -1.7 + 3.0 * 94 / 154, 0.01,
         true, 3.0},
        {"getrennt, Uhr", uhr({{31, 26}, {30, 12}, {28, 24}, {35, 10}, {30, 22}}, fest, 3.0, watch),
         -1.7 + 3.0 * 94 / 154, 0.15, true, 3.0},
        // A run every day: only the sum is known, and only the sum matters.
        {"immer an", uhr({{30, 30}, {31, 31}, {28, 28}, {30, 30}}, fest, 3.0), 1.3, 0.01, false, 0},
        // No run at all.
        {"nie benutzt", uhr({{30, 0}, {20, 0}, {40, 0}}, fest, 0.0, watch), -1.7, 0.1, false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Schaetzung s = schaetzen(f.m, laeufe_je_tag(f.m));
        ASSERT_FALSE(s.zweige.empty());
        EXPECT_NEAR(rate(s), f.rate, f.genau);
        EXPECT_EQ(s.trennbar, f.trennbar);
        if (f.trennbar) {
            EXPECT_NEAR(s.zusatz, f.zusatz, 1.0);
        }
        EXPECT_EQ(s.vorher.size(), f.m.size());
        EXPECT_FALSE(s.vorher[0].gibt_es);
        for (size_t i = 1; i < f.m.size(); ++i) EXPECT_TRUE(s.vorher[i].gibt_es);
    }
}

TEST(Schaetzung, ZufallswegWirdErkannt) {
    // Five years of monthly settings of a clock whose drift walks by a known
    // step; the walk the model weighs most is that one, within the grid's
    // resolution, and a steady clock's is far smaller.
    std::mt19937 zufall(7);
    for (const double q : {1e-3, 1e-6}) {
        SCOPED_TRACE(q);
        std::normal_distribution<double> schritt(0, std::sqrt(q));
        std::vector<double> weg;
        double b = -1.0;
        for (int d = 0; d < 60 * 30; ++d) weg.push_back(b += schritt(zufall));
        std::vector<std::pair<double, double>> tn(60, {30.0, 21.0});
        std::vector<double> ablesen;
        std::normal_distribution<double> uhrfehler(0, 0.5);
        for (int i = 0; i < 61; ++i) ablesen.push_back(uhrfehler(zufall));
        const auto m = uhr(
            tn, [&](double t) { return weg[static_cast<size_t>(t - anfang)]; }, 0.0, ablesen);
        const Schaetzung s = schaetzen(m, laeufe_je_tag(m));
        const double erwartet = std::sqrt(q * 30);  // s/day in 30 days
        if (q > 1e-4) {
            EXPECT_GT(s.wanderung, erwartet / 3);
            EXPECT_LT(s.wanderung, erwartet * 3);
        } else {
            EXPECT_LT(s.wanderung, 0.03);
        }
        // It tracks the walk: the drift now, within a few hundredths.
        EXPECT_NEAR(s.grund, weg.back(), 0.15);
    }
}

TEST(Schaetzung, VorhersageUndVertrauen) {
    const auto m = uhr(
        {{31, 26}, {30, 12}, {28, 24}, {35, 10}, {30, 22}}, [](double) { return -1.7; }, 3.0, watch);
    const Schaetzung s = schaetzen(m, laeufe_je_tag(m));
    Korrekturwerte w;
    double genau;
    bool null;
    werte_waehlen(s, w, genau, null);
    // The error grows with the days after the last setting.
    double m10, v10, m80, v80;
    fehler_nach(s, 10, w, m10, v10);
    fehler_nach(s, 80, w, m80, v80);
    EXPECT_LT(v10, v80);
    // Values far off are predicted worse than the ones chosen.
    const Korrekturwerte daneben{w.grund_zehntel + 5, w.zusatz};
    EXPECT_LT(vorhergesagter_fehler(s, w), vorhergesagter_fehler(s, daneben));
    EXPECT_GT(anteil_genau(s, w, 5.0), anteil_genau(s, daneben, 5.0));
    // Within 5 s for some days, not for ever; never within 0.1 s.
    const int tage = tage_bis(s, w, 5.0, 366);
    EXPECT_GT(tage, 5);
    EXPECT_LT(tage, 366);
    EXPECT_EQ(tage_bis(s, w, 0.1, 366), 0);
    // More settings make the values surer; one interval alone needs some.
    const auto eins = uhr(
        {{30, 21}}, [](double) { return -1.7; }, 3.0);
    const Schaetzung e = schaetzen(eins, laeufe_je_tag(eins));
    EXPECT_GT(rate_fehler(e), rate_fehler(s));
    const int mehr = weitere_einstellungen(e, 30, 0.05);
    EXPECT_GT(mehr, 0);
    EXPECT_LE(mehr, 24);
}

TEST(Schaetzung, WerteFolgenDerWahrscheinlicherenErklaerung) {
    // Two explanations of a history, one twice as probable as the other,
    // whose drifts lie 2.7 s/day apart: the values follow the more probable
    // one and keep the clock within 5 s on more days than their mean would,
    // which is right under neither.
    const auto tn = std::vector<std::pair<double, double>>{{40, 40}, {50, 50}, {45, 45}};
    const auto langsam = uhr(
        tn, [](double) { return -1.7; }, 0.0, watch);
    const auto schnell = uhr(
        tn, [](double) { return 1.0; }, 0.0, watch);
    for (const double anteil : {2.0 / 3, 1.0 / 3}) {
        SCOPED_TRACE(anteil);
        std::vector<Schaetzung> zwei = {schaetzen(langsam, 1.0), schaetzen(schnell, 1.0)};
        const std::vector<double> vorher = {std::log(anteil) - zwei[0].log_evidenz,
                                            std::log(1 - anteil) - zwei[1].log_evidenz};
        const Schaetzung s = mischen(zwei, vorher);
        EXPECT_NEAR(s.gewicht_beste, std::max(anteil, 1 - anteil), 1e-6);
        const double erwartet = anteil > 0.5 ? -1.7 : 1.0;
        EXPECT_NEAR(rate(s), erwartet, 0.1);
        Korrekturwerte w;
        double genau;
        bool null;
        werte_waehlen(s, w, genau, null);
        const double mitte = anteil * -1.7 + (1 - anteil) * 1.0 - w.zusatz;
        const Korrekturwerte dazwischen{static_cast<int>(std::lround(mitte * 10)), w.zusatz};
        EXPECT_GT(anteil_genau(s, w, 5.0), anteil_genau(s, dazwischen, 5.0));
    }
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
        // The summer hour is no drift; the hardware clock's field is read and kept apart.
        zeile(
            "2025-03-30T08:00:00.00 KORREKTUR neu 2025-03-30T09:00:05.00 tage 2 grund 2.5 zusatz 0 gang 5.00 stunde 1 "
            "rtc -0.412"),
        zeile("2025-03-30T12:00:00.00 SYNC neu 2025-03-30T12:00:00.75 differenz 75"),
        // Set by hand an hour and 4 s forward (the summer hour done by hand),
        // at a boot that gave its run over to the setting.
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
        // A short interval is left out, but its end starts the next one; a
        // setting later on a day with a run: that day's use was counted.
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
    EXPECT_EQ(iv[0].nutzung, 3);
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
    EXPECT_EQ(iv[3].nutzung, 1);
    EXPECT_NEAR(iv[3].tage, 10.0 + 20 / 86400.0, 1e-9);
    EXPECT_NEAR(iv[3].fehler, 20.0, 1e-9);

    EXPECT_EQ(zeitpunkt_text(iv[4].von), "2025-05-21T08:00:00.00");
    EXPECT_EQ(iv[4].laeufe, 0);
    EXPECT_NEAR(iv[4].fehler, 5.0, 1e-9);
}

}  // namespace
