// The surface collections that portable game code keeps, and the record queries it asks;
// the records themselves are the layer's.
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "game/seam/surfaces.h"

DDSURFACEVECTOR CharaExcSurfaces, SwordSurfaces, EffectSurfaces, SceneSurfaces;
DDSURFACEDEFVECTOR CharaExcSurfaceDefs, SwordSurfaceDefs, EffectSurfaceDefs, SceneSurfaceDefs;
DDSURFACELIST PictureSurfaces, MessageSurfaces;
DDSURFACEDEFLIST PictureSurfaceDefs, MessageSurfaceDefs;

DDSURFACEDATA* DDTableSurface(int nIndex) {
  return nIndex >= 0 && nIndex < SURFACE_COUNT ? &SurfaceData[nIndex] : nullptr;
}

int DDSurfaceVectorSize(const DDSURFACEVECTOR* lpSurfaces) { return lpSurfaces->Size(); }
DDSURFACEDATA* DDSurfaceVectorAt(DDSURFACEVECTOR* lpSurfaces, int nIndex) { return &lpSurfaces->At(nIndex); }
void DDResizeSurfaceVector(DDSURFACEVECTOR* lpSurfaces, int nCount) {
  lpSurfaces->resize(static_cast<size_t>(nCount > 0 ? nCount : 0));
}
void DDReserveSurfaceVector(DDSURFACEVECTOR* lpSurfaces, int nCount) {
  if (nCount > 0) lpSurfaces->reserve(static_cast<size_t>(nCount));
}
DDSURFACEDATA* DDSurfaceListBack(DDSURFACELIST* lpSurfaces) {
  return lpSurfaces->empty() ? nullptr : &lpSurfaces->back();
}
void DDEmptySurfaceList(DDSURFACELIST* lpSurfaces) { lpSurfaces->clear(); }

void DDLinkSurface(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpOwner) {
  if (lpSD) lpSD->lpSubstitute = lpOwner;
}

int DDHasDirectDrawSurface(const DDSURFACEDATA* lpSD) { return lpSD && lpSD->lpDD && lpSD->lpDD->lpSurface != nullptr; }

int DDIsSurfaceRecreated(const DDSURFACEDATA* lpSD) { return lpSD && lpSD->lpDT && lpSD->lpDT->bRecreated; }

void DDClearSurfaceRecreated(DDSURFACEDATA* lpSD) {
  if (lpSD && lpSD->lpDT) lpSD->lpDT->bRecreated = 0;
}
