#include "platform/gruppe.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dos.h"

namespace dos {

namespace {

std::string verzeichnis_von(const std::string& pfad) {
    const size_t schraeg = pfad.rfind('/');
    if (schraeg == std::string::npos) return ".";
    return schraeg == 0 ? "/" : pfad.substr(0, schraeg);
}

// The group is among those this process runs with.
bool prozess_hat(gid_t gid) {
    if (::getegid() == gid) return true;
    int n = ::getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> gruppen(static_cast<size_t>(n));
    n = ::getgroups(n, gruppen.data());
    for (int i = 0; i < n; ++i)
        if (gruppen[static_cast<size_t>(i)] == gid) return true;
    return false;
}

// The user is listed as a member of the group (it takes effect at the next login).
bool eingetragen(const struct group& g, const char* name) {
    for (char** m = g.gr_mem; m && *m; ++m)
        if (std::strcmp(*m, name) == 0) return true;
    return false;
}

}  // namespace

std::string gruppen_hinweis(const std::string& path, const char* gruppe) {
    if (::geteuid() == 0) return "";
    const std::string verzeichnis = verzeichnis_von(path);
    struct stat st {};
    if (::stat(verzeichnis.c_str(), &st) != 0) return "";
    const struct group* g = ::getgrgid(st.st_gid);
    if (!g || std::strcmp(g->gr_name, gruppe) != 0) return "";
    // A save writes a new file beside the old one and renames it: it needs
    // the directory as well as the file.
    const bool datei_da = ::access(path.c_str(), F_OK) == 0;
    const bool darf =
        (!datei_da || ::access(path.c_str(), R_OK | W_OK) == 0) && ::access(verzeichnis.c_str(), W_OK | X_OK) == 0;
    // Writable, or the group would not help: some other cause.
    if (darf || prozess_hat(st.st_gid)) return "";

    const struct passwd* pw = ::getpwuid(::getuid());
    const std::string name = pw && pw->pw_name ? pw->pw_name : "BENUTZER";
    const std::string g_name = gruppe;
    if (eingetragen(*g, name.c_str()))
        return "Sie sind Mitglied der Gruppe " + g_name +
               "; das gilt nach der n\x84"
               "chsten Anmeldung (neu anmelden).";
    return "Mitglieder der Gruppe " + g_name + " d\x81rfen die Einstellungen \x84ndern; als root:\n  adduser " +
           utf8_to_cp437(name) + " " + g_name +
           "   (gilt nach der n\x84"
           "chsten Anmeldung)";
}

}  // namespace dos
