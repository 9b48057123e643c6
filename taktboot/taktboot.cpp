// The direct program: command line, INI file and the choice of the DAT file,
// first run, then the boot run (manual setting, correction-value prompt or the
// daily correction), or the daily run of a machine that stays on (--taeglich).
#include "taktboot/taktboot.h"

#include <cstdio>
#include <string>

#include "core/aufruf.h"
#include "core/ini.h"
#include "core/kalender.h"
#include "core/korrektur.h"
#include "core/lauf/automatik.h"
#include "core/lauf/ende.h"
#include "core/lauf/erster_lauf.h"
#include "core/lauf/hwuhr.h"
#include "core/lauf/journal.h"
#include "core/lauf/korrekturwert.h"
#include "core/lauf/lauf.h"
#include "core/lauf/netzzeit.h"
#include "core/lauf/stellen.h"
#include "core/manuell.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "lib/ein_aus.h"
#include "lib/fenster.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/gruppe.h"
#include "taktboot/dialoge.h"

namespace {

std::string inibefehl;  // path of the INI file beside the program

// A regular file that can be opened for reading (a directory of that name
// does not count, and a pipe of that name must not stop the start waiting for
// a writer).
bool datei_lesbar(const std::string& pfad) {
    if (pfad.empty()) return false;
    std::FILE* f = dos::open_read(pfad);
    if (!f) return false;
    std::fclose(f);
    return true;
}

void syntaxhelp() {
    dos::clrscr();
    logo1();
    dos::printf("\n\n Parameter: [/? /ini]\n");
    dos::printf("%s",
                "\n /?\t... diese Hilfe.\n /ini\t... es kann der Name des Oberflächen-Files "
                "angegeben werden. Damit ist\n\t    es möglich, mit beiden Programmen auf eine "
                "gemeinsame DAT-Datei\n\t    zuzugreifen.\n\n \t... zur Benutzung in der AUTOEXEC.BAT."_cp437);
    // Ended by a line end here: the shell's prompt starts on a line of its own.
    dos::printf("\n");
}

// The Linux usage (--help): options, DOS parameters, exit codes, the man page.
void aufruf_hilfe() {
    dos::printf("%s",
                "Aufruf:\n"
                " taktboot [OPTION]\n"
                " taktboot [/ini | /?]\n"
                "\n"
                "Korrigiert beim Start des Rechners die Systemuhr um ihre gemessene tägliche\n"
                "Abweichung, stellt auf Wunsch zwischen Sommer- und Winterzeit um und bittet\n"
                "alle paar Monate darum, die Uhr von Hand zu stellen.\n"
                "\n"
                "Optionen:\n"
                "     --taeglich    der tägliche Lauf: die Korrektur ohne Fenster und Fragen\n"
                " -h, --help        diese Hilfe\n"
                " -V, --version     die Version\n"
                "\n"
                "DOS-Parameter:\n"
                " /ini              fragt nach dem Namen des graphischen Programms, dessen\n"
                "                   DAT-Datei taktboot dann benutzt\n"
                " /?                die Hilfe im Stil von DOS\n"
                "\n"
                "Ende-Code:\n"
                " 0  das Stellen der Uhr von Hand war fällig; --help, --version\n"
                " 1  die Korrektur lief oder war nicht nötig, der Korrekturwert wurde erfragt,\n"
                "    das Datum der Uhr ist falsch; /?, zu viele DOS-Parameter\n"
                " 2  falscher Aufruf einer Option\n"
                " 9  Datei- oder Uhrfehler, besetzte Einstellungen, falscher DOS-Parameter;\n"
                "    nach /ini\n"
                "\n"
                "Weitere Informationen finden Sie in taktboot(8).\n"_cp437);
}

// The "/ini" dialog: the name of the graphical program's executable goes into
// the INI file. Always ends the program with exit code 9.
[[noreturn]] void ini_dialog(std::FILE* ini) {
    ypos = fenster_platz(8);
    fenster(1, ypos + 1, 80, ypos + 7, dos::YELLOW, dos::CYAN, 2);
    dos::gotoxy(4, ypos + 3);
    dos::cputs("Bitte den Namen der Bedienungsoberfläche-EXE-Datei angeben."_cp437);
    dos::gotoxy(4, ypos + 5);
    dos::textcolor(dos::WHITE);
    // Stored as typed: paths are case-sensitive here. The keyboard gives code
    // page 437, the file system wants UTF-8.
    bool mit_enter = false;
    const std::string zeile = dos::cp437_to_utf8(dos::gets(&mit_enter));
    std::fclose(ini);
    // Input that ended before Enter typed no name: the INI file stays as it is.
    if (!mit_enter) dos::exit(9);
    // Every run reads the name back as one word: a name with a blank would
    // come back as its first word only, and a name beyond what a run reads
    // back not at all. Such a name is not stored.
    if (const char* falsch = ini_name_fehler(zeile)) {
        dos::gotoxy(1, ypos + 8);
        fehler_ausgeben("\n%s\nDie Datei %s bleibt, wie sie war.\n", falsch, dos::utf8_to_cp437(inibefehl).c_str());
        dos::exit(9);
    }
    // A write-protected file refuses the new one as opening it for writing
    // would.
    if (!dos::replace_file(inibefehl, zeile)) fehlermeldung(inibefehl);

    // On this system the executable carries no extension: the name itself.
    const std::string& msg1 = zeile;
    dos::gotoxy(1, ypos + 8);
    const std::string dat = zeile + ".DAT";
    if (datei_lesbar(dat)) dos::exit(9);
    if (datei_lesbar(msg1)) {
        fehler_ausgeben("\nKeine Datei %s gefunden. \nDaher zuerst %s zum Programmieren starten.",
                        dos::utf8_to_cp437(dat).c_str(), dos::utf8_to_cp437(msg1).c_str());
        dos::exit(9);
    }
    fehler_ausgeben("\nKeine Datei %s gefunden. \nBitte %s /ini nochmal benutzen.", dos::utf8_to_cp437(dat).c_str(),
                    dos::utf8_to_cp437(dos::program_path()).c_str());
    dos::exit(9);
}

// A root run whose INI file cannot be read because another user put
// something in its place (a pipe, a socket, a link, a second name) treats it
// as a group member's file: the run stays on its own DAT file and says so.
// Otherwise the open error ends the run.
void ini_unlesbar(bool ini_aufruf) {
    if (ini_aufruf || !dos::foreign_to_root(inibefehl)) fehlermeldung(inibefehl);
    journal_zeile("der Name in " + dos::utf8_to_cp437(inibefehl) + " wird nicht befolgt: " + dos::file_error());
}

// The INI file names the graphical program; when its DAT file exists, this
// run works on that file instead of its own.
void ini_auswerten(bool ini_aufruf) {
    // Created empty when missing; anything else of that name (a protected
    // file, a pipe) is left as it is, and the read below decides. Runs that
    // start together may all find it missing: one makes it, the others read
    // it.
    if (dos::access(inibefehl, dos::access_read | dos::access_write) != 0 &&
        dos::access(inibefehl, dos::access_exists) != 0 && !dos::create_file(inibefehl, "", false) &&
        !dos::file_existed()) {
        ini_unlesbar(ini_aufruf);
        return;
    }
    std::FILE* ini = dos::open_read(inibefehl);
    if (!ini) {
        ini_unlesbar(ini_aufruf);
        return;
    }
    if (ini_aufruf) ini_dialog(ini);

    // A root run works on the DAT file the INI file names only when no one
    // else could have written that name: otherwise an ordinary user would
    // choose which file the boot run as root reads and rewrites.
    const bool vertraut = dos::root_may_trust(ini);
    std::string wort;
    const IniLesen gelesen = ini_lesen(ini, wort);
    std::fclose(ini);
    if (gelesen == IniLesen::manipuliert) manipuliert(inibefehl);
    // A file that cannot be read at all (a directory of that name, say)
    if (gelesen == IniLesen::lesefehler) fehlermeldung(inibefehl);

    if (wort.empty()) return;
    if (!vertraut) {
        journal_zeile("der Name in " + dos::utf8_to_cp437(inibefehl) +
                      " wird nicht befolgt: nicht nur root darf die Datei ändern"_cp437);
        return;
    }
    if (datei_lesbar(wort + ".DAT")) befehl = wort + ".DAT";
}

// Manual setting of the clock: window, interval text, time dialog, save.
[[noreturn]] void manuell_stellen() {
    ypos = fenster_platz(15);
    fenster(1, ypos + 1, 80, ypos + 13, dos::WHITE, dos::LIGHTRED, 2);
    flinie_w(1, 80, ypos + 3, dos::WHITE, dos::LIGHTRED, 2);
    dos::gotoxy(5, ypos + 2);
    logo1();
    xpos = 5;
    ypos = ypos + 5;
    dos::gotoxy(xpos + 1, ypos - 1);
    char text[80];
    manuell_text(text, sizeof text);
    dos::cputs(text);
    // A time set in the dialog has been saved as this run; the advanced
    // schedule is saved now, without counting a cancelled dialog as a run.
    zeitanzeige();
    oder_abbrechen(einstellungen_speichern());
    journal_zeile("keine Korrektur: das manuelle Stellen der Uhr war fällig"_cp437);
    beenden = 1;
    dos::gotoxy(1, ypos + 10);
    dos::exit(0);
}

// When the correction crossed midnight to a day that cannot be set directly,
// the user enters the date here; automatik then saves and pauses.
int16_t datum_eingeben() {
    dos::clrscr();
    xpos = 5;
    ypos = 12;
    neuesdatum();
    return 0;
}

}  // namespace

