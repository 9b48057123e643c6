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
#include "core/dat_lesen.h"
#include "core/korrektur.h"
#include "core/ini.h"
#include "core/protokoll.h"
#include "core/uhr_daten.h"
#include "platform/dos.h"
#include "platform/cp437.h"
#include "platform/gruppe.h"
#include "taktdrift/bild.h"
#include "taktdrift/intervalle.h"
#include "taktdrift/auswertung.h"
#include "taktdrift/schaetzung.h"
#include "taktdrift/uebernehmen.h"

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

void hilfe() {
    ausgabe(stdout, "%s",
            "Aufruf: taktdrift [--datei STAMM] [--png DATEI] [--uebernehmen [--intervall]]\n"
            "\n"
            "Liest das Protokoll STAMM.LOG, das taktboot und taktwart neben ihrer DAT-Datei\n"
            "führen, und schätzt aus den Handeinstellungen der Uhr den Grundwert (Gang\n"
            "je Tag) und den Zusatzwert (Gang je Tag der Benutzung).\n"
            "\n"
            "  --datei STAMM   Protokoll STAMM.LOG und DAT-Datei STAMM.DAT (sonst die Datei,\n"
            "                  die taktboot benutzen würde)\n"
            "  --png DATEI     zeichnet die gefundenen Fehler und die Schätzung als PNG-Bild\n"
            "  --uebernehmen   trägt die geschätzten Werte in die DAT-Datei ein\n"
            "  --intervall     mit --uebernehmen auch das Manuell-Intervall (Monate bis zur\n"
            "                  nächsten Handeinstellung)\n"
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

// What the command line asks for.
struct Aufruf {
    std::string stamm;  // --datei, as given
    bool mit_stamm = false;
    std::string png;  // --png, empty: no picture
    bool uebernehmen = false;
    bool intervall = false;  // --intervall: with --uebernehmen, the manual-setting interval too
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
        } else if (w == "--intervall") {
            a.intervall = true;
        } else {
            return linux_option(w) ? option_unbekannt("taktdrift", w) : argument_zu_viel("taktdrift", w);
        }
    }
    if (a.intervall && !a.uebernehmen) {
        ausgabe(stderr, "taktdrift: --intervall gilt nur mit --uebernehmen (--help).\n");
        return aufruf;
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
    if (p.gekuerzt)
        ausgabe(
            stdout,
            "Hinweis: Das Protokoll ist größer als %zu MiB, größer, als taktboot und taktwart es schreiben; gelesen "
            "werden nur seine letzten %zu MiB, die Zeilen von dort an gezählt.\n"_cp437,
            protokoll_groesse >> 20, protokoll_groesse >> 20);
    const size_t gezeigt = std::min<size_t>(p.kaputt.size(), 5);
    for (size_t i = 0; i < gezeigt; ++i)
        ausgabe(stdout, "Hinweis: Zeile %d ist unvollständig oder beschädigt und wird übergangen.\n"_cp437,
                p.kaputt[i]);
    if (p.kaputt.size() > gezeigt)
        ausgabe(stdout, "Hinweis: %zu weitere Zeilen werden übergangen.\n"_cp437, p.kaputt.size() - gezeigt);
    return std::nullopt;
}

// The values in force: from the DAT file, else from the last run recorded.
Korrekturwerte eingestellt(const std::string& dat, const std::vector<Intervall>& iv) {
    UhrDaten d;
    if (dat_werte(dat, d)) return korrekturwerte(d);
    return {iv.back().grund_zehntel, iv.back().zusatz};
}

// What an interval's drift would have left at its closing setting had its
// runs corrected it with the values w.
double fehler_mit(const Intervall& x, const Korrekturwerte& w) {
    return x.gang() - angewandt(w, static_cast<double>(x.gezaehlt), x.laeufe);
}

// The table of intervals and the notes on settings left out and on changes of
// the clock.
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
        if (x.minuten != 0)
            ausgabe(stdout,
                    "Hinweis: Die Handeinstellung vom %s war wohl um %s Minute%s falsch eingegeben; sie zählt um %s "
                    "berichtigt.\n"_cp437,
                    minute_text(x.zeit).c_str(), mit_vorzeichen(x.minuten, 0).c_str(),
                    std::abs(x.minuten) == 1 ? "" : "n", std::abs(x.minuten) == 1 ? "diese Minute" : "diese Minuten");
        else
            ausgabe(
                stdout,
                "Hinweis: Die Handeinstellung vom %s war wohl um %s s falsch eingegeben; sie bleibt außer Betracht, die Abschnitte davor und danach zählen als einer.\n"_cp437,
                minute_text(x.zeit).c_str(), mit_vorzeichen(x.fehler, 0).c_str());
    for (const Wechsel& w : a.wechsel) {
        const Intervall& x = a.iv[w.abschnitt];
        if (w.abschnitt + 1 == a.iv.size() && !w.am_anfang)
            ausgabe(
                stdout,
                "Hinweis: Die letzte Handeinstellung (%s) weicht um %s s von der Vorhersage ab. Entweder hat sich "
                "der Gang der Uhr um etwa %s s je Tag geändert (dem folgt die Schätzung), oder sie wurde falsch "
                "eingegeben: dann die Uhr noch einmal von Hand stellen und taktdrift wieder aufrufen.\n"_cp437,
                minute_text(x.bis).c_str(),
                mit_vorzeichen(s.vorher.empty() || !s.vorher.back().gibt_es ? 0 : s.vorher.back().fehler, 0).c_str(),
                mit_vorzeichen(w.groesse, 1).c_str());
        else if (w.am_anfang)
            ausgabe(stdout,
                    "Hinweis: Um die Handeinstellung vom %s hat sich der Gang der Uhr um etwa %s s je Tag geändert "
                    "(eine neue Batterie, eine neue Platine?); die Schätzung folgt dem neuen Gang.\n"_cp437,
                    minute_text(x.von).c_str(), mit_vorzeichen(w.groesse, 1).c_str());
        else
            ausgabe(stdout,
                    "Hinweis: Zwischen %s und %s hat sich der Gang der Uhr um etwa %s s je Tag geändert (eine neue "
                    "Batterie, eine neue Platine?); die Schätzung folgt dem neuen Gang.\n"_cp437,
                    minute_text(x.von).c_str(), minute_text(x.bis).c_str(), mit_vorzeichen(w.groesse, 1).c_str());
    }
}

