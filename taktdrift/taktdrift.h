// taktdrift: learns the clock's base and extra values from the record of
// corrections and hand settings. The program as a callable entry; the host
// and the sim build each add a tiny main.
#pragma once

int taktdrift_main(int argc, char** argv);
