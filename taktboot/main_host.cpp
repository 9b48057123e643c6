/*
 * Runs taktboot_main through host_main and returns its result as status.
 */
#include "platform/host/host.h"
#include "taktboot/taktboot.h"

int main(int argc, char** argv) { return dos::host::host_main(argc, argv, taktboot_main); }
