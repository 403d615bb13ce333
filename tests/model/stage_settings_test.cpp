/*
 * Checks the settings part of a stage: a new record's values, the figures derived from the
 * hit-check level, the field layout of each file version and the corrections made after reading an
 * older file. The version tests write a record under an older data version, read it into a second
 * record and compare what was stored with what the upgrade replaced. The data version is shared by
 * all records and files, so it is set before a file is opened for writing and put back to the
 * current one afterwards. The later tests do the same for the stage background record and tie the
 * editor's choice tables to the level rule.
 */
#include "model/stage_settings.h"

#include <gtest/gtest.h>

#include "model/stage_options.h"
#include "tests/support/test_support.h"

using testing_support::ReportCapture;
using testing_support::TempDir;

namespace {

// Writes the settings part of a stage as a writer of version nVersion did.
void WriteHeadAs(cEdStageSettings& s, int nVersion, const std::string& path) {
  // The version has to be in force before the file is opened and the record written, because both
  // follow it. The function returns void since the ASSERT macros can only be used in such
  // functions.
  SetDataVersion(nVersion, 0);
  FILE* fp = OpenSaveFile(path.c_str());
  ASSERT_NE(fp, nullptr);
  ASSERT_TRUE(s.WriteHead(fp));
  ASSERT_TRUE(CloseDataFile(fp));
  // Back to the current version, so that records and files used later in the same test get the
  // current layout.
  SetDataVersion(DATA_VERSION, 0);
}

// Returns 0 or 1 instead of asserting, so a test can also expect a refusal. The steps keep their
// order: the version is asked of the open file, the file is closed, and the upgrade runs only on a
// record that was read whole.
int ReadHeadInto(cEdStageSettings& s, const std::string& path) {
  FILE* fp = OpenLoadFile(path.c_str());
  if (!fp) return 0;
  int ok = s.ReadHead(fp) && !DataReadFailed();
  int v = DataReadVersion(fp);
  CloseDataFile(fp);
  if (ok) s.UpgradeSettings(v);
  return ok;
}

TEST(StageSettings, NewStageValues) {
  cEdStageSettings s;
  EXPECT_EQ(s.m_nWidth, 20);
  EXPECT_EQ(s.m_nPitch, 32);
  // The shift belongs to the pitch: 1 << 5 is 32.
  EXPECT_EQ(s.m_nPitchShift, 5);
  EXPECT_EQ(s.m_nHeight, 15);
  EXPECT_EQ(s.m_nFrameRate, 60);
  EXPECT_EQ(s.m_nTimeLimit, 200);
  EXPECT_EQ(s.m_nWarningTime, 20);
  EXPECT_DOUBLE_EQ(s.m_dGravity, 0.4);
  EXPECT_EQ(s.m_nLevel, 10);
  EXPECT_EQ(s.m_bStatusWindow, 1);
  EXPECT_EQ(s.m_bReadyImage, 1);
  EXPECT_EQ(s.m_bStageImage, 0);
  EXPECT_EQ(s.m_EnemyCharaWalk.w, 12);
  EXPECT_EQ(s.m_EnemyCharaFly.h, 16);
  EXPECT_EQ(s.m_ItemChara.w, 28);
  EXPECT_EQ(s.m_HeroShot.h, 8);
  EXPECT_EQ(s.m_nUndoCount, 1);
  // Cells times pitch: 20 * 32 is 640 and 15 * 32 is 480.
  EXPECT_EQ(s.m_nWidthDots, 640);
  EXPECT_EQ(s.m_nHeightDots, 480);
  EXPECT_EQ(s.m_nSteps, 0);  // derived only by the first Adjust
  EXPECT_EQ(s.m_nHeroInvincibleSame, 30);
  ASSERT_EQ(s.m_vRanking.Size(), 5);
  for (int f : s.m_vRanking) EXPECT_EQ(f, 1);
  ASSERT_EQ(s.m_vBacks.Size(), 1);
  EXPECT_EQ(s.m_vBacks[0].m_bFillColor, 1);
  EXPECT_EQ(s.m_vBacks[0].m_nColor, 16);
  EXPECT_DOUBLE_EQ(s.m_vBacks[0].m_dScrollX, 0.1);
  EXPECT_EQ(s.m_vVarNames.Size(), 255);
  // Vanish areas: only the two shot groups are switched on.
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.m_Vanish[a].m_bOn[i] + s.m_Vanish[a].m_nMargin[i], 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.m_Vanish[VANISH_HERO_SHOT].m_bOn[i], 1);
    EXPECT_EQ(s.m_Vanish[VANISH_HERO_SHOT].m_nMargin[i], 0);
    EXPECT_EQ(s.m_Vanish[VANISH_ENEMY_SHOT].m_bOn[i], 1);
    EXPECT_EQ(s.m_Vanish[VANISH_ENEMY_SHOT].m_nMargin[i], 10);
  }
}

