// The framebuffer as a PNG file, palette-mapped to RGB as the adapter shows
// it; and graphics without a screen, for programs that only draw a picture.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

// Writes the 640 x 480 framebuffer to path. false when the file could not be written.
bool write_png(const std::string& path);
// An RGBA picture of width x height pixels (an icon) to path.
bool write_png_rgba(const std::string& path, int width, int height, const uint8_t* rgba);
// Graphics on, on the framebuffer alone: no window is opened (a picture that
// goes straight into a PNG file).
void graphics_offscreen();

}  // namespace dos
