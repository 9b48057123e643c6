// The settings screen's geometry: one rectangle type, one hit test and the
// rectangle of every control, named once for drawing, clicking and the hover
// help alike, and the point where each of the screen's texts begins.
#pragma once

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

// Whether the point lies in the rectangle, edges included.
constexpr bool in(const Rechteck& r, int px, int py) {
    return px >= r.lks && px <= r.rts && py >= r.oben && py <= r.unten;
}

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

namespace layout {

// The one graphics mode is 640 x 480: getmaxx() and getmaxy() of it, the
// values max_x and max_y hold.
constexpr int bild_rts = 639, bild_unten = 479;

// ---- top: logo, summer/winter time, date, palette strip, clocks ------------------
constexpr Rechteck logo_feld{10, 20, 200, 55};  // hover help only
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
constexpr Rechteck einstell_tafel{0, 115, 355, 385};

// Base and extra value: title, the cream field and the two arrow buttons. A
// click on an arrow counts from its own half, the line between the two (135,
// 185) belongs to neither; the hover help covers both arrows as one column.
constexpr Rechteck grundwert_titel{5, 120, 245, 150};
constexpr Rechteck grundwert_feld{250, 120, 325, 150};
constexpr Rechteck grundwert_hoch{330, 120, 350, 135};
constexpr Rechteck grundwert_runter{330, 135, 350, 150};
constexpr Rechteck grundwert_hoch_klick{330, 120, 350, 134};
constexpr Rechteck grundwert_runter_klick{330, 136, 350, 150};
constexpr Rechteck grundwert_pfeile{330, 120, 350, 150};
// The value inside the field, where it is typed too, and "Sekunden" below it.
constexpr Punkt grundwert_zahl{262, 130};
constexpr Punkt grundwert_einheit{255, 156};
constexpr Rechteck zusatzwert_titel{5, 170, 245, 200};
constexpr Rechteck zusatzwert_feld{250, 170, 325, 200};
constexpr Rechteck zusatzwert_hoch{330, 170, 350, 185};
constexpr Rechteck zusatzwert_runter{330, 185, 350, 200};
constexpr Rechteck zusatzwert_hoch_klick{330, 170, 350, 184};
constexpr Rechteck zusatzwert_runter_klick{330, 186, 350, 200};
constexpr Rechteck zusatzwert_pfeile{330, 170, 350, 200};
constexpr Punkt zusatzwert_zahl{278, 180};

// The switches: title, button and the lamp beside it.
constexpr Rechteck automatik_titel{5, 220, 245, 240};
constexpr Rechteck automatik_knopf{250, 220, 330, 240};
constexpr Rechteck automatik_lampe{334, 222, 350, 238};
constexpr Rechteck sommerende_titel{5, 260, 245, 280};
constexpr Rechteck sommerende_knopf{250, 260, 270, 280};
constexpr Rechteck sommerende_feld{270, 260, 350, 280};
constexpr Rechteck manuell_titel{5, 300, 245, 320};
constexpr Rechteck manuell_knopf{250, 300, 330, 320};
constexpr Rechteck manuell_lampe{334, 302, 350, 318};
constexpr Rechteck system_titel{5, 340, 245, 360};
constexpr Rechteck system_knopf{250, 340, 330, 360};
constexpr Rechteck system_lampe{334, 342, 350, 358};

// The row of system settings below "Systemeinstellungen".
constexpr Rechteck system_leiste{5, 362, 350, 380};
constexpr Rechteck zeit_knopf{5, 362, 75, 380};
constexpr Rechteck datum_knopf{75, 362, 145, 380};
constexpr Rechteck palette_knopf{145, 362, 215, 380};
constexpr Rechteck drift_knopf{215, 362, 285, 380};
constexpr Rechteck meldung_knopf{285, 362, 350, 380};

// The lower panel: change marker, "Beenden" and its save prompt.
constexpr Rechteck beenden_tafel{0, 385, 355, 435};
constexpr Rechteck aenderung_feld{5, 390, 205, 400};
constexpr Rechteck beenden_knopf{250, 412, 350, 432};
constexpr Rechteck speichern_abbrechen{5, 412, 100, 432};
constexpr Rechteck speichern_ja{110, 412, 170, 432};
constexpr Rechteck speichern_nein{180, 412, 240, 432};
// "Änderungen: " or "Speichern:  " and the bar behind it, then the prompt "speichern?".
constexpr Punkt aenderung_text{15, 392};
constexpr Punkt aenderung_balken{115, 392};
constexpr Punkt speichern_frage{215, 392};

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

}  // namespace layout
