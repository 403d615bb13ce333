/*
 * Fills the surface table row by row and holds the index lists that say which rows a scene makes.
 * Put turns a short ROW into a full definition through SetSurfaceDef. The row index ties
 * everything together: the scene lists, the twin links and the constants in the header all refer
 * to rows by number, so moving a row means changing them too.
 */
#include "game/data/surfacedefs.h"

#include <cstdio>

#include "common/report.h"

namespace {
// The members that differ between rows; every other member is 0.
struct ROW {
  // Rows are written as bare positional values, so the order of these members must not change
  // without changing all of them.
  const char* lpName;
  int bColorKey, nMemory, bShareLinked, bOptional, nMirrorWidth, nWidth, nHeight;
};

// The three zeros passed here are the system-memory texture flag, the load option and the mirror
// height.
void Put(DDSURFACEDEF* lpTable, int i, const ROW& r) {
  lpTable[i] = SetSurfaceDef(r.lpName, r.bColorKey, r.nMemory, 0, r.bShareLinked, 0, r.bOptional, r.nMirrorWidth, 0,
                             r.nWidth, r.nHeight);
}

// Character sheets 1 to 8 from row nFirst: each as stored, then mirrored in 32-dot
// cells. Sheets 2 to 8 may be missing.
void PutCharacterSheets(DDSURFACEDEF* lpTable, int nFirst, int nMemory, int bShareLinked) {
  // Sheet k takes two rows: with nFirst 4, sheet 3 fills rows 8 and 9, and the eight sheets end at
  // row 19.
  for (int k = 1; k <= 8; ++k) {
    char name[32];
    FormatBounded(name, sizeof name, "bmp\\Character%d.bmp", k);
    const int optional = k > 1;
    // The name buffer lives for one turn of the loop only, which is enough because SetSurfaceDef
    // copies the text into the row.
    Put(lpTable, nFirst + 2 * (k - 1), {name, 1, nMemory, bShareLinked, optional, 0, 0, 0});
    Put(lpTable, nFirst + 2 * (k - 1) + 1, {name, 1, nMemory, bShareLinked, optional, 32, 0, 0});
  }
}

const int kStartup[] = {1};
// Leaves out the game mode picture (48) and the three world-map rows (52 to 54). Twin rows are
// listed along with their owners.
const int kStage[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                      23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                      44, 45, 46, 47, 49, 50, 51, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68};
const int kTitle[] = {47, 48, 49, 45};
const int kOption[] = {49, 45};
const int kStageSelect[] = {49, 45};
const int kMenu[] = {45, 50, 49};
const int kWorldMap[] = {54, 52, 53, 49, 45, 67};

// N comes from the array itself, so the count cannot drift from the list. The result only points
// at the array, which therefore has to be static.
template <int N>
constexpr SURFACELIST List(const int (&a)[N]) {
  return SURFACELIST{a, N};
}
}  // namespace

// Two arguments land in members of another name: bShareLinked in bNoTexture and bLoadOption in
// bKeepIndexImage. A null name gives an empty path.
DDSURFACEDEF SetSurfaceDef(const char* lpName, int bColorKey, int nMemory, int bSystemMemTexture, int bShareLinked,
                           int bLoadOption, int bOptional, int nMirrorWidth, int nMirrorHeight, int nWidth,
                           int nHeight) {
  DDSURFACEDEF def = {};
  FormatBounded(def.szPath, sizeof def.szPath, "%s", lpName ? lpName : "");
  def.bColorKey = bColorKey;
  def.nMemory = nMemory;
  def.bSystemMemTexture = bSystemMemTexture;
  def.bNoTexture = bShareLinked;
  def.bKeepIndexImage = bLoadOption;
  def.bOptional = bOptional;
  def.nMirrorWidth = nMirrorWidth;
  def.nMirrorHeight = nMirrorHeight;
  def.nWidth = nWidth;
  def.nHeight = nHeight;
  return def;
}

