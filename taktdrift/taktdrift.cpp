// The program: command line, which record to read, the report, the picture
// and the taking over of the values.
#include "taktdrift/taktdrift.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/aufruf.h"
#include "core/automatik.h"
#include "core/dat_lesen.h"
#include "core/ini.h"
#include "core/protokoll.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "platform/dos.h"
#include "platform/cp437.h"
#include "platform/gruppe.h"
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

enum Code { gut = 0, zu_wenig = 1, aufruf = 2, dateifehler = 9 };

void ausgabe(std::FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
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

void hilfe() {
    ausgabe(stdout, "%s",
            "Aufruf: taktdrift [--datei STAMM] [--png DATEI] [--uebernehmen]\n"
            "\n"
            "Liest das Protokoll STAMM.LOG, das taktboot und taktwart neben ihrer DAT-Datei\n"
            "führen, und schätzt aus den Handeinstellungen der Uhr den Grundwert (Gang\n"
            "je Tag) und den Zusatzwert (Gang je Tag der Benutzung).\n"
            "\n"
            "  --datei STAMM   Protokoll STAMM.LOG und DAT-Datei STAMM.DAT (sonst die Datei,\n"
            "                  die taktboot benutzen würde)\n"
            "  --png DATEI     zeichnet die gefundenen Fehler und die Schätzung als PNG-Bild\n"
            "  --uebernehmen   trägt die geschätzten Werte in die DAT-Datei ein\n"
            "  -h, --help, /?  diese Hilfe\n"
            "  -V, --version   die Version\n"
            "\n"
            "Ende-Code: 0 gut, 1 zu wenig Daten oder Übernahme abgelehnt, 2 falscher Aufruf,\n"
            "9 Dateifehler.\n"
            "\n"
            "Weitere Informationen finden Sie in taktdrift(1).\n"_cp437);
}

// The DAT file that taktboot beside this program would use: its own (the
// shared one in the state directory, installed), or the one its INI file
// names when that exists.
std::string taktboot_dat() {
    const std::string& selbst = dos::program_path();
    const size_t schnitt = selbst.find_last_of('/');
    const std::string stamm =
        programm_stamm((schnitt == std::string::npos ? "" : selbst.substr(0, schnitt + 1)) + "taktboot");
    const std::string& zustand = dos::state_dir();
    std::string eigene = zustand.empty() ? stamm + ".DAT" : zustand + "/taktwart.DAT";
    const std::string inidatei = zustand.empty() ? stamm + ".INI" : zustand + "/taktboot.INI";
    if (std::FILE* ini = dos::open_read(inidatei)) {
        // As root, only a name that no one else could have written.
        const bool vertraut = dos::root_may_trust(ini);
        std::string wort;
        const IniLesen r = ini_lesen(ini, wort);
        std::fclose(ini);
        if (vertraut && r == IniLesen::wort && !wort.empty()) {
            if (std::FILE* f = dos::open_read(wort + ".DAT")) {
                std::fclose(f);
                return wort + ".DAT";
            }
        }
    }
    return eigene;
}

bool dat_werte(const std::string& dat, UhrDaten& d) {
    std::FILE* f = dos::open_read(dat);
    if (!f) return false;
    const DatLesen r = dat_lesen(f, d);
    std::fclose(f);
    return r == DatLesen::gut;
}

std::string zehntel_text(int z) {
    char p[32];
    std::snprintf(p, sizeof p, "%s%d,%d", z < 0 ? "-" : "", std::abs(z) / 10, std::abs(z) % 10);
    return p;
}

std::string mit_vorzeichen(double x, int stellen) {
    const std::string t = komma(x, stellen);
    return t[0] == '-' || t.find_first_not_of("0,") == std::string::npos ? t : "+" + t;
}

// "YYYY-MM-DD HH:MM" of a moment.
std::string minute_text(int64_t hund) {
    std::string t = zeitpunkt_text(hund).substr(0, 16);
    t[10] = ' ';
    return t;
}

// A run on every day (the daily run of a machine always on): only the sum of
// both values matters, and no setting will ever separate them.
bool taeglich(const std::vector<Intervall>& iv) {
    for (const Intervall& x : iv)
        if (x.laeufe < 0.9 * x.tage) return false;
    return true;
}

// The largest error at a setting had the values b (tenths) and e been in force.
double groesster_fehler(const std::vector<Intervall>& iv, int b, int e) {
    double m = 0;
    for (const Intervall& x : iv) m = std::max(m, std::fabs(x.gang() - b / 10.0 * x.gezaehlt - e * x.laeufe));
    return m;
}

// What the command line asks for.
struct Aufruf {
    std::string stamm;  // --datei, as given
    bool mit_stamm = false;
    std::string png;  // --png, empty: no picture
    bool uebernehmen = false;
};

// Reads the command line into `a`. The exit code when the run ends here
// (help, version, a wrong call), nothing when it goes on.
std::optional<int> aufruf_lesen(int argc, char** argv, Aufruf& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string w = argv[i];
        if ((w == "--datei" || w == "--png") && i + 1 >= argc) {
            ausgabe(stderr, "taktdrift: %s braucht einen Wert (--help).\n", w.c_str());
            return aufruf;
        }
        if (w == "-h" || w == "--help" || w == "/?" || w == "?") {
            // Each stands alone, as in the two other programs.
            if (argc > 2) return argument_zu_viel("taktdrift", argv[i == 1 ? 2 : 1]);
            hilfe();
            return gut;
        } else if (w == "-V" || w == "--version") {
            if (argc > 2) return argument_zu_viel("taktdrift", argv[i == 1 ? 2 : 1]);
            ausgabe(stdout, "%s\n", version_zeile("taktdrift").c_str());
            return gut;
        } else if (w == "--datei") {
            a.stamm = argv[++i];
            a.mit_stamm = true;
        } else if (w == "--png") {
            a.png = argv[++i];
        } else if (w == "--uebernehmen") {
            a.uebernehmen = true;
        } else {
            return linux_option(w) ? option_unbekannt("taktdrift", w) : argument_zu_viel("taktdrift", w);
        }
    }
    return std::nullopt;
}

