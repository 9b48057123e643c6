// The times the text screens print, at the text cursor.
#pragma once

// "H:MM:SS " (hour right-aligned in two columns, one blank after) at the
// cursor, which it leaves behind the blank.
void zeitanzeigeot(int std, int min, int sec);
// Reads the clock's time into `zeit` (core/programm.h) and prints it as
// zeitanzeigeot does.
void anzeigeot();
// The running clock: prints anzeigeot at the same place over and over until a
// key is waiting (the key stays in the buffer), with the cursor hidden
// meanwhile and shown again at the end.
void anzeigemt();
