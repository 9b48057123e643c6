// What a save leaves beside the file: nothing. A file size limit makes the
// write fail cleanly (open error with its reason, old file, no temporary file)
// instead of killing the run; and a save removes the temporary files of its
// own name that earlier killed runs left.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "tests/scenario/taktboot_fall.h"

namespace taktboot_test {
namespace {

struct Rest {
    const char* name;
    std::map<std::string, std::string> vorher;  // besides DAT and INI
    bool groesse_null;                          // run with a file size limit of 0
    int status;
    std::string out;
    bool dat_gespeichert;
    std::set<std::string> nachher;  // every name afterwards
    std::string befehle = "";       // shell lines in the directory before the run
    bool nur_root = false;
};

void PrintTo(const Rest& r, std::ostream* os) { *os << r.name; }

class DateiReste : public testing::TestWithParam<Rest> {};

TEST_P(DateiReste, NichtsBleibtLiegen) {
    const Rest& r = GetParam();
    if (r.nur_root && ::geteuid() != 0) GTEST_SKIP() << "files of another user";
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{}.text());
    dir.schreiben("taktboot.INI", "");
    for (const auto& [name, inhalt] : r.vorher) dir.schreiben(name, inhalt);

    // Through a pipe: the limit applies to the program's files only. The
    // status is written once the limit is lifted again.
    std::string befehl = "cd '" + dir.pfad() + "' || exit 1; " + r.befehle + " ( ";
    if (r.groesse_null) befehl += "ulimit -S -f 0; ";
    befehl += "'" + build_dir() +
              "/taktboot-sim' --at 1997-01-15T08:00:00.00 </dev/null; s=\\$?; "
              "ulimit -S -f unlimited; echo \\$s > .sim-status ) 2>&1 | cat > .sim-aus";
    const int rc = std::system(("bash -c \"" + befehl + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << befehl;
    const std::string out = dir.lesen(".sim-aus");
    SCOPED_TRACE("output:\n" + out);
    EXPECT_EQ(std::atoi(dir.lesen(".sim-status").c_str()), r.status);
    EXPECT_NE(out.find(r.out), std::string::npos) << r.out;
    const auto d = crlf_zeilen(dir.lesen("taktboot.DAT"));
    ASSERT_EQ(d.size(), 15u);
    EXPECT_EQ(d[1], dat_zeile("Datum", {r.dat_gespeichert ? 15 : 14, 1, 1997}));

    std::set<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(dir.pfad())) {
        const std::string n = e.path().filename().string();
        if (n.rfind(".sim-", 0) != 0) namen.insert(n);
    }
    EXPECT_EQ(namen, r.nachher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DateiReste,
    testing::Values(Rest{"dateigroesse_begrenzt",
                         {},
                         true,
                         9,
                         "taktboot.DAT.\nDie Datei wäre größer als erlaubt.",
                         false,
                         {"taktboot.DAT", "taktboot.INI", "taktwart.LCK"}},
                    // Only names of the save's own pattern go, the record's among
                    // them (a killed ten-year rewrite left a whole copy); another
                    // file's and lookalikes stay.
                    Rest{"alte_temp_dateien",
                         {{".taktboot.DAT.AbC123", "halb"},
                          {".taktboot.DAT.x9Y8z7", ""},
                          {".taktboot.LOG.Ab12Cd", "alte Kopie"},
                          {".taktboot.DAT.kurz", "x"},
                          {".taktboot.INI.Zz9999", "x"},
                          {"taktboot.DAT.AbC123", "x"}},
                         false,
                         1,
                         "",
                         true,
                         {"taktboot.DAT", "taktboot.INI", "taktboot.LOG", "taktwart.LCK", ".taktboot.DAT.kurz",
                          ".taktboot.INI.Zz9999", "taktboot.DAT.AbC123"},
                         "touch -d '5 minutes ago' .taktboot.DAT.AbC123 .taktboot.DAT.x9Y8z7 .taktboot.LOG.Ab12Cd "
                         ".taktboot.DAT.kurz .taktboot.INI.Zz9999 taktboot.DAT.AbC123 &&"},
                    // One younger than a minute may be a save between making its
                    // temporary file and locking it: it stays.
                    Rest{"junge_temp_datei",
                         {{".taktboot.DAT.Jung12", ""}},
                         false,
                         1,
                         "",
                         true,
                         {"taktboot.DAT", "taktboot.INI", "taktboot.LOG", "taktwart.LCK", ".taktboot.DAT.Jung12"}},
                    // Under the lock no save is under way: whoever left them, they go.
                    Rest{"reste_anderer",
                         {{".taktboot.DAT.Fremd1", "halb"}, {".taktboot.LOG.Fremd2", "alt"}},
                         false,
                         1,
                         "",
                         true,
                         {"taktboot.DAT", "taktboot.INI", "taktboot.LOG", "taktwart.LCK"},
                         "chown nobody .taktboot.DAT.Fremd1 .taktboot.LOG.Fremd2 && "
                         "touch -d '5 minutes ago' .taktboot.DAT.Fremd1 .taktboot.LOG.Fremd2 &&",
                         true},
                    // Only plain files, never through a link.
                    Rest{"keine_links_keine_pipes",
                         {},
                         false,
                         1,
                         "",
                         true,
                         {"taktboot.DAT", "taktboot.INI", "taktboot.LOG", "taktwart.LCK", ".taktboot.DAT.Link12",
                          ".taktboot.DAT.Pipe12", ".taktboot.LOG.Dir123"},
                         "ln -s taktboot.DAT .taktboot.DAT.Link12 && mkfifo .taktboot.DAT.Pipe12 && "
                         "mkdir .taktboot.LOG.Dir123 &&"},
                    // A save under way (the first creation takes no settings lock)
                    // holds its temporary file locked: it stays.
                    Rest{"laufende_speicherung",
                         {{".taktboot.DAT.Lauf12", "neu"}},
                         false,
                         1,
                         "",
                         true,
                         {"taktboot.DAT", "taktboot.INI", "taktboot.LOG", "taktwart.LCK", ".taktboot.DAT.Lauf12"},
                         "{ flock -n 9 && : >.sim-gehalten && sleep 2; } 9<.taktboot.DAT.Lauf12 "
                         ">/dev/null 2>&1 & i=0; while [ ! -e .sim-gehalten ] && [ \\$i -lt 500 ]; do "
                         "sleep 0.01; i=\\$((i+1)); done;"}),
    [](const testing::TestParamInfo<Rest>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace taktboot_test
