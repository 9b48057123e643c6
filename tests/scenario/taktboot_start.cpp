// Start-up of taktboot on the simulated machine: command line, INI file and
// the choice of the DAT file, the first run, the "/ini" dialog.
#include <sys/stat.h>

#include <filesystem>

#include "tests/scenario/taktboot_fall.h"

namespace taktboot_test {
namespace {

const std::map<std::string, std::optional<std::string>> keine_dateien = {{"taktboot.INI", std::nullopt},
                                                                         {"taktboot.DAT", std::nullopt}};

// The arguments are checked before anything is read or created.
class TaktbootAufruf : public testing::TestWithParam<Fall> {};
TEST_P(TaktbootAufruf, Lauf) { fall_pruefen(GetParam()); }

const Erwartung hilfe{
    .status = 1,
    .out = {"\n\n Parameter: [/? /ini]\n",
            "\n /?\t... diese Hilfe.\n /ini\t... es kann der Name des Oberflächen-Files angegeben werden. Damit ist\n"
            "\t    es möglich, mit beiden Programmen auf eine gemeinsame DAT-Datei\n\t    zuzugreifen.\n\n"
            " \t... zur Benutzung in der AUTOEXEC.BAT."},
    .bild = {{1, 1, " TAKTWART      Version 4.00"},
             {3, 1, " Parameter: [/? /ini]"},
             {5, 1, " /?     ... diese Hilfe."}},
    .dateien = keine_dateien};

// The Linux usage: a text of its own, the screen not cleared before it.
const Erwartung hilfe_linux{.status = 0,
                            .out = {"Aufruf:\n taktboot [OPTION]\n"},
                            .nicht_out = {"Parameter: [/? /ini]"},
                            .dateien = keine_dateien};

INSTANTIATE_TEST_SUITE_P(
    Faelle, TaktbootAufruf,
    testing::Values(Fall{.name = "hilfe", .dat = std::nullopt, .argumente = {"/?"}, .e = hilfe},
                    Fall{.name = "fragezeichen_allein", .dat = std::nullopt, .argumente = {"?"}, .e = hilfe},
                    // The Linux conventions: a usage text of its own, a successful end.
                    Fall{.name = "help_lang", .dat = std::nullopt, .argumente = {"--help"}, .e = hilfe_linux},
                    Fall{.name = "help_kurz", .dat = std::nullopt, .argumente = {"-h"}, .e = hilfe_linux},
                    Fall{.name = "help_gross_ist_falsch",
                         .dat = std::nullopt,
                         .argumente = {"--HELP"},
                         .e = {.status = 2,
                               .nicht_out = {"Falscher Parameter"},
                               .dateien = keine_dateien,
                               .err = {"taktboot: unbekannte Option „--HELP“\n"}}},
                    Fall{.name = "ini_gross_ist_falsch",
                         .dat = std::nullopt,
                         .argumente = {"/INI"},
                         .e = {.status = 9, .out = {"\n Falscher Parameter. [/?]\n"}, .dateien = keine_dateien}},
                    Fall{.name = "unbekannt",
                         .dat = std::nullopt,
                         .argumente = {"/a"},
                         .e = {.status = 9, .out = {"\n Falscher Parameter. [/?]\n"}, .dateien = keine_dateien}},
                    Fall{.name = "zwei_argumente_ohne_hilfe",
                         .dat = std::nullopt,
                         .argumente = {"/?", "/ini"},
                         .e = {.status = 1,
                               .out = {"\nZu viele Parameter...\n"},
                               .nicht_out = {"Hilfe"},
                               .dateien = keine_dateien}}),
    fall_name);

// Which DAT file a start works on, by the INI file.
const Dat graphik{.vk = 3, .nk = 0};

class TaktbootIni : public testing::TestWithParam<Fall> {};
TEST_P(TaktbootIni, Lauf) { fall_pruefen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Faelle, TaktbootIni,
    testing::Values(
        Fall{.name = "fehlt_wird_leer_angelegt",
             .e = {.log = "settime 08:00:02.50\n", .dateien = {{"taktboot.INI", ""}}}},
        Fall{.name = "nennt_das_graphikprogramm",
             .dateien = {{"taktboot.INI", "taktwart"}, {"taktwart.DAT", graphik.text()}},
             .e = {.dat = {{1, dat_zeile("Zeit", {8, 0, 3})}},
                   .log = "settime 08:00:03.00\n",
                   .dat_datei = "taktwart.DAT",
                   .dateien = {{"taktboot.DAT", Dat{}.text()}, {"taktboot.INI", "taktwart"}}}},
        Fall{.name = "nur_das_erste_wort_zaehlt",
             .dateien = {{"taktboot.INI", "\r\n  taktwart weiteres\r\nzeug"}, {"taktwart.DAT", graphik.text()}},
             .e = {.log = "settime 08:00:03.00\n", .dat_datei = "taktwart.DAT"}},
        Fall{.name = "genannte_dat_geloescht",
             .dateien = {{"taktboot.INI", "taktwart"}},
             .e = {.dat = {{1, dat_zeile("Zeit", {8, 0, 2})}},
                   .log = "settime 08:00:02.50\n",
                   .dateien = {{"taktwart.DAT", std::nullopt}}}},
        // Falls back to its own file and creates it on this first run.
        Fall{.name = "genannte_dat_geloescht_eigene_fehlt",
             .dat = std::nullopt,
             .dateien = {{"taktboot.INI", "taktwart"}},
             .e = {.out = {"Hinweis: vgl. /? bzw. /ini zur gemeinsamen DAT-Datei."},
                   .dat = {{11, dat_zeile("Grundwert", {0, 0})}},
                   .log = "",
                   .dateien = {{"taktwart.DAT", std::nullopt}}}},
        // Started as Tb.Exe: DAT and INI file take the stem without ".EXE".
        Fall{.name = "programm_mit_exe",
             .dat = std::nullopt,
             .optionen = {"--exe", "./Tb.Exe"},
             .dateien = {{"Tb.DAT", Dat{}.text()}},
             .e = {.dat = {{1, dat_zeile("Zeit", {8, 0, 2})}},
                   .log = "settime 08:00:02.50\n",
                   .dat_datei = "Tb.DAT",
                   .dateien = {{"Tb.INI", ""}, {"Tb.Exe.INI", std::nullopt}, {"taktboot.INI", std::nullopt}}}},
        // Larger than any INI file the program writes: damage, nothing set.
        Fall{.name = "sehr_langes_wort",
             .dateien = {{"taktboot.INI", std::string(100000, 'a')}},
             .e = {.status = 9, .out = {"taktboot.INI wurde manipuliert"}, .dat_unveraendert = true, .log = ""}},
        // Paths are case-sensitive: TAKTWART.DAT is not taktwart.DAT.
        Fall{.name = "gross_klein_zaehlt",
             .dateien = {{"taktboot.INI", "TAKTWART"}, {"taktwart.DAT", graphik.text()}},
             .e = {.log = "settime 08:00:02.50\n"}}),
    fall_name);

// A directory where a file is expected: an unreadable INI is an error, a
// directory named like the graphical program's DAT file is no DAT file.
TEST(TaktbootIniDatei, VerzeichnisStattDatei) {
    {
        SimVerzeichnis dir;
        dir.schreiben("taktboot.DAT", Dat{}.text());
        std::filesystem::create_directory(dir.datei("taktboot.INI"));
        SimLauf lauf = dir.starten({});
        EXPECT_EQ(lauf.status, 9);
        EXPECT_NE(lauf.out.find("\nFehler beim Öffnen der Datei " + dir.datei("taktboot.INI") + "."), std::string::npos)
            << lauf.out;
        EXPECT_EQ(dir.lesen("taktboot.DAT"), Dat{}.text());
    }
    {
        SimVerzeichnis dir;
        dir.schreiben("taktboot.DAT", Dat{}.text());
        dir.schreiben("taktboot.INI", "taktwart");
        std::filesystem::create_directory(dir.datei("taktwart.DAT"));
        SimLauf lauf = dir.starten({});
        EXPECT_EQ(lauf.status, 1) << lauf.out;
        EXPECT_EQ(lauf.log, "settime 08:00:02.50\n");
    }
}

// A pipe named like the graphical program's DAT file is no DAT file either,
// and looking at it must not wait for a writer: at start-up the run falls
// back to its own file, the "/ini" dialog reports the file as missing.
TEST(TaktbootIniDatei, PipeStattDatei) {
    {
        SimVerzeichnis dir;
        dir.schreiben("taktboot.DAT", Dat{}.text());
        dir.schreiben("taktboot.INI", "gw");
        ASSERT_EQ(::mkfifo(dir.datei("gw.DAT").c_str(), 0644), 0);
        SimLauf lauf = dir.starten({});
        EXPECT_EQ(lauf.status, 1) << lauf.out << lauf.err;
        EXPECT_EQ(lauf.log, "settime 08:00:02.50\n");
        EXPECT_EQ(crlf_zeilen(dir.lesen("taktboot.DAT"))[0], dat_zeile("Zeit", {8, 0, 2}));
    }
    {
        SimVerzeichnis dir;
        ASSERT_EQ(::mkfifo(dir.datei("gw.DAT").c_str(), 0644), 0);
        SimAufruf a;
        a.argumente = {"/ini"};
        a.keys = "gw{Enter}";
        SimLauf lauf = dir.starten(a);
        EXPECT_EQ(lauf.status, 9) << lauf.err;
        EXPECT_NE(lauf.out.find("\nKeine Datei gw.DAT gefunden. \nBitte "), std::string::npos) << lauf.out;
        EXPECT_EQ(dir.lesen("taktboot.INI"), "gw");
    }
}

// First run in an empty directory, for several cursor rows: the welcome
// window opens below the cursor (or scrolls), INI and DAT are created.
struct ErsterStart {
    int cursor;
    int oben;     // frame's top row on the screen at the key wait
    int hinweis;  // row of the "Hinweis" line
};

void PrintTo(const ErsterStart& p, std::ostream* os) { *os << "cursor row " << p.cursor; }

class TaktbootErstlauf : public testing::TestWithParam<ErsterStart> {};

TEST_P(TaktbootErstlauf, WillkommenUndNeueDatei) {
    const ErsterStart p = GetParam();
    SimVerzeichnis dir;
    SimAufruf a;
    a.optionen = {"--cursor-row", std::to_string(p.cursor)};
    a.script = "wait 10\nscreen willkommen.txt\nkey x\n";
    SimLauf lauf = dir.starten(a);
    // The correction value is asked for next; input has ended, so that is ESC.
    EXPECT_EQ(lauf.status, 1);

    SimLauf bild;
    bild.screen = dir.lesen("willkommen.txt");
    const auto z = bild.screen_zeilen();
    SCOPED_TRACE(bild.screen);
    auto steht = [&z](int zeile, int spalte, const std::string& text) {
        EXPECT_EQ(spalten(z[zeile - 1], spalte, utf8_laenge(text)), text) << "row " << zeile;
    };
    steht(p.oben, 1, "┌─");
    steht(p.oben, 78, "─┐");
    steht(p.oben + 11, 1, "└");
    steht(p.oben + 2, 4, "Willkommen zum Programm TAKTWART.EXE (Direkt-Version).");
    steht(p.oben + 4, 4, "Die Datei " + dir.datei("taktboot.DAT") + " wurde erzeugt,");
    EXPECT_NE(bild.screen.find("--- Taste ---"), std::string::npos);
    steht(p.hinweis, 1, "Hinweis: vgl. /? bzw. /ini zur gemeinsamen DAT-Datei.");
    EXPECT_NE(lauf.out.find("\nHinweis: vgl. /? bzw. /ini zur gemeinsamen DAT-Datei.\n"), std::string::npos);

    EXPECT_TRUE(dir.gibt_es("taktboot.INI"));
    EXPECT_EQ(dir.lesen("taktboot.INI"), "");
    // Initial values, this run's time and date, weekday 0 and the next switch
    // day; the automatic itself is stored as off.
    EXPECT_EQ(dir.lesen("taktboot.DAT"), (Dat{.tag = 15, .wt = 0, .monstellen = 0, .vk = 0, .nk = 0}.text()));
    EXPECT_EQ(lauf.log, "");
}

INSTANTIATE_TEST_SUITE_P(Faelle, TaktbootErstlauf,
                         testing::Values(ErsterStart{1, 2, 15}, ErsterStart{5, 6, 19}, ErsterStart{20, 11, 24}),
                         [](const testing::TestParamInfo<ErsterStart>& i) {
                             return "zeile_" + std::to_string(i.param.cursor);
                         });

// Colours at exit of a first run from row 1: the prompt for the correction
// value has scrolled the welcome window up one row and opened below it.
TEST(TaktbootErsterStart, Farben) {
    SimVerzeichnis dir;
    SimAufruf a;
    a.keys = "x";
    SimLauf lauf = dir.starten(a);
    ASSERT_EQ(lauf.status, 1);
    std::istringstream s(lauf.attrs);
    std::vector<std::string> attrs;
    for (std::string l; std::getline(s, l);) attrs.push_back(l);
    ASSERT_EQ(attrs.size(), 25u);
    const auto z = lauf.screen_zeilen();
    EXPECT_EQ(spalten(z[2], 4, 10), "Willkommen");
    EXPECT_EQ(attrs[2].substr(3 * 2, 2), "3A");  // light green on cyan
    EXPECT_EQ(spalten(z[19], 4, 24), "ESC: dieses Feld kommt b");
    EXPECT_EQ(attrs[19].substr(3 * 2, 2), "3B");  // light cyan on cyan
}

// First run with a correction value, then the next boot corrects with it.
TEST(TaktbootErsterStart, MitKorrekturwert) {
    SimVerzeichnis dir;
    SimAufruf a;
    a.optionen = {"--at", "1997-01-14T08:00:00.00"};
    a.keys = "x2.5";
    SimLauf lauf = dir.starten(a);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.log, "");
    const auto d = crlf_zeilen(dir.lesen("taktboot.DAT"));
    ASSERT_EQ(d.size(), 15u);
    EXPECT_EQ(d[10], dat_zeile("Grundwert", {2, 5}));
    EXPECT_EQ(d[8], dat_zeile("Manuell-Monat", {2}));
}

// The "/ini" dialog: yellow on cyan window, the typed name stored as typed,
// always exit 9.
class TaktbootIniDialog : public testing::TestWithParam<Fall> {};
TEST_P(TaktbootIniDialog, Lauf) { fall_pruefen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Faelle, TaktbootIniDialog,
    testing::Values(
        Fall{.name = "dat_vorhanden",
             .dat = std::nullopt,
             .keys = "GrafikProg{Enter}",
             .argumente = {"/ini"},
             .dateien = {{"GrafikProg.DAT", graphik.text()}},
             .e = {.status = 9,
                   .nicht_out = {"Keine Datei"},
                   .bild = {{2, 1, "┌─"},
                            {4, 4, "Bitte den Namen der Bedienungsoberfläche-EXE-Datei angeben."},
                            {6, 4, "GrafikProg"},
                            {8, 1, "└"}},
                   .attrs = {{4, 4, "3E"}, {2, 1, "3E"}},
                   .dateien = {{"taktboot.INI", "GrafikProg"},
                               {"taktboot.DAT", std::nullopt},
                               {"GrafikProg.DAT", graphik.text()}}}},
        Fall{.name = "nur_das_programm",
             .dat = std::nullopt,
             .keys = "gw{Enter}",
             .argumente = {"/ini"},
             .dateien = {{"gw", "#!/bin/sh\n"}},
             .e = {.status = 9,
                   .out = {"\nKeine Datei gw.DAT gefunden. \nDaher zuerst gw zum Programmieren starten."},
                   .dateien = {{"taktboot.INI", "gw"}}}},
        Fall{.name = "nichts_gefunden",
             .dat = std::nullopt,
             .keys = "gw{Enter}",
             .argumente = {"/ini"},
             .e = {.status = 9,
                   .out = {"\nKeine Datei gw.DAT gefunden. \nBitte /", "/taktboot /ini nochmal benutzen."},
                   .dateien = {{"taktboot.INI", "gw"}}}},
        Fall{.name = "gross_klein_bleibt",
             .dat = std::nullopt,
             .keys = "GW{Enter}",
             .argumente = {"/ini"},
             .dateien = {{"gw.DAT", graphik.text()}},
             .e = {.status = 9, .out = {"\nKeine Datei GW.DAT gefunden. \n"}, .dateien = {{"taktboot.INI", "GW"}}}},
        // An empty line empties the INI file: back to the own DAT file.
        Fall{.name = "leere_zeile",
             .dat = std::nullopt,
             .keys = "{Enter}",
             .argumente = {"/ini"},
             .dateien = {{"taktboot.INI", "gw"}},
             .e = {.status = 9, .out = {"\nKeine Datei .DAT gefunden. \nBitte "}, .dateien = {{"taktboot.INI", ""}}}},
        // The name typed with an umlaut reaches the file system as UTF-8.
        Fall{.name = "umlaut_im_namen",
             .dat = std::nullopt,
             .keys = "gräf{Enter}",
             .argumente = {"/ini"},
             .e = {.status = 9, .out = {"\nKeine Datei gräf.DAT gefunden. \n"}, .dateien = {{"taktboot.INI", "gräf"}}}},
        // Input that ends before Enter typed nothing: the INI file is kept.
        Fall{.name = "eingabe_zu_ende",
             .dat = std::nullopt,
             .keys = "ne",
             .argumente = {"/ini"},
             .dateien = {{"taktboot.INI", "gw"}},
             .e = {.status = 9, .nicht_out = {"Keine Datei"}, .dateien = {{"taktboot.INI", "gw"}}}},
        Fall{.name = "korrigiert_getippt",
             .dat = std::nullopt,
             .keys = "gx{BS}w{Enter}",
             .argumente = {"/ini"},
             .dateien = {{"gw.DAT", graphik.text()}},
             .e = {.status = 9, .nicht_out = {"Keine Datei"}, .dateien = {{"taktboot.INI", "gw"}}}}),
    fall_name);

// After "/ini" the next normal start reads and writes the named DAT file.
TEST(TaktbootIniFolge, NaechsterStartNimmtDieGenannteDatei) {
    SimVerzeichnis dir;
    dir.schreiben("gw.DAT", Dat{}.text());
    SimAufruf ini;
    ini.argumente = {"/ini"};
    ini.keys = "gw{Enter}";
    ASSERT_EQ(dir.starten(ini).status, 9);

    SimLauf lauf = dir.starten({});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.log, "settime 08:00:02.50\n");
    EXPECT_EQ(crlf_zeilen(dir.lesen("gw.DAT"))[0], dat_zeile("Zeit", {8, 0, 2}));
    EXPECT_FALSE(dir.gibt_es("taktboot.DAT"));
}

