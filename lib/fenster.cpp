// Framed text windows drawn with the box characters of code page 437.
#include "lib/fenster.h"

#include "platform/dos.h"

namespace {

// Draws boxes and dividers one character at a time at absolute columns and rows. A style number
// picks the character set, and each drawing function sets the text colours, which stay set
// afterwards. Horizontal edges of boxes and dividers share zeile.
struct Rahmen {
    unsigned char lo, ro, lu, ru, senk, waag;
};

Rahmen rahmen_zeichen(int rahmen) {
    switch (rahmen) {
        case 1:
            return {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD};
        case 2:
            return {0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4};
        // Any other style draws its edges as spaces, so the frame becomes a margin in the
        // background colour.
        default:
            return {' ', ' ', ' ', ' ', ' ', ' '};
    }
}

// Ends and line of a divider: left/top end, right/bottom end, line.
struct Linie {
    // flinie_w uses the first three characters, flinie_s the last three.
    unsigned char anfang_w, ende_w, waag, anfang_s, ende_s, senk;
};

Linie linien_zeichen(int rahmen) {
    switch (rahmen) {
        case 1:
            return {0xCC, 0xB9, 0xCD, 0xCB, 0xCA, 0xBA};
        case 2:
            return {0xC3, 0xB4, 0xC4, 0xC2, 0xC1, 0xB3};
        // Style 3 exists for dividers only; fenster given 3 draws a blank frame.
        case 3:
            return {0xC7, 0xB6, 0xC4, 0xD1, 0xCF, 0xB3};
        default:
            return {' ', ' ', ' ', ' ', ' ', ' '};
    }
}

void zeile(int lksx, int rtsx, int y, unsigned char links, unsigned char mitte, unsigned char rechts) {
    dos::gotoxy(lksx, y);
    dos::putch(links);
    for (int x = lksx + 1; x < rtsx; ++x) dos::putch(mitte);
    dos::gotoxy(rtsx, y);
    dos::putch(rechts);
}

}  // namespace

void fenster(int lksx, int obeny, int rtsx, int unteny, int vorder, int hinter, int rahmen) {
    // Column 80 is left free: a character there would wrap the cursor.
    if (rtsx > 79) rtsx = 79;
    if (unteny > 25) unteny = 25;
    const Rahmen r = rahmen_zeichen(rahmen);
    dos::textcolor(vorder);
    dos::textbackground(hinter);

    zeile(lksx, rtsx, obeny, r.lo, r.waag, r.ro);
    int y = obeny + 1;
    // Runs at least once: with obeny 5 and unteny 6 it blanks row 6, which the bottom edge, drawn
    // last, then covers.
    do {
        dos::gotoxy(lksx + 1, y);
        for (int x = lksx + 1; x < rtsx; ++x) dos::putch(' ');
        ++y;
    } while (y < unteny);
    for (y = obeny + 1; y < unteny; ++y) {
        dos::gotoxy(lksx, y);
        dos::putch(r.senk);
        dos::gotoxy(rtsx, y);
        dos::putch(r.senk);
    }
    zeile(lksx, rtsx, unteny, r.lu, r.waag, r.ru);
}

void flinie_w(int lksx, int rtsx, int y, int vorder, int hinter, int rahmen) {
    if (rtsx > 79) rtsx = 79;
    const Linie l = linien_zeichen(rahmen);
    dos::textcolor(vorder);
    dos::textbackground(hinter);
    zeile(lksx, rtsx, y, l.anfang_w, l.waag, l.ende_w);
}

void flinie_s(int x, int obeny, int unteny, int vorder, int hinter, int rahmen) {
    if (unteny > 25) unteny = 25;
    const Linie l = linien_zeichen(rahmen);
    dos::textcolor(vorder);
    dos::textbackground(hinter);
    dos::gotoxy(x, obeny);
    dos::putch(l.anfang_s);
    for (int y = obeny + 1; y < unteny; ++y) {
        dos::gotoxy(x, y);
        dos::putch(l.senk);
    }
    dos::gotoxy(x, unteny);
    dos::putch(l.ende_s);
}

// Returns the cursor row if it is at most 25 - zeilen, otherwise prints zeilen newlines and
// returns a fixed row. With zeilen 5, row 20 comes back unchanged, while row 22 leads to five
// newlines and 19.
int16_t fenster_platz(int zeilen) {
    const int y = dos::wherey();
    if (y <= 25 - zeilen) return static_cast<int16_t>(y);
    // Newlines on standard output scroll the screen at the bottom row.
    for (int i = 0; i < zeilen; ++i) dos::printf("\n");
    return static_cast<int16_t>(24 - zeilen);
}
