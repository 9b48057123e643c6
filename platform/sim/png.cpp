// The simulated machine's screen: graphics mode needs no hardware, and the
// framebuffer leaves the machine as PNG files (platform/common/png.cpp). The
// mouse pointer is not part of the picture.
#include <string>

#include "platform/common/grafik_intern.h"
#include "platform/graphics.h"
#include "platform/png.h"
#include "platform/sim/sim.h"

namespace dos {

void initgraph(int* graphdriver, int* graphmode, [[maybe_unused]] const char* pathtodriver) {
    if (!grafik::initgraph_pruefen(graphdriver, graphmode)) return;
    grafik::initgraph_einschalten(graphdriver, graphmode);
}

void closegraph() { grafik::ausschalten(); }

namespace sim {

bool write_png(const std::string& path) { return dos::write_png(path); }

bool write_png_rgba(const std::string& path, int width, int height, const uint8_t* rgba) {
    return dos::write_png_rgba(path, width, height, rgba);
}

}  // namespace sim

}  // namespace dos
