// The messages that end a run.
#include "core/lauf/ende.h"

#include "core/lauf/journal.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "platform/cp437.h"
#include "platform/gruppe.h"

void manipuliert(const std::string& datei) {
    fehler_ausgeben("\nDie Datei %s wurde manipuliert, bitte überprüfen.\n"_cp437, dos::utf8_to_cp437(datei).c_str());
    dos::exit(9);
}

void fehlermeldung(const std::string& datei) {
    // The reason on the next line, in the journal on the same: for an
    // ordinary user outside the group that owns the installed settings that
    // one, with how to join it; otherwise the system's. The last line ends, so
    // that the shell's prompt starts on a line of its own.
    const std::string aussen = dos::gruppen_grund(datei);
    const char* grund = aussen.empty() ? dos::file_error() : aussen.c_str();
    if (grund != nullptr && *grund != '\0')
        fehler_ausgeben("\nFehler beim Öffnen der Datei %s.\n%s\n"_cp437, dos::utf8_to_cp437(datei).c_str(), grund);
    else
        fehler_ausgeben("\nFehler beim Öffnen der Datei %s.\n"_cp437, dos::utf8_to_cp437(datei).c_str());
    if (!aussen.empty()) dos::printf("%s\n", dos::gruppen_hinweis(datei).c_str());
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
    // A user outside the group may open no lock file: told that, with how
    // to join it, as for the settings file itself.
    if (!dos::gruppen_grund(befehl).empty()) fehlermeldung(befehl);
    const char* grund = dos::file_error();
    if (grund != nullptr && *grund != '\0') {
        fehler_ausgeben(
            "\nDie Sperrdatei %s kann nicht benutzt werden.\n%s\n"
            "Keine Korrektur; der nächste Start holt sie nach.\n"_cp437,
            dos::utf8_to_cp437(dos::lock_file(befehl)).c_str(), grund);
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
