// The surface table without a graphics layer: game data fills it all the same.
#include "game/seam/surfacedef.h"

DDSURFACEDEF SurfaceDef[SURFACE_COUNT];
