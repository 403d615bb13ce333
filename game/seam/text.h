// Text drawing with the game's fonts (0 small, 1 middle, 2 large) as game code asks
// for it. The Windows forward to the layer's fonts comes with them; native builds
// link the null back end.
#pragma once

struct DDSURFACEDATA;

enum { FONT_SMALL = 0, FONT_MIDDLE = 1, FONT_LARGE = 2 };

// The font's window box alone, of that size at (x, y).
void FontDrawWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight);

// A text window box with the text inside; a width or height of 0 fits the text.
int DrawFontWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* lpText);