// The registered layout per version: each gate adds its fields at its place.
TEST(StageSettings, FieldCountPerVersion) {
  // The versions stand in pairs around each gate. 154 to 155, for example, goes from 71 to 79
  // fields: two flying ranges of two numbers each and four range positions.
  struct {
    int version, fields;
  } cases[] = {{154, 71}, {155, 79}, {165, 79}, {166, 80}, {182, 80}, {183, 81}, {184, 82},
               {198, 82}, {199, 83}, {200, 97}, {224, 97}, {225, 98}, {543, 98}};
  cEdStageSettings s;
  for (auto& c : cases) {
    // The same record is described anew for each version, so DefineFields has to replace the
    // earlier registration; adding to it would make the counts pile up.
    s.DefineFields(c.version);
    EXPECT_EQ(s.FieldCount(), c.fields) << "version " << c.version;
    EXPECT_EQ(s.StringCount(), 1);
  }
}

TEST(StageSettings, LevelGivesStepsAndSpeedLimit) {
  struct {
    // Outside 11 to 19 the expected steps equal the level and the limit is 6 per step, so level 5
    // gives 30. Within 11 to 19 the steps are the level minus 10 and the limit stays at 60: level
    // 15 gives 5 steps with a limit of 60, that is 12 per step instead of 6.
    int level, steps;
    double limit;
  } cases[] = {{10, 10, 60}, {15, 5, 60}, {5, 5, 30}, {20, 20, 120}, {1, 1, 6}, {11, 1, 60}, {19, 9, 60}};
  cEdStageSettings s;
  s.m_dGravity = 0.5;
  for (auto& c : cases) {
    s.SetLevel(c.level);
    EXPECT_EQ(s.m_nLevel, c.level);
    EXPECT_EQ(s.m_nSteps, c.steps) << c.level;
    EXPECT_DOUBLE_EQ(s.m_dSteps, c.steps);
    EXPECT_DOUBLE_EQ(s.m_dStepsSquared, c.steps * c.steps);
    EXPECT_DOUBLE_EQ(s.m_dSpeedLimit, c.limit) << c.level;
    EXPECT_DOUBLE_EQ(s.m_dSpeedLimitPerStep, c.limit / c.steps);
    // A speed is divided by the steps once, an acceleration twice. With 5 steps, gravity 0.5
    // becomes 0.5 / 25 = 0.02 per step.
    EXPECT_DOUBLE_EQ(s.m_dGravityPerStep, 0.5 / (c.steps * c.steps));
    EXPECT_EQ(s.m_nSixSteps, 6 * c.steps);
    EXPECT_EQ(s.m_nEightSteps, 8 * c.steps);
  }
}

TEST(StageSettings, LevelBelowTheFirstIsTakenAsTheFirst) {
  cEdStageSettings s;
  s.m_dGravity = 0.5;
  // With no steps or a negative number of them the per-step values would have no meaning, so the
  // level itself is raised to 1: limit 6 / 1 and gravity 0.5 / 1.
  for (int level : {0, -3}) {
    s.SetLevel(level);
    EXPECT_EQ(s.m_nLevel, 1);
    EXPECT_EQ(s.m_nSteps, 1);
    EXPECT_DOUBLE_EQ(s.m_dSpeedLimitPerStep, 6.0);
    EXPECT_DOUBLE_EQ(s.m_dGravityPerStep, 0.5);
  }
}

