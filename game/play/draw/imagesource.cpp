// Image sheets of blocks, characters, items and shots: which surface and which cell.
#include "game/play/draw/imagesource.h"

#include "game/play/objects/gameobject.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"

namespace {

enum { ICON = 16, BITMAP_CELLS = 16, SHOTS_PER_COLUMN = 30, CHARA_PALETTE_POSES = 20 };

void SetBoth(IMAGESOURCE* r, int nSurface, int nPartner) {
  // Both states get the same pair, so the facing makes no difference to these pictures.
  for (int s = 0; s < 2; ++s) {
    r->lpSurface[s] = DDTableSurface(nSurface);
    r->lpPartner[s] = DDTableSurface(nPartner);
  }
}

// A frame size outside 1..16 would leave no whole frame in a row of the bitmap.
int FrameFactor(const cEdBmpCharaExc& bmp) {
  return bmp.m_bGiant && bmp.m_nGiantSize >= 1 && bmp.m_nGiantSize <= BITMAP_CELLS ? bmp.m_nGiantSize : 0;
}

// Bitmap n keeps four surfaces from 4 x (n - 1): as stored, mirrored, and their twins.
DDSURFACEDATA* BitmapSurface(int n, int nWhich) { return DDSurfaceVectorAt(&CharaExcSurfaces, 4 * (n - 1) + nWhich); }

// Character 37 is in group 2, row 7, so y is 224. On the stage the object's facing picks the sheet
// and nExtra shifts the pose; otherwise nExtra is ignored and poses from 20 up mean the mirrored
// sheet, pose 23 being its column 3.
void CharaSource(IMAGESOURCE* r, int nOwner, int n, int nPose, const cGameObject* lpObject, int nExtra) {
  const int k = n / CHARAS_PER_SHEET;
  int nSheet = 0, nPoseX = nPose + nExtra;
  if (nOwner == IMG_FOR_CHARA) {
    nSheet = lpObject ? lpObject->m_nFacing : 0;
  } else if (nPose >= CHARA_PALETTE_POSES) {
    nSheet = 1;
    nPoseX = nPose - CHARA_PALETTE_POSES;
  } else {
    nPoseX = nPose;
  }
  r->x = nPoseX * CELL;
  r->y = (n % CHARAS_PER_SHEET) * CELL;
  // The sign needs its own test: -3 / 15 truncates to 0 and would pass for group 0.
  const bool bGroup = n >= 0 && k < CHARA_SHEET_PAIRS;
  if (bGroup) {
    for (int s = 0; s < 2; ++s) {
      // State 0 is the sheet of the current facing and state 1 the opposite one: with facing 1
      // they are mirrored, then as stored.
      const int nFace = (nSheet + s) & 1;
      r->lpSurface[s] = DDTableSurface(SURF_CHARA + 2 * k + nFace);
      r->lpPartner[s] = DDTableSurface(SURF_CHARA_TWIN + 2 * k + nFace);
    }
  }
  // A cell outside its sheet (or a number past the last group) shows the first cell.
  DDSURFACEDATA* lpSheet = r->lpSurface[0];
  // The group test stands first so that the size calls are reached only with a sheet chosen above.
  if (!bGroup || r->x < 0 || r->y < 0 || r->x + CELL > DDSurfaceWidth(lpSheet) ||
      r->y + CELL > DDSurfaceHeight(lpSheet)) {
    SetBoth(r, SURF_CHARA, SURF_CHARA_TWIN);
    r->x = r->y = 0;
  }
}

void BitmapSource(IMAGESOURCE* r, int nOwner, int n, int nPose, const cGameObject* lpObject, int nExtra) {
  const int nFacing = nOwner == IMG_FOR_CHARA && lpObject ? lpObject->m_nFacing : 0;
  const int nFrame = nOwner == IMG_FOR_CHARA ? nPose + nExtra : nPose;
  for (int s = 0; s < 2; ++s) {
    const int nFace = (nFacing + s) & 1;
    r->lpSurface[s] = BitmapSurface(n, nFace);
    r->lpPartner[s] = BitmapSurface(n, 2 + nFace);
  }
  // Frames run left to right, then down. With factor 4 a row holds four frames, so frame 6 lies at
  // x 256, y 128; with factor 0 a frame is one cell and frame 18 lies at x 64, y 32.
  const int f = FrameFactor(Database.m_vBmpCharaExc.At(n));
  if (f) {
    const int nPerRow = BITMAP_CELLS / f;
    r->x = (nFrame % nPerRow) * f * CELL;
    r->y = (nFrame / nPerRow) * f * CELL;
    r->nFrameSize = f;
    r->nFrameStep = f;
  } else {
    r->x = (nFrame % BITMAP_CELLS) * CELL;
    r->y = (nFrame / BITMAP_CELLS) * CELL;
  }
}

}  // namespace

