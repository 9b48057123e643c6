// The record of corrections and hand settings: line format, reader, and the
// append with the ten-year limit.
#include "core/protokoll.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/datei.h"
#include "core/kalender.h"
#include "core/korrektur.h"
#include "platform/dos.h"

namespace {

constexpr int64_t hund_tag = 100LL * 86400;

// Whole-number field: optional '-', digits only.
bool ganzzahl(const std::string& s, int64_t& wert, int64_t grenze) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && s[i] == '-') {
        neg = true;
        ++i;
    }
    if (i == s.size() || s.size() - i > 15) return false;
    int64_t w = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        w = w * 10 + (s[i] - '0');
    }
    if (w > grenze) return false;
    wert = neg ? -w : w;
    return true;
}

// Decimal field with exactly `stellen` digits after the point, as a whole
// number of those units ("-1.7" with 1 digit gives -17).
bool dezimal(const std::string& s, int stellen, int64_t& wert, int64_t grenze) {
    const size_t punkt = s.find('.');
    if (punkt == std::string::npos || s.size() - punkt - 1 != static_cast<size_t>(stellen)) return false;
    std::string ziffern = s.substr(0, punkt) + s.substr(punkt + 1);
    const std::string ganz = s.substr(0, punkt);
    if (ganz.empty() || ganz == "-") return false;
    return ganzzahl(ziffern, wert, grenze);
}

std::string dezimal_text(int64_t wert, int stellen) {
    int64_t teiler = 1;
    for (int i = 0; i < stellen; ++i) teiler *= 10;
    const int64_t b = wert < 0 ? -wert : wert;
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%s%lld.%0*lld", wert < 0 ? "-" : "", static_cast<long long>(b / teiler),
                  stellen, static_cast<long long>(b % teiler));
    return puffer;
}

std::vector<std::string> woerter(const std::string& zeile) {
    std::vector<std::string> w;
    size_t i = 0;
    while (i < zeile.size()) {
        if (zeile[i] == ' ') {
            ++i;
            continue;
        }
        const size_t ende = zeile.find(' ', i);
        w.push_back(zeile.substr(i, ende == std::string::npos ? std::string::npos : ende - i));
        i = ende == std::string::npos ? zeile.size() : ende;
    }
    return w;
}

const char* art_wort(Ereignisart a) {
    switch (a) {
        case Ereignisart::korrektur:
            return "KORREKTUR";
        case Ereignisart::stellen:
            return "STELLEN";
        case Ereignisart::sync:
            return "SYNC";
        case Ereignisart::datum:
            return "DATUM";
        case Ereignisart::netzzeit:
            return "NETZZEIT";
    }
    return "";
}

}  // namespace

int64_t zeitpunkt(const dos::date& d, const dos::time& t) { return hundertstel(Uhrstand{d, t}); }

std::string zeitpunkt_text(int64_t hund) {
    const int64_t tage = teilen_ab(hund, hund_tag);
    int64_t rest = hund - tage * hund_tag;
    int j, m, t;
    datum_aus_tagen(tage, j, m, t);
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02dT%02d:%02d:%02d.%02d", j, m, t, static_cast<int>(rest / 360000),
                  static_cast<int>(rest / 6000 % 60), static_cast<int>(rest / 100 % 60), static_cast<int>(rest % 100));
    return puffer;
}

bool zeitpunkt_lesen(const std::string& s, int64_t& hund) {
    static const char muster[] = "dddd-dd-ddTdd:dd:dd.dd";
    if (s.size() != sizeof muster - 1) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (muster[i] == 'd' ? (s[i] < '0' || s[i] > '9') : s[i] != muster[i]) return false;
    }
    auto zahl = [&](size_t pos, size_t n) {
        int w = 0;
        for (size_t i = pos; i < pos + n; ++i) w = w * 10 + (s[i] - '0');
        return w;
    };
    const int j = zahl(0, 4), m = zahl(5, 2), t = zahl(8, 2);
    const int h = zahl(11, 2), mi = zahl(14, 2), se = zahl(17, 2), hu = zahl(20, 2);
    if (j < 1900 || m < 1 || m > 12 || t < 1 || t > monatslaenge(m, j) || h > 23 || mi > 59 || se > 59) return false;
    hund = tage_seit_1970(j, m, t) * hund_tag + ((h * 60LL + mi) * 60 + se) * 100 + hu;
    return true;
}

