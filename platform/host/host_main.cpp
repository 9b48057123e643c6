// Start and end of a program on the real machine.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/datei_intern.h"
#include "platform/common/textbild.h"
#include "platform/dos.h"
#include "platform/host/desktop.h"
#include "platform/host/host.h"
#include "platform/host/intern.h"

namespace dos {

namespace {

// Set by host_main before the program runs; program_path fills it on demand if it is still empty.
std::string g_pfad;

// Falls back in steps: the kernel's link, argv0 resolved, argv0 as given, then a fixed name, so
// the result is empty only for an empty argv0.
std::string eigener_pfad(const char* argv0) {
    std::vector<char> puffer(4096);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", puffer.data(), puffer.size());
        if (n < 0) break;
        // readlink cuts silently and adds no terminator: 4096 bytes in a 4096-byte buffer may be
        // incomplete, so the buffer doubles and the link is read again.
        if (static_cast<size_t>(n) < puffer.size()) return std::string(puffer.data(), static_cast<size_t>(n));
        puffer.resize(puffer.size() * 2);
    }
    if (argv0) {
        if (char* r = ::realpath(argv0, nullptr)) {
            std::string s = r;
            std::free(r);
            return s;
        }
        return argv0;
    }
    return "taktwart";
}

}  // namespace

const std::string& program_path() {
    if (g_pfad.empty()) g_pfad = eigener_pfad(nullptr);
    return g_pfad;
}

void exit(int code) {
    datei::offene_verwerfen();
    host::meldung_beim_ende(code);
    host::terminal_beenden();
    text::stdout_leeren();
    std::fflush(stdout);
    // Does not unwind the stack: locals of the callers are not destroyed.
    std::exit(code);
}

}  // namespace dos

namespace dos::host {

int host_main(int argc, char** argv, int (*programm)(int, char**)) {
    g_pfad = eigener_pfad(argc > 0 ? argv[0] : nullptr);
    terminal_starten();
    std::vector<char*> args;
    // A writable copy, so a program changing argv[0] leaves g_pfad alone.
    std::string null = g_pfad;
    args.push_back(null.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    // The closing nullptr is not counted: argc 3 gives four entries and passes 3.
    int code = programm(static_cast<int>(args.size()) - 1, args.data());
    dos::exit(code);
}

}  // namespace dos::host
