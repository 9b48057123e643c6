/*
 * Runs the simulated program on a given settings file and mouse and keyboard script, and turns
 * what it leaves behind into values a test can compare. starten writes the settings, numbers the
 * snapshots, runs the script and then reads back files and pictures. The picture checks reduce
 * pixels to palette numbers through farbe, and the text checks compare them with dots computed
 * from a console font that is loaded once and shared. The script builders return whole lines
 * ending in a newline, so their results can be joined with +.
 */
#include "taktwart_klick_hilfe.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace klick {

namespace {

// The program's palette on the adapter's 0..63 scale: the EGA colours with
// the seven entries the program sets itself.
const int PALETTE[16][3] = {
    {5, 45, 45},  {0, 0, 42},   {0, 60, 45},  {60, 25, 0},  {60, 0, 40},  {42, 0, 42},  {60, 60, 45}, {44, 44, 44},
    {21, 21, 21}, {45, 46, 47}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// The 8 x 8 font the program draws with: the code page 437 glyphs of the
// console font, found through its Unicode table.
struct Schrift {
    // Keyed by Unicode value; one byte per pixel row, with the highest bit at the left.
    std::map<uint32_t, std::array<uint8_t, 8>> glyphen;
    // Stays false if the font file is missing or has another format; text_pruefen then reports a
    // failure instead of comparing with nothing.
    bool da = false;
};

const Schrift& schrift() {
    // The initializer runs once, on the first call. A failed load is kept as well and not tried
    // again.
    static Schrift s = [] {
        Schrift f;
        gzFile d = gzopen("/usr/share/consolefonts/Uni2-VGA8.psf.gz", "rb");
        if (!d) return f;
        std::vector<uint8_t> b;
        uint8_t puffer[4096];
        for (int n; (n = gzread(d, puffer, sizeof puffer)) > 0;) b.insert(b.end(), puffer, puffer + n);
        gzclose(d);
        // PSF1: magic 36 04, mode, height; 256 or 512 glyphs; Unicode table.
        if (b.size() < 4 || b[0] != 0x36 || b[1] != 0x04 || b[3] != 8) return f;
        const size_t glyphen = (b[2] & 1) ? 512 : 256;
        // The Unicode table follows the glyphs: with 256 of them it starts at byte 4 + 256 * 8 =
        // 2052.
        size_t pos = 4 + glyphen * 8;
        if (!(b[2] & 2) || b.size() < pos) return f;
        for (size_t g = 0; g < glyphen && pos + 1 < b.size(); ++g) {
            // Each glyph has a list of little-endian 16-bit values, ended by 0xFFFF; the lists
            // stand in glyph order, so g and pos must advance together.
            for (;;) {
                uint16_t u = static_cast<uint16_t>(b[pos] | (b[pos + 1] << 8));
                pos += 2;
                if (u == 0xFFFF || pos + 1 >= b.size()) break;
                // 0xFFFE introduces a sequence of characters. Only the marker is skipped; the
                // values after it are entered like single ones.
                if (u == 0xFFFE) continue;
                std::array<uint8_t, 8> zeilen;
                std::copy_n(&b[4 + g * 8], 8, zeilen.begin());
                // emplace keeps the first glyph found for a value, so later duplicates change
                // nothing.
                f.glyphen.emplace(u, zeilen);
            }
        }
        f.da = true;
        return f;
    }();
    return s;
}

// Unicode of the code page 437 bytes the tests' texts use.
uint32_t unicode(unsigned char c) {
    // Bytes not listed pass unchanged, which is right for ASCII: 0x84 in "M\x84rz" becomes U+00E4,
    // while "M" stays "M".
    switch (c) {
        case 0x81:
            return 0xFC;
        case 0x84:
            return 0xE4;
        case 0x94:
            return 0xF6;
        case 0x8E:
            return 0xC4;
        case 0x99:
            return 0xD6;
        case 0x9A:
            return 0xDC;
        case 0xE1:
            return 0xDF;
        default:
            return c;
    }
}

using Punkte = std::set<std::pair<int, int>>;

// Computes the set of pixels the text must light when its first cell starts at (x, y). A missing
// glyph clears ok but keeps its cell, so the characters after it stay in place.
Punkte text_punkte(const std::string& text, int x, int y, bool& ok) {
    Punkte p;
    ok = schrift().da;
    for (size_t i = 0; i < text.size(); ++i) {
        auto g = schrift().glyphen.find(unicode(static_cast<unsigned char>(text[i])));
        if (g == schrift().glyphen.end()) {
            ok = false;
            continue;
        }
        // Bit 0x80 is the leftmost column: character 2 of a text at x 15 covers columns 31 to 38.
        for (int r = 0; r < 8; ++r)
            for (int s = 0; s < 8; ++s)
                if (g->second[r] & (0x80 >> s)) p.insert({x + 8 * static_cast<int>(i) + s, y + r});
    }
    return p;
}

}  // namespace

// Returns an empty string on a match, otherwise a message for the test output. Only pixels inside
// the rectangle, bounds included, are compared, so it must enclose the whole text; ink in other
// colours counts as background.
std::string text_pruefen(const Bild& b, int lks, int oben, int rts, int unten, int f, const std::string& text, int x,
                         int y) {
    if (!b.da()) return "no picture";
    bool ok;
    Punkte soll = text_punkte(text, x, y, ok);
    if (!ok) return "the 8x8 font has no glyph for \"" + text + "\"";
    int fehlt = 0, zuviel = 0;
    for (int py = oben; py <= unten; ++py)
        for (int px = lks; px <= rts; ++px) {
            bool ist = farbe(b, px, py) == f;
            bool gesollt = soll.count({px, py}) > 0;
            fehlt += gesollt && !ist;
            zuviel += ist && !gesollt;
        }
    if (fehlt == 0 && zuviel == 0) return "";
    return "\"" + text + "\" at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(fehlt) +
           " pixels missing, " + std::to_string(zuviel) + " pixels too many";
}

std::string display_pruefen(const Bild& b, int lks, int oben, int rts, int unten, int f, const std::string& text) {
    // Centres the text with integer division. In the box 180..440 by 65..95, 27 characters start
    // at 180 + 130 - 108 = 202 and 65 + 15 - 4 = 76. The check itself leaves out the outermost
    // pixel on each side.
    int tx = lks + (rts - lks) / 2 - 8 * static_cast<int>(text.size()) / 2;
    int ty = oben + (unten - oben) / 2 - 4;
    return text_pruefen(b, lks + 1, oben + 1, rts - 1, unten - 1, f, text, tx, ty);
}

std::string dat_text(const Dat& d) {
    // The order of the 15 groups is the file's order. Tests also compare this text with the file
    // after a run to prove that nothing was saved, so both must match exactly.
    return dat_datei::text({{d.std, d.min, d.sec},
                            {d.tag, d.mon, d.jahr},
                            {d.wt},
                            {d.swtag, d.swmon, d.swjahr},
                            {d.swkenn},
                            {d.so_ende},
                            {d.automatik},
                            {d.intervall},
                            {d.monstellen},
                            {d.manuell},
                            {d.vk, d.nk},
                            {d.zus},
                            {d.sync},
                            {d.sync_std, d.sync_min},
                            {d.ohneanz}});
}

Bild png_laden(const std::string& pfad) {
    Bild b;
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&bild, pfad.c_str())) return b;
    bild.format = PNG_FORMAT_RGB;
    // The size depends on the format, which therefore has to be set first. Rows are packed at
    // three bytes per pixel, as farbe and gleich index them.
    std::vector<uint8_t> daten(PNG_IMAGE_SIZE(bild));
    if (!png_image_finish_read(&bild, nullptr, daten.data(), 0, nullptr)) {
        png_image_free(&bild);
        return b;
    }
    b.breite = static_cast<int>(bild.width);
    b.hoehe = static_cast<int>(bild.height);
    b.rgb = std::move(daten);
    return b;
}

