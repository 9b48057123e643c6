// The program-wide state of both programs and the messages that end a run.
#include "core/programm.h"

#include "core/journal.h"
#include "core/uhr_daten.h"
#include "platform/cp437.h"
#include "platform/gruppe.h"

dos::time zeit{};
dos::date tag{};
int16_t wochentag = 0;
char msg[80];
std::string befehl;
int16_t xpos = 0, ypos = 0;
int16_t beenden = 0;
bool uhr_gestellt = false;

const char logo_text[] = " TAKTWART      Version 4.00";

void logo1() { dos::cputs(logo_text); }

void manipuliert(const std::string& datei) {
    fehler_ausgeben("\nDie Datei %s wurde manipuliert, bitte überprüfen.\n"_cp437, dos::utf8_to_cp437(datei).c_str());
    dos::exit(9);
}

// An ordinary user outside the group that owns the installed settings learns
// how to join it.
static void gruppen_hinweis_zeigen(const std::string& datei) {
    const std::string hinweis = dos::gruppen_hinweis(datei);
    if (!hinweis.empty()) dos::printf("\n%s", hinweis.c_str());
}

void fehlermeldung(const std::string& datei) {
    // The system's reason on the next line, in the journal on the same.
    const char* grund = dos::file_error();
    if (grund != nullptr && *grund != '\0')
        fehler_ausgeben("\nFehler beim Öffnen der Datei %s.\n%s"_cp437, dos::utf8_to_cp437(datei).c_str(), grund);
    else
        fehler_ausgeben("\nFehler beim Öffnen der Datei %s."_cp437, dos::utf8_to_cp437(datei).c_str());
    gruppen_hinweis_zeigen(datei);
    dos::exit(9);
}

void uhr_stellen_fehler() {
    // The save prepared for the new time is not made: the old file stays.
    speichern_verwerfen();
    const char* grund = dos::clock_error();
    if (grund == nullptr || *grund == '\0') grund = "Die Systemuhr konnte nicht gestellt werden.";
    fehler_ausgeben("\n%s\n", grund);
    dos::exit(9);
}

void dat_besetzt() {
    // A lock that cannot be taken at all (a file system that cannot lock, a
    // lock file nobody here may open) ends the run as a busy one, with the
    // reason.
    const char* grund = dos::file_error();
    if (grund != nullptr && *grund != '\0') {
        fehler_ausgeben(
            "\nDie Sperrdatei %s kann nicht benutzt werden.\n%s\n"
            "Keine Korrektur; der nächste Start holt sie nach.\n"_cp437,
            dos::utf8_to_cp437(dos::lock_file(befehl)).c_str(), grund);
        gruppen_hinweis_zeigen(befehl);
        dos::exit(9);
    }
    fehler_ausgeben(
        "\nDie Datei %s wird gerade von einem anderen Programm geändert.\n"
        "Keine Korrektur; der nächste Start holt sie nach.\n"_cp437,
        dos::utf8_to_cp437(befehl).c_str());
    dos::exit(9);
}

void abbrechen(Abbruch grund) {
    switch (grund) {
        case Abbruch::datum_falsch:
            fehler_ausgeben("\n Das Datum der Uhr ist falsch eingestellt. Bitte kontrollieren ...\n");
            dos::exit(1);
        case Abbruch::manipuliert:
            manipuliert(befehl);
        case Abbruch::lesefehler:
        case Abbruch::schreibfehler:
            fehlermeldung(befehl);
        case Abbruch::besetzt:
            dat_besetzt();
        case Abbruch::geaendert:
            fehler_ausgeben(
                "\nDie Datei %s wurde inzwischen von einem anderen Programm geändert.\n"
                "Keine Korrektur; der nächste Start holt sie nach.\n"_cp437,
                dos::utf8_to_cp437(befehl).c_str());
            dos::exit(9);
        case Abbruch::uhr:
            uhr_stellen_fehler();
        case Abbruch::keiner:  // not a reason: no caller passes it
        case Abbruch::umstellung:
        case Abbruch::parameter:
            break;
    }
    dos::exit(9);
}
