// Shared state and routines of the graphical program's modules.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"

// ---- shared screen state ---------------------------------------------------------
extern uint8_t aenderung;     // 1 while unsaved changes are marked
extern int16_t textnr;        // hover text shown in the help area, 0 = none known
extern int16_t infoleer;      // 0 = help area blank, 1 = holds something
extern int16_t maus_taste;    // 1 once the current press has been acted on
extern int16_t system_einst;  // 1 while the "Systemeinstellungen" row is shown
extern int16_t zeitdirekt;    // direct-action request to the click handler (0..3)
extern int16_t max_x, max_y;
extern int16_t x, y;  // pointer position as last read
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
// Another program keeps the settings locked: nothing was saved.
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
