// Every bitmap of the sample project with its size, and every rectangle that
// the game's drawing takes from one of them. One table: the art is drawn to
// these sizes and a test checks that each rectangle lies inside its sheet.
#pragma once

#include <string>
#include <vector>

struct SHEETDEF {
  const char* lpPath;  // project path, '\' separators
  int nWidth, nHeight;
};

struct SHEETRECT {
  std::string sheet;  // the SHEETDEF path
  int x, y, w, h;
  std::string use;
};

const std::vector<SHEETDEF>& SheetDefs();
// Bitmaps the game loads that the sample leaves empty (all transparent): character
// sheets 3 to 8, for its characters are on the first two.
const std::vector<SHEETDEF>& EmptySheetDefs();
// The editor's toolbar strips: 16 x 15 dots per button, side by side.
const std::vector<SHEETDEF>& EditorSheetDefs();
// In any of the tables; a name in none throws.
const SHEETDEF& FindSheet(const std::string& path);
std::vector<SHEETRECT> SheetRects();

// Paths the records name.
extern const char* const kStageBacks[3];
#define SHEET_PALETTE "bmp\\plt\\Palette.bmp"
#define SHEET_PALETTE2 "bmp\\plt\\Palette2.bmp"
#define SHEET_WORLD_BACK "bmp\\WorldBack.bmp"
#define SHEET_GUIDE "bmp\\chara_sp\\Guide.bmp"
#define SHEET_SWORD_L "bmp\\sword\\Sword_L.bmp"
#define SHEET_SWORD_R "bmp\\sword\\Sword_R.bmp"
#define SHEET_EXPLOSION "bmp\\effect\\Explosion.bmp"
#define SHEET_SPARKLE "bmp\\effect\\Sparkle.bmp"
#define SHEET_SIGN "bmp\\picture\\Sign.bmp"
