// Appending whole lines to a record file that several programs write: one
// write with O_APPEND, flushed to disk, so a line is either there whole or
// (after a crash in the middle) a torn end that the reader skips.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/common/datei_intern.h"
#include "platform/dos.h"

namespace dos {

using datei::aufrufe;

namespace {

bool anhaengen(int fd, const std::string& line) {
    struct stat st {};
    if (aufrufe.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // As root, a record that has a second name is not written to: the
    // line would land in whatever file that name was linked to.
    if (::geteuid() == 0 && st.st_nlink > 1) return false;
    // A line torn by an earlier crash is ended first, so the new line stands
    // on its own.
    std::string bytes = line;
    if (st.st_size > 0) {
        char letztes = '\n';
        if (aufrufe.pread(fd, &letztes, 1, st.st_size - 1) == 1 && letztes != '\n') bytes.insert(bytes.begin(), '\n');
    }
    size_t pos = 0;
    while (pos < bytes.size()) {
        const ssize_t n = aufrufe.write(fd, bytes.data() + pos, bytes.size() - pos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pos += static_cast<size_t>(n);
    }
    return aufrufe.fdatasync(fd) == 0;
}

// A new file's name is on the disk only once its directory is: flushed, so
// that a crash right after the first line does not lose the record.
bool verzeichnis_sichern(const std::string& pfad) {
    const size_t schnitt = pfad.find_last_of('/');
    const std::string verzeichnis = schnitt == std::string::npos ? "." : (schnitt == 0 ? "/" : pfad.substr(0, schnitt));
    const int fd = aufrufe.open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool gut = aufrufe.fsync(fd) == 0;
    return aufrufe.close(fd) == 0 && gut;
}

}  // namespace

bool append_line(const std::string& path, const std::string& line) {
    if (path.empty() || line.empty()) return false;
    // As root a link planted in the directory must not lead the write elsewhere.
    int flags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (::geteuid() == 0) flags |= O_NOFOLLOW;
    // A new record gets the mode of a new DAT file (0664, whatever the
    // umask), so that the group sharing the settings may add to it.
    int fd = aufrufe.open(path.c_str(), flags | O_CREAT | O_EXCL, 0600);
    const bool neu = fd >= 0;
    if (neu) {
        // A file system without modes keeps 0600: this line is written all
        // the same, only the group cannot add to the record.
        aufrufe.fchmod(fd, 0664);
    } else if (errno == EEXIST) {
        fd = aufrufe.open(path.c_str(), flags, 0);
    }
    if (fd < 0) return false;
    // A record at the file size limit makes the write fail instead of
    // ending the run.
    struct sigaction alt {};
    datei::xfsz_ignorieren(alt);
    bool gut = anhaengen(fd, line);
    datei::xfsz_zurueck(alt);
    if (aufrufe.close(fd) != 0) gut = false;
    if (gut && neu) gut = verzeichnis_sichern(path);
    return gut;
}

}  // namespace dos