// Gives the palette number nearest to the pixel, or -1 outside the picture or when no entry is
// close enough.
int farbe(const Bild& b, int x, int y) {
    if (x < 0 || y < 0 || x >= b.breite || y >= b.hoehe) return -1;
    const uint8_t* p = &b.rgb[(static_cast<size_t>(y) * b.breite + x) * 3];
    int beste = -1, abstand = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        int d = 0;
        for (int k = 0; k < 3; ++k) {
            int soll = PALETTE[i][k] * 255 / 63;
            // The distance is the largest difference in one channel, after scaling 0..63 to
            // 0..255.
            d = std::max(d, std::abs(soll - p[k]));
        }
        if (d < abstand) {
            abstand = d;
            beste = i;
        }
    }
    // Entries 7 and 9 are the close pair: 178, 178, 178 against 182, 186, 190, only 12 apart. A
    // wider tolerance would accept more blended colours as palette colours.
    return abstand <= 6 ? beste : -1;
}

int anzahl(const Bild& b, int f, int lks, int oben, int rts, int unten) {
    int n = 0;
    for (int y = oben; y <= unten; ++y)
        for (int x = lks; x <= rts; ++x) n += farbe(b, x, y) == f;
    return n;
}

bool gleich(const Bild& a, const Bild& b, int lks, int oben, int rts, int unten) {
    // Missing pictures never count as equal, so a failed run cannot pass for an unchanged screen.
    if (!a.da() || !b.da()) return false;
    for (int y = oben; y <= unten; ++y)
        for (int x = lks; x <= rts; ++x)
            for (int k = 0; k < 3; ++k) {
                // The index uses the width of a for both, so the pictures must have the same size
                // and contain the rectangle.
                size_t i = (static_cast<size_t>(y) * a.breite + x) * 3 + k;
                if (a.rgb[i] != b.rgb[i]) return false;
            }
    return true;
}

