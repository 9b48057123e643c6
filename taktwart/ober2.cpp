// TAKTWART, the graphical program: command line, settings file, the boot-time
// road "/a" in text mode, graphics set-up and the main loop of the settings
// screen.
#include "taktwart/ober2.h"

#include <cstdio>
#include <cstring>

#include "core/aufruf.h"
#include "core/kalender.h"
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
#include "lib/maus.h"
#include "lib/schalter.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/gruppe.h"
#include "taktwart/taktwart.h"

namespace {
int16_t manuelldirekt = 0;  // 1 when "/a" found a manual setting due
int16_t errorcode = 0;      // last graphics result, tested by grafik_error
}  // namespace

// ---- shared screen state ---------------------------------------------------------
uint8_t aenderung = 0;
int16_t textnr = 0;
int16_t infoleer = 0;
int16_t maus_taste = 0;
int16_t system_einst = 0;
int16_t zeitdirekt = 0;
bool datum_bestaetigen = false;
int16_t max_x = 639, max_y = 479;
int16_t x = 0, y = 0;
char msg_1[80];

namespace {
// The corrected time crossed midnight to a day that cannot be set directly:
// the settings screen asks for the date instead (automatik's date dialog).
int16_t datum_am_bildschirm() {
    dos::clrscr();
    return -1;
}
}  // namespace

void grafik_error() {
    if (errorcode < 0) {
        dos::closegraph();
        fehler_ausgeben("Graphics error: %s\n", dos::grapherrormsg(errorcode));
        // Where the machine says why (no display), its German reason ends the
        // message, and no key is waited for: the message stays on the
        // terminal, and where there is none nobody could press one. (The
        // journal has it from the platform already.)
        if (*dos::graphics_error() != '\0') {
            dos::printf("%s\n", dos::graphics_error());
            dos::exit(1);
        }
        dos::printf("Press any key...");
        dos::getch();
        dos::exit(1);
    }
}

void schrift_laden(const dos::bgi_font* font) {
    errorcode = static_cast<int16_t>(dos::registerbgifont(font));
    grafik_error();
}

void syntaxhelp() {
    dos::clrscr();
    logo1();
    dos::printf("\n\n Parameter: /[? a t d]\n");
    dos::printf(
        "\n /?\t... diese Hilfe.\n\n /a\t... zur Benutzung in der AUTOEXEC.BAT.\n\n"
        " /t /d\t... die Systemuhr u. -datum kann jederzeit neu gesetzt werden.\n\n"
        " Aufruf zum Programmieren: ohne Parameter.\n");
}

namespace {

// The Linux usage (--help): options, DOS parameters, exit codes, the man page.
void aufruf_hilfe() {
    dos::printf("%s",
                "Aufruf:\n"
                " taktwart [OPTION]\n"
                " taktwart [/a | /t | /d | /?]\n"
                "\n"
                "Der Einstellbildschirm von TAKTWART (640 x 480, 16 Farben, Maus): die\n"
                "Korrekturwerte, die Sommer- und Winterzeit, das Stellen der Uhr von Hand, die\n"
                "Abweichung zur Mittagszeit, Uhrzeit und Datum des Systems.\n"
                "\n"
                "Optionen:\n"
                " -h, --help        diese Hilfe\n"
                " -V, --version     die Version\n"
                "\n"
                "DOS-Parameter:\n"
                " /a                der Lauf beim Start im Textmodus, wie taktboot\n"
                " /t                öffnet den Bildschirm gleich mit dem Stellen der Uhrzeit\n"
                " /d                öffnet den Bildschirm gleich mit dem Stellen des Datums\n"
                " /?                die Hilfe im Stil von DOS\n"
                "\n"
                "Ende-Code:\n"
                " 0  der Bildschirm wurde beendet; --help, --version\n"
                " 1  der Lauf mit /a ist zu Ende, der Korrekturwert wurde erfragt; keine\n"
                "    Anzeige, keine Maus; /?, zu viele DOS-Parameter\n"
                " 2  falscher Aufruf einer Option\n"
                " 9  Datei- oder Uhrfehler, besetzte Einstellungen, falscher DOS-Parameter\n"
                "\n"
                "Weitere Informationen finden Sie in taktwart(8).\n"_cp437);
}

}  // namespace

