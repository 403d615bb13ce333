/*
 * Loads the colours and bitmaps a project needs into function-local static tables that the rest of
 * the editor reaches through accessors. LoadColourPalettes sets the drawing palette, the
 * transparent and mask colours and the converter's table. LoadSharedBitmaps fills the fixed slots
 * of EditorBitmaps, then composes the picker sheets out of them, so the files must be loaded
 * first. LoadCharaBitmaps puts the project root before the database's file names and rebuilds
 * CharaExcBitmaps. Failure comes back as 0 or false, and what was loaded before it stays in place.
 */
#include "editor/app/editorservices.h"

#include <cstring>
#include <string>

#include "common/bmpfile.h"
#include "common/files.h"
#include "common/hooks.h"
#include "common/win/mesbox.h"
#include "model/database_set.h"

namespace {
// Each shared bitmap: its file, whether its second copy turns its 32-dot columns.
struct SHAREDBITMAP {
  int nIndex;
  const char* lpPath;
  int bMirror;
};

// Slots 0 and 22, the two backdrops, are missing here because their paths are arguments of
// LoadSharedBitmaps; slots 27 to 31 are composed by BuildPickerSheets.
const SHAREDBITMAP kSharedBitmaps[] = {
    {EBMP_BLOCK, "bmp\\Block.bmp", 0},
    {2, "bmp\\Character1.bmp", 0},     {3, "bmp\\Character1.bmp", 1},
    {4, "bmp\\Character2.bmp", 0},     {5, "bmp\\Character2.bmp", 1},
    {6, "bmp\\Character3.bmp", 0},     {7, "bmp\\Character3.bmp", 1},
    {8, "bmp\\Character4.bmp", 0},     {9, "bmp\\Character4.bmp", 1},
    {10, "bmp\\Character5.bmp", 0},    {11, "bmp\\Character5.bmp", 1},
    {12, "bmp\\Character6.bmp", 0},    {13, "bmp\\Character6.bmp", 1},
    {14, "bmp\\Character7.bmp", 0},    {15, "bmp\\Character7.bmp", 1},
    {16, "bmp\\Character8.bmp", 0},    {17, "bmp\\Character8.bmp", 1},
    {EBMP_ITEM, "bmp\\Item.bmp", 0},   {EBMP_ITEM_MINI, "bmp\\Item_Mini.bmp", 0},
    {EBMP_SHOT, "bmp\\Shot.bmp", 0},   {EBMP_MARK, "bmp\\Mark.bmp", 0},
    {23, "bmp\\WorldMapChip.bmp", 0},  {24, "bmp\\WorldEvent.bmp", 0},
    {25, "bmp\\Symbol.bmp", 0},        {26, "bmp\\Accessory.bmp", 0},
};

// An empty path counts as success and releases the slot, so a project without a backdrop does not
// keep the one loaded before it.
int LoadOrRelease(cDibBitmap& bmp, const char* lpPath) {
  if (!lpPath || !*lpPath) {
    bmp.Release();
    return 1;
  }
  return bmp.Load(lpPath, 8, 1, 0, 0);
}
}  // namespace

// Sized to EBMP_COUNT on first use, so every EBMP_ index is valid even before a project is loaded;
// the bitmaps are simply empty until then.
cCheckedVector<cDibBitmap>& EditorBitmaps() {
  static cCheckedVector<cDibBitmap> bitmaps(EBMP_COUNT);
  return bitmaps;
}

cCheckedVector<cDibBitmap>& CharaExcBitmaps() {
  static cCheckedVector<cDibBitmap> bitmaps;
  return bitmaps;
}

// Entry i fills bitmaps 2i and 2i + 1, so entry 3 owns 6 and 7. The whole vector is replaced, so
// no pointer or reference to one of its bitmaps may be kept across this call.
bool LoadCharaExcBitmaps(cCheckedVector<cDibBitmap>& bitmaps, const cCheckedVector<cEdBmpCharaExc>& entries) {
  for (cDibBitmap& b : bitmaps) b.Release();
  const int count = entries.Size();
  // Bitmaps cannot be moved: a vector of the new size takes the old one's place.
  cCheckedVector<cDibBitmap> fresh(static_cast<size_t>(2 * count));
  bitmaps.swap(fresh);
  for (int i = 1; i < count; ++i) {
    const cEdBmpCharaExc& e = entries.At(i);
    if (e.m_strFile.IsEmpty()) continue;
    // The mirror turns whole cells, and a giant's cells are wider: a m_nGiantSize of 3 gives
    // columns of 96 dots, where 32 would turn each third of the figure separately.
    const int column = 32 * (e.m_bGiant ? e.m_nGiantSize : 1);
    if (!bitmaps.At(2 * i).Load(e.m_strFile.GetStr(), 8, 1, 0, 0) ||
        !bitmaps.At(2 * i + 1).Load(e.m_strFile.GetStr(), 8, 1, column, 0)) {
      ErrorMesBoxF("%s の読み込みに失敗！", e.m_strFile.GetStr());
      return false;
    }
  }
  return true;
}

BYTE* ConvertTargetTable() {
  static BYTE table[1024];
  return table;
}

