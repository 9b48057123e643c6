// Build-time tool: turns Debian's console font and two Hershey fonts into C++
// arrays, so that the program carries its fonts and reads no font file.
//
//   schrift_gen FONT.psf.gz EXTRA.psf.gz HEAVY.jhf COMPLEX.jhf OUT.cpp
//
// The 8 x 8 font: for every code page 437 code the glyph the PSF font's Unicode
// table gives for that code's character (codes 1..31 and 127 are the PC symbols).
// Where FONT draws several codes with one glyph (the triangles 30 and 31 as the
// arrows 24 and 25, double box lines as single ones) or lacks a character,
// EXTRA's own glyph for that character is taken.
// The stroked fonts: ASCII from the Hershey glyphs, the German umlauts composed
// from their base letter and two dots, sharp s as two s.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unicode character of every code page 437 code as the PC displays it.
const uint16_t cp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029,
    0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045,
    0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061,
    0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

[[noreturn]] void fehler(const std::string& text) {
    std::fprintf(stderr, "schrift_gen: %s\n", text.c_str());
    std::exit(1);
}

std::vector<uint8_t> gz_lesen(const char* pfad) {
    gzFile f = gzopen(pfad, "rb");
    if (!f) fehler(std::string("cannot open ") + pfad);
    std::vector<uint8_t> daten;
    uint8_t puffer[65536];
    int n;
    while ((n = gzread(f, puffer, sizeof puffer)) > 0) daten.insert(daten.end(), puffer, puffer + n);
    if (n < 0) fehler(std::string("cannot read ") + pfad);
    gzclose(f);
    return daten;
}

// ---- PSF console font ------------------------------------------------------------

struct Psf {
    int glyphen = 0, hoehe = 0, breite = 0, bytes_je_glyphe = 0;
    const uint8_t* bitmaps = nullptr;
    std::map<uint32_t, int> unicode;  // character -> glyph, first mapping wins
};

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

Psf psf_lesen(const std::vector<uint8_t>& d) {
    Psf f;
    size_t tabelle = 0;
    bool mit_tabelle = false, psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        f.glyphen = (d[2] & 1) ? 512 : 256;
        mit_tabelle = d[2] & 2;
        f.hoehe = f.bytes_je_glyphe = d[3];
        f.breite = 8;
        f.bitmaps = d.data() + 4;
        tabelle = 4 + static_cast<size_t>(f.glyphen) * f.bytes_je_glyphe;
    } else if (d.size() >= 32 && le32(d.data()) == 0x864ab572) {
        psf2 = true;
        uint32_t kopf = le32(&d[8]), flags = le32(&d[12]);
        f.glyphen = static_cast<int>(le32(&d[16]));
        f.bytes_je_glyphe = static_cast<int>(le32(&d[20]));
        f.hoehe = static_cast<int>(le32(&d[24]));
        f.breite = static_cast<int>(le32(&d[28]));
        mit_tabelle = flags & 1;
        f.bitmaps = d.data() + kopf;
        tabelle = kopf + static_cast<size_t>(f.glyphen) * f.bytes_je_glyphe;
    } else {
        fehler("not a PSF font");
    }
    if (tabelle > d.size()) fehler("PSF font truncated");
    if (f.hoehe != 8 || f.breite != 8) fehler("the bitmap font must be 8 x 8");
    if (!mit_tabelle) fehler("the PSF font has no Unicode table");

    size_t i = tabelle;
    for (int g = 0; g < f.glyphen && i < d.size(); ++g) {
        bool folge = false;  // after the sequence marker: combined sequences, skipped
        if (!psf2) {
            while (i + 1 < d.size()) {
                uint32_t u = d[i] | d[i + 1] << 8;
                i += 2;
                if (u == 0xFFFF) break;
                if (u == 0xFFFE)
                    folge = true;
                else if (!folge)
                    f.unicode.emplace(u, g);
            }
        } else {
            while (i < d.size()) {
                uint8_t b = d[i];
                if (b == 0xFF) {
                    ++i;
                    break;
                }
                if (b == 0xFE) {
                    folge = true;
                    ++i;
                    continue;
                }
                uint32_t u;
                int n;
                if (b < 0x80) {
                    u = b;
                    n = 0;
                } else if ((b & 0xE0) == 0xC0) {
                    u = b & 0x1F;
                    n = 1;
                } else if ((b & 0xF0) == 0xE0) {
                    u = b & 0x0F;
                    n = 2;
                } else {
                    u = b & 0x07;
                    n = 3;
                }
                ++i;
                for (; n > 0 && i < d.size(); --n) u = u << 6 | (d[i++] & 0x3F);
                if (!folge) f.unicode.emplace(u, g);
            }
        }
    }
    return f;
}

