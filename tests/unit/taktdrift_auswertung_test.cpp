// The analysis of the intervals and the judgement on the values: the records
// and fits that once gave wrong or absurd values.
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
    int laeufe;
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
        i.gezaehlt = static_cast<int64_t>(x.tage);
        i.fehler = x.gang;
        iv.push_back(i);
    }
    return iv;
}

// gang = B tage + E laeufe + noise of reading a watch.
std::vector<Abschnitt> mit_uhr(std::vector<std::pair<double, int>> tl, double b, double e) {
    static const double rauschen[] = {0.6, -0.9, 0.3, 0.8, -0.4, -0.7, 0.2, 0.5};
    std::vector<Abschnitt> a;
    for (size_t i = 0; i < tl.size(); ++i)
        a.push_back({tl[i].first, tl[i].second, b * tl[i].first + e * tl[i].second + rauschen[i % 8]});
    return a;
}

struct Fall {
    const char* name;
    std::vector<Abschnitt> abschnitte;
    int grund_jetzt, zusatz_jetzt;  // in force: tenths, s
    bool trennbar;
    bool uebernehmen;
    int grund_zehntel, zusatz;  // written, when taken over
    const char* grund_text;     // part of the reason, when not
    size_t ausgelassen;         // settings left out as typed wrong
};

TEST(Auswertung, Faelle) {
    // Always on: the daily run every day, runs = days to a tenth. Fitted
    // apart this gave base and extra values of +-26 or +-130.
    const auto immer_an = mit_uhr({{48.0, 48}, {38.1, 38}, {41.0, 41}}, -1.7, 3.0);
    // Office use with a three-week holiday, one setting typed a minute wrong.
    auto getippt = mit_uhr({{35, 25}, {28, 20}, {42, 15}, {30, 22}, {31, 22}}, -1.7, 3.0);
    getippt[2].gang += 60;
    getippt[3].gang -= 60;
    const Fall faelle[] = {
        // One rate through the intervals, the extra value kept: B + E.
        {"immer an", immer_an, 5, 0, false, true, 13, 0, "", 0},
        {"immer an, Werte passen", immer_an, 13, 0, false, false, 0, 0, "schon eingestellt", 0},
        {"Tippfehler", getippt, 5, 0, true, true, -16, 3, "", 1},
        // A fit of +0.03 s/day: not 0.0, which means "missing", but 0.1.
        {"rundet auf 0,0", {{30, 0, 0.9}, {31, 0, 0.93}}, 25, 0, false, true, 1, 0, "", 0},
        {"rundet auf -0,0", {{30, 0, -1.2}, {31, 0, -1.24}}, 25, 0, false, true, -1, 0, "", 0},
        // Once wrapped to "Grundwert 2 5" by rounding first.
        {"unm\xf6glicher Wert",
         {{30, 0, 429496732.0 * 30}, {31, 0, 429496732.0 * 31}},
         25,
         0,
         false,
         false,
         0,
         0,
         "unm\x94glich",
         0},
        {"Zusatzwert unm\xf6glich", mit_uhr({{30, 30}, {30, 5}, {30, 18}}, 1.0, 45.0), 25, 0, true, false, 0, 0,
         "Zusatzwert von 45", 0},
        {"ein Abschnitt", {{30, 25, 24}}, 25, 0, false, false, 0, 0, "ein einziger Abschnitt", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Auswertung a = auswerten(folge(f.abschnitte), f.zusatz_jetzt);
        EXPECT_EQ(a.s.trennbar, f.trennbar);
        EXPECT_EQ(a.ausgelassen.size(), f.ausgelassen);
        const Urteil u = urteilen(a, f.grund_jetzt, f.zusatz_jetzt);
        EXPECT_EQ(u.uebernehmen, f.uebernehmen) << u.grund;
        if (f.uebernehmen) {
            EXPECT_EQ(u.grund_zehntel, f.grund_zehntel);
            EXPECT_EQ(u.zusatz, f.zusatz);
            EXPECT_TRUE(u.grund.empty());
        } else {
            EXPECT_NE(u.grund.find(f.grund_text), std::string::npos) << u.grund;
        }
        // Never a value a clock cannot have, never 0.0.
        if (u.uebernehmen) {
            EXPECT_LE(std::abs(u.grund_zehntel), 100);
            EXPECT_LE(std::abs(u.zusatz), 30);
            EXPECT_NE(u.grund_zehntel, 0);
        }
    }
}

TEST(Auswertung, TippfehlerMitDatum) {
    auto a = mit_uhr({{35, 25}, {28, 20}, {42, 15}, {30, 22}, {31, 22}}, -1.7, 3.0);
    a[2].gang += 60;
    a[3].gang -= 60;
    const std::vector<Intervall> iv = folge(a);
    const Auswertung w = auswerten(iv, 0);
    ASSERT_EQ(w.ausgelassen.size(), 1u);
    EXPECT_EQ(w.ausgelassen[0].zeit, iv[2].bis);
    EXPECT_NEAR(w.ausgelassen[0].fehler, 60, 3);
    EXPECT_EQ(w.iv.size(), 4u);
    EXPECT_TRUE(w.unerklaert.empty()) << w.unerklaert[0] << " " << w.rest[w.unerklaert[0]];
    EXPECT_NEAR(w.s.grund, -1.7, 0.1);
    EXPECT_NEAR(w.s.zusatz, 3.0, 0.3);
    // A last setting typed wrong has no interval after it: it is named, and
    // nothing is taken over.
    a = mit_uhr({{35, 25}, {28, 20}, {42, 15}, {30, 22}, {31, 22}}, -1.7, 3.0);
    a[4].gang += 60;
    const Auswertung l = auswerten(folge(a), 0);
    EXPECT_TRUE(l.ausgelassen.empty());
    ASSERT_EQ(l.unerklaert.size(), 1u);
    EXPECT_EQ(l.unerklaert[0], 4u);
    const Urteil u = urteilen(l, 5, 0);
    EXPECT_FALSE(u.uebernehmen);
    EXPECT_NE(u.grund.find("letzte Handeinstellung"), std::string::npos) << u.grund;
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

namespace {

// Intervals all long before the last setting (a record edited by hand):
// their weights are taken relative to the youngest and never underflow.
TEST(Schaetzung, AlteAbschnitteOhneUnterlauf) {
    const Schaetzung s = schaetzen({{30, 20, 27, 1e6}, {31, 10, -0.7, 1e6 + 30}}, 0);
    EXPECT_TRUE(std::isfinite(s.grund));
    EXPECT_TRUE(std::isfinite(s.grund_fehler));
    EXPECT_GT(s.grund_fehler, 0);
}

}  // namespace
