/*
 * Lists the bitmaps with their sizes and builds the list of rectangles taken from them. The table
 * functions each fill a static vector on their first call and hand out references to it, so the
 * records stay valid for the rest of the run, and FindSheet searches those tables in turn.
 * SheetRects makes a new list on every call. Its cell positions repeat the arithmetic of the
 * drawing functions, so a cell moved there has to move here as well.
 */
#include "tools/samplegen/lib/sheetrects.h"

#include <stdexcept>

#include "tools/samplegen/lib/artids.h"

const char* const kStageBacks[3] = {"bmp\\back\\Sky.bmp", "bmp\\back\\Hills.bmp", "bmp\\back\\Cave.bmp"};

// DrawBlade chooses its shape by the index in this array, so the order counts. The source boxes
// start at x = 0, 16 and 48 and the last ends at 80, inside the 128-dot strip.
const SWORDFRAME SwordFrames[3] = {
    {8, -30, 2, 0, 0, 16, 32, 1},    // raised
    {-24, -22, 0, 16, 0, 32, 32, 1},  // swinging down
    {-30, 8, 0, 48, 0, 32, 16, 2},   // held out in front
};

const std::vector<SHEETDEF>& SheetDefs() {
  static const std::vector<SHEETDEF> defs = {
      {SHEET_PALETTE, 16, 24},          {SHEET_PALETTE2, 16, 24},
      {"bmp\\Debug.bmp", 128, 32},      {"bmp\\Block.bmp", 128, 480},
      {"bmp\\Mark.bmp", 128, 480},      {"bmp\\Character1.bmp", 640, 480},
      {"bmp\\Character2.bmp", 640, 480}, {"bmp\\Shot.bmp", 128, 480},
      {"bmp\\Item.bmp", 128, 480},      {"bmp\\Item_Mini.bmp", 64, 240},
      {"bmp\\Window.bmp", 640, 480},    {"bmp\\StatusWindow.bmp", 640, 20},
      {"bmp\\Title.bmp", 640, 480},     {"bmp\\GameMode.bmp", 192, 224},
      {"bmp\\Accessory.bmp", 128, 224}, {"bmp\\Symbol.bmp", 416, 16},
      {"bmp\\Word.bmp", 320, 192},      {"bmp\\WorldMapChip.bmp", 160, 64},
      {"bmp\\WorldEvent.bmp", 64, 64},  {SHEET_WORLD_BACK, 640, 480},
      {kStageBacks[0], 640, 480},       {kStageBacks[1], 640, 480},
      {kStageBacks[2], 640, 480},       {SHEET_GUIDE, 512, 32},
      {SHEET_SWORD_L, 128, 32},         {SHEET_SWORD_R, 128, 32},
      {SHEET_EXPLOSION, 128, 32},       {SHEET_SPARKLE, 128, 32},
      {SHEET_SIGN, 192, 96},
  };
  return defs;
}

const std::vector<SHEETDEF>& EmptySheetDefs() {
  static const std::vector<SHEETDEF> defs = {
      {"bmp\\Character3.bmp", 640, 480}, {"bmp\\Character4.bmp", 640, 480}, {"bmp\\Character5.bmp", 640, 480},
      {"bmp\\Character6.bmp", 640, 480}, {"bmp\\Character7.bmp", 640, 480}, {"bmp\\Character8.bmp", 640, 480},
  };
  return defs;
}

const std::vector<SHEETDEF>& EditorSheetDefs() {
  static const std::vector<SHEETDEF> defs = {
      {"e_bmp\\ToolBar_Palette.bmp", 48, 15},
      {"e_bmp\\ToolBar_TestPlay.bmp", 32, 15},
      {"e_bmp\\ToolBar_Pen.bmp", 80, 15},
      {"e_bmp\\ToolBar_PltEdit.bmp", 32, 15},
      {"e_bmp\\ToolBar_WorldPalette.bmp", 32, 15},
  };
  return defs;
}

