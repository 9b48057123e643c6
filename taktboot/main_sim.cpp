/*
 * Runs taktboot_main on the simulated machine, with "./taktboot" as default path.
 */
#include "platform/sim/sim.h"
#include "taktboot/taktboot.h"

int main(int argc, char** argv) { return dos::sim::sim_main(argc, argv, taktboot_main, "./taktboot"); }