int cEditorServices::LoadColourPalettes(const char* lpPalette, const char* lpPalette2) {
  static const char kMissing[] = "パレットの生成に失敗！\n%s が見つかりません！";
  if (!LoadDibPalette(lpPalette)) {
    ErrorMesBoxF(kMissing, lpPalette);
    return 0;
  }
  // Entry 0's colour is the transparent one; entry 15's is opaque in the masks.
  const RGBQUAD* pal = GetDibPalette();
  // Red goes into the high byte, the reverse of a COLORREF: red 255, green 128, blue 0 gives
  // 0xFF8000.
  SetTransparentIndex(static_cast<DWORD>(pal[0].rgbRed) << 16 | static_cast<DWORD>(pal[0].rgbGreen) << 8 |
                      pal[0].rgbBlue);
  const BYTE opaque[3] = {pal[15].rgbBlue, pal[15].rgbGreen, pal[15].rgbRed};
  SetMaskIndex(opaque);
  if (!LoadBmpPalette(ConvertTargetTable(), lpPalette2)) {
    ErrorMesBoxF(kMissing, lpPalette2);
    CloseMainWindow(CLOSE_DESTROY);
    return 0;
  }
  return 1;
}

void cEditorServices::SetTransparentColor24(int nBlue, int nGreen, int nRed) {
  // Blue comes first, as in a palette entry. The :: on the call below is needed, since the plain
  // name would find this three-argument method instead of the global function.
  const BYTE bgr[3] = {static_cast<BYTE>(nBlue), static_cast<BYTE>(nGreen), static_cast<BYTE>(nRed)};
  ::SetTransparentColor24(bgr);
}

int cEditorServices::LoadSharedBitmaps(const char* lpRoot, const char* lpStageBack, const char* lpWorldBack) {
  cCheckedVector<cDibBitmap>& bitmaps = EditorBitmaps();
  for (const SHAREDBITMAP& s : kSharedBitmaps) {
    const std::string path = JoinPath(lpRoot, s.lpPath);
    if (!bitmaps.At(s.nIndex).Load(path.c_str(), 8, 1, s.bMirror ? 32 : 0, 0)) return 0;
  }
  // The picker sheets copy from the slots filled above, so they come after the loop. A failure
  // there stops the chain, and the backdrop slots keep what they held.
  return BuildPickerSheets(bitmaps) && LoadOrRelease(bitmaps.At(EBMP_BACK), lpStageBack) &&
         LoadOrRelease(bitmaps.At(EBMP_WORLD_BACK), lpWorldBack);
}

int BuildPickerSheets(cCheckedVector<cDibBitmap>& bitmaps) {
  const int kCell = 32, kCols = 8, kRows = 15;
  const cDibBitmap& block = bitmaps.At(EBMP_BLOCK);
  for (int k = 0; k < PICKER_SHEETS; ++k) {
    cDibBitmap& sheet = bitmaps.At(EBMP_PICKER + k);
    // Sheets 0 and 4 are whole copies at the size of their source; sheets 1 to 3 are composed on a
    // grid of 256 x 480 dots.
    const cDibBitmap* whole = k == 0 ? &block : k == 4 ? &bitmaps.At(EBMP_MARK) : nullptr;
    const int w = whole ? whole->GetWidth() : kCols * kCell, h = whole ? whole->GetHeight() : kRows * kCell;
    if (w <= 0 || h <= 0 || !sheet.Create(w, h, 8, 0)) return 0;
    // Cells that no blit covers stay at index 0, the entry whose colour LoadColourPalettes makes
    // the transparent one.
    std::memset(sheet.GetBits(), 0, static_cast<size_t>(sheet.GetStride()) * static_cast<size_t>(h));
    if (whole) {
      sheet.Blt(0, 0, w, h, whole, 0, 0, 1);
      continue;
    }
    for (int p = 0; p < kCols; ++p) {
      // Column p shows the leftmost 32-dot column of chara sheet p, taken from its unmirrored
      // bitmap.
      if (k == 1) sheet.Blt(p * kCell, 0, kCell, kRows * kCell, &bitmaps.At(EBMP_CHARA + 2 * p), 0, 0, 1);
      // Takes every second column of the item bitmap: p = 3 reads from x = 192.
      if (k == 2) sheet.Blt(p * kCell, 0, kCell, kRows * kCell, &bitmaps.At(EBMP_ITEM), 2 * kCell * p, 0, 1);
    }
    // Each of the four shot columns holds 30 images of 16 dots, split here over two picker columns
    // of 15 and centred in their cells by the 8. For c = 1, i = 17 the source is (32, 272) and the
    // target (104, 72), which is column 3, row 2: cell 47, or 30 * c + i.
    if (k == 3)
      for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 2 * kRows; ++i)
          sheet.Blt((i / kRows) * kCell + c * 2 * kCell + 8, (i % kRows) * kCell + 8, 16, 16, &bitmaps.At(EBMP_SHOT),
                    c * kCell, i * 16, 1);
  }
  return 1;
}

int cEditorServices::LoadCharaBitmaps(const char* lpRoot) {
  // Works on a copy, so the root never gets into the names held by the database. Empty names are
  // left empty because LoadCharaExcBitmaps skips an entry by that test.
  cCheckedVector<cEdBmpCharaExc> entries = Database.m_vBmpCharaExc;
  for (cEdBmpCharaExc& e : entries)
    if (e.m_strFile.IsNotEmpty()) e.m_strFile = JoinPath(lpRoot, e.m_strFile.GetStr()).c_str();
  return LoadCharaExcBitmaps(CharaExcBitmaps(), entries) ? 1 : 0;
}

cEditorServices& EditorServices() {
  static cEditorServices services;
  return services;
}
