/*
 * Runs the graphics probe on the host machine, with SDL presenting its frames.
 */
#include "platform/host/host.h"
#include "platform/host/sdl_fenster.h"
#include "tests/probe/gfx_probe.h"

void (*probe_praesentieren)() = dos::host::sdl::praesentieren;

int main(int argc, char** argv) { return dos::host::host_main(argc, argv, gfx_probe); }
