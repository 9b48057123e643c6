#pragma once
// The direct program as a callable entry; main_host.cpp and main_sim.cpp run it.
int taktboot_main(int argc, char** argv);