TEST(StageSettings, LevelAboveTheLastAStoredFileMayAskIsHeldThere) {
  struct {
    int level, steps;
    // The highest accepted level is 120, and 121 is the first one lowered and reported.
    bool reported;
  } cases[] = {{20, 20, false}, {120, 120, false}, {121, 120, true}, {5000000, 120, true}};
  cEdStageSettings s;
  s.m_strName.Set("Forest");
  s.m_dGravity = 0.5;
  for (auto& c : cases) {
    // A new capture for each case, so a line reported for one level can't satisfy the check of the
    // next.
    testing_support::ReportCapture cap;
    s.SetLevel(c.level);
    // No case lies in 11 to 19, so the expected steps serve as the expected level too.
    EXPECT_EQ(s.m_nLevel, c.steps) << c.level;
    EXPECT_EQ(s.m_nSteps, c.steps) << c.level;
    EXPECT_DOUBLE_EQ(s.m_dSpeedLimit, 6.0 * c.steps) << c.level;
    // Comparing with the flag also proves that levels 20 and 120 are accepted silently.
    EXPECT_EQ(cap.HasLineContaining("hit-check level " + std::to_string(c.level) + " is taken as 120"), c.reported)
        << c.level;
    // The report names the stage, which tells the user which file asked for the level.
    EXPECT_EQ(cap.HasLineContaining("Forest"), c.reported) << c.level;
  }
}

TEST(StageSettings, ScrollLimitsAreLoweredOnly) {
  cEdStageSettings s;
  s.m_nWidth = 30;
  s.m_nHeight = 20;
  // With 30 by 20 cells the bounds are 30 - 20 = 10, 30 - 1 = 29, 20 - 15 = 5 and 20 - 1 = 19. The
  // value 50 exceeds all four, while the 3 used below lies under all four and has to stay.
  int32_t in[4] = {50, 50, 50, 50}, want[4] = {10, 29, 5, 19};
  for (int i = 0; i < 4; ++i) s.m_nScrollLimit[i] = in[i];
  s.ClampScrollLimits();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.m_nScrollLimit[i], want[i]);
  for (int i = 0; i < 4; ++i) s.m_nScrollLimit[i] = 3;
  s.ClampScrollLimits();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.m_nScrollLimit[i], 3);
}

// A version-150 writer lacked the flying chara ranges and every block range.
TEST(StageSettings, Version150TakesFlyingRangesFromWalking) {
  TempDir dir;
  ReportCapture rc;
  cEdStageSettings old;
  old.m_HeroCharaWalk = {20, 30};
  old.m_EnemyCharaWalk = {22, 33};
  // The list is written with its own count, so three flags here imitate what a file of that age
  // holds.
  old.m_vRanking.Reset(3);
  old.m_vRanking.SetAll(1);
  WriteHeadAs(old, 150, dir.File("s150"));

  cEdStageSettings s;
  // These fields are not in a version 150 file and keep what the record held until the upgrade
  // runs. They start at values the upgrade has to change, so a skipped upgrade would show.
  s.m_nHeroCharaPos[0] = s.m_nEnemyCharaPos[0] = 1;
  s.m_nHeroBlockColor = 2;
  s.m_bReadyImage = 1;
  ASSERT_TRUE(ReadHeadInto(s, dir.File("s150")));
  EXPECT_EQ(s.m_HeroCharaFly.w, 20);
  EXPECT_EQ(s.m_HeroCharaFly.h, 30);
  EXPECT_EQ(s.m_EnemyCharaFly.w, 22);
  EXPECT_EQ(s.m_EnemyCharaFly.h, 33);
  EXPECT_EQ(s.m_nHeroCharaPos[0], 0);
  EXPECT_EQ(s.m_nEnemyCharaPos[0], 0);
  // The block ranges of the 200 upgrade.
  EXPECT_EQ(s.m_HeroBlockWalk.w, 16);
  EXPECT_EQ(s.m_HeroBlockWalk.h, 24);
  EXPECT_EQ(s.m_HeroBlockFly.h, 16);
  EXPECT_EQ(s.m_nHeroBlockColor, 5);
  EXPECT_EQ(s.m_EnemyBlockWalk.h, 30);
  EXPECT_EQ(s.m_EnemyBlockFly.w, 16);
  EXPECT_EQ(s.m_EnemyBlockFly.h, 30);
  EXPECT_EQ(s.m_nEnemyBlockPos[1], 1);
  EXPECT_EQ(s.m_bLoopMusic, 1);
  EXPECT_EQ(s.m_bReadyImage, 0);
  // Three stored ranking flags grow to five, the new two off.
  ASSERT_EQ(s.m_vRanking.Size(), 5);
  EXPECT_EQ(s.m_vRanking[2], 1);
  EXPECT_EQ(s.m_vRanking[RANK_HP_LEFT], 0);
  EXPECT_EQ(s.m_vRanking[RANK_SP_LEFT], 0);
}