Ergebnis starten(const Dat& dat, const std::string& at, const std::string& script,
                 const std::vector<std::string>& optionen, const std::vector<std::string>& argumente) {
    SimVerzeichnis dir;
    dir.schreiben("taktwart.DAT", dat_text(dat));

    // Numbered snapshots.
    std::istringstream ein(script);
    std::string z, text;
    int bilder = 0;
    while (std::getline(ein, z)) {
        // Only a line that is exactly "snap" gets a number and a place in e.bilder.
        if (z == "snap") z = "snap snap" + std::to_string(++bilder) + ".png";
        text += z + "\n";
    }

    SimAufruf aufruf;
    aufruf.programm = "taktwart-sim";
    aufruf.optionen = {"--at", at, "--limit", "600"};
    aufruf.optionen.insert(aufruf.optionen.end(), optionen.begin(), optionen.end());
    aufruf.argumente = argumente;
    aufruf.script = text;

    Ergebnis e;
    e.lauf = dir.starten(aufruf);
    e.dat = dir.lesen("taktwart.DAT");
    e.protokoll = dir.lesen("taktwart.LOG");
    // Adds one entry per snapshot asked for, even if its file is missing. Index and snapshot thus
    // stay in step, but the size of the list does not prove that the pictures exist; da() does.
    for (int i = 1; i <= bilder; ++i) e.bilder.push_back(png_laden(dir.datei("snap" + std::to_string(i) + ".png")));
    return e;
}

std::string tasten(const std::string& text) {
    int n = 0;
    // A name in braces is one key: "304{Enter}1997" makes 8 keys and a wait of 350 * 8 + 300 =
    // 3100. A brace that is never closed counts as an ordinary character.
    for (size_t i = 0; i < text.size(); ++i, ++n)
        if (text[i] == '{' && text.find('}', i) != std::string::npos) i = text.find('}', i);
    return "key " + text + "\nwait " + std::to_string(350 * n + 300) + "\n";
}

std::string ende_ohne_frage() { return "move 600 300\nwait 100\ndown right\nwait 50\nup right\nwait 500\n"; }

// For runs that end with unsaved changes: the right button brings up the question, and the click
// answers it. ende_nein differs only in the column it clicks.
std::string ende_ja() { return ende_ohne_frage() + "click 140 422\nwait 1500\n"; }

std::string ende_nein() { return ende_ohne_frage() + "click 210 422\nwait 1500\n"; }

}  // namespace klick
