// The terminal as the text screen: raw keys, the screen model mirrored with
// the 16 ANSI colours, restored on every way out.
//
// The 25 model rows sit on 25 terminal rows starting at the cursor row the
// terminal reports, moved up as far as needed to fit. While there are terminal
// rows below the model, a model scroll moves the model down one terminal row
// (the terminal itself would just move its cursor); at the terminal's bottom
// row a model scroll is a real terminal scroll, so what was on screen before
// the program started scrolls away with it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/common/textbild.h"
#include "platform/dos.h"
#include "platform/host/intern.h"

namespace dos::host {

namespace {

using text::SPALTEN;
using text::ZEILEN;
using text::Zelle;

// The terminal as this module drives it.
struct Terminal {
    struct termios alt {};
    struct termios roh {};
    bool roh_an = false;
    bool ein_tty = false;
    bool aus_tty = false;
    bool beendet = false;
    bool gestartet = false;
    // TERM dumb or unset: no escape sequences. The screen's rows go out as plain
    // lines, each when it has changed (windows show as their lines of text).
    bool schlicht = false;
    std::vector<std::string> schlicht_zeilen;  // what was last written of each row
    long long schlicht_zeit = -1000000;        // when rows were last written from a poll

    int hoehe = ZEILEN, breite = SPALTEN;
    int versatz = 0;              // terminal row = model row + versatz
    std::vector<Zelle> schatten;  // what the terminal shows; unbekannt = we do not know
    std::string stapel;           // output batched until the next write
    uint64_t version = ~0ull;     // model version last shown
    uint64_t bilder = 0;          // pictures sent that changed what the terminal shows
    uint64_t glocken = 0;
    int sgr = -1;        // attribute the terminal draws with now, -1 unknown
    int tz = 0, ts = 0;  // terminal cursor, 0 = unknown
    int cursor_an = -1;  // cursor shown (1) or hidden (0), -1 unknown

    volatile sig_atomic_t neu_zeichnen = 0;  // size changed or came back from a stop

    // Where a signal leaves the cursor: below the last row in use, prepared at
    // every picture so the handler only writes it.
    char signal_weg[64] = "\r\n";
    size_t signal_weg_n = 2;

