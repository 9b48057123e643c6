// The key buffer that both machines feed (the real one from the terminal and
// the window, the sim from its script) and that getch and bioskey read. DOS
// codes; an extended key is held as 0 and then its scan code.
#pragma once

#include <cstddef>

namespace dos::tastenpuffer {

void ablegen(int code);
bool leer();
size_t anzahl();
// The code at the front, taken out.
int nehmen();
// bioskey(1)'s value for the key at the front: scan code high, character low.
// Only when the buffer is not empty.
int vorne();
void leeren();

}  // namespace dos::tastenpuffer
