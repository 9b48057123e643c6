// Whole files read at once (the record, the DAT file before it is rewritten).
#pragma once

#include <string>

// Appends the whole file to `inhalt`; false when it cannot be opened for
// reading (or is no plain file) or a read fails.
bool datei_lesen(const std::string& pfad, std::string& inhalt);