std::string eintrag_text(const Eintrag& e) {
    std::string s = zeitpunkt_text(e.vorher) + " " + art_wort(e.art) + " neu " + zeitpunkt_text(e.neu);
    char puffer[160];
    if (e.art == Ereignisart::korrektur) {
        std::snprintf(puffer, sizeof puffer, " tage %d grund %s zusatz %d gang %s stunde %d%s%s\n", e.tage,
                      dezimal_text(e.grund_zehntel, 1).c_str(), e.zusatz, dezimal_text(e.gang, 2).c_str(), e.stunde,
                      e.mit_rtc ? " rtc " : "", e.mit_rtc ? dezimal_text(e.rtc_ms, 3).c_str() : "");
    } else {
        std::snprintf(puffer, sizeof puffer, " differenz %lld\n", static_cast<long long>(e.differenz));
    }
    return s + puffer;
}

bool eintrag_lesen(const std::string& zeile_in, Eintrag& e) {
    std::string zeile = zeile_in;
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();  // edited on DOS
    const std::vector<std::string> w = woerter(zeile);
    if (w.size() < 6 || w[2] != "neu") return false;
    Eintrag n;
    if (!zeitpunkt_lesen(w[0], n.vorher) || !zeitpunkt_lesen(w[3], n.neu)) return false;
    int64_t v;
    if (w[1] == "KORREKTUR") {
        // The hardware clock's field is optional: older lines and runs that
        // did not take the clock from it have none.
        const bool rtc = w.size() == 16 && w[14] == "rtc";
        if ((w.size() != 14 && !rtc) || w[4] != "tage" || w[6] != "grund" || w[8] != "zusatz" || w[10] != "gang" ||
            w[12] != "stunde")
            return false;
        n.art = Ereignisart::korrektur;
        if (!ganzzahl(w[5], v, 1000000) || v < 0) return false;
        n.tage = static_cast<int>(v);
        if (!dezimal(w[7], 1, v, 99999)) return false;
        n.grund_zehntel = static_cast<int>(v);
        if (!ganzzahl(w[9], v, 9999)) return false;
        n.zusatz = static_cast<int>(v);
        if (!dezimal(w[11], 2, n.gang, 1000000000000LL)) return false;
        if (!ganzzahl(w[13], v, 1)) return false;
        n.stunde = static_cast<int>(v);
        // Signed: a plus sign may stand before it as well.
        if (rtc && !dezimal(w[15].size() > 1 && w[15][0] == '+' && w[15][1] != '-' ? w[15].substr(1) : w[15], 3,
                            n.rtc_ms, 1000000000000LL))
            return false;
        n.mit_rtc = rtc;
        // A line changed by hand no longer adds up.
        if (n.gang != 10LL * n.grund_zehntel * n.tage + 100LL * n.zusatz) return false;
    } else {
        if (w.size() != 6 || w[4] != "differenz") return false;
        if (w[1] == "STELLEN")
            n.art = Ereignisart::stellen;
        else if (w[1] == "SYNC")
            n.art = Ereignisart::sync;
        else if (w[1] == "DATUM")
            n.art = Ereignisart::datum;
        else if (w[1] == "NETZZEIT")
            n.art = Ereignisart::netzzeit;
        else
            return false;
        if (!ganzzahl(w[5], n.differenz, 1000000000000LL)) return false;
    }
    e = n;
    return true;
}

namespace {

// The last `hoechstens` bytes of the file at pfad, from the first line that
// begins in them; gekuerzt when there was more before.
bool ende_lesen(const std::string& pfad, std::string& inhalt, size_t hoechstens, bool& gekuerzt) {
    std::FILE* f = dos::open_read(pfad);
    if (!f) return false;
    long groesse = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) groesse = std::ftell(f);
    gekuerzt = groesse > static_cast<long>(hoechstens);
    const long ab = gekuerzt ? groesse - static_cast<long>(hoechstens) - 1 : 0;
    if (groesse < 0 || std::fseek(f, ab, SEEK_SET) != 0) {
        std::fclose(f);
        return false;
    }
    char puffer[65536];
    size_t n;
    while (inhalt.size() <= hoechstens && (n = std::fread(puffer, 1, sizeof puffer, f)) > 0)
        inhalt.append(puffer, std::min(n, hoechstens + 1 - inhalt.size()));
    const bool gut = !std::ferror(f);
    std::fclose(f);
    // One byte more than the end was read: a line begins after a line end.
    if (gekuerzt) {
        const size_t erste = inhalt.find('\n');
        inhalt.erase(0, erste == std::string::npos ? inhalt.size() : erste + 1);
    }
    return gut;
}

}  // namespace

