// Texts that must not compile: a character code page 437 lacks stops the
// conversion. Compiled once per case by CTest (-DFALL=n); case 0 is the text
// that does compile, so that a wrong command line cannot pass for an error.
#include "platform/cp437.h"

#if FALL == 0
constexpr auto& text = "fällig ▲ » ß"_cp437;
constexpr char zeichen = u'█'_cp437;
#elif FALL == 1
constexpr auto& text = "10 €"_cp437;  // the euro sign came after the PC
#elif FALL == 2
constexpr auto& text = "f\x81r"_cp437;  // already code page 437: converted twice
#elif FALL == 3
constexpr auto& text = "fa\u0308llig"_cp437;  // a and a combining diaeresis, not ä
#elif FALL == 4
constexpr char zeichen = u'€'_cp437;
#endif
