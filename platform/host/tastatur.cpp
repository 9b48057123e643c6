// Keys on the real machine: terminal bytes become DOS key codes in the key
// buffer (platform/common/tastenpuffer.h), which the graphics window feeds too.
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <string>

#include "platform/common/tastenpuffer.h"
#include "platform/common/textbild.h"
#include "platform/common/zeitspanne.h"
#include "platform/dos.h"
#include "platform/host/intern.h"

namespace dos::host {

namespace {

// A lone Escape is told from the start of a key sequence by this pause.
constexpr int ESC_WARTEN_MS = 50;
// How long a wait for a key without a key timeout sleeps at a time.
constexpr long long OHNE_FRIST_NS = 3600LL * 1000000000;

// The keyboard as this module decodes it.
struct Tastatur {
    std::string roh;         // bytes not yet decoded
    long long roh_zeit = 0;  // when the last byte came
    bool stdin_ende = false;
    bool cr_davor = false;  // CR LF from a file is one Enter

    // Key timeout (TAKTBOOT_TASTENFRIST, a time span): when no key has come for that
    // long, input counts as ended for the rest of the run, so a boot never waits
    // for good. Only in text mode: the graphics window stays until it is closed.
    long long frist_ms = -2;     // -2 not read yet, -1 none
    long long letzte_taste = 0;  // when the last key (or the start) was
    bool frist_um = false;
};

Tastatur tast;

// The key timeout the boot unit sets (dist/taktboot.service, the man page).
constexpr long long vorgabe_frist_ms = 300000;

long long frist_ms() {
    if (tast.frist_ms == -2) {
        tast.frist_ms = -1;
        // A time span as systemd writes them ("300", "2s", "1min 30s"),
        // "infinity" for none.
        if (const char* w = std::getenv("TAKTBOOT_TASTENFRIST")) {
            long long ms = 0;
            if (zeitspanne::lesen(w, ms)) {
                tast.frist_ms = ms;
            } else {
                // Anything else must not leave a boot waiting for good.
                tast.frist_ms = vorgabe_frist_ms;
                const std::string& pfad = program_path();
                std::string zeile = pfad.substr(pfad.find_last_of('/') + 1) + ": TAKTBOOT_TASTENFRIST=\"" +
                                    utf8_to_cp437(std::string(w).substr(0, 40)) +
                                    "\" ist keine Zeitspanne; jedes Warten auf eine Taste endet nach 300 Sekunden";
                journal(zeile.c_str(), journal_level::warning);
            }
        }
        tast.letzte_taste = monoton_ms();
    }
    return tast.frist_ms;
}

// Milliseconds left before the key timeout, -1 when there is none.
long long frist_rest() {
    if (window_pump || frist_ms() < 0) return -1;
    if (tast.frist_um) return 0;
    long long rest = tast.frist_ms - (monoton_ms() - tast.letzte_taste);
    if (rest <= 0) {
        // From here on as if standard input had been closed.
        tast.frist_um = true;
        tast.stdin_ende = true;
        rest = 0;
    }
    return rest;
}

// The keys of the escape sequences, by the bytes after the Escape. A CSI
// sequence (ESC [ parameters final) is looked up by its final byte, one ending
// in "~" by its first number as well: the parameters after it (modifiers) do
// not change the key. A sequence not in the table is dropped, among them the
// cursor position report ESC [ row ; column R that comes late.
struct Folge {
    const char* folge;
    int taste;  // the key's code, or TASTE_ERWEITERT and then `scan`
    int scan;
};

const Folge folgen[] = {
    // CSI, as xterm and most terminals send them
    {"[A", TASTE_ERWEITERT, SCAN_HOCH},
    {"[B", TASTE_ERWEITERT, SCAN_RUNTER},
    {"[C", TASTE_ERWEITERT, SCAN_RECHTS},
    {"[D", TASTE_ERWEITERT, SCAN_LINKS},
    {"[H", TASTE_ERWEITERT, SCAN_POS1},
    {"[F", TASTE_ERWEITERT, SCAN_ENDE},
    {"[P", TASTE_ERWEITERT, SCAN_F1},
    {"[Q", TASTE_ERWEITERT, SCAN_F2},
    {"[S", TASTE_ERWEITERT, SCAN_F4},
    {"[1~", TASTE_ERWEITERT, SCAN_POS1},
    {"[7~", TASTE_ERWEITERT, SCAN_POS1},
    {"[2~", TASTE_ERWEITERT, SCAN_EINFG},
    {"[3~", TASTE_ERWEITERT, SCAN_ENTF},
    {"[4~", TASTE_ERWEITERT, SCAN_ENDE},
    {"[8~", TASTE_ERWEITERT, SCAN_ENDE},
    {"[5~", TASTE_ERWEITERT, SCAN_BILD_HOCH},
    {"[6~", TASTE_ERWEITERT, SCAN_BILD_RUNTER},
    {"[11~", TASTE_ERWEITERT, SCAN_F1},
    {"[12~", TASTE_ERWEITERT, SCAN_F2},
    {"[13~", TASTE_ERWEITERT, SCAN_F3},
    {"[14~", TASTE_ERWEITERT, SCAN_F4},
    {"[15~", TASTE_ERWEITERT, SCAN_F5},
    {"[17~", TASTE_ERWEITERT, SCAN_F6},
    {"[18~", TASTE_ERWEITERT, SCAN_F7},
    {"[19~", TASTE_ERWEITERT, SCAN_F8},
    {"[20~", TASTE_ERWEITERT, SCAN_F9},
    {"[21~", TASTE_ERWEITERT, SCAN_F10},
    {"[23~", TASTE_ERWEITERT, SCAN_F11},
    {"[24~", TASTE_ERWEITERT, SCAN_F12},
    // SS3, the application cursor and keypad mode
    {"OP", TASTE_ERWEITERT, SCAN_F1},
    {"OQ", TASTE_ERWEITERT, SCAN_F2},
    {"OR", TASTE_ERWEITERT, SCAN_F3},
    {"OS", TASTE_ERWEITERT, SCAN_F4},
    {"OA", TASTE_ERWEITERT, SCAN_HOCH},
    {"OB", TASTE_ERWEITERT, SCAN_RUNTER},
    {"OC", TASTE_ERWEITERT, SCAN_RECHTS},
    {"OD", TASTE_ERWEITERT, SCAN_LINKS},
    {"OH", TASTE_ERWEITERT, SCAN_POS1},
    {"OF", TASTE_ERWEITERT, SCAN_ENDE},
    {"OM", TASTE_ENTER, 0},
    // the Linux console's function keys
    {"[[A", TASTE_ERWEITERT, SCAN_F1},
    {"[[B", TASTE_ERWEITERT, SCAN_F2},
    {"[[C", TASTE_ERWEITERT, SCAN_F3},
    {"[[D", TASTE_ERWEITERT, SCAN_F4},
    {"[[E", TASTE_ERWEITERT, SCAN_F5},
};

// The key of a finished sequence (the bytes after the Escape).
void folge_taste(const std::string& folge) {
    for (const Folge& f : folgen) {
        if (folge == f.folge) {
            tastenpuffer::ablegen(f.taste);
            if (f.taste == TASTE_ERWEITERT) tastenpuffer::ablegen(f.scan);
            return;
        }
    }
}

// Key of a finished CSI sequence: ESC [ params final.
void csi_taste(const std::string& params, char final) {
    if (final != '~') {
        folge_taste(std::string("[") + final);
        return;
    }
    int n = 0;
    for (char c : params) {
        if (c == ';') break;
        // A number too long for any key stays too long.
        if (c >= '0' && c <= '9' && n < 100000) n = n * 10 + (c - '0');
    }
    std::string folge = "[";
    folge += std::to_string(n);
    folge += '~';
    folge_taste(folge);
}

// The decoder works on the bytes from roh[i] on; each routine below returns
// how many bytes it used, 0 when its key is not complete yet and must wait for
// more bytes (only while !fertig: once the pause is over or input has ended,
// what is there is decided).
struct Bytes {
    const std::string& roh;
    size_t i;
    bool fertig;

