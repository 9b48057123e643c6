/*
 * Linked in place of the host main to run text_probe simulated.
 */
#include "platform/sim/sim.h"
#include "tests/probe/text_probe.h"

int main(int argc, char** argv) { return dos::sim::sim_main(argc, argv, text_probe, "./text-probe"); }
