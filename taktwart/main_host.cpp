#include <cstdint>

#include "platform/host/host.h"
#include "taktwart/taktwart.h"

// Drawn at build time by symbol_gen.
extern const int taktwart_symbol_seite;
extern const uint32_t taktwart_symbol[];

int main(int argc, char** argv) {
    dos::host::fenster_symbol(taktwart_symbol, taktwart_symbol_seite);
    // Started from a desktop menu, nobody reads standard output.
    dos::host::meldungen_im_fenster();
    return dos::host::host_main(argc, argv, taktwart_main);
}