// Each threshold: just below it the upgrade runs, at it the stored value holds.
TEST(StageSettings, UpgradeThresholds) {
  TempDir dir;
  ReportCapture rc;
  struct Case {
    int version;
    // A pointer to member lets one loop cover fields of the same type. The stored value always
    // differs from the one the upgrade sets, so the two outcomes can be told apart.
    int32_t cEdStageSettings::*member;
    int32_t stored, expect;
  } cases[] = {
      {165, &cEdStageSettings::m_bLoopMusic, 0, 1},    {166, &cEdStageSettings::m_bLoopMusic, 0, 0},
      {182, &cEdStageSettings::m_bStatusWindow, 0, 1}, {183, &cEdStageSettings::m_bStatusWindow, 0, 0},
      {183, &cEdStageSettings::m_bNoClearWait, 1, 0},  {184, &cEdStageSettings::m_bNoClearWait, 1, 1},
      {198, &cEdStageSettings::m_bKeepMusic, 1, 0},    {199, &cEdStageSettings::m_bKeepMusic, 1, 1},
      {199, &cEdStageSettings::m_nHeroBlockColor, 2, 5}, {200, &cEdStageSettings::m_nHeroBlockColor, 2, 2},
      {224, &cEdStageSettings::m_bReadyImage, 1, 0},   {225, &cEdStageSettings::m_bReadyImage, 1, 1},
  };
  for (auto& c : cases) {
    cEdStageSettings old;
    old.*c.member = c.stored;
    WriteHeadAs(old, c.version, dir.File("s"));
    cEdStageSettings s;
    s.*c.member = c.stored;  // a field the old writer lacked keeps what the stage held
    ASSERT_TRUE(ReadHeadInto(s, dir.File("s")));
    EXPECT_EQ(s.*c.member, c.expect) << "version " << c.version;
  }
  // 155: the flying chara ranges and the four chara-range positions.
  for (int v : {154, 155}) {
    // At 154 the flying height is copied from the walking height, 41. At 155 the file has its own
    // flying height, the 16 of a new record, and the stored position 1 survives as well.
    cEdStageSettings o;
    o.m_HeroCharaWalk = {40, 41};
    o.m_nEnemyCharaPos[1] = 1;
    WriteHeadAs(o, v, dir.File("f"));
    cEdStageSettings s;
    s.m_nEnemyCharaPos[1] = 1;
    ASSERT_TRUE(ReadHeadInto(s, dir.File("f")));
    EXPECT_EQ(s.m_HeroCharaFly.h, v == 154 ? 41 : 16) << v;
    EXPECT_EQ(s.m_nEnemyCharaPos[1], v == 154 ? 0 : 1) << v;
  }
  // 181: five ranking flags, the HP and SP flags off for older files.
  for (int v : {180, 181}) {
    // The written record has all five flags on, even as version 180. The two flags are therefore
    // switched off because of the file's version, not because the list is short.
    cEdStageSettings o;
    WriteHeadAs(o, v, dir.File("k"));
    cEdStageSettings s;
    ASSERT_TRUE(ReadHeadInto(s, dir.File("k")));
    EXPECT_EQ(s.m_vRanking[RANK_HP_LEFT], v == 180 ? 0 : 1) << v;
    EXPECT_EQ(s.m_vRanking[RANK_SP_LEFT], v == 180 ? 0 : 1) << v;
    EXPECT_EQ(s.m_vRanking[RANK_CLEAR_TIME], 1) << v;
  }
  // The editor's direction choice is reset for files before 208.
  cEdStageSettings old;
  // The field count is 97 both at 200 and at 224, so version 208 adds no field. The reset depends
  // on the version number alone.
  WriteHeadAs(old, 207, dir.File("d"));
  cEdStageSettings s;
  s.m_nDirection = 1;
  ASSERT_TRUE(ReadHeadInto(s, dir.File("d")));
  EXPECT_EQ(s.m_nDirection, 0);
  s.m_nDirection = 1;
  WriteHeadAs(old, 208, dir.File("d"));
  ASSERT_TRUE(ReadHeadInto(s, dir.File("d")));
  EXPECT_EQ(s.m_nDirection, 1);
}

