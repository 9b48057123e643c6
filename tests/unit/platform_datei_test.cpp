// The file services: the German reason of a failed open, the first creation
// that never replaces, the two-step save, and a root save that a user swaps a
// link into.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/common/datei_intern.h"
#include "platform/cp437.h"
#include "platform/dos.h"

namespace fs = std::filesystem;

namespace {

// A temporary directory for one test, removed with its content when the object goes out of scope.
// mkdtemp makes it with mode 0700; the constructor opens it to 0755 so that a child running as
// nobody can reach the files, and the destructor sets 0755 again before deleting, as a test may
// have changed the mode.
struct Ordner {
    std::string pfad;
    Ordner() {
        // mkdtemp overwrites the six X in place, so it needs a writable string; pfad takes the
        // finished name.
        std::string v = (fs::temp_directory_path() / "taktwart-dienste-XXXXXX").string();
        pfad = ::mkdtemp(v.data());
        ::chmod(pfad.c_str(), 0755);
    }
    ~Ordner() {
        ::chmod(pfad.c_str(), 0755);
        // With an error code remove_all reports a file system error instead of throwing, which
        // would end the program from inside a destructor.
        std::error_code ec;
        fs::remove_all(pfad, ec);
    }
    std::string datei(const std::string& n) const { return pfad + "/" + n; }
    void schreiben(const std::string& n, const std::string& inhalt) const {
        std::ofstream(datei(n), std::ios::binary) << inhalt;
    }
    std::string lesen(const std::string& n) const {
        std::ifstream f(datei(n), std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Counts each entry, so a temporary file left beside the target shows up as one more.
    size_t anzahl() const {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(pfad)) n += !e.path().empty();
        return n;
    }
};

// What f gives, in a process of its own; as root, f runs as nobody (root may
// open anything).
std::string als_nutzer(const std::function<std::string()>& f) {
    int rohr[2];
    if (::pipe(rohr) != 0) return "pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(rohr[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const std::string g = f();
        (void)!::write(rohr[1], g.data(), g.size());
        ::_exit(0);
    }
    ::close(rohr[1]);
    std::string g;
    char puffer[256];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) g.append(puffer, static_cast<size_t>(n));
    ::close(rohr[0]);
    ::waitpid(pid, nullptr, 0);
    return g;
}

// The reason as the run shows it, UTF-8, or "-" when the service succeeded.
std::string grund_als_nutzer(const std::function<bool()>& f) {
    return als_nutzer([&] { return f() ? std::string("-") : dos::cp437_to_utf8(dos::file_error()); });
}

// Tests the opening only, no byte is read; after a failure the reason stays in file_error().
bool lesbar(const std::string& p) {
    std::FILE* f = dos::open_read(p);
    if (f) std::fclose(f);
    return f != nullptr;
}

// The directory is open to all (0777), so fest.DAT is refused for its own mode 0444 and not for
// the directory; zu with 0555 is the opposite case. Each entry runs in its own child, so no reason
// carries over from the one before.
TEST(DateiDienste, GruendeAufDeutsch) {
    Ordner o;
    ::chmod(o.pfad.c_str(), 0777);
    o.schreiben("geheim.DAT", "x");
    ::chmod(o.datei("geheim.DAT").c_str(), 0);
    o.schreiben("fest.DAT", "alt");
    ::chmod(o.datei("fest.DAT").c_str(), 0444);
    fs::create_directory(o.datei("zu"));
    ::chmod(o.datei("zu").c_str(), 0555);
    struct Fall {
        const char* was;
        std::function<bool()> f;
        std::string grund;
    } faelle[] = {
        {"missing directory", [&] { return lesbar(o.datei("fehlt/X.DAT")); }, "Das Verzeichnis gibt es nicht."},
        {"missing file", [&] { return lesbar(o.datei("X.DAT")); }, "Die Datei gibt es nicht."},
        {"directory", [&] { return lesbar(o.pfad); }, "Das ist keine gewöhnliche Datei."},
        {"no read privilege", [&] { return lesbar(o.datei("geheim.DAT")); }, "Keine Berechtigung für die Datei."},
        {"directory not writable", [&] { return dos::create_file(o.datei("zu/X.DAT"), "x"); },
         "Keine Berechtigung für das Verzeichnis."},
        {"write-protected file", [&] { return dos::replace_file(o.datei("fest.DAT"), "neu"); },
         "Die Datei ist schreibgeschützt."},
        {"access", [&] { return dos::access(o.datei("X.DAT"), dos::access_exists) == 0; }, "Die Datei gibt es nicht."},
        {"success clears the reason", [&] { return !lesbar(o.datei("X.DAT")) && lesbar(o.datei("fest.DAT")); }, "-"},
    };
    for (const auto& fall : faelle) EXPECT_EQ(grund_als_nutzer(fall.f), fall.grund) << fall.was;
    EXPECT_EQ(o.lesen("fest.DAT"), "alt");
}

