// The books of the correction: random sequences of boot runs, daily runs and
// settings-screen saves on one shared settings file, at moments drawn towards
// the edges of a day (its last and first seconds, month and year ends, leap
// days, both switch nights, the end of 2099), with base and extra values of
// both signs and nobody at the keys. A model of its own counts the calendar
// days between the runs' readings; every run must move the clock by exactly
// base value x days + extra value (+ the switch hour once), set the date that
// goes with it, and never leave the clock a day or an hour off.
//
// TAKTWART_BUCH_SEEDS=N runs N sequences (default 30), TAKTWART_BUCH_SEED=S
// just sequence S; a failure names its seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "tests/scenario/taktwart_klick_hilfe.h"
#include "tests/scenario/tage_1970.h"

namespace {

constexpr long long HUND_TAG = 8640000;
constexpr long long HUND_STUNDE = 360000;

struct Datum {
    int j, m, t;
};

Datum datum_von(long long tage) {
    long long z = tage + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097, doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int t = static_cast<int>(doy - (153 * mp + 2) / 5 + 1), m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, t};
}

long long tage(const Datum& d) { return tage_1970::tage_seit_1970(d.j, d.m, d.t); }
long long tag_von(long long hund) { return hund >= 0 ? hund / HUND_TAG : (hund - HUND_TAG + 1) / HUND_TAG; }
int wochentag(long long tage) { return static_cast<int>(((tage + 3) % 7 + 7) % 7) + 1; }  // 1 = Montag

// The last Sunday of month m in year j, as days since 1970.
long long letzter_sonntag(int j, int m) {
    const int laenge = m == 10 || m == 3 ? 31 : 30;
    long long t = tage({j, m, laenge});
    while (wochentag(t) != 7) --t;
    return t;
}

// Summer time (the summer ends in October): from the last Sunday of March up
// to the last Sunday of October, both by date.
bool sommer(long long tag) {
    const int j = datum_von(tag).j;
    return tag >= letzter_sonntag(j, 3) && tag < letzter_sonntag(j, 10);
}

std::string at_text(long long hund) { return tage_1970::zeit_text_hund(hund); }

std::string zeit_text(long long hund) {
    const long long r = hund - tag_von(hund) * HUND_TAG;
    char p[32];
    std::snprintf(p, sizeof p, "%02lld:%02lld:%02lld.%02lld", r / HUND_STUNDE, r / 6000 % 60, r / 100 % 60, r % 100);
    return p;
}

std::string datum_text(long long hund) {
    const Datum d = datum_von(tag_von(hund));
    char p[32];
    std::snprintf(p, sizeof p, "%02d.%02d.%04d", d.t, d.m, d.j);
    return p;
}

// The model of the books.
struct Buch {
    long long uhr = 0;    // the clock now, hundredths
    long long letzt = 0;  // the day the last correction counted to
    int grund = 0;        // tenths a day
    int zusatz = 0;       // seconds a run
    int ohneanz = 0;
    int automatik = 0;
    bool sommer_stand = false;  // the switch state as last saved
};

klick::Dat anfang(const Buch& b) {
    const long long d0 = b.letzt;
    const Datum d = datum_von(d0);
    klick::Dat dat;
    dat.tag = d.t, dat.mon = d.m, dat.jahr = d.j, dat.wt = wochentag(d0);
    dat.std = 12, dat.min = 0, dat.sec = 0;
    long long naechster;
    if (sommer(d0)) {
        naechster = letzter_sonntag(d.j, 10);
        dat.swkenn = 1;
    } else {
        naechster = d0 < letzter_sonntag(d.j, 3) ? letzter_sonntag(d.j, 3) : letzter_sonntag(d.j + 1, 3);
        dat.swkenn = 2;
    }
    const Datum s = datum_von(naechster);
    dat.swtag = s.t, dat.swmon = s.m, dat.swjahr = s.j;
    dat.so_ende = 10;
    dat.automatik = b.automatik;
    dat.monstellen = d.m;  // not due before next month; the manual setting stays off anyway
    dat.vk = b.grund / 10, dat.nk = b.grund % 10;
    dat.zus = b.zusatz;
    dat.ohneanz = b.ohneanz;
    return dat;
}

