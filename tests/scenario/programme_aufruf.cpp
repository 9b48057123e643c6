// One convention for the three programs beside the DOS ones: --help, -h,
// --version and -V end with exit code 0; the version line names the program
// and the project's version; --help is a usage text of its own (options, DOS
// parameters, exit codes, the man page) ending with a newline; "/?" is the
// DOS help (exit code 1 in the two DOS programs), also ending with one. An
// unknown option, or a word after an option that takes none, is a wrong call:
// named on standard error with the pointer to --help, exit code 2. DOS
// parameters keep their own messages and codes.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "tests/scenario/sim_lauf.h"

namespace {

struct Fall {
    const char* name;
    const char* programm;
    std::vector<std::string> argumente;
    int status;
    std::vector<std::string> aus;    // in standard output
    std::vector<std::string> nicht;  // not in standard output
    bool zeilenende;                 // standard output ends with a newline
    std::string err = "";            // standard error, exactly (when out is empty)
};

const char* const boot_dos = "\n \t... zur Benutzung in der AUTOEXEC.BAT.";
const char* const wart_dos = " Aufruf zum Programmieren: ohne Parameter.\n";
const char* const optionen = " -h, --help        diese Hilfe\n -V, --version     die Version\n";
const std::string version = TAKTWART_VERSION;

// What a wrong call writes on standard error.
std::string unbekannt(const std::string& programm, const std::string& wort) {
    return programm + ": unbekannte Option „" + wort + "“\n„" + programm + " --help“ zeigt die Aufrufmöglichkeiten.\n";
}
std::string zu_viel(const std::string& programm, const std::string& wort) {
    return programm + ": überzähliges Argument „" + wort + "“\n„" + programm +
           " --help“ zeigt die Aufrufmöglichkeiten.\n";
}

class Konvention : public testing::TestWithParam<Fall> {};

TEST_P(Konvention, Lauf) {
    const Fall& f = GetParam();
    SimVerzeichnis dir;
    SimAufruf a;
    a.programm = f.programm;
    a.argumente = f.argumente;
    a.dumps = false;
    const SimLauf l = dir.starten(a);
    EXPECT_EQ(l.status, f.status) << l.out << l.err;
    for (const std::string& t : f.aus) EXPECT_NE(l.out.find(t), std::string::npos) << t << "\n---\n" << l.out;
    for (const std::string& t : f.nicht) EXPECT_EQ(l.out.find(t), std::string::npos) << t << "\n---\n" << l.out;
    if (f.zeilenende) {
        EXPECT_TRUE(!l.out.empty() && l.out.back() == '\n') << l.out;
    }
    if (!f.err.empty()) {
        EXPECT_EQ(l.err, f.err);
        EXPECT_EQ(l.out, "");
    }
    // None of them reads or makes a file.
    EXPECT_FALSE(dir.gibt_es("taktboot.DAT") || dir.gibt_es("taktboot.INI") || dir.gibt_es("taktwart.DAT"));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Konvention,
    testing::Values(
        // The usage texts: each option and DOS parameter, the exit codes, the
        // man page; not the DOS help, and from the first line on.
        Fall{"taktboot_help",
             "taktboot-sim",
             {"--help"},
             0,
             {"Aufruf:\n taktboot [OPTION]\n taktboot [/ini | /?]\n", "     --taeglich    der t\xc3\xa4gliche Lauf",
              optionen, " /ini              ", " /?                ", "Ende-Code:\n 0 ", "\n 2  falscher Aufruf",
              "\n 9  ", "\nWeitere Informationen finden Sie in taktboot(8).\n"},
             {boot_dos, "Parameter: [", "\n\n\n"},
             true},
        Fall{"taktboot_h", "taktboot-sim", {"-h"}, 0, {"Aufruf:\n taktboot", optionen}, {boot_dos}, true},
        Fall{"taktboot_version",
             "taktboot-sim",
             {"--version"},
             0,
             {"taktboot (TAKTWART) " + version + "\n"},
             {"Aufruf"},
             true},
        Fall{"taktboot_V", "taktboot-sim", {"-V"}, 0, {"taktboot (TAKTWART) " + version + "\n"}, {"Aufruf"}, true},
        Fall{"taktboot_dos", "taktboot-sim", {"/?"}, 1, {std::string(boot_dos) + "\n"}, {"Linux", "--help"}, true},
        Fall{"taktwart_help",
             "taktwart-sim",
             {"--help"},
             0,
             {"Aufruf:\n taktwart [OPTION]\n taktwart [/a | /t | /d | /?]\n", optionen, " /a ", " /t ", " /d ", " /? ",
              "Ende-Code:\n 0 ", "\n 2  falscher Aufruf", "\nWeitere Informationen finden Sie in taktwart(8).\n"},
             {wart_dos, "--taeglich", "kann jederzeit"},
             true},
        Fall{"taktwart_h", "taktwart-sim", {"-h"}, 0, {"Aufruf:\n taktwart", optionen}, {wart_dos}, true},
        Fall{"taktwart_version",
             "taktwart-sim",
             {"--version"},
             0,
             {"taktwart (TAKTWART) " + version + "\n"},
             {"Aufruf"},
             true},
        Fall{"taktwart_V", "taktwart-sim", {"-V"}, 0, {"taktwart (TAKTWART) " + version + "\n"}, {"Aufruf"}, true},
        Fall{"taktwart_dos", "taktwart-sim", {"/?"}, 1, {wart_dos}, {"Linux"}, true},
        Fall{"taktdrift_help",
             "taktdrift-sim",
             {"--help"},
             0,
             {"Aufruf: taktdrift", "--uebernehmen", "\nWeitere Informationen finden Sie in taktdrift(1).\n"},
             {},
             true},
        Fall{"taktdrift_h", "taktdrift-sim", {"-h"}, 0, {"Aufruf: taktdrift"}, {}, true},
        Fall{"taktdrift_version",
             "taktdrift-sim",
             {"--version"},
             0,
             {"taktdrift (TAKTWART) " + version + "\n"},
             {"Aufruf"},
             true},
        Fall{"taktdrift_V", "taktdrift-sim", {"-V"}, 0, {"taktdrift (TAKTWART) " + version + "\n"}, {"Aufruf"}, true},
        Fall{"taktdrift_dos", "taktdrift-sim", {"/?"}, 0, {"Aufruf: taktdrift"}, {}, true},
        // Unknown options, long and short, and what only looks like one; a
        // lower-case -v is no option of theirs.
        Fall{"taktboot_unbekannt", "taktboot-sim", {"--foo"}, 2, {}, {}, false, unbekannt("taktboot", "--foo")},
        Fall{"taktboot_kurz", "taktboot-sim", {"-x"}, 2, {}, {}, false, unbekannt("taktboot", "-x")},
        Fall{"taktboot_klein_v", "taktboot-sim", {"-v"}, 2, {}, {}, false, unbekannt("taktboot", "-v")},
        Fall{"taktboot_abgekuerzt", "taktboot-sim", {"--vers"}, 2, {}, {}, false, unbekannt("taktboot", "--vers")},
        Fall{"taktboot_mit_wert", "taktboot-sim", {"--help=x"}, 2, {}, {}, false, unbekannt("taktboot", "--help=x")},
        Fall{"taktwart_unbekannt", "taktwart-sim", {"--foo"}, 2, {}, {}, false, unbekannt("taktwart", "--foo")},
        Fall{"taktwart_kurz", "taktwart-sim", {"-a"}, 2, {}, {}, false, unbekannt("taktwart", "-a")},
        Fall{"taktdrift_unbekannt", "taktdrift-sim", {"--foo"}, 2, {}, {}, false, unbekannt("taktdrift", "--foo")},
        Fall{"taktdrift_klein_v", "taktdrift-sim", {"-v"}, 2, {}, {}, false, unbekannt("taktdrift", "-v")},
        Fall{"taktdrift_nach_wert",
             "taktdrift-sim",
             {"--datei", "x", "-x"},
             2,
             {},
             {},
             false,
             unbekannt("taktdrift", "-x")},
        // Words after an option that takes none (also a second option).
        Fall{
            "taktboot_help_extra", "taktboot-sim", {"--help", "extra"}, 2, {}, {}, false, zu_viel("taktboot", "extra")},
        Fall{"taktboot_taeglich_extra",
             "taktboot-sim",
             {"--taeglich", "/ini"},
             2,
             {},
             {},
             false,
             zu_viel("taktboot", "/ini")},
        Fall{"taktboot_zwei_optionen", "taktboot-sim", {"-V", "-h"}, 2, {}, {}, false, zu_viel("taktboot", "-h")},
        Fall{"taktwart_version_extra", "taktwart-sim", {"--version", "x"}, 2, {}, {}, false, zu_viel("taktwart", "x")},
        Fall{"taktdrift_help_extra",
             "taktdrift-sim",
             {"--help", "extra"},
             2,
             {},
             {},
             false,
             zu_viel("taktdrift", "extra")},
        Fall{"taktdrift_wort", "taktdrift-sim", {"protokoll"}, 2, {}, {}, false, zu_viel("taktdrift", "protokoll")},
        // DOS parameters keep their messages and codes, options after them too.
        Fall{"taktboot_dos_falsch", "taktboot-sim", {"/x"}, 9, {"\n Falscher Parameter. [/?]\n"}, {"4.00"}, true},
        Fall{"taktboot_dos_gross", "taktboot-sim", {"/INI"}, 9, {"\n Falscher Parameter. [/?]\n"}, {}, true},
        Fall{"taktboot_dos_zu_viele",
             "taktboot-sim",
             {"/?", "--help"},
             1,
             {"\nZu viele Parameter...\n"},
             {"Aufruf"},
             true},
        Fall{"taktboot_strich", "taktboot-sim", {"-"}, 9, {"\n Falscher Parameter. [/?]\n"}, {}, true},
        Fall{"taktwart_dos_falsch", "taktwart-sim", {"/A"}, 9, {"\n Falscher Parameter. [/?]\n"}, {}, true},
        Fall{
            "taktwart_dos_zu_viele", "taktwart-sim", {"/a", "-h"}, 1, {"\nZu viele Parameter...\n"}, {"Aufruf"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A user outside the group that shares the installed settings, in each
// program and run: the reason "nicht in der Gruppe" and how to join it,
// before any window, every line ended, nothing changed. The group is "bin"
// (--group), which nobody is not a member of; the state directory and the
// settings belong to it as the package sets them up.
struct Aussen {
    const char* name;
    const char* programm;
    std::vector<std::string> argumente;
};

class Aussenseiter : public testing::TestWithParam<Aussen> {};

std::string stellen(const char* wann, const char* neu, long long diff) {
    return std::string(wann) + " STELLEN neu " + neu + " differenz " + std::to_string(diff) + "\n";
}

TEST_P(Aussenseiter, GrundUndHinweis) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the files to a group and run as nobody";
    const struct group* bin = ::getgrnam("bin");
    ASSERT_NE(bin, nullptr);
    const Aussen& f = GetParam();
    SimVerzeichnis dir;
    ASSERT_EQ(::chmod(dir.pfad().c_str(), 0777), 0);
    const std::string zustand = dir.datei("zustand");
    ASSERT_EQ(::mkdir(zustand.c_str(), 0755), 0);
    ASSERT_EQ(::chown(zustand.c_str(), 0, bin->gr_gid), 0);
    ASSERT_EQ(::chmod(zustand.c_str(), 02775), 0);
    // Settled settings of the sim's day, and a record of two hand settings.
    const std::string dat =
        "Zeit                8 0 0 \r\nDatum               14 1 1997 \r\nWochentag           2 \r\n"
        "Umstelltag          30 3 1997 \r\nsw-Kennung          0 \r\nSommermonat         10 \r\n"
        "Automatik.ein/aus   0 \r\nManuell-Intervall   1 \r\nManuell-Monat       1 \r\n"
        "Manuell.ein/aus     0 \r\nGrundwert           0 0 \r\nZusatzwert          0 \r\n"
        "Abweichung.ein/aus  0 \r\nRef.Stunde/Minute   12 0 \r\nOhne.Anzeige        0 \r\n";
    const std::string log = stellen("1996-12-01T08:00:00.00", "1996-12-01T08:00:00.00", 0) +
                            stellen("1996-12-31T08:00:00.00", "1996-12-31T08:01:12.00", 7200);
    for (const auto& [name, inhalt, gruppe, modus] :
         {std::tuple{"taktwart.DAT", dat, bin->gr_gid, 0664}, std::tuple{"taktwart.LOG", log, bin->gr_gid, 0664},
          std::tuple{"taktboot.INI", std::string(), gid_t{0}, 0644}}) {
        dir.schreiben(std::string("zustand/") + name, inhalt);
        ASSERT_EQ(::chown(dir.datei(std::string("zustand/") + name).c_str(), 0, gruppe), 0);
        ASSERT_EQ(::chmod(dir.datei(std::string("zustand/") + name).c_str(), static_cast<mode_t>(modus)), 0);
    }

    SimAufruf a;
    a.programm = f.programm;
    a.optionen = {"--state-dir", zustand, "--group", "bin"};
    a.argumente = f.argumente;
    a.als_nobody = true;
    const SimLauf l = dir.starten(a);
    EXPECT_EQ(l.status, 9) << l.out << l.err;
    const std::string grund = "Der Benutzer nobody ist nicht in der Gruppe bin.\n";
    const std::string hinweis =
        "Mitglieder der Gruppe bin dürfen die Einstellungen ändern; als root:\n"
        "  adduser nobody bin   (gilt nach der nächsten Anmeldung)\n";
    if (std::string(f.programm) == "taktdrift-sim") {
        // Before the report: nothing more on standard output.
        EXPECT_EQ(l.err, "taktdrift: Die Datei " + zustand +
                             "/taktwart.DAT kann nicht geschrieben werden; nichts übernommen.\n" + grund + hinweis);
        EXPECT_EQ(l.out, "");
    } else {
        // Only the message on the screen: no welcome or report window under it.
        EXPECT_EQ(l.out, "\nFehler beim Öffnen der Datei " + zustand + "/taktwart.DAT.\n" + grund + hinweis);
        EXPECT_EQ(l.screen.find("Willkommen"), std::string::npos) << l.screen;
        EXPECT_EQ(l.screen.find("\xe2\x94"), std::string::npos) << "a frame on the screen:\n" << l.screen;
        EXPECT_NE(l.err.find(": Fehler beim Öffnen der Datei " + zustand + "/taktwart.DAT. " + grund),
                  std::string::npos)
            << l.err;
        EXPECT_EQ(l.log, "");
    }
    EXPECT_EQ(dir.lesen("zustand/taktwart.DAT"), dat);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Aussenseiter,
                         testing::Values(Aussen{"taktboot", "taktboot-sim", {}},
                                         Aussen{"taktboot_taeglich", "taktboot-sim", {"--taeglich"}},
                                         Aussen{"taktwart", "taktwart-sim", {}},
                                         Aussen{"taktwart_a", "taktwart-sim", {"/a"}},
                                         Aussen{"taktdrift_uebernehmen", "taktdrift-sim", {"--uebernehmen"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The simulated machine's own --help: the usage and the script language.
// --screen and --log /dev/stdout with standard output a file come after what
// the program wrote there, which stays.
TEST(SimMaschine, HilfeUndBildschirmAufStandardausgabe) {
    SimVerzeichnis dir;
    const std::string sim = build_dir() + "/taktboot-sim";
    const std::string hilfe = dir.datei("hilfe.txt");
    int r = std::system(("cd '" + dir.pfad() + "' && '" + sim + "' --help >'" + hilfe + "' 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(r));
    EXPECT_EQ(WEXITSTATUS(r), 0);
    const std::string text = dir.lesen("hilfe.txt");
    for (const char* wort :
         {"usage: taktboot-sim", "--screen FILE", "wait MS", "key TEXT", "move X Y", "down left|right", "up left|right",
          "click X Y", "snap FILE", "screen FILE", "{Enter}", "{Esc}", "{BS}", "{Tab}", "{Space}"})
        EXPECT_NE(text.find(wort), std::string::npos) << wort << "\n" << text;
    EXPECT_FALSE(dir.gibt_es("taktboot.DAT"));

    const std::string aus = dir.datei("aus.txt");
    r = std::system(("cd '" + dir.pfad() + "' && '" + sim + "' --keys '{Enter}-2.5{Enter}' --screen /dev/stdout >'" +
                     aus + "' 2>/dev/null")
                        .c_str());
    ASSERT_TRUE(WIFEXITED(r));
    EXPECT_EQ(WEXITSTATUS(r), 1);
    const std::string alles = dir.lesen("aus.txt");
    const size_t hinweis = alles.find("Hinweis: vgl. /? bzw. /ini");
    const size_t bild = alles.find("Ab morgen wird der eben eingegebene Korrekturwert benutzt.");
    ASSERT_NE(hinweis, std::string::npos) << alles;
    ASSERT_NE(bild, std::string::npos) << alles;
    EXPECT_LT(hinweis, bild);

    // A day later, clock log and screen both on standard output: the log comes
    // after the screen, and nothing the program wrote covers it.
    r = std::system(("cd '" + dir.pfad() + "' && '" + sim +
                     "' --at 1997-01-16T08:00:00.00 --log /dev/stdout --screen /dev/stdout >'" + aus + "' 2>/dev/null")
                        .c_str());
    ASSERT_TRUE(WIFEXITED(r));
    const std::string tag2 = dir.lesen("aus.txt");
    const size_t bericht = tag2.find("korrigiert");
    const size_t gestellt = tag2.find("settime 07:59:57.50\n");
    ASSERT_NE(bericht, std::string::npos) << tag2;
    ASSERT_NE(gestellt, std::string::npos) << tag2;
    EXPECT_LT(bericht, gestellt);
}

}  // namespace
