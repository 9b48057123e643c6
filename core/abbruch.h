// How the shared logic fails. A platform service returns whether it worked,
// with its reason (file_error, clock_error); a routine of the kits or of the
// shared logic reports what keeps the run from going on to its caller; only a
// program's main module ends the run, with abbrechen or one of the other
// messages of core/lauf/ende.h.
#pragma once

// What ends the run, as a routine of the shared logic reports it to its
// caller. The routine returns it at once, having done nothing after the
// failure; the main module passes it on or ends the run with abbrechen
// (core/lauf/ende.h), which writes the message named here and exits with
// that code.
enum class Abbruch {
    keiner,
    datum_falsch,   // the system date lies before the last run's: "Das Datum der Uhr ist falsch eingestellt", code 1
    manipuliert,    // `befehl` holds what no program writes: manipuliert(befehl)
    lesefehler,     // `befehl` cannot be opened or read: fehlermeldung(befehl), with file_error's reason
    schreibfehler,  // `befehl` cannot be written: the same message
    besetzt,        // another program keeps the settings locked: dat_besetzt()
    geaendert,      // another program has corrected the file since this run read it: code 9
    uhr,            // the clock refused the new time or date: uhr_stellen_fehler()
    umstellung,     // the switch-over month is neither 9 nor 10: code 9 without a message
    parameter,      // grund_vk and grund_nk differ in sign (automatik said so on the screen): code 9
};

// A routine's value, or why it has none: `wert` counts only while `abbruch` is
// Abbruch::keiner.
template <class T>
struct [[nodiscard]] Ergebnis {
    T wert{};
    Abbruch abbruch = Abbruch::keiner;
};
