// One convention for the three programs beside the DOS ones: --help, -h,
// --version and -V end with exit code 0; the version line names the program;
// --help keeps the DOS help and adds the Linux options below it, ending with a
// newline; "/?" is the DOS help (exit code 1 in the two DOS programs).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/scenario/sim_lauf.h"

namespace {

struct Fall {
    const char* name;
    const char* programm;
    const char* argument;
    int status;
    std::vector<std::string> aus;    // in standard output
    std::vector<std::string> nicht;  // not in standard output
    bool zeilenende;                 // standard output ends with a newline
};

const char* const boot_dos = "\n \t... zur Benutzung in der AUTOEXEC.BAT.";
const char* const wart_dos = " Aufruf zum Programmieren: ohne Parameter.\n";
const char* const linux_optionen = " --help, -h\t... diese Hilfe.\n --version, -V\t... die Version.\n";

class Konvention : public testing::TestWithParam<Fall> {};

TEST_P(Konvention, Lauf) {
    const Fall& f = GetParam();
    SimVerzeichnis dir;
    SimAufruf a;
    a.programm = f.programm;
    a.argumente = {f.argument};
    a.dumps = false;
    const SimLauf l = dir.starten(a);
    EXPECT_EQ(l.status, f.status) << l.out << l.err;
    for (const std::string& t : f.aus) EXPECT_NE(l.out.find(t), std::string::npos) << t << "\n---\n" << l.out;
    for (const std::string& t : f.nicht) EXPECT_EQ(l.out.find(t), std::string::npos) << t << "\n---\n" << l.out;
    if (f.zeilenende) {
        EXPECT_TRUE(!l.out.empty() && l.out.back() == '\n') << l.out;
    }
    // None of them reads or makes a file.
    EXPECT_FALSE(dir.gibt_es("taktboot.DAT") || dir.gibt_es("taktboot.INI") || dir.gibt_es("taktwart.DAT"));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Konvention,
    testing::Values(
        Fall{"taktboot_help",
             "taktboot-sim",
             "--help",
             0,
             {boot_dos,
              "\n\n Unter Linux au\xc3\x9f"
              "erdem:\n --taeglich\t",
              linux_optionen},
             {},
             true},
        Fall{"taktboot_h", "taktboot-sim", "-h", 0, {boot_dos, linux_optionen}, {}, true},
        Fall{"taktboot_version", "taktboot-sim", "--version", 0, {"taktboot (TAKTWART) 4.00\n"}, {"Parameter"}, true},
        Fall{"taktboot_V", "taktboot-sim", "-V", 0, {"taktboot (TAKTWART) 4.00\n"}, {"Parameter"}, true},
        Fall{"taktboot_dos", "taktboot-sim", "/?", 1, {boot_dos}, {"Linux", "--help"}, false},
        Fall{"taktwart_help", "taktwart-sim", "--help", 0, {wart_dos, linux_optionen}, {"--taeglich"}, true},
        Fall{"taktwart_h", "taktwart-sim", "-h", 0, {wart_dos, linux_optionen}, {}, true},
        Fall{"taktwart_version", "taktwart-sim", "--version", 0, {"taktwart (TAKTWART) 4.00\n"}, {"Parameter"}, true},
        Fall{"taktwart_V", "taktwart-sim", "-V", 0, {"taktwart (TAKTWART) 4.00\n"}, {"Parameter"}, true},
        Fall{"taktwart_dos", "taktwart-sim", "/?", 1, {wart_dos}, {"Linux"}, true},
        Fall{"taktdrift_help", "taktdrift-sim", "--help", 0, {"Aufruf: taktdrift", "--uebernehmen"}, {}, true},
        Fall{"taktdrift_h", "taktdrift-sim", "-h", 0, {"Aufruf: taktdrift"}, {}, true},
        Fall{"taktdrift_version", "taktdrift-sim", "--version", 0, {"taktdrift (TAKTWART) 4.00\n"}, {"Aufruf"}, true},
        Fall{"taktdrift_V", "taktdrift-sim", "-V", 0, {"taktdrift (TAKTWART) 4.00\n"}, {"Aufruf"}, true},
        Fall{"taktdrift_dos", "taktdrift-sim", "/?", 0, {"Aufruf: taktdrift"}, {}, true},
        // A lower-case -v is no option of theirs.
        Fall{"taktboot_gross", "taktboot-sim", "-v", 9, {"\n Falscher Parameter. [/?]\n"}, {"4.00"}, true},
        Fall{"taktdrift_gross", "taktdrift-sim", "-v", 2, {}, {"4.00"}, false}),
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