// Compares the whole text, with case and backslashes, and the first match wins. NewSheet takes its
// size from here, so a sheet has to be in a table before it can be drawn.
const SHEETDEF& FindSheet(const std::string& path) {
  for (const auto* defs : {&SheetDefs(), &EmptySheetDefs(), &EditorSheetDefs()})
    for (const SHEETDEF& d : *defs)
      if (path == d.lpPath) return d;
  throw std::logic_error("no sheet " + path);
}

std::vector<SHEETRECT> SheetRects() {
  std::vector<SHEETRECT> r;
  auto add = [&r](const char* sheet, int x, int y, int w, int h, const std::string& use) {
    r.push_back({sheet, x, y, w, h, use});
  };
  // Start-up: the colour table block and the transparent colour's pixel.
  add(SHEET_PALETTE, 0, 0, 1, 1, "transparent colour pixel");
  // Rows 8 to 23 end exactly at the sheet's height of 24; DrawPaletteImage puts the 256 entries
  // there.
  add(SHEET_PALETTE, 0, 8, 16, 16, "colour block of the 16- and 32-bit modes");
  add(SHEET_PALETTE2, 0, 8, 16, 16, "converter colour block");
  add("bmp\\Debug.bmp", 0, 0, 128, 32, "start-up surface");
  // Captions and numbers of the word image.
  add("bmp\\Word.bmp", 0, 0, 128, 32, "STAGE");
  add("bmp\\Word.bmp", 0, 32, 128, 32, "REPLAY");
  add("bmp\\Word.bmp", 0, 64, 128, 32, "CLEAR");
  add("bmp\\Word.bmp", 160, 0, 80, 32, "READY");
  add("bmp\\Word.bmp", 0, 96, 144, 32, "GAME OVER");
  add("bmp\\Word.bmp", 0, 128, 320, 32, "stage number digits");
  add("bmp\\Word.bmp", 0, 160, 320, 32, "time digits");
  // The accessory sheet.
  const char* acc = "bmp\\Accessory.bmp";
  add(acc, 0, 0, 32, 32, "large cursor");
  add(acc, 64, 0, 16, 16, "cursor");
  add(acc, 80, 0, 16, 16, "waiting list cursor");
  add(acc, 96, 0, 32, 32, "cleared mark");
  for (int i = 0; i < 5; ++i) add(acc, 16 * i, 32, 16, 16, "status icon " + std::to_string(i));
  add(acc, 0, 48, 16, 16, "lives icon");
  add(acc, 16, 48, 16, 16, "ranking marker");
  add(acc, 0, 64, 64, 32, "map marker facing down, two steps");
  add(acc, 64, 64, 64, 32, "map marker facing up");
  add(acc, 64, 96, 64, 32, "map marker facing left");
  add(acc, 0, 96, 64, 32, "map marker facing right");
  // HP stands at x = 0 and SP at x = 64. The last of the 2-dot rows, k = 4, takes y = 216 and 217,
  // inside the height of 224.
  for (int g = 0; g < 2; ++g) {
    int x = 64 * g;
    std::string what = g ? "SP" : "HP";
    add(acc, x, 128, 50, 16, what + " gauge frame");
    add(acc, x, 144, 50, 16, what + " gauge fill");
    add(acc, x, 160, 50, 16, what + " short gauge fill");
    // The sheet is taller than 208: characters' gauges use the 2-dot rows.
    for (int k = 0; k < 5; ++k) add(acc, x, 208 + 2 * k, 50, 2, what + " character gauge row " + std::to_string(k));
  }
  add("bmp\\StatusWindow.bmp", 0, 0, 640, 20, "status strip");
  add("bmp\\Window.bmp", 0, 0, 640, 480, "window skin");
  add("bmp\\Title.bmp", 0, 0, 640, 480, "title picture");
  for (int c = 0; c < 7; ++c) add("bmp\\GameMode.bmp", 0, 32 * c, 192, 32, "title choice " + std::to_string(c));
  for (int i = 0; i < 26; ++i) add("bmp\\Symbol.bmp", 16 * i, 0, 16, 16, std::string("glyph ") + char('a' + i));
  // Cells of the pictures the data names.
  for (int n = 1; n <= BLK_LAST; ++n)
    add("bmp\\Block.bmp", n / 15 * 32, n % 15 * 32, 32, 32, "block " + std::to_string(n));
  // Numbers run down a column of 15 cells and then move one column right: 16 would be at x = 32, y
  // = 32. The count starts at 1, so the first cell stays out of the list.
  for (int n = 1; n <= MARK_LAST; ++n)
    add("bmp\\Mark.bmp", n / 15 * 32, n % 15 * 32, 32, 32, "mark " + std::to_string(n));
  // Characters go 15 to a sheet, one row each: number 15 gives Character2.bmp, row 0. The list has
  // to agree with the one in DrawPlaySheets.
  for (int n : {int(CH_HERO), int(CH_WALKER), int(CH_FLYER), int(CH_TURRET), int(CH_BOSS)}) {
    std::string sheet = "bmp\\Character" + std::to_string(n / 15 + 1) + ".bmp";
    r.push_back({sheet, 0, n % 15 * 32, 32 * CHARA_POSES, 32, "character " + std::to_string(n)});
  }
  // An item has two 32-dot frames side by side, hence the step of 64. Its icon is 16 dots wide,
  // but the icon columns stand 32 apart: 16 gives x = 32, y = 16.
  for (int n = 1; n <= IT_LAST; ++n) {
    add("bmp\\Item.bmp", n / 15 * 64, n % 15 * 32, 64, 32, "item " + std::to_string(n));
    add("bmp\\Item_Mini.bmp", n / 15 * 32, n % 15 * 16, 16, 16, "item icon " + std::to_string(n));
  }
  add("bmp\\Shot.bmp", 0, 0, 128, 480, "the 8 x 30 tiles of the spaced shot sheets");
  // Shots go 30 to a column, so 31 would be at x = 32, y = 16.
  for (int n = 1; n <= SH_LAST; ++n)
    add("bmp\\Shot.bmp", 32 * (n / 30), 16 * (n % 30), 32, 16, "shot " + std::to_string(n));
  // Unlike the blocks, chips run across, five to a row: chip 7 is at x = 64, y = 32.
  for (int p = 0; p < CHIP_COUNT; ++p)
    add("bmp\\WorldMapChip.bmp", p % 5 * 32, p / 5 * 32, 32, 32, "map chip " + std::to_string(p));
  for (int e = 0; e < EV_COUNT; ++e) add("bmp\\WorldEvent.bmp", 0, 32 * e, 64, 32, "event icon " + std::to_string(e));
  add(SHEET_WORLD_BACK, 0, 0, 640, 480, "world map background");
  for (const char* b : kStageBacks) add(b, 0, 0, 640, 480, "stage background");
  add(SHEET_GUIDE, 0, 0, 32 * EXC_POSES, 32, "character-specific poses");
  // The right-hand sheet uses the same boxes, because DrawExtraSheets mirrors each frame inside
  // its own box.
  for (const SWORDFRAME& f : SwordFrames) {
    add(SHEET_SWORD_L, f.nSrcX, f.nSrcY, f.nW, f.nH, "sword position");
    add(SHEET_SWORD_R, f.nSrcX, f.nSrcY, f.nW, f.nH, "sword position");
  }
  for (int f = 0; f < EFFECT_FRAMES; ++f) {
    add(SHEET_EXPLOSION, f * EFFECT_SIZE, 0, EFFECT_SIZE, EFFECT_SIZE, "effect frame");
    add(SHEET_SPARKLE, f * EFFECT_SIZE, 0, EFFECT_SIZE, EFFECT_SIZE, "effect frame");
  }
  add(SHEET_SIGN, 0, 0, 192, 96, "picture");
  return r;
}
