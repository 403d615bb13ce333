/*
 * Checks that the editor's settings record survives a save and a load, and that files of older
 * versions are read into the current layout. The old files are put together by hand from a version
 * number and blocks, each giving its field count, field bytes, string count and strings. Load is
 * then judged by the values that reach the record, including defaults for whatever the old layout
 * lacks. Window placements get extra checks, because saving and loading may change them: some
 * windows open and close together, and positions are limited to the screen.
 */
#include "model/editconfig.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/model/system_fixture.h"
#include "tests/support/test_support.h"

using namespace fixture;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Page numbers 1, 2, 3, event switches 0, 0, 0, converter 0, 7, line 1, 2, 3, overwrite 1.
std::string OldInts() {
  // Twelve values, matching the count of 12 given to Block; version 130 puts one more in front and
  // gives 13.
  return I32(1) + I32(2) + I32(3) + I32(0) + I32(0) + I32(0) + I32(0) + I32(7) + I32(1) + I32(2) + I32(3) + I32(1);
}

std::string Placement(int v, int x, int y, int bOpen) {
  // The field count must agree with the optional values: x, y, width and height make 4, the
  // leading 1 from version 72 makes 5, and the open flag from version 122 makes 6.
  std::string f = (v >= 72 ? I32(1) : "") + I32(x) + I32(y) + I32(300) + I32(200) + (v >= 122 ? I32(bOpen) : "");
  return Block(v >= 122 ? 6 : v >= 72 ? 5 : 4, f, 0, "");
}

// Fixes the screen at 1280 by 1000 so that the limits don't depend on the machine running the
// test. The setter returns the source it replaces, and the destructor puts that one back even when
// an ASSERT leaves the test early.
struct ScopedScreen {
  ScreenSizeSource old;
  ScopedScreen() {
    old = SetScreenSizeSource([](int* w, int* h) {
      *w = 1280;
      *h = 1000;
    });
  }
  ~ScopedScreen() { SetScreenSizeSource(old); }
};

}  // namespace

TEST(EditConfig, NewRecordDefaults) {
  cEdEditConfig c;
  EXPECT_EQ(c.FieldCount(), 17);
  EXPECT_EQ(c.StringCount(), 4);
  EXPECT_EQ(c.m_nToolBar1Height, 20);
  EXPECT_EQ(c.m_nToolBar2Height, 28);
  EXPECT_STREQ(c.m_strNewStageBase.GetStr(), "data\\stg4\\Default.stg4_***");
  EXPECT_STREQ(c.m_strConvOutput.GetStr(), "bmp\\convert");
  EXPECT_EQ(c.m_nNewStagePalette, 1);
  EXPECT_EQ(c.m_nConvLineTo, 15);
  EXPECT_EQ(c.m_WndPos[WND_TOOL].m_bOpen, 1);
  EXPECT_EQ(c.m_WndPos[WND_TOOL].m_bSaved, 0);
}

TEST(EditConfig, RoundTripAndTogetherFlags) {
  ReportCapture report;
  TempDir dir;
  cEdEditConfig a;
  a.m_strLastStage.Set("data\\stg4\\a.stg4_543");
  a.m_WndPos[WND_COMMON_BLOCKS].m_bOpen = 0;
  a.m_WndPos[WND_STAGE_ITEMS].m_bOpen = 0;  // follows slot 2, which is open
  a.m_WndPos[WND_WORLDMAP].Set(10, 20, 640, 480);
  a.m_nResizeY = 1;
  ASSERT_EQ(a.Save(dir.File("EditConfig.dat").c_str()), 1);
  // Save evens out the flags in the record it writes, so a itself has changed: the common charas
  // and items follow the closed common blocks.
  EXPECT_EQ(a.m_WndPos[WND_COMMON_CHARAS].m_bOpen, 0);
  EXPECT_EQ(a.m_WndPos[WND_COMMON_ITEMS].m_bOpen, 0);
  EXPECT_EQ(a.m_WndPos[WND_STAGE_ITEMS].m_bOpen, 1);

  cEdEditConfig b;
  ASSERT_EQ(LoadEditConfig(b, dir.File("EditConfig.dat").c_str()), 1);
  EXPECT_STREQ(b.m_strLastStage.GetStr(), "data\\stg4\\a.stg4_543");
  EXPECT_EQ(b.m_WndPos[WND_COMMON_ITEMS].m_bOpen, 0);
  EXPECT_EQ(b.m_WndPos[WND_WORLDMAP].m_bSaved, 1);
  EXPECT_EQ(b.m_WndPos[WND_WORLDMAP].m_nWidth, 640);
  EXPECT_EQ(b.m_nResizeY, 1);
  // The flags were already evened out by the first save, so a second save must give the same
  // bytes.
  ASSERT_EQ(b.Save(dir.File("again.dat").c_str()), 1);
  EXPECT_TRUE(ReadFile(dir.File("EditConfig.dat")) == ReadFile(dir.File("again.dat")));
}

