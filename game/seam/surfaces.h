// Surfaces that game code keeps besides drawing from them: the records of the surface
// table, the stage's image groups and the surfaces of message windows and pictures.
// The records stay the layer's type; game code holds them by pointer and works on the
// vectors and lists through these calls (game/platform defines them on Windows, the
// null back end elsewhere).
#pragma once

#include "common/checked.h"
#include "game/seam/surfacedef.h"

struct DDSURFACEDATA;

typedef cCheckedVector<DDSURFACEDATA, CLOSE_POST> DDSURFACEVECTOR;
typedef cCheckedList<DDSURFACEDATA, CLOSE_POST> DDSURFACELIST;
typedef cCheckedVector<DDSURFACEDEF, CLOSE_POST> DDSURFACEDEFVECTOR;
typedef cCheckedList<DDSURFACEDEF, CLOSE_POST> DDSURFACEDEFLIST;

// A definition always goes in step with its surface.
extern DDSURFACEVECTOR CharaExcSurfaces, SwordSurfaces, EffectSurfaces, SceneSurfaces;
extern DDSURFACEDEFVECTOR CharaExcSurfaceDefs, SwordSurfaceDefs, EffectSurfaceDefs, SceneSurfaceDefs;
extern DDSURFACELIST PictureSurfaces, MessageSurfaces;
extern DDSURFACEDEFLIST PictureSurfaceDefs, MessageSurfaceDefs;

// Record n of the surface table; null outside it.
DDSURFACEDATA* DDTableSurface(int nIndex);

// Element access goes through the vector's checked access.
int DDSurfaceVectorSize(const DDSURFACEVECTOR* lpSurfaces);
DDSURFACEDATA* DDSurfaceVectorAt(DDSURFACEVECTOR* lpSurfaces, int nIndex);
// New records are empty; records past the size are dropped without a release.
void DDResizeSurfaceVector(DDSURFACEVECTOR* lpSurfaces, int nCount);
void DDReserveSurfaceVector(DDSURFACEVECTOR* lpSurfaces, int nCount);
// The last record of a list (the one DDAddListSurface made); null for an empty list.
DDSURFACEDATA* DDSurfaceListBack(DDSURFACELIST* lpSurfaces);
// Drops every record without a release.
void DDEmptySurfaceList(DDSURFACELIST* lpSurfaces);

// The Direct3D back end draws from lpOwner wherever lpSD is named.
void DDLinkSurface(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpOwner);
int DDHasDirectDrawSurface(const DDSURFACEDATA* lpSD);
// Set by the layer when a surface was made again and its content must be drawn anew.
int DDIsSurfaceRecreated(const DDSURFACEDATA* lpSD);
void DDClearSurfaceRecreated(DDSURFACEDATA* lpSD);

// The layer's own surface calls, as game code uses them.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpPath, int bColorKey, int nBpp, int nMemory,
                            int bSystemMemTexture, int bNoTexture, int bKeepIndexImage, int nMirrorWidth,
                            int nMirrorHeight, int bRecreate);
bool DDCheckSurfaceError(int nCode);
void DDReleaseSurface(DDSURFACEDATA* lpSD);
// An empty off-screen surface of any size, made with the creation members of a table row;
// false when it could not be made.
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nMemory, int bSystemMemTexture,
                     int bNoTexture, int bRecreate);
// Records of the surface table from their definitions (lpTable is record 0).
bool DDCreateTableSurfaces(DDSURFACEDATA* lpTable, const int* lpIndexList, int nCount);
bool DDAddSurface(DDSURFACEVECTOR* lpSurfaces, DDSURFACEDEFVECTOR* lpDefs, int nWidth, int nHeight, int bColorKey,
                  int nMemory, int bSystemMemTexture, int bNoTexture);
void DDReleaseSurfaceVector(DDSURFACEVECTOR* lpSurfaces);
void DDReleaseSurfaceList(DDSURFACELIST* lpSurfaces);
bool DDAddListSurface(DDSURFACELIST* lpSurfaces, DDSURFACEDEFLIST* lpDefs, int nWidth, int nHeight, int bColorKey,
                      int nMemory, int bSystemMemTexture, int bNoTexture);
bool DDRemoveSurface(DDSURFACELIST* lpSurfaces, DDSURFACEDEFLIST* lpDefs, DDSURFACEDATA* lpSD);
