// The first run creates the DAT file with its whole first content in one step:
// a first run that ends before (killed at its first write, a full disk, a date
// the calendar refuses) leaves no file, so the next start is a first run again
// instead of reading an empty file as settled.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "tests/scenario/taktboot_fall.h"

namespace taktboot_test {
namespace {

// The files of the directory, without the sim's own dumps.
std::set<std::string> namen(const SimVerzeichnis& dir) {
    std::set<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(dir.pfad())) {
        const std::string name = e.path().filename().string();
        if (name.rfind(".sim-", 0) != 0) n.insert(name);
    }
    return n;
}

bool temp_datei(const std::string& name) { return name.rfind(".taktboot.DAT.", 0) == 0 && name.size() == 20; }

struct ErsterLauf {
    const char* name;
    const char* at;
    std::vector<std::string> optionen;
    int status;
    std::string out;   // on standard output
    bool temp_bleibt;  // a killed run leaves its temporary file
};

void PrintTo(const ErsterLauf& f, std::ostream* os) { *os << f.name; }

class TaktbootErsterLauf : public testing::TestWithParam<ErsterLauf> {};

// The umask the programs run with, for one test.
struct Umask {
    mode_t alt;
    explicit Umask(mode_t m) : alt(::umask(m)) {}
    ~Umask() { ::umask(alt); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
};

TEST_P(TaktbootErsterLauf, OhneInhaltKeineDatei) {
    const ErsterLauf& f = GetParam();
    const Umask eng(077);
    SimVerzeichnis dir;
    SimAufruf a;
    a.optionen = {"--at", f.at};
    a.optionen.insert(a.optionen.end(), f.optionen.begin(), f.optionen.end());
    a.keys = "x";
    SimLauf lauf = dir.starten(a);
    SCOPED_TRACE("stdout:\n" + lauf.out + "\nstderr:\n" + lauf.err);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_NE(lauf.out.find(f.out), std::string::npos) << f.out;
    EXPECT_FALSE(dir.gibt_es("taktboot.DAT"));
    size_t temps = 0;
    for (const auto& n : namen(dir)) temps += temp_datei(n);
    EXPECT_EQ(temps, f.temp_bleibt ? 1u : 0u);
    // The next boot comes minutes later: the killed run's temporary file is
    // no save under way any more.
    for (const auto& n : namen(dir))
        if (temp_datei(n))
            std::filesystem::last_write_time(dir.datei(n),
                                             std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));

    // The next start is a first run: welcome, the whole file, and no
    // temporary file of an earlier run left beside it.
    SimAufruf weiter;
    weiter.keys = "x";
    lauf = dir.starten(weiter);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.screen.find("Willkommen zum Programm TAKTWART.EXE"), std::string::npos) << lauf.screen;
    const auto d = crlf_zeilen(dir.lesen("taktboot.DAT"));
    ASSERT_EQ(d.size(), 15u);
    EXPECT_EQ(d[1], dat_zeile("Datum", {15, 1, 1997}));
    EXPECT_EQ(d[3], dat_zeile("Umstelltag", {30, 3, 1997}));
    EXPECT_EQ(namen(dir), (std::set<std::string>{"taktboot.DAT", "taktboot.INI", "taktwart.LCK"}));
    // Whatever the umask: the DAT file 0664 for a shared group, the INI file,
    // which steers a root run, 0644 for its owner alone, the lock 0660 for
    // the owner and the group alone (nobody else can hold it).
    for (const auto& [name, rechte] :
         {std::pair{"taktboot.DAT", 0664u}, std::pair{"taktboot.INI", 0644u}, std::pair{"taktwart.LCK", 0660u}}) {
        struct stat st {};
        ASSERT_EQ(::stat(dir.datei(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, rechte) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, TaktbootErsterLauf,
    testing::Values(
        ErsterLauf{"getoetet_beim_ersten_schreiben", "1997-01-14T08:00:00.00", {"--kill-at-write"}, 128 + 9, "", true},
        ErsterLauf{"platte_voll",
                   "1997-01-14T08:00:00.00",
                   {"--disk-full"},
                   9,
                   "taktboot.DAT.\nAuf dem Datenträger ist kein Platz mehr.",
                   false},
        ErsterLauf{"datum_1985",
                   "1985-06-01T08:00:00.00",
                   {},
                   1,
                   "Das Datum der Uhr ist falsch eingestellt. Bitte kontrollieren ...",
                   false}),
    [](const testing::TestParamInfo<ErsterLauf>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace taktboot_test
