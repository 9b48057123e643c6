/*
 * Runs the graphics probe on the simulator; callers must null-check the hook.
 */
#include "platform/sim/sim.h"
#include "tests/probe/gfx_probe.h"

void (*probe_praesentieren)() = nullptr;

int main(int argc, char** argv) { return dos::sim::sim_main(argc, argv, gfx_probe, "./gfx-probe"); }