    size_t rest() const { return roh.size() - i; }
    unsigned char at(size_t k) const { return static_cast<unsigned char>(roh[i + k]); }
};

// ESC [ [ A..E, the Linux console's function keys.
size_t linux_konsole(const Bytes& b) {
    if (b.rest() < 4) return b.fertig ? b.rest() : 0;  // broken: dropped
    folge_taste(b.roh.substr(b.i + 1, 3));
    return 4;
}

// ESC [ parameters final.
size_t csi(const Bytes& b) {
    if (b.rest() > 2 && b.at(2) == '[') return linux_konsole(b);
    size_t j = 2;
    while (j < b.rest() && b.at(j) >= 0x20 && b.at(j) <= 0x3F) ++j;
    if (j >= b.rest()) return b.fertig ? b.rest() : 0;  // broken sequence: dropped
    csi_taste(b.roh.substr(b.i + 2, j - 2), static_cast<char>(b.at(j)));
    return j + 1;
}

// ESC O final.
size_t ss3(const Bytes& b) {
    if (b.rest() < 3) return b.fertig ? b.rest() : 0;
    folge_taste(b.roh.substr(b.i + 1, 2));
    return 3;
}

// An Escape: a key sequence, or the key itself.
size_t escape(const Bytes& b) {
    if (b.rest() < 2) {
        if (!b.fertig) return 0;
        tastenpuffer::ablegen(TASTE_ESC);
        return 1;
    }
    if (b.at(1) == '[') return csi(b);
    if (b.at(1) == 'O') return ss3(b);
    tastenpuffer::ablegen(TASTE_ESC);  // Escape, then the next byte on its own
    return 1;
}

// A UTF-8 character, as code page 437. A byte that starts none, or one whose
// continuation bytes break off before its end, is dropped alone.
size_t utf8(const Bytes& b) {
    const unsigned char c = b.at(0);
    const size_t laenge = c >= 0xF8 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // Only as many bytes as are continuation bytes belong to it.
    size_t da = 1;
    while (da < laenge && da < b.rest() && (b.at(da) & 0xC0) == 0x80) ++da;
    if (laenge == 0 || (da < laenge && da < b.rest())) return 1;  // not UTF-8
    if (da < laenge) return b.fertig ? 1 : 0;
    uint32_t cp = c & (0x7Fu >> laenge);
    for (size_t k = 1; k < laenge; ++k) cp = (cp << 6) | (b.at(k) & 0x3Fu);
    int code = text::unicode_cp437(cp);
    if (cp == 0x3B2) code = 0xE1;  // beta typed for sharp s
    if (code > 0) tastenpuffer::ablegen(code);
    return laenge;
}

// A byte below 0x80 but Escape. A LF right after a CR is part of its Enter.
size_t einzeln(const Bytes& b) {
    const unsigned char c = b.at(0);
    if (c == 13 || c == 10) {
        const bool lf_nach_cr = c == 10 && b.i > 0 && b.roh[b.i - 1] == '\r';
        if (!lf_nach_cr) tastenpuffer::ablegen(TASTE_ENTER);
    } else if (c == 127 || c == 8) {
        tastenpuffer::ablegen(TASTE_BS);
    } else if (c != 0) {
        tastenpuffer::ablegen(c);
    }
    return 1;
}

}  // namespace

size_t tasten_entschluesseln(const std::string& roh, bool fertig) {
    size_t i = 0;
    while (i < roh.size()) {
        const Bytes b{roh, i, fertig};
        const unsigned char c = b.at(0);
        const size_t n = c == 27 ? escape(b) : c >= 0x80 ? utf8(b) : einzeln(b);
        if (n == 0) break;
        i += n;
    }
    return i;
}

namespace {

// Decodes what is complete in tast.roh. An Escape or a UTF-8 start without its
// rest waits for more bytes until the pause has passed (or input has ended).
void entschluesseln() {
    const bool fertig = tast.stdin_ende || monoton_ms() - tast.roh_zeit >= ESC_WARTEN_MS;
    const size_t i = tasten_entschluesseln(tast.roh, fertig);
    // Remember a CR at the very end so a LF in the next read is not a second Enter.
    if (i > 0 && i == tast.roh.size() && tast.roh[i - 1] == '\r') tast.cr_davor = true;
    tast.roh.erase(0, i);
}

bool ende() {
    if (!tastenpuffer::leer() || window_pump != nullptr) return false;
    if (!tast.stdin_ende && frist_rest() == 0 && !tast.roh.empty()) entschluesseln();
    return tastenpuffer::leer() && tast.roh.empty() && tast.stdin_ende;
}

}  // namespace

long long monoton_ms() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void tasten_bytes(const char* daten, size_t n) {
    if (n == 0) return;
    // A LF right after a CR that ended the previous read belongs to it.
    if (tast.cr_davor && tast.roh.empty() && daten[0] == '\n') {
        ++daten;
        --n;
    }
    tast.cr_davor = false;
    tast.roh.append(daten, n);
    tast.roh_zeit = monoton_ms();
    if (!tast.frist_um) {
        frist_ms();
        tast.letzte_taste = tast.roh_zeit;
    }
    entschluesseln();
}

bool stdin_beendet() { return tast.stdin_ende; }

long long tastenfrist_ende_ns() {
    if (window_pump || frist_ms() < 0 || tast.frist_um || tast.stdin_ende) return -1;
    return (tast.letzte_taste + tast.frist_ms) * 1000000;
}

bool eingabe_holen(bool still) {
    const size_t vorher = tastenpuffer::anzahl();
    bool neu = false;
    if (!tast.stdin_ende && !still) {
        pollfd pf{0, POLLIN, 0};
        if (::poll(&pf, 1, 0) > 0) {
            char puffer[512];
            ssize_t n = ::read(0, puffer, sizeof puffer);
            if (n > 0) {
                tasten_bytes(puffer, static_cast<size_t>(n));
                neu = true;
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                tast.stdin_ende = true;
                neu = true;
            }
        }
    }
    if (!tast.roh.empty()) entschluesseln();
    return neu || tastenpuffer::anzahl() != vorher;
}

long long eingabe_frist_ms() {
    if (tast.roh.empty() || tast.stdin_ende) return -1;
    return tast.roh_zeit + ESC_WARTEN_MS;
}

}  // namespace dos::host

