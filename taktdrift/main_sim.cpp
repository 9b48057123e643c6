/*
 * Hands taktdrift_main to the simulator's sim_main as the program to run.
 */
#include "platform/sim/sim.h"
#include "taktdrift/taktdrift.h"

int main(int argc, char** argv) { return dos::sim::sim_main(argc, argv, taktdrift_main, "./taktdrift"); }
