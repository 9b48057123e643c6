// The schedule of the manual setting of the clock.
#pragma once

bool manuell_faellig(int monat_jetzt);       // due test for the current month
void manuell_weiter(int monat_jetzt);        // monstellen = month + monintervall, wrapped
void manuell_text(char* ziel, int groesse);  // "Automatisches Stellen der Uhr ..."
