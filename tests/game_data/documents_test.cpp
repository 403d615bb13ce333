// The common palette and the world map as the game's start-up reads them:
// no templates for short palettes, from data\ only.
#include <gtest/gtest.h>

#include "game/data/documents.h"
#include "game/data/startup.h"
#include "tests/game_data/fixture.h"

using gamedata_test::cPlayFolder;
using gamedata_test::GameDataTest;

namespace {

class Documents : public GameDataTest {
 protected:
  cPlayFolder m_folder;
};

// Written as the file holds it: the editor's own write would pad it first.
void SaveAsStored(cEdCommonPalette& pal, const char* lpPath) {
  FILE* fp = OpenSaveFile(lpPath);
  ASSERT_NE(fp, nullptr);
  ASSERT_TRUE(pal.cFieldRecord::Write(fp) && WriteRecordVector(fp, pal.m_vBlocks) &&
              WriteRecordVector(fp, pal.m_vCharas) && WriteRecordVector(fp, pal.m_vItems));
  ASSERT_EQ(CloseDataFile(fp), 1);
}

}  // namespace

TEST_F(Documents, TheCommonPaletteIsPaddedWithBlankEntriesAndNeverInherits) {
  cEdCommonPalette pal;
  pal.m_vBlocks.resize(1);
  pal.m_vCharas.resize(3);
  pal.m_vCharas[0].m_strName.Set("stored in entry 0");
  pal.m_vCharas[2].m_sGraphic = 4;
  pal.m_vCharas[2].m_cInheritSrc = LINK_COMMON;
  pal.m_vCharas[2].m_sInheritIdx = 1;
  pal.m_vCharas[2].m_bbInherit.SetAll(1);
  pal.m_vItems.clear();
  SaveAsStored(pal, "data\\CommonPalette.cplt4");
  ASSERT_EQ(LoadWorldMapAndCommonPalette(), 1);
  ASSERT_EQ(CommonPaletteData.m_vBlocks.Size(), 2);
  EXPECT_TRUE(CommonPaletteData.m_vBlocks[1] == cEdBlock());
  EXPECT_EQ(CommonPaletteData.m_vBlocks[1].m_sGraphic, 0);  // no template: a blank record
  ASSERT_EQ(CommonPaletteData.m_vItems.Size(), 2);
  ASSERT_EQ(CommonPaletteData.m_vCharas.Size(), 3);
  EXPECT_TRUE(CommonPaletteData.m_vCharas[0].m_strName.IsEmpty());
  for (int i = 0; i < CHARA_GROUPS; ++i) EXPECT_EQ(CommonPaletteData.m_vCharas[2].m_bbInherit[i], 0) << i;
}

TEST_F(Documents, TheWorldMapKeepsItsStartAndEventsInsideTheMap) {
  cEdWorldMap map;
  map.SetSize(10, 15);
  map.m_nStartX = 9;
  map.m_vEvents.resize(4);
  map.m_vEvents[0].m_nX = 10;  // at x = width: both of these go
  map.m_vEvents[1].m_nX = 12;
  map.m_vEvents[2].m_nX = 2;
  map.m_vEvents[2].m_nY = 3;
  map.m_vEvents[2].m_strName.Set("first");
  map.m_vEvents[3].m_nX = 2;
  map.m_vEvents[3].m_nY = 3;
  map.m_vEvents[3].m_strName.Set("second");
  // Stored as it stands: the model's write would adjust it first.
  FILE* fp = OpenSaveFile("data\\WorldMap.dat");
  ASSERT_NE(fp, nullptr);
  map.m_nStartX = 15;
  ASSERT_TRUE(map.cFieldRecord::Write(fp) && WriteRecordVector(fp, map.m_vChips) && WriteIntList(fp, map.m_vnGrid) &&
              WriteRecordVector(fp, map.m_vEvents) && WriteRecordVector(fp, map.m_vPalette));
  ASSERT_EQ(CloseDataFile(fp), 1);
  ASSERT_EQ(LoadWorldMapAndCommonPalette(), 1);
  EXPECT_EQ(WorldMap.m_nWidth, 10);
  EXPECT_EQ(WorldMap.m_nStartX, 9);
  ASSERT_EQ(WorldMap.m_vEvents.Size(), 2);
  ASSERT_NE(WorldMap.FindEvent(2, 3), nullptr);
  EXPECT_STREQ(WorldMap.FindEvent(2, 3)->m_strName.GetStr(), "first");
  EXPECT_EQ(WorldMap.FindEvent(5, 5), nullptr);
}