// The evidence: each hand setting predicted from the earlier ones, and what
// the values in force would have left there; the last ones one by one, the
// mean over all. A setting typed wrong and the one after it do not count.
void probe_zeigen(const Auswertung& a, const Korrekturwerte& jetzt) {
    constexpr size_t gezeigt = 12;
    const Schaetzung& s = a.s;
    std::vector<size_t> zaehlen;
    for (size_t i = 0; i < a.iv.size(); ++i)
        if (s.vorher[i].gibt_es && !falsch_eingegeben(a.m[i]) && !(i > 0 && falsch_eingegeben(a.m[i - 1])))
            zaehlen.push_back(i);
    if (zaehlen.empty()) {
        ausgabe(stdout, "%s",
                "\nProbe: noch keine; jede Handeinstellung nach der zweiten wird aus den früheren "
                "vorhergesagt.\n"_cp437);
        return;
    }
    ausgabe(stdout, "%s",
            "\nProbe: jede Handeinstellung aus den früheren vorhergesagt (Fehler in Sekunden, + = Uhr ging "
            "nach):\n"_cp437);
    ausgabe(stdout, "%s", "  Nr  Handeinstellung    taktdrift  eingestellte Werte\n");
    double qt = 0, qe = 0;
    for (size_t k = 0; k < zaehlen.size(); ++k) {
        const size_t i = zaehlen[k];
        const double t = s.vorher[i].fehler, e = fehler_mit(a.iv[i], jetzt);
        qt += t * t, qe += e * e;
        if (k + gezeigt >= zaehlen.size())
            ausgabe(stdout, "%4zu  %s  %9s  %18s\n", i + 1, minute_text(a.iv[i].bis).c_str(),
                    mit_vorzeichen(t, 1).c_str(), mit_vorzeichen(e, 1).c_str());
    }
    const double n = static_cast<double>(zaehlen.size());
    ausgabe(stdout, "  Mittel über %zu (quadr.)  %7s  %18s\n"_cp437, zaehlen.size(),
            komma(std::sqrt(qt / n), 1).c_str(), komma(std::sqrt(qe / n), 1).c_str());
}