// Seven entries get the program's own colours; each is applied to the
// hardware colour its entry maps to. The code names the entries, so that on
// this screen BLACK is the teal background, BROWN the cream of the value fields
// and LIGHTBLUE the panels' grey.
void farben_setzen() {
    static const struct {
        int eintrag, r, g, b;
    } farben[] = {
        {dos::BLACK, 5, 45, 45},       // teal
        {dos::GREEN, 0, 60, 45},       // sea green
        {dos::CYAN, 60, 25, 0},        // orange
        {dos::RED, 60, 0, 40},         // pink
        {dos::BROWN, 60, 60, 45},      // cream
        {dos::LIGHTGRAY, 44, 44, 44},  // the buttons' grey
        {dos::LIGHTBLUE, 45, 46, 47},  // the panels' grey, a shade lighter
    };
    dos::palettetype pal;
    dos::getpalette(&pal);
    for (const auto& f : farben) dos::setrgbpalette(pal.colors[f.eintrag], f.r, f.g, f.b);
    dos::setbkcolor(dos::BLACK);
}

namespace {

void grafik_einrichten() {
    errorcode = static_cast<int16_t>(dos::registerbgidriver(&dos::EGAVGA_driver));
    grafik_error();
    schrift_laden(&dos::bold_font);
    schrift_laden(&dos::complex_font);

    int treiber = dos::DETECT, modus = 0;
    dos::initgraph(&treiber, &modus, "");
    errorcode = static_cast<int16_t>(dos::graphresult());
    grafik_error();
    dos::settextjustify(dos::LEFT_TEXT, dos::TOP_TEXT);

    if (!mouse_init()) {
        fehler_ausgeben("Erforderliche Maus-Hardware/Software ist nicht installiert.\n");
        dos::exit(1);
    }
    mouse_set(layout::zeiger_anfang);

    farben_setzen();

    max_x = static_cast<int16_t>(dos::getmaxx());
    max_y = static_cast<int16_t>(dos::getmaxy());
    setdisplaystyle(dos::BROWN, dos::DARKGRAY);
    bildaufbau();
}

// Opens the time (2) or the date (3) dialog without a click: the click
// handler first switches "Systemeinstellungen" on, then runs the dialog.
void dialog_direkt(int16_t welcher) {
    zeitdirekt = 1;
    linke_maustaste();
    zeitdirekt = welcher;
    mouse_show();
    zeitanzeige();
    linke_maustaste();
    zeitdirekt = 0;
}

// "/a" found a manual setting due: the interval text and the marker in the
// help area, before the time dialog opens.
void manuell_hinweis() {
    mouse_hide();
    dos::setfillstyle(dos::SOLID_FILL, dos::LIGHTRED);
    manuell_text(msg_1, sizeof msg_1);
    outtextxy(layout::hilfe_kurz_2, msg_1);
    dos::fillpoly(3, layout::faellig_dreieck);
    mouse_show();
}

// The boot road set the calendar's date with the corrected time and saved
// the run; the dialog only confirmed it (or set and saved another date).
void boot_datum_sichern() {
    datum_bestaetigen = false;
    dos::getdate(&tag);
    tagdatum_anzeigen(layout::datum_feld);
}

}  // namespace

