#include "platform/common/zeitspanne.h"

#include <cstdint>
#include <cstring>

namespace dos::zeitspanne {

namespace {

// The units in systemd's order: a longer name before its own beginning
// ("months" before "m"); without a unit, seconds.
struct Einheit {
    const char* name;
    uint64_t us;
};
constexpr uint64_t sek = 1000000;
const Einheit einheiten[] = {
    {"seconds", sek},
    {"second", sek},
    {"sec", sek},
    {"s", sek},
    {"minutes", 60 * sek},
    {"minute", 60 * sek},
    {"min", 60 * sek},
    {"months", 2629800 * sek},
    {"month", 2629800 * sek},
    {"M", 2629800 * sek},
    {"msec", 1000},
    {"ms", 1000},
    {"m", 60 * sek},
    {"hours", 3600 * sek},
    {"hour", 3600 * sek},
    {"hr", 3600 * sek},
    {"h", 3600 * sek},
    {"days", 86400 * sek},
    {"day", 86400 * sek},
    {"d", 86400 * sek},
    {"weeks", 604800 * sek},
    {"week", 604800 * sek},
    {"w", 604800 * sek},
    {"years", 31557600 * sek},
    {"year", 31557600 * sek},
    {"y", 31557600 * sek},
    {"usec", 1},
    {"us", 1},
    // UTF-8, as the environment gives them: Greek mu, the micro sign.
    {"μs", 1},
    {"µs", 1},
};

// Far more than a boot can wait, far less than the arithmetic holds.
constexpr uint64_t hoechstens_us = uint64_t{100} * 31557600 * sek;

bool leer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool ziffer(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool lesen(const char* text, long long& ms) {
    if (text == nullptr) return false;
    const char* p = text;
    while (leer(*p)) ++p;
    if (std::strncmp(p, "infinity", 8) == 0) {
        const char* rest = p + 8;
        while (leer(*rest)) ++rest;
        if (*rest != '\0') return false;
        ms = -1;
        return true;
    }
    uint64_t summe = 0;  // microseconds
    bool etwas = false;
    for (;;) {
        while (leer(*p)) ++p;
        if (*p == '\0') break;
        // A number: digits, perhaps a fraction ("1.5", ".5", "5.").
        uint64_t ganz = 0;
        bool ziffern = false;
        for (; ziffer(*p); ++p) {
            ganz = ganz * 10 + static_cast<uint64_t>(*p - '0');
            ziffern = true;
            if (ganz > hoechstens_us) return false;
        }
        uint64_t bruch = 0, nenner = 1;  // the fraction as bruch / nenner
        if (*p == '.') {
            for (++p; ziffer(*p); ++p) {
                ziffern = true;
                if (nenner < 1000000000) {
                    bruch = bruch * 10 + static_cast<uint64_t>(*p - '0');
                    nenner *= 10;
                }
            }
        }
        if (!ziffern) return false;
        while (leer(*p)) ++p;
        uint64_t einheit = sek;
        bool benannt = false;
        for (const Einheit& e : einheiten) {
            const size_t n = std::strlen(e.name);
            if (std::strncmp(p, e.name, n) == 0) {
                einheit = e.us;
                p += n;
                benannt = true;
                break;
            }
        }
        // After a number comes its unit, a blank or the end; after a unit the
        // next number may follow at once ("1min30s").
        if (*p != '\0' && !leer(*p) && !(benannt && (ziffer(*p) || *p == '.'))) return false;
        if (ganz > hoechstens_us / einheit) return false;
        summe +=
            ganz * einheit + static_cast<uint64_t>(static_cast<long double>(bruch) * static_cast<long double>(einheit) /
                                                   static_cast<long double>(nenner));
        if (summe > hoechstens_us) return false;
        etwas = true;
    }
    if (!etwas) return false;
    ms = static_cast<long long>((summe + 999) / 1000);
    return true;
}

}  // namespace dos::zeitspanne