    // Set when SIGTSTP was ignored at start: whoever started us wants no stop,
    // and the ignore stays.
    bool stopp_ignoriert = false;
};

Terminal term;

const char RUECKSETZEN[] = "\x1b[0m\x1b[?25h\x1b[?7h";

void alles_schreiben(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd pf{fd, POLLOUT, 0};
                ::poll(&pf, 1, 100);
                continue;
            }
            return;  // terminal gone: nothing more to show
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void ausgeben() {
    if (term.stapel.empty()) return;
    alles_schreiben(1, term.stapel.data(), term.stapel.size());
    term.stapel.clear();
}

Zelle& schatten(int zeile, int spalte) { return term.schatten[(zeile - 1) * term.breite + (spalte - 1)]; }

void zahl(int n) { term.stapel += std::to_string(n); }

void gehe(int zeile, int spalte) {
    if (term.tz == zeile && term.ts == spalte) return;
    term.stapel += "\x1b[";
    zahl(zeile);
    term.stapel += ';';
    zahl(spalte);
    term.stapel += 'H';
    term.tz = zeile;
    term.ts = spalte;
}

// DOS colour order is blue, green, cyan, red, ...; ANSI's is red, green, yellow, blue, ...
void farbe(int attr) {
    static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (attr == term.sgr) return;
    // Light grey on black, the colour of an untouched DOS screen, is the
    // terminal's own colour: cells never written show it too, so text on a
    // light terminal gets no black patches.
    if ((attr & 0x7F) == 0x07) {
        term.stapel += "\x1b[0m";
        term.sgr = attr;
        return;
    }
    int vorder = attr & 0x0F, hinter = (attr >> 4) & 0x07;
    term.stapel += "\x1b[";
    zahl(vorder < 8 ? 30 + ansi[vorder] : 90 + ansi[vorder - 8]);
    term.stapel += ';';
    zahl(40 + ansi[hinter]);
    term.stapel += 'm';
    term.sgr = attr;
}

void groesse_lesen() {
    struct winsize ws {};
    if (::ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        term.hoehe = ws.ws_row;
        term.breite = ws.ws_col;
    } else {
        term.hoehe = ZEILEN;
        term.breite = SPALTEN;
    }
}

int versatz_fuer(int cursor_zeile) {
    if (term.hoehe < ZEILEN) return term.hoehe - ZEILEN;
    int v = cursor_zeile - 1;
    if (v > term.hoehe - ZEILEN) v = term.hoehe - ZEILEN;
    return v < 0 ? 0 : v;
}

void signal_weg_vorbereiten() {
    const text::Bild& b = text::bild();
    int letzte = 0;
    for (int r = 1; r <= ZEILEN; ++r)
        for (int s = 1; s <= SPALTEN; ++s) {
            const Zelle& z = b.zellen[r - 1][s - 1];
            if (!z.unbekannt && (z.zeichen != ' ' || (z.attr & 0x70))) letzte = r;
        }
    if (b.y > letzte) letzte = b.y;
    int t = letzte + term.versatz + 1;
    int n;
    if (t > term.hoehe)
        n = std::snprintf(term.signal_weg, sizeof term.signal_weg, "\x1b[%d;1H\n", term.hoehe);
    else
        n = std::snprintf(term.signal_weg, sizeof term.signal_weg, "\x1b[%d;1H", t < 1 ? 1 : t);
    term.signal_weg_n = n > 0 ? static_cast<size_t>(n) : 0;
}

// Sends every cell that differs from what the terminal shows, then the
// bell and the cursor.
void zeichnen() {
    text::Bild& b = text::bild();
    const int spalten = term.breite < SPALTEN ? term.breite : SPALTEN;
    for (int r = 1; r <= ZEILEN; ++r) {
        int t = r + term.versatz;
        if (t < 1 || t > term.hoehe) continue;
        for (int s = 1; s <= spalten; ++s) {
            const Zelle& m = b.zellen[r - 1][s - 1];
            if (m.unbekannt) continue;
            Zelle& z = schatten(t, s);
            if (!z.unbekannt && z.zeichen == m.zeichen && z.attr == m.attr) continue;
            gehe(t, s);
            farbe(m.attr);
            term.stapel += cp437_utf8(m.zeichen);
            z = Zelle{m.zeichen, m.attr, false};
            // The PC symbols may be drawn wide by some terminals: place the next cell anew.
            if (s == term.breite || m.zeichen < 32 || m.zeichen == 127)
                term.tz = 0;
            else
                ++term.ts;
        }
    }
    if (b.glocken != term.glocken) {
        term.stapel += '\a';
        term.glocken = b.glocken;
    }
    int an = b.cursor_typ == _NOCURSOR ? 0 : 1;
    if (an != term.cursor_an) {
        term.stapel += an ? "\x1b[?25h" : "\x1b[?25l";
        term.cursor_an = an;
    }
    int cz = b.y + term.versatz;
    int cs = b.x < 1 ? 1 : (b.x > term.breite ? term.breite : b.x);
    if (cz >= 1 && cz <= term.hoehe) gehe(cz, cs);
    term.version = b.version;
    signal_weg_vorbereiten();
}

// The text of one model row, trailing blanks dropped.
std::string zeilen_text(int r) {
    const text::Bild& b = text::bild();
    int ende = SPALTEN;
    while (ende > 0 && b.zellen[r - 1][ende - 1].zeichen == ' ') --ende;
    std::string t;
    // The PC symbols below 32 come out as their Unicode characters, never as
    // control characters.
    for (int s = 1; s <= ende; ++s) {
        const unsigned char c = b.zellen[r - 1][s - 1].zeichen;
        t += cp437_utf8(c == 0 ? ' ' : c);
    }
    return t;
}

// Writes every row that has changed since it was last written; a row that
// became blank is not written.
void schlicht_zeichnen() {
    text::Bild& b = text::bild();
    if (b.version == term.version && b.glocken == term.glocken) return;
    for (int r = 1; r <= ZEILEN; ++r) {
        std::string t = zeilen_text(r);
        if (t == term.schlicht_zeilen[r - 1]) continue;
        term.schlicht_zeilen[r - 1] = t;
        if (t.empty()) continue;
        term.stapel += t;
        term.stapel += '\n';
    }
    if (b.glocken != term.glocken) {
        term.stapel += '\a';
        term.glocken = b.glocken;
    }
    term.version = b.version;
}

// Plain mode: the rows move up with the model, so only the new row is new.
void vor_scroll_schlicht() {
    schlicht_zeichnen();
    ausgeben();
    term.schlicht_zeilen.erase(term.schlicht_zeilen.begin());
    term.schlicht_zeilen.emplace_back();
}

// The model is about to scroll the whole screen up by one row.
void vor_scroll_terminal() {
    zeichnen();
    if (term.hoehe >= ZEILEN && term.versatz < term.hoehe - ZEILEN) {
        ++term.versatz;
        return;
    }
    term.stapel += "\x1b[0m";
    term.sgr = -1;
    gehe(term.hoehe, 1);
    term.stapel += '\n';
    term.tz = 0;
    for (int t = 1; t < term.hoehe; ++t)
        for (int s = 1; s <= term.breite; ++s) schatten(t, s) = schatten(t + 1, s);
    for (int s = 1; s <= term.breite; ++s) schatten(term.hoehe, s) = Zelle{};
}

void neu_aufbauen() {
    term.neu_zeichnen = 0;
    groesse_lesen();
    if (term.hoehe < ZEILEN || term.versatz > term.hoehe - ZEILEN)
        term.versatz = term.hoehe - ZEILEN;
    else if (term.versatz < 0)
        term.versatz = 0;
    term.schatten.assign(static_cast<size_t>(term.hoehe) * term.breite, Zelle{});
    term.stapel += "\x1b[0m\x1b[?7l\x1b[H\x1b[2J";
    term.sgr = -1;
    term.tz = 1;
    term.ts = 1;
    term.cursor_an = -1;
    term.version = ~0ull;
}

// ---- signals ------------------------------------------------------------------

// Async-signal-safe: only write() and tcsetattr().
void sofort_zuruecksetzen() {
    if (term.aus_tty && !term.schlicht) alles_schreiben(1, RUECKSETZEN, sizeof RUECKSETZEN - 1);
    if (term.roh_an) ::tcsetattr(0, TCSANOW, &term.alt);
}

void beim_ende_signal(int sig) {
    sofort_zuruecksetzen();
    if (term.aus_tty && !term.schlicht) alles_schreiben(1, term.signal_weg, term.signal_weg_n);
    ::_exit(128 + sig);
}

// Not installed under AddressSanitizer, which reports the crash itself.
[[maybe_unused]] void beim_absturz(int sig) {
    sofort_zuruecksetzen();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The parent of process `pid` from /proc, -1 when unknown. Only open(),
// read() and close(): it runs in the stop handler.
pid_t eltern_von(pid_t pid) {
    char pfad[32] = "/proc/";
    char ziffern[16];
    int n = 0;
    for (pid_t z = pid; z > 0 && n < 15; z /= 10) ziffern[n++] = static_cast<char>('0' + z % 10);
    int l = 6;
    while (n > 0) pfad[l++] = ziffern[--n];
    std::memcpy(pfad + l, "/stat", 6);
    const int fd = ::open(pfad, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char puffer[512];
    const ssize_t gelesen = ::read(fd, puffer, sizeof puffer - 1);
    ::close(fd);
    if (gelesen <= 0) return -1;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const char* p = nullptr;
    for (ssize_t i = 0; i < gelesen; ++i)
        if (puffer[i] == ')') p = puffer + i;
    if (p == nullptr || p + 4 >= puffer + gelesen) return -1;
    p += 4;  // ") S "
    pid_t eltern = 0;
    for (; p < puffer + gelesen && *p >= '0' && *p <= '9'; ++p) eltern = eltern * 10 + (*p - '0');
    return eltern;
}

// Whether a stop can really happen. The kernel discards a stop signal for an
// orphaned process group, one in which no member has its parent in another
// group of the same session: no job control could continue it (a shell
// without job control, the session leader on a console, a shell that ended).
// The session leader's own group never has job control above it; otherwise
// the ancestors in our group lead to the first one outside it. When /proc
// cannot tell, the stop is tried as before.
bool anhalten_moeglich() {
    const pid_t gruppe = ::getpgrp();
    const pid_t sitzung = ::getsid(0);
    if (gruppe == sitzung) return false;
    pid_t p = ::getpid();
    for (int i = 0; i < 64; ++i) {
        const pid_t eltern = i == 0 ? ::getppid() : eltern_von(p);
        if (eltern < 0) return true;
        if (eltern == 0 || ::getsid(eltern) != sitzung) return false;
        if (::getpgid(eltern) != gruppe) return true;
        p = eltern;
    }
    return true;
}

// Runs with SIGCONT and SIGTSTP blocked (stopp_handler_setzen), so the
// continue handler always comes after it and puts raw mode back last.
void beim_stopp(int) {
    int e = errno;
    // Where nothing can stop us, the terminal stays in raw mode: restoring it
    // first would leave the running program with echo and line input.
    if (anhalten_moeglich()) {
        // The shell may already count the job as stopped and hold the
        // terminal: when a shell of our job stopped before us, its parent
        // does not wait for us. Setting the modes from the background then
        // stops us here by SIGTTOU, which is this stop happening early; the
        // call is made again when the job goes on.
        sofort_zuruecksetzen();
        // The job was continued before we stopped (a quick "fg"): stopping
        // now would leave us stopped with nobody to continue us. The pending
        // SIGCONT runs the continue handler as soon as this one returns.
        sigset_t haengend;
        if (::sigpending(&haengend) == 0 && sigismember(&haengend, SIGCONT)) {
            errno = e;
            return;
        }
        // A SIGCONT from here on discards the stop signal raised now, and
        // its handler puts the stop handler back.
        ::signal(SIGTSTP, SIG_DFL);
        ::raise(SIGTSTP);
    }
    errno = e;
}

void signal_setzen(int sig, void (*handler)(int), std::initializer_list<int> gesperrt = {}) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (int g : gesperrt) sigaddset(&sa.sa_mask, g);
    sa.sa_flags = 0;  // no SA_RESTART: a waiting poll() wakes up
    ::sigaction(sig, &sa, nullptr);
}

void stopp_handler_setzen() { signal_setzen(SIGTSTP, beim_stopp, {SIGCONT}); }

void beim_weiter(int) {
    int e = errno;
    if (term.roh_an) ::tcsetattr(0, TCSANOW, &term.roh);
    if (!term.stopp_ignoriert) stopp_handler_setzen();
    term.neu_zeichnen = 1;
    errno = e;
}

void beim_groesse(int) { term.neu_zeichnen = 1; }

void signale_einrichten() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal_setzen(sig, beim_ende_signal);
#if !defined(__SANITIZE_ADDRESS__)
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal_setzen(sig, beim_absturz);
#endif
    struct sigaction vorher {};
    term.stopp_ignoriert = ::sigaction(SIGTSTP, nullptr, &vorher) == 0 && vorher.sa_handler == SIG_IGN;
    if (!term.stopp_ignoriert) stopp_handler_setzen();
    signal_setzen(SIGCONT, beim_weiter);
    if (term.aus_tty && !term.schlicht) signal_setzen(SIGWINCH, beim_groesse);
    ::signal(SIGPIPE, SIG_IGN);  // a closed pipe on standard output ends no run
}

// Asks the terminal where its cursor is. Other bytes that arrive meanwhile
// are keys typed ahead.
bool cursor_fragen(int& zeile, int& spalte) {
    alles_schreiben(1, "\x1b[6n", 4);
    std::string roh;
    const long long ende = monoton_ms() + 300;
    bool gefunden = false;
    for (;;) {
        // The answer may come between keys, also before a key sequence.
        for (size_t esc = roh.find("\x1b["); esc != std::string::npos; esc = roh.find("\x1b[", esc + 1)) {
            int z = 0, s = 0, n = 0;
            if (std::sscanf(roh.c_str() + esc, "\x1b[%d;%dR%n", &z, &s, &n) == 2 && n > 0) {
                zeile = z;
                spalte = s;
                roh.erase(esc, static_cast<size_t>(n));
                gefunden = true;
                break;
            }
        }
        if (gefunden) break;
        long long rest = ende - monoton_ms();
        if (rest <= 0) break;
        pollfd pf{0, POLLIN, 0};
        int r = ::poll(&pf, 1, static_cast<int>(rest));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char puffer[256];
        ssize_t n = ::read(0, puffer, sizeof puffer);
        if (n <= 0) break;
        roh.append(puffer, static_cast<size_t>(n));
    }
    if (!roh.empty()) tasten_bytes(roh.data(), roh.size());
    return gefunden;
}

void beenden_atexit() { terminal_beenden(); }

}  // namespace

bool stdin_terminal() { return term.ein_tty; }

void terminal_starten() {
    if (term.gestartet) return;
    term.gestartet = true;
    term.ein_tty = ::isatty(0) == 1;
    term.aus_tty = ::isatty(1) == 1;
    const char* typ = std::getenv("TERM");
    term.schlicht = term.aus_tty && (typ == nullptr || *typ == '\0' || std::strcmp(typ, "dumb") == 0);

    if (term.ein_tty && ::tcgetattr(0, &term.alt) == 0) {
        term.roh = term.alt;
        term.roh.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
        term.roh.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
        term.roh.c_cc[VMIN] = 1;
        term.roh.c_cc[VTIME] = 0;
        if (::tcsetattr(0, TCSANOW, &term.roh) == 0) term.roh_an = true;
    }
    if (term.roh_an || term.aus_tty) signale_einrichten();
    std::atexit(beenden_atexit);

    if (!term.aus_tty) {
        // Standard output is a file or pipe: messages go there as plain text,
        // the console screen is kept in memory only.
        text::zuruecksetzen(1);
        text::stdout_klartext = true;
        return;
    }

    if (term.schlicht) {
        // No cursor row to ask for: the model starts at the top, its rows
        // follow what is on the terminal.
        text::zuruecksetzen(1);
        text::stdout_klartext = false;
        term.schlicht_zeilen.assign(ZEILEN, std::string());
        text::vor_scroll = vor_scroll_schlicht;
        return;
    }

    groesse_lesen();
    int zeile = term.hoehe, spalte = 1;  // no answer: assume the bottom row, as after a scrolling shell
    if (term.roh_an && cursor_fragen(zeile, spalte)) {
        if (zeile < 1) zeile = 1;
        if (zeile > term.hoehe) zeile = term.hoehe;
        if (spalte < 1) spalte = 1;
    }
    term.versatz = versatz_fuer(zeile);
    int model_zeile = zeile - term.versatz;
    if (model_zeile < 1) model_zeile = 1;
    if (model_zeile > ZEILEN) model_zeile = ZEILEN;

    text::zuruecksetzen(model_zeile);
    text::stdout_klartext = false;
    text::Bild& b = text::bild();
    b.x = spalte > SPALTEN ? SPALTEN : spalte;

    // What the terminal shows above the cursor is unknown to us: leave it.
    term.schatten.assign(static_cast<size_t>(term.hoehe) * term.breite, Zelle{});
    for (int t = 1; t <= term.hoehe; ++t)
        for (int s = 1; s <= term.breite; ++s)
            if (t < zeile || (t == zeile && s < spalte)) schatten(t, s).unbekannt = true;
    for (int r = 1; r <= ZEILEN; ++r)
        for (int s = 1; s <= SPALTEN; ++s) {
            int t = r + term.versatz;
            if (t < zeile || (t == zeile && s < spalte)) b.zellen[r - 1][s - 1].unbekannt = true;
        }

    text::vor_scroll = vor_scroll_terminal;
    term.stapel += "\x1b[?7l\x1b[J";  // no autowrap at the right edge; rows below the cursor blank
    term.tz = zeile;
    term.ts = spalte;
    ausgeben();
}

void terminal_beenden() {
    if (!term.gestartet || term.beendet) return;
    term.beendet = true;
    text::stdout_leeren();
    if (term.schlicht) {
        schlicht_zeichnen();
        ausgeben();
    } else if (term.aus_tty) {
        if (term.neu_zeichnen) neu_aufbauen();
        zeichnen();
        term.stapel += RUECKSETZEN;
        ausgeben();
    }
    if (term.roh_an) ::tcsetattr(0, TCSANOW, &term.alt);
}

void flush_terminal(bool warten) {
    if (!term.aus_tty || term.beendet) {
        text::stdout_leeren();
        return;
    }
    if (term.schlicht) {
        // Polling loops (a running clock) write their changed rows at most
        // once a second; a wait for a key shows the picture at once.
        const long long jetzt = monoton_ms();
        if (!warten && jetzt - term.schlicht_zeit < 1000) return;
        if (!warten) term.schlicht_zeit = jetzt;
        schlicht_zeichnen();
        ausgeben();
        return;
    }
    if (term.neu_zeichnen) neu_aufbauen();
    const text::Bild& b = text::bild();
    if (b.version != term.version || b.glocken != term.glocken) zeichnen();
    if (!term.stapel.empty()) ++term.bilder;
    ausgeben();
}

bool terminal_stand(uint64_t& stand) {
    // A plain terminal gets a poll's changes at most once a second: one may
    // be waiting to be written.
    if (term.schlicht && !term.beendet) return false;
    stand = term.bilder;
    return true;
}

}  // namespace dos::host