// The estimate and how it was found, and the values in force.
void schaetzung_zeigen(const Auswertung& a, const Urteil& u, const Korrekturwerte& jetzt) {
    const Schaetzung& s = a.s;
    ausgabe(stdout, "\nGeschätzt aus %zu Abschnitt%s, für das nächste Vierteljahr:\n"_cp437, a.iv.size(),
            a.iv.size() == 1 ? "" : "en");
    // The tenth written (the better of the two beside the estimate), unless that is the 0,0 put right below.
    ausgabe(stdout, "  Grundwert  %7s s je Tag   (%s ± %s)\n"_cp437,
            (u.null_vermieden ? komma(u.grund_genau, 1) : zehntel_text(u.werte.grund_zehntel)).c_str(),
            komma(u.grund_genau, 3).c_str(), komma(rate_fehler(s), 3).c_str());
    if (s.trennbar)
        ausgabe(stdout, "  Zusatzwert %5s   s je Lauf  (%s ± %s)\n"_cp437, std::to_string(u.werte.zusatz).c_str(),
                komma(s.zusatz, 2).c_str(), komma(s.zusatz_fehler, 2).c_str());
    else
        ausgabe(stdout,
                "  Zusatzwert %5s   s je Lauf  (%s ± %s; die Abschnitte trennen Grund- und Zusatzwert kaum, "
                "es zählt ihre Summe)\n"_cp437,
                std::to_string(u.werte.zusatz).c_str(), komma(s.zusatz, 2).c_str(), komma(s.zusatz_fehler, 2).c_str());
    ausgabe(stdout,
            "Verfahren: Zustandsraummodell mit Kalman-Filter. Der Grundwert wandert (geschätzt um ±%s s je Tag "
            "in 30 Tagen) und folgt den Jahreszeiten, der Zusatzwert bleibt fest; eine Handeinstellung ist auf "
            "etwa ±%s s genau. Beides schätzt taktdrift aus den Abschnitten selbst. Gewählt sind die Werte, mit "
            "denen die Uhr voraussichtlich an den meisten Tagen auf ±%s s genau bleibt.\n"_cp437,
            komma(s.wanderung, 2).c_str(), komma(s.sigma, 1).c_str(), komma(ziel_genauigkeit, 0).c_str());
    ausgabe(stdout, "Eingestellt: Grundwert %s, Zusatzwert %d.\n", zehntel_text(jetzt.grund_zehntel).c_str(),
            jetzt.zusatz);
}

