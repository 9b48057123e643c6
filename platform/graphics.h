// Graphics services of the old run-time library's graphics layer, on a
// 640 x 480 framebuffer of 16 palette entries. One drawing implementation
// (platform/common) serves host and sim; the host shows the framebuffer in an
// SDL2 window, the sim writes PNG files.
#pragma once

#include <cstdint>

#include "platform/farben.h"  // the colours BLACK ... WHITE

namespace dos {

// graphresult() codes
enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grError = -11,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
};

enum graphics_drivers { DETECT = 0, VGA = 9 };
enum graphics_modes { VGAHI = 2 };

enum fonts { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, COMPLEX_FONT = 8, BOLD_FONT = 10 };
enum { HORIZ_DIR = 0, VERT_DIR = 1 };
enum { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum line_styles { SOLID_LINE = 0 };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

constexpr int MAXCOLORS = 15;

struct palettetype {
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};

struct textsettingstype {
    int font;
    int direction;
    int charsize;
    int horiz;
    int vert;
};

// The driver and the two stroked fonts, linked into the program.
struct bgi_driver;
struct bgi_font;
extern const bgi_driver EGAVGA_driver;
extern const bgi_font bold_font;
extern const bgi_font complex_font;

int registerbgidriver(const bgi_driver* driver);  // driver number, < 0 on error
int registerbgifont(const bgi_font* font);        // font number, < 0 on error

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
const char* grapherrormsg(int errorcode);
// Why the last initgraph failed, in the machine's own words: German, code page
// 437 (no display, say); "" where the machine gave no reason of its own.
const char* graphics_error();
void closegraph();

int getmaxx();
int getmaxy();
int getmaxcolor();

void getpalette(palettetype* palette);
void setrgbpalette(int colornum, int red, int green, int blue);  // 0..63 each
void setbkcolor(int color);

void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
void setlinestyle(int linestyle, unsigned pattern, int thickness);

void bar(int left, int top, int right, int bottom);
void fillpoly(int numpoints, const int* polypoints);
void fillellipse(int x, int y, int xradius, int yradius);
void line(int x1, int y1, int x2, int y2);
void arc(int x, int y, int stangle, int endangle, int radius);
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);

void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void gettextsettings(textsettingstype* texttypeinfo);
void outtextxy(int x, int y, const char* textstring);
void outtext(const char* textstring);
void moveto(int x, int y);
int getx();
int gety();
int textwidth(const char* textstring);
int textheight(const char* textstring);

void setviewport(int left, int top, int right, int bottom, int clip);
void clearviewport();

// ---- framebuffer access for presentation and tests ---------------------------
constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
const uint8_t* framebuffer();  // SCREEN_W * SCREEN_H palette indices
bool graphics_active();
// RGB (0..255) of palette index i as the adapter shows it now.
void palette_rgb(int index, uint8_t* r, uint8_t* g, uint8_t* b);
// Increments whenever a pixel or the palette changes; the host presents when it moved.
uint64_t frame_version();

}  // namespace dos
