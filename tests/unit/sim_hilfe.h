// Helpers of the core and text-kit tests: a fresh simulated machine, the text
// screen by column, scratch directories and the output of exit paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/lauf/lauf.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "platform/common/textbild.h"
#include "platform/dos.h"
#include "platform/sim/sim.h"

namespace hilfe {

// A fresh machine at `at`; zeit, tag and the record as a program start has them.
inline void neu_starten(const std::string& at = "1997-01-15T08:00:00.00") {
    dos::sim::reset(at);
    dos::gettime(&zeit);
    dos::getdate(&tag);
    wochentag = 0;
    beenden = 0;
    xpos = ypos = 0;
    uhr_daten_anfang();
}

inline dos::date datum(int t, int m, int j) {
    dos::date d{};
    d.da_year = static_cast<int16_t>(j);
    d.da_mon = static_cast<signed char>(m);
    d.da_day = static_cast<signed char>(t);
    return d;
}

// UTF-8 to code points, so that screen columns can be indexed directly.
inline std::u32string u32(const std::string& s) {
    std::u32string r;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        r.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return r;
}

// Row y (1-based) of the text screen, padded with blanks to 80 columns.
inline std::u32string zeile(int y) {
    std::istringstream ein(dos::sim::screen_dump());
    std::string z;
    for (int i = 1; i <= y && std::getline(ein, z); ++i) {
    }
    std::u32string r = u32(z);
    r.resize(80, U' ');
    return r;
}

// Columns von..bis (1-based, inclusive) of row y.
inline std::u32string text(int y, int von, int bis) {
    return zeile(y).substr(static_cast<size_t>(von - 1), static_cast<size_t>(bis - von + 1));
}

// The attribute of one cell as the --attrs dump writes it ("1F": white on blue).
inline std::string attr(int x, int y) {
    std::istringstream ein(dos::sim::attrs_dump());
    std::string z;
    for (int i = 1; i <= y && std::getline(ein, z); ++i) {
    }
    return z.substr(static_cast<size_t>((x - 1) * 2), 2);
}

inline uint64_t glocken() { return dos::text::bild().glocken; }

// For EXPECT_EXIT: standard output of the dying program goes to its standard
// error, where the death test looks.
inline void stdout_auf_stderr() {
    dos::text::stdout_sammeln = false;
    std::fflush(stdout);
    ::dup2(2, 1);
}

// A regular expression that matches `s` literally.
inline std::string woertlich(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) r += '\\';
        r += c;
    }
    return r;
}

// A scratch directory, removed with the object.
class Verzeichnis {
public:
    Verzeichnis() {
        char muster[] = "/tmp/taktwart-unit-XXXXXX";
        const char* p = ::mkdtemp(muster);
        pfad_ = p != nullptr ? p : "/tmp";
    }
    ~Verzeichnis() {
        std::error_code fehler;
        std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     fehler);
        std::filesystem::remove_all(pfad_, fehler);
    }
    const std::string& pfad() const { return pfad_; }
    std::string datei(const std::string& name) const { return pfad_ + "/" + name; }
    void schreiben(const std::string& name, const std::string& bytes) const {
        std::ofstream(datei(name), std::ios::binary) << bytes;
    }
    std::string lesen(const std::string& name) const {
        std::ifstream ein(datei(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(ein), {});
    }

private:
    std::string pfad_;
};

}  // namespace hilfe
