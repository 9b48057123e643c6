// A small program on the text platform alone, to try terminal, keyboard and
// clock of either machine without the real programs. The machine is chosen at
// link time (text_probe_host.cpp, text_probe_sim.cpp).
//   text-probe            colour box, live clock, key codes until Escape (exit 3)
//   text-probe wait       one getch, nothing drawn (exit 0)
//   text-probe poll       bioskey(1) loop with a live clock until a key (exit 0)
//   text-probe gets       reads a line, prints it between brackets
//   text-probe scroll N   N lines on standard output
//   text-probe settime HH MM SS   tries to set the clock, prints the result
//   text-probe delay MS   waits MS milliseconds, prints how long it took
//   text-probe takt MS    MS milliseconds of a waiting loop (three key polls, then
//                         the clock): prints its passes per second and how late
//                         after a full second the loop saw it at the latest (ms)
//   text-probe uhr MS     the same for MS milliseconds of a running clock as
//                         the direct program shows one (the clock at the
//                         cursor until a key, seeing nothing new but a key and
//                         the second): passes a second, latest sighting (ms)
//   text-probe pfad       prints argument 0 and the program path
//   text-probe tasten     prints the code of every key until input ends
//   text-probe zeile FILE writes the cursor row and column at start and the
//                         next key's code (0 and the scan code for an extended key) to FILE
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/probe/text_probe.h"

#include "platform/dos.h"

namespace {

void uhr_zeigen(int x, int y) {
    dos::time t;
    dos::gettime(&t);
    dos::gotoxy(x, y);
    dos::textcolor(14);
    dos::textbackground(1);
    dos::cprintf("%02u:%02u:%02u", t.ti_hour, t.ti_min, t.ti_sec);
}

int zeigen() {
    dos::printf("text-probe \x84\x94\x81\x8E\x99\x9A\xE1\n");
    // Room for the box below the cursor, as the programs make it.
    for (int i = 0; i < 12; ++i) dos::printf("\n");
    int oben = dos::wherey() - 12;
    if (oben < 1) oben = 1;
    dos::textcolor(15);
    dos::textbackground(1);
    dos::gotoxy(1, oben);
    dos::cputs("\xC9");
    for (int i = 0; i < 60; ++i) dos::putch(0xCD);
    dos::cputs("\xBB");
    for (int r = 1; r <= 9; ++r) {
        dos::gotoxy(1, oben + r);
        dos::cputs("\xBA");
        for (int i = 0; i < 60; ++i) dos::putch(' ');
        dos::cputs("\xBA");
    }
    dos::gotoxy(1, oben + 10);
    dos::cputs("\xC8");
    for (int i = 0; i < 60; ++i) dos::putch(0xCD);
    dos::cputs("\xBC");
    for (int c = 0; c < 16; ++c) {
        dos::gotoxy(3 + c * 3, oben + 2);
        dos::textcolor(c);
        dos::textbackground(c == 0 ? 7 : 0);
        dos::cprintf("%2d", c);
        dos::gotoxy(3 + c * 3, oben + 3);
        dos::textcolor(c < 8 ? 15 : 0);
        dos::textbackground(c & 7);
        dos::cprintf("%2d", c & 7);
    }
    dos::textcolor(15);
    dos::textbackground(1);
    dos::gotoxy(3, oben + 5);
    dos::cputs("\x1E\x1F\xAF \xDA\xC4\xBF\xB3\xC0\xD9 \xDB\xDD\xDE \x84\x94\x81\xE1");
    dos::gotoxy(3, oben + 7);
    dos::cputs("Taste:");
    dos::_setcursortype(dos::_NOCURSOR);
    int sekunde = -1;
    for (;;) {
        dos::time t;
        dos::gettime(&t);
        if (t.ti_sec != sekunde) {
            sekunde = t.ti_sec;
            uhr_zeigen(50, oben + 7);
        }
        if (!dos::bioskey(1)) continue;
        int c = dos::getch();
        int scan = c == dos::TASTE_ERWEITERT ? dos::getch() : -1;
        dos::textcolor(15);
        dos::textbackground(1);
        dos::gotoxy(10, oben + 7);
        if (scan >= 0)
            dos::cprintf("0 %-5d", scan);
        else
            dos::cprintf("%-7d", c);
        if (c == dos::TASTE_ESC) break;
    }
    dos::_setcursortype(dos::_NORMALCURSOR);
    dos::gotoxy(1, oben + 11);
    dos::textcolor(7);
    dos::textbackground(0);
    return 3;
}

}  // namespace

