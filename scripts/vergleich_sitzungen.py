#!/usr/bin/env python3
"""Scripted sessions of the sim programs, for comparing two builds byte for byte.

    scripts/vergleich_sitzungen.py BUILD OUT [N]

Runs N (default 300) seeded sessions. Each is a chain of runs in one scratch
directory (the programs' state directory) over a few virtual weeks: boot runs of taktboot-sim with keys drawn
from the prompts' answers, settings screens of taktwart-sim with clicks on its
buttons and at random points, time and date dialogs, and at the end taktdrift-sim
on the record the chain left. Every run's exit status, standard output and
error, screen and attribute dumps, clock log, PNG and every file of the
directory go to OUT/NNN/KK-program/. The scratch path is replaced by @DIR@.
The same seeds give the same sessions, so two builds that behave alike leave
identical trees (diff -r).
"""
import datetime
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

BUILD = ""
OUT = ""

# Places of the settings screen worth clicking (buttons, fields, dialog answers).
ZIELE = [(300, 422), (140, 422), (210, 422), (290, 350), (310, 370), (280, 135), (280, 185),
         (280, 235), (280, 285), (100, 135), (100, 185), (100, 235), (500, 135), (500, 200),
         (500, 300), (520, 422), (420, 422), (60, 422), (600, 40), (320, 240)]
TASTEN = ["{Enter}", "{Esc}", "j", "n", "J", "N", "1", "2", "-2.5{Enter}", "3{Enter}", "0{Enter}",
          "{BS}", "{Tab}", "{Space}", "08:00:10{Enter}", "15.01.1997{Enter}", "x", "99{Enter}"]


def grundwert(r):
    vk = r.randint(-9, 9)
    nk = r.randint(0, 9) * (-1 if vk < 0 else 1)
    if r.random() < 0.1:
        nk = r.randint(-9, 9)  # a pair the program refuses
    return [vk, nk]


def dat(r, tag):
    """A DAT file of plausible values, last run the given date."""
    werte = [
        [r.randint(0, 23), r.randint(0, 59), r.randint(0, 59)],
        [tag.day, tag.month, tag.year],
        [(tag.isoweekday()) % 7],
        [r.choice([30, 29, 28, 27]), 3, tag.year],
        [r.choice([0, 1, 2])],
        [r.choice([9, 10])],
        [r.choice([0, 1])],
        [r.choice([1, 2, 3])],
        [r.randint(1, 12)],
        [r.choice([0, 1])],
        grundwert(r),
        [r.randint(-20, 20)],
        [r.choice([0, 1])],
        [r.randint(0, 23), r.choice([0, 30])],
        [r.choice([0, 1])],
    ]
    labels = ["Zeit", "Datum", "Wochentag", "Umstelltag", "sw-Kennung", "Sommermonat", "Automatik.ein/aus",
              "Manuell-Intervall", "Manuell-Monat", "Manuell.ein/aus", "Grundwert", "Zusatzwert",
              "Abweichung.ein/aus", "Ref.Stunde/Minute", "Ohne.Anzeige"]
    return "".join(l.ljust(20) + "".join(f"{v} " for v in w) + "\r\n" for l, w in zip(labels, werte))