// The DAT file to work on: the stem given (with or without ".DAT" or ".LOG"),
// else taktboot's.
std::string dat_waehlen(const Aufruf& a) {
    if (!a.mit_stamm) return taktboot_dat();
    std::string stamm = a.stamm;
    for (const char* endung : {".DAT", ".LOG"})
        if (stamm.size() > 4 && stamm.compare(stamm.size() - 4, 4, endung) == 0) stamm.resize(stamm.size() - 4);
    return stamm + ".DAT";
}

// Reads the record at `log` into `p` and names its damaged lines. The exit
// code when there is none or it cannot be read.
std::optional<int> protokoll_laden(const std::string& log, Protokoll& p) {
    switch (protokoll_lesen(log, p)) {
        case ProtokollLesen::gut:
            break;
        case ProtokollLesen::fehlt:
            ausgabe(
                stdout,
                "Noch kein Protokoll %s.\nDie Uhr ein paar Mal von Hand stellen; danach nennt taktdrift ihre Werte.\n",
                pfadtext(log).c_str());
            return zu_wenig;
        case ProtokollLesen::unlesbar:
            ausgabe(stderr, "taktdrift: Fehler beim Öffnen der Datei %s.\n"_cp437, pfadtext(log).c_str());
            return dateifehler;
    }
    ausgabe(stdout, "Protokoll %s\n", pfadtext(log).c_str());
    const size_t gezeigt = std::min<size_t>(p.kaputt.size(), 5);
    for (size_t i = 0; i < gezeigt; ++i)
        ausgabe(stdout, "Hinweis: Zeile %d ist unvollständig oder beschädigt und wird übergangen.\n"_cp437,
                p.kaputt[i]);
    if (p.kaputt.size() > gezeigt)
        ausgabe(stdout, "Hinweis: %zu weitere Zeilen werden übergangen.\n"_cp437, p.kaputt.size() - gezeigt);
    return std::nullopt;
}

