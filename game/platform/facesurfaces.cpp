// The surface collections that portable game code keeps, and the record queries it asks;
// the records themselves are the layer's.
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "game/seam/surfaces.h"

#include "game/seam/surfacecollections.inc"

DDSURFACEDATA* DDTableSurface(int nIndex) {
  return nIndex >= 0 && nIndex < SURFACE_COUNT ? &SurfaceData[nIndex] : nullptr;
}

void DDLinkSurface(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpOwner) {
  if (lpSD) lpSD->lpSubstitute = lpOwner;
}

int DDHasDirectDrawSurface(const DDSURFACEDATA* lpSD) { return lpSD && lpSD->lpDD && lpSD->lpDD->lpSurface != nullptr; }

int DDIsSurfaceRecreated(const DDSURFACEDATA* lpSD) { return lpSD && lpSD->lpDT && lpSD->lpDT->bRecreated; }

void DDClearSurfaceRecreated(DDSURFACEDATA* lpSD) {
  if (lpSD && lpSD->lpDT) lpSD->lpDT->bRecreated = 0;
}