int taktwart_main(int argc, char** argv) {
    programm_setzen(Programm::graphik);
    if (argc >= 2 && linux_option(argv[1])) {
        // The Linux conventions beside the DOS ones: one option, nothing after it.
        const bool hilfe = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
        const bool version = std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0;
        if (!hilfe && !version) return option_unbekannt("taktwart", argv[1]);
        if (argc > 2) return argument_zu_viel("taktwart", argv[2]);
        if (hilfe)
            aufruf_hilfe();
        else
            dos::printf("%s\n", version_zeile("taktwart").c_str());
        return 0;
    }
    if (argc > 2) {
        fehler_ausgeben("\nZu viele Parameter...\n");
        return 1;
    }
    const char* argument = argc == 2 ? argv[1] : nullptr;
    if (argument && (std::strcmp(argument, "/?") == 0 || std::strcmp(argument, "?") == 0)) {
        syntaxhelp();
        return 1;
    }
    if (argument && std::strcmp(argument, "/a") != 0 && std::strcmp(argument, "/t") != 0 &&
        std::strcmp(argument, "/d") != 0) {
        fehler_ausgeben("\n Falscher Parameter. [/?]\n");
        return 9;
    }
    bool boot = argument && std::strcmp(argument, "/a") == 0;
    bool zeit_dialog = argument && std::strcmp(argument, "/t") == 0;
    bool datum_dialog = argument && std::strcmp(argument, "/d") == 0;

    // The boot road counts from the hardware clock's second edge.
    if (boot) hwuhr_uebernahme(dos::clock_from_rtc());
    uhr_lesen(tag, zeit);
    uhr_daten_anfang();
    // Installed, both programs share one settings file in the state directory.
    if (dos::state_dir().empty())
        dat_name(dos::program_path());
    else
        befehl = dos::state_dir() + "/taktwart.DAT";
    // The boot road holds the settings from reading them to its save, as
    // the direct program does.
    if (boot && !dat_sperren()) dat_besetzt();
    // Outside the group that shares the installed settings nothing can be
    // saved, and a file that is there but may not be written is no first
    // run: the open error and its reason, before any window.
    if (!dos::gruppen_grund(befehl).empty()) fehlermeldung(befehl);
    if (dos::access(befehl, dos::access_read | dos::access_write) != 0) {
        if (dos::access(befehl, dos::access_exists) == 0) {
            dos::access(befehl, dos::access_read | dos::access_write);  // for the reason
            fehlermeldung(befehl);
        }
        oder_abbrechen(dat_anlegen());
    }
    oder_abbrechen(einlesen());
    werte_pruefen();

    // Manual-setting schedule: while it is off, a due month rolls on silently
    // and is stored with the next save.
    bool faellig = manuell_faellig(tag.da_mon);
    if (faellig && uhr_daten.manuell == 0) manuell_weiter(tag.da_mon);

    if (boot && oder_abbrechen(netzzeit_lauf())) return 1;
    if (boot) {
        if (uhr_daten.manuell == 1 && faellig) {
            journal_zeile("keine Korrektur: das manuelle Stellen der Uhr war fällig"_cp437);
            manuelldirekt = 1;
        } else if (uhr_daten.grund_vk == 0 && uhr_daten.grund_nk == 0) {
            oder_abbrechen(korrekturwert_fragen("Korrekturwert:        Sekunden"));
            return 1;
        } else {
            const Lauf lauf = oder_abbrechen(
                automatik(uhr_daten.gesternmon, uhr_daten.gesterntag, uhr_daten.gesternjahr, datum_am_bildschirm));
            if (lauf != Lauf::datum_eingeben) return 1;
            // The date is confirmed by hand: the screen opens as with "/d".
            datum_dialog = true;
            datum_bestaetigen = true;
        }
    }

    // The settings screen holds no lock; each of its saves takes it. Its
    // hand settings have no summary line to add a note to.
    if (boot) dat_freigeben();
    journal_ohne_zusammenfassung();
    grafik_einrichten();

    if (manuelldirekt == 1) manuell_hinweis();
    if (zeit_dialog || manuelldirekt == 1) {
        dialog_direkt(2);
        textnr = 0;
        infoleer = 1;
    } else if (datum_dialog) {
        dialog_direkt(3);
        if (boot) boot_datum_sichern();
    }
    if (manuelldirekt == 1) {
        manuell_weiter(tag.da_mon);
        mouse_hide();
        intervall();
        oder_abbrechen(uhr_gestellt ? speichern() : einstellungen_speichern());
        speich_anzeige(0);
        mouse_show();
    }

    beenden = 0;
    while (beenden != 1) {
        mouse_show();
        mausposition();
        linke_maustaste();
    }
    dos::closegraph();
    return 0;
}
