// The simulated machine's command line, through the text probe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/scenario/sim_lauf.h"

namespace {

SimAufruf probe(std::vector<std::string> argumente, std::vector<std::string> optionen = {}) {
    SimAufruf a;
    a.programm = "text-probe-sim";
    a.argumente = std::move(argumente);
    a.optionen = std::move(optionen);
    return a;
}

TEST(SimBefehlszeile, EndeSchreibtDumpsUndStatus) {
    SimVerzeichnis d;
    SimAufruf a = probe({});
    a.keys = "x{Up}{Esc}";
    a.script = "wait 5\nscreen mitte.txt\n";
    SimLauf l = d.starten(a);
    EXPECT_EQ(l.status, 3) << l.err;
    EXPECT_EQ(l.out, "text-probe äöüÄÖÜß\n" + std::string(12, '\n'));
    auto z = l.screen_zeilen();
    EXPECT_EQ(z[0], "text-probe äöüÄÖÜß");
    EXPECT_EQ(z[1].substr(0, 9), "╔══");
    EXPECT_NE(z[8].find("Taste: 27"), std::string::npos);
    EXPECT_NE(z[8].find("08:00:00"), std::string::npos);
    EXPECT_EQ(z[13], "");
    // 25 rows of 80 attributes, background digit first.
    ASSERT_EQ(l.attrs.size(), 25u * 161);
    EXPECT_EQ(l.attrs.substr(161, 4), "1F1F");
    EXPECT_EQ(l.attrs.substr(161 * 3 + 10, 4), "0101");  // colour 1 on black
    EXPECT_EQ(l.attrs.substr(161 * 4 + 16, 4), "2F2F");  // white on green
    // The script's screen dump shows the moment it was taken.
    std::string mitte = d.lesen("mitte.txt");
    EXPECT_NE(mitte.find("Taste:"), std::string::npos);
    EXPECT_EQ(mitte.find("Taste: 27"), std::string::npos);
}

TEST(SimBefehlszeile, Faelle) {
    struct Fall {
        const char* name;
        SimAufruf aufruf;
        int status;
        std::string out;      // exact, unless empty
        std::string err_hat;  // part of standard error
        std::string log;
    } faelle[] = {
        {"a clock set is logged", probe({"settime", "9", "5", "7"}), 0, "gestellt\n", "", "settime 09:05:07.00\n"},
        {"--clock-denied refuses in German", probe({"settime", "9", "5", "7"}, {"--clock-denied"}), 9,
         "Die Systemuhr darf nicht gestellt werden (keine Berechtigung).\n", "", ""},
        {"--clock-denied-reason refuses with that reason",
         probe({"settime", "9", "5", "7"}, {"--clock-denied-reason", "Netzzeit ist überall an."}), 9,
         "Netzzeit ist überall an.\n", "", ""},
        {"an empty --clock-denied-reason is a usage error",
         probe({"settime", "9", "5", "7"}, {"--clock-denied-reason", ""}), 2, "", "empty --clock-denied-reason", ""},
        {"delay moves the virtual clock", probe({"delay", "1500"}, {"--at", "1997-01-15T23:59:59.00"}), 0, "1500\n", "",
         ""},
        {"keys with line editing",
         [] {
             SimAufruf a = probe({"gets"});
             a.keys = "ab{BS}c{Enter}";
             return a;
         }(),
         0, "[ac]\n", "", ""},
        {"input ended ends a wait with Escape", probe({"wait"}), 0, "27\n", "", ""},
        {"--limit stops a waiting program with 99",
         [] {
             SimAufruf a = probe({"wait"}, {"--limit", "2"});
             a.script = "wait 5000\nkey a\n";
             return a;
         }(),
         99, "", "2 virtual seconds", ""},
        {"without --limit a program is stopped after an hour",
         [] {
             SimAufruf a = probe({"wait"});
             a.script = "wait 3600001\nkey a\n";
             return a;
         }(),
         99, "", "3600 virtual seconds", ""},
        {"a key just within the hour still comes",
         [] {
             SimAufruf a = probe({"wait"});
             a.script = "wait 3599000\nkey a\n";
             return a;
         }(),
         0, "97\n", "", ""},
        {"unknown option", probe({}, {"--bogus"}), 2, "", "unknown option --bogus", ""},
        {"bad --at", probe({}, {"--at", "1997-02-30T08:00:00.00"}), 2, "", "bad --at", ""},
        {"bad script",
         [] {
             SimAufruf a = probe({"wait"});
             a.script = "key ok\nfly 3\n";
             return a;
         }(),
         2, "", "script line 2", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SimVerzeichnis d;
        SimLauf l = d.starten(f.aufruf);
        EXPECT_EQ(l.status, f.status) << l.err;
        if (!f.out.empty()) {
            EXPECT_EQ(l.out, f.out);
        }
        if (!f.err_hat.empty()) {
            EXPECT_NE(l.err.find(f.err_hat), std::string::npos) << l.err;
        }
        EXPECT_EQ(l.log, f.log);
    }
}

TEST(SimBefehlszeile, DumpsAuchNachDerZeitgrenze) {
    SimVerzeichnis d;
    SimAufruf a = probe({"scroll", "3"}, {"--cursor-row", "25", "--limit", "0"});
    a.script = "wait 1\nkey a\n";
    SimLauf l = d.starten(a);
    // Writing needs no virtual time: the program ends before the limit is seen.
    EXPECT_EQ(l.status, 0) << l.err;
    auto z = l.screen_zeilen();
    EXPECT_EQ(z[21], "Zeile 1");
    EXPECT_EQ(z[23], "Zeile 3");
    EXPECT_EQ(z[24], "");

    SimAufruf b = probe({"poll"}, {"--limit", "1"});
    b.script = "wait 3000\nkey a\n";
    l = d.starten(b);
    EXPECT_EQ(l.status, 99);
    EXPECT_NE(l.screen_zeilen()[0].find("08:00:01"), std::string::npos);
}

TEST(SimBefehlszeile, ProgrammPfad) {
    SimVerzeichnis d;
    SimLauf l = d.starten(probe({"pfad"}));
    EXPECT_EQ(l.out, d.pfad() + "/text-probe\n" + d.pfad() + "/text-probe\n");
    l = d.starten(probe({"pfad"}, {"--exe", "/dos/TAKTWART.EXE"}));
    EXPECT_EQ(l.out, "/dos/TAKTWART.EXE\n/dos/TAKTWART.EXE\n");
}

// ---- the real machine's terminal, on a pseudo-terminal -----------------------------

// The host probe run on a fresh 80 x 25 pseudo-terminal, from a copy in a
// scratch directory, as nobody when we are root. When the probe asks where
// the cursor is, the terminal sends `antwort` and then `danach`, and `signal`
// (when not 0) is sent to the probe.
struct PtyLauf {
    int status = -1;                // exit status; -1 when it did not exit by itself
    std::string ausgabe;            // every byte the terminal received
    std::string datei;              // what the probe wrote to its file
    bool pty = false;               // a pseudo-terminal could be opened
    bool gefragt = false;           // the probe asked for the cursor position
    tcflag_t lflag = 0, iflag = 0;  // terminal modes after the run
};

long long jetzt_ms() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

PtyLauf im_terminal(const std::string& antwort, const std::string& danach, int signal) {
    PtyLauf l;
    std::string vorlage = (std::filesystem::temp_directory_path() / "taktwart-pty-XXXXXX").string();
    if (!::mkdtemp(vorlage.data())) return l;
    const std::string dir = vorlage;
    ::chmod(dir.c_str(), 0777);
    const std::string probe = dir + "/text-probe", datei = dir + "/zeile.txt";
    std::filesystem::copy_file(build_dir() + "/text-probe", probe);
    ::chmod(probe.c_str(), 0755);

    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        return l;
    }
    l.pty = true;
    const std::string name = ::ptsname(master);
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ::ioctl(master, TIOCSWINSZ, &ws);
    // Held open here as well, so the terminal's modes can be read after the run.
    int slave = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);

    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        int s = ::open(name.c_str(), O_RDWR);  // becomes the controlling terminal
        if (s < 0) ::_exit(126);
        ::dup2(s, 0);
        ::dup2(s, 1);
        ::dup2(s, 2);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::execl(probe.c_str(), probe.c_str(), "zeile", datei.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }

    int status = 0;
    bool fertig = false;
    const long long ende = jetzt_ms() + 10000;
    while (jetzt_ms() < ende) {
        pollfd pf{master, POLLIN, 0};
        if (::poll(&pf, 1, 20) > 0) {
            char puffer[4096];
            ssize_t n = ::read(master, puffer, sizeof puffer);
            if (n > 0) l.ausgabe.append(puffer, static_cast<size_t>(n));
        }
        if (!l.gefragt && l.ausgabe.find("\x1b[6n") != std::string::npos) {
            l.gefragt = true;
            if (!antwort.empty()) (void)!::write(master, antwort.data(), antwort.size());
            if (!danach.empty()) (void)!::write(master, danach.data(), danach.size());
            if (signal != 0) ::kill(pid, signal);
        }
        if (fertig) break;  // one more read after the end: the last bytes
        fertig = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!fertig) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        l.status = WEXITSTATUS(status);
    }
    struct termios t {};
    if (::tcgetattr(slave, &t) == 0) {
        l.lflag = t.c_lflag;
        l.iflag = t.c_iflag;
    }
    ::close(slave);
    ::close(master);
    std::ifstream f(datei);
    std::ostringstream inhalt;
    inhalt << f.rdbuf();
    l.datei = inhalt.str();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return l;
}

TEST(HostTerminal, CursorzeileTastenUndWiederherstellen) {
    struct Fall {
        const char* name;
        std::string antwort, danach;
        int signal;
        int status;
        std::string datei;  // row and column at start, key codes
    } faelle[] = {
        {"answer, then a key", "\x1b[20;5R", "x", 0, 0, "20 5 120\n"},
        {"a key sequence right behind the answer", "\x1b[20;5R\x1b[A", "", 0, 0, "20 5 0 72\n"},
        {"a key typed ahead of the answer", "q\x1b[7;1R", "", 0, 0, "7 1 113\n"},
        {"no answer: the bottom row", "", "k", 0, 0, "25 1 107\n"},
        {"Ctrl-C while waiting for a key", "\x1b[20;5R", "\x03", 0, 130, ""},
        {"SIGTERM while waiting for a key", "\x1b[20;5R", "", SIGTERM, 143, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        PtyLauf l = im_terminal(f.antwort, f.danach, f.signal);
        if (!l.pty) GTEST_SKIP() << "no pseudo-terminal on this machine";
        ASSERT_TRUE(l.gefragt) << l.ausgabe;
        // Ended by itself (or by its signal handler), not killed.
        EXPECT_EQ(l.status, f.status);
        EXPECT_EQ(l.datei, f.datei);
        // The terminal as it was: line editing, echo, signals, CR as Enter; cursor and autowrap back.
        EXPECT_EQ(l.lflag & (ICANON | ECHO | ISIG | IEXTEN), static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN));
        EXPECT_EQ(l.iflag & (ICRNL | IXON), static_cast<tcflag_t>(ICRNL | IXON));
        EXPECT_NE(l.ausgabe.find("\x1b[0m\x1b[?25h\x1b[?7h"), std::string::npos);
    }
}

}  // namespace