// ---- Hershey fonts ---------------------------------------------------------------

struct Glyphe {
    int links = 0, rechts = 0;
    std::vector<std::pair<int, int>> punkte;  // x == -128: pen up
};

std::vector<Glyphe> jhf_lesen(const char* pfad) {
    std::ifstream f(pfad, std::ios::binary);
    if (!f) fehler(std::string("cannot open ") + pfad);
    std::vector<Glyphe> glyphen;
    std::string zeile;
    while (std::getline(f, zeile)) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (zeile.find_first_not_of(' ') == std::string::npos) continue;
        if (zeile.size() < 10) fehler(std::string("bad glyph line in ") + pfad);
        int anzahl = std::atoi(zeile.substr(5, 3).c_str());
        std::string daten = zeile.substr(8);
        // Long glyphs continue on the following lines.
        while (daten.size() < 2 * static_cast<size_t>(anzahl) && std::getline(f, zeile)) {
            if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
            daten += zeile;
        }
        if (anzahl < 1 || daten.size() < 2 * static_cast<size_t>(anzahl))
            fehler(std::string("truncated glyph in ") + pfad);
        Glyphe g;
        g.links = daten[0] - 'R';
        g.rechts = daten[1] - 'R';
        for (int k = 1; k < anzahl; ++k) {
            char a = daten[2 * static_cast<size_t>(k)], b = daten[2 * static_cast<size_t>(k) + 1];
            if (a == ' ' && b == 'R')
                g.punkte.push_back({-128, 0});
            else
                g.punkte.push_back({a - 'R', b - 'R'});
        }
        glyphen.push_back(std::move(g));
    }
    if (glyphen.size() < 95) fehler(std::string("fewer than 95 glyphs in ") + pfad);
    return glyphen;
}

// Base glyph with two dots above: lower-case dots over the x-height, capitals'
// dots over the cap height.
Glyphe mit_punkten(const Glyphe& basis, bool gross) {
    Glyphe g = basis;
    const int y = gross ? -16 : -10;
    const int mitte = (basis.links + basis.rechts) / 2;
    for (int x : {mitte - 4, mitte + 2}) {
        if (!g.punkte.empty()) g.punkte.push_back({-128, 0});
        g.punkte.push_back({x, y});
        g.punkte.push_back({x + 2, y});
        g.punkte.push_back({x + 2, y + 2});
        g.punkte.push_back({x, y + 2});
        g.punkte.push_back({x, y});
        g.punkte.push_back({x + 2, y + 2});
    }
    return g;
}

// Two glyphs one after the other as one glyph.
Glyphe hintereinander(const Glyphe& a, const Glyphe& b) {
    Glyphe g = a;
    const int dx = a.rechts - b.links;  // b starts where a's pen ends
    if (!g.punkte.empty()) g.punkte.push_back({-128, 0});
    for (auto [x, y] : b.punkte) g.punkte.push_back(x == -128 ? std::pair{-128, 0} : std::pair{x + dx, y});
    g.rechts = a.rechts + (b.rechts - b.links);
    return g;
}

std::vector<Glyphe> cp437_glyphen(const std::vector<Glyphe>& ascii) {
    std::vector<Glyphe> g(256);
    for (int c = 32; c < 127; ++c) g[c] = ascii[c - 32];
    auto basis = [&](char c) -> const Glyphe& { return ascii[c - 32]; };
    g[0x84] = mit_punkten(basis('a'), false);
    g[0x94] = mit_punkten(basis('o'), false);
    g[0x81] = mit_punkten(basis('u'), false);
    g[0x8E] = mit_punkten(basis('A'), true);
    g[0x99] = mit_punkten(basis('O'), true);
    g[0x9A] = mit_punkten(basis('U'), true);
    g[0xE1] = hintereinander(basis('s'), basis('s'));
    return g;
}

