/*
 * Hands text_probe to the host machine, whose result becomes the exit status.
 */
#include "platform/host/host.h"
#include "tests/probe/text_probe.h"

int main(int argc, char** argv) { return dos::host::host_main(argc, argv, text_probe); }
