// Surface collections and surface calls with no display: records get names and sizes,
// every call that changes one is recorded.
#include "game/seam/null/surfaces.h"

#include <cstdio>
#include <iterator>

#include "common/report.h"
#include "game/seam/surfacecollections.inc"

using nullplatform::RecordCall;
using nullplatform::SurfaceName;

namespace nullplatform {
namespace {
DDSURFACEDATA g_table[SURFACE_COUNT];
cSurfaceAnswers g_answers;
int g_nAdded = 0;

// Replaces whole records, so a link left in one by DDLinkSurface goes along with the old size and
// name.
void NameTable() {
  for (int i = 0; i < SURFACE_COUNT; ++i) g_table[i] = DDSURFACEDATA{0, 0, "table" + std::to_string(i)};
}
// Names the table during static initialisation. It must stay below g_table: objects of one source
// file are initialised in order of definition, so the records exist before they are assigned.
const bool g_bNamed = (NameTable(), true);
}  // namespace

cSurfaceAnswers& SurfaceAnswers() { return g_answers; }

// Drops records without DDReleaseSurface, so the reset adds no release calls to the record.
// Pointers into the collections dangle afterwards, while those from DDTableSurface stay valid
// because g_table is a fixed array. SurfaceDef keeps its rows.
void ResetSurfaces() {
  NameTable();
  g_answers = cSurfaceAnswers();
  g_nAdded = 0;
  for (DDSURFACEVECTOR* v : {&CharaExcSurfaces, &SwordSurfaces, &EffectSurfaces, &SceneSurfaces}) v->clear();
  for (DDSURFACEDEFVECTOR* v : {&CharaExcSurfaceDefs, &SwordSurfaceDefs, &EffectSurfaceDefs, &SceneSurfaceDefs})
    v->clear();
  PictureSurfaces.clear();
  MessageSurfaces.clear();
  PictureSurfaceDefs.clear();
  MessageSurfaceDefs.clear();
}

}  // namespace nullplatform

DDSURFACEDATA* DDTableSurface(int nIndex) {
  return nIndex >= 0 && nIndex < SURFACE_COUNT ? &nullplatform::g_table[nIndex] : nullptr;
}

// A null lpOwner removes the link. Releasing the owner later does not clear links that other
// records hold to it.
void DDLinkSurface(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpOwner) {
  if (lpSD) lpSD->lpLink = lpOwner;
}
int DDHasDirectDrawSurface(const DDSURFACEDATA* lpSD) { return lpSD && !lpSD->bNoDirectDraw; }
int DDIsSurfaceRecreated(const DDSURFACEDATA* lpSD) { return lpSD && lpSD->bRecreated; }
void DDClearSurfaceRecreated(DDSURFACEDATA* lpSD) {
  if (lpSD) lpSD->bRecreated = 0;
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpPath, int bColorKey, int nBpp, int nMemory,
                            int bSystemMemTexture, int bNoTexture, int bKeepIndexImage, int nMirrorWidth,
                            int nMirrorHeight, int bRecreate) {
  const char* lpFile = lpPath ? lpPath : "";
  RecordCall("DDCreateSurfaceFromFile(%s,%d,%d,%d,%d,%d,%d,%d,%d,%d)", lpFile, bColorKey, nBpp, nMemory,
             bSystemMemTexture, bNoTexture, bKeepIndexImage, nMirrorWidth, nMirrorHeight, bRecreate);
  // Tested after the call is recorded, so failed loads show up too; the record then keeps its old
  // name and size.
  if (nullplatform::g_answers.MissingFiles.count(lpFile)) return 8;
  // From here on, recorded calls show this surface under its path instead of its former name.
  lpSD->strName = lpFile;
  lpSD->nWidth = nullplatform::g_answers.nFileWidth;
  lpSD->nHeight = nullplatform::g_answers.nFileHeight;
  return 0;
}

// True means success: 0 gives true, the 8 of a missing file gives false.
bool DDCheckSurfaceError(int nCode) { return nCode == 0; }

void DDReleaseSurface(DDSURFACEDATA* lpSD) {
  if (!lpSD) return;
  RecordCall("DDReleaseSurface(%s)", SurfaceName(lpSD));
  // The name stays, so a later DDCreateSurface on this record is still matched against
  // FailedCreations by it.
  lpSD->nWidth = lpSD->nHeight = 0;
  lpSD->lpLink = nullptr;
}

bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nMemory, int bSystemMemTexture,
                     int bNoTexture, int bRecreate) {
  RecordCall("DDCreateSurface(%s,%d,%d,%d,%d,%d,%d,%d)", SurfaceName(lpSD), nWidth, nHeight, bColorKey, nMemory,
             bSystemMemTexture, bNoTexture, bRecreate);
  // The null test must precede the strName lookup. A refused creation leaves the old size in
  // place.
  if (!lpSD || nWidth <= 0 || nHeight <= 0 || nullplatform::g_answers.FailedCreations.count(lpSD->strName))
    return false;
  lpSD->nWidth = nWidth;
  lpSD->nHeight = nHeight;
  return true;
}

