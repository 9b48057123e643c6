// The graphical program's shared routines, and its program-wide state: all of
// it in this one header. Each note says who writes the variable and who relies
// on it. The state of the shared logic (uhr_daten, zeit, tag, msg, beenden, ...)
// is in core/programm.h, the kits' (the entry results, the widget styles) in
// lib/zustand.h; the rest is private to its module (the palette strip's
// paleinaus in klick.cpp, the typed time in dialoge.cpp, the drift display's
// last second in uhrzeit.cpp, "/a"'s manuelldirekt in ober2.cpp).
#pragma once

#include <cstdint>
#include <span>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"

// ---- shared screen state ---------------------------------------------------------
// 1 while unsaved changes are marked: aend_anzeige sets it; speich_anzeige
// clears it, and so does cancelling the save prompt, so that the marker is
// drawn again. prog_beenden asks "speichern?" only while it is set.
extern uint8_t aenderung;
// The hover help: the text shown in the help area (0 = none known) and whether
// the area holds something. mausposition keeps both; whatever else writes into
// the help area (a refused clock setting, the start-up after the time dialog
// of "/t" or "/a") sets infoleer = 1 and textnr = 0, so that the next hover
// clears it first.
extern int16_t textnr;
extern int16_t infoleer;
// The click latch: 1 once the current press has been acted on. Every action
// sets it; mausposition clears it while no button is down, and the dialogs'
// own loops test it, so that one press triggers one action.
extern int16_t maus_taste;
// 1 while the "Systemeinstellungen" row is shown: the click handler switches
// it, the screen and the hover help show and offer that row's buttons by it.
extern int16_t system_einst;
// A click without the mouse (0 = none): the start-up's "/t", "/d" and "/a" set
// 1 (switch "Systemeinstellungen" on), then 2 (time dialog) or 3 (date dialog)
// and call the click handler, which runs the action the number names.
extern int16_t zeitdirekt;

// Set by "/a" when its correction crossed midnight onto a day the date dialog
// confirms: the clock has the calendar's date and the run is saved already,
// so accepting that same date sets and saves nothing (datum_uebernehmen); the
// dialog clears it.
extern bool datum_bestaetigen;
// getmaxx() and getmaxy() of the graphics mode, set at graphics set-up; the
// help area's texts and the exit's mouse range are placed from them.
extern int16_t max_x, max_y;
// The pointer position as last read (mausposition and the dialogs' loops): the
// click handler and the dialogs hit-test it.
extern int16_t x, y;
// The graphical program's own 80-character text buffer: the date display, the
// switch day and the interval format their texts in it.
extern char msg_1[80];

// ---- start-up and main loop (ober2.cpp) -------------------------------------------
void grafik_error();
void schrift_laden(const dos::bgi_font* font);
void syntaxhelp();
void farben_setzen();  // the program's palette and background colour

// ---- the controls of the settings screen (klick.cpp) -----------------------------
// When a control is on the screen. The part of the screen that shows it draws
// it then: bildaufbau the controls that are always there, the
// "Systemeinstellungen" switch, the schedule panel (intervall) and the drift
// panel (synchronbild) theirs. Only then does it show its help and act.
enum Bedingung { immer, bei_manuell, bei_system, bei_sync };
bool bedingung_gilt(Bedingung b);

// One line of a help text: where it begins, its colour and the text.
struct Hilfezeile {
    Punkt ort;
    int farbe;
    const char* text;
};
// A help text in the help area, the smile first where it has one. textnr holds
// its number while it is shown: controls that show one text share it.
struct Hilfe {
    int16_t nr;
    bool laecheln;
    Hilfezeile zeilen[4];  // the first without a text ends them
};

// One control of the settings screen: a row of the table that the screen is
// drawn from and that the hover help and the click handler look up.
struct Bedienelement {
    // Where it is drawn. Its help shows there and a press there selects it,
    // unless `zeiger` or `klick` names another rectangle for that.
    Rechteck feld;
    Bedingung bedingung;
    const Hilfe* hilfe;
    void (*zeichnen)() = nullptr;  // draws it as it stands; nullptr: drawn with another row or panel
    void (*aktion)() = nullptr;    // the press; nullptr: it only shows its help
    Rechteck zeiger = keins;
    Rechteck klick = keins;
    // A press that selects it while its condition does not hold runs this
    // (nullptr: nothing); no later row is tried.
    void (*sonst)() = nullptr;
    int16_t direkt = 0;       // the start-up's zeitdirekt that selects it without a press
    bool rechts = false;      // any right press not yet acted on selects it
    Hilfezeile hinweis = {};  // a line its help adds over this control alone
};
// The controls in test order: the first row under the pointer counts, for its
// help and for a press, even when its condition does not hold. Two rows
// overlap in a line at most, the edge column that two neighbours share.
std::span<const Bedienelement> bedienelemente();
constexpr const Rechteck& zeigerfeld(const Bedienelement& e) { return e.zeiger.rts < e.zeiger.lks ? e.feld : e.zeiger; }
constexpr const Rechteck& klickfeld(const Bedienelement& e) { return e.klick.rts < e.klick.lks ? e.feld : e.klick; }
// The click handler: the first row the press (or zeitdirekt) selects runs its
// action; with none, the press counts as handled (maus_taste = 1).
void linke_maustaste();

// ---- screen (bild.cpp) -----------------------------------------------------------
void bildaufbau();
// Draws the controls of one part of the screen, as they stand, in table order.
void elemente_zeichnen(Bedingung b);
void logo();
void display_sowi();
void tagdatum_anzeigen(const Rechteck& feld);
void anzeige_swtag();
void intervall();
void aend_anzeige();
void speich_anzeige(int loeschen);
// Clears a rectangle to the background colour (viewport, clear, full screen back).
void flaeche_loeschen(const Rechteck& r);
// The program's picture (window and menu icon): the settings screen's analog
// clock face, in its colours, as a square of the given side at (lks, oben),
// the hands at the time the clock reads.
void uhr_symbol(int lks, int oben, int seite);

// ---- hover help (hilfe.cpp) ------------------------------------------------------
void mausposition();
void smile();
void hilfe_loeschen();  // empty help area in the display style

// ---- time and date dialogs (dialoge.cpp) -----------------------------------------
void zeitauswahl();
int16_t neuezeit();
int16_t neuesdatum();
// Shows in the help area that the system refused to set the clock.
void stellfehler_anzeigen();
// Two lines in red and black in the help area until a button or a key.
void hinweis_anzeigen(const char* zeile1, const char* zeile2);
// Another program keeps the settings locked, or the lock cannot be taken
// (dos::file_error says why): nothing was saved.
void besetzt_anzeigen();
// The date dialog's panel with its labels and empty fields (click handler, Sync).
void datum_panel();

// ---- drift display (drift.cpp) ---------------------------------------------------
void synchronbild();
void synchron();
int16_t synchronstart();  // 0 = clock moved, -1 = the system refused

// ---- exit, save prompt, boot-message options (beenden.cpp) -----------------------
void maustasteCR();
void prog_beenden();
void ohneanz_auswahl();
void meldung_auswahl();  // the dialog behind "Meldg."

// ---- live clocks (uhrzeit.cpp) -----------------------------------------------------
void zeitanzeige();
