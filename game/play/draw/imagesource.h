// Where the picture of a block, character, item or shot lies in the image sheets, and
// the reduced icon of a palette entry.
#pragma once

#include <cstdint>

struct DDSURFACEDATA;
class cGameObject;

// Image kinds of a graphic.
enum { IMG_BLOCK = 0, IMG_CHARA = 1, IMG_ITEM = 2, IMG_SHOT = 3, IMG_CHARA_BITMAP = 4 };
// Who asks: a palette view, a character on the stage, an item on the stage.
enum { IMG_FOR_PALETTE = 0, IMG_FOR_CHARA = 1, IMG_FOR_ITEM = 2 };

// The side of a sheet cell (and of a stage cell), in pixels.
enum { CELL = 32 };

// Rows of the surface table that the lookups read.
enum {
  SURF_BLOCK = 2,
  SURF_BLOCK_TWIN = 3,
  SURF_CHARA = 4,  // 4 + 2k as stored, 5 + 2k mirrored, for group k of 15 characters
  SURF_CHARA_TWIN = 22,
  SURF_SHOT = 20,  // 20 as stored, 21 mirrored, 16 x 16 tiles
  SURF_ITEM = 40,
  SURF_ITEM_TWIN = 41,
  SURF_ITEM_ICON = 42,
  SURF_MARK = 43,
  SURF_ACCESSORY = 49,
  SURF_WORD = 51,
  SURF_SHOT_SHEET = 63,  // 63 from 20, 64 from 21: the tiles spaced out in 32 x 32 cells
  SURF_WORK = 67,
  SURF_TWIN_STEP = 18,  // from the sheets 2..21 to their twins
  CHARA_SHEET_PAIRS = 8,
  CHARAS_PER_SHEET = 15
};

// Per state (0 the graphic as stored, 1 mirrored: the facing of the object) the sheet to
// draw from and its partner, the twin kept for scaled drawing.
struct IMAGESOURCE {
  DDSURFACEDATA* lpSurface[2] = {};
  DDSURFACEDATA* lpPartner[2] = {};
  int32_t nFrameSize = 0;  // 0, or the bitmap's size factor: its frames are that many cells square
  int32_t nFrameStep = 1;
  int32_t x = 0, y = 0;
};

// lpObject is the character (or item) on the stage, for its facing; nExtra the
// animation's frame offset.
void GetImageSource(IMAGESOURCE* lpRec, int nOwner, int nImageKind, int n, int nPose, const cGameObject* lpObject,
                    int nExtra);
// The surface-table row to draw stage image nIndex from: on DirectDraw a row without a
// surface of its own, or a scaled drawing whose twin (nIndex + 18) has one, takes the twin.
int SelectStageImage(int nIndex, int bScaled);
// A 16 x 16 icon with the colour key.
void DrawPaletteIcon(DDSURFACEDATA* lpDest, int x, int y, int nImageKind, int n, int nPose);
