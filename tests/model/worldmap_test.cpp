/*
 * Checks cEdWorldMap from grid sizing and event placement through numbering to loading and saving.
 * Maps are either built in memory with WorldEvent or put together byte by byte in MapFile and
 * Page, which makes stale versions, wrong cell counts and impossible sizes available to Load. The
 * grid is one flat array whose rows are a pitch wide, so cell (x, y) sits at y * pitch + x and
 * many expected indices follow from that. The error log is shared state: the tests that switch it
 * on switch it off again before they end.
 */
#include "model/worldmap.h"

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

cEdWorldEvent WorldEvent(int nWorld, int nType = WORLD_EVENT_WORLD) {
  cEdWorldEvent ev;
  ev.m_vEntries.At(0).m_nType = nType;
  ev.m_vEntries.At(0).m_nWorld = nWorld;
  return ev;
}

// One event page as the file stores it: ten numbers with the world number at index 2, and from
// version 209 an eleventh, 5000, which the reading test expects as the total score. The count
// given to Block must grow with it, 10 or 11.
std::string Page(int v, int nWorld) {
  std::string f;
  for (int i = 0; i < 10; ++i) f += I32(i == 2 ? nWorld : 0);
  if (v >= 209) f += I32(5000);
  return Block(v >= 209 ? 11 : 10, f, 2, Str("w") + Str(""));
}

// A WorldMap.dat of version v with one placed event, written by hand.
std::string MapFile(int v, int w, int h, int pitch, int shift, int nCells, int startX, int evX) {
  std::string s = I32(v);
  s += Block(8, I32(w) + I32(h) + I32(pitch) + I32(shift) + I32(startX) + I32(2) + I32(16) + I32(0), 2,
             Str("map") + Str(""));
  s += I32(0);  // no map-chip kinds
  s += I32(nCells);
  // Values repeat every seven cells, so a loaded cell can be checked from its index: cell 467
  // holds 467 % 7 = 5.
  for (int i = 0; i < nCells; ++i) s += I32(i % 7);
  s += I32(2);
  s += Block(2, I32(1) + I32(1), 1, Str("kept")) + I32(1) + Page(v, 3);
  // The second event's column is up to the caller; 30 on a map 20 wide puts it off the grid.
  s += Block(2, I32(evX) + I32(2), 1, Str("outside")) + I32(1) + Page(v, 4);
  s += I32(0);  // no palette events
  return s;
}

}  // namespace

TEST(WorldMap, NewMapHasItsDefaults) {
  cEdWorldMap m;
  EXPECT_EQ(m.m_nWidth, 20);
  EXPECT_EQ(m.m_nHeight, 15);
  EXPECT_EQ(m.m_nPitch, 32);
  EXPECT_EQ(m.m_nPitchShift, 5);
  // 32 * 15: the 12 cells beyond the width in each row are stored too.
  EXPECT_EQ(m.m_vnGrid.Size(), 480);
  ASSERT_EQ(m.m_vChips.Size(), 10);
  EXPECT_EQ(m.m_vChips[4].m_bImpassable, 1);
  EXPECT_EQ(m.m_vChips[5].m_bImpassable, 0);
  EXPECT_EQ(m.m_vChips[7].m_nGraphic, 7);
  EXPECT_STREQ(m.m_vChips[9].m_strName.GetStr(), "通行可");
  EXPECT_TRUE(m.m_vEvents.empty());
  ASSERT_EQ(m.m_vPalette.Size(), 1);
  EXPECT_STREQ(m.m_vPalette[0].m_strName.GetStr(), "デフォルト");
  EXPECT_EQ(m.m_vPalette[0].m_vEntries.Size(), 1);
  EXPECT_EQ(m.m_nStartX, 9);
  EXPECT_EQ(m.m_nBackColour, 16);
}

