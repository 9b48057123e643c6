// The probe: draws a fixed test picture and reports what the mouse driver and
// the keyboard deliver, one line each on standard output:
//   bereit [start_ms N]     the first frame is on the screen
//   links X Y / rechts X Y  a button went down at the driver's position
//   noch B                  after links: B = 1 when the next poll still sees it down
//   taste N                 a key code (an extended key gives 0 and then its scan code)
//   versteckt / gezeigt     after the keys h and s, which hide and show the pointer
//   gesetzt X Y             after the key w, which puts the pointer at (320, 400)
//   nach_pause B1 B2        after the key p: a 400 ms delay, then the buttons of
//                           two polls in a row
// The right button ends it. Modes:
//   gfx-probe [--seit NS]   as above; NS = CLOCK_REALTIME nanoseconds at launch
//   gfx-probe --bild        draws the picture and ends (the sim dumps it with --png)
//   gfx-probe --idle S      polls like a waiting program for S seconds, then reports CPU time
//   gfx-probe --bench N     draws and presents N full-screen frames, reports medians
#include "tests/probe/gfx_probe.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/int33.h"

namespace {

dos::REGS maus(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
    dos::REGS r{};
    r.x.ax = ax;
    r.x.cx = cx;
    r.x.dx = dx;
    dos::int86(0x33, &r, &r);
    return r;
}

void zeile(const char* format, long a = 0, long b = 0) {
    std::printf(format, a, b);
    std::printf("\n");
    std::fflush(stdout);
}

// Blue ground, a pure red and a pure green field (palette entries 4 and 2
// changed), lines, an arc, an ellipse and text in all three fonts.
void testbild() {
    dos::palettetype pal;
    dos::getpalette(&pal);
    dos::setrgbpalette(pal.colors[4], 63, 0, 0);
    dos::setrgbpalette(pal.colors[2], 0, 63, 0);
    dos::setfillstyle(dos::SOLID_FILL, dos::BLUE);
    dos::bar(0, 0, 639, 479);
    dos::setfillstyle(dos::SOLID_FILL, 4);
    dos::bar(100, 100, 299, 199);
    dos::setfillstyle(dos::SOLID_FILL, 2);
    dos::bar(340, 100, 539, 199);
    dos::setcolor(dos::YELLOW);
    dos::settextstyle(dos::BOLD_FONT, dos::HORIZ_DIR, 3);
    dos::outtextxy(10, 5, "TAKTWART");
    dos::settextstyle(dos::COMPLEX_FONT, dos::HORIZ_DIR, 2);
    dos::outtextxy(260, 5, "Version 4.00");
    dos::setcolor(dos::WHITE);
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 2);
    dos::outtextxy(100, 250, "gfx-probe \x1E\x1F\xAF\xDB\xDD\xDE");
    dos::setcolor(dos::LIGHTMAGENTA);
    dos::setlinestyle(dos::SOLID_LINE, 0, dos::THICK_WIDTH);
    dos::line(0, 479, 639, 300);
    dos::arc(320, 380, 0, 180, 60);
    dos::setlinestyle(dos::SOLID_LINE, 0, dos::NORM_WIDTH);
    dos::setfillstyle(dos::SOLID_FILL, dos::BROWN);
    dos::fillellipse(550, 400, 40, 30);
}

long ms_seit(const std::chrono::steady_clock::time_point& t) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count());
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int bench(int n) {
    std::vector<double> zeichnen, zeigen;
    for (int i = 0; i < n; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        dos::setfillstyle(dos::SOLID_FILL, i % 16);
        dos::bar(0, 0, 639, 479);
        dos::setcolor((i + 7) % 16);
        dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 1);
        for (int y = 0; y < 480; y += 8)
            dos::outtextxy(0, y, "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789");
        auto t1 = std::chrono::steady_clock::now();
        if (probe_praesentieren) probe_praesentieren();
        auto t2 = std::chrono::steady_clock::now();
        zeichnen.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        zeigen.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    std::printf("bench frames %d draw_ms %.3f present_ms %.3f\n", n, median(zeichnen), median(zeigen));
    std::fflush(stdout);
    return 0;
}

