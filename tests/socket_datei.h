// A socket file at a path, as a server leaves it: bound, then closed. 0 when
// it is there, -1 otherwise (as mkfifo answers).
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

inline int socket_anlegen(const std::string& pfad) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (pfad.size() >= sizeof adresse.sun_path) return -1;
    std::memcpy(adresse.sun_path, pfad.c_str(), pfad.size() + 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0) return -1;
    const int r = ::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
    ::close(s);
    return r;
}
