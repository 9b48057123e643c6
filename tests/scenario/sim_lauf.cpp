// Runs a sim program as a child process in a scratch directory.
#include "tests/scenario/sim_lauf.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

// Wall-clock guard: a run that hangs is killed (the sim's own limit is virtual).
constexpr int WARTEN_MAX_MS = 120000;

// These files share the scratch directory with the program's own files, so a test must not use the
// same names: starten() overwrites the script file and deletes the dumps both before and after a
// run.
const char* const SCRIPT = ".sim-script";
const char* const SCREEN = ".sim-screen";
const char* const ATTRS = ".sim-attrs";
const char* const LOG = ".sim-log";

// The monotonic clock does not jump when the system time is set, so a deadline built from it
// holds. The value has no fixed origin and serves only for differences.
long long uhr_ms() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// With TAKTWART_VERGLEICH=DIR set, every run also leaves what it produced in
// DIR/<test>/<n>/ (scripts/vergleich.sh compares two builds' outputs that way).
// The scratch directory's and the build directory's paths are replaced by
// fixed words so that two runs can be compared byte for byte.
std::string ersetzen(std::string s, const std::string& alt, const std::string& neu) {
    // find("") matches at once wherever it starts, so an empty `alt` would insert `neu` without
    // end.
    if (alt.empty()) return s;
    // The search goes on behind the inserted text, so an `alt` that occurs within `neu` is not
    // replaced again.
    for (size_t i = s.find(alt); i != std::string::npos; i = s.find(alt, i + neu.size())) s.replace(i, alt.size(), neu);
    return s;
}

// Number of starten() calls in progress over all scratch directories. festhalten() reads it while
// its own caller is still counted, so 1 means that no other run is active.
std::atomic<int> laufend{0};

// Builds a name that does not depend on the order in which runs finish. The paths are replaced
// before hashing, as the random scratch name would otherwise change the hash. Runs that agree in
// all the hashed parts get the same name and so the same target directory; attributes and files do
// not count.
std::string inhalt_name(const std::string& pfad, const std::vector<std::string>& args, const SimLauf& lauf) {
    std::string alles;
    for (const auto& a : args) alles += a + '\n';
    alles += std::to_string(lauf.status) + lauf.out + lauf.err + lauf.screen + lauf.log;
    alles = ersetzen(ersetzen(std::move(alles), pfad, "@DIR@"), build_dir(), "@BUILD@");
    return "h" + std::to_string(std::hash<std::string>{}(alles));
}

void festhalten(const std::string& pfad, const std::vector<std::string>& args, const SimLauf& lauf) {
    const char* wurzel = std::getenv("TAKTWART_VERGLEICH");
    if (!wurzel || !*wurzel) return;
    namespace fs = std::filesystem;
    // Guards the three statics below and keeps the copies of parallel runs from being written at
    // the same time.
    static std::mutex sperre;
    std::lock_guard<std::mutex> halten(sperre);
    static std::string test;
    static int n = 0;
    // Stays set until the test name changes. With two parallel runs the first to finish sees a
    // count of 2; the second may see 1 but must still be named by content.
    static bool nebenlaeufig = false;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "ohne-test";
    // Parameterized tests have slashes in their names, which would become nested directories:
    // "A/B.C/0" turns into "A_B.C_0".
    for (char& c : name)
        if (c == '/') c = '_';
    if (name != test) {
        test = name;
        n = 0;
        nebenlaeufig = false;
    }
    // Runs started side by side (threads) come back in any order: those are
    // named by what they were given and what they left, not by a number.
    nebenlaeufig = nebenlaeufig || laufend.load() > 1;
    fs::path ziel = fs::path(wurzel) / name / (nebenlaeufig ? inhalt_name(pfad, args, lauf) : std::to_string(++n));
    std::error_code ec;
    fs::create_directories(ziel, ec);
    auto gleich_machen = [&](std::string s) {
        return ersetzen(ersetzen(std::move(s), pfad, "@DIR@"), build_dir(), "@BUILD@");
    };
    auto schreiben = [&](const fs::path& datei, const std::string& bytes) {
        std::ofstream f(datei, std::ios::binary | std::ios::trunc);
        f << gleich_machen(bytes);
    };
    std::string aufruf;
    for (const auto& a : args) aufruf += a + "\n";
    schreiben(ziel / "@aufruf", aufruf);
    schreiben(ziel / "@status", std::to_string(lauf.status) + "\n");
    schreiben(ziel / "@out", lauf.out);
    schreiben(ziel / "@err", lauf.err);
    schreiben(ziel / "@screen", lauf.screen);
    schreiben(ziel / "@attrs", lauf.attrs);
    schreiben(ziel / "@log", lauf.log);
    for (const auto& e : fs::recursive_directory_iterator(pfad, ec)) {
        // is_regular_file() follows links, hence the separate test for symlinks. Pipes drop out
        // here too; opening one to read could block.
        if (!e.is_regular_file(ec) || e.is_symlink(ec)) continue;
        // the tests' huge sparse files are named by their size only, each in a file of its own
        if (e.file_size(ec) > (1u << 20)) {
            // Reached above 1048576 bytes; a file of exactly that size is still copied whole.
            schreiben(ziel / ("@gross." + e.path().filename().string()), std::to_string(e.file_size(ec)) + "\n");
            continue;
        }
        fs::path rel = fs::relative(e.path(), pfad, ec);
        // a save's temporary file (.NAME.XXXXXX) has a random suffix
        std::string blatt = rel.filename().string();
        // For ".abc.k3Xq9Z" (11 characters) the second dot is at 11 - 7 = 4, and cutting the last
        // 6 characters gives ".abc.XXXXXX".
        if (blatt.size() > 8 && blatt[0] == '.' && blatt[blatt.size() - 7] == '.')
            rel.replace_filename(blatt.substr(0, blatt.size() - 6) + "XXXXXX");
        fs::create_directories((ziel / "dateien" / rel).parent_path(), ec);
        std::ifstream ein(e.path(), std::ios::binary);
        std::ostringstream inhalt;
        inhalt << ein.rdbuf();
        schreiben(ziel / "dateien" / rel, inhalt.str());
    }
}

}  // namespace