TEST(WorldMap, PitchFollowsTheWidth) {
  // The shift is the smallest one whose power of two holds the width. 32 still fits a pitch of 32,
  // while 33 needs 64.
  const struct {
    int w, shift, pitch;
  } cases[] = {{1, 0, 1}, {2, 1, 2}, {20, 5, 32}, {32, 5, 32}, {33, 6, 64}, {200, 8, 256}};
  for (const auto& c : cases) {
    cEdWorldMap m;
    ASSERT_EQ(m.SetSize(c.w, 3), 1);
    EXPECT_EQ(m.m_nPitchShift, c.shift) << c.w;
    EXPECT_EQ(m.m_nPitch, c.pitch) << c.w;
    EXPECT_EQ(m.m_vnGrid.Size(), c.pitch * 3) << c.w;
  }
}

TEST(WorldMap, ResizeKeepsTheOverlappingCells) {
  TempDir dir;
  InitErrorLog(1, dir.File("EC.txt").c_str());
  cEdWorldMap m;
  // Row 14 is below the new height of 10, so the 3 must vanish. The 4 stays at (2, 1), but its
  // index moves from 32 + 2 = 34 to 64 + 2 = 66.
  m.Chip(19, 14) = 3;
  m.Chip(2, 1) = 4;
  ASSERT_EQ(m.SetSize(40, 10), 1);
  EXPECT_EQ(m.m_nPitch, 64);
  EXPECT_EQ(m.m_nPitchShift, 6);
  EXPECT_EQ(m.m_vnGrid.Size(), 640);
  EXPECT_EQ(m.m_vnGrid[66], 4);
  int threes = 0;
  // The whole grid is searched because a plain copy of the old array would carry the 3 along at
  // its old index 14 * 32 + 19 = 467, which is still below 640.
  for (int c : m.m_vnGrid) threes += c == 3;
  EXPECT_EQ(threes, 0);

  // A zero size is refused and changes nothing.
  EXPECT_EQ(m.SetSize(0, 5), 0);
  EXPECT_EQ(m.m_nWidth, 40);
  EXPECT_EQ(m.m_vnGrid.Size(), 640);
  std::string log = ReadFile(dir.File("EC.txt"));
  // The accepted resize has logged the measures it replaced, so the log holds this line besides
  // the refusal.
  EXPECT_NE(log.find("nBeforeWidth = 20,nBeforePitch = 32,nBeforePitch_Shift = 5"), std::string::npos);
  EXPECT_NE(log.find(cString("SetSize()で 0 を指定しました！").GetStr()), std::string::npos);
  InitErrorLog(0, "");

  EXPECT_EQ(m.ClearChips(), 640);
  EXPECT_EQ(m.m_vnGrid[66], 0);
}

// The size's two checks are debug boxes: shown only while the error log is enabled.
TEST(WorldMap, TheSizeChecksAreShownOnlyWhileTheErrorLogIsEnabled) {
  TempDir dir;
  for (int bLog : {1, 0}) {
    testing_support::ReportCapture rc;
    // Built before the log is set, so just the two SetSize calls run under the setting being
    // tested.
    cEdWorldMap m;
    InitErrorLog(bLog, dir.File("EC.txt").c_str());
    m.SetSize(40, 10);
    m.SetSize(0, 5);
    InitErrorLog(0, "");
    const std::vector<std::string> shown = {"エラー|nBeforeWidth = 20,nBeforePitch = 32,nBeforePitch_Shift = 5",
                                            "エラー|SetSize()で 0 を指定しました！"};
    EXPECT_EQ(rc.Boxes(), bLog ? shown : std::vector<std::string>()) << bLog;
  }
}

