// The surface calls of the portable face against the layer's own declarations.
#include <type_traits>

#include "game/platform/ddlayer.h"
#include "game/seam/surfaces.h"

// Makes the build fail when the two headers disagree on a surface call. Declarations with
// different parameters become overloads, and taking the address inside decltype is then ambiguous.
// Any single plain function satisfies the assertion, and nothing runs.
#define FACE(f) static_assert(std::is_pointer<decltype(&f)>::value, #f);

FACE(DDTableSurface)
FACE(DDSurfaceVectorSize)
FACE(DDSurfaceVectorAt)
FACE(DDResizeSurfaceVector)
FACE(DDReserveSurfaceVector)
FACE(DDSurfaceListBack)
FACE(DDEmptySurfaceList)
FACE(DDLinkSurface)
FACE(DDHasDirectDrawSurface)
FACE(DDIsSurfaceRecreated)
FACE(DDClearSurfaceRecreated)
FACE(DDCreateSurfaceFromFile)
FACE(DDCheckSurfaceError)
FACE(DDReleaseSurface)
FACE(DDCreateSurface)
FACE(DDReleaseSurfaceVector)
FACE(DDReleaseSurfaceList)
FACE(DDCreateTableSurfaces)
FACE(DDAddSurface)
FACE(DDAddListSurface)
FACE(DDRemoveSurface)
