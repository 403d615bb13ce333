/*
 * Stores each owner's address in its twin, so the table must not move afterwards.
 */
#include "game/platform/surfacelinks.h"

#include "game/data/surfacedefs.h"

void LinkTwinSurfaces(DDSURFACEDATA* lpTable) {
  for (const SURFACELINK& link : TwinSurfaceLinks) lpTable[link.nTwin].lpSubstitute = &lpTable[link.nOwner];
}
