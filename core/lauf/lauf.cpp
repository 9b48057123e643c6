// The program-wide state of the boot run's part, and the banner.
#include "core/lauf/lauf.h"

#include "platform/dos.h"

namespace {
Programm g_programm = Programm::direkt;
}  // namespace

void programm_setzen(Programm p) { g_programm = p; }

Programm programm() { return g_programm; }

const char logo_text[] = " TAKTWART      Version 4.00";

void logo1() { dos::cputs(logo_text); }

int16_t xpos = 0, ypos = 0;
bool uhr_gestellt = false;
int16_t beenden = 0;
bool automatik_still = false;
