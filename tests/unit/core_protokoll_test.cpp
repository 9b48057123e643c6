// The record: line format, damaged and torn lines, the append, the ten-year
// limit, and the calls of the programs on the simulated machine.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/korrektur.h"
#include "core/lauf/stellen.h"
#include "core/protokoll.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "tests/unit/sim_hilfe.h"

namespace {

TEST(Protokoll, ZeilenHinUndZurueck) {
    Eintrag k;
    k.art = Ereignisart::korrektur;
    ASSERT_TRUE(zeitpunkt_lesen("2026-01-05T08:00:00.00", k.vorher));
    k.tage = 3;
    k.grund_zehntel = -5;
    k.zusatz = 1;
    k.gang = -50;
    k.stunde = -1;
    k.neu = k.vorher + k.gang - 360000;
    EXPECT_EQ(
        eintrag_text(k),
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T06:59:59.50 tage 3 grund -0.5 zusatz 1 gang -0.50 stunde -1\n");
    Eintrag s;
    s.art = Ereignisart::sync;
    ASSERT_TRUE(zeitpunkt_lesen("2024-02-29T23:59:59.99", s.vorher));
    s.neu = s.vorher + 2;
    s.differenz = 2;
    EXPECT_EQ(eintrag_text(s), "2024-02-29T23:59:59.99 SYNC neu 2024-03-01T00:00:00.01 differenz 2\n");
    // A boot run that took the clock from the hardware clock says how far the
    // system clock was from its second edge.
    Eintrag r = k;
    r.mit_rtc = true;
    r.rtc_ms = -412;
    EXPECT_EQ(eintrag_text(r),
              "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T06:59:59.50 tage 3 grund -0.5 zusatz 1 gang -0.50 "
              "stunde -1 rtc -0.412\n");
    for (const Eintrag& e : {k, s, r}) {
        std::string t = eintrag_text(e);
        t.pop_back();
        Eintrag z;
        ASSERT_TRUE(eintrag_lesen(t, z)) << t;
        EXPECT_EQ(eintrag_text(z), eintrag_text(e));
        EXPECT_TRUE(eintrag_lesen(t + "\r", z)) << "CR LF from an editor";
    }
    Eintrag plus;
    ASSERT_TRUE(eintrag_lesen(
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T06:59:59.50 tage 3 grund -0.5 zusatz 1 gang -0.50 stunde -1 "
        "rtc +0.007",
        plus));
    EXPECT_EQ(plus.rtc_ms, 7);
}

TEST(Protokoll, KaputteZeilen) {
    const char* const kaputt[] = {
        "",
        "2026-01-05T08:00:00.00 STELLEN neu 2026-01-05T08:00:10.00 differenz",
        "2026-01-05T08:00:00.00 STELLEN neu 2026-01-05T08:00:10.00 differenz 10x",
        "2026-01-05T08:00:00.00 STELLEN neu 2026-01-05T08:00:10.00 differenz 1000 mehr",
        "2026-01-05 08:00:00.00 STELLEN neu 2026-01-05T08:00:10.00 differenz 1000",
        "2026-02-30T08:00:00.00 STELLEN neu 2026-01-05T08:00:10.00 differenz 1000",
        "2026-01-05T24:00:00.00 STELLEN neu 2026-01-05T08:00:10.00 differenz 1000",
        "2026-01-05T08:00:00.00 STELLEN alt 2026-01-05T08:00:10.00 differenz 1000",
        "2026-01-05T08:00:00.00 GESTELLT neu 2026-01-05T08:00:10.00 differenz 1000",
        "2026-01-05T08:00:00.00 STELLEN neu 2026-01-05T08:00:10.00 differenz 99999999999999999999",
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1,7 zusatz 3 gang 1.30 stunde 0",
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.3 stunde 0",
        // edited by hand: no longer adds up
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 2.30 stunde 0",
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.30 stunde 2",
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage -1 grund -1.7 zusatz 3 gang 4.70 stunde 0",
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.30",
        // the hardware clock's field: three decimals, nothing after it
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.30 stunde 0 rtc",
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.30 stunde 0 rtc "
        "0.41",
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.30 stunde 0 uhr "
        "0.410",
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.30 stunde 0 rtc "
        "0.410 mehr",
        "2026-01-05T08:00:00.00 STELLEN neu 2026-01-05T08:00:10.00 differenz 1000 rtc 0.410",
        "2026-01-05T08:00:00.00 KORREKTUR neu 2026-01-05T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.30 stunde 0 rtc "
        "+-0.410",
    };
    for (const char* z : kaputt) {
        Eintrag e;
        EXPECT_FALSE(eintrag_lesen(z, e)) << z;
    }
}

TEST(Protokoll, LesenUeberspringtUndMerktSich) {
    hilfe::Verzeichnis dir;
    dir.schreiben(
        "t.LOG",
        "2026-01-05T08:00:00.00 STELLEN neu 2026-01-05T08:00:10.00 differenz 1000\n"
        "M\x81ll von Hand\n"
        "\n"
        "2026-01-06T08:00:00.00 KORREKTUR neu 2026-01-06T08:00:01.30 tage 1 grund -1.7 zusatz 3 gang 1.30 stunde 0\n"
        "2026-01-07T08:00:00.00 KORREKTUR neu 2026-01-07T08:0");  // torn by a crash
    Protokoll p;
    ASSERT_EQ(protokoll_lesen(dir.datei("t.LOG"), p), ProtokollLesen::gut);
    EXPECT_EQ(p.eintraege.size(), 2u);
    EXPECT_EQ(p.kaputt, (std::vector<int>{2, 5}));
    // No record yet is told apart from one that cannot be read.
    const struct {
        std::string pfad;
        ProtokollLesen soll;
    } faelle[] = {
        {dir.datei("nichts.LOG"), ProtokollLesen::fehlt},
        {dir.datei("fehlt/t.LOG"), ProtokollLesen::fehlt},
        {dir.pfad(), ProtokollLesen::unlesbar},
        {dir.datei("t.LOG/t.LOG"), ProtokollLesen::unlesbar},
    };
    // A missing file and a missing directory both mean that there is no record yet. A directory in
    // place of the file, or a file used as a directory, is something that exists but can't be
    // read.
    for (const auto& f : faelle) {
        Protokoll leer;
        EXPECT_EQ(protokoll_lesen(f.pfad, leer), f.soll) << "'" << f.pfad << "'";
        EXPECT_TRUE(leer.eintraege.empty());
    }
    // The record lies beside the DAT file under the same stem.
    EXPECT_EQ(protokoll_pfad("/a/taktboot.DAT"), "/a/taktboot.LOG");
}

// An entry that changes nothing, for tests in which only its time matters; it is written as
// STELLEN with differenz 0. The check is an EXPECT because an ASSERT can't be used in a function
// that returns a value.
Eintrag stellen_um(const char* wann) {
    Eintrag e;
    EXPECT_TRUE(zeitpunkt_lesen(wann, e.vorher));
    e.neu = e.vorher;
    return e;
}

TEST(Protokoll, AnhaengenNachAbgerissenerZeileUndZehnJahre) {
    hilfe::Verzeichnis dir;
    const std::string log = dir.datei("t.LOG");
    // After a torn line the new one stands on its own line.
    dir.schreiben("t.LOG", "2016-01-05T08:00:00.00 STELLEN neu 2016-01-05T08:00:10.00 diff");
    // The append has to end the torn line first, otherwise both would run together and the new
    // entry would be lost as well.
    ASSERT_TRUE(protokoll_schreiben(log, stellen_um("2016-02-01T08:00:00.00")));
    Protokoll p;
    ASSERT_EQ(protokoll_lesen(log, p), ProtokollLesen::gut);
    EXPECT_EQ(p.eintraege.size(), 1u);
    EXPECT_EQ(p.kaputt, std::vector<int>{1});

    // Ten years and a day later: everything before the first line inside the
    // ten years goes, the torn line with it; the rest stays.
    ASSERT_TRUE(protokoll_schreiben(log, stellen_um("2020-06-01T08:00:00.00")));
    ASSERT_TRUE(protokoll_schreiben(log, stellen_um("2026-02-01T08:00:00.00")));
    // The entry of 2016-02-01 is exactly ten years old at this write and stays, and the torn line
    // above it stays too.
    EXPECT_EQ(dir.lesen("t.LOG"),
              "2016-01-05T08:00:00.00 STELLEN neu 2016-01-05T08:00:10.00 diff\n"
              "2016-02-01T08:00:00.00 STELLEN neu 2016-02-01T08:00:00.00 differenz 0\n"
              "2020-06-01T08:00:00.00 STELLEN neu 2020-06-01T08:00:00.00 differenz 0\n"
              "2026-02-01T08:00:00.00 STELLEN neu 2026-02-01T08:00:00.00 differenz 0\n");
    // One day more puts that entry outside the limit, so the cut falls before 2020-06-01.
    ASSERT_TRUE(protokoll_schreiben(log, stellen_um("2026-02-02T08:00:00.00")));
    EXPECT_EQ(dir.lesen("t.LOG"),
              "2020-06-01T08:00:00.00 STELLEN neu 2020-06-01T08:00:00.00 differenz 0\n"
              "2026-02-01T08:00:00.00 STELLEN neu 2026-02-01T08:00:00.00 differenz 0\n"
              "2026-02-02T08:00:00.00 STELLEN neu 2026-02-02T08:00:00.00 differenz 0\n");
}

TEST(Protokoll, ProgrammaufrufeAufDerSimMaschine) {
    hilfe::Verzeichnis dir;
    hilfe::neu_starten("2026-03-02T14:30:10.50");
    befehl = dir.datei("taktboot.DAT");
    uhr_daten.grund_vk = -1;
    uhr_daten.grund_nk = -7;
    uhr_daten.kw_zus = 3;
    Korrektur k;
    k.tage = 2;
    k.gang = gang_hundertstel(korrekturwerte(uhr_daten), 2);
    k.stunde = 1;
    k.verschiebung = k.gang + 360000;
    protokoll_lauf(Uhrstand{tag, zeit}, k);
    dos::time t = zeit;
    t.ti_hund = 25;
    EXPECT_EQ(zeit_stellen(&t, Anlass::sync), 0);
    dos::date d = hilfe::datum(3, 3, 2026);
    EXPECT_EQ(datum_stellen(&d), 0);
    // A refused setting is no setting.
    dos::sim::set_clock_denied(true);
    EXPECT_NE(zeit_stellen(&t), 0);
    dos::sim::set_clock_denied(false);
    EXPECT_EQ(
        dir.lesen("taktboot.LOG"),
        "2026-03-02T14:30:10.50 KORREKTUR neu 2026-03-02T15:30:10.10 tage 2 grund -1.7 zusatz 3 gang -0.40 stunde 1\n"
        "2026-03-02T14:30:10.50 SYNC neu 2026-03-02T14:30:10.25 differenz -25\n"
        "2026-03-02T14:30:10.25 DATUM neu 2026-03-03T14:30:10.25 differenz 8640000\n");

    // A record that cannot be written changes nothing for the caller.
    ::chmod(dir.datei("taktboot.LOG").c_str(), 0);
    befehl = dir.datei("fehlt/taktboot.DAT");
    EXPECT_EQ(zeit_stellen(&t), 0);
    protokoll_lauf(Uhrstand{tag, zeit}, Korrektur{});
}

}  // namespace
