// One convention for the three programs beside the DOS ones: --help, -h,
// --version and -V end with exit code 0; the version line names the program;
// --help keeps the DOS help and adds the Linux options below it, ending with a
// newline; "/?" is the DOS help (exit code 1 in the two DOS programs).
#include <gtest/gtest.h>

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
