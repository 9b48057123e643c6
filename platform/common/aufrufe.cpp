// The table of the file services' system calls and the faults a test plans
// on it.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/common/datei_intern.h"

namespace dos::datei {

namespace {

enum Nr {
    n_open,
    n_openat,
    n_read,
    n_pread,
    n_write,
    n_pwrite,
    n_fsync,
    n_fdatasync,
    n_ftruncate,
    n_fchmod,
    n_fchown,
    n_fstat,
    n_fstatat,
    n_faccessat,
    n_readlinkat,
    n_renameat,
    n_renameat2,
    n_linkat,
    n_unlinkat,
    n_flock,
    n_close,
    n_lseek,
    n_anzahl
};

const char* const namen[n_anzahl] = {
    "open",      "openat", "read",     "pread", "write",   "pwrite",    "fsync",      "fdatasync",
    "ftruncate", "fchmod", "fchown",   "fstat", "fstatat", "faccessat", "readlinkat", "renameat",
    "renameat2", "linkat", "unlinkat", "flock", "close",   "lseek",
};

Stoerung plan;
long gezaehlt = 0;
// Counts only the calls of the kind planned to fail, while gezaehlt counts them all.
long fehl_gezaehlt = 0;

// Before a call: the error it is to fail with, 0 to make it.
int vorher(Nr nr) {
    // Counted before any fault is chosen, so a call that is made to fail also counts towards
    // toeten_nach.
    ++gezaehlt;
    const bool schreiben = nr == n_write || nr == n_pwrite;
    // The process ends before the write is made, so nothing of this call reaches the file.
    if (schreiben && plan.schreiben_toeten) ::raise(SIGKILL);
    if (schreiben && plan.schreiben_voll) return ENOSPC;
    if (plan.fehl_aufruf == nr) {
        ++fehl_gezaehlt;
        // With fehl_nur 0 each call of this kind fails; with 3 only the third does.
        if (plan.fehl_nur == 0 || plan.fehl_nur == fehl_gezaehlt) return plan.fehl_errno;
    }
    return 0;
}

// After a call: the planned end of the run.
void nachher() {
    // With toeten_nach 5 the run ends once the fifth call has taken effect; 0 switches this off.
    if (plan.toeten_nach > 0 && gezaehlt >= plan.toeten_nach) ::raise(SIGKILL);
}

template <class F>
auto rufen(Nr nr, F f) -> decltype(f()) {
    if (const int e = vorher(nr)) {
        nachher();
        errno = e;
        return -1;
    }
    const auto r = f();
    // Callers read errno after a failure, so it is saved at once and set again after nachher.
    const int e = errno;
    nachher();
    errno = e;
    return r;
}

}  // namespace

Aufrufe aufrufe = {
    [](const char* p, int f, mode_t m) { return rufen(n_open, [&] { return ::open(p, f, m); }); },
    [](int d, const char* p, int f, mode_t m) { return rufen(n_openat, [&] { return ::openat(d, p, f, m); }); },
    [](int fd, void* b, size_t n) { return rufen(n_read, [&] { return ::read(fd, b, n); }); },
    [](int fd, void* b, size_t n, off_t a) { return rufen(n_pread, [&] { return ::pread(fd, b, n, a); }); },
    [](int fd, const void* b, size_t n) { return rufen(n_write, [&] { return ::write(fd, b, n); }); },
    [](int fd, const void* b, size_t n, off_t a) { return rufen(n_pwrite, [&] { return ::pwrite(fd, b, n, a); }); },
    [](int fd) { return rufen(n_fsync, [&] { return ::fsync(fd); }); },
    [](int fd) { return rufen(n_fdatasync, [&] { return ::fdatasync(fd); }); },
    [](int fd, off_t l) { return rufen(n_ftruncate, [&] { return ::ftruncate(fd, l); }); },
    [](int fd, mode_t m) { return rufen(n_fchmod, [&] { return ::fchmod(fd, m); }); },
    [](int fd, uid_t u, gid_t g) { return rufen(n_fchown, [&] { return ::fchown(fd, u, g); }); },
    [](int fd, struct stat* st) { return rufen(n_fstat, [&] { return ::fstat(fd, st); }); },
    [](int d, const char* p, struct stat* st, int f) {
        return rufen(n_fstatat, [&] { return ::fstatat(d, p, st, f); });
    },
    [](int d, const char* p, int m, int f) { return rufen(n_faccessat, [&] { return ::faccessat(d, p, m, f); }); },
    [](int d, const char* p, char* b, size_t n) {
        return rufen(n_readlinkat, [&] { return ::readlinkat(d, p, b, n); });
    },
    [](int ad, const char* a, int nd, const char* n) {
        return rufen(n_renameat, [&] { return ::renameat(ad, a, nd, n); });
    },
    [](int ad, const char* a, int nd, const char* n, unsigned f) {
        return rufen(n_renameat2, [&] { return ::renameat2(ad, a, nd, n, f); });
    },
    [](int ad, const char* a, int nd, const char* n, int f) {
        return rufen(n_linkat, [&] { return ::linkat(ad, a, nd, n, f); });
    },
    [](int d, const char* p, int f) { return rufen(n_unlinkat, [&] { return ::unlinkat(d, p, f); }); },
    [](int fd, int op) { return rufen(n_flock, [&] { return ::flock(fd, op); }); },
    [](int fd) { return rufen(n_close, [&] { return ::close(fd); }); },
    [](int fd, off_t ab, int woher) { return rufen(n_lseek, [&] { return ::lseek(fd, ab, woher); }); },
};

int aufruf_nummer(const std::string& name) {
    for (int i = 0; i < n_anzahl; ++i)
        if (name == namen[i]) return i;
    // No Nr has this value, so it marks an unknown name.
    return -1;
}

void stoerung_planen(const Stoerung& s) {
    plan = s;
    // Restarting both counters makes fehl_nur and toeten_nach count from this plan on, not from
    // program start.
    gezaehlt = 0;
    fehl_gezaehlt = 0;
}

long aufrufe_bisher() { return gezaehlt; }

// lock_settings calls this before its first try for the lock, but not when the process already
// holds it; null means no call.
void (*vor_dem_sperren)() = nullptr;

}  // namespace dos::datei
