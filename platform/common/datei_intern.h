// What the two machines share of the file services beyond platform/dos.h.
#pragma once

namespace dos::datei {

// Called before each write of a file service; a non-zero result is the error
// that write fails with. The host leaves it empty; the sim uses it for
// --disk-full and --kill-at-write.
extern int (*vor_dem_schreiben)();

// Removes the temporary file of every save that was prepared and neither
// committed nor abandoned; called on the way out of the program.
void offene_verwerfen();

}  // namespace dos::datei
