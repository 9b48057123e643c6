// Numeric entry on the graphics screen: echo as graphics text at the current
// position, a blinking substitute cursor, the right mouse button as Escape.
#include "lib/g_ein_aus.h"

#include <cstdlib>
#include <cstring>

#include "lib/maus.h"
#include "lib/zustand.h"
#include "platform/dos.h"
#include "platform/graphics.h"

namespace g_ein_aus {
int16_t _zahl_ie, _zahl_v, _zahl_n;
}  // namespace g_ein_aus

namespace {

// Line buffers hold this many characters; the field widths are kept below it
// (room for a minus sign, the key that ended the field and the terminator).
constexpr int PUFFER = 10;
constexpr int MAX_STELLEN = PUFFER - 2;

int begrenzt(int stellen) {
    if (stellen < 1) return 1;
    if (stellen > MAX_STELLEN) return MAX_STELLEN;
    return stellen;
}

// The right button counts as Escape without touching the keyboard.
int taste_lesen() {
    if (mouse_rightb()) return dos::TASTE_ESC;
    return dos::getch();
}

bool ziffer(int c) { return c >= '0' && c <= '9'; }

void echo(char c) {
    char string[2] = {c, '\0'};
    dos::outtext(string);
}

// Paints a block in the background colour over the character left of the
// current position and moves back onto it.
void zeichen_loeschen(char c, int hinterg_col) {
    char string[2] = {c, '\0'};
    int breite = dos::textwidth(string);
    int xneu = dos::getx() - breite;
    int yalt = dos::gety();
    int farbe = dos::getcolor();
    dos::setcolor(hinterg_col);
    dos::outtextxy(xneu, yalt, "\xDB");
    dos::setcolor(farbe);
    dos::moveto(xneu, yalt);
}

}  // namespace

void cursor_ersatz(int hinterg_col) {
    int textx = dos::getx();
    int texty = dos::gety();
    int farbe = dos::getcolor();
    do {
        dos::setcolor(dos::LIGHTRED);
        dos::outtextxy(textx, texty, "\xDE");
        if (!mouse_rightb()) dos::delay(150);
        dos::setcolor(hinterg_col);
        dos::outtextxy(textx, texty, "\xDE");
        if (!mouse_rightb()) dos::delay(150);
    } while (!dos::bioskey(1) && !mouse_rightb());
    dos::moveto(textx, texty);
    dos::setcolor(farbe);
}

namespace g_ein_aus {

int16_t _eing_int(int stellen, int hinterg_col) {
    char wert[PUFFER];
    std::memset(wert, 0, sizeof wert);
    stellen = begrenzt(stellen);
    int i = 0;
    int c;
    do {
        cursor_ersatz(hinterg_col);
        c = taste_lesen();
        wert[i] = static_cast<char>(c);
        if (c == '-' && i == 0) {
            echo('-');
            ++i;
            ++stellen;  // the sign does not take a digit's place
        } else if (c == dos::TASTE_BS && i > 0) {
            wert[i] = 0;
            --i;
            zeichen_loeschen(wert[i], hinterg_col);
            if (i == 0 && wert[0] == '-') --stellen;
            wert[i] = 0;
        } else if (c == dos::TASTE_ESC) {
            return 1;
        } else if (ziffer(c)) {
            echo(static_cast<char>(c));
            ++i;
        } else if (c != dos::TASTE_ENTER) {
            wert[i] = 0;  // ignored key
        }
    } while (c != dos::TASTE_ENTER && i < stellen);

    if (wert[0] == dos::TASTE_ENTER) return 1;
    _zahl_ie = static_cast<int16_t>(std::atoi(wert));
    return 0;
}

int16_t _eing_vn(int vstellen, int nstellen, int hinterg_col) {
    char wert1[PUFFER], wert2[PUFFER];
    std::memset(wert1, 0, sizeof wert1);
    std::memset(wert2, 0, sizeof wert2);
    vstellen = begrenzt(vstellen);
    if (nstellen < 0) nstellen = 0;
    if (nstellen > MAX_STELLEN) nstellen = MAX_STELLEN;
    int i = 0, j = 0;
    int negativ = 0, komma = 0;
    int c;

    for (;;) {
        // Integer part.
        do {
            cursor_ersatz(hinterg_col);
            c = taste_lesen();
            wert1[i] = static_cast<char>(c);
            if (c == '-' && i == 0) {
                echo('-');
                ++i;
                ++vstellen;
                negativ = 1;
            } else if (c == dos::TASTE_BS && i > 0) {
                wert1[i] = 0;
                --i;
                zeichen_loeschen(wert1[i], hinterg_col);
                if (i == 0 && wert1[0] == '-') {
                    negativ = 0;
                    --vstellen;
                }
                wert1[i] = 0;
            } else if (c == dos::TASTE_ESC) {
                return 1;
            } else if (c == '.' || c == ',') {
                wert1[i] = '.';
                echo('.');
                komma = 1;
            } else if (ziffer(c)) {
                echo(static_cast<char>(c));
                ++i;
            } else if (c != dos::TASTE_ENTER) {
                wert1[i] = 0;  // ignored key
            }
        } while (c != dos::TASTE_ENTER && i < vstellen && komma != 1);

        if (wert1[0] == dos::TASTE_ENTER) return -1;
        if (c == dos::TASTE_ENTER || nstellen == 0) break;  // no fraction part

        if (komma != 1) echo('.');  // integer part full: the point comes by itself

        // Fraction part.
        bool zurueck = false;
        do {
            cursor_ersatz(hinterg_col);
            c = taste_lesen();
            wert2[j] = static_cast<char>(c);
            if (c == dos::TASTE_BS) {
                wert2[j] = 0;
                if (j > 0) {
                    --j;
                    zeichen_loeschen(wert2[j], hinterg_col);
                    wert2[j] = 0;
                } else {
                    // Back into the integer part: the point goes, and with it
                    // the last integer character, or a full integer part
                    // would end again at once.
                    zeichen_loeschen('.', hinterg_col);
                    komma = 0;
                    wert1[i] = 0;
                    if (i > 0) {
                        --i;
                        zeichen_loeschen(wert1[i], hinterg_col);
                        if (i == 0 && wert1[0] == '-') {
                            negativ = 0;
                            --vstellen;
                        }
                        wert1[i] = 0;
                    }
                    zurueck = true;
                }
            } else if (c == dos::TASTE_ESC) {
                return 1;
            } else if (ziffer(c)) {
                echo(static_cast<char>(c));
                ++j;
            } else if (c != dos::TASTE_ENTER) {
                wert2[j] = 0;  // ignored key
            }
        } while (!zurueck && c != dos::TASTE_ENTER && j < nstellen);

        if (!zurueck) break;
    }

    _zahl_v = static_cast<int16_t>(std::atoi(wert1));
    _zahl_n = static_cast<int16_t>(std::atoi(wert2));
    if (negativ == 1) _zahl_n = static_cast<int16_t>(-_zahl_n);
    return 0;
}

}  // namespace g_ein_aus