namespace dos {

int getch() {
    for (;;) {
        if (!tastenpuffer::leer()) return tastenpuffer::nehmen();
        if (host::ende()) return TASTE_ESC;
        host::flush_terminal(true);
        // A window is looked at from tick to tick, for what its library does
        // by the clock. In text mode one wait until a key comes or the key
        // timeout is over (a signal, a resized terminal say, ends it early:
        // the picture is drawn again).
        if (host::window_pump) {
            host::warten_bis(host::naechster_takt_ns());
            continue;
        }
        const long long frist = host::tastenfrist_ende_ns();
        host::warten_bis(frist >= 0 ? frist : host::monoton_ns() + host::OHNE_FRIST_NS);
    }
}

int bioskey(int cmd) {
    if (cmd == 0) {
        int c = getch();
        return c == TASTE_ERWEITERT ? getch() << 8 : c;
    }
    if (cmd != 1) return 0;
    if (tastenpuffer::leer() && !host::ende()) host::idle_poll();
    if (!tastenpuffer::leer()) return tastenpuffer::vorne();
    return host::ende() ? BIOSKEY_ESC : 0;
}

bool input_ended() {
    if (tastenpuffer::leer()) host::eingabe_holen();
    return host::ende();
}

void flush_keys() {
    if (host::window_pump) host::window_pump(0);
    host::eingabe_holen();
    tastenpuffer::leeren();
}

}  // namespace dos
