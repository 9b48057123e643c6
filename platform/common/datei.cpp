// The file services: reading, first creation and atomic replacement of the
// DAT and INI files. A crash or power cut during a save leaves the old file
// or the new one, never a damaged or an empty one.
//
// Every step works relative to the opened directory and never follows a link
// in the last component by itself: a link is followed only where it is
// trusted (an ordinary user's run trusts every link, as before; a root run
// only links owned by root), so a user who swaps a name between the read and
// the save replaces only that name, never a file of root's choosing.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/datei_intern.h"
#include "platform/cp437.h"
#include "platform/dos.h"

namespace dos {

using datei::aufrufe;

struct replacement {
    int dfd = -1;        // the file's directory
    std::string name;    // the file's name in it
    std::string temp;    // the new content's name beside it
    int fd = -1;         // the new content, locked while it is ours
    std::string inhalt;  // what fd holds
    bool neu = false;    // no file at preparation: the commit replaces nothing
    sigset_t alte_maske{};
    struct sigaction altes_xfsz {};
};

namespace {

// Every new file, DAT or INI: readable for all, writable for the group that
// shares an installed state directory.
constexpr mode_t neue_rechte = 0664;

std::string grund;                // file_error()
bool schon_da = false;            // file_existed(): grund says that the file exists
std::vector<replacement*> offen;  // prepared, not yet committed or abandoned

void fehler(const char* text) {
    grund = text;
    schon_da = false;
}

// The German reason of a system error. `verzeichnis`: the error came from the
// directory (opening it, creating a file in it), not from the file itself.
void fehler_nr(int nr, bool verzeichnis) {
    switch (nr) {
        case EACCES:
        case EPERM:
            fehler(verzeichnis ? "Keine Berechtigung für das Verzeichnis."_cp437
                               : "Keine Berechtigung für die Datei."_cp437);
            break;
        case ENOENT:
            fehler(verzeichnis ? "Das Verzeichnis gibt es nicht." : "Die Datei gibt es nicht.");
            break;
        case ENOTDIR:
            fehler("Ein Teil des Pfades ist kein Verzeichnis.");
            break;
        case EROFS:
            fehler("Das Dateisystem ist schreibgeschützt."_cp437);
            break;
        case ENOSPC:
            fehler("Auf dem Datenträger ist kein Platz mehr."_cp437);
            break;
        case EDQUOT:
            fehler("Der zugeteilte Speicherplatz ist erschöpft."_cp437);
            break;
        case EFBIG:
            fehler("Die Datei wäre größer als erlaubt."_cp437);
            break;
        case ELOOP:
            fehler("Zu viele symbolische Verknüpfungen."_cp437);
            break;
        case ENAMETOOLONG:
            fehler("Der Name ist zu lang.");
            break;
        case EEXIST:
            fehler("Die Datei gibt es schon.");
            schon_da = true;
            break;
        case EIO:
            fehler("Ein- oder Ausgabefehler des Datenträgers."_cp437);
            break;
        case EISDIR:
        case ENXIO:  // a socket, or a device without its hardware
            fehler("Das ist keine gewöhnliche Datei."_cp437);
            break;
        case ENOLCK:
            fehler("Das Dateisystem kann die Datei nicht sperren.");
            break;
        default: {
            char text[64];
            std::snprintf(text, sizeof text, "Systemfehler Nummer %d.", nr);
            grund = text;
        }
    }
}

constexpr const char* keine_datei = "Das ist keine gewöhnliche Datei."_cp437;
constexpr const char* fremder_link = "Symbolische Verknüpfung eines anderen Benutzers abgelehnt."_cp437;
constexpr const char* schreibschutz = "Die Datei ist schreibgeschützt."_cp437;
constexpr const char* zweiter_name = "Die Datei hat einen zweiten Namen (harte Verknüpfung), abgelehnt."_cp437;

bool als_root() { return ::geteuid() == 0; }

struct Verzeichnis {
    int fd = -1;
    std::string name;
    Verzeichnis() = default;
    Verzeichnis(const Verzeichnis&) = delete;
    Verzeichnis& operator=(const Verzeichnis&) = delete;
    ~Verzeichnis() {
        if (fd >= 0) aufrufe.close(fd);
    }
    int abgeben() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// Opens the directory of `pfad` and finds the file's name in it. A link in the
// last component is followed while it is trusted, each link read through a
// descriptor of the link itself, so that its owner and its target belong to
// the same link. true: `ort` names a plain entry or a missing one; false with
// *abgelehnt set: a link was refused.
bool ort_finden(const std::string& pfad, Verzeichnis& ort, bool* abgelehnt = nullptr) {
    std::string p = pfad;
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        const size_t schnitt = p.find_last_of('/');
        const std::string verzeichnis =
            schnitt == std::string::npos ? "." : (schnitt == 0 ? "/" : p.substr(0, schnitt));
        const std::string name = schnitt == std::string::npos ? p : p.substr(schnitt + 1);
        if (name.empty() || name == "." || name == "..") {
            fehler(keine_datei);
            return false;
        }
        if (ort.fd >= 0) aufrufe.close(ort.fd);
        ort.fd = aufrufe.open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (ort.fd < 0) {
            fehler_nr(errno, true);
            return false;
        }
        ort.name = name;
        const int link = aufrufe.openat(ort.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC, 0);
        if (link < 0) {
            if (errno == ENOENT) return true;
            fehler_nr(errno, false);
            return false;
        }
        struct stat st {};
        if (aufrufe.fstat(link, &st) != 0 || !S_ISLNK(st.st_mode)) {
            aufrufe.close(link);
            return true;
        }
        // Nor root's own link under a second name: whoever linked it there
        // (where the kernel does not protect hard links) chose where it leads.
        if (als_root() && (st.st_uid != 0 || st.st_nlink > 1)) {
            aufrufe.close(link);
            fehler(st.st_uid != 0 ? fremder_link : zweiter_name);
            if (abgelehnt) *abgelehnt = true;
            return false;
        }
        char ziel[PATH_MAX];
        const ssize_t n = aufrufe.readlinkat(link, "", ziel, sizeof ziel);
        aufrufe.close(link);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof ziel) {
            fehler_nr(n < 0 ? errno : ENAMETOOLONG, false);
            return false;
        }
        const std::string z(ziel, static_cast<size_t>(n));
        if (z[0] == '/') {
            p = z;
        } else {
            p = verzeichnis;
            p += '/';
            p += z;
        }
    }
    fehler_nr(ELOOP, false);
    return false;
}

bool alles_schreiben(int fd, const std::string& bytes, off_t ab) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        ssize_t n = aufrufe.pwrite(fd, bytes.data() + pos, bytes.size() - pos, ab + static_cast<off_t>(pos));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        pos += static_cast<size_t>(n);
    }
    return true;
}

