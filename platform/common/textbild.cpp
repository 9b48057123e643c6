/*
 * Applies two sets of output rules to one screen held in g_bild: conio_zeichen wraps and scrolls
 * inside the window, while stdout_zeichen ignores the window and works on all rows and columns.
 * Both move the same cursor, which is absolute, so standard output can leave it outside the
 * window. Standard output that is no echo also goes through klartext into g_klartext;
 * stdout_leeren then writes it out or, when collecting, moves it to g_gesammelt for stdout_nehmen.
 */
#include "platform/common/textbild.h"

#include <cstdio>

#include "platform/dos.h"

namespace dos::text {

namespace {

Bild g_bild;
std::string g_klartext;
std::string g_gesammelt;
std::string g_verlauf;
constexpr size_t VERLAUF_MAX = 8192;

bool auf_schirm(int x, int y) { return x >= 1 && x <= SPALTEN && y >= 1 && y <= ZEILEN; }

Zelle& zelle(int x, int y) { return g_bild.zellen[y - 1][x - 1]; }

void klartext(unsigned char c) {
    if (!stdout_klartext) return;
    // Marks where this character's bytes begin, so that only they join the history; this must
    // happen before stdout_leeren empties g_klartext.
    const size_t vorher = g_klartext.size();
    // These codes stay control characters in the text; cp437_utf8 would turn them into the PC's
    // symbols.
    if (c == 7 || c == 8 || c == 9 || c == 10 || c == 13)
        g_klartext += static_cast<char>(c);
    else
        g_klartext += cp437_utf8(c);
    g_verlauf.append(g_klartext, vorher, std::string::npos);
    // Cuts only above 16384 bytes, back to the last 8192, so the front is not erased for each
    // character.
    if (g_verlauf.size() > 2 * VERLAUF_MAX) g_verlauf.erase(0, g_verlauf.size() - VERLAUF_MAX);
    if (g_klartext.size() >= 4096) stdout_leeren();
}

// Scrolls the rectangle up by one row and fills its bottom row.
void hochrollen(int l, int o, int r, int u, uint8_t fuell_attr) {
    if (l == 1 && o == 1 && r == SPALTEN && u == ZEILEN && vor_scroll) vor_scroll();
    // Top to bottom, so each row is copied before it is overwritten. With a single row (o equal to
    // u) nothing moves and the row is just blanked.
    for (int y = o; y < u; ++y)
        for (int x = l; x <= r; ++x) zelle(x, y) = zelle(x, y + 1);
    for (int x = l; x <= r; ++x) zelle(x, u) = Zelle{' ', fuell_attr, false};
    ++g_bild.version;
}

// Full-screen scroll as the BIOS teletype does it: the new row takes the
// colour of the cell under the cursor.
void schirm_hochrollen() {
    // stdout_neue_zeile has already set x to 1, so on that path the colour comes from the first
    // column of the bottom row.
    int x = g_bild.x < 1 ? 1 : (g_bild.x > SPALTEN ? SPALTEN : g_bild.x);
    const Zelle& z = zelle(x, ZEILEN);
    hochrollen(1, 1, SPALTEN, ZEILEN, z.unbekannt ? 0x07 : z.attr);
}

void stdout_neue_zeile() {
    g_bild.x = 1;
    if (g_bild.y >= ZEILEN) {
        g_bild.y = ZEILEN;
        schirm_hochrollen();
    } else {
        ++g_bild.y;
    }
}

void stdout_schreiben(unsigned char c) {
    if (auf_schirm(g_bild.x, g_bild.y)) {
        Zelle& z = zelle(g_bild.x, g_bild.y);
        // An unknown cell has no usable colour: it starts again from the defaults and loses its
        // mark. Any other cell keeps its attribute.
        if (z.unbekannt) z = Zelle{};
        z.zeichen = c;
    }
    if (++g_bild.x > SPALTEN) stdout_neue_zeile();
}

}  // namespace

void (*vor_scroll)() = nullptr;
bool stdout_klartext = false;
bool stdout_sammeln = false;

Bild& bild() { return g_bild; }

// Also restores the full window, the default colour and both counters to 0. g_verlauf is kept.
void zuruecksetzen(int cursor_zeile) {
    g_bild = Bild{};
    if (cursor_zeile < 1) cursor_zeile = 1;
    if (cursor_zeile > ZEILEN) cursor_zeile = ZEILEN;
    g_bild.y = cursor_zeile;
    g_klartext.clear();
    g_gesammelt.clear();
}

void conio_zeichen(unsigned char c) {
    Bild& b = g_bild;
    switch (c) {
        case 7:
            ++b.glocken;
            // Returns before version is raised, as neither cells nor cursor have changed.
            return;
        case 8:
            if (b.x > b.links) --b.x;
            break;
        case 10:
            // >= rather than ==, because standard output may have left the cursor below the
            // window; it is then pulled back to the bottom row.
            if (b.y >= b.unten) {
                b.y = b.unten;
                hochrollen(b.links, b.oben, b.rechts, b.unten, b.attr);
            } else {
                ++b.y;
            }
            break;
        case 13:
            b.x = b.links;
            break;
        default:
            if (auf_schirm(b.x, b.y)) zelle(b.x, b.y) = Zelle{c, b.attr, false};
            if (++b.x > b.rechts) {
                b.x = b.links;
                if (b.y >= b.unten) {
                    b.y = b.unten;
                    hochrollen(b.links, b.oben, b.rechts, b.unten, b.attr);
                } else {
                    ++b.y;
                }
            }
            break;
    }
    ++b.version;
}

void stdout_zeichen(unsigned char c, bool echo) {
    if (!echo) klartext(c);
    Bild& b = g_bild;
    switch (c) {
        case 7:
            ++b.glocken;
            return;
        case 8:
            if (b.x > 1) --b.x;
            break;
        case 9:
            // Writes at least one blank and stops at columns 1, 9, 17 and so on: from column 9 it
            // goes to 17, from 73 it fills up to 80 and wraps to column 1.
            do stdout_schreiben(' ');
            while ((b.x - 1) % 8 != 0);
            break;
        case 10:
            stdout_neue_zeile();
            break;
        case 13:
            b.x = 1;
            break;
        default:
            stdout_schreiben(c);
            break;
    }
    ++b.version;
}

void fenster_setzen(int l, int o, int r, int u) {
    if (l < 1 || o < 1 || r > SPALTEN || u > ZEILEN || l > r || o > u) return;
    Bild& b = g_bild;
    b.links = l;
    b.oben = o;
    b.rechts = r;
    b.unten = u;
    b.x = l;
    b.y = o;
    ++b.version;
}

void gehe_zu(int x, int y) {
    Bild& b = g_bild;
    // The target is checked in absolute terms: with links 10 and rechts 20, x 11 lands on column
    // 20 and x 12 is ignored.
    if (x < 1 || y < 1 || b.links + x - 1 > b.rechts || b.oben + y - 1 > b.unten) return;
    b.x = b.links + x - 1;
    b.y = b.oben + y - 1;
    ++b.version;
}

void fenster_loeschen() {
    Bild& b = g_bild;
    for (int y = b.oben; y <= b.unten; ++y)
        for (int x = b.links; x <= b.rechts; ++x) zelle(x, y) = Zelle{' ', b.attr, false};
    b.x = b.links;
    b.y = b.oben;
    ++b.version;
}

void cursor_typ_setzen(int typ) {
    g_bild.cursor_typ = typ;
    ++g_bild.version;
}

std::string screen_dump() {
    std::string out;
    for (int y = 1; y <= ZEILEN; ++y) {
        std::string zeile;
        size_t ende = 0;  // length up to the last non-blank cell
        for (int x = 1; x <= SPALTEN; ++x) {
            const Zelle& z = zelle(x, y);
            unsigned char c = z.unbekannt ? ' ' : z.zeichen;
            zeile += cp437_utf8(c);
            // Measured in bytes of UTF-8, not in columns, since one cell may take several bytes.
            // Code 0 counts as blank too.
            if (c != ' ' && c != 0) ende = zeile.size();
        }
        zeile.resize(ende);
        out += zeile;
        out += '\n';
    }
    return out;
}

std::string attrs_dump() {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(static_cast<size_t>(ZEILEN) * (SPALTEN * 2 + 1));
    for (int y = 1; y <= ZEILEN; ++y) {
        for (int x = 1; x <= SPALTEN; ++x) {
            const Zelle& z = zelle(x, y);
            uint8_t a = z.unbekannt ? 0x07 : z.attr;
            out += hex[(a >> 4) & 0xF];
            out += hex[a & 0xF];
        }
        out += '\n';
    }
    return out;
}

void stdout_leeren() {
    if (stdout_sammeln) {
        g_gesammelt += g_klartext;
        g_klartext.clear();
        return;
    }
    if (!g_klartext.empty()) {
        std::fwrite(g_klartext.data(), 1, g_klartext.size(), stdout);
        g_klartext.clear();
    }
    std::fflush(stdout);
}

const std::string& stdout_verlauf() { return g_verlauf; }

std::string stdout_nehmen() {
    // Moves pending text over first; this needs stdout_sammeln, otherwise that text goes to stdout
    // and is missing from the result.
    stdout_leeren();
    std::string s;
    s.swap(g_gesammelt);
    return s;
}

}  // namespace dos::text
