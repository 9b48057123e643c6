/*
 * Passes the command line straight to taktdrift_main and returns its status.
 */
#include "taktdrift/taktdrift.h"

int main(int argc, char** argv) { return taktdrift_main(argc, argv); }
