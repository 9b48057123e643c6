#include "platform/gruppe.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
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

// Where the user stands: not concerned (""), or the name of a user outside
// the group, with whether the group lists the user already.
struct Lage {
    std::string name;
    bool eingetragen = false;
};

Lage lage(const std::string& path, const char*& gruppe) {
    if (gruppe == nullptr) gruppe = settings_group();
    if (::geteuid() == 0) return {};
    const std::string verzeichnis = verzeichnis_von(path);
    struct stat st {};
    if (::stat(verzeichnis.c_str(), &st) != 0) return {};
    const struct group* g = ::getgrgid(st.st_gid);
    if (!g || std::strcmp(g->gr_name, gruppe) != 0) return {};
    // A save writes a new file beside the old one and renames it: it needs
    // the directory as well as the file.
    struct stat datei {};
    const bool datei_da = ::stat(path.c_str(), &datei) == 0;
    const bool darf =
        (!datei_da || ::access(path.c_str(), R_OK | W_OK) == 0) && ::access(verzeichnis.c_str(), W_OK | X_OK) == 0;
    // Writable, or the group would not help: some other cause.
    if (darf || prozess_hat(st.st_gid)) return {};
    const bool gruppe_darf =
        (st.st_mode & S_IWGRP) != 0 && (!datei_da || (datei.st_gid == st.st_gid && (datei.st_mode & S_IWGRP) != 0));
    if (!gruppe_darf) return {};

    const struct passwd* pw = ::getpwuid(::getuid());
    Lage l;
    l.name = pw && pw->pw_name ? pw->pw_name : "BENUTZER";
    l.eingetragen = eingetragen(*g, l.name.c_str());
    return l;
}

}  // namespace

std::string gruppen_grund(const std::string& path, const char* gruppe) {
    const Lage l = lage(path, gruppe);
    if (l.name.empty()) return "";
    const std::string g_name = gruppe;
    if (l.eingetragen) return "Diese Anmeldung ist noch nicht in der Gruppe " + g_name + ".";
    return "Der Benutzer " + utf8_to_cp437(l.name) + " ist nicht in der Gruppe " + g_name + ".";
}

std::string gruppen_hinweis(const std::string& path, const char* gruppe) {
    const Lage l = lage(path, gruppe);
    if (l.name.empty()) return "";
    const std::string g_name = gruppe;
    if (l.eingetragen)
        return "Sie sind Mitglied der Gruppe " + g_name +
               "; das gilt nach der nächsten Anmeldung (neu anmelden)."_cp437;
    return "Mitglieder der Gruppe " + g_name + " dürfen die Einstellungen ändern; als root:\n  adduser "_cp437 +
           utf8_to_cp437(l.name) + " " + g_name + "   (gilt nach der nächsten Anmeldung)"_cp437;
}

}  // namespace dos
