// The programs on an installed Linux system, on the simulated machine: the
// state directory, the journal line, network time and the key timeout.
#include <sys/stat.h>

#include <filesystem>

#include "tests/scenario/taktboot_fall.h"

namespace taktboot_test {
namespace {

// ---- state directory ---------------------------------------------------------------

struct Schritt {
    std::string programm;
    std::string at;
    std::vector<std::string> argumente;
    std::string keys;
    std::string log;  // the step's whole clock log
    int status = 1;
};

struct ZustandFall {
    const char* name;
    bool verzeichnis_da = true;                 // "zustand/" exists, as the install creates it
    std::map<std::string, std::string> vorher;  // files written first
    std::vector<Schritt> schritte;
    std::map<std::string, std::optional<std::string>> dateien;  // content afterwards; nullopt = missing
    std::map<std::string, std::string> dat_zeilen;              // file -> a line it must hold
    std::string out;                                            // on standard output of the last step
};
void PrintTo(const ZustandFall& f, std::ostream* os) { *os << f.name; }

class Zustandsverzeichnis : public testing::TestWithParam<ZustandFall> {};

TEST_P(Zustandsverzeichnis, Dateien) {
    const ZustandFall& f = GetParam();
    SimVerzeichnis dir;
    if (f.verzeichnis_da) ::mkdir(dir.datei("zustand").c_str(), 0755);
    ::mkdir(dir.datei("anders").c_str(), 0755);
    for (const auto& [name, inhalt] : f.vorher) dir.schreiben(name, inhalt);
    SimLauf lauf;
    for (const Schritt& s : f.schritte) {
        SimAufruf a;
        a.programm = s.programm;
        a.optionen = {"--at", s.at, "--state-dir", "zustand"};
        a.argumente = s.argumente;
        a.keys = s.keys;
        lauf = dir.starten(a);
        SCOPED_TRACE(s.programm + "\nstdout:\n" + lauf.out + "\nstderr:\n" + lauf.err + "\nscreen:\n" + lauf.screen);
        EXPECT_EQ(lauf.status, s.status);
        EXPECT_EQ(lauf.log, s.log);
    }
    dateien_pruefen(dir, f.dateien);
    for (const auto& [name, zeile] : f.dat_zeilen) {
        const auto d = crlf_zeilen(dir.lesen(name));
        EXPECT_NE(std::find(d.begin(), d.end(), zeile), d.end()) << name << " lacks: " << zeile;
    }
    EXPECT_NE(lauf.out.find(f.out), std::string::npos) << lauf.out;
}

// Nothing lands beside the program when the state directory is in use.
const std::map<std::string, std::optional<std::string>> nichts_daneben = {
    {"taktboot.DAT", std::nullopt}, {"taktboot.INI", std::nullopt}, {"taktwart.DAT", std::nullopt}};

std::map<std::string, std::optional<std::string>> mit(std::map<std::string, std::optional<std::string>> m,
                                                      std::map<std::string, std::optional<std::string>> dazu) {
    m.merge(dazu);
    return m;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zustandsverzeichnis,
    testing::Values(
        // The direct program runs first: it creates the settings file the
        // graphical program uses, and an empty INI of its own.
        ZustandFall{.name = "taktboot_zuerst",
                    .schritte = {{"taktboot-sim", "1997-01-14T08:00:00.00", {}, " 2,5{Enter}", ""},
                                 {"taktwart-sim", "1997-01-15T08:00:00.00", {"/a"}, "", "settime 08:00:02.50\n"}},
                    .dateien = mit(nichts_daneben, {{"zustand/taktboot.INI", ""}}),
                    .dat_zeilen = {{"zustand/taktwart.DAT", dat_zeile("Grundwert", {2, 5})},
                                   {"zustand/taktwart.DAT", dat_zeile("Datum", {15, 1, 1997})}}},
        // The graphical program first: the boot run then works on its file.
        ZustandFall{.name = "taktwart_zuerst",
                    .schritte = {{"taktwart-sim", "1997-01-14T08:00:00.00", {"/a"}, " 2,5{Enter}", ""},
                                 {"taktboot-sim", "1997-01-15T08:00:00.00", {}, "", "settime 08:00:02.50\n"}},
                    .dateien = mit(nichts_daneben, {{"zustand/taktboot.INI", ""}}),
                    .dat_zeilen = {{"zustand/taktwart.DAT", dat_zeile("Datum", {15, 1, 1997})}}},
        // "/ini" can still point the boot run at another settings file.
        ZustandFall{
            .name = "ini_zeigt_woandershin",
            .vorher = {{"zustand/taktboot.INI", "anders/prog"}, {"anders/prog.DAT", Dat{.vk = 3, .nk = 0}.text()}},
            .schritte = {{"taktboot-sim", "1997-01-15T08:00:00.00", {}, "", "settime 08:00:03.00\n"}},
            .dateien = mit(nichts_daneben, {{"zustand/taktwart.DAT", std::nullopt}}),
            .dat_zeilen = {{"anders/prog.DAT", dat_zeile("Datum", {15, 1, 1997})}}},
        // A missing state directory: the open error, exit code 9, no file
        // beside the program instead.
        ZustandFall{.name = "verzeichnis_fehlt",
                    .verzeichnis_da = false,
                    .schritte = {{"taktboot-sim", "1997-01-15T08:00:00.00", {}, "", "", 9}},
                    .dateien = nichts_daneben,
                    .out = "\nFehler beim Öffnen der Datei "},
        ZustandFall{.name = "verzeichnis_fehlt_taktwart",
                    .verzeichnis_da = false,
                    .schritte = {{"taktwart-sim", "1997-01-15T08:00:00.00", {"/a"}, " ", "", 9}},
                    .dateien = nichts_daneben,
                    .out = "zustand/taktwart.DAT"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- journal -------------------------------------------------------------------------

class Journal : public testing::TestWithParam<Fall> {};
TEST_P(Journal, Zeile) { fall_pruefen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Faelle, Journal,
    testing::Values(
        // One summary line, never on standard output.
        Fall{.name = "korrektur",
             .e = {.nicht_out = {"korrigiert ("},
                   .err = {"taktboot: Systemzeit um +2,5 s korrigiert (1 Tag seit dem letzten Lauf)\n"}}},
        Fall{.name = "korrektur_negativ",
             .at = "1997-01-17T10:00:00.20",
             .dat = Dat{.vk = -1, .nk = -5},
             .e = {.err = {"taktboot: Systemzeit um -4,5 s korrigiert (3 Tage seit dem letzten Lauf)\n"}}},
        Fall{.name = "heute_schon",
             .at = "1997-01-15T12:00:00.00",
             .dat = Dat{.std = 7, .min = 5, .sec = 9, .tag = 15, .wt = 3},
             .e = {.err = {"taktboot: keine Korrektur: heute schon um 7:05:09 Uhr gelaufen\n"},
                   .nicht_err = {"korrigiert ("}}},
        // A refused clock: the message, and no correction reported.
        Fall{.name = "uhr_verweigert",
             .optionen = {"--clock-denied"},
             .e = {.status = 9,
                   .err = {"taktboot: Die Systemuhr darf nicht gestellt werden (keine Berechtigung).\n"},
                   .nicht_err = {"korrigiert"}}},
        Fall{.name = "korrekturwert_fehlt",
             .dat = Dat{.vk = 0, .nk = 0},
             .e = {.err = {"taktboot: keine Korrektur: der Korrekturwert fehlt, er wird beim nächsten Start wieder "
                           "abgefragt\n"}}},
        Fall{.name = "korrekturwert_eingegeben",
             .dat = Dat{.vk = 0, .nk = 0},
             .keys = "2,5{Enter}",
             .e = {.err = {"taktboot: keine Korrektur: der Korrekturwert wurde eingegeben, er gilt ab morgen\n"}}},
        Fall{.name = "manuell_faellig",
             .dat = Dat{.monstellen = 1, .manuell = 1},
             .e = {.status = 0, .err = {"taktboot: keine Korrektur: das manuelle Stellen der Uhr war fällig\n"}}},
        // Fatal messages, as one line without the leading line ends.
        Fall{.name = "manipuliert",
             .dat = std::nullopt,
             .dateien = {{"taktboot.DAT", "Zeit                99999 0 0 \r\n"}},
             .e = {.status = 9,
                   .err = {"taktboot: Die Datei /", "taktboot.DAT wurde manipuliert, bitte überprüfen.\n"}}},
        Fall{.name = "datum_falsch",
             .dat = Dat{.tag = 16},
             .e = {.status = 1,
                   .err = {"taktboot: Das Datum der Uhr ist falsch eingestellt. Bitte kontrollieren ...\n"}}},
        // A long path is neither cut on standard output nor in the journal.
        Fall{.name = "langer_pfad",
             .dat = std::nullopt,
             .optionen = {"--exe", "/gibt-es-nicht/" + std::string(3000, 'x') + "/taktboot"},
             .e = {.status = 9,
                   .out = {"\nFehler beim Öffnen der Datei /gibt-es-nicht/" + std::string(3000, 'x') +
                           "/taktboot.INI.\nDas Verzeichnis gibt es nicht."},
                   .err = {"taktboot: Fehler beim Öffnen der Datei /gibt-es-nicht/" + std::string(3000, 'x') +
                           "/taktboot.INI. Das Verzeichnis gibt es nicht.\n"}}},
        Fall{.name = "falscher_parameter",
             .dat = std::nullopt,
             .argumente = {"/x"},
             .e = {.status = 9, .err = {"taktboot: Falscher Parameter. [/?]\n"}}},
        // The graphical program's boot road "/a" writes its own line.
        Fall{.name = "taktwart_a",
             .dat = std::nullopt,
             .argumente = {"/a"},
             .dateien = {{"taktwart.DAT", Dat{}.text()}},
             .e = {.dat_datei = "taktwart.DAT",
                   .err = {"taktwart: Systemzeit um +2,5 s korrigiert (1 Tag seit dem letzten Lauf)\n"}},
             .programm = "taktwart-sim"}),
    fall_name);

// ---- network time ----------------------------------------------------------------------

const std::string ntp_text = "\nDie Systemzeit wird über das Netz gestellt (NTP), daher keine Korrektur.\n";
const std::string ntp_journal = "keine Korrektur: die Systemzeit wird über das Netz gestellt (NTP)\n";

class Netzzeit : public testing::TestWithParam<Fall> {};
TEST_P(Netzzeit, KeineKorrektur) { fall_pruefen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Faelle, Netzzeit,
    testing::Values(
        // Nothing set; the run's date saved as the last run.
        Fall{.name = "vier_tage",
             .at = "1997-01-18T08:00:00.00",
             .optionen = {"--ntp-synchronised"},
             .e = {.out = {ntp_text},
                   .nicht_out = {"TAKTWART"},
                   .dat = {{1, dat_zeile("Zeit", {8, 0, 0})},
                           {2, dat_zeile("Datum", {18, 1, 1997})},
                           {3, dat_zeile("Wochentag", {6})},
                           {11, dat_zeile("Grundwert", {2, 5})}},
                   .log = "",
                   .err = {"taktboot: " + ntp_journal}}},
        // Network time keeps the clock: no manual setting either, and the
        // schedule stays for the day network time is switched off.
        Fall{.name = "manuell_faellig",
             .dat = Dat{.monstellen = 1, .manuell = 1},
             .optionen = {"--ntp-synchronised"},
             .e = {.out = {ntp_text},
                   .nicht_out = {"Bitte die aktuelle Zeit"},
                   .dat = {{2, dat_zeile("Datum", {15, 1, 1997})}, {9, dat_zeile("Manuell-Monat", {1})}},
                   .log = ""}},
        Fall{.name = "korrekturwert_fehlt",
             .dat = Dat{.vk = 0, .nk = 0},
             .keys = "2,5{Enter}",
             .optionen = {"--ntp-synchronised"},
             .e = {.out = {ntp_text}, .dat = {{11, dat_zeile("Grundwert", {0, 0})}}, .log = ""}},
        // No summer/winter switch either: the system's time zone does it.
        Fall{.name = "umstelltag",
             .at = "2001-03-25T12:00:00.00",
             .dat = vor_sommerzeit_2001,
             .optionen = {"--ntp-synchronised"},
             .e = {.dat = {{4, dat_zeile("Umstelltag", {25, 3, 2001})}, {5, dat_zeile("sw-Kennung", {2})}}, .log = ""}},
        Fall{.name = "taktwart_a",
             .at = "1997-01-18T08:00:00.00",
             .dat = std::nullopt,
             .argumente = {"/a"},
             .optionen = {"--ntp-synchronised"},
             .dateien = {{"taktwart.DAT", Dat{}.text()}},
             .e = {.out = {ntp_text},
                   .dat = {{2, dat_zeile("Datum", {18, 1, 1997})}},
                   .log = "",
                   .dat_datei = "taktwart.DAT",
                   .err = {"taktwart: " + ntp_journal}},
             .programm = "taktwart-sim"}),
    fall_name);

// The day after network time was switched off, the boot run counts one day,
// not the days network time kept the clock.
TEST(NetzzeitDanach, EinTag) {
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{}.text());
    SimAufruf a;
    a.optionen = {"--at", "1997-01-25T08:00:00.00", "--ntp-synchronised"};
    ASSERT_EQ(dir.starten(a).status, 1);
    a.optionen = {"--at", "1997-01-26T08:00:00.00"};
    const SimLauf lauf = dir.starten(a);
    EXPECT_EQ(lauf.status, 1) << lauf.err;
    EXPECT_EQ(lauf.log, "settime 08:00:02.50\n");
}

// ---- key timeout ---------------------------------------------------------------------

class Tastenfrist : public testing::TestWithParam<Fall> {};
TEST_P(Tastenfrist, Lauf) { fall_pruefen(GetParam()); }

const std::vector<std::string> frist = {"--key-timeout", "300"};

INSTANTIATE_TEST_SUITE_P(
    Faelle, Tastenfrist,
    testing::Values(
        Fall{.name = "taste_vor_der_frist",
             .dat = Dat{.vk = 0, .nk = 0},
             .script = "wait 200000\nkey 2,5{Enter}\n",
             .optionen = frist,
             .e = {.dat = {{11, dat_zeile("Grundwert", {2, 5})}}}},
        // Too late: the Escape road, nothing saved, a clean end.
        Fall{.name = "taste_nach_der_frist",
             .dat = Dat{.vk = 0, .nk = 0},
             .script = "wait 400000\nkey 2,5{Enter}\n",
             .optionen = frist,
             .e = {.dat_unveraendert = true, .err = {"der Korrekturwert fehlt, er wird beim nächsten Start wieder"}}},
        // The time counts from the last key.
        Fall{.name = "frist_ab_der_letzten_taste",
             .dat = Dat{.vk = 0, .nk = 0},
             .script = "wait 200000\nkey 2\nwait 250000\nkey ,5{Enter}\n",
             .optionen = frist,
             .e = {.dat = {{11, dat_zeile("Grundwert", {2, 5})}}}},
        // Every later wait ends too: the welcome key, then the prompt.
        Fall{.name = "erster_start",
             .dat = std::nullopt,
             .script = "wait 7200000\nkey x\n",
             .optionen = frist,
             .e = {.dat = {{11, dat_zeile("Grundwert", {0, 0})}}}},
        // Without a timeout the same run still waits when the limit stops it.
        Fall{.name = "ohne_frist", .dat = std::nullopt, .script = "wait 7200000\nkey x\n", .e = {.status = 99}},
        // The manual setting's time dialog: nothing set, the setting's end.
        Fall{.name = "manuell",
             .dat = Dat{.monstellen = 1, .manuell = 1},
             .script = "wait 400000\nkey 10{Enter}\n",
             .optionen = frist,
             .e = {.status = 0, .dat = {{9, dat_zeile("Manuell-Monat", {2})}}, .log = ""}}),
    fall_name);

}  // namespace
}  // namespace taktboot_test