// The values in force, base value in tenths and extra value.
struct Eingestellt {
    int grund_zehntel;
    int zusatz;
};

// From the DAT file, else from the last run recorded.
Eingestellt eingestellt(const std::string& dat, const std::vector<Intervall>& iv) {
    UhrDaten d;
    if (dat_werte(dat, d)) return {10 * d.grund_vk + d.grund_nk, d.kw_zus};
    return {iv.back().grund_zehntel, iv.back().zusatz};
}

// The table of intervals and the notes on settings left out and on rests
// too large.
void abschnitte_zeigen(const Auswertung& a) {
    const Schaetzung& s = a.s;
    ausgabe(stdout, "\nAbschnitte zwischen zwei Handeinstellungen (Fehler und Rest in Sekunden, + = Uhr ging nach):\n");
    ausgabe(stdout, "%s", "  Nr  von               bis                Tage  Läufe    Fehler     Rest\n"_cp437);
    for (size_t i = 0; i < a.iv.size(); ++i) {
        const Intervall& x = a.iv[i];
        ausgabe(stdout, "%4zu  %s  %s  %6s  %5d  %8s  %7s\n", i + 1, minute_text(x.von).c_str(),
                minute_text(x.bis).c_str(), komma(x.tage, 1).c_str(), x.laeufe, mit_vorzeichen(x.fehler, 2).c_str(),
                mit_vorzeichen(s.rest[i], 2).c_str());
    }
    for (const Auslassung& x : a.ausgelassen)
        ausgabe(
            stdout,
            "Hinweis: Die Handeinstellung vom %s war wohl um %s s falsch eingegeben; sie bleibt außer Betracht, die Abschnitte davor und danach zählen als einer.\n"_cp437,
            minute_text(x.zeit).c_str(), mit_vorzeichen(x.fehler, 0).c_str());
    for (size_t i : a.unerklaert)
        ausgabe(
            stdout,
            "Hinweis: Der Rest von Abschnitt %zu (%s s) ist größer, als das Ablesen der Uhr und der Wandel ihres Gangs erklären.\n"_cp437,
            i + 1, mit_vorzeichen(a.rest[i], 1).c_str());
}

// The estimate, how it was found and how the intervals were weighted, and
// the values in force.
void schaetzung_zeigen(const Auswertung& a, const Eingestellt& jetzt) {
    const Schaetzung& s = a.s;
    ausgabe(stdout, "\nGeschätzt aus %zu Abschnitt%s:\n"_cp437, a.iv.size(), a.iv.size() == 1 ? "" : "en");
    ausgabe(stdout, "  Grundwert  %7s s je Tag   (%s ± %s)\n"_cp437, komma(s.grund, 1).c_str(),
            komma(s.grund, 3).c_str(), komma(s.grund_fehler, 3).c_str());
    if (s.trennbar)
        ausgabe(stdout, "  Zusatzwert %5s   s je Lauf  (%s ± %s)\n"_cp437, komma(s.zusatz, 0).c_str(),
                komma(s.zusatz, 2).c_str(), komma(s.zusatz_fehler, 2).c_str());
    else
        ausgabe(stdout,
                "  Zusatzwert %5s   s je Lauf  (beibehalten: die Abschnitte trennen Grund- und Zusatzwert nicht)\n",
                komma(s.zusatz, 0).c_str());
    if (a.iv.size() < 2)
        ausgabe(stdout, "Verfahren: ein Gang je Tag aus dem einen Abschnitt.\n");
    else if (s.trennbar)
        ausgabe(
            stdout, "%s",
            "Verfahren: Grund- und Zusatzwert getrennt; die Abschnitte unterscheiden sich genug in den Läufen je Tag.\n"_cp437);
    else if (std::isfinite(s.zusatz_fehler_beide))
        ausgabe(stdout,
                "Verfahren: ein Gang je Tag, der Zusatzwert bleibt; getrennt wären Grundwert und Zusatzwert nur auf "
                "±%s s und ±%s s genau.\n"_cp437,
                komma(s.grund_fehler_beide, 2).c_str(), komma(s.zusatz_fehler_beide, 1).c_str());
    else
        ausgabe(
            stdout, "%s",
            "Verfahren: ein Gang je Tag, der Zusatzwert bleibt; alle Abschnitte haben gleich viele Läufe je Tag.\n"_cp437);
    ausgabe(stdout,
            "Gewichtung: jüngere Abschnitte zählen mehr; einer, dessen Mitte %s Tage vor der letzten "
            "Handeinstellung liegt, zählt noch ein Drittel.\n"_cp437,
            komma(zeitkonstante_tage * std::log(3.0), 0).c_str());
    ausgabe(stdout, "Eingestellt: Grundwert %s, Zusatzwert %d.\n", zehntel_text(jetzt.grund_zehntel).c_str(),
            jetzt.zusatz);
}

