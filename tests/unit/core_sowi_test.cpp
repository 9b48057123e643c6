// Summer/winter switching: determining the state, switch-overs and catching up.
#include <gtest/gtest.h>

#include <cctype>

#include "core/lauf/ende.h"
#include "core/lauf/umstellen.h"
#include "core/programm.h"
#include "core/sowi.h"
#include "core/uhr_daten.h"
#include "tests/unit/sim_hilfe.h"

namespace {

// One run of sowi(): the date, the stored state before it, and the result, state and message after
// it. In the state, 1 means summer time with the autumn switch-over next, 2 means winter time with
// the spring one next.
struct SowiFall {
    const char* name;
    const char* at;  // DOS date of the run
    // Month whose last Sunday ends the summer time, 9 or 10 in these rows.
    int so_ende;
    int swkenn, swtag, swmon, swjahr;  // state on entry (swkenn 0: reset)
    // Hours the clock has to move: 1 into summer, -1 into winter, 0 for no change.
    int ergebnis;
    int kenn, t, m, j;        // state afterwards
    const char32_t* meldung;  // at the cursor, "" for none
};

class Sowi : public ::testing::TestWithParam<SowiFall> {};

// Runs sowi() once for each row and checks the result, the stored state, the message on the
// screen, the bell and the date left in `tag`.
TEST_P(Sowi, Uebergang) {
    const SowiFall& f = GetParam();
    // Has to come first: it gives uhr_daten its initial values, which the row then overwrites.
    hilfe::neu_starten(f.at);
    UhrDaten& u = uhr_daten;
    u.sw_automatik = 1;
    u.so_ende = static_cast<int16_t>(f.so_ende);
    u.swkenn = static_cast<int16_t>(f.swkenn);
    u.swtag = static_cast<int16_t>(f.swtag);
    u.swmon = static_cast<int16_t>(f.swmon);
    u.swjahr = static_cast<int16_t>(f.swjahr);
    dos::gotoxy(5, 10);
    // The bell is judged by the difference, so rings from before this call don't count.
    const uint64_t glocken = hilfe::glocken();

    const Ergebnis<int16_t> e = sowi();
    EXPECT_EQ(e.abbruch, Abbruch::keiner);
    // The result is the net change. On 1998-05-10 with 26.10.1997 still pending, the steps into
    // winter and back into summer cancel out: 0 and no message, while the date moves on to
    // 25.10.1998.
    EXPECT_EQ(e.wert, f.ergebnis);
    EXPECT_EQ(u.swkenn, f.kenn);
    EXPECT_EQ(u.swtag, f.t);
    EXPECT_EQ(u.swmon, f.m);
    EXPECT_EQ(u.swjahr, f.j);

    const std::u32string meldung = f.meldung;
    // Reads one column more than the message is long, so surplus text behind it would show. With
    // no message expected, this is the single blank at the cursor.
    EXPECT_EQ(hilfe::text(10, 5, 4 + static_cast<int>(meldung.size()) + 1), meldung + U" ");
    // A message comes with exactly one ring, and silence on the screen means silence of the bell.
    EXPECT_EQ(hilfe::glocken() - glocken, meldung.empty() ? 0u : 1u);

    // Whatever search day was used, `tag` holds the DOS date again.
    dos::date heute;
    dos::getdate(&heute);
    EXPECT_EQ(tag.da_year, heute.da_year);
    EXPECT_EQ(tag.da_mon, heute.da_mon);
    EXPECT_EQ(tag.da_day, heute.da_day);
}

const char32_t* const sommer = U"Automatische Zeitumstellung auf Sommerzeit";
const char32_t* const winter = U"Automatische Zeitumstellung auf Winterzeit";

INSTANTIATE_TEST_SUITE_P(
    Faelle, Sowi,
    ::testing::Values(
        SowiFall{"Reset im Mai", "1997-05-15T08:00:00", 9, 0, 0, 0, 0, 0, 1, 28, 9, 1997, U""},
        SowiFall{"Reset am 31. Maerz, September", "1997-03-31T08:00:00", 9, 0, 0, 0, 0, 0, 1, 28, 9, 1997, U""},
        SowiFall{"Reset am 31. Maerz, Oktober", "1997-03-31T08:00:00", 10, 0, 0, 0, 0, 0, 1, 26, 10, 1997, U""},
        SowiFall{"Reset am 29. Maerz", "1997-03-29T08:00:00", 10, 0, 0, 0, 0, 0, 2, 30, 3, 1997, U""},
        SowiFall{"Reset nach dem Herbst", "1997-09-30T08:00:00", 9, 0, 0, 0, 0, 0, 2, 29, 3, 1998, U""},
        SowiFall{"Reset im Januar", "1997-01-15T08:00:00", 10, 0, 0, 0, 0, 0, 2, 30, 3, 1997, U""},
        SowiFall{"24. Maerz 1996 ist selbst Sonntag", "1996-03-01T08:00:00", 10, 0, 0, 0, 0, 0, 2, 31, 3, 1996, U""},
        SowiFall{"Reset im Oktober vor dem Umstelltag", "1996-10-01T08:00:00", 10, 0, 0, 0, 0, 0, 1, 27, 10, 1996, U""},
        SowiFall{"undefinierte Kennung wie 0", "1997-05-15T08:00:00", 9, 5, 30, 3, 1997, 0, 1, 28, 9, 1997, U""},
        SowiFall{"Umstellung auf Sommerzeit", "1997-03-30T03:00:00", 10, 2, 30, 3, 1997, 1, 1, 26, 10, 1997, sommer},
        SowiFall{"Umstellung auf Winterzeit", "1997-11-03T08:00:00", 10, 1, 26, 10, 1997, -1, 2, 29, 3, 1998, winter},
        SowiFall{"zwei Umstellungen verpasst", "1998-05-10T08:00:00", 10, 1, 26, 10, 1997, 0, 1, 25, 10, 1998, U""},
        SowiFall{"Fruehling liegt im naechsten Jahr", "1997-12-15T08:00:00", 10, 2, 29, 3, 1998, 0, 2, 29, 3, 1998,
                 U""},
        SowiFall{"Umstelltag noch nicht erreicht", "1997-10-25T23:59:00", 10, 1, 26, 10, 1997, 0, 1, 26, 10, 1997, U""},
        // 2100 is no leap year: its last Sunday of March is the 28th.
        SowiFall{"Fruehling 2100", "2099-11-15T08:00:00", 10, 0, 0, 0, 0, 0, 2, 28, 3, 2100, U""},
        SowiFall{"Herbst 2099", "2099-10-25T08:00:00", 10, 1, 25, 10, 2099, -1, 2, 28, 3, 2100, winter}),
    [](const ::testing::TestParamInfo<SowiFall>& info) {
        std::string n;
        for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

// Catching up after a year or more off, on the days of the autumn month
// between its 23rd/24th and its switch-over Sunday: those days still belong
// to the summer, so this year's spring switch-over is found first and the
// autumn one still lies ahead. On the Sunday itself the winter starts.
INSTANTIATE_TEST_SUITE_P(
    Nachholen, Sowi,
    ::testing::Values(
        SowiFall{"Oktober 1996 vor dem Sonntag", "1996-10-25T08:00:00", 10, 1, 29, 10, 1995, 0, 1, 27, 10, 1996, U""},
        SowiFall{"Oktober 1996 am Sonntag", "1996-10-27T08:00:00", 10, 1, 29, 10, 1995, -1, 2, 30, 3, 1997, winter},
        SowiFall{"Oktober 1997 vor dem Sonntag", "1997-10-25T08:00:00", 10, 1, 27, 10, 1996, 0, 1, 26, 10, 1997, U""},
        SowiFall{"Oktober 1997 am Sonntag", "1997-10-26T08:00:00", 10, 1, 27, 10, 1996, -1, 2, 29, 3, 1998, winter},
        SowiFall{"Oktober 1997 Winterzeit seit 1996", "1997-10-25T08:00:00", 10, 2, 31, 3, 1996, 1, 1, 26, 10, 1997,
                 sommer},
        SowiFall{"Oktober 1998 vor dem Sonntag", "1998-10-24T08:00:00", 10, 1, 26, 10, 1997, 0, 1, 25, 10, 1998, U""},
        SowiFall{"Oktober 1998 am Sonntag", "1998-10-25T08:00:00", 10, 1, 26, 10, 1997, -1, 2, 28, 3, 1999, winter},
        SowiFall{"Oktober 2000 vor dem Sonntag", "2000-10-28T08:00:00", 10, 1, 31, 10, 1999, 0, 1, 29, 10, 2000, U""},
        SowiFall{"Oktober 2000 vier Jahre aus", "2000-10-24T08:00:00", 10, 1, 27, 10, 1996, 0, 1, 29, 10, 2000, U""},
        SowiFall{"Oktober 2000 am Sonntag", "2000-10-29T08:00:00", 10, 1, 31, 10, 1999, -1, 2, 25, 3, 2001, winter},
        SowiFall{"September 1996 vor dem Sonntag", "1996-09-25T08:00:00", 9, 1, 24, 9, 1995, 0, 1, 29, 9, 1996, U""},
        SowiFall{"September 1997 vor dem Sonntag", "1997-09-27T08:00:00", 9, 1, 29, 9, 1996, 0, 1, 28, 9, 1997, U""},
        SowiFall{"September 1997 am Sonntag", "1997-09-28T08:00:00", 9, 1, 29, 9, 1996, -1, 2, 29, 3, 1998, winter},
        SowiFall{"September 1998 vor dem Sonntag", "1998-09-23T08:00:00", 9, 1, 28, 9, 1997, 0, 1, 27, 9, 1998, U""},
        SowiFall{"September 2000 vor dem Sonntag", "2000-09-23T08:00:00", 9, 1, 26, 9, 1999, 0, 1, 24, 9, 2000, U""},
        SowiFall{"September 2000 am Sonntag", "2000-09-24T08:00:00", 9, 1, 26, 9, 1999, -1, 2, 25, 3, 2001, winter}),
    [](const ::testing::TestParamInfo<SowiFall>& info) {
        // Names must be unique within this list only, since Nachholen is part of the full test
        // name.
        std::string n;
        for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST(SowiAus, AutomatikAusAendertNichts) {
    hilfe::neu_starten("1997-03-30T08:00:00");
    UhrDaten& u = uhr_daten;
    u.sw_automatik = 0;
    // A switch-over is due on this very day, so only the disabled automatic can hold it back.
    u.swkenn = 2;
    u.swtag = 30;
    u.swmon = 3;
    u.swjahr = 1997;
    // With the automatic on, `tag` would be set to the DOS date afterwards.
    tag = hilfe::datum(1, 6, 2001);  // left alone
    EXPECT_EQ(sowi().wert, 0);
    EXPECT_EQ(u.swkenn, 2);
    EXPECT_EQ(u.swtag, 30);
    EXPECT_EQ(tag.da_year, 2001);
    EXPECT_EQ(tag.da_mon, 6);
    EXPECT_EQ(tag.da_day, 1);
}

TEST(SowiAus, ResetMitAnderemDatumImTag) {
    // The settings screen steers the first choice through `tag`; later
    // comparisons use the DOS date.
    hilfe::neu_starten("1997-05-15T08:00:00");
    uhr_daten.sw_automatik = 1;
    uhr_daten.so_ende = 10;
    uhr_daten.swkenn = 0;
    // The first choice yields state 2 with 30.3.1997. Compared with the DOS date of 15 May that
    // day has passed, so the state moves on to 1 with 26.10.1997.
    tag = hilfe::datum(15, 1, 1997);  // before spring: winter, next 30.3.1997, already passed today
    // The step made after the reset doesn't count as an hour, because the clock was never on the
    // assumed winter time.
    EXPECT_EQ(sowi().wert, 0);
    EXPECT_EQ(uhr_daten.swkenn, 1);
    EXPECT_EQ(uhr_daten.swtag, 26);
    EXPECT_EQ(uhr_daten.swmon, 10);
    EXPECT_EQ(uhr_daten.swjahr, 1997);
}

TEST(SowiTod, FalscherSommermonatEndetMitCode9) {
    hilfe::neu_starten("1997-05-15T08:00:00");
    uhr_daten.sw_automatik = 1;
    uhr_daten.so_ende = 11;
    uhr_daten.swkenn = 0;
    // sowi() itself only returns the reason. oder_abbrechen turns it into the end of the process,
    // which is why the second call runs in a child.
    EXPECT_EQ(sowi().abbruch, Abbruch::umstellung);
    EXPECT_EXIT(oder_abbrechen(sowi()), ::testing::ExitedWithCode(9), "");
}

TEST(SowiTod, DatumVor1990EndetMitCode1) {
    hilfe::neu_starten("1980-05-15T08:00:00");
    uhr_daten.sw_automatik = 1;
    uhr_daten.so_ende = 9;
    uhr_daten.swkenn = 0;
    // A date before 1990 has a reason of its own and ends with code 1, where the wrong month ends
    // with 9.
    EXPECT_EQ(sowi().abbruch, Abbruch::datum_falsch);
    EXPECT_EXIT(oder_abbrechen(sowi()), ::testing::ExitedWithCode(1), "");
}

}  // namespace