bool zufallsname(char* aus) {
    static const char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char r[6];
    if (::getrandom(r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) return false;
    for (int i = 0; i < 6; ++i) aus[i] = zeichen[r[i] % 62];
    aus[6] = '\0';
    return true;
}

bool temp_name(const std::string& name, const std::string& kandidat) {
    const std::string anfang = "." + name + ".";
    if (kandidat.size() != anfang.size() + 6 || kandidat.compare(0, anfang.size(), anfang) != 0) return false;
    for (size_t i = anfang.size(); i < kandidat.size(); ++i) {
        const char c = kandidat[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// A save that was killed leaves its temporary file ".NAME.XXXXXX". A live save
// holds a lock on its own, so a file that can be locked is a leftover; only
// plain files are removed (`alle`: whoever made them, otherwise this user's
// alone), and removing never follows a link.
void reste_entfernen(int dfd, const std::string& name, bool alle = false) {
    const int d = aufrufe.openat(dfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (d < 0) return;
    DIR* dir = ::fdopendir(d);
    if (!dir) {
        aufrufe.close(d);
        return;
    }
    while (dirent* e = ::readdir(dir)) {
        const std::string kandidat = e->d_name;
        if (!temp_name(name, kandidat)) continue;
        const int fd =
            aufrufe.openat(dfd, kandidat.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
        if (fd < 0) continue;
        struct stat st {};
        // A save holds its temporary file locked from just after making it;
        // one younger than a minute may be in that moment still, or belong to
        // a save that takes no settings lock (a first file, the INI file).
        timespec jetzt{};
        ::clock_gettime(CLOCK_REALTIME, &jetzt);
        if (aufrufe.fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (alle || st.st_uid == ::geteuid()) &&
            jetzt.tv_sec - st.st_mtim.tv_sec >= 60 && aufrufe.flock(fd, LOCK_EX | LOCK_NB) == 0)
            aufrufe.unlinkat(dfd, kandidat.c_str(), 0);
        aufrufe.close(fd);
    }
    ::closedir(dir);
}

// Ctrl-C or a kill while a save is under way waits until the save is done, so
// no temporary file is left behind; a file size limit makes the write fail
// instead of ending the program.
void signale_aufschieben(replacement& r) {
    sigset_t s;
    sigemptyset(&s);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&s, sig);
    ::pthread_sigmask(SIG_BLOCK, &s, &r.alte_maske);
    datei::xfsz_ignorieren(r.altes_xfsz);
}

// Closes everything of r; the temporary file is removed unless it has been
// renamed into place.
void aufraeumen(replacement* r, bool temp_entfernen) {
    std::unique_ptr<replacement> weg(r);
    for (auto it = offen.begin(); it != offen.end(); ++it)
        if (*it == r) {
            offen.erase(it);
            break;
        }
    if (temp_entfernen && !r->temp.empty()) aufrufe.unlinkat(r->dfd, r->temp.c_str(), 0);
    if (r->fd >= 0) aufrufe.close(r->fd);
    if (r->dfd >= 0) aufrufe.close(r->dfd);
    datei::xfsz_zurueck(r->altes_xfsz);
    ::pthread_sigmask(SIG_SETMASK, &r->alte_maske, nullptr);
}

replacement* vorbereiten(const std::string& pfad, const std::string& bytes, bool nur_neu, mode_t rechte = neue_rechte) {
    grund.clear();
    if (pfad.empty()) {
        fehler_nr(ENOENT, false);
        return nullptr;
    }
    Verzeichnis ort;
    if (!ort_finden(pfad, ort)) return nullptr;

    struct stat alt {};
    bool gibt_es = aufrufe.fstatat(ort.fd, ort.name.c_str(), &alt, AT_SYMLINK_NOFOLLOW) == 0;
    if (!gibt_es && errno != ENOENT) {
        fehler_nr(errno, false);
        return nullptr;
    }
    if (gibt_es) {
        // A write-protected file stays as it is, even where the directory
        // would allow replacing it.
        if (S_ISREG(alt.st_mode) && aufrufe.faccessat(ort.fd, ort.name.c_str(), W_OK, 0) != 0) {
            if (errno == EACCES)
                fehler(schreibschutz);
            else
                fehler_nr(errno, false);
            return nullptr;
        }
        if (!S_ISREG(alt.st_mode)) {
            fehler(keine_datei);
            return nullptr;
        }
        // As root a file of two names is not replaced: what a user linked
        // there is not root's to keep up.
        if (als_root() && alt.st_nlink > 1) {
            fehler(zweiter_name);
            return nullptr;
        }
        if (nur_neu) {
            fehler_nr(EEXIST, false);
            return nullptr;
        }
    }

    auto r = new replacement;
    r->neu = !gibt_es;
    r->name = ort.name;
    r->dfd = ort.abgeben();
    r->inhalt = bytes;
    signale_aufschieben(*r);
    offen.push_back(r);

    reste_entfernen(r->dfd, r->name);
    char zufall[7];
    for (int versuch = 0; versuch < 100 && r->fd < 0; ++versuch) {
        if (!zufallsname(zufall)) break;
        const std::string temp = "." + r->name + "." + zufall;
        r->fd =
            aufrufe.openat(r->dfd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (r->fd >= 0)
            r->temp = temp;
        else if (errno != EEXIST)
            break;
    }
    if (r->fd < 0) {
        fehler_nr(errno, true);
        aufraeumen(r, false);
        return nullptr;
    }
    aufrufe.flock(r->fd, LOCK_EX | LOCK_NB);

    bool gut = alles_schreiben(r->fd, bytes, 0);
    if (gut) {
        if (!gibt_es) {
            gut = aufrufe.fchmod(r->fd, rechte) == 0;
            // A file for its owner alone (root's INI file) belongs to root's
            // group, not to the group of a setgid directory.
            if (gut && als_root() && (rechte & S_IWGRP) == 0) aufrufe.fchown(r->fd, 0, 0);
        } else {
            gut = aufrufe.fchmod(r->fd, alt.st_mode & 07777) == 0;
            // Keep owner and group when we may: root saving a user's file, or
            // root's own file in a setgid directory, whose group a new file
            // takes. Where the file system has no owners (a FAT stick) the
            // save goes on all the same.
            if (gut && als_root()) aufrufe.fchown(r->fd, alt.st_uid, alt.st_gid);
        }
    }
    if (gut) gut = aufrufe.fsync(r->fd) == 0;
    if (!gut) {
        fehler_nr(errno, false);
        aufraeumen(r, true);
        return nullptr;
    }
    return r;
}

// The reads of a file opened for reading go through the table as well: the
// stream reads from the descriptor with it. Each stream's descriptor is
// kept, for root_may_trust.
struct Lesend {
    std::FILE* f;
    int fd;
};
std::vector<Lesend> lesende;

ssize_t cookie_lesen(void* c, char* puffer, size_t n) {
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(c));
    for (;;) {
        const ssize_t r = aufrufe.read(fd, puffer, n);
        if (r >= 0 || errno != EINTR) return r;
    }
}

// A stream that reads only the end of a large file seeks to it.
int cookie_suchen(void* c, off64_t* ab, int woher) {
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(c));
    const off_t r = aufrufe.lseek(fd, static_cast<off_t>(*ab), woher);
    if (r < 0) return -1;
    *ab = r;
    return 0;
}

int cookie_schliessen(void* c) {
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(c));
    for (auto it = lesende.begin(); it != lesende.end(); ++it)
        if (it->fd == fd) {
            lesende.erase(it);
            break;
        }
    return aufrufe.close(fd);
}

std::FILE* lesedatei(int fd) {
    cookie_io_functions_t io{};
    io.read = cookie_lesen;
    io.seek = cookie_suchen;
    io.close = cookie_schliessen;
    // The cookie is the descriptor itself, not a pointer to anything.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    std::FILE* f = ::fopencookie(reinterpret_cast<void*>(static_cast<intptr_t>(fd)), "r", io);
    if (f) lesende.push_back({f, fd});
    return f;
}

int lese_fd(std::FILE* f) {
    for (const Lesend& l : lesende)
        if (l.f == f) return l.fd;
    return f ? ::fileno(f) : -1;
}

}  // namespace

namespace {
int sperre_fd = -1;    // the lock file while the lock is held
int sperre_tiefe = 0;  // lock_settings calls not yet matched by unlock_settings

// The lock of every settings file in a directory (the DAT file and the
// record beside it): one file of this name there.
constexpr const char* sperrdatei = "taktwart.LCK";

std::string verzeichnis_von(const std::string& pfad) {
    const size_t schnitt = pfad.find_last_of('/');
    return schnitt == std::string::npos ? "." : (schnitt == 0 ? "/" : pfad.substr(0, schnitt));
}

// Opens the lock file beside `pfad`, relative to its directory, never
// through a link and never waiting for the other end of a pipe; the first
// locker makes it. -1 when that fails (the reason given); `kein_verzeichnis`
// then tells that the directory itself is not there.
int sperre_oeffnen(const std::string& pfad, bool& kein_verzeichnis) {
    Verzeichnis ort;
    ort.fd = aufrufe.open(verzeichnis_von(pfad).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (ort.fd < 0) {
        kein_verzeichnis = errno == ENOENT || errno == ENOTDIR;
        fehler_nr(errno, true);
        return -1;
    }
    // Open for writing too: an exclusive lock over NFS needs it.
    constexpr int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool angelegt = false;
    int fd = aufrufe.openat(ort.fd, sperrdatei, flags, 0);
    if (fd < 0 && errno == ENOENT) {
        // 0660 whatever the umask, so that only the owner and the group can
        // open it (in the installed directory root and the group of the
        // settings): nobody else can hold the lock and keep the clock from
        // being corrected. The umask cannot fail, and it is set back at once.
        const mode_t maske = ::umask(0);
        fd = aufrufe.openat(ort.fd, sperrdatei, flags | O_CREAT | O_EXCL, 0660);
        const int e = errno;
        ::umask(maske);
        errno = e;
        angelegt = fd >= 0 || errno != EEXIST;
        // Made by another locker meanwhile.
        if (fd < 0 && errno == EEXIST) fd = aufrufe.openat(ort.fd, sperrdatei, flags, 0);
    }
    if (fd < 0) {
        // A link in its place is not followed.
        if (errno == ELOOP)
            fehler(keine_datei);
        else
            fehler_nr(errno, angelegt);
        return -1;
    }
    struct stat st {};
    const bool gelesen = aufrufe.fstat(fd, &st) == 0;
    if (!gelesen || !S_ISREG(st.st_mode)) {
        if (gelesen)
            fehler(keine_datei);
        else
            fehler_nr(errno, false);
        aufrufe.close(fd);
        return -1;
    }
    return fd;
}

// Gives the lock back however often it was taken.
void sperre_abgeben() {
    if (sperre_tiefe == 0) return;
    sperre_tiefe = 0;
    aufrufe.close(sperre_fd);
    sperre_fd = -1;
}
}  // namespace

namespace datei {
void xfsz_ignorieren(struct sigaction& alt) {
    struct sigaction ignorieren {};
    ignorieren.sa_handler = SIG_IGN;
    sigemptyset(&ignorieren.sa_mask);
    ::sigaction(SIGXFSZ, &ignorieren, &alt);
}

void xfsz_zurueck(const struct sigaction& alt) { ::sigaction(SIGXFSZ, &alt, nullptr); }

void offene_verwerfen() {
    while (!offen.empty()) aufraeumen(offen.back(), true);
    sperre_abgeben();
}
}  // namespace datei

const char* file_error() { return grund.c_str(); }

bool file_existed() { return schon_da && !grund.empty(); }

int access(const std::string& path, int mode) {
    grund.clear();
    if (aufrufe.faccessat(AT_FDCWD, path.c_str(), mode, 0) == 0) return 0;
    fehler_nr(errno, false);
    return -1;
}

std::FILE* open_read(const std::string& path) {
    grund.clear();
    if (path.empty()) {
        fehler_nr(ENOENT, false);
        return nullptr;
    }
    // A link swapped in between finding the name and opening it is looked at
    // again as a link.
    for (int versuch = 0; versuch < 8; ++versuch) {
        Verzeichnis ort;
        if (!ort_finden(path, ort)) return nullptr;
        const int fd =
            aufrufe.openat(ort.fd, ort.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0);
        if (fd < 0) {
            if (errno == ELOOP) continue;
            fehler_nr(errno, false);
            return nullptr;
        }
        struct stat st {};
        if (aufrufe.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            aufrufe.close(fd);
            fehler(keine_datei);
            return nullptr;
        }
        // As root, a file that is also known by another name is refused like
        // another user's link: whoever made the second name chose the file.
        if (als_root() && st.st_nlink > 1) {
            aufrufe.close(fd);
            fehler(zweiter_name);
            return nullptr;
        }
        std::FILE* f = lesedatei(fd);
        if (f == nullptr) {
            fehler_nr(errno, false);
            aufrufe.close(fd);
        }
        return f;
    }
    fehler_nr(ELOOP, false);
    return nullptr;
}

replacement* replace_prepare(const std::string& path, const std::string& bytes) {
    return vorbereiten(path, bytes, false);
}

bool replace_commit(replacement* r, const std::string& bytes) {
    if (r == nullptr) return false;
    grund.clear();
    bool gut = true;
    if (bytes != r->inhalt) {
        // The same few hundred bytes again, in blocks the preparation has
        // already taken: this needs no new space.
        gut = alles_schreiben(r->fd, bytes, 0) && aufrufe.ftruncate(r->fd, static_cast<off_t>(bytes.size())) == 0 &&
              aufrufe.fsync(r->fd) == 0;
        if (!gut) fehler_nr(errno, false);
    }
    if (gut) {
        int e = 0;
        if (r->neu) {
            // Put in place without replacing a file that came meanwhile.
            if (aufrufe.renameat2(r->dfd, r->temp.c_str(), r->dfd, r->name.c_str(), RENAME_NOREPLACE) != 0) {
                e = errno;
                if (e == EINVAL || e == ENOSYS) {
                    e = 0;
                    if (aufrufe.linkat(r->dfd, r->temp.c_str(), r->dfd, r->name.c_str(), 0) != 0)
                        e = errno;
                    else
                        aufrufe.unlinkat(r->dfd, r->temp.c_str(), 0);
                }
            }
        } else if (aufrufe.renameat(r->dfd, r->temp.c_str(), r->dfd, r->name.c_str()) != 0) {
            e = errno;
        }
        if (e != 0) {
            fehler_nr(e, e != EEXIST);
            gut = false;
        }
    }
    if (gut) {
        aufrufe.fsync(r->dfd);
        r->temp.clear();
    }
    aufraeumen(r, !gut);
    return gut;
}

void replace_abort(replacement* r) {
    if (r) aufraeumen(r, true);
}

bool replace_file(const std::string& path, const std::string& bytes) {
    replacement* r = replace_prepare(path, bytes);
    return r != nullptr && replace_commit(r, bytes);
}

bool create_file(const std::string& path, const std::string& bytes, bool group_writable) {
    replacement* r = vorbereiten(path, bytes, true, group_writable ? neue_rechte : 0644);
    return r != nullptr && replace_commit(r, bytes);
}

std::string lock_file(const std::string& path) {
    const size_t schnitt = path.find_last_of('/');
    return schnitt == std::string::npos ? sperrdatei : path.substr(0, schnitt + 1) + sperrdatei;
}

// A lock held by this process is taken once more without waiting (a run that
// holds it saves in between).
lock_result lock_settings(const std::string& path, unsigned max_wait_ms) {
    if (sperre_tiefe > 0) {
        ++sperre_tiefe;
        return lock_result::locked;
    }
    if (datei::vor_dem_sperren) datei::vor_dem_sperren();
    grund.clear();
    if (path.empty()) return lock_result::unavailable;
    bool kein_verzeichnis = false;
    const int fd = sperre_oeffnen(path, kein_verzeichnis);
    if (fd < 0) return kein_verzeichnis ? lock_result::unavailable : lock_result::failed;
    timespec jetzt{};
    ::clock_gettime(CLOCK_MONOTONIC, &jetzt);
    const int64_t ende = jetzt.tv_sec * 1000LL + jetzt.tv_nsec / 1000000 + max_wait_ms;
    long pause_ms = 2;
    for (;;) {
        if (aufrufe.flock(fd, LOCK_EX | LOCK_NB) == 0) {
            sperre_fd = fd;
            sperre_tiefe = 1;
            return lock_result::locked;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system that cannot lock (ENOLCK, EIO on a network or
            // FUSE file system) keeps out no second writer.
            fehler_nr(errno, false);
            aufrufe.close(fd);
            return lock_result::failed;
        }
        ::clock_gettime(CLOCK_MONOTONIC, &jetzt);
        const int64_t nun = jetzt.tv_sec * 1000LL + jetzt.tv_nsec / 1000000;
        if (nun >= ende) {
            aufrufe.close(fd);
            return lock_result::busy;
        }
        // A short sleep between the tries: waiting costs next to nothing, and
        // a lock that is given back is taken soon after.
        const int64_t rest = ende - nun;
        const long ms = rest < pause_ms ? static_cast<long>(rest) : pause_ms;
        timespec p{ms / 1000, (ms % 1000) * 1000000L};
        ::nanosleep(&p, nullptr);
        if (pause_ms < 25) pause_ms += 2;
    }
}

void remove_leftovers(const std::string& path) {
    if (path.empty()) return;
    const std::string gab = grund;
    const bool gab_da = schon_da;
    Verzeichnis ort;
    if (ort_finden(path, ort)) reste_entfernen(ort.fd, ort.name, true);
    grund = gab;
    schon_da = gab_da;
}

void unlock_settings() {
    if (sperre_tiefe == 1)
        sperre_abgeben();
    else if (sperre_tiefe > 1)
        --sperre_tiefe;
}

bool root_may_trust(std::FILE* f) {
    if (!als_root()) return true;
    struct stat st {};
    if (f == nullptr || aufrufe.fstat(lese_fd(f), &st) != 0) return false;
    return st.st_uid == 0 && (st.st_mode & S_IWOTH) == 0 && ((st.st_mode & S_IWGRP) == 0 || st.st_gid == 0);
}

bool foreign_to_root(const std::string& path) {
    if (!als_root() || path.empty()) return false;
    const std::string gab = grund;
    const bool gab_da = schon_da;
    Verzeichnis ort;
    bool abgelehnt = false;
    bool fremd = false;
    if (!ort_finden(path, ort, &abgelehnt)) {
        fremd = abgelehnt;
    } else {
        struct stat st {};
        if (aufrufe.fstatat(ort.fd, ort.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            fremd = st.st_uid != 0 || (!S_ISDIR(st.st_mode) && st.st_nlink > 1);
    }
    grund = gab;
    schon_da = gab_da;
    return fremd;
}

}  // namespace dos