// lpTable needs room for rows 0 to 68, and each of them is written once. A row with bShareLinked
// set, the fourth value, also needs its pair in TwinSurfaceLinks.
void BuildSurfaceTable(DDSURFACEDEF* lpTable) {
  Put(lpTable, 0, {"bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0});
  Put(lpTable, 1, {"bmp\\Debug.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 2, {"bmp\\Block.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 3, {"bmp\\Block.bmp", 1, 1, 1, 0, 0, 0, 0});
  PutCharacterSheets(lpTable, 4, 0, 0);
  Put(lpTable, 20, {"bmp\\Shot.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 21, {"bmp\\Shot.bmp", 1, 0, 0, 0, 16, 0, 0});
  // 22 to 39: the same sheets kept again in system memory, standing for 4 to 21 in Direct3D.
  PutCharacterSheets(lpTable, 22, 1, 1);
  Put(lpTable, 38, {"bmp\\Shot.bmp", 1, 1, 1, 0, 0, 0, 0});
  Put(lpTable, 39, {"bmp\\Shot.bmp", 1, 1, 1, 0, 16, 0, 0});
  Put(lpTable, 40, {"bmp\\Item.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 41, {"bmp\\Item.bmp", 1, 1, 1, 0, 0, 0, 0});
  Put(lpTable, 42, {"bmp\\Item_Mini.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 43, {"bmp\\Mark.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 44, {"bmp\\Mark.bmp", 1, 1, 1, 0, 0, 0, 0});
  Put(lpTable, 45, {"bmp\\Window.bmp", 0, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 46, {"bmp\\StatusWindow.bmp", 0, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 47, {"bmp\\Title.bmp", 0, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 48, {"bmp\\GameMode.bmp", 1, 0, 0, 1, 0, 0, 0});
  Put(lpTable, 49, {"bmp\\Accessory.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 50, {"bmp\\Symbol.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 51, {"bmp\\Word.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 52, {"bmp\\WorldMapChip.bmp", 1, 0, 0, 0, 0, 0, 0});
  Put(lpTable, 53, {"bmp\\WorldEvent.bmp", 1, 1, 0, 0, 0, 0, 0});
  Put(lpTable, 54, {"bmp\\WorldBack.bmp", 0, 1, 0, 1, 0, 0, 0});
  // Placeholders: the stage scene names its background pictures here.
  Put(lpTable, 55, {"背景その1.bmp", 0, 0, 0, 1, 0, 0, 0});
  static const char* const kBacks[] = {"背景その2.bmp", "背景その3.bmp", "背景その4.bmp", "背景その5.bmp",
                                       "背景その6.bmp", "背景その7.bmp", "背景その8.bmp"};
  // Fills rows 56 to 62. Unlike row 55 these have the colour key on, so they can be laid over it.
  for (int i = 0; i < 7; ++i) Put(lpTable, 56 + i, {kBacks[i], 1, 0, 0, 1, 0, 0, 0});
  // Rows 63 to 68 load no picture, so they state their own size; the rows with a file leave it 0.
  Put(lpTable, 63, {DD_EMPTY_SURFACE_PATH, 1, 1, 0, 0, 0, 256, 960});
  Put(lpTable, 64, {DD_EMPTY_SURFACE_PATH, 1, 1, 0, 0, 0, 256, 960});
  Put(lpTable, 65, {DD_EMPTY_SURFACE_PATH, 1, 1, 0, 0, 0, 640, 480});
  Put(lpTable, 66, {DD_EMPTY_SURFACE_PATH, 0, 1, 0, 0, 0, 640, 480});
  Put(lpTable, 67, {DD_EMPTY_SURFACE_PATH, 1, 0, 0, 0, 0, 640, 480});
  Put(lpTable, 68, {DD_EMPTY_SURFACE_PATH, 1, 1, 1, 0, 0, 640, 480});
}

// Only the colour key is set; the path stays empty.
void BuildDigitSurfaceTable(DDSURFACEDEF* lpTable) {
  for (int i = 0; i < DIGIT_SURFACES; ++i) lpTable[i] = SetSurfaceDef("", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Each pair is twin first, then owner. TWIN_LINKS must match the number of pairs: too small does
// not compile, too large leaves {0, 0} pairs at the end.
const SURFACELINK TwinSurfaceLinks[TWIN_LINKS] = {
    {3, 2},   {22, 4},  {23, 5},  {24, 6},  {25, 7},  {26, 8},  {27, 9},  {28, 10}, {29, 11}, {30, 12}, {31, 13},
    {32, 14}, {33, 15}, {34, 16}, {35, 17}, {36, 18}, {37, 19}, {38, 20}, {39, 21}, {41, 40}, {44, 43}, {68, 67},
};

const SURFACELIST StartupSurfaces = List(kStartup);
const SURFACELIST StageSurfaces = List(kStage);
const SURFACELIST TitleSurfaces = List(kTitle);
const SURFACELIST OptionSurfaces = List(kOption);
const SURFACELIST StageSelectSurfaces = List(kStageSelect);
const SURFACELIST MenuSurfaces = List(kMenu);
const SURFACELIST WorldMapSurfaces = List(kWorldMap);
