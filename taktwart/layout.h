// The settings screen's geometry: one rectangle type, one hit test and the
// rectangle of every control, named once for drawing, clicking and the hover
// help alike, and the point where each of the screen's texts begins.
#pragma once

#include "lib/maus.h"
#include "lib/schalter.h"
#include "lib/uhren.h"
#include "platform/graphics.h"

// Corners inclusive, as the graphics calls take them.
struct Rechteck {
    int lks, oben, rts, unten;
};

// Where a text begins: its top left corner, as outtextxy and moveto take it
// (the screen keeps LEFT_TEXT, TOP_TEXT).
struct Punkt {
    int x, y;
};

// No rectangle: nothing lies in it.
constexpr Rechteck keins{0, 0, -1, -1};

// Whether the point lies in the rectangle, edges included.
constexpr bool in(const Rechteck& r, int px, int py) {
    return px >= r.lks && px <= r.rts && py >= r.oben && py <= r.unten;
}

// The centre, where the pointer is put on a dialog's default button.
constexpr Punkt mitte(const Rechteck& r) { return {(r.lks + r.rts) / 2, (r.oben + r.unten) / 2}; }

// The kit's and the graphics library's calls on a named rectangle.
inline void button(const Rechteck& r, const char* text, int ein) { button(r.lks, r.oben, r.rts, r.unten, text, ein); }

inline void button_ot(const Rechteck& r, int ein) { button_ot(r.lks, r.oben, r.rts, r.unten, ein); }

inline void display(const Rechteck& r, const char* text) { display(r.lks, r.oben, r.rts, r.unten, text); }

inline void display_ot(const Rechteck& r) { display_ot(r.lks, r.oben, r.rts, r.unten); }

inline void schalt_kasten(const Rechteck& r, int farbe) { schalt_kasten(r.lks, r.oben, r.rts, r.unten, farbe); }

inline void hilfe_button(const Rechteck& r) { hilfe_button(r.lks, r.oben, r.rts, r.unten); }

inline void palette(const Rechteck& r, int einaus, int rahmen) {
    palette(r.lks, r.oben, r.rts, r.unten, einaus, rahmen);
}

inline void digitaluhr(const Rechteck& r) { digitaluhr(r.lks, r.oben, r.rts, r.unten); }

inline void analoguhr(const Rechteck& r) { analoguhr(r.lks, r.oben, r.rts, r.unten); }

inline void bar(const Rechteck& r) { dos::bar(r.lks, r.oben, r.rts, r.unten); }

inline void outtextxy(const Punkt& p, const char* text) { dos::outtextxy(p.x, p.y, text); }

inline void moveto(const Punkt& p) { dos::moveto(p.x, p.y); }

inline void mouse_set(const Punkt& p) { mouse_set(p.x, p.y); }