TEST(WorldMap, PlacingAndRemovingEvents) {
  cEdWorldMap m;
  cEdWorldEvent a = WorldEvent(1);
  // Two events are pushed directly onto the same cell, which SetEvent would not allow. Placing b
  // there must remove both, not just the first one found.
  m.m_vEvents.push_back(a);
  m.m_vEvents.back().m_nX = 3;
  m.m_vEvents.push_back(a);
  m.m_vEvents.back().m_nX = 3;
  cEdWorldEvent b = WorldEvent(2);
  b.m_strName.Set("b");
  m.SetEvent(b, 3, 0);
  ASSERT_EQ(m.m_vEvents.Size(), 1);
  EXPECT_STREQ(m.FindEvent(3, 0)->m_strName.GetStr(), "b");
  // SetEvent also writes the cell into the caller's event.
  EXPECT_EQ(b.m_nX, 3);
  EXPECT_EQ(m.HasEvent(3, 0), 1);
  EXPECT_EQ(m.HasEvent(0, 3), 0);

  cEdWorldEvent c = WorldEvent(4);
  m.SetEvent(c, 5, 5);
  EXPECT_EQ(m.RemoveEvent(&c), 0);  // not the placed copy
  EXPECT_EQ(m.RemoveEvent(m.FindEvent(POINT{5, 5})), 1);
  EXPECT_EQ(m.RemoveEventsAt(5, 5), 0);
  EXPECT_EQ(m.RemoveEventsAt(3, 0), 1);
  EXPECT_TRUE(m.m_vEvents.empty());
}

TEST(WorldMap, WorldNumbersSkipTakenOnes) {
  cEdWorldMap m;
  int x = 0;
  for (int n : {1, 2, 4}) {
    cEdWorldEvent ev = WorldEvent(n);
    m.SetEvent(ev, x++, 0);
  }
  cEdWorldEvent road = WorldEvent(3, WORLD_EVENT_ROAD);  // roads reserve no number
  m.SetEvent(road, x++, 0);
  // 1, 2 and 4 are taken, which leaves 3 as the lowest free number. An event passed in counts as
  // absent, so for the one carrying 1 the answer is 1 again.
  EXPECT_EQ(m.FreeWorldNumber(nullptr), 3);
  EXPECT_EQ(m.FreeWorldNumber(m.FindEvent(0, 0)), 1);

  // Every world page of the new event gets the same free number; other pages keep theirs.
  cEdWorldEvent ev = WorldEvent(0);
  ev.m_vEntries.resize(3);
  ev.m_vEntries[1].m_nType = WORLD_EVENT_WALL;
  ev.m_vEntries[1].m_nWorld = 77;
  EXPECT_EQ(m.NumberEventEntries(ev, m.FindEvent(1, 0)), 3);  // replaces the event carrying 2
  EXPECT_EQ(ev.m_vEntries[0].m_nWorld, 2);
  EXPECT_EQ(ev.m_vEntries[1].m_nWorld, 77);
  EXPECT_EQ(ev.m_vEntries[2].m_nWorld, 2);

  cEdWorldMap full;
  for (int n = 1; n <= WORLD_NUMBER_MAX; ++n) {
    cEdWorldEvent e = WorldEvent(n);
    // SetEvent replaces what stands on a cell, so each number needs a cell of its own: 250 goes to
    // (50, 2). With all numbers taken the answer is 0.
    full.SetEvent(e, n % 100, n / 100);
  }
  EXPECT_EQ(full.FreeWorldNumber(nullptr), 0);
}