TEST(EditConfig, PositionsComeBackOnTheScreen) {
  ReportCapture report;
  TempDir dir;
  ScopedScreen screen;
  cEdEditConfig a;
  a.m_WndPos[0].Set(5000, -3, 100, 100);
  a.m_WndPos[1].Set(-20, 1200, 100, 100);
  a.m_WndPos[2].Set(300, 400, 5000, 100);
  ASSERT_EQ(a.Save(dir.File("e.dat").c_str()), 1);
  cEdEditConfig b;
  ASSERT_EQ(b.Load(dir.File("e.dat").c_str()), 1);
  // Each coordinate is limited by itself, from 0 up to and including the screen size: x 5000
  // becomes 1280, while y -3 becomes 0.
  EXPECT_EQ(b.m_WndPos[0].m_nX, 1280);
  EXPECT_EQ(b.m_WndPos[0].m_nY, 0);
  EXPECT_EQ(b.m_WndPos[1].m_nX, 0);
  EXPECT_EQ(b.m_WndPos[1].m_nY, 1000);
  EXPECT_EQ(b.m_WndPos[2].m_nX, 300);
  EXPECT_EQ(b.m_WndPos[2].m_nWidth, 5000);  // sizes are not clamped
}

TEST(EditConfig, OlderLayouts) {
  ReportCapture report;
  TempDir dir;
  const struct {
    int v;
    std::string bytes;
  } cases[] = {
      // Version 100: a retired string first, no placements.
      {100, I32(100) + Block(12, OldInts(), 3, Str("old") + Str("last.stg4_100") + Str("out"))},
      {128, I32(128) + Block(12, OldInts(), 3, Str("old") + Str("last.stg4_100") + Str("out"))},
      // Version 130: the retired string between the new-stage strings and the output folder.
      {130, I32(130) + Block(13, I32(3) + OldInts(), 5,
                             Str("last.stg4_100") + Str("base") + Str("pal.plt4") + Str("old") + Str("out"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    std::string bytes = c.bytes;
    // The slot number is built into x, so slot 7 is stored at 70. Only the common blocks are
    // stored as closed.
    if (c.v >= 130)
      for (int i = 0; i < WINDOW_SLOTS; ++i) bytes += Placement(c.v, 10 * i, 5, i == WND_COMMON_BLOCKS ? 0 : 1);
    WriteFile(dir.File("EditConfig.dat"), bytes);
    cEdEditConfig e;
    // Values these layouts don't hold are spoiled first, which shows that Load brings back the
    // defaults 0 and 20 instead of keeping what the record had.
    e.m_nResizeX = 1;
    e.m_nToolBar1Height = 99;
    ASSERT_EQ(e.Load(dir.File("EditConfig.dat").c_str()), 1);
    EXPECT_STREQ(e.m_strLastStage.GetStr(), "last.stg4_100");
    EXPECT_STREQ(e.m_strConvOutput.GetStr(), "out");
    EXPECT_EQ(e.m_nItemDataPage, 3);
    EXPECT_EQ(e.m_nConvTransColour, 7);
    EXPECT_EQ(e.m_nConvLineTo, 3);
    EXPECT_EQ(e.m_bConvOverwrite, 1);
    EXPECT_EQ(e.m_nResizeX, 0);
    EXPECT_EQ(e.m_nToolBar1Height, 20);
    if (c.v < 130) {
      EXPECT_EQ(e.m_WndPos[WND_TOOL].m_bSaved, 0);
      EXPECT_EQ(e.m_WndPos[WND_COMMON_ITEMS].m_bOpen, 1);
      EXPECT_STREQ(e.m_strNewStageBase.GetStr(), "data\\stg4\\Default.stg4_***");
    } else {
      EXPECT_STREQ(e.m_strNewStagePaletteFile.GetStr(), "pal.plt4");
      EXPECT_EQ(e.m_nNewStagePalette, 3);
      EXPECT_EQ(e.m_WndPos[WND_TOOL].m_nX, 70);
      // Stored as open, but closed after the load because the common blocks are closed.
      EXPECT_EQ(e.m_WndPos[WND_COMMON_ITEMS].m_bOpen, 0);
    }
  }
}

TEST(EditConfig, MissingFileKeepsDefaultsAndLogs) {
  TempDir dir;
  InitErrorLog(1, dir.File("EC.txt").c_str());
  cEdEditConfig c;
  // A value other than the default 15 shows that a failed load leaves the record alone and doesn't
  // reset it.
  c.m_nConvLineTo = 44;
  EXPECT_EQ(LoadEditConfig(c, dir.File("none.dat").c_str()), 0);
  EXPECT_EQ(c.m_nConvLineTo, 44);
  EXPECT_NE(ReadFile(dir.File("EC.txt")).find(cString("EditConfig.Load 失敗").GetStr()), std::string::npos);
  InitErrorLog(0, "");
}