namespace layout {

// The one graphics mode is 640 x 480: getmaxx() and getmaxy() of it, the
// values max_x and max_y hold.
constexpr int bild_rts = 639, bild_unten = 479;

// ---- top: logo, summer/winter time, date, palette strip, clocks ------------------
constexpr Rechteck logo_feld{10, 20, 200, 55};  // hover help only
constexpr Punkt zeiger_anfang{200, 30};         // the pointer when the screen opens
constexpr Punkt logo_titel{10, 5};              // "TAKTWART"; its shadow one pixel right and down
constexpr Punkt logo_version{260, 5};
constexpr Rechteck sowi_feld{0, 65, 175, 95};
constexpr Rechteck datum_feld{180, 65, 440, 95};
constexpr Rechteck palette_streifen{0, 100, 440, 110};
constexpr Rechteck uhr_rahmen{445, 0, bild_rts, 110};
constexpr Rechteck digitaluhr_feld{450, 75, bild_rts - 5, 95};
constexpr Rechteck analoguhr_feld{450, 5, bild_rts - 5, 105};
// The pointer is hidden here, where it would cover the clock's hands.
constexpr Rechteck zifferblatt{480, 0, bild_rts - 35, 105};

// ---- the settings panel on the left ------------------------------------------------
// A column of rows from y 120: the value rows, 30 high, one every 50 pixels,
// then the switch rows, 20 high, one every 40; below the last of them the row
// of system settings. A new row is named in its list where it goes: the rows
// below it, the panel and the lower panel move down with it.
enum Wertzeilen { grundwert_zeile, zusatzwert_zeile, wertzeilen };
enum Schalterzeilen { automatik_zeile, sommerende_zeile, manuell_zeile, system_zeile, schalterzeilen };
constexpr int zeilen_anfang = 120;
constexpr int wertzeilen_abstand = 50, schalterzeilen_abstand = 40;
constexpr int zeile_oben(Wertzeilen z) { return zeilen_anfang + wertzeilen_abstand * z; }
constexpr int zeile_oben(Schalterzeilen z) { return zeile_oben(wertzeilen) + schalterzeilen_abstand * z; }

// The title at the left of a row, a raised button.
constexpr Rechteck zeilen_titel(int oben, int hoehe) { return {5, oben, 245, oben + hoehe}; }

// A value row: title, the cream field and the two arrow buttons, as drawn.
// A click on an arrow counts from its own half: the line between the two
// belongs to neither, while the hover help covers both as one column. Inside
// the field the point where the number stands (and is typed), its last digit
// at x 310 whatever its width; below the field its unit.
struct Wertzeile {
    Rechteck titel, feld, hoch, runter, hoch_klick, runter_klick;
    Punkt zahl, einheit;
};
constexpr Wertzeile wertzeile(Wertzeilen z, int zahl_x) {
    const int o = zeile_oben(z);
    return {.titel = zeilen_titel(o, 30),
            .feld = {250, o, 325, o + 30},
            .hoch = {330, o, 350, o + 15},
            .runter = {330, o + 15, 350, o + 30},
            .hoch_klick = {330, o, 350, o + 14},
            .runter_klick = {330, o + 16, 350, o + 30},
            .zahl = {zahl_x, o + 10},
            .einheit = {255, o + 36}};
}
constexpr Wertzeile grundwert = wertzeile(grundwert_zeile, 262);    // "-%3d,%1d" or "%4d,%1d"
constexpr Wertzeile zusatzwert = wertzeile(zusatzwert_zeile, 278);  // "%4d"

// A switch row: title, the "ein"/"aus" button and the lamp beside it.
constexpr Rechteck schalter_knopf(int oben) { return {250, oben, 330, oben + 20}; }
constexpr Rechteck schalter_lampe(int oben) { return {334, oben + 2, 350, oben + 18}; }
constexpr int automatik_oben = zeile_oben(automatik_zeile);
constexpr Rechteck automatik_titel = zeilen_titel(automatik_oben, 20);
constexpr Rechteck automatik_knopf = schalter_knopf(automatik_oben);
constexpr Rechteck automatik_lampe = schalter_lampe(automatik_oben);
// "Sommerzeit - Ende" has a » button and the month beside it instead.
constexpr int sommerende_oben = zeile_oben(sommerende_zeile);
constexpr Rechteck sommerende_titel = zeilen_titel(sommerende_oben, 20);
constexpr Rechteck sommerende_knopf{250, sommerende_oben, 270, sommerende_oben + 20};
constexpr Rechteck sommerende_feld{270, sommerende_oben, 350, sommerende_oben + 20};
constexpr int manuell_oben = zeile_oben(manuell_zeile);
constexpr Rechteck manuell_titel = zeilen_titel(manuell_oben, 20);
constexpr Rechteck manuell_knopf = schalter_knopf(manuell_oben);
constexpr Rechteck manuell_lampe = schalter_lampe(manuell_oben);
constexpr int system_oben = zeile_oben(system_zeile);
constexpr Rechteck system_titel = zeilen_titel(system_oben, 20);
constexpr Rechteck system_knopf = schalter_knopf(system_oben);
constexpr Rechteck system_lampe = schalter_lampe(system_oben);

// The row of system settings below "Systemeinstellungen", its buttons from
// left to right. Two neighbours share their edge column; the left one takes
// the pointer there, but the column between "Datum" and "Palette" takes the
// press for "Palette" (and the help for "Datum").
constexpr int leiste_oben = system_oben + 22, leiste_unten = leiste_oben + 18;
constexpr Rechteck system_leiste{5, leiste_oben, 350, leiste_unten};
constexpr Rechteck zeit_knopf{5, leiste_oben, 75, leiste_unten};
constexpr Rechteck datum_knopf{75, leiste_oben, 145, leiste_unten};
constexpr Rechteck datum_klick{75, leiste_oben, 144, leiste_unten};
constexpr Rechteck palette_knopf{145, leiste_oben, 215, leiste_unten};
constexpr Rechteck drift_knopf{215, leiste_oben, 285, leiste_unten};
constexpr Rechteck meldung_knopf{285, leiste_oben, 350, leiste_unten};

constexpr Rechteck einstell_tafel{0, zeilen_anfang - 5, 355, leiste_unten + 5};

// The lower panel below it: change marker, "Beenden" and its save prompt.
constexpr int beenden_oben = einstell_tafel.unten;
constexpr Rechteck beenden_tafel{0, beenden_oben, 355, beenden_oben + 50};
constexpr Rechteck aenderung_feld{5, beenden_oben + 5, 205, beenden_oben + 15};
constexpr Rechteck beenden_knopf{250, beenden_oben + 27, 350, beenden_oben + 47};
constexpr Rechteck speichern_abbrechen{5, beenden_oben + 27, 100, beenden_oben + 47};
constexpr Rechteck speichern_ja{110, beenden_oben + 27, 170, beenden_oben + 47};
constexpr Rechteck speichern_nein{180, beenden_oben + 27, 240, beenden_oben + 47};
// "Änderungen: " or "Speichern:  " and the bar behind it, then the prompt "speichern?".
constexpr Punkt aenderung_text{15, beenden_oben + 7};
constexpr Punkt aenderung_balken{115, beenden_oben + 7};
constexpr Punkt speichern_frage{215, beenden_oben + 7};

// ---- the panels on the right ---------------------------------------------------------
constexpr Rechteck drift_tafel{360, 115, bild_rts, 225};
// The figures: the pointer is hidden over them while they are redrawn.
constexpr Rechteck drift_werte{500, 120, bild_rts - 5, 220};
constexpr Rechteck sync_knopf{550, 130, bild_rts - 30, 150};
constexpr Rechteck drift_hilfe{bild_rts - 25, 130, bild_rts - 5, 150};
constexpr Rechteck drift_max_feld{550, 155, bild_rts - 5, 170};
constexpr Rechteck drift_stunde_feld{550, 175, bild_rts - 5, 190};
constexpr Rechteck drift_jetzt_feld{550, 205, bild_rts - 5, 220};
// The labels, the reference time and "vor" or "nach" in the sentence
// "d.h. die Uhr geht ... Sekunden".
constexpr Punkt drift_referenz_text{370, 120};
constexpr Punkt drift_referenz{500, 120};
constexpr Punkt drift_abweichung_text{370, 140};
constexpr Punkt drift_max_text{370, 158};
constexpr Punkt drift_stunde_text{370, 178};
constexpr Punkt drift_richtung_text{370, 195};
constexpr Punkt drift_richtung{514, 195};
constexpr Punkt drift_sekunden_text{562, 195};
constexpr Punkt drift_jetzt_text{370, 208};

constexpr Rechteck umstelltag_tafel{410, 230, bild_rts, 273};
constexpr Rechteck umstelltag_feld{480, 248, 580, 268};
constexpr Punkt umstelltag_titel{450, 237};

// The manual setting's schedule. The hover help of the month button lies
// three pixels right of the button and its click.
constexpr Rechteck manuell_tafel{410, 280, bild_rts, 350};
constexpr Rechteck stellmonat_feld{510, 300, bild_rts - 5, 320};
constexpr Rechteck stellmonat_knopf{485, 300, 505, 320};
constexpr Rechteck stellmonat_hilfe{488, 300, 508, 320};
constexpr Rechteck intervall_feld{510, 328, 540, 348};
constexpr Rechteck intervall_knopf{545, 328, 565, 348};
// "nächstes manuelles Stellen", "im", "Intervall", the interval's number and
// "Monat" or "Monate".
constexpr Punkt stellen_titel{420, 287};
constexpr Punkt stellmonat_text{420, 307};
constexpr Punkt intervall_text{420, 335};
constexpr Punkt intervall_zahl{518, 335};
constexpr Punkt intervall_einheit{575, 335};

// ---- dialogs below them ----------------------------------------------------------------
// Time dialog: the choice, then the three fields of a typed time.
constexpr Rechteck zeit_tafel{410, 360, bild_rts, 430};
constexpr Rechteck zeiteingabe_knopf{420, 370, 520, 390};
constexpr Rechteck runden_knopf{420, 400, 520, 420};
constexpr Rechteck stunde_feld{450, 380, 480, 400};
constexpr Rechteck minute_feld{520, 380, 550, 400};
constexpr Rechteck sekunde_feld{590, 380, 620, 400};
// The title, the fields' labels and where each field's typing begins; beside
// the choice, the three lines of "Abbrechen rechte Maustaste".
constexpr Punkt zeit_titel{420, 367};
constexpr Punkt stunde_text{420, 385};
constexpr Punkt minute_text{490, 385};
constexpr Punkt sekunde_text{560, 385};
constexpr Punkt stunde_eingabe{455, 387};
constexpr Punkt minute_eingabe{525, 387};
constexpr Punkt sekunde_eingabe{595, 387};
constexpr Punkt abbrechen_hinweis_1{540, 380};
constexpr Punkt abbrechen_hinweis_2{540, 390};
constexpr Punkt abbrechen_hinweis_3{540, 400};

// Date dialog: three fields, then the whole date shown over them.
constexpr Rechteck datum_tafel{380, 360, bild_rts, 432};
constexpr Rechteck tag_feld{424, 380, 454, 400};
constexpr Rechteck monat_feld{498, 380, 528, 400};
constexpr Rechteck jahr_feld{580, 380, 630, 400};
constexpr Rechteck neues_datum_feld{385, 380, bild_rts - 5, 400};
constexpr Punkt datum_titel{420, 367};
constexpr Punkt tag_text{390, 385};
constexpr Punkt monat_text{464, 385};
constexpr Punkt jahr_text{538, 385};
constexpr Punkt tag_eingabe{429, 387};
constexpr Punkt monat_eingabe{503, 387};
constexpr Punkt jahr_eingabe{585, 387};

// "Abbrechen" and "Starten" (time) or "Übernehmen" (date) of the two dialogs.
constexpr Rechteck abbrechen_knopf{415, 408, 515, 428};
constexpr Rechteck bestaetigen_knopf{525, 408, 625, 428};

// The boot-message dialog behind "Meldg.".
constexpr Rechteck meldung_tafel{360, 360, bild_rts, 430};
constexpr Rechteck meldung_ok{600, 405, 630, 425};
// Its option boxes below the row of values: "aus", then one for each second
// of delay under its digit, three characters (24 pixels) apart. The pointer
// starts at the box of 0 seconds, one step right for each second set.
constexpr Rechteck meldung_aus{370, 410, 380, 420};
constexpr int meldung_abstand = 24;
constexpr Rechteck meldung_sekunden(int n) { return {452 + meldung_abstand * n, 410, 462 + meldung_abstand * n, 420}; }
constexpr Punkt meldung_zeiger{457, 419};  // on the box of 0 seconds
// "Korrektur-" "Meldung", "Parameter /a", "Verzögerung" and the row of values.
constexpr Punkt meldung_text_1{365, 375};
constexpr Punkt meldung_text_2{365, 385};
constexpr Punkt meldung_parameter{500, 368};
constexpr Punkt meldung_verzoegerung{472, 390};
constexpr Punkt meldung_werte{365, 400};

// ---- the help area at the bottom -----------------------------------------------------
// Emptied, it starts one row higher than it is first drawn.
constexpr Rechteck hilfe_flaeche{0, 440, bild_rts, bild_unten};
constexpr Rechteck hilfe_leer{0, bild_unten - 40, bild_rts, bild_unten};
// Its lines: three for a long text, two (or one) for a shorter one; "/a"'s
// note of a due manual setting takes the second short line.
constexpr Punkt hilfe_zeile_1{10, bild_unten - 32};
constexpr Punkt hilfe_zeile_2{10, bild_unten - 22};
constexpr Punkt hilfe_zeile_3{10, bild_unten - 12};
constexpr Punkt hilfe_kurz_1{10, bild_unten - 30};
constexpr Punkt hilfe_kurz_2{10, bild_unten - 20};
// The notes beside the lines: typing into the value fields, "ADDIERT", and
// the exit's text beside the smile.
constexpr Punkt hilfe_direkteingabe_grundwert{430, bild_unten - 22};
constexpr Punkt hilfe_direkteingabe_zusatzwert{410, bild_unten - 12};
constexpr Punkt hilfe_addiert{106, bild_unten - 12};
constexpr Punkt hilfe_beenden{300, bild_unten - 15};
// The smile at the left end: the face, its eyes, and the mouth as two arcs,
// the second two pixels higher and one wider.
constexpr Punkt laecheln_mitte{25, bild_unten - 20};
constexpr int laecheln_radius = 17;
constexpr Punkt laecheln_auge_links{19, bild_unten - 25}, laecheln_auge_rechts{31, bild_unten - 25};
constexpr int laecheln_auge_radius = 3;
constexpr Punkt laecheln_mund_2{25, bild_unten - 22};
constexpr int laecheln_mund_von = 210, laecheln_mund_bis = 330;  // degrees
constexpr int laecheln_mund_radius = 10;
// "/a"'s marker of a due manual setting, right of its note: a triangle, the
// x and y of its three corners.
constexpr int faellig_dreieck[] = {500, bild_unten - 34, 450, bild_unten - 4, 550, bild_unten - 4};

// The left column must end above the help area: a new row needs room there.
static_assert(beenden_tafel.unten < hilfe_flaeche.oben, "the left column runs into the help area");

}  // namespace layout