// A read-only file system, where this machine lets us mount one.
TEST(DateiDienste, NurLesbaresDateisystem) {
    if (::geteuid() != 0 || std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace";
    Ordner o;
    // The mount lives in a private namespace and goes away with the shell. This test program then
    // runs itself again inside it, limited to NurLesbarHier; its path is read here, since in the
    // shell /proc/self/exe would name another program. Exit code 77 means that the mount was
    // refused.
    const std::string befehl = "unshare -m sh -c 'mount -t tmpfs -o ro,size=64k none " + o.pfad +
                               " 2>/dev/null || exit 77; exec " + std::string(fs::read_symlink("/proc/self/exe")) +
                               " --gtest_filter=DateiDienste.NurLesbarHier'";
    // system() returns a wait status, not an exit code, hence the macros. The variable tells the
    // inner run where the read-only directory is.
    const int rc = std::system(("TAKTWART_RO=" + o.pfad + " " + befehl + " >/dev/null").c_str());
    if (WIFEXITED(rc) && WEXITSTATUS(rc) == 77) GTEST_SKIP() << "mount not allowed";
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
}

// In an ordinary run the variable is missing and the test skips. Inside the mount it runs as root,
// so the refusal comes from the file system and not from permissions.
TEST(DateiDienste, NurLesbarHier) {
    const char* ro = std::getenv("TAKTWART_RO");
    if (!ro) GTEST_SKIP() << "run by NurLesbaresDateisystem";
    EXPECT_FALSE(dos::create_file(std::string(ro) + "/X.DAT", "x"));
    EXPECT_STREQ(dos::file_error(), "Das Dateisystem ist schreibgeschützt."_cp437);
}

TEST(DateiDienste, AnlegenErsetztNichts) {
    Ordner o;
    // This umask would cut 0664 down to 0600, so the mode expected below shows that it has no say.
    // It holds for the whole process and is put back at once.
    const mode_t alt = ::umask(077);
    EXPECT_TRUE(dos::create_file(o.datei("A.INI"), ""));
    ::umask(alt);
    struct stat st {};
    ASSERT_EQ(::stat(o.datei("A.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_size, 0);
    o.schreiben("B.DAT", "alt");
    EXPECT_FALSE(dos::create_file(o.datei("B.DAT"), "neu"));
    EXPECT_EQ(o.lesen("B.DAT"), "alt");
    EXPECT_EQ(o.anzahl(), 2u);
}

TEST(DateiDienste, ZweiSchritte) {
    Ordner o;
    o.schreiben("T.DAT", "alt");
    // Prepared, then abandoned: the old file, nothing beside it.
    dos::replacement* r = dos::replace_prepare(o.datei("T.DAT"), "neu");
    ASSERT_NE(r, nullptr);
    // The old file and the prepared one beside it. Each prepared replacement in this test is ended
    // by one abort or one commit, and r is not used afterwards.
    EXPECT_EQ(o.anzahl(), 2u);
    dos::replace_abort(r);
    EXPECT_EQ(o.lesen("T.DAT"), "alt");
    EXPECT_EQ(o.anzahl(), 1u);
    // Committed with other bytes than prepared: those count.
    r = dos::replace_prepare(o.datei("T.DAT"), "kurz");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(o.lesen("T.DAT"), "alt");
    EXPECT_TRUE(dos::replace_commit(r, "der neue, längere Inhalt"));
    EXPECT_EQ(o.lesen("T.DAT"), "der neue, längere Inhalt");
    r = dos::replace_prepare(o.datei("T.DAT"), "ein langer Inhalt zuerst");
    ASSERT_NE(r, nullptr);
    // Shorter than the 24 bytes prepared: a tail of the first text would show if the file were not
    // cut to the new length.
    EXPECT_TRUE(dos::replace_commit(r, "kurz"));
    EXPECT_EQ(o.lesen("T.DAT"), "kurz");
    EXPECT_EQ(o.anzahl(), 1u);
}

// Root saving into a user's directory, where the user swaps the name for a
// link to a root-only file after the read: the save touches only the name.
TEST(DateiDienste, RootUndGetauschterName) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    Ordner oben;
    oben.schreiben("geheim", "root\n");
    ::chmod(oben.datei("geheim").c_str(), 0600);
    fs::create_directory(oben.datei("nutzer"));
    ::chown(oben.datei("nutzer").c_str(), 65534, 65534);
    const std::string dat = oben.datei("nutzer/T.DAT");
    // The link is relative and leads from nutzer up to geheim. lchown changes the owner of the
    // link itself; chown would follow it and give geheim away.
    auto tauschen = [&] {
        fs::remove(dat);
        ASSERT_EQ(::symlink("../geheim", dat.c_str()), 0);
        ASSERT_EQ(::lchown(dat.c_str(), 65534, 65534), 0);
    };

    // Swapped before the save: refused, the target unchanged.
    oben.schreiben("nutzer/T.DAT", "alt");
    ASSERT_TRUE(lesbar(dat));
    tauschen();
    EXPECT_FALSE(dos::replace_file(dat, "neu"));
    EXPECT_STREQ(dos::file_error(), "Symbolische Verknüpfung eines anderen Benutzers abgelehnt."_cp437);
    EXPECT_FALSE(lesbar(dat));
    EXPECT_EQ(oben.lesen("geheim"), "root\n");

    // Swapped between preparing and committing: the link is replaced, not
    // what it names.
    fs::remove(dat);
    // The link had to be removed first: the stream follows links and would write "alt" into
    // geheim.
    oben.schreiben("nutzer/T.DAT", "alt");
    dos::replacement* r = dos::replace_prepare(dat, "neu");
    ASSERT_NE(r, nullptr);
    tauschen();
    EXPECT_TRUE(dos::replace_commit(r, "neu"));
    EXPECT_FALSE(fs::is_symlink(dat));
    EXPECT_EQ(oben.lesen("nutzer/T.DAT"), "neu");
    EXPECT_EQ(oben.lesen("geheim"), "root\n");
}

// What the lock gives, and why not: only a missing directory lets a run go on
// without it (nothing there to protect); a lock file this user may not open
// or make is a lock that cannot be taken. Each case in a process of its own
// (the lock is the process's), as nobody when the test runs as root.
TEST(DateiDienste, SperreUndGrund) {
    Ordner o;
    ::chmod(o.pfad.c_str(), 0777);
    fs::create_directory(o.datei("zu"));
    ::chmod(o.datei("zu").c_str(), 0555);
    fs::create_directory(o.datei("fremd"));
    ::chmod(o.datei("fremd").c_str(), 0777);
    o.schreiben("fremd/taktwart.LCK", "");
    ::chmod(o.datei("fremd/taktwart.LCK").c_str(), 0600);
    if (::geteuid() != 0) GTEST_SKIP() << "the other user's lock file needs root";
    ::chown(o.datei("fremd/taktwart.LCK").c_str(), 0, 0);
    const struct {
        const char* was;
        std::string pfad;
        dos::lock_result ergebnis;
        std::string grund;
    } faelle[] = {
        {"missing directory", o.datei("fehlt/T.DAT"), dos::lock_result::unavailable, "Das Verzeichnis gibt es nicht."},
        {"directory not writable", o.datei("zu/T.DAT"), dos::lock_result::failed,
         "Keine Berechtigung für das Verzeichnis."},
        {"another user's lock file", o.datei("fremd/T.DAT"), dos::lock_result::failed,
         "Keine Berechtigung für die Datei."},
        {"made here", o.datei("T.DAT"), dos::lock_result::locked, ""},
    };
    const char* const namen[] = {"locked", "busy", "failed", "unavailable"};
    for (const auto& f : faelle) {
        const std::string aus = als_nutzer([&] {
            const mode_t alt = ::umask(077);
            const dos::lock_result r = dos::lock_settings(f.pfad, 0);
            ::umask(alt);
            return std::string(namen[static_cast<int>(r)]) + " " + dos::cp437_to_utf8(dos::file_error());
        });
        EXPECT_EQ(aus, std::string(namen[static_cast<int>(f.ergebnis)]) + " " + f.grund) << f.was;
    }
    // Made by the first locker, for the owner and the group alone, whatever the umask.
    struct stat st {};
    ASSERT_EQ(::stat(o.datei("taktwart.LCK").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
}

// A new record's directory is flushed after its first line, so that the new
// name survives a crash; appending to a record that is there touches no
// directory. A directory that cannot be flushed fails the append.
int verzeichnisse_gesichert = 0;
int sichern_zaehlen(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) ++verzeichnisse_gesichert;
    return ::fsync(fd);
}
int verzeichnis_sichern_scheitert(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

TEST(DateiDienste, NeuesProtokollVerzeichnisGesichert) {
    struct Zurueck {
        decltype(dos::datei::aufrufe.fsync) alt = dos::datei::aufrufe.fsync;
        ~Zurueck() { dos::datei::aufrufe.fsync = alt; }
    } zurueck;
    Ordner o;
    dos::datei::aufrufe.fsync = sichern_zaehlen;
    verzeichnisse_gesichert = 0;
    EXPECT_TRUE(dos::append_line(o.datei("T.LOG"), "eins\n"));
    EXPECT_EQ(verzeichnisse_gesichert, 1);
    EXPECT_TRUE(dos::append_line(o.datei("T.LOG"), "zwei\n"));
    EXPECT_EQ(verzeichnisse_gesichert, 1);
    EXPECT_EQ(o.lesen("T.LOG"), "eins\nzwei\n");
    dos::datei::aufrufe.fsync = verzeichnis_sichern_scheitert;
    EXPECT_FALSE(dos::append_line(o.datei("U.LOG"), "eins\n"));
}

// An ordinary user's own link is followed, as it always was.
TEST(DateiDienste, NutzerLinkGilt) {
    Ordner o;
    ::chmod(o.pfad.c_str(), 0777);
    o.schreiben("ziel.DAT", "alt");
    ::chown(o.datei("ziel.DAT").c_str(), 65534, 65534);
    ::symlink("ziel.DAT", o.datei("link.DAT").c_str());
    ::lchown(o.datei("link.DAT").c_str(), 65534, 65534);
    // When run as root, link and target belong to nobody, the same user the child becomes, so this
    // is a user's own link. The open directory lets that user make the new file beside the target.
    EXPECT_EQ(
        grund_als_nutzer([&] { return dos::replace_file(o.datei("link.DAT"), "neu") && lesbar(o.datei("link.DAT")); }),
        "-");
    EXPECT_TRUE(fs::is_symlink(o.datei("link.DAT")));
    EXPECT_EQ(o.lesen("ziel.DAT"), "neu");
}

}  // namespace
