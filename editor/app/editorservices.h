// The editor's part of a project load: the colour table, the shared bitmaps the map
// and the palettes draw from, and the character-specific bitmaps.
#pragma once

#include "common/checked.h"
#include "common/win/dib.h"
#include "editor/core/projectload.h"
#include "model/database_files.h"

// Indexes of the shared bitmaps the editor draws with.
enum {
  EBMP_BACK = 0,
  EBMP_BLOCK = 1,
  EBMP_CHARA = 2,  // 2 + 2p and 3 + 2p: the two bitmaps of chara sheet p
  EBMP_ITEM = 18,
  EBMP_ITEM_MINI = 19,
  EBMP_SHOT = 20,
  EBMP_MARK = 21,
  EBMP_WORLD_BACK = 22,
  EBMP_PICKER = 27,  // 27 + n: picker sheet n (blocks, charas, items, shots, marks)
  EBMP_COUNT = 32
};
enum { PICKER_SHEETS = 5 };

cCheckedVector<cDibBitmap>& EditorBitmaps();
cCheckedVector<cDibBitmap>& CharaExcBitmaps();

// Two bitmaps per entry from entry 1 on, the second mirrored per cell; entry 0
// and entries without a file keep empty ones. false at the first file that does
// not load (its box shown; the ones before stay).
bool LoadCharaExcBitmaps(cCheckedVector<cDibBitmap>& bitmaps, const cCheckedVector<cEdBmpCharaExc>& entries);

// The graphic picker's five sheets of 8 x 15 cells of 32 dots, made from the loaded object
// sheets: cell n of sheet k shows graphic n of that kind. 0 when a sheet cannot be made.
int BuildPickerSheets(cCheckedVector<cDibBitmap>& bitmaps);

// The second colour table (256 entries of blue, green, red, reserved), read from
// bmp\plt\Palette2.bmp at project load: the colours the bitmap converter takes.
BYTE* ConvertTargetTable();

class cEditorServices : public cProjectServices {
 public:
  int LoadColourPalettes(const char* lpPalette, const char* lpPalette2) override;
  void SetTransparentColor24(int nBlue, int nGreen, int nRed) override;
  int LoadSharedBitmaps(const char* lpRoot, const char* lpStageBack, const char* lpWorldBack) override;
  int LoadCharaBitmaps(const char* lpRoot) override;
};

// The services the editor's start-up installs; the project is loaded through them.
cEditorServices& EditorServices();
