#include "game/platform/surfacetable.h"

#include <cstdio>

#include "common/report.h"

// Row 0 is fixed here for the layer alone; the game data fills every row as its globals are made.
DDSURFACEDEF SurfaceDef[SURFACE_COUNT] = {
    {PALETTE_BITMAP_PATH, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
};
DDSURFACEDATA SurfaceData[SURFACE_COUNT];

DDSURFACEDEF EmptySurfaceDef(int nWidth, int nHeight, int bColorKey, int nMemory) {
  DDSURFACEDEF def = {};
  FormatBounded(def.szPath, sizeof def.szPath, "%s", DD_EMPTY_SURFACE_PATH);
  def.bColorKey = bColorKey;
  def.nMemory = nMemory;
  def.nWidth = nWidth;
  def.nHeight = nHeight;
  return def;
}

DDSURFACEDEF FileSurfaceDef(const char* lpPath, int bColorKey, int nMemory) {
  DDSURFACEDEF def = {};
  FormatBounded(def.szPath, sizeof def.szPath, "%s", lpPath ? lpPath : "");
  def.bColorKey = bColorKey;
  def.nMemory = nMemory;
  return def;
}
