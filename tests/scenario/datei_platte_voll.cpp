// A correction is applied once, even when the save fails: the save is written
// before the clock is set, so a full disk sets nothing (open error, exit 9) and
// the next good run applies the days since the last good save exactly once.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/scenario/taktboot_fall.h"
#include "tests/scenario/taktwart_klick_hilfe.h"

namespace taktboot_test {
namespace {

const std::string VOLL = "\nAuf dem Datenträger ist kein Platz mehr.";

size_t temp_dateien(const SimVerzeichnis& dir) {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.pfad())) {
        const std::string name = e.path().filename().string();
        n += name.rfind(".taktboot.", 0) == 0 || name.rfind(".taktwart.", 0) == 0;
    }
    return n;
}

struct Boot {
    const char* at;
    bool voll;
    int status;
    std::string log;
    std::vector<int> datum;  // DAT "Datum" afterwards
};

// Three boots on consecutive days, the first two on a full disk: one
// correction in the clock log, for all three days since the last good save.
TEST(TaktbootPlatteVoll, EineKorrekturUeberDreiLaeufe) {
    const std::vector<Boot> boote = {
        {"1997-01-15T08:00:00.00", true, 9, "", {14, 1, 1997}},
        {"1997-01-16T08:00:00.00", true, 9, "", {14, 1, 1997}},
        {"1997-01-17T08:00:00.00", false, 1, "settime 08:00:07.50\n", {17, 1, 1997}},
    };
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{}.text());
    std::string log;
    for (const Boot& b : boote) {
        SCOPED_TRACE(b.at);
        SimAufruf a;
        a.optionen = {"--at", b.at};
        if (b.voll) a.optionen.push_back("--disk-full");
        SimLauf lauf = dir.starten(a);
        SCOPED_TRACE("stdout:\n" + lauf.out);
        EXPECT_EQ(lauf.status, b.status);
        EXPECT_EQ(lauf.log, b.log);
        if (b.voll) {
            EXPECT_NE(lauf.out.find("\nFehler beim Öffnen der Datei " + dir.datei("taktboot.DAT") + "." + VOLL),
                      std::string::npos);
        }
        const auto d = crlf_zeilen(dir.lesen("taktboot.DAT"));
        ASSERT_EQ(d.size(), 15u);
        EXPECT_EQ(d[1], dat_zeile("Datum", {b.datum[0], b.datum[1], b.datum[2]}));
        EXPECT_EQ(temp_dateien(dir), 0u);
        log += lauf.log;
    }
    EXPECT_EQ(log, "settime 08:00:07.50\n");
}

