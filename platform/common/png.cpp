// The framebuffer as a PNG file; shared by the simulated machine's dumps and
// by programs that draw a picture into a file.
#include "platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/grafik_intern.h"
#include "platform/graphics.h"

namespace dos {

// Needs no machine's screen: einschalten() sets up the fresh state and cleared picture that
// drawing works on, ready for write_png.
void graphics_offscreen() { grafik::einschalten(); }

namespace {

// One PNG of 8-bit samples: RGB (kanaele 3) or RGB with alpha (4).
bool png_schreiben(const std::string& path, int breite, int hoehe, int kanaele, const uint8_t* daten) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(f);
        return false;
    }
    // Built before setjmp, so the error return below still destroys it properly.
    std::vector<png_bytep> zeiger(static_cast<size_t>(hoehe));
    // With no error handlers given above, libpng reports a failure in any later call by jumping
    // back here; what was already written stays on disk.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    // Rows lie top down without padding: at 640 pixels RGB, row 2 starts at byte 2 * 640 * 3 =
    // 3840.
    for (int y = 0; y < hoehe; ++y)
        zeiger[y] = const_cast<png_bytep>(daten + static_cast<size_t>(y) * breite * kanaele);
    png_init_io(png, f);
    png_set_IHDR(png, info, breite, hoehe, 8, kanaele == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, zeiger.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    return std::fclose(f) == 0;
}

}  // namespace

bool write_png(const std::string& path) {
    std::vector<uint8_t> zeilen(static_cast<size_t>(SCREEN_W) * SCREEN_H * 3);
    uint8_t rgb[16][3];
    for (int i = 0; i < 16; ++i) palette_rgb(i, &rgb[i][0], &rgb[i][1], &rgb[i][2]);
    const uint8_t* fb = framebuffer();
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) {
        // The mask keeps the index inside the 16 colours: 0x1F gives entry 15.
        const uint8_t* c = rgb[fb[i] & 15];
        const size_t j = 3 * static_cast<size_t>(i);
        zeilen[j] = c[0];
        zeilen[j + 1] = c[1];
        zeilen[j + 2] = c[2];
    }
    return png_schreiben(path, SCREEN_W, SCREEN_H, 3, zeilen.data());
}

// rgba must hold width * height * 4 bytes; the size is not checked.
bool write_png_rgba(const std::string& path, int width, int height, const uint8_t* rgba) {
    return png_schreiben(path, width, height, 4, rgba);
}

}  // namespace dos