void GetImageSource(IMAGESOURCE* lpRec, int nOwner, int nImageKind, int n, int nPose, const cGameObject* lpObject,
                    int nExtra) {
  IMAGESOURCE& r = *lpRec;
  // Reset here because only a bitmap with a size factor sets them; a record used before would
  // otherwise keep its old frame size. An unknown kind changes nothing else.
  r.nFrameSize = 0;
  r.nFrameStep = 1;
  switch (nImageKind) {
    case IMG_BLOCK:
      SetBoth(lpRec, SURF_BLOCK, SURF_BLOCK_TWIN);
      // Numbers run down columns of 15: block 47 is column 3, row 2, at x 96, y 64.
      r.x = (n / 15) * CELL;
      r.y = (n % 15) * CELL;
      break;
    case IMG_CHARA:
      CharaSource(lpRec, nOwner, n, nPose, lpObject, nExtra);
      break;
    case IMG_ITEM:
      SetBoth(lpRec, SURF_ITEM, SURF_ITEM_TWIN);
      // Each item takes two cells side by side, and only an item on the stage moves to the second
      // by nExtra.
      r.x = (n / 15) * 2 * CELL + (nOwner == IMG_FOR_ITEM ? nExtra * CELL : 0);
      r.y = (n % 15) * CELL;
      break;
    case IMG_SHOT: {
      const int nFacing = nOwner == IMG_FOR_CHARA && lpObject ? lpObject->m_nFacing : 0;
      for (int s = 0; s < 2; ++s) {
        r.lpSurface[s] = DDTableSurface(SURF_SHOT_SHEET);
        r.lpPartner[s] = DDTableSurface(SURF_SHOT_SHEET + ((nFacing + s) & 1));
      }
      // Columns are two cells wide and 30 shots high, so shot 65 lies at x 128, y 160.
      r.x = (n / SHOTS_PER_COLUMN) * 2 * CELL;
      r.y = (n % SHOTS_PER_COLUMN) * CELL;
      break;
    }
    case IMG_CHARA_BITMAP:
      BitmapSource(lpRec, nOwner, n, nPose, lpObject, nExtra);
      break;
    default:
      break;
  }
}

void DrawPaletteIcon(DDSURFACEDATA* lpDest, int x, int y, int nImageKind, int n, int nPose) {
  DDSURFACEDATA* lpSrc = nullptr;
  int sx = 0, sy = 0, nSize = CELL;
  switch (nImageKind) {
    case IMG_BLOCK:
      lpSrc = DDTableSurface(SURF_BLOCK_TWIN);
      sx = (n / 15) * CELL;
      sy = (n % 15) * CELL;
      break;
    case IMG_CHARA:
      // A number outside the groups draws no icon, where CharaSource would fall back to the first
      // cell.
      if (n < 0 || n / CHARAS_PER_SHEET >= CHARA_SHEET_PAIRS) return;
      lpSrc = DDTableSurface(SURF_CHARA_TWIN + 2 * (n / CHARAS_PER_SHEET));
      sx = nPose * CELL;
      sy = (n % CHARAS_PER_SHEET) * CELL;
      break;
    case IMG_ITEM:
      lpSrc = DDTableSurface(SURF_ITEM_ICON);
      sx = (n / 15) * 2 * CELL;
      sy = (n % 15) * CELL;
      break;
    case IMG_SHOT:
      lpSrc = DDTableSurface(SURF_SHOT_SHEET);
      sx = (n / SHOTS_PER_COLUMN) * 2 * CELL;
      sy = (n % SHOTS_PER_COLUMN) * CELL;
      break;
    case IMG_CHARA_BITMAP: {
      IMAGESOURCE r;
      BitmapSource(&r, IMG_FOR_PALETTE, n, nPose, nullptr, 0);
      // With the palette as owner the facing is 0, so this is the twin of the unmirrored bitmap.
      lpSrc = r.lpPartner[0];
      sx = r.x;
      sy = r.y;
      // A large frame is shrunk whole into the icon: factor 3 reads 96 x 96 pixels.
      if (r.nFrameSize) nSize = r.nFrameSize * CELL;
      break;
    }
    default:
      return;
  }
  DDBltStretch(lpDest, x, y, ICON, ICON, lpSrc, sx, sy, nSize, nSize, BLT_KEYED);
}

int SelectStageImage(int nIndex, int bScaled) {
  // Other back ends use the row as given, with no look at its surface.
  if (DDGetDisplayInfo().nBackEnd != 0) return nIndex;
  const int nTwin = nIndex + SURF_TWIN_STEP;
  // Scaled drawing prefers the twin, row 22 for row 4, and plain drawing the row itself; each
  // falls back to the other without checking that one.
  if (bScaled) return DDHasDirectDrawSurface(DDTableSurface(nTwin)) ? nTwin : nIndex;
  return DDHasDirectDrawSurface(DDTableSurface(nIndex)) ? nIndex : nTwin;
}