// The daily run (--taeglich) asks nothing and shows nothing: what the boot
// run would ask is left to the next boot run, and the journal line says so.
[[noreturn]] static void taeglich_verschieben(const char* text) {
    journal_zeile(text);
    dos::exit(1);
}

int taktboot_main(int argc, char** argv) {
    programm_setzen(Programm::direkt);
    bool ini_aufruf = false;
    bool taeglich = false;
    if (argc >= 2 && linux_option(argv[1])) {
        // The Linux conventions beside the DOS ones: one option, nothing after it.
        const std::string arg = argv[1];
        if (arg != "--help" && arg != "-h" && arg != "--version" && arg != "-V" && arg != "--taeglich")
            dos::exit(option_unbekannt("taktboot", arg));
        if (argc > 2) dos::exit(argument_zu_viel("taktboot", argv[2]));
        if (arg == "--help" || arg == "-h") {
            aufruf_hilfe();
            dos::exit(0);
        }
        if (arg == "--version" || arg == "-V") {
            dos::printf("%s\n", version_zeile("taktboot").c_str());
            dos::exit(0);
        }
        taeglich = true;
        automatik_still = true;
    } else if (argc > 2) {
        fehler_ausgeben("\nZu viele Parameter...\n");
        dos::exit(1);
    } else if (argc == 2) {
        const std::string arg = argv[1];
        if (arg == "/?" || arg == "?") {
            syntaxhelp();
            dos::exit(1);
        }
        if (arg != "/ini") {
            fehler_ausgeben("\n Falscher Parameter. [/?]\n");
            dos::exit(9);
        }
        ini_aufruf = true;
    }

    // The boot run counts from the hardware clock's second edge.
    if (!taeglich && !ini_aufruf) hwuhr_uebernahme(dos::clock_from_rtc());
    uhr_lesen(tag, zeit);
    uhr_daten_anfang();

    // Installed, both programs share one settings file in the state
    // directory from the first run on; the INI file there can still point
    // this program elsewhere.
    const std::string& pfad = dos::program_path();
    const std::string& zustand = dos::state_dir();
    if (zustand.empty()) {
        dat_name(pfad);
        inibefehl = programm_stamm(pfad) + ".INI";
    } else {
        befehl = zustand + "/taktwart.DAT";
        inibefehl = zustand + "/taktboot.INI";
    }
    ini_auswerten(ini_aufruf);

    // From reading the settings to the last save, no other program writes
    // them: two runs at once would correct the clock twice.
    if (!dat_sperren()) dat_besetzt();

    // Outside the group that shares the installed settings nothing can be
    // saved: the open error with that reason, before any window.
    if (!dos::gruppen_grund(befehl).empty()) fehlermeldung(befehl);
    if (dos::access(befehl, dos::access_read | dos::access_write) != 0) {
        // A file that is there but may not be written is no first run: the
        // open error and its reason, before any window.
        if (dos::access(befehl, dos::access_exists) == 0) {
            dos::access(befehl, dos::access_read | dos::access_write);  // for the reason
            fehlermeldung(befehl);
        }
        if (taeglich)
            taeglich_verschieben("keine Korrektur: noch keine Einstellungen, der nächste Start legt sie an"_cp437);
        oder_abbrechen(dat_anlegen());
    }
    oder_abbrechen(einlesen());
    werte_pruefen();

    if (oder_abbrechen(netzzeit_lauf())) dos::exit(1);

    UhrDaten& u = uhr_daten;
    if (manuell_faellig(tag.da_mon)) {
        if (taeglich && u.manuell == 1) {
            // Corrected as on any day; the schedule stays, so the next boot
            // run still offers the setting.
            journal_zusatz("das manuelle Stellen der Uhr ist fällig und bleibt dem nächsten Start"_cp437);
        } else {
            manuell_weiter(tag.da_mon);
            if (u.manuell == 1) manuell_stellen();
        }
    }
    if (u.grund_vk == 0 && u.grund_nk == 0) {
        if (taeglich)
            taeglich_verschieben(
                "keine Korrektur: der Korrekturwert fehlt, er wird beim nächsten Start abgefragt"_cp437);
        // No correction value yet: it takes effect from the next boot.
        oder_abbrechen(korrekturwert_fragen("Korrekturwert:         Sekunden"));
        dos::exit(1);
    }
    // A second run on the same day corrects nothing (the boot run's report
    // says so on the screen).
    if (taeglich) {
        if (oder_abbrechen(tagesdifferenz(u.gesterntag, u.gesternmon, u.gesternjahr)) == 0) {
            beenden = 1;
            journal_korrektur(Korrektur{});
            dos::exit(1);
        }
        // The weekday the boot run's report derives, for the save.
        oder_abbrechen(tag_kennung(u.gesternjahr, u.gesternmon, u.gesterntag, u.gesternwt));
    }

    oder_abbrechen(automatik(u.gesternmon, u.gesterntag, u.gesternjahr, datum_eingeben));
    dos::exit(1);
}
