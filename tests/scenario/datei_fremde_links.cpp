// A root run never reads or writes a file that another user chose: the DAT or
// INI file in a directory an ordinary user owns, replaced by that user's
// symbolic link to a root-only file, is refused (open error, German reason,
// exit 9) and the link's target stays as it was. Root's own links are still
// followed, and a user's own plain file is still saved with its owner and mode.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "tests/scenario/taktboot_fall.h"
#include "tests/socket_datei.h"

namespace taktboot_test {
namespace {

constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;
const std::string GEHEIM = "nur für root\n";
const std::string ABGELEHNT = "\nSymbolische Verknüpfung eines anderen Benutzers abgelehnt.";
const std::string KEINE_DATEI = "Das ist keine gewöhnliche Datei.";

struct Ort {
    std::string oben;    // root's directory with the root-only file "geheim"
    std::string nutzer;  // the user's directory beside it, where the program runs
};

void link_von(const std::string& ziel, const std::string& pfad, uid_t uid) {
    ASSERT_EQ(::symlink(ziel.c_str(), pfad.c_str()), 0) << pfad;
    ASSERT_EQ(::lchown(pfad.c_str(), uid, uid == 0 ? 0 : NOGROUP), 0);
}

void datei_von(const SimVerzeichnis& dir, const std::string& name, const std::string& inhalt, uid_t uid, mode_t mode) {
    dir.schreiben(name, inhalt);
    ASSERT_EQ(::chown(dir.datei(name).c_str(), uid, uid == 0 ? 0 : NOGROUP), 0);
    ASSERT_EQ(::chmod(dir.datei(name).c_str(), mode), 0);
}

struct LinkFall {
    const char* name;
    std::function<void(const SimVerzeichnis&)> anlegen;  // in the scratch directory, see below
    int status;
    std::string out;
    std::string log;
    std::function<void(const SimVerzeichnis&)> pruefen;
    std::string err = "";  // in the journal
};

void PrintTo(const LinkFall& f, std::ostream* os) { *os << f.name; }

class FremdeLinks : public testing::TestWithParam<LinkFall> {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "only a root run refuses other users' links";
    }
};

// The scratch directory holds "geheim" (root, 0600) and the user's directory
// "nutzer" (owned by nobody), in which the program's files lie.
TEST_P(FremdeLinks, ZielUnveraendert) {
    const LinkFall& f = GetParam();
    SimVerzeichnis dir;
    datei_von(dir, "geheim", GEHEIM, 0, 0600);
    ASSERT_EQ(::mkdir(dir.datei("nutzer").c_str(), 0755), 0);
    ASSERT_EQ(::chown(dir.datei("nutzer").c_str(), NOBODY, NOGROUP), 0);
    f.anlegen(dir);

    SimAufruf a;
    a.optionen = {"--at", "1997-01-15T08:00:00.00", "--exe", dir.datei("nutzer/taktboot")};
    SimLauf lauf = dir.starten(a);
    SCOPED_TRACE("stdout:\n" + lauf.out + "\nscreen:\n" + lauf.screen);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_NE(lauf.out.find(f.out), std::string::npos) << f.out;
    EXPECT_EQ(lauf.log, f.log);
    EXPECT_NE(lauf.err.find(f.err), std::string::npos) << f.err << "\n" << lauf.err;
    EXPECT_EQ(dir.lesen("geheim"), GEHEIM);
    struct stat st {};
    ASSERT_EQ(::stat(dir.datei("geheim").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    if (f.pruefen) f.pruefen(dir);
}

const std::string DAT_FEHLER = "nutzer/taktboot.DAT." + ABGELEHNT;

// The user's directory holds its own DAT file and an INI file naming root's
// "anders" (owner, group and mode of the INI as given).
std::function<void(const SimVerzeichnis&)> ini_fall(uid_t uid, gid_t gid, mode_t mode) {
    return [=](const SimVerzeichnis& d) {
        datei_von(d, "anders.DAT", Dat{}.text(), 0, 0644);
        datei_von(d, "nutzer/taktboot.DAT", Dat{}.text(), NOBODY, 0644);
        datei_von(d, "nutzer/taktboot.INI", d.datei("anders"), 0, 0644);
        ASSERT_EQ(::chown(d.datei("nutzer/taktboot.INI").c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(d.datei("nutzer/taktboot.INI").c_str(), mode), 0);
    };
}

// The user's directory holds its own DAT file, root's "anders.DAT" beside
// it, and in the place of the INI file whatever `ersetzen` puts at the path.
std::function<void(const SimVerzeichnis&)> ini_ersetzt(void (*ersetzen)(const std::string&)) {
    return [=](const SimVerzeichnis& d) {
        datei_von(d, "anders.DAT", Dat{}.text(), 0, 0644);
        datei_von(d, "nutzer/taktboot.DAT", Dat{}.text(), NOBODY, 0644);
        ersetzen(d.datei("nutzer/taktboot.INI"));
        // Whatever it is, it belongs to the user.
        ASSERT_EQ(::lchown(d.datei("nutzer/taktboot.INI").c_str(), NOBODY, NOGROUP), 0);
    };
}

// Which of the two DAT files the run corrected.
std::function<void(const SimVerzeichnis&)> gefolgt(bool ini_gilt) {
    return [=](const SimVerzeichnis& d) {
        const std::string heute = dat_zeile("Datum", {15, 1, 1997});
        EXPECT_EQ(crlf_zeilen(d.lesen("anders.DAT")).at(1) == heute, ini_gilt);
        EXPECT_EQ(crlf_zeilen(d.lesen("nutzer/taktboot.DAT")).at(1) == heute, !ini_gilt);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FremdeLinks,
    testing::Values(
        LinkFall{"dat_link_auf_root_datei",
                 [](const SimVerzeichnis& d) {
                     datei_von(d, "nutzer/taktboot.INI", "", NOBODY, 0644);
                     link_von("../geheim", d.datei("nutzer/taktboot.DAT"), NOBODY);
                 },
                 9, DAT_FEHLER, "", nullptr},
        // A link to nowhere: the first run would create the file it names.
        LinkFall{"dat_link_ins_leere",
                 [](const SimVerzeichnis& d) {
                     datei_von(d, "nutzer/taktboot.INI", "", NOBODY, 0644);
                     link_von("../neu", d.datei("nutzer/taktboot.DAT"), NOBODY);
                 },
                 9, DAT_FEHLER, "", [](const SimVerzeichnis& d) { EXPECT_FALSE(d.gibt_es("neu")); }},
        // Whatever the user puts in place of the INI file is not followed, as a
        // user's INI file is not: the run stays on its own DAT file.
        LinkFall{"ini_link_auf_root_datei", ini_ersetzt([](const std::string& p) { link_von("../geheim", p, NOBODY); }),
                 1, "", "settime 08:00:02.50\n", gefolgt(false),
                 "nutzer/taktboot.INI wird nicht befolgt: " + ABGELEHNT.substr(1)},
        LinkFall{"ini_link_ins_leere", ini_ersetzt([](const std::string& p) { link_von("../neu", p, NOBODY); }), 1, "",
                 "settime 08:00:02.50\n", gefolgt(false), "nutzer/taktboot.INI wird nicht befolgt: "},
        LinkFall{"ini_pipe", ini_ersetzt([](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }), 1, "",
                 "settime 08:00:02.50\n", gefolgt(false), "nutzer/taktboot.INI wird nicht befolgt: " + KEINE_DATEI},
        LinkFall{"ini_socket", ini_ersetzt([](const std::string& p) { ASSERT_EQ(socket_anlegen(p), 0); }), 1, "",
                 "settime 08:00:02.50\n", gefolgt(false), "nutzer/taktboot.INI wird nicht befolgt: " + KEINE_DATEI},
        LinkFall{"ini_verzeichnis", ini_ersetzt([](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }),
                 1, "", "settime 08:00:02.50\n", gefolgt(false),
                 "nutzer/taktboot.INI wird nicht befolgt: " + KEINE_DATEI},
        // Root's own link under a second name (where the kernel does not protect
        // hard links, a user can make one): refused, as another user's link.
        LinkFall{"root_link_mit_zweitem_namen",
                 [](const SimVerzeichnis& d) {
                     datei_von(d, "nutzer/taktboot.INI", "", NOBODY, 0644);
                     datei_von(d, "echt.DAT", Dat{}.text(), 0, 0600);
                     link_von("../echt.DAT", d.datei("nutzer/taktboot.DAT"), 0);
                     ASSERT_EQ(::link(d.datei("nutzer/taktboot.DAT").c_str(), d.datei("nutzer/zweiter").c_str()), 0);
                 },
                 9, "nutzer/taktboot.DAT.\nDie Datei hat einen zweiten Namen", "",
                 [](const SimVerzeichnis& d) { EXPECT_EQ(d.lesen("echt.DAT"), Dat{}.text()); }},
        // Root's own link is followed: the file it names is saved, the link stays.
        LinkFall{"root_link_gilt",
                 [](const SimVerzeichnis& d) {
                     datei_von(d, "nutzer/taktboot.INI", "", NOBODY, 0644);
                     datei_von(d, "echt.DAT", Dat{}.text(), 0, 0600);
                     link_von("../echt.DAT", d.datei("nutzer/taktboot.DAT"), 0);
                 },
                 1, "", "settime 08:00:02.50\n",
                 [](const SimVerzeichnis& d) {
                     struct stat st {};
                     ASSERT_EQ(::lstat(d.datei("nutzer/taktboot.DAT").c_str(), &st), 0);
                     EXPECT_TRUE(S_ISLNK(st.st_mode));
                     EXPECT_EQ(crlf_zeilen(d.lesen("echt.DAT")).at(1), dat_zeile("Datum", {15, 1, 1997}));
                 }},
        // The user's own plain file: saved by root, owner and mode kept.
        LinkFall{"nutzer_datei",
                 [](const SimVerzeichnis& d) {
                     datei_von(d, "nutzer/taktboot.INI", "", NOBODY, 0644);
                     datei_von(d, "nutzer/taktboot.DAT", Dat{}.text(), NOBODY, 0640);
                 },
                 1, "", "settime 08:00:02.50\n",
                 [](const SimVerzeichnis& d) {
                     struct stat st {};
                     ASSERT_EQ(::lstat(d.datei("nutzer/taktboot.DAT").c_str(), &st), 0);
                     EXPECT_TRUE(S_ISREG(st.st_mode));
                     EXPECT_EQ(st.st_uid, NOBODY);
                     EXPECT_EQ(st.st_gid, NOGROUP);
                     EXPECT_EQ(st.st_mode & 07777, 0640u);
                     EXPECT_EQ(crlf_zeilen(d.lesen("nutzer/taktboot.DAT")).at(1), dat_zeile("Datum", {15, 1, 1997}));
                 }},
        // The INI file names the DAT file a root run rewrites: followed only
        // when no one but root could have written the name.
        LinkFall{"ini_von_root_gilt", ini_fall(0, 0, 0644), 1, "", "settime 08:00:02.50\n", gefolgt(true)},
        LinkFall{"ini_eines_nutzers_nicht", ini_fall(NOBODY, NOGROUP, 0644), 1, "", "settime 08:00:02.50\n",
                 gefolgt(false)},
        LinkFall{"ini_fuer_gruppe_beschreibbar_nicht", ini_fall(0, NOGROUP, 0664), 1, "", "settime 08:00:02.50\n",
                 gefolgt(false)},
        LinkFall{"ini_fuer_alle_beschreibbar_nicht", ini_fall(0, 0, 0666), 1, "", "settime 08:00:02.50\n",
                 gefolgt(false)}),
    [](const testing::TestParamInfo<LinkFall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace taktboot_test