// A moment after the clock `uhr`, drawn towards the edges.
long long naechste_lesung(std::mt19937_64& z, long long uhr) {
    auto zahl = [&](long long von, long long bis) { return std::uniform_int_distribution<long long>(von, bis)(z); };
    const long long heute = tag_von(uhr);
    const Datum d = datum_von(heute);
    // The last or first seconds of a day (hundredths below .90: the few
    // milliseconds a run takes before it reads the clock stay in its second).
    auto kante = [&](long long tag) {
        return zahl(0, 1) == 0 ? tag * HUND_TAG - zahl(1, 6) * 100 + zahl(0, 89)
                               : tag * HUND_TAG + zahl(0, 3) * 100 + zahl(0, 89);
    };
    long long ziel = 0;
    switch (zahl(0, 29) / 3 + (zahl(0, 3) == 0 && zahl(0, 9) == 0 ? 10 : 0)) {
        case 0:
        case 1:
            ziel = uhr + zahl(100, 60000);  // a second to ten minutes
            break;
        case 2:
        case 3:
            ziel = kante(heute + zahl(0, 3));
            break;
        case 4: {  // a month's end
            const Datum n = d.m == 12 ? Datum{d.j + 1, 1, 1} : Datum{d.j, d.m + 1, 1};
            ziel = kante(tage(n) + zahl(0, 1) * 31);
            break;
        }
        case 5: {  // a switch night, spring or autumn
            long long sonntag = letzter_sonntag(d.j, zahl(0, 1) == 0 ? 3 : 10);
            if (sonntag * HUND_TAG + HUND_TAG <= uhr) sonntag = letzter_sonntag(d.j + 1, zahl(0, 1) == 0 ? 3 : 10);
            static const long long zeiten[] = {30 * 6000,        119 * 6000 + 5900, 150 * 6000,
                                               180 * 6000 + 100, 1410 * 6000,       1439 * 6000 + 5850};
            ziel = sonntag * HUND_TAG + zeiten[zahl(0, 5)];
            break;
        }
        case 6: {  // the end of February in a leap year
            int j = d.j;
            while (!((j % 4 == 0 && j % 100 != 0) || j % 400 == 0)) ++j;
            ziel = kante(tage({j, 2, static_cast<int>(zahl(28, 29))}) + zahl(0, 1));
            break;
        }
        case 7:  // a year's end
            ziel = kante(tage({d.j + static_cast<int>(zahl(0, 1)), 12, 31}) + zahl(0, 1));
            break;
        case 8:
            ziel = uhr + zahl(1, 400) * HUND_TAG + zahl(0, HUND_TAG - 1);  // days off
            break;
        case 9:
            ziel = kante(heute + zahl(1, 40));
            break;
        default:  // the last days the programs accept
            ziel = kante(tage({2099, 12, static_cast<int>(zahl(29, 31))}) + zahl(0, 1));
            break;
    }
    if (ziel <= uhr) ziel = uhr + zahl(100, 30000);
    return ziel;
}

std::string letzte_zeile(const std::string& log, const char* art) {
    std::string letzte;
    std::istringstream s(log);
    for (std::string z; std::getline(s, z);)
        if (z.rfind(art, 0) == 0) letzte = z.substr(std::string(art).size());
    return letzte;
}

struct Ausgang {
    int laeufe = 0, korrekturen = 0;
    int vorwaerts = 0, rueckwaerts = 0;  // corrections over midnight
    int sommer = 0, winter = 0;          // switch hours applied
    int schalttag = 0, jahresende = 0;   // readings on 29.2., on 31.12. or 1.1.
    int zu_spaet = 0;                    // corrections the clock's last year refused
    long long summe = 0, erwartet = 0;
};

