// The Linux system around the program: where the installed programs keep
// their files, whether network time keeps the clock, the journal line.
#include <sys/stat.h>
#include <sys/timex.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos.h"

#ifndef TAKTWART_STATE_DIR
#define TAKTWART_STATE_DIR ""
#endif
#ifndef TAKTWART_BINDIR
#define TAKTWART_BINDIR ""
#endif

namespace dos {

namespace {

std::string echter_pfad(const std::string& pfad) {
    if (pfad.empty()) return pfad;
    if (char* r = ::realpath(pfad.c_str(), nullptr)) {
        std::string s = r;
        std::free(r);
        return s;
    }
    return pfad;
}

std::string ohne_schraegstrich(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Only a program started from the installed bindir uses the state
// directory; the same binary in the build tree (or a copy anywhere else)
// keeps its files beside itself.
std::string zustand_bestimmen() {
    std::string dir = ohne_schraegstrich(TAKTWART_STATE_DIR);
    const std::string bindir = ohne_schraegstrich(TAKTWART_BINDIR);
    if (dir.empty() || bindir.empty()) return "";
    const std::string& exe = program_path();
    const size_t schnitt = exe.rfind('/');
    if (schnitt == std::string::npos) return "";
    const std::string exe_dir = echter_pfad(exe.substr(0, schnitt == 0 ? 1 : schnitt));
    if (exe_dir != echter_pfad(bindir)) return "";
    return dir;
}

// Standard error is the journal's own stream (systemd names it in
// JOURNAL_STREAM as device:inode): only there does a priority prefix mean
// anything; elsewhere it would be noise in the line.
bool stderr_ist_journal() {
    const char* strom = std::getenv("JOURNAL_STREAM");
    if (strom == nullptr) return false;
    unsigned long long geraet = 0, inode = 0;
    if (std::sscanf(strom, "%llu:%llu", &geraet, &inode) != 2) return false;
    struct stat st {};
    if (::fstat(2, &st) != 0) return false;
    return static_cast<unsigned long long>(st.st_dev) == geraet && static_cast<unsigned long long>(st.st_ino) == inode;
}

}  // namespace

const std::string& state_dir() {
    static const std::string dir = zustand_bestimmen();
    return dir;
}

const char* settings_group() { return "taktwart"; }

bool clock_synchronised() {
    struct timex tx {};
    tx.modes = 0;  // read only
    if (::adjtimex(&tx) == -1) return false;
    return (tx.status & STA_UNSYNC) == 0;
}

void journal(const char* text, journal_level level, bool auch_terminal) {
    if (text == nullptr || (::isatty(2) == 1 && !auch_terminal)) return;
    std::string zeile = level == journal_level::warning && stderr_ist_journal() ? "<4>" : "";
    zeile += cp437_to_utf8(text);
    zeile += '\n';
    const char* p = zeile.data();
    size_t n = zeile.size();
    while (n > 0) {
        ssize_t w = ::write(2, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;  // no journal to write to: the run goes on
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
}

}  // namespace dos
