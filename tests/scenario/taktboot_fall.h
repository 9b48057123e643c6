// The table-driven runner of the taktboot scenario tests: a case names the
// virtual start time, a DAT/INI file written beforehand, the keys, and what the
// run must leave behind (status, standard output, screen, attributes, DAT
// lines, clock log).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/dat_datei.h"
#include "tests/scenario/sim_lauf.h"

// The case tables name only the fields that matter for each case.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace taktboot_test {

// The fifteen DAT lines; the defaults describe a clock run yesterday
// (14.1.1997, a Tuesday) with a base value of 2.5 s.
struct Dat {
    int std = 8, min = 0, sec = 0;
    int tag = 14, mon = 1, jahr = 1997;
    int wt = 2;
    int swtag = 30, swmon = 3, swjahr = 1997, swkenn = 2;
    int so_ende = 10;
    int automatik = 0;
    int intervall = 1;
    int monstellen = 2;
    int manuell = 0;
    int vk = 2, nk = 5;
    int zus = 0;
    int sync = 0;
    int ref_std = 12, ref_min = 0;
    int ohneanz = 0;

    std::string text() const {
        return dat_datei::text({{std, min, sec},
                                {tag, mon, jahr},
                                {wt},
                                {swtag, swmon, swjahr},
                                {swkenn},
                                {so_ende},
                                {automatik},
                                {intervall},
                                {monstellen},
                                {manuell},
                                {vk, nk},
                                {zus},
                                {sync},
                                {ref_std, ref_min},
                                {ohneanz}});
    }
};

// The day before the spring switch-over of 2001 (Sunday 25.3.), winter time in
// force, the automatic on, a base value of 0,1 s.
inline const Dat vor_sommerzeit_2001{.tag = 24,
                                     .mon = 3,
                                     .jahr = 2001,
                                     .wt = 6,
                                     .swtag = 25,
                                     .swjahr = 2001,
                                     .automatik = 1,
                                     .monstellen = 4,
                                     .vk = 0,
                                     .nk = 1};

// One DAT line as written: label padded to 20 columns, each value and a blank.
inline std::string dat_zeile(const char* label, std::initializer_list<int> werte) {
    return dat_datei::zeile(label, werte);
}

// Lines of a file written with CR LF; a line without CR keeps a marker so that
// a wrong line end shows in the comparison.
inline std::vector<std::string> crlf_zeilen(const std::string& bytes) {
    std::vector<std::string> z;
    size_t a = 0;
    while (a < bytes.size()) {
        size_t e = bytes.find('\n', a);
        if (e == std::string::npos) e = bytes.size();
        std::string l = bytes.substr(a, e - a);
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        else
            l += "<ohne CR>";
        z.push_back(l);
        a = e + 1;
    }
    return z;
}

// The text at column `spalte` (1-based) of a UTF-8 screen line, `n` columns long.
inline std::string spalten(const std::string& zeile, int spalte, size_t n) {
    std::vector<std::string> zeichen;
    for (size_t i = 0; i < zeile.size();) {
        size_t l = 1;
        unsigned char c = static_cast<unsigned char>(zeile[i]);
        if (c >= 0xF0)
            l = 4;
        else if (c >= 0xE0)
            l = 3;
        else if (c >= 0xC0)
            l = 2;
        zeichen.push_back(zeile.substr(i, l));
        i += l;
    }
    // The dump drops trailing blanks; they are blanks on the screen.
    std::string t;
    for (size_t k = static_cast<size_t>(spalte - 1); k < spalte - 1 + n; ++k)
        t += k < zeichen.size() ? zeichen[k] : " ";
    return t;
}