std::string build_dir() { return TAKTWART_BUILD_DIR; }

std::vector<std::string> SimLauf::screen_zeilen() const {
    std::vector<std::string> z;
    std::istringstream ein(screen);
    for (std::string s; std::getline(ein, s);) z.push_back(s);
    // Pads a short or empty dump with empty lines and cuts a longer one, so callers may index rows
    // 0 to 24 without looking at the dump's length.
    z.resize(25);
    return z;
}

SimVerzeichnis::SimVerzeichnis() {
    std::string vorlage = (std::filesystem::temp_directory_path() / "taktwart-sim-XXXXXX").string();
    // mkdtemp() writes the random letters into the string's own buffer, so `vorlage` holds the
    // real path only after this call.
    if (!::mkdtemp(vorlage.data())) throw std::runtime_error("mkdtemp failed");
    pfad_ = vorlage;
}

SimVerzeichnis::~SimVerzeichnis() {
    std::error_code ec;
    // The error code form is used because an exception leaving a destructor would end the whole
    // test program.
    std::filesystem::remove_all(pfad_, ec);
}

// A missing file and an empty one give the same result; gibt_es() tells them apart.
std::string SimVerzeichnis::lesen(const std::string& name) const {
    std::ifstream f(datei(name), std::ios::binary);
    if (!f) return "";
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void SimVerzeichnis::schreiben(const std::string& name, const std::string& bytes) const {
    std::ofstream f(datei(name), std::ios::binary | std::ios::trunc);
    f << bytes;
}

bool SimVerzeichnis::gibt_es(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(datei(name), ec);
}

SimLauf SimVerzeichnis::starten(const SimAufruf& aufruf) const {
    ++laufend;
    struct Fertig {
        ~Fertig() { --laufend; }
    } fertig;
    std::vector<std::string> args;
    args.push_back(build_dir() + "/" + aufruf.programm);
    for (const auto& o : aufruf.optionen) args.push_back(o);
    if (!aufruf.script.empty()) {
        schreiben(SCRIPT, aufruf.script);
        args.push_back("--script");
        args.push_back(datei(SCRIPT));
    }
    if (!aufruf.keys.empty()) {
        args.push_back("--keys");
        args.push_back(aufruf.keys);
    }
    if (aufruf.dumps) {
        for (const char* name : {SCREEN, ATTRS, LOG}) {
            std::error_code ec;
            std::filesystem::remove(datei(name), ec);
        }
        args.insert(args.end(), {"--screen", datei(SCREEN), "--attrs", datei(ATTRS), "--log", datei(LOG)});
    }
    args.push_back("--");
    for (const auto& a : aufruf.argumente) args.push_back(a);

    // Built before the fork: the child of a process with threads (the
    // comparison's workers) may allocate nothing before exec.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    SimLauf lauf;
    int aus[2], fehl[2];
    if (::pipe2(aus, O_CLOEXEC) != 0 || ::pipe2(fehl, O_CLOEXEC) != 0) {
        lauf.err = "pipe failed";
        return lauf;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        lauf.err = "fork failed";
        return lauf;
    }
    if (pid == 0) {
        if (::chdir(pfad_.c_str()) != 0) ::_exit(127);
        if (aufruf.als_nobody && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
        int leer = ::open("/dev/null", O_RDONLY);
        if (leer >= 0) ::dup2(leer, 0);
        ::dup2(aus[1], 1);
        ::dup2(fehl[1], 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(aus[1]);
    ::close(fehl[1]);

    struct pollfd pf[2] = {{aus[0], POLLIN, 0}, {fehl[0], POLLIN, 0}};
    std::string* ziel[2] = {&lauf.out, &lauf.err};
    int offen = 2;
    const long long ende = uhr_ms() + WARTEN_MAX_MS;
    bool getoetet = false;
    while (offen > 0) {
        long long rest = ende - uhr_ms();
        if (rest <= 0) {
            ::kill(pid, SIGKILL);
            getoetet = true;
            break;
        }
        int r = ::poll(pf, 2, static_cast<int>(rest));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (pf[i].fd < 0 || !(pf[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char puffer[65536];
            ssize_t n = ::read(pf[i].fd, puffer, sizeof puffer);
            if (n > 0) {
                ziel[i]->append(puffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(pf[i].fd);
                pf[i].fd = -1;
                --offen;
            }
        }
    }
    for (auto& p : pf)
        if (p.fd >= 0) ::close(p.fd);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        lauf.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        lauf.status = 128 + WTERMSIG(status);
    if (getoetet) lauf.err += "\n[sim_lauf: killed after " + std::to_string(WARTEN_MAX_MS / 1000) + " s]\n";

    if (aufruf.dumps) {
        lauf.screen = lesen(SCREEN);
        lauf.attrs = lesen(ATTRS);
        lauf.log = lesen(LOG);
        for (const char* name : {SCREEN, ATTRS, LOG}) {
            std::error_code ec;
            std::filesystem::remove(datei(name), ec);
        }
    }
    festhalten(pfad_, args, lauf);
    if (!aufruf.script.empty()) {
        std::error_code ec;
        std::filesystem::remove(datei(SCRIPT), ec);
    }
    return lauf;
}