// One sequence; false at its first fault (reported with the seed).
bool folge(uint64_t seed, Ausgang& a) {
    std::mt19937_64 z(seed);
    auto zahl = [&](long long von, long long bis) { return std::uniform_int_distribution<long long>(von, bis)(z); };
    Buch b;
    const int vz = zahl(0, 1) == 0 ? 1 : -1;
    b.grund = vz * static_cast<int>(zahl(0, 3) == 0 ? zahl(100, 999) : zahl(1, 99));
    b.zusatz = static_cast<int>(zahl(-5, 5));
    b.ohneanz = zahl(0, 2) == 0 ? -1 : static_cast<int>(zahl(0, 1));
    b.automatik = static_cast<int>(zahl(0, 1));
    b.letzt = tage({static_cast<int>(zahl(1990, 2098)), static_cast<int>(zahl(1, 12)), static_cast<int>(zahl(1, 28))});
    b.sommer_stand = sommer(b.letzt);
    b.uhr = b.letzt * HUND_TAG + 12 * HUND_STUNDE;

    SimVerzeichnis dir;
    dir.schreiben("taktwart.DAT", klick::dat_text(anfang(b)));
    dir.schreiben("ja.script", "wait 300\nclick 340 177\nwait 500\n" + klick::ende_ja());

    for (int schritt = 0; schritt < 20; ++schritt) {
        const long long lesung = naechste_lesung(z, b.uhr);
        if (datum_von(tag_von(lesung)).j > 2099) break;
        const int art = static_cast<int>(zahl(0, 19));  // 0..11 boot, 12..16 daily, 17..19 screen
        SimAufruf aufruf;
        aufruf.optionen = {"--state-dir", dir.pfad(), "--at", at_text(lesung), "--limit", "600"};
        std::ostringstream was;
        was << "seed " << seed << ", step " << schritt << ": ";
        if (art >= 17) {
            aufruf.programm = "taktwart-sim";
            aufruf.optionen.insert(aufruf.optionen.end(), {"--script", dir.datei("ja.script")});
            was << "settings screen at " << at_text(lesung);
        } else {
            if (art >= 12) aufruf.argumente = {"--taeglich"};
            was << (art >= 12 ? "daily run" : "boot run") << " at " << at_text(lesung) << ", base " << b.grund
                << " tenths, extra " << b.zusatz << ", report " << b.ohneanz << ", automatic " << b.automatik
                << ", last counted " << at_text(b.letzt * HUND_TAG).substr(0, 10);
        }
        const SimLauf l = dir.starten(aufruf);
        ++a.laeufe;
        const std::string fehler = was.str() + "\nstdout:\n" + l.out + "\nstderr:\n" + l.err + "\nclock log:\n" + l.log;

        if (art >= 17) {
            if (l.status != 0 || !l.log.empty()) {
                ADD_FAILURE() << fehler;
                return false;
            }
            if (b.zusatz < 9999) ++b.zusatz;
            b.uhr = lesung + 400;
            continue;
        }

        const long long heute = tag_von(lesung);
        const int dt = static_cast<int>(heute - b.letzt);
        const bool taeglich = art >= 12;
        long long erwartet_neu = -1;  // -1: the clock is not set
        int status = 1;
        bool gespeichert = false;
        int stunde = 0;
        if (dt < 0) {
            status = 1;  // the clock is behind the last run: no correction
        } else if (dt == 0 && (taeglich || b.ohneanz >= 0)) {
            status = 1;  // the day is done
        } else {
            stunde = b.automatik == 1 ? (sommer(heute) ? 1 : 0) - (b.sommer_stand ? 1 : 0) : 0;
            const long long gang = 10LL * b.grund * dt + 100LL * b.zusatz;
            const long long neu = lesung + gang + stunde * HUND_STUNDE;
            if (datum_von(tag_von(neu)).j > 2099) {
                status = 9;  // the clock takes no later year: nothing set, nothing saved
                ++a.zu_spaet;
            } else {
                erwartet_neu = neu;
                gespeichert = true;
                a.erwartet += gang + stunde * HUND_STUNDE;
            }
        }
        if (l.status != status) {
            ADD_FAILURE() << "exit " << l.status << ", expected " << status << "\n" << fehler;
            return false;
        }
        if (erwartet_neu < 0) {
            if (!l.log.empty()) {
                ADD_FAILURE() << "the clock was set\n" << fehler;
                return false;
            }
            b.uhr = lesung + 100;
            continue;
        }
        // Time and date as the books give them: never a day or an hour off.
        const std::string zeit = letzte_zeile(l.log, "settime ");
        const std::string datum = letzte_zeile(l.log, "setdate ");
        const bool neuer_tag = tag_von(erwartet_neu) != heute;
        if (zeit != zeit_text(erwartet_neu) || datum != (neuer_tag ? datum_text(erwartet_neu) : "")) {
            ADD_FAILURE() << "expected settime " << zeit_text(erwartet_neu)
                          << (neuer_tag ? " setdate " + datum_text(erwartet_neu) : "") << " (" << dt << " days, hour "
                          << stunde << ")\n"
                          << fehler;
            return false;
        }
        ++a.korrekturen;
        a.summe += erwartet_neu - lesung;
        if (neuer_tag) ++(tag_von(erwartet_neu) > heute ? a.vorwaerts : a.rueckwaerts);
        if (stunde != 0) ++(stunde > 0 ? a.sommer : a.winter);
        const Datum h = datum_von(heute);
        if (h.m == 2 && h.t == 29) ++a.schalttag;
        if ((h.m == 12 && h.t == 31) || (h.m == 1 && h.t == 1)) ++a.jahresende;
        if (gespeichert) {
            b.letzt = heute;
            if (b.automatik == 1) b.sommer_stand = sommer(heute);
        }
        b.uhr = erwartet_neu + (b.ohneanz > 0 && !taeglich ? b.ohneanz * 100 : 0) + 50;
    }
    return true;
}

TEST(Buchfuehrung, JederKalendertagGenauEinmal) {
    long long anzahl = 30;
    uint64_t erster = 1;
    if (const char* n = std::getenv("TAKTWART_BUCH_SEEDS")) anzahl = std::atoll(n);
    if (const char* s = std::getenv("TAKTWART_BUCH_SEED")) {
        erster = std::strtoull(s, nullptr, 10);
        anzahl = 1;
    }
    Ausgang a;
    int falsch = 0;
    for (uint64_t seed = erster; seed < erster + static_cast<uint64_t>(anzahl); ++seed)
        if (!folge(seed, a)) ++falsch;
    EXPECT_EQ(a.summe, a.erwartet);
    std::printf(
        "books: %lld sequences, %d runs, %d corrections (%d over midnight forward, %d back; %d to summer, %d to "
        "winter time; %d on 29.2., %d on 31.12./1.1.; %d refused at the end of 2099), %d failed\n",
        anzahl, a.laeufe, a.korrekturen, a.vorwaerts, a.rueckwaerts, a.sommer, a.winter, a.schalttag, a.jahresende,
        a.zu_spaet, falsch);
}

}  // namespace
