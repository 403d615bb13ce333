// The rows of the game's surface table, the twin rows that stand for another row in
// the Direct3D back end, and the rows each scene makes when it starts.
#pragma once

#include "game/seam/surfacedef.h"

enum {
  SURFACE_DEBUG = 1,
  SURFACE_WORLD_BACK = 54,        // the world-map scene names its picture here
  SURFACE_STAGE_BACK_FIRST = 55,  // 55 to 62: the stage's background pictures
  SURFACE_STAGE_BACK_LAST = 62,
  DIGIT_SURFACES = 3,  // one digit strip per font
  TWIN_LINKS = 22
};

DDSURFACEDEF SetSurfaceDef(const char* lpName, int bColorKey, int nMemory, int bSystemMemTexture, int bShareLinked,
                           int bLoadOption, int bOptional, int nMirrorWidth, int nMirrorHeight, int nWidth,
                           int nHeight);

// SURFACE_COUNT rows, in index order.
void BuildSurfaceTable(DDSURFACEDEF* lpTable);
// DIGIT_SURFACES rows.
void BuildDigitSurfaceTable(DDSURFACEDEF* lpTable);

// A twin row and the row whose surface it stands for.
struct SURFACELINK {
  int nTwin;
  int nOwner;
};
extern const SURFACELINK TwinSurfaceLinks[TWIN_LINKS];

// Table rows made together, for DDCreateTableSurfaces.
struct SURFACELIST {
  const int* lpIndex;
  int nCount;
};
extern const SURFACELIST StartupSurfaces;
extern const SURFACELIST StageSurfaces;
extern const SURFACELIST TitleSurfaces;
extern const SURFACELIST OptionSurfaces;
extern const SURFACELIST StageSelectSurfaces;
extern const SURFACELIST MenuSurfaces;
extern const SURFACELIST WorldMapSurfaces;