// The largest error found (over all intervals read, `iv`) and what it would
// have been, and the advice.
void rat_geben(const std::vector<Intervall>& iv, const Auswertung& a, const Urteil& u) {
    double bisher = 0;
    for (const Intervall& x : iv) bisher = std::max(bisher, std::fabs(x.fehler));
    const int b_neu = u.grund_zehntel, e_neu = u.zusatz;
    if (u.uebernehmen)
        ausgabe(stdout,
                "Größter Fehler bei einer Handeinstellung: gefunden %s s, mit den geschätzten Werten wären "
                "es %s s gewesen.\n"_cp437,
                komma(bisher, 1).c_str(), komma(groesster_fehler(a.iv, b_neu, e_neu), 1).c_str());
    else
        ausgabe(stdout, "Größter Fehler bei einer Handeinstellung: gefunden %s s.\n"_cp437, komma(bisher, 1).c_str());

    if (u.null_vermieden)
        ausgabe(stdout,
                "Hinweis: Die Schätzung ergibt gerundet den Grundwert 0,0, der als fehlend gilt; statt dessen gilt "
                "%s, der nächste Wert in Richtung der Schätzung.\n"_cp437,
                zehntel_text(b_neu).c_str());
    if (u.uebernehmen)
        ausgabe(stdout, "Rat: Die Werte auf Grundwert %s und Zusatzwert %d ändern (taktdrift --uebernehmen).\n"_cp437,
                zehntel_text(b_neu).c_str(), e_neu);
    else
        ausgabe(stdout, "Rat: Die eingestellten Werte beibehalten; %s.\n", u.grund.c_str());
    if (!a.s.trennbar && (a.iv.size() < 2 || !taeglich(a.iv)))
        ausgabe(stdout,
                "Rat: Nach einigen Tagen, an denen der Computer aus bleibt, die Uhr noch einmal von Hand stellen, "
                "damit sich Grund- und Zusatzwert trennen lassen.\n");
}

// Draws the picture into `png`; false when it cannot be written.
bool bild_zeigen(const std::string& png, const Auswertung& a) {
    if (!bild_schreiben(png, a.iv, a.s)) {
        ausgabe(stderr, "taktdrift: Das Bild %s kann nicht geschrieben werden.\n", pfadtext(png).c_str());
        return false;
    }
    ausgabe(stdout, "Bild %s geschrieben.\n", pfadtext(png).c_str());
    return true;
}