void strich_schreiben(std::ostream& o, const char* name, const std::vector<Glyphe>& glyphen) {
    std::vector<int> punkte;
    std::ostringstream zeichen;
    for (const Glyphe& g : glyphen) {
        zeichen << "    {" << g.links << ", " << g.rechts << ", " << punkte.size() / 2 << ", " << g.punkte.size()
                << "},\n";
        for (auto [x, y] : g.punkte) {
            if (x < -128 || x > 127 || y < -128 || y > 127) fehler("glyph coordinate out of range");
            punkte.push_back(x);
            punkte.push_back(y);
        }
    }
    if (punkte.size() / 2 > 65535) fehler("too many stroke points");
    o << "const int8_t " << name << "_punkte[] = {";
    for (size_t i = 0; i < punkte.size(); ++i) o << (i % 24 ? " " : "\n    ") << punkte[i] << ",";
    o << "\n    0};\n\n";
    o << "const StrichZeichen " << name << "_zeichen[256] = {\n" << zeichen.str() << "};\n\n";
}

}  // namespace

// The glyph rows of a character, nullptr when the font lacks it. 16 and 17
// fall back to the plain pointing triangles.
const uint8_t* glyphe(const Psf& f, int code) {
    auto it = f.unicode.find(cp437[code]);
    if (it == f.unicode.end() && code == 16) it = f.unicode.find(0x25B6);
    if (it == f.unicode.end() && code == 17) it = f.unicode.find(0x25C0);
    if (it == f.unicode.end()) return nullptr;
    return f.bitmaps + static_cast<size_t>(it->second) * f.bytes_je_glyphe;
}

int main(int argc, char** argv) {
    if (argc != 6) fehler("usage: schrift_gen FONT.psf.gz EXTRA.psf.gz HEAVY.jhf COMPLEX.jhf OUT.cpp");

    std::vector<uint8_t> psf_daten = gz_lesen(argv[1]), extra_daten = gz_lesen(argv[2]);
    Psf psf = psf_lesen(psf_daten), extra = psf_lesen(extra_daten);
    auto fett = cp437_glyphen(jhf_lesen(argv[3]));
    auto komplex = cp437_glyphen(jhf_lesen(argv[4]));

    const uint8_t* bitmap[256] = {};
    std::map<const uint8_t*, int> benutzt;  // how many codes share a glyph of FONT
    for (int c = 1; c < 256; ++c) {
        bitmap[c] = glyphe(psf, c);
        if (bitmap[c]) ++benutzt[bitmap[c]];
    }
    for (int c = 1; c < 256; ++c) {
        if (c == 255) continue;  // the no-break space is meant to look like the space
        if (!bitmap[c] || benutzt[bitmap[c]] > 1) {
            if (const uint8_t* e = glyphe(extra, c)) bitmap[c] = e;
        }
        if (!bitmap[c]) {
            std::fprintf(stderr, "schrift_gen: no glyph for code %d (U+%04X), left blank\n", c, cp437[c]);
            if (c >= 32 && c < 127) fehler("an ASCII glyph is missing");
        }
    }

    std::ostringstream o;
    o << "// Generated by schrift_gen from " << argv[1] << ", " << argv[2] << ", " << argv[3] << " and " << argv[4]
      << ". Do not edit.\n"
      << "#include \"platform/fonts/schriften.h\"\n\n"
      << "namespace dos::schrift {\n\n"
      << "const uint8_t bitmap8x8[256][8] = {\n";
    for (int c = 0; c < 256; ++c) {
        const uint8_t* zeilen = bitmap[c];
        o << "    {";
        for (int r = 0; r < 8; ++r) o << (r ? ", " : "") << "0x" << std::hex << (zeilen ? zeilen[r] : 0) << std::dec;
        o << "},   // " << c << "\n";
    }
    o << "};\n\n";
    strich_schreiben(o, "fett", fett);
    strich_schreiben(o, "komplex", komplex);
    o << "const StrichSchrift fett{fett_zeichen, fett_punkte};\n"
      << "const StrichSchrift komplex{komplex_zeichen, komplex_punkte};\n\n"
      << "}  // namespace dos::schrift\n";

    std::string ziel = argv[5];
    std::string temp = ziel + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << o.str();
        if (!out) fehler("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), ziel.c_str()) != 0) fehler("cannot write " + ziel);
    return 0;
}
