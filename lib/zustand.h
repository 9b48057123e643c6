// The kits' program-wide state, all of it in this one header: what the number
// entries leave for their callers and the styles the widgets draw with. Each
// variable is written by the routine named beside it and read by its caller;
// everything else a kit keeps between calls (the clock faces' last hands, say)
// is private to its module. The shared logic's state is in core/programm.h.
#pragma once

#include <cstdint>

// ---- text kit (ein_aus.cpp) -------------------------------------------------------
// The number eing_vn accepted: the whole part and the fraction digits, each
// with the sign; an entry cancelled or left empty leaves them as they were.
// Read right after the entry by korrekturwert_fragen and by taktboot's time
// and date dialogs.
extern int16_t zahl_v, zahl_n;

// ---- graphics kit (g_ein_aus.cpp) ---------------------------------------------------
// The number _eing_int (_zahl_ie) or _eing_vn (_zahl_v, _zahl_n) accepted; a
// cancelled entry leaves them as they were. Read by taktwart's click handler
// and dialogs. The module's names begin with an underscore, which at global
// scope belongs to the compiler and its library: they live in a namespace.
namespace g_ein_aus {
extern int16_t _zahl_ie, _zahl_v, _zahl_n;
}  // namespace g_ein_aus

// ---- widget styles (schalter.cpp) ---------------------------------------------------
// Set by setbuttonstyle and setdisplaystyle, from (LIGHTGRAY, DARKGRAY, WHITE)
// and (WHITE, DARKGRAY) at the start; every button, display and switch box
// drawn afterwards uses them, and the clock faces erase their hands and digits
// in display_col.
extern int16_t button_col, button_rahmen, button_schatten;
extern int16_t display_col, display_rahmen;
