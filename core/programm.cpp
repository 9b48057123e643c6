// The program-wide state of the model part.
#include "core/programm.h"

UhrDaten uhr_daten;
dos::time zeit{};
dos::date tag{};
int16_t wochentag = 0;
char msg[80];
std::string befehl;
