#pragma once
// The graphical program as a callable entry; main_host.cpp and main_sim.cpp run it.
int taktwart_main(int argc, char** argv);
