// What the two machines share of the file services beyond platform/dos.h:
// the one table through which every system call of the file services goes,
// and the faults a test can plan on it.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace dos::datei {

// Every system call the file services make (datei.cpp, anhang.cpp, and the
// reads of the files they open), but for the listing of a directory's leftover
// temporary files (readdir) and the umask around making the lock file, which
// cannot fail. The entries call the system; each one first
// looks at the planned fault (below), so a test can make any of them fail or
// end the run there. A unit test may also put an entry of its own in place.
struct Aufrufe {
    int (*open)(const char* pfad, int flags, mode_t rechte);
    int (*openat)(int dfd, const char* pfad, int flags, mode_t rechte);
    ssize_t (*read)(int fd, void* puffer, size_t n);
    ssize_t (*pread)(int fd, void* puffer, size_t n, off_t ab);
    ssize_t (*write)(int fd, const void* puffer, size_t n);
    ssize_t (*pwrite)(int fd, const void* puffer, size_t n, off_t ab);
    int (*fsync)(int fd);
    int (*fdatasync)(int fd);
    int (*ftruncate)(int fd, off_t laenge);
    int (*fchmod)(int fd, mode_t rechte);
    int (*fchown)(int fd, uid_t uid, gid_t gid);
    int (*fstat)(int fd, struct stat* st);
    int (*fstatat)(int dfd, const char* pfad, struct stat* st, int flags);
    int (*faccessat)(int dfd, const char* pfad, int modus, int flags);
    ssize_t (*readlinkat)(int dfd, const char* pfad, char* puffer, size_t n);
    int (*renameat)(int alt_dfd, const char* alt, int neu_dfd, const char* neu);
    int (*renameat2)(int alt_dfd, const char* alt, int neu_dfd, const char* neu, unsigned flags);
    int (*linkat)(int alt_dfd, const char* alt, int neu_dfd, const char* neu, int flags);
    int (*unlinkat)(int dfd, const char* pfad, int flags);
    int (*flock)(int fd, int op);
    int (*close)(int fd);
    off_t (*lseek)(int fd, off_t ab, int woher);
};
extern Aufrufe aufrufe;

// The name of a call as the table has it ("openat", "renameat", ...); -1
// for a name it does not have.
int aufruf_nummer(const std::string& name);

// A fault planned for a test run. Every call of the table counts, a failed
// one too.
struct Stoerung {
    long toeten_nach = 0;           // the run is killed (SIGKILL) once this call (1 = the first) has been made
    int fehl_aufruf = -1;           // this call (aufruf_nummer) fails ...
    int fehl_errno = 0;             // ... with this error,
    long fehl_nur = 0;              // only its nth time (0 = every time)
    bool schreiben_voll = false;    // every write fails: no space left
    bool schreiben_toeten = false;  // the first write kills the run before it is made
};
void stoerung_planen(const Stoerung& s);
long aufrufe_bisher();  // calls made so far

// Called before the settings are locked for a read-modify-write; the sim
// holds a run there until a file appears. Empty on the host.
extern void (*vor_dem_sperren)();

// Removes the temporary file of every save that was prepared and neither
// committed nor abandoned, and gives the settings lock back; called on the
// way out of the program, before a last message that may wait for the user
// (the other writers must not wait for that).
void offene_verwerfen();

// A file size limit makes a write fail (EFBIG) instead of ending the program:
// SIGXFSZ is ignored until xfsz_zurueck puts back what was there.
void xfsz_ignorieren(struct sigaction& alt);
void xfsz_zurueck(const struct sigaction& alt);

}  // namespace dos::datei
