// The command line of the sim binaries.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/datei_intern.h"
#include "platform/dos.h"
#include "platform/sim/maschine.h"
#include "platform/sim/sim.h"

namespace dos::sim {

namespace {

// Doubles the buffer as long as getcwd reports it too small (4096, 8192, ...). On another error
// "." is returned, so absolut then yields a path that is still relative.
std::string arbeitsverzeichnis() {
    std::vector<char> puffer(4096);
    while (!::getcwd(puffer.data(), puffer.size())) {
        if (errno != ERANGE) return ".";
        puffer.resize(puffer.size() * 2);
    }
    return puffer.data();
}

// Ties a path to the directory the run was started in, so a later change of directory does not
// redirect it. In /tmp, "./taktboot" becomes "/tmp/taktboot"; ".." parts are kept. An empty path
// comes back empty, which the check of --wait-before-save relies on.
std::string absolut(const std::string& pfad) {
    if (pfad.empty() || pfad[0] == '/') return pfad;
    std::string p = pfad;
    while (p.rfind("./", 0) == 0) p.erase(0, 2);
    std::string cwd = arbeitsverzeichnis();
    // In the root directory the separator is already there; adding another would give "//name".
    return cwd == "/" ? "/" + p : cwd + "/" + p;
}

void nutzung(std::FILE* f, const char* programm) {
    std::fprintf(f,
                 "usage: %s [--at YYYY-MM-DDTHH:MM:SS.hh] [--exe PATH] [--script FILE] [--keys TEXT]\n"
                 "       [--cursor-row N] [--screen FILE] [--attrs FILE] [--png FILE] [--log FILE]\n"
                 "       [--limit SECONDS] [--clock-denied] [--clock-denied-reason TEXT] [--no-mouse]\n"
                 "       [--ntp-synchronised] [--key-timeout SECONDS] [--state-dir DIR] [--group NAME]\n"
                 "       [--disk-full] [--kill-at-write] [--kill-at-call N] [--fail-call NAME[:ERRNO[:NTH]]]\n"
                 "       [--wait-before-save FILE] [--rtc KIND] [--rtc-at YYYY-MM-DDTHH:MM:SS.mmm]\n"
                 "       [--rtc-naive] [--clocks FILE] [-- program arguments]\n"
                 "  --clock-denied-reason TEXT\n"
                 "                       every clock setting is refused with TEXT as the reason, as the\n"
                 "                       time service would give it (UTF-8, or code page 437 bytes)\n"
                 "  --ntp-synchronised   the clock reports itself synchronised by network time\n"
                 "  --key-timeout S      no key for S virtual seconds ends the input, as on the\n"
                 "                       real machine with TAKTBOOT_TASTENFRIST\n"
                 "  --state-dir DIR      DAT and INI files in DIR, as an installed program keeps them\n"
                 "  --group NAME         the group whose members may change the installed settings\n"
                 "                       (taktwart, as on the real machine)\n"
                 "  --disk-full          every write of a file service fails: no space left\n"
                 "  --kill-at-write      the first write of a file service kills the run\n"
                 "  --kill-at-call N     the run is killed (SIGKILL) as soon as the Nth system call\n"
                 "                       of the file services has been made\n"
                 "  --fail-call NAME[:ERRNO[:NTH]]\n"
                 "                       that system call of the file services (openat, read,\n"
                 "                       pwrite, fsync, renameat, flock, ...) fails with ERRNO (a\n"
                 "                       name such as ENOSPC or a number; EIO when none), every\n"
                 "                       time or only its NTH time\n"
                 "  --wait-before-save FILE\n"
                 "                       before the settings are locked for a save or a run, wait\n"
                 "                       (real time, a minute at most) until FILE exists\n"
                 "  --rtc KIND           the hardware clock beside the system clock, a counter of\n"
                 "                       whole seconds: none (the default); refusing (the system\n"
                 "                       clock is set, the hardware clock refuses every setting;\n"
                 "                       not read at boot); cmos (rtc_cmos: the next second counts\n"
                 "                       500 ms after a write; update interrupt); other (another\n"
                 "                       driver: one second after a write; update interrupt);\n"
                 "                       polled (as other, no update interrupt); unnamed (as cmos,\n"
                 "                       its driver's name cannot be read); stuck (no update\n"
                 "                       interrupt, never ticks). All but none and refusing are\n"
                 "                       read at boot: the system clock starts at their whole\n"
                 "                       second plus 0.5 s, as the kernel sets it\n"
                 "  --rtc-at TIME        what the hardware clock reads at the start, to the ms\n"
                 "                       (default: half a second behind --at); without --at the\n"
                 "                       system clock starts from it as the kernel sets it\n"
                 "  --rtc-naive          the hardware clock handled as before its edge was read:\n"
                 "                       not taken at boot, written at once by every setting\n"
                 "  --clocks FILE        at exit: the system clock, the hardware clock (to the ms)\n"
                 "                       and the virtual ms elapsed\n"
                 "  The log has a line 'hctosys HH:MM:SS.mmm' where the boot took the system clock\n"
                 "  from the hardware clock's edge, and 'systohc YYYY-MM-DDTHH:MM:SS at\n"
                 "  HH:MM:SS.mmm' for each write of the hardware clock (its second, the system\n"
                 "  clock then).\n",
                 programm);
}

// Ends the run with status 2. Callers rely on its not returning: they go on to use the checked
// value without a return of their own.
[[noreturn]] void falsch(const char* programm, const std::string& was) {
    std::fprintf(stderr, "%s: %s\n", programm, was.c_str());
    nutzung(stderr, programm);
    std::exit(2);
}

// --help: the usage and the language of --script.
[[noreturn]] void hilfe(const char* programm) {
    nutzung(stdout, programm);
    std::fputs(
        "\n--script FILE: one event a line; blank lines and # comments are skipped, and each\n"
        "line's time follows the previous one:\n"
        "  wait MS              advance the script clock by MS milliseconds\n"
        "  key TEXT             type TEXT (also --keys TEXT, at time 0); special keys in braces:\n"
        "                       {Enter} {Esc} {BS} {Tab} {Space}, and as extended keys {Up} {Down}\n"
        "                       {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F10}\n"
        "  move X Y             pointer to (X, Y)\n"
        "  down left|right      press a button\n"
        "  up left|right        release it\n"
        "  click X Y            move, press left, hold 100 ms, release\n"
        "  snap FILE            PNG of the framebuffer at this moment\n"
        "  screen FILE          text screen dump at this moment\n"
        "An event takes effect when virtual time reaches it. The exit status is the program's.\n",
        stdout);
    std::exit(0);
}

// Whether the bytes are well-formed UTF-8 (otherwise they are taken as code page 437).
bool utf8_gueltig(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Sequence length from the lead byte, 0 for a byte that cannot start one. C0 and C1 are
        // left out because they could only encode ASCII in a longer form, F5 and up because they
        // lie beyond U+10FFFF.
        size_t n = c < 0x80 ? 1 : c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
        // Has to come before the loop over the following bytes, which would otherwise index past
        // the end of a cut-off sequence.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Reads the bytes unchanged. An empty file is a success with empty content; if the file cannot be
// opened, inhalt keeps its old value.
bool datei_lesen(const std::string& pfad, std::string& inhalt) {
    std::ifstream f(pfad, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    inhalt = s.str();
    return true;
}

// "NAME[:ERRNO[:NTH]]" of --fail-call.
bool fehlaufruf_lesen(const std::string& text, Einstellung& e) {
    static const struct {
        const char* name;
        int nr;
    } fehler[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EACCES", EACCES}, {"EPERM", EPERM},
                  {"EROFS", EROFS},   {"EDQUOT", EDQUOT}, {"EFBIG", EFBIG},   {"ENOENT", ENOENT},
                  {"EEXIST", EEXIST}, {"EAGAIN", EAGAIN}, {"EINTR", EINTR},   {"ENOMEM", ENOMEM}};
    const size_t a = text.find(':');
    // Without a colon a is npos, and substr then takes the whole text as the name of the call. A
    // negative number means the name is not known.
    e.fehl_aufruf = datei::aufruf_nummer(text.substr(0, a));
    if (e.fehl_aufruf < 0) return false;
    // Stands when the text is only a name, as in "fsync".
    e.fehl_errno = EIO;
    if (a == std::string::npos) return true;
    const size_t b = text.find(':', a + 1);
    // Takes the part between the colons: in "pwrite:ENOSPC:3" a is 6 and b is 13, so nr is
    // "ENOSPC" and the 3 goes to fehl_nur further down.
    const std::string nr = text.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    // 0 marks that no name in the table has matched; only then is the part read as a number.
    e.fehl_errno = 0;
    for (const auto& f : fehler)
        if (nr == f.name) e.fehl_errno = f.nr;
    if (e.fehl_errno == 0) {
        char* ende = nullptr;
        const long n = std::strtol(nr.c_str(), &ende, 10);
        // An empty part is refused, so "pwrite::3" is an error: to give NTH, ERRNO has to be
        // written out too.
        if (nr.empty() || *ende || n < 1 || n > 4095) return false;
        e.fehl_errno = static_cast<int>(n);
    }
    if (b == std::string::npos) return true;
    char* ende = nullptr;
    const std::string k = text.substr(b + 1);
    // Set only when there is a second colon; otherwise fehl_nur keeps the value it had in
    // Einstellung.
    e.fehl_nur = std::strtol(k.c_str(), &ende, 10);
    return !k.empty() && *ende == '\0' && e.fehl_nur >= 1;
}

}  // namespace

int sim_main(int argc, char** argv, int (*programm)(int, char**), const char* standard_exe) {
    const char* name = argc > 0 ? argv[0] : "sim";
    if (const char* s = std::strrchr(name, '/')) name = s + 1;

    Einstellung e;
    zeitpunkt_lesen("1997-01-15T08:00:00.00", e.start_ms);
    e.exe = absolut(standard_exe);
    std::string keys, script;
    bool mit_keys = false;
    std::vector<std::string> argumente;

    int i = 1;
    for (; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--") {
            ++i;
            break;
        }
        if (opt == "--help" || opt == "-h") hilfe(name);
        auto wert = [&]() -> std::string {
            if (i + 1 >= argc) falsch(name, opt + " needs a value");
            return argv[++i];
        };
        if (opt == "--at") {
            std::string w = wert();
            if (!zeitpunkt_lesen(w, e.start_ms)) falsch(name, "bad --at " + w);
            e.mit_at = true;
        } else if (opt == "--exe") {
            e.exe = wert();
            if (e.exe.empty()) falsch(name, "empty --exe");
        } else if (opt == "--script") {
            std::string w = wert();
            if (!datei_lesen(w, script)) falsch(name, "cannot read script " + w);
        } else if (opt == "--keys") {
            keys = wert();
            mit_keys = true;
        } else if (opt == "--cursor-row") {
            std::string w = wert();
            char* ende = nullptr;
            long n = std::strtol(w.c_str(), &ende, 10);
            if (*ende || w.empty() || n < 1 || n > 25) falsch(name, "--cursor-row needs 1..25");
            e.cursor_zeile = static_cast<int>(n);
        } else if (opt == "--screen") {
            e.screen = absolut(wert());
        } else if (opt == "--attrs") {
            e.attrs = absolut(wert());
        } else if (opt == "--png") {
            e.png = absolut(wert());
        } else if (opt == "--log") {
            e.log = absolut(wert());
        } else if (opt == "--limit") {
            std::string w = wert();
            char* ende = nullptr;
            double s = std::strtod(w.c_str(), &ende);
            if (*ende || w.empty() || !(s >= 0) || s > 1e9) falsch(name, "bad --limit " + w);
            e.limit_ms = static_cast<int64_t>(s * 1000.0);
        } else if (opt == "--clock-denied") {
            e.uhr_verweigert = true;
        } else if (opt == "--rtc") {
            std::string w = wert();
            const std::string fehler = rtc_kind_check(w);
            if (!fehler.empty()) falsch(name, fehler);
            e.rtc = w;
        } else if (opt == "--rtc-at") {
            std::string w = wert();
            if (!zeitpunkt_lesen(w, e.rtc_start_ms, true)) falsch(name, "bad --rtc-at " + w);
            e.mit_rtc_at = true;
        } else if (opt == "--rtc-naive") {
            e.rtc_naiv = true;
        } else if (opt == "--clocks") {
            e.uhren = absolut(wert());
        } else if (opt == "--disk-full") {
            e.platte_voll = true;
        } else if (opt == "--kill-at-write") {
            e.beim_schreiben_toeten = true;
        } else if (opt == "--kill-at-call") {
            std::string w = wert();
            char* ende = nullptr;
            long n = std::strtol(w.c_str(), &ende, 10);
            if (*ende || w.empty() || n < 1) falsch(name, "--kill-at-call needs a number from 1");
            e.toeten_nach = n;
        } else if (opt == "--fail-call") {
            if (!fehlaufruf_lesen(wert(), e)) falsch(name, "bad --fail-call");
        } else if (opt == "--wait-before-save") {
            e.warten_auf = absolut(wert());
            if (e.warten_auf.empty()) falsch(name, "empty --wait-before-save");
        } else if (opt == "--clock-denied-reason") {
            std::string w = wert();
            if (w.empty()) falsch(name, "empty --clock-denied-reason");
            e.uhr_grund = utf8_gueltig(w) ? utf8_to_cp437(w) : w;
        } else if (opt == "--no-mouse") {
            e.maus_da = false;
        } else if (opt == "--ntp-synchronised") {
            e.ntp = true;
        } else if (opt == "--key-timeout") {
            std::string w = wert();
            char* ende = nullptr;
            double s = std::strtod(w.c_str(), &ende);
            if (*ende || w.empty() || !(s >= 0) || s > 1e9) falsch(name, "bad --key-timeout " + w);
            e.tastenfrist_ms = static_cast<int64_t>(s * 1000.0);
        } else if (opt == "--state-dir") {
            std::string w = wert();
            if (w.empty()) falsch(name, "empty --state-dir");
            while (w.size() > 1 && w.back() == '/') w.pop_back();
            e.zustand = absolut(w);
        } else if (opt == "--group") {
            e.gruppe = wert();
        } else {
            falsch(name, "unknown option " + opt);
        }
    }
    for (; i < argc; ++i) argumente.push_back(argv[i]);

    std::vector<Ereignis> ereignisse;
    std::string fehler;
    if (mit_keys) {
        Ereignis k{};
        k.art = Ereignis::TASTEN;
        if (!tasten_lesen(keys, k.tasten, fehler)) falsch(name, "--keys: " + fehler);
        ereignisse.push_back(std::move(k));
    }
    if (!script_lesen(script, ereignisse, fehler)) falsch(name, fehler);

    einrichten(e, std::move(ereignisse));

    std::vector<std::string> texte;
    texte.reserve(argumente.size() + 1);
    texte.push_back(e.exe);
    for (auto& a : argumente) texte.push_back(a);
    std::vector<char*> args;
    args.reserve(texte.size() + 1);
    for (auto& t : texte) args.push_back(t.data());
    args.push_back(nullptr);
    int code = programm(static_cast<int>(texte.size()), args.data());
    dos::exit(code);
}

}  // namespace dos::sim
