// Numeric keyboard entry in text mode.
#include "lib/ein_aus.h"

#include <cstdlib>
#include <string>

#include "lib/zustand.h"
#include "platform/dos.h"

int16_t zahl_v = 0, zahl_n = 0;

namespace {

constexpr int taste_sonder = 256;  // an extended key: ignored like any other key

// One key; an extended key (0, then its scan code) counts as one key, so a scan
// code never passes for a digit or a sign.
int taste_lesen() {
    const int t = dos::getch();
    if (t == dos::TASTE_ERWEITERT) {
        dos::getch();
        return taste_sonder;
    }
    return t;
}

void loeschen() {
    dos::putch(8);
    dos::putch(' ');
    dos::putch(8);
}

bool ziffer(int t) { return t >= '0' && t <= '9'; }

int16_t als_int16(const std::string& s) {
    // At most 8 digits: a long holds them; the 16-bit result saturates.
    const long wert = std::strtol(s.c_str(), nullptr, 10);
    if (wert > INT16_MAX) return INT16_MAX;
    if (wert < INT16_MIN) return INT16_MIN;
    return static_cast<int16_t>(wert);
}

}  // namespace

int16_t eing_vn(int vstellen, int nstellen) {
    std::string vorne, hinten;
    bool negativ = false, komma = false;

    for (;;) {
        // Integer part.
        bool mit_enter = false;
        while (static_cast<int>(vorne.size()) < vstellen + (negativ ? 1 : 0)) {
            const int t = taste_lesen();
            if (t == '-' && vorne.empty()) {
                dos::putch('-');
                vorne.push_back('-');
                negativ = true;
            } else if (t == dos::TASTE_BS) {
                if (!vorne.empty()) {
                    loeschen();
                    if (vorne.back() == '-') negativ = false;
                    vorne.pop_back();
                }
            } else if (t == dos::TASTE_ESC) {
                return 1;
            } else if (t == '.' || t == ',') {
                dos::putch('.');
                komma = true;
                break;
            } else if (ziffer(t)) {
                dos::putch(t);
                vorne.push_back(static_cast<char>(t));
            } else if (t == dos::TASTE_ENTER) {
                mit_enter = true;
                break;
            }
        }

        if (vorne.empty() && mit_enter) return -1;
        if (!komma && !mit_enter && nstellen > 0) {
            // The digits are complete: the point comes by itself.
            dos::putch('.');
            komma = true;
        }
        if (nstellen <= 0 || mit_enter) break;

        // Fraction.
        bool zurueck = false;
        while (static_cast<int>(hinten.size()) < nstellen) {
            const int t = taste_lesen();
            if (ziffer(t)) {
                dos::putch(t);
                hinten.push_back(static_cast<char>(t));
            } else if (t == dos::TASTE_ENTER) {
                break;
            } else if (t == dos::TASTE_ESC) {
                return 1;
            } else if (t == dos::TASTE_BS) {
                if (!hinten.empty()) {
                    loeschen();
                    hinten.pop_back();
                } else {
                    // Back over the point into the integer part, taking its
                    // last character with it.
                    loeschen();
                    komma = false;
                    if (!vorne.empty()) {
                        loeschen();
                        if (vorne.back() == '-') negativ = false;
                        vorne.pop_back();
                    }
                    zurueck = true;
                    break;
                }
            }
        }
        if (!zurueck) break;
    }

    zahl_v = als_int16(vorne);
    zahl_n = als_int16(hinten);
    if (negativ) zahl_n = static_cast<int16_t>(-zahl_n);
    return 0;
}

void tast_puffer_leer() { dos::flush_keys(); }
