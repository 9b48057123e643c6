// The terminal's key decoder on arbitrary bytes: it must end without a crash
// or undefined behaviour, use every byte once nothing more is coming, hand on
// only DOS key codes, and give the same keys whether the bytes come in one
// read or one at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/tastenpuffer.h"
#include "platform/dos.h"
#include "platform/host/intern.h"

// What the keyboard module calls of the rest of the real machine; the decoder
// itself needs none of it.
namespace dos::host {
bool (*window_pump)(int timeout_ms) = nullptr;
void idle_poll() {}
void flush_terminal(bool) {}
bool warten_bis(long long) { return false; }
long long naechster_takt_ns() { return 0; }
long long monoton_ns() { return 0; }
}  // namespace dos::host

// The key timeout's journal line names the program.
namespace dos {
const std::string& program_path() {
    static const std::string pfad = "fuzz_tasten";
    return pfad;
}
void journal(const char*, journal_level, bool) {}
}  // namespace dos

namespace {

std::vector<int> tasten() {
    std::vector<int> t;
    while (!dos::tastenpuffer::leer()) t.push_back(dos::tastenpuffer::nehmen());
    return t;
}

// DOS codes: a character 1..255, or 0 and then a scan code.
bool nur_dos_codes(const std::vector<int>& t) {
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k] < 0 || t[k] > 255) return false;
        if (t[k] == dos::TASTE_ERWEITERT && (++k == t.size() || t[k] <= 0 || t[k] > 255)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const std::string bytes(reinterpret_cast<const char*>(daten), groesse);
    dos::tastenpuffer::leeren();

    // More may come: what waits is the start of a key sequence or character.
    const size_t teil = dos::host::tasten_entschluesseln(bytes, false);
    if (teil > groesse) __builtin_trap();
    if (teil < groesse && bytes[teil] != '\x1b' && static_cast<unsigned char>(bytes[teil]) < 0xC0) __builtin_trap();
    tasten();

    // One read, nothing more coming.
    if (dos::host::tasten_entschluesseln(bytes, true) != groesse) __builtin_trap();
    const std::vector<int> ganz = tasten();
    if (!nur_dos_codes(ganz)) __builtin_trap();

    // One read a byte, as the keyboard module reads: what is not used waits
    // for the next byte, and a LF right after a CR that ended a read belongs
    // to that CR.
    std::string roh;
    bool cr_davor = false;
    for (char c : bytes) {
        if (cr_davor && roh.empty() && c == '\n') {
            cr_davor = false;
            continue;
        }
        roh += c;
        const size_t n = dos::host::tasten_entschluesseln(roh, false);
        cr_davor = n > 0 && n == roh.size() && roh[n - 1] == '\r';
        roh.erase(0, n);
    }
    if (dos::host::tasten_entschluesseln(roh, true) != roh.size()) __builtin_trap();
    if (tasten() != ganz) __builtin_trap();
    return 0;
}
