/*
 * Starts the graphical program on the simulated platform, whose result becomes the exit status.
 */
#include "platform/sim/sim.h"
#include "taktwart/taktwart.h"

int main(int argc, char** argv) { return dos::sim::sim_main(argc, argv, taktwart_main, "./taktwart"); }
