// What the software pixel work shares: the back-buffer format test and the 8-bit
// half-blend table.
#include <cstdio>

#include "game/platform/ddlayer.h"

BYTE BlendTable[65536] = {};

bool DDUsesBackBufferFormat(const DDSURFACEDATA* lpSD) { return lpSD == &sdBackBuffer && DDState.nWindowMode == 0; }

// Read in one piece; a short file leaves the rest of the table as it was.
bool DDLoadBlendTable(BYTE* lpTable, const char* lpPath) {
  if (lpD3DContext) return true;
  FILE* fp = std::fopen(lpPath ? lpPath : "", "rb");
  if (!fp) return false;
  std::fread(lpTable, 1, sizeof BlendTable, fp);
  std::fclose(fp);
  return true;
}