TEST(WorldMap, SavedMapLoadsEqual) {
  ReportCapture report;
  TempDir dir;
  cEdWorldMap a;
  // Width 33 needs a pitch of 64, so column 32 is the one that would be lost or misplaced with a
  // pitch of 32.
  a.SetSize(33, 16);
  a.Chip(32, 15) = 9;
  cEdWorldEvent ev = WorldEvent(5);
  ev.m_vEntries.At(0).m_strStage.Set("data\\stg4\\s.stg4_543");
  a.SetEvent(ev, 32, 15);
  a.m_strBackImage.Set("bmp\\WorldBack.bmp");
  cEdWorldEvent outside = WorldEvent(6);
  a.m_vEvents.push_back(outside);
  a.m_vEvents.back().m_nX = 40;  // off the grid: gone before it is written
  a.m_nStartY = 30;
  ASSERT_EQ(a.Save(dir.File("WorldMap.dat").c_str()), 1);
  cEdWorldMap b;
  ASSERT_EQ(b.Load(dir.File("WorldMap.dat").c_str()), 1);
  EXPECT_EQ(b.m_nPitch, 64);
  EXPECT_EQ(b.Chip(32, 15), 9);
  // Save corrects the map in memory as well as the file: the start row 30 becomes 15, the last
  // row, and the event off the grid is gone from a.
  EXPECT_EQ(a.m_nStartY, 15);
  EXPECT_EQ(b.m_nStartY, 15);
  ASSERT_EQ(a.m_vEvents.Size(), 1);
  ASSERT_EQ(b.m_vEvents.Size(), 1);
  EXPECT_STREQ(b.m_vEvents[0].m_vEntries[0].m_strStage.GetStr(), "data\\stg4\\s.stg4_543");
  ASSERT_EQ(b.Save(dir.File("again.dat").c_str()), 1);
  // Comparing the bytes also covers fields that no expectation above names.
  EXPECT_TRUE(ReadFile(dir.File("WorldMap.dat")) == ReadFile(dir.File("again.dat")));
}

TEST(WorldMap, ReadingAdjustsStartAndEventsAndFitsTheGrid) {
  ReportCapture report;
  TempDir dir;
  const struct {
    // The stored cell count need not match the 480 cells of the grid: missing cells become 0 and
    // surplus ones are dropped.
    int v, nCells;
  } cases[] = {{208, 480}, {208, 100}, {543, 700}, {543, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " " + std::to_string(c.nCells));
    WriteFile(dir.File("WorldMap.dat"), MapFile(c.v, 20, 15, 32, 5, c.nCells, 25, 30));
    cEdWorldMap m;
    ASSERT_EQ(m.Load(dir.File("WorldMap.dat").c_str()), 1);
    // Start column 25 is pulled back to the last column, 19.
    EXPECT_EQ(m.m_nStartX, 19);
    EXPECT_EQ(m.m_nStartY, 2);
    ASSERT_EQ(m.m_vEvents.Size(), 1);
    EXPECT_STREQ(m.m_vEvents[0].m_strName.GetStr(), "kept");
    EXPECT_EQ(m.m_vEvents[0].m_vEntries[0].m_nWorld, 3);
    EXPECT_EQ(m.m_vEvents[0].m_vEntries[0].m_nTotalScore, c.v < 209 ? 0 : 5000);
    EXPECT_EQ(m.m_vnGrid.Size(), 480);
    // Cell (19, 14) has index 467. It is 5 when 480 or 700 cells were stored, and 0 when the file
    // held 100 or none.
    EXPECT_EQ(m.Chip(19, 14), c.nCells > 14 * 32 + 19 ? (14 * 32 + 19) % 7 : 0);
    EXPECT_TRUE(m.m_vChips.empty());
  }
}

TEST(WorldMap, GridSizesThatDoNotFitAreRefused) {
  ReportCapture report;
  TempDir dir;
  const struct {
    const char* lpName;
    int w, h, pitch, shift;
  } cases[] = {
      {"pitch is not two to the shift", 20, 15, 32, 6},
      {"width beyond the pitch", 40, 15, 32, 5},
      {"zero height", 20, 0, 32, 5},
      {"absurd height", 20, 0x10000000, 32, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    WriteFile(dir.File("WorldMap.dat"), MapFile(543, c.w, c.h, c.pitch, c.shift, 4, 0, 0));
    cEdWorldMap m;
    EXPECT_EQ(LoadRecordSafely(m, dir.File("WorldMap.dat").c_str()), 0);
    // A refused file leaves the new map with its default size and grid.
    EXPECT_EQ(m.m_nWidth, 20);
    EXPECT_EQ(m.m_vnGrid.Size(), 480);
  }
}