// Writes the values of the verdict into the DAT file, when it allows it.
// The run's exit code, given the one so far (`code`).
int eintragen(const std::string& dat, const Urteil& u, int code) {
    if (!u.uebernehmen) {
        ausgabe(stdout, "Nicht übernommen: %s.\n"_cp437, u.grund.c_str());
        return code != gut ? code : zu_wenig;
    }
    switch (werte_uebernehmen(dat, u.grund_zehntel, u.zusatz)) {
        case Uebernahme::gut:
            ausgabe(stdout,
                    "Übernommen: Grundwert %s, Zusatzwert %d stehen in %s; der nächste Start benutzt sie.\n"_cp437,
                    zehntel_text(u.grund_zehntel).c_str(), u.zusatz, pfadtext(dat).c_str());
            return code;
        case Uebernahme::unlesbar:
            ausgabe(stderr,
                    "taktdrift: Die Datei %s fehlt oder ist keine gültige DAT-Datei; nichts übernommen.\n"_cp437,
                    pfadtext(dat).c_str());
            return dateifehler;
        case Uebernahme::schreibfehler: {
            ausgabe(stderr, "taktdrift: Die Datei %s kann nicht geschrieben werden; sie bleibt, wie sie war.\n",
                    pfadtext(dat).c_str());
            // Why (the file services' reason).
            if (*dos::file_error() != '\0') ausgabe(stderr, "%s\n", dos::file_error());
            return dateifehler;
        }
        case Uebernahme::besetzt:
            // A lock that cannot be taken at all counts as busy, with its reason.
            if (*dos::file_error() != '\0') {
                ausgabe(stderr, "taktdrift: Die Sperrdatei %s kann nicht benutzt werden: %s Nichts übernommen.\n"_cp437,
                        pfadtext(dos::lock_file(dat)).c_str(), dos::file_error());
                return dateifehler;
            }
            ausgabe(
                stderr,
                "taktdrift: Die Datei %s wird gerade von einem anderen Programm geändert; nichts übernommen.\n"_cp437,
                pfadtext(dat).c_str());
            return dateifehler;
    }
    return code;
}

}  // namespace

// The run: what is asked, the record read, the report, then the picture and
// the taking over. Each step that ends the run gives its exit code.
int taktdrift_main(int argc, char** argv) {
    Aufruf angaben;
    if (const std::optional<int> ende = aufruf_lesen(argc, argv, angaben)) return *ende;

    const std::string dat = dat_waehlen(angaben);
    // Outside the group that shares the installed settings nothing can be
    // taken over: the reason and how to join the group, before the report.
    if (angaben.uebernehmen && !dos::gruppen_grund(dat).empty()) {
        ausgabe(stderr, "taktdrift: Die Datei %s kann nicht geschrieben werden; nichts übernommen.\n%s\n%s\n"_cp437,
                pfadtext(dat).c_str(), dos::gruppen_grund(dat).c_str(), dos::gruppen_hinweis(dat).c_str());
        return dateifehler;
    }
    const std::string log = protokoll_pfad(dat);
    Protokoll p;
    if (const std::optional<int> ende = protokoll_laden(log, p)) return *ende;

    const std::vector<Intervall> iv = intervalle(p.eintraege);
    if (iv.empty()) {
        ausgabe(stdout,
                "Noch keine zwei Handeinstellungen mindestens einen Tag auseinander.\n"
                "Die Uhr ein paar Mal von Hand stellen; danach nennt taktdrift ihre Werte.\n");
        return zu_wenig;
    }

    const Eingestellt jetzt = eingestellt(dat, iv);
    const Auswertung a = auswerten(iv, jetzt.zusatz);
    const Urteil u = urteilen(a, jetzt.grund_zehntel, jetzt.zusatz);
    abschnitte_zeigen(a);
    schaetzung_zeigen(a, jetzt);
    rat_geben(iv, a, u);

    int code = gut;
    if (!angaben.png.empty() && !bild_zeigen(angaben.png, a)) code = dateifehler;
    if (angaben.uebernehmen) code = eintragen(dat, u, code);
    return code;
}
