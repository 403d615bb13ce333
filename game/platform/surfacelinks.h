// The twin rows of the surface table: in the Direct3D back end each stands for the
// row it twins and makes no texture of its own.
#pragma once

#include "game/platform/ddtypes.h"

// Links the twin records of lpTable (the surface table's records) to their owners.
void LinkTwinSurfaces(DDSURFACEDATA* lpTable);