def lauf(verz, ziel, programm, optionen, argumente, script=None):
    # installed mode: all three programs share taktwart.DAT and taktwart.LOG
    args = [os.path.join(BUILD, programm), "--state-dir", verz] + optionen
    if script is not None:
        with open(os.path.join(verz, ".script"), "w") as f:
            f.write(script)
        args += ["--script", ".script"]
    args += ["--screen", ".screen", "--attrs", ".attrs", "--log", ".log", "--limit", "900"]
    if programm == "taktwart-sim":
        args += ["--png", ".png"]
    args += ["--"] + argumente
    try:
        p = subprocess.run(args, cwd=verz, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        status, out, err = p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        status, out, err = "timeout", b"", b""
    os.makedirs(ziel, exist_ok=True)
    gleich = lambda b: b.replace(verz.encode(), b"@DIR@").replace(BUILD.encode(), b"@BUILD@")
    with open(os.path.join(ziel, "@aufruf"), "wb") as f:
        f.write(gleich("\n".join(args[1:]).encode() + b"\n"))
    for name, inhalt in (("@status", f"{status}\n".encode()), ("@out", out), ("@err", err)):
        with open(os.path.join(ziel, name), "wb") as f:
            f.write(gleich(inhalt))
    for name in sorted(os.listdir(verz)):
        quelle = os.path.join(verz, name)
        if os.path.isfile(quelle) and not os.path.islink(quelle):
            with open(quelle, "rb") as f:
                inhalt = f.read()
            if name.startswith(".") and len(name) > 8 and name[-7] == ".":
                name = name[:-6] + "XXXXXX"  # a save's temporary file has a random suffix
            with open(os.path.join(ziel, name.lstrip(".") or name), "wb") as f:
                f.write(gleich(inhalt))
    for name in (".screen", ".attrs", ".log", ".png", ".script"):
        try:
            os.remove(os.path.join(verz, name))
        except FileNotFoundError:
            pass


def taktwart_script(r):
    zeilen = ["wait 300"]
    for _ in range(r.randint(1, 8)):
        wahl = r.random()
        if wahl < 0.6:
            x, y = r.choice(ZIELE)
        else:
            x, y = r.randrange(640), r.randrange(480)
        zeilen.append(f"click {x} {y}")
        zeilen.append(f"wait {r.choice([100, 300, 700, 1500])}")
        if r.random() < 0.3:
            zeilen.append("key " + r.choice(TASTEN))
            zeilen.append("wait 200")
    zeilen += ["click 300 422", "wait 500", r.choice(["click 140 422", "click 210 422"]), "wait 500",
               "down right", "wait 100", "up right", "wait 500", "key {Esc}"]
    return "\n".join(zeilen) + "\n"


def sitzung(n):
    r = random.Random(n)
    verz = tempfile.mkdtemp(prefix="vergleich-")
    try:
        tag = datetime.date(1997, 1, 1) + datetime.timedelta(days=r.randrange(0, 1500))
        if r.random() < 0.8:
            with open(os.path.join(verz, "taktwart.DAT"), "w", newline="") as f:
                f.write(dat(r, tag))
        k = 0
        for _ in range(r.randint(2, 7)):
            tag += datetime.timedelta(days=r.choice([0, 1, 1, 1, 2, 7, 30, 92]))
            zeit = f"{tag.isoformat()}T{r.randint(0, 23):02d}:{r.randint(0, 59):02d}:{r.randint(0, 59):02d}.{r.randint(0, 99):02d}"
            opt = ["--at", zeit]
            if r.random() < 0.1:
                opt.append(r.choice(["--clock-denied", "--ntp-synchronised", "--no-mouse"]))
            wahl = r.random()
            k += 1
            ziel = os.path.join(OUT, f"{n:03d}", f"{k:02d}")
            if wahl < 0.55:
                keys = "".join(r.choice(TASTEN) for _ in range(r.randint(0, 6)))
                args = r.choice([[], [], [], ["--taeglich"], ["/?"], ["/t"]])
                lauf(verz, ziel + "-taktboot", "taktboot-sim", opt + (["--keys", keys] if keys else []), args)
            elif wahl < 0.9:
                args = r.choice([[], [], [], ["/a"], ["/t"], ["/d"]])
                lauf(verz, ziel + "-taktwart", "taktwart-sim", opt, args, taktwart_script(r))
            else:
                lauf(verz, ziel + "-taktdrift", "taktdrift-sim", opt, r.choice([[], ["--uebernehmen"]]))
        k += 1
        lauf(verz, os.path.join(OUT, f"{n:03d}", f"{k:02d}-taktdrift"), "taktdrift-sim",
             ["--at", f"{tag.isoformat()}T12:00:00.00"], [])
    finally:
        shutil.rmtree(verz, ignore_errors=True)
    return n


def main():
    global BUILD, OUT
    if len(sys.argv) < 3:
        print(__doc__)
        sys.exit(2)
    BUILD = os.path.abspath(sys.argv[1])
    OUT = os.path.abspath(sys.argv[2])
    anzahl = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    os.makedirs(OUT, exist_ok=True)
    with ProcessPoolExecutor(max_workers=os.cpu_count()) as pool:
        list(pool.map(sitzung, range(anzahl)))


if __name__ == "__main__":
    main()