// Sizes the listed rows in order and stops at the first failure, with the earlier rows already
// sized. Indices 3 and 5 are recorded as "3,5"; a count of 0 succeeds and changes nothing.
bool DDCreateTableSurfaces(DDSURFACEDATA* lpTable, const int* lpIndexList, int nCount) {
  std::string list;
  for (int k = 0; k < nCount; ++k) list += (k ? "," : "") + std::to_string(lpIndexList[k]);
  RecordCall("DDCreateTableSurfaces(%s)", list.c_str());
  for (int k = 0; k < nCount; ++k) {
    const int i = lpIndexList[k];
    if (i < 0 || i >= SURFACE_COUNT) return false;
    const DDSURFACEDEF& row = SurfaceDef[i];
    DDSURFACEDATA& sd = lpTable[i];
    if (std::string(row.szPath) == DD_EMPTY_SURFACE_PATH) {
      sd.nWidth = row.nWidth;
      sd.nHeight = row.nHeight;
      continue;
    }
    if (nullplatform::g_answers.MissingFiles.count(row.szPath)) {
      // A missing optional file leaves its record untouched and the loop goes on; a missing
      // required one fails the whole call.
      if (!row.bOptional) return false;
      continue;
    }
    // A size set for this row wins over the common file size: with {640, 480} under key 5, row 5
    // becomes 640 x 480 and the others take nFileWidth x nFileHeight.
    auto it = nullplatform::g_answers.TableSizes.find(i);
    sd.nWidth = it != nullplatform::g_answers.TableSizes.end() ? it->second.first : nullplatform::g_answers.nFileWidth;
    sd.nHeight = it != nullplatform::g_answers.TableSizes.end() ? it->second.second : nullplatform::g_answers.nFileHeight;
  }
  return true;
}

bool DDAddSurface(DDSURFACEVECTOR* lpSurfaces, DDSURFACEDEFVECTOR* lpDefs, int nWidth, int nHeight, int bColorKey,
                  int nMemory, int bSystemMemTexture, int bNoTexture) {
  char szName[32];
  // DDAddListSurface draws on the same counter, so names do not repeat between vectors and lists
  // until a reset; the first is "added1".
  FormatBounded(szName, sizeof szName, "added%d", ++nullplatform::g_nAdded);
  RecordCall("DDAddSurface(%s,%d,%d,%d,%d,%d,%d)", szName, nWidth, nHeight, bColorKey, nMemory, bSystemMemTexture,
             bNoTexture);
  lpSurfaces->push_back(DDSURFACEDATA{0, 0, szName});
  DDSURFACEDEF def = {};
  def.bColorKey = bColorKey;
  def.nMemory = nMemory;
  lpDefs->push_back(def);
  // Even a failed add leaves a record of size 0 x 0 and its definition behind, which keeps the two
  // vectors in step.
  if (!nullplatform::g_answers.bAddSurfaceOk) return false;
  lpSurfaces->back().nWidth = nWidth;
  lpSurfaces->back().nHeight = nHeight;
  return true;
}

// The records stay in the vector with size 0 x 0; removing them is up to the caller.
void DDReleaseSurfaceVector(DDSURFACEVECTOR* lpSurfaces) {
  for (int i = 0; i < lpSurfaces->Size(); ++i) DDReleaseSurface(&lpSurfaces->At(i));
}

void DDReleaseSurfaceList(DDSURFACELIST* lpSurfaces) {
  for (DDSURFACEDATA& sd : *lpSurfaces) DDReleaseSurface(&sd);
}

bool DDAddListSurface(DDSURFACELIST* lpSurfaces, DDSURFACEDEFLIST* lpDefs, int nWidth, int nHeight, int bColorKey,
                      int nMemory, int bSystemMemTexture, int bNoTexture) {
  char szName[32];
  FormatBounded(szName, sizeof szName, "added%d", ++nullplatform::g_nAdded);
  RecordCall("DDAddListSurface(%s,%d,%d,%d,%d,%d,%d)", szName, nWidth, nHeight, bColorKey, nMemory, bSystemMemTexture,
             bNoTexture);
  lpSurfaces->push_back(DDSURFACEDATA{0, 0, szName});
  DDSURFACEDEF def = {};
  def.bColorKey = bColorKey;
  def.nMemory = nMemory;
  def.bSystemMemTexture = bSystemMemTexture;
  def.bNoTexture = bNoTexture;
  lpDefs->push_back(def);
  // As in DDAddSurface, the pair remains after a failure; DDRemoveSurface can take it out.
  if (!nullplatform::g_answers.bAddSurfaceOk) return false;
  lpSurfaces->back().nWidth = nWidth;
  lpSurfaces->back().nHeight = nHeight;
  return true;
}

// Finds the record by address, not by name, while i counts along to locate its definition: the
// third record has i = 2 and takes definition 2 with it. A pointer from elsewhere returns false
// and records nothing.
bool DDRemoveSurface(DDSURFACELIST* lpSurfaces, DDSURFACEDEFLIST* lpDefs, DDSURFACEDATA* lpSD) {
  int i = 0;
  for (auto it = lpSurfaces->begin(); it != lpSurfaces->end(); ++it, ++i) {
    if (&*it != lpSD) continue;
    // Must come before the erase, which destroys the record holding the name; lpSD dangles after
    // that.
    RecordCall("DDRemoveSurface(%s)", SurfaceName(lpSD));
    lpSurfaces->erase(it);
    if (i < lpDefs->Size()) lpDefs->erase(std::next(lpDefs->begin(), i));
    return true;
  }
  return false;
}