ProtokollLesen protokoll_lesen(const std::string& pfad, Protokoll& p) {
    std::string inhalt;
    // The file services leave the system's reason where the C library does;
    // it is read here, where the failure happened, and leaves as the result.
    errno = 0;
    if (!ende_lesen(pfad, inhalt, protokoll_groesse, p.gekuerzt))
        return errno == ENOENT ? ProtokollLesen::fehlt : ProtokollLesen::unlesbar;
    size_t anfang = 0;
    int nr = 0;
    while (anfang < inhalt.size()) {
        ++nr;
        const size_t ende = inhalt.find('\n', anfang);
        if (ende == std::string::npos) {  // torn: no line end
            p.kaputt.push_back(nr);
            break;
        }
        Eintrag e;
        const std::string zeile = inhalt.substr(anfang, ende - anfang);
        if (eintrag_lesen(zeile, e))
            p.eintraege.push_back(e);
        else if (!zeile.empty())
            p.kaputt.push_back(nr);
        anfang = ende + 1;
    }
    return ProtokollLesen::gut;
}

std::string protokoll_pfad(const std::string& dat) {
    if (dat.empty()) return "";  // no DAT file chosen: no record either
    const size_t n = dat.size();
    if (n >= 4 && dat.compare(n - 4, 4, ".DAT") == 0) return dat.substr(0, n - 4) + ".LOG";
    return dat + ".LOG";
}

namespace {

// The ten-year rewrite: everything from the first line inside the ten years
// on stays (damaged lines among them), then the new line; the file replaced
// atomically. Only under the lock of the settings beside it (not waited
// for: the rewrite can wait for the next run, the line is appended instead),
// so two rewrites never meet; an append takes no lock, and a line another
// program appends between this read and the rename is lost (a moment once in
// ten years). Only a record of a size ours can have. false: nothing written,
// append the line.
bool kuerzen_unter_sperre(const std::string& pfad, int64_t grenze, const std::string& zeile) {
    if (dos::lock_settings(pfad, 0) != dos::lock_result::locked) return false;
    std::string inhalt;
    bool gut = datei_lesen(pfad, inhalt, protokoll_groesse);
    if (gut) {
        size_t anfang = 0;
        while (anfang < inhalt.size()) {
            const size_t ende = inhalt.find('\n', anfang);
            const std::string z = inhalt.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
            Eintrag alt;
            if (eintrag_lesen(z, alt) && alt.vorher >= grenze) break;
            anfang = ende == std::string::npos ? inhalt.size() : ende + 1;
        }
        std::string neu = inhalt.substr(anfang);
        if (!neu.empty() && neu.back() != '\n') neu += '\n';
        gut = dos::replace_file(pfad, neu + zeile);
    }
    dos::unlock_settings();
    return gut;
}

}  // namespace

bool protokoll_schreiben(const std::string& pfad, const Eintrag& e) {
    const std::string zeile = eintrag_text(e);
    // The same date ten years before the new line.
    const int64_t tage = teilen_ab(e.vorher, hund_tag);
    int j, m, t;
    datum_aus_tagen(tage, j, m, t);
    j -= protokoll_jahre;
    if (t > monatslaenge(m, j)) t = monatslaenge(m, j);
    const int64_t grenze = tage_seit_1970(j, m, t) * hund_tag + (e.vorher - tage * hund_tag);

    // On an ordinary run only the first readable line is looked at, within
    // the first bytes: a record that starts with more than that of anything
    // else is no record of ours to shorten.
    bool kuerzen = false;
    if (std::FILE* f = dos::open_read(pfad)) {
        std::string z;
        long gelesen = 0;
        for (int c; gelesen < protokoll_kopf && (c = std::fgetc(f)) != EOF; ++gelesen) {
            if (c != '\n') {
                z += static_cast<char>(c);
                continue;
            }
            Eintrag alt;
            if (eintrag_lesen(z, alt)) {
                kuerzen = alt.vorher < grenze;
                break;
            }
            z.clear();
        }
        std::fclose(f);
    }
    if (kuerzen && kuerzen_unter_sperre(pfad, grenze, zeile)) return true;
    return dos::append_line(pfad, zeile);
}