// The largest error found (over all intervals read, `iv`) and what it would
// have been, the predictions, and the advice.
void rat_geben(const std::vector<Intervall>& iv, const Auswertung& a, const Urteil& u, const Korrekturwerte& jetzt) {
    double bisher = 0, neu = 0;
    for (const Intervall& x : iv) bisher = std::max(bisher, std::fabs(x.fehler));
    for (size_t i = 0; i < a.iv.size(); ++i)
        if (!falsch_eingegeben(a.m[i]) && !(i > 0 && falsch_eingegeben(a.m[i - 1])))
            neu = std::max(neu, std::fabs(fehler_mit(a.iv[i], u.werte)));
    if (u.moeglich)
        ausgabe(stdout,
                "Größter Fehler bei einer Handeinstellung: gefunden %s s, mit den geschätzten Werten wären "
                "es %s s gewesen.\n"_cp437,
                komma(bisher, 1).c_str(), komma(neu, 1).c_str());
    else
        ausgabe(stdout, "Größter Fehler bei einer Handeinstellung: gefunden %s s.\n"_cp437, komma(bisher, 1).c_str());
    if (u.moeglich)
        ausgabe(stdout,
                "Vorhersage für das nächste Vierteljahr (mit der Unsicherheit): mit den geschätzten Werten im "
                "Mittel ±%s s und an %s %% der Tage auf ±%s s genau, mit den eingestellten ±%s s und an %s %%.\n"_cp437,
                komma(u.fehler_neu, 1).c_str(), komma(100 * u.anteil_neu, 0).c_str(),
                komma(ziel_genauigkeit, 0).c_str(), komma(u.fehler_jetzt, 1).c_str(),
                komma(100 * u.anteil_jetzt, 0).c_str());

    if (u.null_vermieden)
        ausgabe(stdout,
                "Hinweis: Die Schätzung ergibt gerundet den Grundwert 0,0, der als fehlend gilt; statt dessen gilt "
                "%s, der nächste Wert in Richtung der Schätzung.\n"_cp437,
                zehntel_text(u.werte.grund_zehntel).c_str());
    if (u.uebernehmen)
        ausgabe(stdout, "Rat: Die Werte auf Grundwert %s und Zusatzwert %d ändern (taktdrift --uebernehmen).\n"_cp437,
                zehntel_text(u.werte.grund_zehntel).c_str(), u.werte.zusatz);
    else
        ausgabe(stdout, "Rat: Die eingestellten Werte beibehalten; %s.\n", u.grund.c_str());
    if (!u.moeglich) return;

    // The next setting, with the values that will be in force.
    const Korrekturwerte& w = u.uebernehmen ? u.werte : jetzt;
    const int64_t letzte = a.iv.back().bis;
    ausgabe(stdout, "%s",
            "Nächste Handeinstellung, damit die Uhr mit 95 % Sicherheit genau bleibt (mit den Werten, die dann "
            "gelten):\n"_cp437);
    for (const double genau : genauigkeiten) {
        const int tage = tage_genau(a, w, genau);
        if (tage == 0)
            ausgabe(stdout,
                    "  auf ±%2.0f s: schon gleich nach einer Handeinstellung nicht sicher (eine ist auf etwa ±%s s "
                    "genau)\n"_cp437,
                    genau, komma(a.s.sigma, 1).c_str());
        else if (tage >= 366)
            ausgabe(stdout, "  auf ±%2.0f s: in einem Jahr noch nicht\n"_cp437, genau);
        else
            ausgabe(stdout, "  auf ±%2.0f s: bis %s, %d Tage nach der letzten\n"_cp437, genau,
                    minute_text(letzte + static_cast<int64_t>(tage) * 8640000).substr(0, 10).c_str(), tage);
    }
    const int monate = intervall_monate(a, w);
    ausgabe(stdout, "Manuell-Intervall für ±%s s: %d Monat%s (taktdrift --uebernehmen --intervall).\n"_cp437,
            komma(intervall_genauigkeit, 0).c_str(), monate, monate == 1 ? "" : "e");
    // How many more settings would make the values trustworthy: known to half
    // a tenth, the DAT file's own resolution.
    constexpr double verlaesslich = 0.05;
    if (rate_fehler(a.s) > verlaesslich) {
        double abstand = 0;
        for (const Intervall& x : a.iv) abstand += x.tage / static_cast<double>(a.iv.size());
        abstand = std::clamp(abstand, 14.0, 91.0);
        const int mehr = weitere_einstellungen(a.s, abstand, verlaesslich);
        if (mehr > 0)
            ausgabe(stdout,
                    "Rat: Die Werte sind noch unsicher (±%s s je Tag); noch %d Handeinstellung%s im Abstand von "
                    "etwa %s Tagen machen sie auf ±%s s je Tag verlässlich.\n"_cp437,
                    komma(rate_fehler(a.s), 2).c_str(), mehr, mehr == 1 ? "" : "en", komma(abstand, 0).c_str(),
                    komma(verlaesslich, 2).c_str());
        else
            ausgabe(stdout,
                    "Hinweis: Genauer als ±%s s je Tag lassen sich die Werte nicht bestimmen: der Gang dieser Uhr "
                    "wandert selbst so sehr.\n"_cp437,
                    komma(rate_fehler(a.s), 2).c_str());
    }
    if (!a.s.trennbar && !taeglich(a.iv))
        ausgabe(stdout,
                "Rat: Nach einigen Tagen, an denen der Computer aus bleibt, die Uhr noch einmal von Hand stellen, "
                "damit sich Grund- und Zusatzwert trennen lassen.\n");
}

