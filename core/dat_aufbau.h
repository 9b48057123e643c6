// The DAT file's fifteen lines, once: the label word, the record's fields
// on the line in their order, and which fields a save takes over together.
// The reader, the writer, a save's merge and taktdrift's take-over all
// follow this table.
#pragma once

#include <cstdint>
#include <string>

#include "core/datensatz.h"

struct DatZeile {
    const char* wort;  // the label, padded to 20 columns when written
    int anzahl;        // values on the line (1..3)
    int16_t UhrDaten::*felder[3];
    // Lines of one group are taken over together by a save that merges its
    // changes onto the file; 0: the last run (lines 1..3), which a run writes
    // as a whole or not at all.
    int gruppe;
};

// The fifteen lines in the file's order; a constant table, the groups
// numbered 0..11 in that order.
constexpr int dat_zeilen_anzahl = 15;
extern const DatZeile dat_zeilen[dat_zeilen_anzahl];

// Line z of the record u as the programs write it: the label padded to 20
// columns, each value followed by one blank, CR LF. Pure.
std::string dat_zeile_text(const DatZeile& z, const UhrDaten& u);
// The line (0-based) that holds the field, -1 when none does. Pure.
int dat_zeile_von(int16_t UhrDaten::*feld);
