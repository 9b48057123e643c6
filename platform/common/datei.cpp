// Atomic file replacement: a crash or power cut during a save leaves the old
// file or the new one, never a damaged one.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/dos.h"

namespace dos {

namespace {

bool alles_schreiben(int fd, const std::string& bytes) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + pos, bytes.size() - pos);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        pos += static_cast<size_t>(n);
    }
    return true;
}

// Ctrl-C or a kill while a save is under way waits until the save is done:
// the file is then complete and no temporary file is left behind.
struct SignaleAufgeschoben {
    sigset_t alt;
    SignaleAufgeschoben() {
        sigset_t s;
        sigemptyset(&s);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&s, sig);
        ::pthread_sigmask(SIG_BLOCK, &s, &alt);
    }
    ~SignaleAufgeschoben() { ::pthread_sigmask(SIG_SETMASK, &alt, nullptr); }
};

mode_t neue_rechte() {
    mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

}  // namespace

bool replace_file(const std::string& path_in, const std::string& bytes) {
    if (path_in.empty()) return false;
    std::string path = path_in;

    // A symbolic link stays a link: the file it names is replaced.
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        char* ziel = ::realpath(path.c_str(), nullptr);
        if (!ziel) return false;
        path = ziel;
        std::free(ziel);
    }

    struct stat alt {};
    bool gibt_es = ::stat(path.c_str(), &alt) == 0;
    if (gibt_es) {
        if (!S_ISREG(alt.st_mode)) return false;
        // A write-protected file stays as it is, even where the directory
        // would allow replacing it.
        if (::access(path.c_str(), W_OK) != 0) return false;
    }

    size_t schnitt = path.find_last_of('/');
    std::string verzeichnis = schnitt == std::string::npos ? "." : (schnitt == 0 ? "/" : path.substr(0, schnitt));
    std::string name = schnitt == std::string::npos ? path : path.substr(schnitt + 1);
    std::string vorlage = verzeichnis + "/." + name + ".XXXXXX";

    SignaleAufgeschoben aufgeschoben;
    int fd = ::mkstemp(vorlage.data());
    if (fd < 0) return false;
    const std::string temp = vorlage;

    bool gut = alles_schreiben(fd, bytes);
    if (gut) {
        if (gibt_es) {
            if (::fchmod(fd, alt.st_mode & 07777) != 0) gut = false;
            // Keep the owner when we may (root saving a user's file).
            if (gut && ::geteuid() == 0 && (alt.st_uid != 0 || alt.st_gid != 0))
                (void)::fchown(fd, alt.st_uid, alt.st_gid);
        } else if (::fchmod(fd, neue_rechte()) != 0) {
            gut = false;
        }
    }
    if (gut && ::fsync(fd) != 0) gut = false;
    if (::close(fd) != 0) gut = false;
    if (gut && ::rename(temp.c_str(), path.c_str()) != 0) gut = false;
    if (!gut) {
        ::unlink(temp.c_str());
        return false;
    }

    int dfd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace dos
