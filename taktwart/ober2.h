// The graphical program's shared routines, and its program-wide state: all of
// it in this one header. Each note says who writes the variable and who relies
// on it. The state of the shared logic (uhr_daten, zeit, tag, msg, beenden, ...)
// is in core/programm.h, the kits' (the entry results, the widget styles) in
// lib/zustand.h; the rest is private to its module (the palette strip's
// paleinaus in klick.cpp, the typed time in dialoge.cpp, the drift display's
// last second in uhrzeit.cpp, "/a"'s manuelldirekt in ober2.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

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

// ---- screen (bild.cpp) -----------------------------------------------------------
void bildaufbau();
void logo();
void display_sowi();
void tagdatum_anzeigen(const Rechteck& feld);
void anzeige_swtag();
void intervall();
void aend_anzeige();
void speich_anzeige(int loeschen);
// The base value as the field shows it: "-%3d,%1d" for -0,x, else "%4d,%1d".
void grundwert_text(char* ziel, std::size_t groesse);
// Clears a rectangle to the background colour (viewport, clear, full screen back).
void flaeche_loeschen(const Rechteck& r);
// The program's picture (window and menu icon): the settings screen's analog
// clock face, in its colours, as a square of the given side at (lks, oben),
// the hands at the time the clock reads.
void uhr_symbol(int lks, int oben, int seite);

// ---- hover help (hilfe.cpp) ------------------------------------------------------
// When a control is on the screen, for the hover help and the click table.
enum Bedingung { immer, bei_manuell, bei_system, bei_sync };
bool bedingung_gilt(Bedingung b);
void mausposition();
void smile();
void hilfe_loeschen();  // empty help area in the display style

// ---- click handling (klick.cpp) --------------------------------------------------
void linke_maustaste();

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