// The same on a real file system that is full: a small tmpfs, where this
// machine lets root mount one.
TEST(TaktbootPlatteVoll, KleinesTmpfs) {
    if (::geteuid() != 0 || std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace";
    SimVerzeichnis dir;
    dir.schreiben("taktboot.DAT", Dat{}.text());
    dir.schreiben("lauf.sh", R"(D=$1; SIM=$2; P=$D/platte
mkdir "$P" && mount -t tmpfs -o size=64k none "$P" 2>/dev/null || exit 77
cp "$D/taktboot.DAT" "$P/" && : > "$P/taktboot.INI"
dd if=/dev/zero of="$P/fuell" bs=4k 2>/dev/null
for at in 1997-01-15 1997-01-16 1997-01-17; do
  [ $at = 1997-01-17 ] && rm "$P/fuell"
  "$SIM" --at ${at}T08:00:00.00 --exe "$P/taktboot" --log "$D/log" </dev/null >>"$D/aus" 2>&1
  echo $? >>"$D/status"; cat "$D/log" >>"$D/logs" 2>/dev/null; rm -f "$D/log"
  cp "$P/taktboot.DAT" "$D/nach-$at"
done
ls -A "$P" >"$D/namen"
)");
    const std::string befehl =
        "unshare -m sh '" + dir.datei("lauf.sh") + "' '" + dir.pfad() + "' '" + build_dir() + "/taktboot-sim'";
    const int rc = std::system(befehl.c_str());
    if (WIFEXITED(rc) && WEXITSTATUS(rc) == 77) GTEST_SKIP() << "mount not allowed";
    SCOPED_TRACE("output:\n" + dir.lesen("aus"));
    EXPECT_EQ(dir.lesen("status"), "9\n9\n1\n");
    EXPECT_EQ(dir.lesen("logs"), "settime 08:00:07.50\n");
    EXPECT_NE(dir.lesen("aus").find(VOLL), std::string::npos);
    EXPECT_EQ(dir.lesen("nach-1997-01-15"), Dat{}.text());
    EXPECT_EQ(dir.lesen("nach-1997-01-16"), Dat{}.text());
    EXPECT_EQ(crlf_zeilen(dir.lesen("nach-1997-01-17")).at(1), dat_zeile("Datum", {17, 1, 1997}));
    // The record of the one correction and the lock beside them, no
    // temporary file.
    EXPECT_EQ(dir.lesen("namen"), "taktboot.DAT\ntaktboot.INI\ntaktboot.LOG\ntaktwart.LCK\n");
}

// Every place that sets the clock and saves: the save cannot be prepared, so
// the clock stays as it is and the file as it was; a refused clock leaves the
// old file too, and no temporary file.
struct Stelle {
    const char* name;
    std::string programm = "taktboot-sim";
    Dat dat = Dat{};
    std::string at = "1997-01-15T08:00:00.00";
    std::string keys, script;
    std::vector<std::string> argumente;
    std::vector<std::string> optionen = {"--disk-full"};
    std::string out = VOLL;
};

void PrintTo(const Stelle& s, std::ostream* os) { *os << s.name; }

class PlatteVoll : public testing::TestWithParam<Stelle> {};

TEST_P(PlatteVoll, NichtsGestellt) {
    const Stelle& s = GetParam();
    SimVerzeichnis dir;
    const std::string dat_name = s.programm == "taktboot-sim" ? "taktboot.DAT" : "taktwart.DAT";
    dir.schreiben(dat_name, s.dat.text());
    if (s.programm == "taktboot-sim") dir.schreiben("taktboot.INI", "");
    SimAufruf a;
    a.programm = s.programm;
    a.optionen = {"--at", s.at};
    a.optionen.insert(a.optionen.end(), s.optionen.begin(), s.optionen.end());
    a.keys = s.keys;
    a.script = s.script;
    a.argumente = s.argumente;
    SimLauf lauf = dir.starten(a);
    SCOPED_TRACE("stdout:\n" + lauf.out + "\nstderr:\n" + lauf.err + "\nscreen:\n" + lauf.screen);
    EXPECT_EQ(lauf.status, 9);
    EXPECT_EQ(lauf.log, "");
    EXPECT_NE(lauf.out.find(s.out), std::string::npos) << s.out;
    EXPECT_EQ(dir.lesen(dat_name), s.dat.text());
    EXPECT_EQ(temp_dateien(dir), 0u);
}

Dat manuell_faellig() {
    Dat d;
    d.manuell = 1;
    d.monstellen = 1;
    return d;
}

Dat vor_mitternacht() {
    Dat d;
    d.tag = 27;
    d.mon = 2;
    d.wt = 4;
    d.monstellen = 3;
    return d;
}

// "Systemeinstellungen", "Datum", a date, "Übernehmen".
const std::string DATUM_UEBERNEHMEN = "wait 300\nclick 290 350\nwait 400\nclick 110 371\nwait 300\n" +
                                      klick::tasten("156{Enter}1998") + "click 600 420\nwait 1500\n" +
                                      klick::ende_ohne_frage();

INSTANTIATE_TEST_SUITE_P(
    Faelle, PlatteVoll,
    testing::Values(Stelle{.name = "korrektur"},
                    Stelle{.name = "zeit_von_hand", .dat = manuell_faellig(), .keys = "081500{Enter}j"},
                    // The correction crosses midnight into 29.2.1997: the date is asked for.
                    Stelle{.name = "datum_nach_mitternacht",
                           .dat = vor_mitternacht(),
                           .at = "1997-02-28T23:59:59.00",
                           .keys = "01031997{Enter}"},
                    Stelle{.name = "uhr_verweigert", .optionen = {"--clock-denied"}, .out = "\n"},
                    Stelle{.name = "taktwart_boot", .programm = "taktwart-sim", .argumente = {"/a"}},
                    Stelle{.name = "taktwart_datum", .programm = "taktwart-sim", .script = DATUM_UEBERNEHMEN}),
    [](const testing::TestParamInfo<Stelle>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace taktboot_test
