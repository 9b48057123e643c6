// The reason and the hint to join the settings' group: given to an
// unprivileged user who may not write the settings in a directory of that
// group where its members may, and to nobody else.
// The checks run in a child process as the user nobody (the suite runs as
// root here); the group is "bin", which nobody is not a member of.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/gruppe.h"

namespace {

const char* const GRUND = "Der Benutzer nobody ist nicht in der Gruppe bin.";
const char* const HINWEIS =
    "Mitglieder der Gruppe bin d\x81rfen die Einstellungen \x84ndern; als root:\n"
    "  adduser nobody bin   (gilt nach der n\x84"
    "chsten Anmeldung)";

// Reason and hint as the user nobody gets them, one line apart.
std::string als_nobody(const std::string& pfad) {
    int rohr[2];
    if (::pipe(rohr) != 0) return "pipe failed";
    pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const std::string h = dos::gruppen_grund(pfad, "bin") + "\n" + dos::gruppen_hinweis(pfad, "bin");
        ssize_t n = ::write(rohr[1], h.data(), h.size());
        ::_exit(n == static_cast<ssize_t>(h.size()) ? 0 : 4);
    }
    ::close(rohr[1]);
    std::string h;
    char puffer[256];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) h.append(puffer, static_cast<size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return h;
}

struct Fall {
    const char* name;
    gid_t gruppe;     // of the directory
    mode_t modus;     // of the directory
    int datei_modus;  // of the settings file, -1 = none
    bool hinweis;
};

class GruppenHinweis : public ::testing::TestWithParam<Fall> {};

TEST_P(GruppenHinweis, NurWennDieGruppeHilft) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const Fall& f = GetParam();
    char vorlage[] = "/tmp/taktwart-gruppe-XXXXXX";
    ASSERT_NE(::mkdtemp(vorlage), nullptr);
    const std::string dir = vorlage;
    const std::string dat = dir + "/taktwart.DAT";
    if (f.datei_modus >= 0) {
        FILE* d = std::fopen(dat.c_str(), "w");
        ASSERT_NE(d, nullptr);
        std::fclose(d);
        ASSERT_EQ(::chown(dat.c_str(), 0, f.gruppe), 0);
        ASSERT_EQ(::chmod(dat.c_str(), static_cast<mode_t>(f.datei_modus)), 0);
    }
    ASSERT_EQ(::chown(dir.c_str(), 0, f.gruppe), 0);
    ASSERT_EQ(::chmod(dir.c_str(), f.modus), 0);

    EXPECT_EQ(als_nobody(dat), f.hinweis ? std::string(GRUND) + "\n" + HINWEIS : "\n");
    // Root may write everywhere: never a hint.
    EXPECT_EQ(dos::gruppen_grund(dat, "bin"), "");
    EXPECT_EQ(dos::gruppen_hinweis(dat, "bin"), "");

    std::remove(dat.c_str());
    ::rmdir(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Faelle, GruppenHinweis,
                         ::testing::Values(Fall{"DateiGeschuetzt", 2, 02775, 0664, true},
                                           Fall{"DateiFehlt", 2, 02775, -1, true},
                                           Fall{"AndereGruppe", 0, 0755, 0644, false},
                                           Fall{"Schreibbar", 2, 0777, 0666, false},
                                           Fall{"DateiSchreibbarVerzeichnisNicht", 2, 02775, 0666, true},
                                           // The group would not help: the file or the directory is
                                           // its owner's alone.
                                           Fall{"NurFuerDenBesitzer", 2, 02775, 0644, false},
                                           Fall{"VerzeichnisNurFuerDenBesitzer", 2, 0755, 0664, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GruppenHinweis, OhneVerzeichnisKeinHinweis) {
    EXPECT_EQ(dos::gruppen_hinweis("/nicht/vorhanden/taktwart.DAT", "bin"), "");
    EXPECT_EQ(als_nobody("/nicht/vorhanden/taktwart.DAT"), "\n");
}

}  // namespace
