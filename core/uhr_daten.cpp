// The settings record, its DAT file and the program-wide state of both programs.
#include "core/uhr_daten.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "core/dat_lesen.h"
#include "core/journal.h"
#include "core/sowi.h"
#include "lib/fenster.h"
#include "platform/gruppe.h"

UhrDaten uhr_daten;
dos::time zeit{};
dos::date tag{};
int16_t wochentag = 0;
char msg[80];
std::string befehl;
int16_t xpos = 0, ypos = 0;
int16_t beenden = 0;

const char logo_text[] = " TAKTWART      Version 4.00";

void logo1() { dos::cputs(logo_text); }

void uhr_daten_anfang() {
    uhr_daten = UhrDaten{};
    uhr_daten.so_ende = tag.da_year >= 1996 ? 10 : 9;
}

std::string programm_stamm(const std::string& programmpfad) {
    const size_t n = programmpfad.size();
    if (n >= 4) {
        const char* e = programmpfad.c_str() + n - 4;
        auto gross = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (e[0] == '.' && gross(e[1]) == 'E' && gross(e[2]) == 'X' && gross(e[3]) == 'E')
            return programmpfad.substr(0, n - 4);
    }
    return programmpfad;
}

void dat_name(const std::string& programmpfad) { befehl = programm_stamm(programmpfad) + ".DAT"; }

void dat_anlegen() {
    // Nothing has been read yet: the new file starts from the initial values.
    uhr_daten_anfang();
    ypos = fenster_platz(12);
    fenster(1, ypos + 1, 80, ypos + 12, 10, 3, 2);
    dos::gotoxy(4, ypos + 3);
    if (programm == Programm::direkt)
        dos::cputs("Willkommen zum Programm TAKTWART.EXE (Direkt-Version).");
    else
        dos::cputs("Willkommen zum Programm TAKTWART.EXE (Graphik-Version).");

    // The file exists from here on; when it cannot be created or written,
    // speichern below ends the start with the open error.
    const int fd = ::open(befehl.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd >= 0) ::close(fd);

    // Only determines the next switch-over day; the automatic stays off.
    uhr_daten.sw_automatik = 1;
    sowi();
    uhr_daten.sw_automatik = 0;

    speichern();

    dos::window(4, ypos + 5, 76, ypos + 11);
    dos::cprintf("Die Datei %s wurde erzeugt, \n\rund die aktuellen Daten darin abgespeichert. "
                 "Zur einwandfreien Funktion  darf diese Datei nicht ver\x84" "ndert werden! "
                 "Notfalls ist die Datei zu\n\rl\x94" "schen, damit die Standardwerte wieder "
                 "hergestellt werden k\x94" "nnen.\n\r\n\r--- Taste ---",
                 dos::utf8_to_cp437(befehl).c_str());
    dos::window(1, 1, 80, 25);
    dos::gotoxy(1, ypos + 13);
    if (programm == Programm::direkt)
        dos::printf("\nHinweis: vgl. /? bzw. /ini zur gemeinsamen DAT-Datei.\n");
    dos::getch();
}

void einlesen() {
    std::FILE* f = lesedatei_oeffnen(befehl);
    if (f == nullptr) fehlermeldung(befehl);
    const DatLesen ergebnis = dat_lesen(f, uhr_daten);
    std::fclose(f);
    if (ergebnis == DatLesen::manipuliert) manipuliert(befehl);
    if (ergebnis == DatLesen::lesefehler) fehlermeldung(befehl);
}

void werte_pruefen() {
    UhrDaten& u = uhr_daten;
    if (u.grund_vk < -9999 || u.grund_vk > 9999) u.grund_vk = 0;
    if (u.grund_nk < -9 || u.grund_nk > 9) u.grund_nk = 0;
    if (u.kw_zus < -9999 || u.kw_zus > 9999) u.kw_zus = 0;
    if (u.gesternwt < 0 || u.gesternwt > 7) u.gesternwt = 0;
    if (u.monintervall < 1 || u.monintervall > 12) u.monintervall = 1;
    if (u.monstellen < 1 || u.monstellen > 12) {
        int m = u.gesternmon + 1;
        if (m > 12) m -= 12;
        u.monstellen = static_cast<int16_t>(m);
    }
    // Any time of day is a reference: a clock set at 8:00 or at midnight keeps it.
    if (u.sync_std < 0 || u.sync_std > 23 || u.sync_min < 0 || u.sync_min > 59) {
        u.sync_std = 12;
        u.sync_min = 0;
    }
    if (u.swtag < 23 || u.swtag > 31 || (u.swmon != 3 && u.swmon != 9 && u.swmon != 10) || u.swjahr < 1990)
        u.swkenn = 0;
    if (u.so_ende != 9 && u.so_ende != 10) u.so_ende = tag.da_year >= 1996 ? 10 : 9;
    u.kw_grund = static_cast<float>(u.grund_vk + u.grund_nk * 0.1);
}

std::string dat_text() {
    const UhrDaten& u = uhr_daten;
    char puffer[1024];
    std::snprintf(puffer, sizeof puffer,
                  "Zeit                %d %d %d \r\n"
                  "Datum               %d %d %d \r\n"
                  "Wochentag           %d \r\n"
                  "Umstelltag          %d %d %d \r\n"
                  "sw-Kennung          %d \r\n"
                  "Sommermonat         %d \r\n"
                  "Automatik.ein/aus   %d \r\n"
                  "Manuell-Intervall   %d \r\n"
                  "Manuell-Monat       %d \r\n"
                  "Manuell.ein/aus     %d \r\n"
                  "Grundwert           %d %d \r\n"
                  "Zusatzwert          %d \r\n"
                  "Abweichung.ein/aus  %d \r\n"
                  "Ref.Stunde/Minute   %d %d \r\n"
                  "Ohne.Anzeige        %d \r\n",
                  zeit.ti_hour, zeit.ti_min, zeit.ti_sec, tag.da_day, tag.da_mon, tag.da_year, wochentag,
                  u.swtag, u.swmon, u.swjahr, u.swkenn, u.so_ende, u.sw_automatik, u.monintervall, u.monstellen,
                  u.manuell, u.grund_vk, u.grund_nk, u.kw_zus, u.sync, u.sync_std, u.sync_min, u.ohneanz);
    return puffer;
}

void speichern() {
    // Replaced as a whole, never truncated first; a write-protected file
    // refuses the save like the open for writing did.
    if (!dos::replace_file(befehl, dat_text())) fehlermeldung(befehl);
}

// An ordinary user outside the group that owns the installed settings learns
// how to join it.
static void gruppen_hinweis_zeigen(const std::string& datei) {
    const std::string hinweis = dos::gruppen_hinweis(datei);
    if (!hinweis.empty()) dos::printf("\n%s", hinweis.c_str());
}

void manipuliert(const std::string& datei) {
    fehler_ausgeben("\nDie Datei %s wurde manipuliert, bitte \x81" "berpr\x81" "fen.\n",
                dos::utf8_to_cp437(datei).c_str());
    dos::exit(9);
}

void fehlermeldung(const std::string& datei) {
    fehler_ausgeben("\nFehler beim \x99" "ffnen der Datei %s.", dos::utf8_to_cp437(datei).c_str());
    gruppen_hinweis_zeigen(datei);
    dos::exit(9);
}

void uhr_stellen_fehler() {
    const char* grund = dos::clock_error();
    if (grund == nullptr || *grund == '\0') grund = "Die Systemuhr konnte nicht gestellt werden.";
    fehler_ausgeben("\n%s\n", grund);
    dos::exit(9);
}
