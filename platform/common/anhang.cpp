// Appending whole lines to a record file that several programs write: one
// write with O_APPEND, flushed to disk, so a line is either there whole or
// (after a crash in the middle) a torn end that the reader skips.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos.h"

namespace dos {

bool append_line(const std::string& path, const std::string& line) {
    if (path.empty() || line.empty()) return false;
    // As root a link planted in the directory must not lead the write elsewhere.
    int flags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (::geteuid() == 0) flags |= O_NOFOLLOW;
    // A new record gets the mode of a new DAT file (0664, whatever the
    // umask), so that the group sharing the settings may add to it.
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        (void)::fchmod(fd, 0664);
    } else if (errno == EEXIST) {
        fd = ::open(path.c_str(), flags);
    }
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // A line torn by an earlier crash is ended first, so the new line stands
    // on its own.
    std::string bytes = line;
    if (st.st_size > 0) {
        char letztes = '\n';
        if (::pread(fd, &letztes, 1, st.st_size - 1) == 1 && letztes != '\n') bytes.insert(bytes.begin(), '\n');
    }
    bool gut = true;
    size_t pos = 0;
    while (gut && pos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + pos, bytes.size() - pos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            gut = false;
        else
            pos += static_cast<size_t>(n);
    }
    if (gut && ::fdatasync(fd) != 0) gut = false;
    if (::close(fd) != 0) gut = false;
    return gut;
}

}  // namespace dos
