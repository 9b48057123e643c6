// The prompt for a missing correction value, asked at boot by both programs.
#pragma once

#include "core/abbruch.h"

// Asks for the correction value in a text window and saves it; Escape leaves
// it missing, so that the next start asks again. `zeile` is the label line,
// "Korrekturwert:" and "Sekunden" around the entry (each program spaces it its
// own way). Leaves the cursor below the window; the caller ends the run. Fails
// as einstellungen_speichern does.
[[nodiscard]] Abbruch korrekturwert_fragen(const char* zeile);
