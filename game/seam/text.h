// Text drawing with the game's fonts (0 small, 1 middle, 2 large) as game code asks
// for it. The Windows forward to the layer's fonts comes with them; native builds
// link the null back end.
#pragma once

#include "common/report.h"

struct DDSURFACEDATA;

enum { FONT_SMALL = 0, FONT_MIDDLE = 1, FONT_LARGE = 2 };

// A text window box with the text inside; a width or height of 0 fits the text.
int DrawFontWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* lpText);

// The drawing calls of the game's fonts by number, as Font::Draw, Font::DrawF and
// Font::DrawWindow of the layer draw them: text broken at "\n" at (x, y); a window box.
// FontDrawWindowF is the window box with the formatted text inside (Font::DrawTextWindow,
// no margin).
int FontDraw(int nFont, DDSURFACEDATA* lpSD, int x, int y, const char* lpText);
int FontDrawF(int nFont, DDSURFACEDATA* lpSD, int x, int y, const char* lpFormat, ...) KORVANE_PRINTF(5, 6);
void FontDrawWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight);
void FontDrawWindowF(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* lpFormat, ...)
    KORVANE_PRINTF(7, 8);
