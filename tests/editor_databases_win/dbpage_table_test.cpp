#include <gtest/gtest.h>

#include "editor/databases/dbpage.h"

// The list each page builds from its row of the page table: everything of the database
// list settings but the first listed element and the maximum.
TEST(DatabasePageTable, ListSettingsComeFromThePageRow) {
  struct Case {
    int nPage;
    WORD wList;
    int nFirst, nMinSize, nMax;
  };
  const Case cases[] = {
      {DBPAGE_ANIMESET, 1159, 0, 1, 999}, {DBPAGE_ANIME, 1160, 1, 2, 999},  {DBPAGE_BMPCHARAEXC, 1054, 1, 2, 999},
      {DBPAGE_SWORDTYPE, 1207, 0, 1, 99}, {DBPAGE_EFFECT, 1158, 1, 2, 999}, {DBPAGE_CHARAEFFECT, 1157, 1, 2, 999},
      {DBPAGE_SCREFFECT, 1224, 1, 2, 999}, {DBPAGE_PICTURE, 1232, 1, 2, 999}, {DBPAGE_SOUND, 1057, 1, 2, 999},
      {DBPAGE_BGM, 1198, 1, 2, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nPage);
    const DBPAGEINFO& info = DatabasePages[c.nPage];
    EXPECT_EQ(info.wList, c.wList);
    EXPECT_EQ(info.nMinSize, c.nMinSize);
    LISTSETTINGS s = DatabasePageListSettings(info);
    EXPECT_EQ(s.nFirst, c.nFirst);
    EXPECT_EQ(s.nMax, c.nMax);
    EXPECT_EQ(s.nMin, 1);
    EXPECT_EQ(s.bMulti, 1);
    EXPECT_EQ(s.bNumbered, 1);
    EXPECT_EQ(s.bEndRow, 1);
    EXPECT_EQ(s.wAccelTable, 105);
    EXPECT_EQ(s.wMenu, 112);
    EXPECT_EQ(s.nMode, 0);
  }
}
