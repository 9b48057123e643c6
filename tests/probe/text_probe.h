// The text probe (text_probe.cpp), the same program on both machines.
#pragma once

int text_probe(int argc, char** argv);
