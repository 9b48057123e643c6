// A small program on the graphics layer and the mouse driver, for the run of
// the real window under Xvfb and for measurements. Built for both machines.
#pragma once

// Shows the current frame at once (the real window); nullptr on the sim.
extern void (*probe_praesentieren)();

int gfx_probe(int argc, char** argv);