// Draws the picture into `png`; false when it cannot be written.
bool bild_zeigen(const std::string& png, const Auswertung& a, const Urteil& u) {
    if (!bild_schreiben(png, a.iv, a.s, u.grund_genau, u.werte.zusatz)) {
        ausgabe(stderr, "taktdrift: Das Bild %s kann nicht geschrieben werden.\n", pfadtext(png).c_str());
        return false;
    }
    ausgabe(stdout, "Bild %s geschrieben.\n", pfadtext(png).c_str());
    return true;
}

// Writes the values of the verdict into the DAT file, when it allows it, and
// the interval when asked (`intervall` months, 0: not). The run's exit code,
// given the one so far (`code`).
int eintragen(const std::string& dat, const Urteil& u, int intervall, int code) {
    if (!u.uebernehmen && intervall == 0) {
        ausgabe(stdout, "Nicht übernommen: %s.\n"_cp437, u.grund.c_str());
        return code != gut ? code : zu_wenig;
    }
    const int b = u.uebernehmen ? u.werte.grund_zehntel : kein_wert;
    const int e = u.uebernehmen ? u.werte.zusatz : kein_wert;
    switch (werte_uebernehmen(dat, b, e, intervall)) {
        case Uebernahme::gut:
            if (u.uebernehmen)
                ausgabe(stdout,
                        "Übernommen: Grundwert %s, Zusatzwert %d stehen in %s; der nächste Start benutzt sie.\n"_cp437,
                        zehntel_text(u.werte.grund_zehntel).c_str(), u.werte.zusatz, pfadtext(dat).c_str());
            else
                ausgabe(stdout, "Nicht übernommen: %s.\n"_cp437, u.grund.c_str());
            if (intervall > 0)
                ausgabe(stdout, "Übernommen: Manuell-Intervall %d Monat%s.\n"_cp437, intervall,
                        intervall == 1 ? "" : "e");
            return u.uebernehmen ? code : (code != gut ? code : zu_wenig);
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

    const Korrekturwerte jetzt = eingestellt(dat, iv);
    const Auswertung a = auswerten(iv);
    const Urteil u = urteilen(a, jetzt);
    abschnitte_zeigen(a);
    probe_zeigen(a, jetzt);
    schaetzung_zeigen(a, u, jetzt);
    rat_geben(iv, a, u, jetzt);

    int code = gut;
    if (!angaben.png.empty() && !bild_zeigen(angaben.png, a, u)) code = dateifehler;
    if (angaben.uebernehmen) {
        int monate = 0;
        if (angaben.intervall && u.moeglich) monate = intervall_monate(a, u.uebernehmen ? u.werte : jetzt);
        code = eintragen(dat, u, monate, code);
    }
    return code;
}
