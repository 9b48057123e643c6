#!/usr/bin/env python3
"""scripts/cp437_texte.py: what it rewrites, what it leaves, a second run
changes nothing, and the compiler confirms that every rewritten text keeps its
bytes.
  cp437_texte_test.py C++-COMPILER SOURCE-DIRECTORY
"""

import os
import subprocess
import sys
import tempfile
import unittest

COMPILER, QUELLE = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(QUELLE, "scripts"))
import cp437_texte  # noqa: E402

KOPF = '#include "platform/cp437.h"\n'

# (what, source, rewritten source); every source includes the header already
# unless the case is about the include.
FAELLE = [
    ("split to end an escape, joined",
     'f("Fehler beim \\x99"\n  "ffnen %s.", p);',
     'f("Fehler beim Öffnen %s."_cp437, p);'),
    ("several pieces, suffix once on the last",
     'f("Der Monat f\\x81r die n\\x84"\n  "chste\\n"\n  "Zeile");',
     'f("Der Monat für die nächste\\n"\n  "Zeile"_cp437);'),
    ("octal escape",
     'f("gr\\224\\341er");',
     'f("größer"_cp437);'),
    ("symbols alone and among letters",
     'button(k, "\\x1E", 0); f("\\xDB\\xDB:\\xDB\\xDB \\x1F\\x84");',
     'button(k, "▲"_cp437, 0); f("██:██ ▼ä"_cp437);'),
    ("control characters stay escapes",
     'f("\\x1b[0m\\x07"); f("\\x1b[K\\xDB");',
     'f("\\x1b[0m\\x07"); f("\\x1b[K█"_cp437);'),
    ("no-break space written visibly",
     'f("a\\xFF b");',
     'f("a\\u00A0 b"_cp437);'),
    ("character literal",
     "s[n] = '\\xDB'; c = '\\n'; x = 1'000;",
     "s[n] = u'█'_cp437; c = '\\n'; x = 1'000;"),
    ("const array becomes a reference",
     'const char b1[] = "\\xDB";\nstatic const char b2[] = "\\xDB\\xDB";',
     'constexpr auto& b1 = "█"_cp437;\nstatic constexpr auto& b2 = "██"_cp437;'),
    ("writable array left alone",
     'char b[] = "\\xDB";',
     'char b[] = "\\xDB";'),
    ("only argument of a printf-like call goes behind %s",
     'dos::printf("f\\x81r\\n"); ausgabe(stdout, "L\\x84ufe\\n"); printf("%d f\\x81r", 3); '
     'fehler_ausgeben("100%% f\\x81r");',
     'dos::printf("%s", "für\\n"_cp437); ausgabe(stdout, "%s", "Läufe\\n"_cp437); printf("%d für"_cp437, 3); '
     'fehler_ausgeben("100%% für"_cp437);'),
    ("prefixes, raw strings, suffixes, comments and includes left alone",
     '// "f\\x81r"\n/* "\\x84" */\nf(u8"\\x84", L"\\x84", R"(\\x84)", "\\x84"_x, "f\\x81r"_cp437);\n#include "a\\x84.h"',
     '// "f\\x81r"\n/* "\\x84" */\nf(u8"\\x84", L"\\x84", R"(\\x84)", "\\x84"_x, "f\\x81r"_cp437);\n#include "a\\x84.h"'),
    ("no join across a comment",
     'f("f\\x81" /* x */ "r");',
     'f("fü" /* x */ "r"_cp437);'),
    ("a text ends at the end of a directive",
     '#define A "f\\x81r"\n"\\x84";',
     '#define A "für"_cp437\n"ä"_cp437;'),
]


class Umschreiben(unittest.TestCase):
    def test_faelle(self):
        for was, alt, neu in FAELLE:
            with self.subTest(was):
                text, _ = cp437_texte.umschreiben(KOPF + alt)
                self.assertEqual(text, KOPF + neu)
                self.assertEqual(cp437_texte.umschreiben(text)[0], text, "second run")

    def test_include(self):
        faelle = [
            ('#include "a.h"\n\n#include "core/x.h"\n#include "platform/dos.h"\n\nf("\\x84");',
             '#include "a.h"\n\n#include "core/x.h"\n#include "platform/cp437.h"\n#include "platform/dos.h"\n\n'
             'f("ä"_cp437);'),
            ('#include <cstdio>\n\nf("\\x84");', '#include <cstdio>\n\n#include "platform/cp437.h"\n\nf("ä"_cp437);'),
            ('f("x");', 'f("x");'),
        ]
        for alt, neu in faelle:
            with self.subTest(alt):
                self.assertEqual(cp437_texte.umschreiben(alt)[0], neu)

    def test_utf8(self):
        alt = 'EXPECT_EQ(out, "f\\xC3\\xBC" "r \\x1b[0m"); EXPECT_EQ(b, "\\x81\\xff");'
        neu = 'EXPECT_EQ(out, "für \\x1b[0m"); EXPECT_EQ(b, "\\x81\\xff");'
        self.assertEqual(cp437_texte.umschreiben(alt, utf8=True)[0], neu)

    def test_gegenprobe(self):
        # The compiler reads the old and the new spelling of every case: the
        # same bytes, the same length.
        with tempfile.TemporaryDirectory() as d:
            paare = []
            for was, alt, _ in FAELLE + [("utf8", '"f\\xC3\\xBC" "r"', None)]:
                paare += [("fall", a, n) for a, n in cp437_texte.umschreiben(alt, utf8=was == "utf8")[1]]
            pfad = os.path.join(d, "gegenprobe.cpp")
            cp437_texte.gegenprobe_schreiben(pfad, paare)
            r = subprocess.run([COMPILER, "-std=c++20", "-fsyntax-only", "-I", QUELLE, pfad],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            # and a wrong pair would not pass
            cp437_texte.gegenprobe_schreiben(pfad, [("fall", '"f\\x81r"', '"fur"_cp437')])
            r = subprocess.run([COMPILER, "-std=c++20", "-fsyntax-only", "-I", QUELLE, pfad],
                               capture_output=True, text=True)
            self.assertNotEqual(r.returncode, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