inline size_t utf8_laenge(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

struct Text {
    int zeile, spalte;
    std::string text;  // UTF-8
};
struct Attr {
    int zeile, spalte;
    std::string hex;  // background digit, foreground digit
};

struct Erwartung {
    int status = 1;
    std::vector<std::string> out;        // substrings of standard output
    std::vector<std::string> nicht_out;  // must not appear there
    std::vector<Text> bild;              // texts on the screen at exit
    std::vector<Attr> attrs;
    std::map<int, std::string> dat;                             // DAT line number 1..15 -> line without CR LF
    bool dat_unveraendert = false;                              // the DAT file is byte for byte the one written before
    std::optional<std::string> log;                             // the whole clock log
    std::string dat_datei = "taktboot.DAT";                     // the DAT file the run works on
    std::map<std::string, std::optional<std::string>> dateien;  // content afterwards; nullopt = missing
    std::vector<std::string> err;                               // substrings of standard error (the journal lines)
    std::vector<std::string> nicht_err;                         // must not appear there
    bool bild_leer = false;                                     // nothing at all on the screen at exit
};

struct Fall {
    const char* name;
    std::string at = "1997-01-15T08:00:00.00";
    std::optional<Dat> dat = Dat{};
    std::string keys;
    std::string script;
    std::vector<std::string> argumente;
    std::vector<std::string> optionen;
    std::map<std::string, std::string> dateien;  // further files in the scratch directory
    Erwartung e;
    std::string programm = "taktboot-sim";
};

inline void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

inline std::string fall_name(const testing::TestParamInfo<Fall>& info) { return info.param.name; }

// Each file with its content afterwards; nullopt: the file must not exist.
inline void dateien_pruefen(const SimVerzeichnis& dir,
                            const std::map<std::string, std::optional<std::string>>& dateien) {
    for (const auto& [name, inhalt] : dateien) {
        if (!inhalt) {
            EXPECT_FALSE(dir.gibt_es(name)) << name << " must not exist";
        } else {
            EXPECT_TRUE(dir.gibt_es(name)) << name << " missing";
            EXPECT_EQ(dir.lesen(name), *inhalt) << name;
        }
    }
}

inline SimLauf fall_starten(const SimVerzeichnis& dir, const Fall& f) {
    if (f.dat) dir.schreiben("taktboot.DAT", f.dat->text());
    for (const auto& [name, inhalt] : f.dateien) dir.schreiben(name, inhalt);
    SimAufruf a;
    a.programm = f.programm;
    a.optionen = {"--at", f.at};
    a.optionen.insert(a.optionen.end(), f.optionen.begin(), f.optionen.end());
    a.argumente = f.argumente;
    a.keys = f.keys;
    a.script = f.script;
    return dir.starten(a);
}

inline void erwartung_pruefen(const Erwartung& e, const SimLauf& lauf, const SimVerzeichnis& dir,
                              const std::string& dat_vorher) {
    SCOPED_TRACE("stdout:\n" + lauf.out + "\nstderr:\n" + lauf.err + "\nscreen:\n" + lauf.screen);
    EXPECT_EQ(lauf.status, e.status);
    for (const auto& s : e.out) EXPECT_NE(lauf.out.find(s), std::string::npos) << "missing on stdout: " << s;
    for (const auto& s : e.nicht_out) EXPECT_EQ(lauf.out.find(s), std::string::npos) << "unexpected on stdout: " << s;
    for (const auto& s : e.err) EXPECT_NE(lauf.err.find(s), std::string::npos) << "missing on stderr: " << s;
    for (const auto& s : e.nicht_err) EXPECT_EQ(lauf.err.find(s), std::string::npos) << "unexpected on stderr: " << s;
    if (e.bild_leer) {
        EXPECT_EQ(lauf.screen.find_first_not_of('\n'), std::string::npos) << "the screen is not empty";
    }
    const auto zeilen = lauf.screen_zeilen();
    for (const auto& t : e.bild) {
        ASSERT_GE(t.zeile, 1);
        ASSERT_LE(t.zeile, static_cast<int>(zeilen.size()));
        EXPECT_EQ(spalten(zeilen[t.zeile - 1], t.spalte, utf8_laenge(t.text)), t.text)
            << "screen row " << t.zeile << ", column " << t.spalte;
    }
    if (!e.attrs.empty()) {
        std::istringstream s(lauf.attrs);
        std::vector<std::string> a;
        for (std::string l; std::getline(s, l);) a.push_back(l);
        for (const auto& t : e.attrs) {
            ASSERT_LE(t.zeile, static_cast<int>(a.size()));
            EXPECT_EQ(a[t.zeile - 1].substr(static_cast<size_t>(t.spalte - 1) * 2, 2), t.hex)
                << "attribute at row " << t.zeile << ", column " << t.spalte;
        }
    }
    dateien_pruefen(dir, e.dateien);
    const std::string dat = dir.lesen(e.dat_datei);
    if (e.dat_unveraendert) {
        EXPECT_EQ(dat, dat_vorher) << "the DAT file changed";
    }
    if (!e.dat.empty()) {
        const auto d = crlf_zeilen(dat);
        EXPECT_EQ(d.size(), 15u) << dat;
        for (const auto& [nr, text] : e.dat) {
            ASSERT_LE(nr, static_cast<int>(d.size()));
            EXPECT_EQ(d[nr - 1], text) << "DAT line " << nr;
        }
    }
    if (e.log) {
        EXPECT_EQ(lauf.log, *e.log);
    }
}

// Runs one case in a fresh scratch directory and checks all it names.
inline void fall_pruefen(const Fall& f) {
    SimVerzeichnis dir;
    SimLauf lauf = fall_starten(dir, f);
    std::string vorher;
    if (f.e.dat_datei == "taktboot.DAT" && f.dat)
        vorher = f.dat->text();
    else if (auto it = f.dateien.find(f.e.dat_datei); it != f.dateien.end())
        vorher = it->second;
    erwartung_pruefen(f.e, lauf, dir, vorher);
}

}  // namespace taktboot_test