TEST(StageSettings, RankingCountLargerThanFileIsDamage) {
  TempDir dir;
  ReportCapture rc;
  cEdStageSettings old;
  old.m_vRanking.Reset(5);
  WriteHeadAs(old, DATA_VERSION, dir.File("r"));
  // Patch the ranking count that follows the record part.
  std::string bytes = testing_support::ReadFile(dir.File("r"));
  // Behind it: five flags, then five vanish areas of 8 ints each with their counts.
  size_t at = bytes.size() - STAGE_VANISH_AREAS * (4 + 8 * 4 + 4) - 5 * 4 - 4;
  // Counted from the end, the ranking count starts 5 * 40 + 20 + 4 = 224 bytes back. It is
  // overwritten by four other bytes, so everything behind it keeps its place and only the count is
  // wrong. A hundred million flags can't fit in the file, and the read has to refuse them.
  int32_t huge = 100000000;
  bytes.replace(at, 4, reinterpret_cast<const char*>(&huge), 4);
  testing_support::WriteFile(dir.File("r"), bytes);
  cEdStageSettings s;
  EXPECT_FALSE(ReadHeadInto(s, dir.File("r")));
  EXPECT_TRUE(rc.HasLineContaining("ranking count"));
}

TEST(StageBack, LayoutPerVersion) {
  struct {
    int version, fields;
  } cases[] = {{60, 5}, {61, 9}, {62, 10}, {543, 10}};
  cEdStageBack b;
  for (auto& c : cases) {
    b.DefineFields(c.version);
    EXPECT_EQ(b.FieldCount(), c.fields) << c.version;
  }
  cEdVanishArea a;
  // Version 125 brings the vanish area from five fields to the eight it has now.
  a.DefineFields(124);
  EXPECT_EQ(a.FieldCount(), 5);
  a.DefineFields(125);
  EXPECT_EQ(a.FieldCount(), 8);
}

TEST(StageBack, Version60DropsItsTwoInts) {
  TempDir dir;
  ReportCapture rc;
  cEdStageBack old;
  old.m_bFillColor = 1;
  old.m_nColor = 99;
  old.m_strImage.Set("sky.bmp");
  // The background is written on its own here, so the version is set and restored by hand around
  // the write.
  SetDataVersion(60, 0);
  FILE* fp = OpenSaveFile(dir.File("b").c_str());
  ASSERT_TRUE(old.Write(fp));
  CloseDataFile(fp);
  SetDataVersion(DATA_VERSION, 0);
  // int32 5 fields: fill, colour, front and the two dropped ints; then the name.
  EXPECT_EQ(testing_support::ReadFile(dir.File("b")).size(), 4u + 4 + 5 * 4 + 4 + 4 + 8);
  // Show-from-start and the scroll speed are not among the five stored ints, yet they have to hold
  // usable values after loading.
  cEdStageBack b;
  ASSERT_TRUE(b.Load(dir.File("b").c_str()));
  EXPECT_EQ(b.m_bShowFromStart, 1);
  EXPECT_EQ(b.m_nColor, 99);
  EXPECT_DOUBLE_EQ(b.m_dScrollX, 0.1);
  EXPECT_STREQ(b.m_strImage.GetStr(), "sky.bmp");
  EXPECT_EQ(b.FieldCount(), 10);  // described by the current layout again
}

TEST(StageOptions, TablesMatchTheLevelRule) {
  ASSERT_EQ(CountChoices(StageLevelTable), 19);
  // The table is indexed by level less the offset. Level 15 is shown as "レベル5" with the limit of
  // level 10, which agrees with SetLevel giving it 5 steps and a limit of 60; the text shows ten
  // times that number.
  EXPECT_STREQ(StageLevelTable[10 - STAGE_LEVEL_OFFSET].GetStr(), "レベル10 (速度制限=600)");
  EXPECT_STREQ(StageLevelTable[15 - STAGE_LEVEL_OFFSET].GetStr(), "レベル5 (速度制限=600)");
  EXPECT_STREQ(StageRangeColorTable[7].GetStr(), "虹");
  EXPECT_EQ(CountChoices(StageRangeColorTable), 8);
  EXPECT_EQ(CountChoices(StageShotPrecisionTable), 6);
  EXPECT_EQ(CountChoices(StageRangeDisplayTable), 3);
  EXPECT_EQ(CountChoices(StageScrollModeTable), 2);
  EXPECT_STREQ(StageResizeXTable[1].GetStr(), "左方向へ拡張（または左を削除）");
  EXPECT_STREQ(StageResizeYTable[1].GetStr(), "上方向へ拡張（または上を削除）");
  EXPECT_STREQ(StageDirectionTable[1].GetStr(), "垂直方向");
  EXPECT_STREQ(StageRangePosShortTable[0].GetStr(), "中");
}

}  // namespace