// In the installed state directory (setgid, owned by the settings' group) the
// INI file is root's alone: after "/ini" as root it is still root:root 0644,
// whether it was there or "/ini" made it.
TEST(TaktbootIniFolge, IniBleibtRootsImGruppenverzeichnis) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the directory to a group";
    for (const bool vorher : {true, false}) {
        SimVerzeichnis dir;
        const std::string zustand = dir.datei("zustand");
        ASSERT_EQ(::mkdir(zustand.c_str(), 0755), 0);
        ASSERT_EQ(::chown(zustand.c_str(), 0, 2), 0);
        ASSERT_EQ(::chmod(zustand.c_str(), 02775), 0);
        dir.schreiben("zustand/taktwart.DAT", Dat{}.text());
        if (vorher) {
            dir.schreiben("zustand/taktboot.INI", "");
            ASSERT_EQ(::chown(dir.datei("zustand/taktboot.INI").c_str(), 0, 0), 0);
            ASSERT_EQ(::chmod(dir.datei("zustand/taktboot.INI").c_str(), 0644), 0);
        }
        SimAufruf ini;
        ini.optionen = {"--state-dir", zustand};
        ini.argumente = {"/ini"};
        ini.keys = "gw{Enter}";
        ASSERT_EQ(dir.starten(ini).status, 9);
        struct stat st {};
        ASSERT_EQ(::stat(dir.datei("zustand/taktboot.INI").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << vorher;
        EXPECT_EQ(st.st_gid, 0u) << vorher;
        EXPECT_EQ(st.st_mode & 07777, 0644u) << vorher;
        EXPECT_EQ(dir.lesen("zustand/taktboot.INI"), "gw");
    }
}

}  // namespace
}  // namespace taktboot_test