// Polls as the programs' waiting loops do: buttons, position, a key.
int leerlauf(int sekunden) {
    auto anfang = std::chrono::steady_clock::now();
    struct rusage vorher {};
    getrusage(RUSAGE_SELF, &vorher);
    long polls = 0;
    while (ms_seit(anfang) < sekunden * 1000L) {
        maus(3);
        maus(3);
        if (dos::bioskey(1)) dos::getch();
        ++polls;
    }
    struct rusage nachher {};
    getrusage(RUSAGE_SELF, &nachher);
    auto us = [](const struct rusage& r) {
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000000L + r.ru_utime.tv_usec + r.ru_stime.tv_usec;
    };
    const long wall = ms_seit(anfang);
    std::printf("idle wall_ms %ld cpu_ms %ld cpu_percent %.2f passes %ld\n", wall, (us(nachher) - us(vorher)) / 1000,
                100.0 * static_cast<double>(us(nachher) - us(vorher)) / 1000.0 / static_cast<double>(wall), polls);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int gfx_probe(int argc, char** argv) {
    std::string modus = argc > 1 ? argv[1] : "";
    long long seit_ns = 0;
    if (modus == "--seit" && argc > 2) seit_ns = std::atoll(argv[2]);

    dos::registerbgidriver(&dos::EGAVGA_driver);
    dos::registerbgifont(&dos::bold_font);
    dos::registerbgifont(&dos::complex_font);
    int treiber = dos::DETECT, art = 0;
    dos::initgraph(&treiber, &art, "");
    int fehler = dos::graphresult();
    if (fehler < 0) {
        std::printf("Graphics error: %s\n", dos::grapherrormsg(fehler));
        return 1;
    }
    testbild();
    if (modus == "--bild") {
        dos::closegraph();
        return 0;
    }
    if (maus(0).x.ax != 0xFFFF) {
        std::printf("keine Maus\n");
        return 1;
    }
    maus(4, 400, 300);
    maus(1);
    if (modus == "--bench") return bench(argc > 2 ? std::atoi(argv[2]) : 100);
    if (modus == "--idle") return leerlauf(argc > 2 ? std::atoi(argv[2]) : 10);

    maus(3);  // the first poll presents the first frame
    if (seit_ns > 0) {
        struct timespec ts {};
        clock_gettime(CLOCK_REALTIME, &ts);
        const long long jetzt = static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
        zeile("bereit start_ms %ld", static_cast<long>((jetzt - seit_ns) / 1000000));
    } else {
        zeile("bereit");
    }

    auto anfang = std::chrono::steady_clock::now();
    bool links_vorher = false, rechts_vorher = false;
    while (ms_seit(anfang) < 120000) {
        dos::REGS r = maus(3);
        const bool links = r.x.bx & 1, rechts = r.x.bx & 2;
        if (links && !links_vorher) {
            zeile("links %ld %ld", r.x.cx, r.x.dx);
            // A click is still down for the reads that follow at once.
            zeile("noch %ld", maus(3).x.bx & 1);
        }
        if (rechts && !rechts_vorher) {
            zeile("rechts %ld %ld", r.x.cx, r.x.dx);
            break;
        }
        links_vorher = links;
        rechts_vorher = rechts;
        while (dos::bioskey(1) && !dos::input_ended()) {
            const int c = dos::getch();
            zeile("taste %ld", c);
            if (c == 'h') {
                maus(2);
                maus(3);
                zeile("versteckt");
            } else if (c == 's') {
                maus(1);
                maus(3);
                zeile("gezeigt");
            } else if (c == 'p') {
                // A click that comes while the program waits is still down
                // for both reads that follow the wait.
                dos::delay(400);
                const int erste = maus(3).x.bx & 3;
                const int zweite = maus(3).x.bx & 3;
                zeile("nach_pause %ld %ld", erste, zweite);
            } else if (c == 'w') {
                maus(4, 320, 400);
                const dos::REGS r2 = maus(3);
                zeile("gesetzt %ld %ld", r2.x.cx, r2.x.dx);
            }
        }
    }
    dos::closegraph();
    return 0;
}
