// The game's surface table: definition rows filled once before DDInit, and the
// records the layer creates from them.
#pragma once

#include "game/platform/ddtypes.h"

enum {
  SURFACE_PALETTE = 0  // the palette bitmap: colour table and transparent colour
};

#define PALETTE_BITMAP_PATH "bmp\\plt\\Palette.bmp"

extern DDSURFACEDATA SurfaceData[SURFACE_COUNT];

// Row for an empty surface of the given size.
DDSURFACEDEF EmptySurfaceDef(int nWidth, int nHeight, int bColorKey, int nMemory);
// Row for a bitmap file.
DDSURFACEDEF FileSurfaceDef(const char* lpPath, int bColorKey, int nMemory);
