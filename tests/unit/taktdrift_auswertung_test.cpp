// The analysis of the intervals and the judgement on the values: a typing
// error left out, a change of the clock followed, the take-over rule both
// ways, the values a clock cannot have; and intervals that once came out
// impossible.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/protokoll.h"
#include "taktdrift/auswertung.h"
#include "taktdrift/intervalle.h"

namespace {

constexpr int64_t hund_tag = 8640000;

struct Abschnitt {
    double tage;
    int laeufe;   // runs; each day of use but the setting's has one
    double gang;  // uncorrected drift, s
};

// Intervals one after the other from 2025-01-01, the drift found at their ends.
std::vector<Intervall> folge(const std::vector<Abschnitt>& a) {
    std::vector<Intervall> iv;
    int64_t t = 20089LL * hund_tag;
    for (const Abschnitt& x : a) {
        Intervall i;
        i.von = t;
        t += static_cast<int64_t>(x.tage * hund_tag);
        i.bis = t;
        i.tage = x.tage;
        i.laeufe = x.laeufe;
        i.nutzung = x.laeufe + 1;
        i.gezaehlt = static_cast<int64_t>(x.tage);
        i.fehler = x.gang;
        iv.push_back(i);
    }
    return iv;
}

// gang = B tage + E (laeufe + 1) + the watch's errors at both ends (none
// with `genau`).
std::vector<Abschnitt> mit_uhr(const std::vector<std::pair<double, int>>& tl, double b, double e, bool genau = false) {
    static const double ablesen[] = {0.6, -0.9, 0.3, 0.8, -0.4, -0.7, 0.2, 0.5, -0.1};
    std::vector<Abschnitt> a;
    for (size_t i = 0; i < tl.size(); ++i)
        a.push_back({tl[i].first, tl[i].second,
                     b * tl[i].first + e * (tl[i].second + 1) + (genau ? 0 : ablesen[(i + 1) % 9] - ablesen[i % 9])});
    return a;
}

// An office PC: five days of use a week, one interval with three weeks off.
const std::vector<std::pair<double, int>> buero = {{35, 24}, {28, 19}, {42, 14}, {30, 21}, {31, 21}, {35, 24}};

TEST(Auswertung, TippfehlerWirdAusgelassen) {
    // One setting in the middle typed a minute wrong: the interval before it
    // too long by a minute, the one after too short.
    for (const size_t wo : {size_t{1}, size_t{2}, size_t{3}}) {
        SCOPED_TRACE(wo);
        auto a = mit_uhr(buero, -1.7, 3.0);
        a[wo].gang += 60;
        a[wo + 1].gang -= 60;
        const std::vector<Intervall> iv = folge(a);
        const Auswertung w = auswerten(iv);
        ASSERT_EQ(w.ausgelassen.size(), 1u);
        EXPECT_EQ(w.ausgelassen[0].zeit, iv[wo].bis);
        EXPECT_NEAR(w.ausgelassen[0].fehler, 60, 5);
        EXPECT_TRUE(w.wechsel.empty());
        const Urteil u = urteilen(w, {0, 0});
        EXPECT_TRUE(u.uebernehmen) << u.grund;
        EXPECT_NEAR(u.grund_genau + u.werte.zusatz * 0.7, -1.7 + 3.0 * 0.7, 0.1);
    }
}

TEST(Auswertung, MinutenOderWechselDerUhr) {
    // Two intervals of a machine always on: a setting in the middle typed
    // wrong and a change of the clock fit alike, but a typing error is whole
    // minutes to within a setting's error, which a change has no reason to
    // be. And a typing error off by no whole minutes, in a longer history,
    // is still one, only left out.
    const std::vector<std::pair<double, int>> zwei = {{60, 59}, {60, 59}},
                                              lang = {{40, 39}, {50, 49}, {45, 44}, {60, 59}, {35, 34}};
    struct Fall {
        const char* name;
        std::vector<std::pair<double, int>> tl;
        size_t wo;      // the setting at the end of this interval typed wrong
        double falsch;  // by this much, s
        double stufe;   // or the base drift from the interval after it changed by this much, s/day
        bool wechsel;   // a change of the clock, no setting typed wrong
        int minuten;    // else as typed wrong by whole minutes (0: by anything)
        double rate;    // the drift the values then correct, s/day
    } const faelle[] = {
        {"eine Minute", zwei, 0, 60, 0, false, 1, -1.7},
        {"minus zwei Minuten", lang, 1, -120, 0, false, -2, -1.7},
        {"Wechsel um 3 s je Tag", zwei, 0, 0, 3.0, true, 0, 1.3},
        {"37 s in langer Geschichte", lang, 2, 37, 0, false, 0, -1.7},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto a = mit_uhr(f.tl, -1.7, 0.0);
        a[f.wo].gang += f.falsch;
        a[f.wo + 1].gang -= f.falsch;
        for (size_t i = f.wo + 1; i < a.size(); ++i) a[i].gang += f.stufe * a[i].tage;
        const std::vector<Intervall> iv = folge(a);
        const Auswertung w = auswerten(iv);
        if (!f.wechsel) {
            ASSERT_EQ(w.ausgelassen.size(), 1u);
            EXPECT_EQ(w.ausgelassen[0].zeit, iv[f.wo].bis);
            EXPECT_EQ(w.ausgelassen[0].minuten, f.minuten);
            EXPECT_NEAR(w.ausgelassen[0].fehler, f.falsch, 3);
            EXPECT_TRUE(w.wechsel.empty());
        } else {
            // Whether at the setting or just before or after it, the values follow the new clock.
            EXPECT_TRUE(w.ausgelassen.empty());
        }
        const Urteil u = urteilen(w, {0, 0});
        EXPECT_TRUE(u.uebernehmen) << u.grund;
        EXPECT_NEAR(u.grund_genau + u.werte.zusatz, f.rate, 0.1);
    }
}

TEST(Auswertung, VieleTippfehlerInLangerGeschichte) {
    // Ten years of monthly settings, every seventh typed a minute wrong:
    // more than the rounds that weigh doubtful ones one by one.
    std::vector<std::pair<double, int>> monate(120, {30, 21});
    auto a = mit_uhr(monate, -1.7, 3.0);
    size_t vertippt = 0;
    for (size_t i = 3; i + 1 < a.size(); i += 7, ++vertippt) {
        a[i].gang += 60;
        a[i + 1].gang -= 60;
    }
    const Auswertung w = auswerten(folge(a));
    EXPECT_EQ(w.ausgelassen.size(), vertippt);
    EXPECT_TRUE(w.wechsel.empty());
    const Urteil u = urteilen(w, {0, 0});
    EXPECT_NEAR(u.grund_genau + u.werte.zusatz * 22.0 / 30, -1.7 + 3.0 * 22.0 / 30, 0.05);
}

TEST(Auswertung, WechselDerUhrWirdGefolgt) {
    // A new board half-way: the base drift steps by +2 s/day inside the
    // fourth interval; the values follow the new clock, not the old one.
    auto a = mit_uhr(buero, -1.7, 3.0);
    for (size_t i = 3; i < a.size(); ++i) a[i].gang += 2.0 * a[i].tage * (i == 3 ? 0.5 : 1.0);
    const Auswertung w = auswerten(folge(a));
    ASSERT_EQ(w.wechsel.size(), 1u);
    EXPECT_EQ(w.wechsel[0].abschnitt, 3u);
    EXPECT_NEAR(w.wechsel[0].groesse, 2.0, 0.7);
    EXPECT_TRUE(w.ausgelassen.empty());
    const Urteil u = urteilen(w, {-17, 3});
    EXPECT_TRUE(u.uebernehmen) << u.grund;
    EXPECT_NEAR(u.grund_genau + (u.werte.zusatz - 3.0) * 0.7, 0.3, 0.3);
}

TEST(Auswertung, UebernahmeInBeideRichtungen) {
    // Always on: only the sum of the two values is known. The values found
    // and values in force with the same sum keep the clock alike.
    const auto immer = folge(mit_uhr({{48, 47}, {38, 37}, {41, 40}, {30, 29}}, -1.7, 3.0, true));
    const Auswertung a = auswerten(immer);
    const Urteil gefunden = urteilen(a, {0, 0});
    ASSERT_TRUE(gefunden.moeglich);
    const struct {
        const char* name;
        int grund_jetzt, zusatz_jetzt;
        bool uebernehmen;
        const char* grund_text;
    } faelle[] = {
        {"weit daneben", 25, 0, true, ""},
        {"schon eingestellt", gefunden.werte.grund_zehntel, gefunden.werte.zusatz, false, "schon eingestellt"},
        {"gleiche Summe", gefunden.werte.grund_zehntel + 10, gefunden.werte.zusatz - 1, false, "ebenso gut"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Urteil u = urteilen(a, {f.grund_jetzt, f.zusatz_jetzt});
        EXPECT_EQ(u.uebernehmen, f.uebernehmen) << u.grund;
        if (f.uebernehmen) {
            EXPECT_LT(u.fehler_neu, u.fehler_jetzt);
            EXPECT_TRUE(u.grund.empty());
        } else {
            EXPECT_NE(u.grund.find(f.grund_text), std::string::npos) << u.grund;
        }
    }
    EXPECT_NEAR(gefunden.grund_genau + gefunden.werte.zusatz, 1.3, 0.05);
}

TEST(Auswertung, WerteDieKeineUhrHat) {
    const struct {
        const char* name;
        std::vector<Abschnitt> a;
        const char* grund_text;
        bool moeglich;
        int grund_zehntel;
    } faelle[] = {
        // Once wrapped to "Grundwert 2 5" by rounding first.
        {"riesig", {{30, 0, 429496732.0 * 30}, {31, 0, 429496732.0 * 31}}, "Grundwert von", false, 0},
        {"12 s je Tag", {{30, 0, 360}, {31, 0, 372}}, "unm\x94glich", false, 0},
        // One interval is enough; a fit of +0.03 s/day is not 0.0 ("missing") but 0.1.
        {"rundet auf 0,0", {{30, 0, 0.9}}, "", true, 1},
        {"rundet auf -0,0", {{30, 0, -1.2}, {31, 0, -1.24}}, "", true, -1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Urteil u = urteilen(auswerten(folge(f.a)), {25, 0});
        EXPECT_EQ(u.moeglich, f.moeglich) << u.grund;
        if (f.moeglich) {
            EXPECT_TRUE(u.uebernehmen) << u.grund;
            EXPECT_EQ(u.werte.grund_zehntel, f.grund_zehntel);
            EXPECT_TRUE(u.null_vermieden);
        } else {
            EXPECT_FALSE(u.uebernehmen);
            EXPECT_NE(u.grund.find(f.grund_text), std::string::npos) << u.grund;
        }
    }
}

TEST(Auswertung, Komma) {
    const struct {
        double wert;
        int stellen;
        const char* text;
    } faelle[] = {{-1.7, 1, "-1,7"}, {2.4, 1, "2,4"}, {-0.04, 1, "0,0"}, {0.149, 3, "0,149"}, {3, 0, "3"}};
    for (const auto& f : faelle) EXPECT_EQ(komma(f.wert, f.stellen), f.text) << f.wert;
}

// ---- impossible intervals from the record ---------------------------------------

std::vector<Eintrag> zeilen(const std::vector<std::string>& texte) {
    std::vector<Eintrag> e;
    for (const std::string& t : texte) {
        Eintrag x;
        EXPECT_TRUE(eintrag_lesen(t, x)) << t;
        e.push_back(x);
    }
    return e;
}

TEST(Intervalle, UnmoeglicheAbschnitte) {
    const std::string lauf = " KORREKTUR neu 2025-02-10T08:00:02.00 tage 1 grund 2.0 zusatz 0 gang 2.00 stunde 0";
    struct Fall {
        const char* name;
        std::vector<std::string> protokoll;
        size_t abschnitte;
    } const faelle[] = {
        // The clock went back ten days: a setting dated before the start.
        {"zurueck vor den Anfang",
         {"2025-02-01T08:00:00.00 STELLEN neu 2025-02-01T08:00:00.00 differenz 0",
          "2025-01-22T08:00:00.00 STELLEN neu 2025-01-22T08:00:05.00 differenz 500",
          "2025-02-22T08:00:00.00 STELLEN neu 2025-02-22T08:00:05.00 differenz 500"},
         1},
        // A run dated before the start: the open interval is lost.
        {"Lauf vor dem Anfang",
         {"2025-02-11T08:00:00.00 STELLEN neu 2025-02-11T08:00:00.00 differenz 0", "2025-02-10T08:00:00.00" + lauf,
          "2025-03-11T08:00:00.00 STELLEN neu 2025-03-11T08:00:05.00 differenz 500"},
         0},
        // Set again right after, but back by days: no interval of 0 days.
        {"nochmal, Tage zurueck",
         {"2025-01-01T08:00:00.00 STELLEN neu 2025-01-01T08:00:00.00 differenz 0",
          "2025-01-31T08:00:00.00 STELLEN neu 2025-01-31T08:00:05.00 differenz 500",
          "2025-01-31T08:01:00.00 STELLEN neu 2025-01-01T08:30:00.00 differenz -259170000"},
         0},
    };
    for (const Fall& f : faelle) {
        const std::vector<Intervall> iv = intervalle(zeilen(f.protokoll));
        EXPECT_EQ(iv.size(), f.abschnitte) << f.name;
        for (const Intervall& x : iv) EXPECT_GE(x.tage, kuerzestes_intervall_tage) << f.name;
    }
}

TEST(Intervalle, RiesigeTageszahlen) {
    // 3000 runs that each counted a million days: more than an int holds.
    std::vector<Eintrag> e = zeilen({"2025-01-01T08:00:00.00 STELLEN neu 2025-01-01T08:00:00.00 differenz 0"});
    Eintrag lauf =
        zeilen({"2025-01-02T08:00:00.00 KORREKTUR neu 2025-01-02T08:00:00.00 tage 1000000 grund 0.0 "
                "zusatz 0 gang 0.00 stunde 0"})[0];
    for (int i = 0; i < 3000; ++i) e.push_back(lauf);
    e.push_back(zeilen({"2025-02-01T08:00:00.00 STELLEN neu 2025-02-01T08:00:05.00 differenz 500"})[0]);
    const std::vector<Intervall> iv = intervalle(e);
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_EQ(iv[0].gezaehlt, 3000LL * 1000000);
    EXPECT_EQ(iv[0].laeufe, 3000);
}

}  // namespace
