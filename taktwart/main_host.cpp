#include "platform/host/host.h"
#include "taktwart/taktwart.h"

int main(int argc, char** argv) { return dos::host::host_main(argc, argv, taktwart_main); }
