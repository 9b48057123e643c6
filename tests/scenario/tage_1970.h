// Calendar arithmetic of the scenario tests that write a record themselves:
// days since 1970-01-01 (Gregorian) and back, and the record's time text
// "YYYY-MM-DDTHH:MM:SS.hh".
#pragma once

#include <cstdio>
#include <string>

namespace tage_1970 {

inline long long tage_seit_1970(int j, int m, int t) {
    j -= m <= 2;
    const long long era = (j >= 0 ? j : j - 399) / 400;
    const long long yoe = j - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// The moment `hund` hundredths of a second after 1970-01-01 00:00.
inline std::string zeit_text_hund(long long hund) {
    constexpr long long hund_tag = 8640000;
    long long z = hund / hund_tag + 719468;
    const long long era = z / 146097, doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int t = static_cast<int>(doy - (153 * mp + 2) / 5 + 1), m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int j = static_cast<int>(yoe + era * 400 + (m <= 2));
    const long long r = hund % hund_tag;
    char p[64];
    std::snprintf(p, sizeof p, "%04d-%02d-%02dT%02lld:%02lld:%02lld.%02lld", j, m, t, r / 360000, r / 6000 % 60,
                  r / 100 % 60, r % 100);
    return p;
}

}  // namespace tage_1970
