#!/usr/bin/env python3
r"""Writes the programs' texts in UTF-8: "f\x84llig" becomes "fällig"_cp437.

The programs keep their texts in code page 437. platform/cp437.h converts a
text written in UTF-8 with the suffix _cp437 while the program is compiled, to
exactly the bytes the byte escapes gave. This script rewrites the texts still
written with byte escapes into that form, so that they read as written.

Usage (from any folder: it finds the repository and its table beside itself):
  scripts/cp437_texte.py                  core/, lib/, the three program folders, platform/
  scripts/cp437_texte.py FILE|DIR ...     only those
  scripts/cp437_texte.py --gegenprobe G.cpp
                                          also write G.cpp, which asserts for every text
                                          changed that the new spelling gives the old bytes:
                                          g++ -std=c++20 -fsyntax-only -I. G.cpp
  scripts/cp437_texte.py --pruefen        change nothing; name the files with escaped
                                          texts, exit 1 if there are any (CTest texte_check)
  scripts/cp437_texte.py --utf8 FILE ...  escapes that spell UTF-8 (tests of the sim's
                                          UTF-8 output): "f\xC3\xBCr" becomes "für", same bytes
  --ohne-format                           do not run clang-format -i on the files changed

After merging a branch that added texts with escapes: run it with --gegenprobe,
compile that file, build, run the tests. A second run changes nothing.

What it changes, in one text (string literals written next to each other,
which the compiler joins, are one text):
  "Fehler beim \x99" "ffnen"      ->  "Fehler beim Öffnen"_cp437
  "Der Monat f\x81r die n\x84"
  "chste"                       ->  "Der Monat für die nächste"_cp437
  "\x1E"                        ->  "▲"_cp437
  '\xDB'                        ->  u'█'_cp437
  const char b[] = "\xDB\xDB";  ->  constexpr auto& b = "██"_cp437;
  printf("f\x81r\n")            ->  printf("%s", "für\n"_cp437)
  - every escape of a byte 0x80..0xFF (hex or octal) becomes its character;
  - so do escapes of the PC's symbols 0x01..0x1F and 0x7F in such a text, or
    in a text of nothing else ("\x1E" is the ▲ of a button); the control
    characters BEL, BS, TAB, LF, CR and ESC stay escapes ("\x1b[0m" is a
    terminal sequence, not a text);
  - a piece that ended in such an escape is joined to the next piece (the
    split was there to end the escape), not across a comment;
  - the suffix goes once, on the last piece;
  - the only argument of a printf-like call (printf, cprintf, fehler_ausgeben;
    ausgabe, fprintf after their stream) goes behind "%s": clang warns about a
    format that is not a literal;
  - the file gets #include "platform/cp437.h" where it lacks it.
Texts with a prefix (u8, L, raw strings) or a suffix are left alone. A char
array that is not const and starts with a text is named on standard error and
left alone.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

ORDNER = ["core", "lib", "taktboot", "taktwart", "taktdrift", "platform"]
# The table itself: its entries are the characters, not texts.
AUSGENOMMEN = {"platform/cp437.h", "platform/common/cp437.cpp"}
KOPF = '#include "platform/cp437.h"'
WURZEL = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# Calls of the printf-like functions, up to their format argument.
FORMAT_ALLEIN = re.compile(r"(\b(printf|cprintf|fehler_ausgeben)\s*\(|\b(ausgabe|fprintf)\s*\(\s*[\w:]+\s*,)\s*$")


def tabelle_lesen():
    """Code page 437 as the PC shows it: the table of platform/cp437.h, which
    the compiler uses too."""
    kopf = os.path.join(WURZEL, "platform", "cp437.h")
    with open(kopf, encoding="utf-8") as f:
        inhalt = f.read()
    feld = re.search(r"cp437_tabelle\[256\] = \{(.*?)\n\};", inhalt, re.S).group(1)
    feld = re.sub(r"//[^\n]*", "", feld)
    eintraege = re.findall(r'"((?:[^"\\]|\\.)*)"', feld)
    assert len(eintraege) == 256, len(eintraege)
    ersetzt = {'\\"': '"', "\\\\": "\\", "\\u00A0": "\u00a0"}
    return {code: ersetzt.get(e, e) for code, e in enumerate(eintraege)}


ZEICHEN = {c: z for c, z in tabelle_lesen().items() if c == 0x7F or not 0x20 <= c < 0x80 and c != 0}
assert len(ZEICHEN) == 160
# Control characters: they act, they are not shown.
STEUERUNG = {0x07, 0x08, 0x09, 0x0A, 0x0D, 0x1B}
SYMBOLE = {c for c in ZEICHEN if c < 0x80} - STEUERUNG


def geschrieben(zeichen):
    """A character as it is written inside a literal."""
    return "\\u00A0" if zeichen == "\u00a0" else zeichen


class Literal:
    """One string or character literal: text[start:ende] is the whole token."""

    def __init__(self, start, ende, praefix, inhalt, suffix, art):
        self.start, self.ende = start, ende
        self.praefix, self.inhalt, self.suffix, self.art = praefix, inhalt, suffix, art


_ID = re.compile(r"[A-Za-z0-9_]")


def literale(text):
    """The literals of a C++ source in order, and the positions where a
    sequence of literals cannot go on (the end of a preprocessor line)."""
    funde, grenzen = [], set()
    i, n = 0, len(text)
    zeilenanfang = True
    in_direktive = False
    while i < n:
        c = text[i]
        if c == "\n":
            if in_direktive and (i == 0 or text[i - 1] != "\\"):
                in_direktive = False
                grenzen.add(i)
            zeilenanfang = True
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if zeilenanfang and c == "#":
            zeilenanfang = False
            ende = text.find("\n", i)
            ende = n if ende < 0 else ende
            if re.match(r"#\s*include\b", text[i:ende]):
                i = ende  # a header name, not a text
            else:
                in_direktive = True
                i += 1
            continue
        zeilenanfang = False
        if text.startswith("//", i):
            ende = text.find("\n", i)
            i = n if ende < 0 else ende
            continue
        if text.startswith("/*", i):
            ende = text.find("*/", i + 2)
            i = n if ende < 0 else ende + 2
            continue
        if c == '"' or c == "'":
            # The identifier right before the quote is a prefix, or (before ')
            # the number of a digit separator.
            j = i
            while j > 0 and _ID.match(text[j - 1]):
                j -= 1
            praefix = text[j:i]
            if praefix and praefix not in ("u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"):
                if c == "'":
                    i += 1  # 1'000
                    continue
                praefix = ""
                j = i
            if praefix.endswith("R") and c == '"':
                offen = text.index("(", i)
                marke = ")" + text[i + 1:offen] + '"'
                ende = text.index(marke, offen) + len(marke)
                inhalt = None
            else:
                k = i + 1
                while text[k] != c:
                    if text[k] == "\\":
                        k += 1
                    elif text[k] == "\n":
                        raise ValueError("a literal not closed in line %d" % (text.count("\n", 0, i) + 1))
                    k += 1
                inhalt = text[i + 1:k]
                ende = k + 1
            s = ende
            while s < n and _ID.match(text[s]):
                s += 1
            funde.append(Literal(j, s, praefix, inhalt, text[ende:s], "string" if c == '"' else "char"))
            i = s
            continue
        # Identifiers and numbers a word at a time; a quote right behind one
        # (a prefix, a digit separator) is for the branch above to look back.
        if _ID.match(c):
            while i < n and _ID.match(text[i]):
                i += 1
            continue
        i += 1
    return funde, grenzen


def teile(inhalt):
    """The pieces of a literal's content: ("zeichen", text) or
    ("escape", text, value or None)."""
    stuecke, i = [], 0
    while i < len(inhalt):
        if inhalt[i] != "\\":
            stuecke.append(("zeichen", inhalt[i]))
            i += 1
            continue
        m = re.match(r"\\x([0-9A-Fa-f]+)|\\([0-7]{1,3})", inhalt[i:])
        if m:
            wert = int(m.group(1), 16) if m.group(1) else int(m.group(2), 8)
            stuecke.append(("escape", m.group(0), wert))
            i += len(m.group(0))
        else:
            laenge = {"u": 6, "U": 10}.get(inhalt[i + 1], 2)
            stuecke.append(("escape", inhalt[i:i + laenge], None))
            i += laenge
    return stuecke


def utf8_zeichen(stuecke):
    """The pieces with runs of escapes that spell UTF-8 replaced by the
    character; None when a byte 0x80.. is not part of valid UTF-8."""
    aus, i = [], 0
    while i < len(stuecke):
        s = stuecke[i]
        if s[0] == "escape" and s[2] is not None and s[2] >= 0x80:
            roh = bytearray()
            while i < len(stuecke) and stuecke[i][0] == "escape" and stuecke[i][2] is not None and stuecke[i][2] >= 0x80:
                if stuecke[i][2] > 0xFF:
                    return None
                roh.append(stuecke[i][2])
                i += 1
            try:
                zeichen = roh.decode("utf-8")
            except UnicodeDecodeError:
                return None
            aus.extend(("neu", geschrieben(z)) for z in zeichen)
            continue
        aus.append(s)
        i += 1
    return aus


def umschreiben(text, utf8=False, datei="?"):
    """The source with its escaped texts rewritten, and the texts changed as
    pairs (old, new) of their spelling."""
    funde, grenzen = literale(text)
    # Texts: neighbouring ordinary string literals with nothing but blanks,
    # line breaks and comments between them.
    gruppen, aktuell = [], []
    for lit in funde:
        if lit.art == "char":
            if aktuell:
                gruppen.append(aktuell)
                aktuell = []
            gruppen.append([lit])
            continue
        if aktuell:
            zwischen = text[aktuell[-1].ende:lit.start]
            leer = re.fullmatch(r"(\s|//[^\n]*\n|/\*.*?\*/)*", zwischen, re.S)
            if not leer or any(aktuell[-1].ende <= g < lit.start for g in grenzen):
                gruppen.append(aktuell)
                aktuell = []
        aktuell.append(lit)
    if aktuell:
        gruppen.append(aktuell)

    ersatz = []  # (start, ende, neuer Text)
    for gruppe in gruppen:
        if any(l.praefix or l.inhalt is None for l in gruppe):
            continue
        if any(l.suffix for l in gruppe):
            continue
        stuecke = [teile(l.inhalt) for l in gruppe]
        escapes = [s[2] for st in stuecke for s in st if s[0] == "escape" and s[2] is not None]
        if utf8:
            neu = [utf8_zeichen(st) for st in stuecke]
            if not any(e >= 0x80 for e in escapes) or any(x is None for x in neu):
                continue
            suffix = ""
        else:
            hoch = any(e >= 0x80 for e in escapes)
            nur_symbole = all(s[0] == "escape" and s[2] in SYMBOLE for st in stuecke for s in st) and escapes
            if not hoch and not nur_symbole:
                continue
            if any(e > 0xFF for e in escapes):
                continue
            neu = []
            for st in stuecke:
                aus = []
                for s in st:
                    if s[0] == "escape" and s[2] is not None and (s[2] >= 0x80 or s[2] in SYMBOLE):
                        aus.append(("neu", geschrieben(ZEICHEN[s[2]])))
                    else:
                        aus.append(s)
                neu.append(aus)
            suffix = "_cp437"

        if gruppe[0].art == "char":
            if len(neu[0]) != 1 or neu[0][0][0] != "neu":
                continue
            if not utf8:
                zeichen = "u'" + neu[0][0][1] + "'" + suffix
                ersatz.append((gruppe[0].start, gruppe[0].ende, zeichen, text[gruppe[0].start:gruppe[0].ende], zeichen))
            continue

        # Join a piece to the one before when that ends in an escape that is
        # now a character: the split was there to end the escape.
        def inhalt_von(aus):
            return "".join(s[1] for s in aus)

        start, ende = gruppe[0].start, gruppe[-1].ende
        # An array initialised with the text becomes a reference to the
        # converted array (an array cannot be initialised from another).
        feld = re.search(r"\b((?:static\s+)?)(?:const\s+char|char\s+const)\s+(\w+)\s*\[\s*\]\s*=\s*$", text[:start])
        if feld:
            start = feld.start()
            vorn = feld.group(1) + "constexpr auto& " + feld.group(2) + " = "
        elif re.search(r"\bchar\s+\w+\s*\[[^\]]*\]\s*=\s*$", text[:start]):
            print("%s: ein char-Feld mit einem Text als Anfangswert bleibt, bitte von Hand umschreiben" % datei,
                  file=sys.stderr)
            continue
        else:
            vorn = ""
        # The only argument of a printf-like call: clang warns about a format
        # that is not a literal, so the text goes behind "%s".
        if (FORMAT_ALLEIN.search(text[:start]) and re.match(r"\s*\)", text[ende:])
                and not any("%" in l.inhalt for l in gruppe)):
            vorn = '"%s", '
        ausgabe = vorn + '"' + inhalt_von(neu[0])
        for k in range(1, len(gruppe)):
            vorher, jetzt = neu[k - 1], neu[k]
            zwischen = text[gruppe[k - 1].ende:gruppe[k].start]
            getrennt = vorher and vorher[-1][0] == "neu" and jetzt and zwischen.strip() == ""
            if getrennt:
                ausgabe += inhalt_von(jetzt)
            else:
                ausgabe += '"' + zwischen + '"' + inhalt_von(jetzt)
        ausgabe += '"' + suffix
        ersatz.append((start, ende, ausgabe, text[gruppe[0].start:ende], ausgabe[len(vorn):]))

    paare = [(alt, neu) for _, _, _, alt, neu in sorted(ersatz)]
    for start, ende, neu, _, _ in sorted(ersatz, reverse=True):
        text = text[:start] + neu + text[ende:]
    if ersatz and not utf8 and KOPF not in text:
        text = kopf_einfuegen(text)
    return text, paare


def kopf_einfuegen(text):
    """The include of the conversion, in its place among the project's
    includes (the last block of them, in order when that block is sorted)."""
    zeilen = text.split("\n")
    bloecke, block = [], []
    for i, z in enumerate(zeilen):
        if z.startswith('#include "'):
            block.append(i)
        elif block:
            bloecke.append(block)
            block = []
    if block:
        bloecke.append(block)
    if bloecke:
        block = bloecke[-1]
        namen = [zeilen[i] for i in block]
        if namen == sorted(namen):
            stelle = next((i for i in block if zeilen[i] > KOPF), block[-1] + 1)
        else:
            plattform = [i for i in block if zeilen[i].startswith('#include "platform/')]
            stelle = (plattform or block)[-1] + 1
        zeilen.insert(stelle, KOPF)
    else:
        system = [i for i, z in enumerate(zeilen) if z.startswith("#include <")]
        if system:
            stelle = system[-1] + 1
            zeilen[stelle:stelle] = ["", KOPF]
        else:
            stelle = next((i + 1 for i, z in enumerate(zeilen) if z.startswith("#pragma once")), 0)
            zeilen[stelle:stelle] = ["", KOPF]
    return "\n".join(zeilen)


def gegenprobe_schreiben(pfad, paare):
    zeilen = [
        "// Written by scripts/cp437_texte.py --gegenprobe: every text it changed",
        "// gives the same bytes in its new spelling as in its old one.",
        KOPF,
        "",
        "#include <cstddef>",
        "",
        "template <std::size_t N, std::size_t M>",
        "consteval bool gleich(const char (&a)[N], const char (&b)[M]) {",
        "    if (N != M) return false;",
        "    for (std::size_t i = 0; i < N; ++i)",
        "        if (a[i] != b[i]) return false;",
        "    return true;",
        "}",
        "consteval bool gleich(char a, char b) { return a == b; }",
        "",
    ]
    for datei, alt, neu in paare:
        zeilen.append("// %s" % datei)
        zeilen.append("static_assert(gleich(%s,\n              %s));" % (alt, neu))
    with open(pfad, "w", encoding="utf-8") as f:
        f.write("\n".join(zeilen) + "\n")


def dateien(pfade):
    for pfad in pfade:
        if os.path.isdir(pfad):
            for wurzel, _, namen in sorted(os.walk(pfad)):
                for name in sorted(namen):
                    if name.endswith((".cpp", ".h")):
                        yield os.path.normpath(os.path.join(wurzel, name))
        else:
            yield os.path.normpath(pfad)


def main():
    p = argparse.ArgumentParser(description="Texts with byte escapes into UTF-8 texts with _cp437.")
    p.add_argument("pfade", nargs="*", help="files or folders (default: %s)" % " ".join(ORDNER))
    p.add_argument("--pruefen", action="store_true", help="change nothing; exit 1 when a text is still escaped")
    p.add_argument("--utf8", action="store_true", help="escapes spell UTF-8: plain UTF-8 texts, no suffix")
    p.add_argument("--ohne-format", action="store_true", help="do not run clang-format on the files changed")
    p.add_argument("--gegenprobe", metavar="DATEI",
                   help="also write a C++ file that asserts, for every text changed, that the new spelling "
                   "gives the bytes of the old one (compile it: g++ -std=c++20 -fsyntax-only -I. DATEI)")
    a = p.parse_args()
    geaendert, alle_paare = [], []
    for datei in dateien(a.pfade or [os.path.relpath(os.path.join(WURZEL, o)) for o in ORDNER]):
        if os.path.relpath(os.path.abspath(datei), WURZEL) in AUSGENOMMEN:
            continue
        with open(datei, encoding="utf-8") as f:
            alt = f.read()
        try:
            neu, paare = umschreiben(alt, a.utf8, datei)
        except ValueError as e:
            print("%s: %s" % (datei, e), file=sys.stderr)
            return 2
        anzahl = len(paare)
        alle_paare += [(datei, alt_text, neu_text) for alt_text, neu_text in paare]
        if neu == alt:
            continue
        geaendert.append(datei)
        print("%s: %d %s" % (datei, anzahl, "Text" if anzahl == 1 else "Texte"))
        if not a.pruefen:
            with open(datei, "w", encoding="utf-8") as f:
                f.write(neu)
    if a.gegenprobe:
        gegenprobe_schreiben(a.gegenprobe, alle_paare)
    if a.pruefen:
        if geaendert:
            print("Texte mit Byte-Escapes: scripts/cp437_texte.py schreibt sie um.", file=sys.stderr)
        return 1 if geaendert else 0
    if geaendert and not a.ohne_format:
        if shutil.which("clang-format"):
            subprocess.run(["clang-format", "-i"] + geaendert, check=True)
        else:
            print("clang-format fehlt: bitte clang-format -i auf die Dateien anwenden.", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