int text_probe(int argc, char** argv) {
    std::string was = argc > 1 ? argv[1] : "";
    if (was.empty()) return zeigen();
    if (was == "wait") {
        int c = dos::getch();
        dos::printf("%d\n", c);
        return 0;
    }
    if (was == "poll") {
        int sekunde = -1;
        while (!dos::bioskey(1)) {
            dos::time t;
            dos::gettime(&t);
            if (t.ti_sec != sekunde) {
                sekunde = t.ti_sec;
                uhr_zeigen(1, 1);
            }
        }
        dos::printf("%d\n", dos::getch());
        return 0;
    }
    if (was == "gets") {
        std::string s = dos::gets();
        dos::printf("[%s]\n", s.c_str());
        return 0;
    }
    if (was == "scroll") {
        int n = argc > 2 ? std::atoi(argv[2]) : 30;
        for (int i = 1; i <= n; ++i) dos::printf("Zeile %d\n", i);
        return 0;
    }
    if (was == "settime" && argc > 4) {
        dos::time t{};
        t.ti_hour = static_cast<unsigned char>(std::atoi(argv[2]));
        t.ti_min = static_cast<unsigned char>(std::atoi(argv[3]));
        t.ti_sec = static_cast<unsigned char>(std::atoi(argv[4]));
        if (dos::settime(&t) != 0) {
            dos::printf("%s\n", dos::clock_error());
            return 9;
        }
        dos::printf("gestellt\n");
        return 0;
    }
    if (was == "delay" && argc > 2) {
        dos::time a, b;
        dos::gettime(&a);
        dos::delay(static_cast<unsigned>(std::atoi(argv[2])));
        dos::gettime(&b);
        long ms = ((b.ti_hour * 60L + b.ti_min) * 60 + b.ti_sec) * 1000 + b.ti_hund * 10 -
                  (((a.ti_hour * 60L + a.ti_min) * 60 + a.ti_sec) * 1000 + a.ti_hund * 10);
        if (ms < 0) ms += 86400000L;  // across midnight
        dos::printf("%ld\n", ms);
        return 0;
    }
    if (was == "takt" && argc > 2) {
        const auto start = std::chrono::steady_clock::now();
        const auto ende = start + std::chrono::milliseconds(std::atoi(argv[2]));
        long durchlaeufe = 0;
        int sekunde = -1, spaetestens = 0;
        while (std::chrono::steady_clock::now() < ende) {
            if (dos::bioskey(1) || dos::bioskey(1) || dos::bioskey(1)) break;
            dos::time t;
            dos::gettime(&t);
            // The hundredths tell how long ago the second began.
            if (sekunde >= 0 && t.ti_sec != sekunde && t.ti_hund * 10 > spaetestens) spaetestens = t.ti_hund * 10;
            sekunde = t.ti_sec;
            ++durchlaeufe;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dos::printf("%.0f %d\n", durchlaeufe / s, spaetestens);
        return 0;
    }
    if (was == "uhr" && argc > 2) {
        const auto start = std::chrono::steady_clock::now();
        const auto ende = start + std::chrono::milliseconds(std::atoi(argv[2]));
        long durchlaeufe = 0;
        int sekunde = -1, spaetestens = 0;
        dos::polls_by_second(true);
        do {
            dos::time t;
            dos::gettime(&t);
            if (sekunde >= 0 && t.ti_sec != sekunde && t.ti_hund * 10 > spaetestens) spaetestens = t.ti_hund * 10;
            sekunde = t.ti_sec;
            dos::cprintf("%2d:%02d:%02d ", t.ti_hour, t.ti_min, t.ti_sec);
            dos::gotoxy(dos::wherex() - 9, dos::wherey());
            ++durchlaeufe;
        } while (!dos::bioskey(1) && std::chrono::steady_clock::now() < ende);
        dos::polls_by_second(false);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dos::printf("\n%.1f %d\n", durchlaeufe / s, spaetestens);
        return 0;
    }
    if (was == "tasten") {
        const char* trenner = "";
        while (!dos::input_ended()) {
            dos::printf("%s%d", trenner, dos::getch());
            trenner = " ";
        }
        dos::printf("\n");
        return 0;
    }
    if (was == "zeile" && argc > 2) {
        int zeile = dos::wherey(), spalte = dos::wherex();
        int c = dos::getch();
        FILE* f = std::fopen(argv[2], "w");
        if (!f) return 2;
        if (c == 0)
            std::fprintf(f, "%d %d 0 %d\n", zeile, spalte, dos::getch());
        else
            std::fprintf(f, "%d %d %d\n", zeile, spalte, c);
        std::fclose(f);
        return 0;
    }
    if (was == "pfad") {
        dos::printf("%s\n%s\n", argv[0], dos::program_path().c_str());
        return 0;
    }
    dos::printf("unbekannt: %s\n", was.c_str());
    return 2;
}
