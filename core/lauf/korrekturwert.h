// The prompt for a missing correction value, asked at boot by both programs.
#pragma once

#include "core/abbruch.h"

// Asks for the correction value in a text window below the cursor
// (fenster_platz; ypos is its) and saves it into grund_vk/grund_nk of
// uhr_daten with einstellungen_speichern (the last run stays); Escape leaves
// it missing, so that the next start asks again, and waits for a key. A
// journal line says which. `zeile` is the label line,
// "Korrekturwert:" and "Sekunden" around the entry (each program spaces it its
// own way). Leaves the cursor below the window; the caller ends the run. Fails
// as einstellungen_speichern does.
[[nodiscard]] Abbruch korrekturwert_fragen(const char* zeile);
