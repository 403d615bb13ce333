// Building and releasing the stage's own images.
#include "game/play/scene/stageassets.h"

#include <cstdio>
#include <cstring>

#include "common/report.h"
#include "game/play/draw/imagesource.h"
#include "game/play/move/shot.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"

namespace {

// The border centres a tile in its cell: 8 + 16 + 8 = 32 dots.
enum { SHOT_COLUMNS = 8, SHOT_ROWS = 30, SHOT_BORDER = 8 };

// A name too long for the path is left out: cut to fit, it would be another file's.
DDSURFACEDEF PlainDef(const char* lpFile, int nMirror) {
  // Zeroed first, so that fields AddEntry passes on but nobody sets here, such as nMirrorHeight
  // and bKeepIndexImage, are 0.
  DDSURFACEDEF d = {};
  CopyWhole(d.szPath, sizeof d.szPath, lpFile);
  d.bColorKey = 1;
  d.nMirrorWidth = nMirror;
  return d;
}

// Kept in system memory by DirectDraw; on Direct3D it stands for the plain surface.
DDSURFACEDEF SystemDef(const char* lpFile, int nMirror) {
  // Starts from PlainDef so that both surfaces of a linked pair share path, colour key and mirror
  // width.
  DDSURFACEDEF d = PlainDef(lpFile, nMirror);
  d.nMemory = 1;
  d.bNoTexture = DDGetDisplayInfo().nBackEnd != 0;
  return d;
}

// One entry's surfaces after those already there: empty records first, then their
// definitions, then the surfaces made from the files (lpNames) last first. A name too long
// to be a path fails as a file that cannot be read.
int AddEntry(DDSURFACEVECTOR* lpSurfaces, DDSURFACEDEFVECTOR* lpDefs, const DDSURFACEDEF* lpNew,
             const char* const* lpNames, int nCount, const char* lpLogFormat) {
  // The old size is the entry's first index in both vectors. That holds only while surfaces and
  // definitions grow together, which StartGroup ensures by emptying both.
  const int nBase = DDSurfaceVectorSize(lpSurfaces);
  DDResizeSurfaceVector(lpSurfaces, nBase + nCount);
  for (int i = 0; i < nCount; ++i) lpDefs->push_back(lpNew[i]);
  const int nBpp = DDGetDisplayInfo().nBpp;
  for (int i = nCount - 1; i >= 0; --i) {
    // d refers into lpDefs, so all the entry's definitions are pushed before this loop; a later
    // push could move them.
    const DDSURFACEDEF& d = lpDefs->At(nBase + i);
    // A length equal to the buffer is too long as well, since the closing zero needs a place. The
    // log takes the name from lpNames because szPath does not hold it.
    if (std::strlen(lpNames[i]) >= sizeof d.szPath) {
      ReportF(lpLogFormat, lpNames[i]);
      continue;
    }
    const int nCode = DDCreateSurfaceFromFile(DDSurfaceVectorAt(lpSurfaces, nBase + i), d.szPath, d.bColorKey, nBpp,
                                              d.nMemory, d.bSystemMemTexture, d.bNoTexture, d.bKeepIndexImage,
                                              d.nMirrorWidth, d.nMirrorHeight, 0);
    // A failure is only logged and the record keeps its slot, so the indexes of later entries do
    // not shift.
    if (!DDCheckSurfaceError(nCode)) ReportF(lpLogFormat, d.szPath);
  }
  return nBase;
}

void Link(DDSURFACEVECTOR* lpSurfaces, int nFrom, int nTo) {
  DDLinkSurface(DDSurfaceVectorAt(lpSurfaces, nFrom), DDSurfaceVectorAt(lpSurfaces, nTo));
}

void StartGroup(DDSURFACEVECTOR* lpSurfaces, DDSURFACEDEFVECTOR* lpDefs, int nReserve) {
  // Surfaces are released while their records still exist; only then is the vector cut to nothing.
  DDReleaseSurfaceVector(lpSurfaces);
  DDResizeSurfaceVector(lpSurfaces, 0);
  lpDefs->clear();
  DDReserveSurfaceVector(lpSurfaces, nReserve);
  // An empty table makes the callers' 4 * (n - 1) negative, which the cast would turn into a huge
  // size.
  if (nReserve > 0) lpDefs->reserve(static_cast<size_t>(nReserve));
}

}  // namespace

void BuildShotSheets() {
  for (int s = 0; s < 2; ++s) {
    DDSURFACEDATA* lpSheet = DDTableSurface(SURF_SHOT_SHEET + s);
    // Cleared before the keyed copies below, which skip key-coloured dots: those dots and the
    // borders keep this 0.
    DDFillRect(lpSheet, 0, 0, DDSurfaceWidth(lpSheet), DDSurfaceHeight(lpSheet), 0);
  }
  // Column 3 of row 2 is read at (48, 32) and written at (104, 72), on both sheets.
  for (int r = 0; r < SHOT_ROWS; ++r)
    for (int k = 0; k < SHOT_COLUMNS; ++k)
      for (int s = 0; s < 2; ++s)
        DDBltFast(DDTableSurface(SURF_SHOT_SHEET + s), CELL * k + SHOT_BORDER, CELL * r + SHOT_BORDER, SHOT_TILE,
                  SHOT_TILE, DDTableSurface(SURF_SHOT + s), SHOT_TILE * k, SHOT_TILE * r, BLT_KEYED);
}

