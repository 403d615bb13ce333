/*
 * Holds the surface table to a copy written out by hand, once as the globals were constructed and
 * once as BuildSurfaceTable fills a fresh array. The remaining tests tie the twin links and the
 * scene lists to row numbers of that same table. Row numbers are the shared key throughout, so
 * inserting or moving a row shifts the expectations in the golden table, the link pairs and the
 * scene lists together. The tests only read the globals, so they do not depend on each other's
 * order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/globals.h"
#include "game/data/surfacedefs.h"

namespace {
// One expected row. The columns leave out the three members that stay zero, so their order is not
// SetSurfaceDef's argument order. Row 25, {"bmp\\Character2.bmp", 1, 1, 1, 1, 32, 0, 0}, reads as
// bColorKey 1, nMemory 1, bNoTexture 1, bOptional 1, nMirrorWidth 32 and no size of its own.
struct Golden {
  const char* name;
  int key, memory, linked, optional, mirror, width, height;
};

// Row by row, written out rather than generated, so a slip in the builder shows.
const Golden kTable[SURFACE_COUNT] = {
    {"bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0},
    {"bmp\\Debug.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Block.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Block.bmp", 1, 1, 1, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 0, 0, 0, 32, 0, 0},
    {"bmp\\Character2.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character2.bmp", 1, 0, 0, 1, 32, 0, 0},
    {"bmp\\Character3.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character3.bmp", 1, 0, 0, 1, 32, 0, 0},
    {"bmp\\Character4.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character4.bmp", 1, 0, 0, 1, 32, 0, 0},
    {"bmp\\Character5.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character5.bmp", 1, 0, 0, 1, 32, 0, 0},
    {"bmp\\Character6.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character6.bmp", 1, 0, 0, 1, 32, 0, 0},
    {"bmp\\Character7.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character7.bmp", 1, 0, 0, 1, 32, 0, 0},
    {"bmp\\Character8.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character8.bmp", 1, 0, 0, 1, 32, 0, 0},
    {"bmp\\Shot.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 1, 0, 0, 0, 16, 0, 0},
    {"bmp\\Character1.bmp", 1, 1, 1, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 1, 1, 0, 32, 0, 0},
    {"bmp\\Character2.bmp", 1, 1, 1, 1, 0, 0, 0},
    {"bmp\\Character2.bmp", 1, 1, 1, 1, 32, 0, 0},
    {"bmp\\Character3.bmp", 1, 1, 1, 1, 0, 0, 0},
    {"bmp\\Character3.bmp", 1, 1, 1, 1, 32, 0, 0},
    {"bmp\\Character4.bmp", 1, 1, 1, 1, 0, 0, 0},
    {"bmp\\Character4.bmp", 1, 1, 1, 1, 32, 0, 0},
    {"bmp\\Character5.bmp", 1, 1, 1, 1, 0, 0, 0},
    {"bmp\\Character5.bmp", 1, 1, 1, 1, 32, 0, 0},
    {"bmp\\Character6.bmp", 1, 1, 1, 1, 0, 0, 0},
    {"bmp\\Character6.bmp", 1, 1, 1, 1, 32, 0, 0},
    {"bmp\\Character7.bmp", 1, 1, 1, 1, 0, 0, 0},
    {"bmp\\Character7.bmp", 1, 1, 1, 1, 32, 0, 0},
    {"bmp\\Character8.bmp", 1, 1, 1, 1, 0, 0, 0},
    {"bmp\\Character8.bmp", 1, 1, 1, 1, 32, 0, 0},
    {"bmp\\Shot.bmp", 1, 1, 1, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 1, 1, 1, 0, 16, 0, 0},
    {"bmp\\Item.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Item.bmp", 1, 1, 1, 0, 0, 0, 0},
    {"bmp\\Item_Mini.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Mark.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Mark.bmp", 1, 1, 1, 0, 0, 0, 0},
    {"bmp\\Window.bmp", 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\StatusWindow.bmp", 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Title.bmp", 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\GameMode.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"bmp\\Accessory.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Symbol.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Word.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\WorldMapChip.bmp", 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\WorldEvent.bmp", 1, 1, 0, 0, 0, 0, 0},
    {"bmp\\WorldBack.bmp", 0, 1, 0, 1, 0, 0, 0},
    {"背景その1.bmp", 0, 0, 0, 1, 0, 0, 0},
    {"背景その2.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"背景その3.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"背景その4.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"背景その5.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"背景その6.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"背景その7.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"背景その8.bmp", 1, 0, 0, 1, 0, 0, 0},
    {"E", 1, 1, 0, 0, 0, 256, 960},
    {"E", 1, 1, 0, 0, 0, 256, 960},
    {"E", 1, 1, 0, 0, 0, 640, 480},
    {"E", 0, 1, 0, 0, 0, 640, 480},
    {"E", 1, 0, 0, 0, 0, 640, 480},
    {"E", 1, 1, 1, 0, 0, 640, 480},
};

// Uses EXPECT throughout, so one wrong member does not hide the others. The row number goes into
// each message because many rows share a file name and the name alone would not identify the
// failing one.
void ExpectRow(const DDSURFACEDEF& d, const Golden& g, int i) {
  EXPECT_STREQ(d.szPath, g.name) << "row " << i;
  EXPECT_EQ(d.bColorKey, g.key) << "row " << i;
  EXPECT_EQ(d.nMemory, g.memory) << "row " << i;
  EXPECT_EQ(d.bNoTexture, g.linked) << "row " << i;
  EXPECT_EQ(d.bOptional, g.optional) << "row " << i;
  EXPECT_EQ(d.nMirrorWidth, g.mirror) << "row " << i;
  EXPECT_EQ(d.nWidth, g.width) << "row " << i;
  EXPECT_EQ(d.nHeight, g.height) << "row " << i;
  // Never set by any row.
  EXPECT_EQ(d.bSystemMemTexture, 0) << "row " << i;
  EXPECT_EQ(d.bKeepIndexImage, 0) << "row " << i;
  EXPECT_EQ(d.nMirrorHeight, 0) << "row " << i;
}
}  // namespace

// The globals' making is what fills the table the graphics layer reads.
TEST(SurfaceTable, MadeWithTheGlobalsRowByRow) {
  // Nothing is built beforehand: this passes only if constructing the globals has already filled
  // SurfaceDef.
  for (int i = 0; i < SURFACE_COUNT; ++i) ExpectRow(SurfaceDef[i], kTable[i], i);
  // The builder has to fill the array it is handed, not just the global one, and give the same
  // rows again on a second run.
  DDSURFACEDEF rebuilt[SURFACE_COUNT];
  BuildSurfaceTable(rebuilt);
  for (int i = 0; i < SURFACE_COUNT; ++i) ExpectRow(rebuilt[i], kTable[i], i);
}

TEST(SurfaceTable, DigitStripsAreKeyedEmptyRows) {
  // Each digit row is expected to be the same: bColorKey 1 and every other number 0, so the table
  // gives these strips no width or height.
  for (int i = 0; i < DIGIT_SURFACES; ++i) ExpectRow(DigitSurfaceDef[i], {"", 1, 0, 0, 0, 0, 0, 0}, i);
}

TEST(SurfaceTable, SetSurfaceDefKeepsItsArgumentOrder) {
  // Ten different values, so two swapped arguments cannot cancel out. The sixth argument, 6, for
  // example, must arrive in bOptional.
  const DDSURFACEDEF d = SetSurfaceDef("x.bmp", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  EXPECT_STREQ(d.szPath, "x.bmp");
  // Listed in argument order, which is why got[i] must equal i + 1.
  const int got[10] = {d.bColorKey, d.nMemory,      d.bSystemMemTexture, d.bNoTexture, d.bKeepIndexImage,
                       d.bOptional, d.nMirrorWidth, d.nMirrorHeight,     d.nWidth,     d.nHeight};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], i + 1) << "member " << i;
  // A name longer than the row holds is cut, not overrun.
  const std::string longName(400, 'a');
  // The last byte of szPath is kept for the terminator, so 400 characters come back as
  // DD_PATH_SIZE - 1. The length is taken through a std::string copy made while the returned row
  // still exists.
  EXPECT_EQ(std::string(SetSurfaceDef(longName.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0).szPath).size(),
            static_cast<size_t>(DD_PATH_SIZE - 1));
}

TEST(SurfaceTable, TwentyTwoTwinsEachOnTheSameImage) {
  // Pairs are {twin, owner}. Rows 22 to 39 are the character and shot rows 4 to 21 again, 18
  // further on; the block, item, mark and last work surface pairs stand outside that run. The
  // order of the pairs is checked too.
  const SURFACELINK expected[TWIN_LINKS] = {{3, 2},   {22, 4},  {23, 5},  {24, 6},  {25, 7},  {26, 8},
                                            {27, 9},  {28, 10}, {29, 11}, {30, 12}, {31, 13}, {32, 14},
                                            {33, 15}, {34, 16}, {35, 17}, {36, 18}, {37, 19}, {38, 20},
                                            {39, 21}, {41, 40}, {44, 43}, {68, 67}};
  // Collected for the reverse check below: the first loop proves that each link leads to a row
  // without a texture, the last that no such row lacks a link.
  std::set<int> twins;
  for (int i = 0; i < TWIN_LINKS; ++i) {
    const SURFACELINK& l = TwinSurfaceLinks[i];
    EXPECT_EQ(l.nTwin, expected[i].nTwin);
    EXPECT_EQ(l.nOwner, expected[i].nOwner);
    twins.insert(l.nTwin);
    // A twin shows its owner's picture and makes no texture; its owner makes one.
    EXPECT_STREQ(SurfaceDef[l.nTwin].szPath, SurfaceDef[l.nOwner].szPath) << l.nTwin;
    // The path alone is not enough, since a sheet has a plain and a mirrored row. Linking 23 to 4
    // instead of 5 would still match on the file name, but the mirror widths would be 32 and 0.
    EXPECT_EQ(SurfaceDef[l.nTwin].nMirrorWidth, SurfaceDef[l.nOwner].nMirrorWidth) << l.nTwin;
    EXPECT_EQ(SurfaceDef[l.nTwin].bNoTexture, 1) << l.nTwin;
    // An owner is never a twin itself, so a link leads to a texture in one step and chains cannot
    // form.
    EXPECT_EQ(SurfaceDef[l.nOwner].bNoTexture, 0) << l.nOwner;
  }
  // Every row that makes no texture of its own stands for another.
  for (int i = 0; i < SURFACE_COUNT; ++i) {
    // A row flagged this way but absent from the links would have neither a texture nor an owner
    // to borrow one from.
    if (SurfaceDef[i].bNoTexture) {
      EXPECT_TRUE(twins.count(i)) << i;
    }
  }
}

TEST(SurfaceTable, SceneListsNameTheirRows) {
  struct Case {
    const SURFACELIST* list;
    std::vector<int> rows;
  };
  // The stage takes rows 2 to 47, 49 to 51 and 55 to 68, which is 46 + 3 + 14 = 63 rows. Left out
  // are the palette, the debug sheet, the game mode picture and the three world map rows.
  std::vector<int> stage;
  for (int i = 2; i <= 47; ++i) stage.push_back(i);
  for (int i : {49, 50, 51}) stage.push_back(i);
  for (int i = 55; i <= 68; ++i) stage.push_back(i);
  // Order counts as well as membership: the title list ends with 49, 45 and is not sorted.
  const Case cases[] = {{&StartupSurfaces, {1}},           {&StageSurfaces, stage},
                        {&TitleSurfaces, {47, 48, 49, 45}}, {&OptionSurfaces, {49, 45}},
                        {&StageSelectSurfaces, {49, 45}},   {&MenuSurfaces, {45, 50, 49}},
                        {&WorldMapSurfaces, {54, 52, 53, 49, 45, 67}}};
  for (const Case& c : cases) {
    // Copying exactly nCount indices lets one comparison check the length, the rows and their
    // order.
    std::vector<int> got(c.list->lpIndex, c.list->lpIndex + c.list->nCount);
    EXPECT_EQ(got, c.rows);
  }
}
