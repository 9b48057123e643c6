// The program: command line, which record to read, the report, the picture
// and the taking over of the values.
#include "taktdrift/taktdrift.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "core/automatik.h"
#include "core/dat_lesen.h"
#include "core/ini.h"
#include "core/protokoll.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "platform/dos.h"
#include "taktdrift/bild.h"
#include "taktdrift/intervalle.h"
#include "taktdrift/auswertung.h"
#include "taktdrift/schaetzung.h"
#include "taktdrift/uebernehmen.h"

// The core is shared with the two other programs; taktdrift runs none of its
// boot logic, but the core asks which program it is part of.
const Programm programm = Programm::direkt;
int16_t automatik_datum_eingeben() { return 0; }

namespace {

// These values become the exit status of the program and are promised in the text of hilfe(); the
// two must change together.
enum Code { gut = 0, zu_wenig = 1, aufruf = 2, dateifehler = 9 };

void ausgabe(std::FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Formats first and converts to UTF-8 afterwards, so both the format and its text arguments must
// be in code page 437; a UTF-8 path goes through pfadtext first. Text beyond 1023 bytes is cut
// off, the help text included should it grow that far.
void ausgabe(std::FILE* f, const char* fmt, ...) {
    char puffer[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(puffer, sizeof puffer, fmt, ap);
    va_end(ap);
    std::fputs(dos::cp437_to_utf8(puffer).c_str(), f);
}

// A path from outside (UTF-8) inside a code page 437 text.
std::string pfadtext(const std::string& p) { return dos::utf8_to_cp437(p); }

// A literal is split after an umlaut escape when the next letter is a hex digit: "\x9A" "bernahme"
// in one piece would read the b as part of the escape. Before an h or a t no split is needed.
void hilfe() {
    ausgabe(stdout,
            "Aufruf: taktdrift [--datei STAMM] [--png DATEI] [--uebernehmen]\n"
            "\n"
            "Liest das Protokoll STAMM.LOG, das taktboot und taktwart neben ihrer DAT-Datei\n"
            "f\x81hren, und sch\x84tzt aus den Handeinstellungen der Uhr den Grundwert (Gang\n"
            "je Tag) und den Zusatzwert (Gang je Tag der Benutzung).\n"
            "\n"
            "  --datei STAMM   Protokoll STAMM.LOG und DAT-Datei STAMM.DAT (sonst die Datei,\n"
            "                  die taktboot benutzen w\x81rde)\n"
            "  --png DATEI     zeichnet die gefundenen Fehler und die Sch\x84tzung als PNG-Bild\n"
            "  --uebernehmen   tr\x84gt die gesch\x84tzten Werte in die DAT-Datei ein\n"
            "  -h, --help, /?  diese Hilfe\n"
            "  -V, --version   die Version\n"
            "\n"
            "Ende-Code: 0 gut, 1 zu wenig Daten oder \x9A"
            "bernahme abgelehnt, 2 falscher Aufruf,\n"
            "9 Dateifehler.\n");
}

// The DAT file that taktboot beside this program would use: its own (the
// shared one in the state directory, installed), or the one its INI file
// names when that exists.
std::string taktboot_dat() {
    // The directory of this program is kept with its slash: "/opt/x/taktdrift" gives
    // "/opt/x/taktboot", and a path without a slash gives plain "taktboot".
    const std::string& selbst = dos::program_path();
    const size_t schnitt = selbst.find_last_of('/');
    const std::string stamm =
        programm_stamm((schnitt == std::string::npos ? "" : selbst.substr(0, schnitt + 1)) + "taktboot");
    const std::string& zustand = dos::state_dir();
    const std::string eigene = zustand.empty() ? stamm + ".DAT" : zustand + "/taktwart.DAT";
    const std::string inidatei = zustand.empty() ? stamm + ".INI" : zustand + "/taktboot.INI";
    if (std::FILE* ini = dos::open_read(inidatei)) {
        // As root, only a name that no one else could have written.
        const bool vertraut = dos::root_may_trust(ini);
        std::string wort;
        const IniLesen r = ini_lesen(ini, wort);
        std::fclose(ini);
        if (vertraut && r == IniLesen::wort && !wort.empty()) {
            // The name from the INI file counts only if its DAT file can be opened now; in every
            // other case the result falls back to the program's own file.
            if (std::FILE* f = dos::open_read(wort + ".DAT")) {
                std::fclose(f);
                return wort + ".DAT";
            }
        }
    }
    return eigene;
}

// On false, d holds nothing the caller may use: the file could not be opened or dat_lesen did not
// accept it.
bool dat_werte(const std::string& dat, UhrDaten& d) {
    std::FILE* f = dos::open_read(dat);
    if (!f) return false;
    const DatLesen r = dat_lesen(f, d);
    std::fclose(f);
    return r == DatLesen::gut;
}

// The sign is written apart because the whole part can lose it: -5 / 10 is 0, yet the text must be
// "-0,5". -23 gives "-2,3".
std::string zehntel_text(int z) {
    char p[32];
    std::snprintf(p, sizeof p, "%s%d,%d", z < 0 ? "-" : "", std::abs(z) / 10, std::abs(z) % 10);
    return p;
}

// The sign is decided on the rounded text, not on x: a small positive value that comes out as
// "0,00" gets no plus, while "1,50" becomes "+1,50".
std::string mit_vorzeichen(double x, int stellen) {
    const std::string t = komma(x, stellen);
    return t[0] == '-' || t.find_first_not_of("0,") == std::string::npos ? t : "+" + t;
}

// "YYYY-MM-DD HH:MM" of a moment.
std::string minute_text(int64_t hund) {
    // The first 16 characters reach up to the minutes; position 10, between date and time, becomes
    // a blank.
    std::string t = zeitpunkt_text(hund).substr(0, 16);
    t[10] = ' ';
    return t;
}

// A run on every day (the daily run of a machine always on): only the sum of
// both values matters, and no setting will ever separate them.
bool taeglich(const std::vector<Intervall>& iv) {
    // Nine runs in ten days still pass as daily, eight do not. A single interval below that ratio
    // is enough for false.
    for (const Intervall& x : iv)
        if (x.laeufe < 0.9 * x.tage) return false;
    return true;
}

// The largest error at a setting had the values b (tenths) and e been in force.
double groesster_fehler(const std::vector<Intervall>& iv, int b, int e) {
    // Takes from the uncorrected drift of each interval what b and e would have corrected, and
    // keeps the largest rest regardless of sign. With a drift of 12 s, 10 counted days, 5 runs, b
    // = 10 and e = 1 the rest is 12 - 10 - 5 = -3, so 3 s.
    double m = 0;
    for (const Intervall& x : iv) m = std::max(m, std::fabs(x.gang() - b / 10.0 * x.gezaehlt - e * x.laeufe));
    return m;
}

}  // namespace

// Goes from the options to the DAT name, from there to the record, its intervals, the fit
// (auswerten) and the advice (urteilen). The report is printed whatever the advice says; the
// picture and the change of the DAT file come last and only on request, so an early return leaves
// both undone.
int taktdrift_main(int argc, char** argv) {
    std::string stamm, png;
    bool uebernehmen = false, mit_stamm = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Checked before the options themselves, so that argv[++i] below never runs past the end.
        // The next argument is taken as the value whatever it looks like: "--png --uebernehmen"
        // names a picture "--uebernehmen".
        if ((a == "--datei" || a == "--png") && i + 1 >= argc) {
            ausgabe(stderr, "taktdrift: %s braucht einen Wert (--help).\n", a.c_str());
            return aufruf;
        }
        // Help and version end the program at once; options before them have had no effect yet,
        // and later ones are not looked at.
        if (a == "-h" || a == "--help" || a == "/?" || a == "?") {
            hilfe();
            return gut;
        } else if (a == "-V" || a == "--version") {
            ausgabe(stdout, "taktdrift (TAKTWART) 4.00\n");
            return gut;
        } else if (a == "--datei") {
            stamm = argv[++i];
            mit_stamm = true;
        } else if (a == "--png") {
            png = argv[++i];
        } else if (a == "--uebernehmen") {
            uebernehmen = true;
        } else {
            ausgabe(stderr, "taktdrift: unbekannte Angabe %s (--help).\n", pfadtext(a).c_str());
            return aufruf;
        }
    }

    std::string dat;
    if (mit_stamm) {
        // The user may name the stem or either file: "uhr", "uhr.DAT" and "uhr.LOG" all lead to
        // "uhr.DAT". The endings count in capitals only, and a name that is nothing but the ending
        // stays as it is.
        for (const char* endung : {".DAT", ".LOG"})
            if (stamm.size() > 4 && stamm.compare(stamm.size() - 4, 4, endung) == 0) stamm.resize(stamm.size() - 4);
        dat = stamm + ".DAT";
    } else {
        dat = taktboot_dat();
    }
    const std::string log = protokoll_pfad(dat);

    Protokoll p;
    // Cleared because errno decides below what kind of failure it was; an ENOENT left from an
    // earlier attempt to open a file could pass for a missing record.
    errno = 0;
    if (!protokoll_lesen(log, p)) {
        // A record that does not exist yet is the normal state at the beginning: advice on stdout
        // and zu_wenig, whereas any other failure is an error on stderr.
        if (errno == ENOENT) {
            ausgabe(
                stdout,
                "Noch kein Protokoll %s.\nDie Uhr ein paar Mal von Hand stellen; danach nennt taktdrift ihre Werte.\n",
                pfadtext(log).c_str());
            return zu_wenig;
        }
        ausgabe(stderr,
                "taktdrift: Fehler beim \x99"
                "ffnen der Datei %s.\n",
                pfadtext(log).c_str());
        return dateifehler;
    }
    ausgabe(stdout, "Protokoll %s\n", pfadtext(log).c_str());
    // At most five damaged lines are named, the rest only counted: with 8 of them come five notes
    // and then "3 weitere".
    const size_t gezeigt = std::min<size_t>(p.kaputt.size(), 5);
    for (size_t i = 0; i < gezeigt; ++i)
        ausgabe(stdout,
                "Hinweis: Zeile %d ist unvollst\x84ndig oder besch\x84"
                "digt und wird \x81"
                "bergangen.\n",
                p.kaputt[i]);
    if (p.kaputt.size() > gezeigt)
        ausgabe(stdout,
                "Hinweis: %zu weitere Zeilen werden \x81"
                "bergangen.\n",
                p.kaputt.size() - gezeigt);

    const std::vector<Intervall> iv = intervalle(p.eintraege);
    // Everything below relies on at least one interval: iv.back() for the values in force, and the
    // fit itself.
    if (iv.empty()) {
        ausgabe(stdout,
                "Noch keine zwei Handeinstellungen mindestens einen Tag auseinander.\n"
                "Die Uhr ein paar Mal von Hand stellen; danach nennt taktdrift ihre Werte.\n");
        return zu_wenig;
    }

    // The values in force: from the DAT file, else from the last run recorded.
    UhrDaten d;
    // An unreadable DAT file does not stop the report, since the record also carries the values;
    // only taking them over needs the file.
    const bool dat_da = dat_werte(dat, d);
    // The base value is handled in tenths from here on. Both parts carry the sign, as
    // werte_uebernehmen writes them: -1 and -5 make -15, that is -1,5.
    const int b_jetzt = dat_da ? 10 * d.grund_vk + d.grund_nk : iv.back().grund_zehntel;
    const int e_jetzt = dat_da ? d.kw_zus : iv.back().zusatz;

    const Auswertung a = auswerten(iv, e_jetzt);
    const Schaetzung& s = a.s;
    const Urteil u = urteilen(a, b_jetzt, e_jetzt);

    ausgabe(stdout, "\nAbschnitte zwischen zwei Handeinstellungen (Fehler und Rest in Sekunden, + = Uhr ging nach):\n");
    ausgabe(stdout, "  Nr  von               bis                Tage  L\x84ufe    Fehler     Rest\n");
    // From here a.iv counts, not iv: where a hand setting was left out, two intervals have become
    // one, and s.rest has one entry for each interval of a.iv.
    for (size_t i = 0; i < a.iv.size(); ++i) {
        const Intervall& x = a.iv[i];
        ausgabe(stdout, "%4zu  %s  %s  %6s  %5d  %8s  %7s\n", i + 1, minute_text(x.von).c_str(),
                minute_text(x.bis).c_str(), komma(x.tage, 1).c_str(), x.laeufe, mit_vorzeichen(x.fehler, 2).c_str(),
                mit_vorzeichen(s.rest[i], 2).c_str());
    }
    for (const Auslassung& x : a.ausgelassen)
        ausgabe(stdout,
                "Hinweis: Die Handeinstellung vom %s war wohl um %s s falsch eingegeben; sie bleibt au\xe1"
                "er Betracht, die Abschnitte davor und danach z\x84hlen als einer.\n",
                minute_text(x.zeit).c_str(), mit_vorzeichen(x.fehler, 0).c_str());
    // The indexes start at 0, the printed numbers at 1 as in the "Nr" column of the table.
    for (size_t i : a.unerklaert)
        ausgabe(stdout,
                "Hinweis: Der Rest von Abschnitt %zu (%s s) ist gr\x94\xe1"
                "er, als das Ablesen der Uhr und der Wandel ihres Gangs erkl\x84ren.\n",
                i + 1, mit_vorzeichen(a.rest[i], 1).c_str());

    ausgabe(stdout, "\nGesch\x84tzt aus %zu Abschnitt%s:\n", a.iv.size(), a.iv.size() == 1 ? "" : "en");
    // In front stands the value rounded to tenths, which is all the DAT file can hold; the
    // brackets give the fit and its standard error with more places.
    ausgabe(stdout, "  Grundwert  %7s s je Tag   (%s \xf1 %s)\n", komma(s.grund, 1).c_str(), komma(s.grund, 3).c_str(),
            komma(s.grund_fehler, 3).c_str());
    if (s.trennbar)
        ausgabe(stdout, "  Zusatzwert %5s   s je Lauf  (%s \xf1 %s)\n", komma(s.zusatz, 0).c_str(),
                komma(s.zusatz, 2).c_str(), komma(s.zusatz_fehler, 2).c_str());
    else
        ausgabe(stdout,
                "  Zusatzwert %5s   s je Lauf  (beibehalten: die Abschnitte trennen Grund- und Zusatzwert nicht)\n",
                komma(s.zusatz, 0).c_str());
    // The order matters: a single interval also gives infinite errors, so it has to be caught
    // first. Finite errors without trennbar mean that both values could be computed but missed one
    // of the limits in schaetzung.h, for example 0.20 s/day against the allowed 0.15; infinite
    // ones mean that the two could not be solved for at all.
    if (a.iv.size() < 2)
        ausgabe(stdout, "Verfahren: ein Gang je Tag aus dem einen Abschnitt.\n");
    else if (s.trennbar)
        ausgabe(stdout,
                "Verfahren: Grund- und Zusatzwert getrennt; die Abschnitte unterscheiden sich genug in den L\x84"
                "ufen je Tag.\n");
    else if (std::isfinite(s.zusatz_fehler_beide))
        ausgabe(stdout,
                "Verfahren: ein Gang je Tag, der Zusatzwert bleibt; getrennt w\x84ren Grundwert und Zusatzwert nur auf "
                "\xf1%s s und \xf1%s s genau.\n",
                komma(s.grund_fehler_beide, 2).c_str(), komma(s.zusatz_fehler_beide, 1).c_str());
    else
        ausgabe(stdout,
                "Verfahren: ein Gang je Tag, der Zusatzwert bleibt; alle Abschnitte haben gleich viele L\x84"
                "ufe je Tag.\n");
    // The number follows from the time constant: exp(-t / 10) is a third at t = 10 x ln 3 = 10.99,
    // printed as 11. A changed zeitkonstante_tage changes the text with it.
    ausgabe(stdout,
            "Gewichtung: j\x81ngere Abschnitte z\x84hlen mehr; einer, dessen Mitte %s Tage vor der letzten "
            "Handeinstellung liegt, z\x84hlt noch ein Drittel.\n",
            komma(zeitkonstante_tage * std::log(3.0), 0).c_str());
    ausgabe(stdout, "Eingestellt: Grundwert %s, Zusatzwert %d.\n", zehntel_text(b_jetzt).c_str(), e_jetzt);
    // Taken over iv, so the error found at a setting that was left out counts here too.
    double bisher = 0;
    for (const Intervall& x : iv) bisher = std::max(bisher, std::fabs(x.fehler));
    const int b_neu = u.grund_zehntel, e_neu = u.zusatz;
    if (u.uebernehmen)
        ausgabe(stdout,
                "Gr\x94\xe1ter Fehler bei einer Handeinstellung: gefunden %s s, mit den gesch\x84tzten Werten w\x84ren "
                "es %s s gewesen.\n",
                komma(bisher, 1).c_str(), komma(groesster_fehler(a.iv, b_neu, e_neu), 1).c_str());
    else
        ausgabe(stdout, "Gr\x94\xe1ter Fehler bei einer Handeinstellung: gefunden %s s.\n", komma(bisher, 1).c_str());

    if (u.null_vermieden)
        ausgabe(stdout,
                "Hinweis: Die Sch\x84tzung ergibt gerundet den Grundwert 0,0, der als fehlend gilt; statt dessen gilt "
                "%s, der n\x84"
                "chste Wert in Richtung der Sch\x84tzung.\n",
                zehntel_text(b_neu).c_str());
    if (u.uebernehmen)
        ausgabe(stdout, "Rat: Die Werte auf Grundwert %s und Zusatzwert %d \x84ndern (taktdrift --uebernehmen).\n",
                zehntel_text(b_neu).c_str(), e_neu);
    else
        ausgabe(stdout, "Rat: Die eingestellten Werte beibehalten; %s.\n", u.grund.c_str());
    // Days with the computer off help only where runs and days can still drift apart. A machine
    // that runs daily is spared the advice, except while there is just one interval to judge by.
    if (!s.trennbar && (a.iv.size() < 2 || !taeglich(a.iv)))
        ausgabe(stdout,
                "Rat: Nach einigen Tagen, an denen der Computer aus bleibt, die Uhr noch einmal von Hand stellen, "
                "damit sich Grund- und Zusatzwert trennen lassen.\n");

    // A failed picture is only remembered, so that the values can still be taken over afterwards.
    int code = gut;
    if (!png.empty()) {
        if (bild_schreiben(png, a.iv, s)) {
            ausgabe(stdout, "Bild %s geschrieben.\n", pfadtext(png).c_str());
        } else {
            ausgabe(stderr, "taktdrift: Das Bild %s kann nicht geschrieben werden.\n", pfadtext(png).c_str());
            code = dateifehler;
        }
    }

    if (uebernehmen) {
        // The values are written only when urteilen recommends them; the option cannot force them.
        // A picture error outranks zu_wenig in the exit status.
        if (!u.uebernehmen) {
            ausgabe(stdout,
                    "Nicht \x81"
                    "bernommen: %s.\n",
                    u.grund.c_str());
            return code != gut ? code : zu_wenig;
        }
        // The DAT file is read afresh under the lock, so one that was missing above and merely
        // replaced by the record's values ends here as unlesbar. All three failures leave the file
        // as it was and return 9, each with its own message.
        switch (werte_uebernehmen(dat, b_neu, e_neu)) {
            case Uebernahme::gut:
                ausgabe(stdout,
                        "\x9A"
                        "bernommen: Grundwert %s, Zusatzwert %d stehen in %s; der n\x84"
                        "chste Start benutzt sie.\n",
                        zehntel_text(b_neu).c_str(), e_neu, pfadtext(dat).c_str());
                break;
            case Uebernahme::unlesbar:
                ausgabe(stderr,
                        "taktdrift: Die Datei %s fehlt oder ist keine g\x81ltige DAT-Datei; nichts \x81"
                        "bernommen.\n",
                        pfadtext(dat).c_str());
                return dateifehler;
            case Uebernahme::schreibfehler:
                ausgabe(stderr, "taktdrift: Die Datei %s kann nicht geschrieben werden; sie bleibt, wie sie war.\n",
                        pfadtext(dat).c_str());
                return dateifehler;
            case Uebernahme::besetzt:
                ausgabe(stderr,
                        "taktdrift: Die Datei %s wird gerade von einem anderen Programm ge\x84ndert; nichts \x81"
                        "bernommen.\n",
                        pfadtext(dat).c_str());
                return dateifehler;
        }
    }
    // Either gut or, when only the picture failed, dateifehler.
    return code;
}