void LoadCharaBitmaps() {
  const int n = Database.m_vBmpCharaExc.Size();
  StartGroup(&CharaExcSurfaces, &CharaExcSurfaceDefs, 4 * (n - 1));
  // Entry 0 is passed over, so entry i owns four surfaces from 4 * (i - 1): plain, plain mirrored,
  // then the system memory pair. Entry 3 starts at 8.
  for (int i = 1; i < n; ++i) {
    const cEdBmpCharaExc& b = Database.m_vBmpCharaExc.At(i);
    const char* lpFile = b.m_strFile.GetStr();
    // The mirror width is one whole character cell, so a giant of size 2 uses 64 dots.
    const int nCell = b.m_bGiant ? b.m_nGiantSize * CELL : CELL;
    const DDSURFACEDEF defs[4] = {PlainDef(lpFile, 0), PlainDef(lpFile, nCell), SystemDef(lpFile, 0),
                                  SystemDef(lpFile, nCell)};
    const char* const names[4] = {lpFile, lpFile, lpFile, lpFile};
    const int nBase = AddEntry(&CharaExcSurfaces, &CharaExcSurfaceDefs, defs, names, 4, "専用bmp %s 読み込み失敗！");
    // Each system memory surface is linked to the plain one with the same mirroring, two places
    // before it.
    Link(&CharaExcSurfaces, nBase + 2, nBase);
    Link(&CharaExcSurfaces, nBase + 3, nBase + 1);
  }
}

void LoadSwordImages() {
  const int n = Database.m_vSwordType.Size();
  StartGroup(&SwordSurfaces, &SwordSurfaceDefs, 4 * n);
  // Entry 0 counts here, so entry i starts at 4 * i. Left and right have files of their own, and
  // no mirror width is set.
  for (int i = 0; i < n; ++i) {
    const cEdSwordType& t = Database.m_vSwordType.At(i);
    const char* lpFirst = t.m_strLeftBmp.GetStr();
    const char* lpSecond = t.m_strRightBmp.GetStr();
    const DDSURFACEDEF defs[4] = {PlainDef(lpFirst, 0), PlainDef(lpSecond, 0), SystemDef(lpFirst, 0),
                                  SystemDef(lpSecond, 0)};
    const char* const names[4] = {lpFirst, lpSecond, lpFirst, lpSecond};
    const int nBase = AddEntry(&SwordSurfaces, &SwordSurfaceDefs, defs, names, 4, "ソード %s 読み込み失敗！");
    Link(&SwordSurfaces, nBase + 2, nBase);
    Link(&SwordSurfaces, nBase + 3, nBase + 1);
  }
}

void LoadEffectImages() {
  const int n = Database.m_vEffect.Size();
  StartGroup(&EffectSurfaces, &EffectSurfaceDefs, 2 * (n - 1));
  // Two surfaces per entry, again from entry 1: entry 3 starts at 2 * (3 - 1) = 4.
  for (int i = 1; i < n; ++i) {
    const char* lpFile = Database.m_vEffect.At(i).m_strFile.GetStr();
    DDSURFACEDEF defs[2] = {PlainDef(lpFile, 0), SystemDef(lpFile, 0)};
    // Set on both definitions before AddEntry copies them; the flag is not among the arguments
    // AddEntry hands to surface creation.
    defs[0].bOptional = defs[1].bOptional = 1;
    const char* const names[2] = {lpFile, lpFile};
    const int nBase = AddEntry(&EffectSurfaces, &EffectSurfaceDefs, defs, names, 2, "エフェクト %s 読み込み失敗！");
    Link(&EffectSurfaces, nBase + 1, nBase);
  }
}

void ReleaseStageAssets(const int* lpTableRows, int nCount) {
  for (int i = 0; i < nCount; ++i) DDReleaseSurface(DDTableSurface(lpTableRows[i]));
  DDReleaseSurfaceVector(&CharaExcSurfaces);
  DDReleaseSurfaceVector(&SwordSurfaces);
  DDReleaseSurfaceVector(&EffectSurfaces);
  DDReleaseSurfaceList(&PictureSurfaces);
  DDEmptySurfaceList(&PictureSurfaces);
  // Only the pictures lose their definitions here; those of the three database groups stay until
  // the next StartGroup clears them.
  PictureSurfaceDefs.clear();
  DDReleaseSurfaceVector(&SceneSurfaces);
  DDReleaseSurfaceList(&MessageSurfaces);
}
