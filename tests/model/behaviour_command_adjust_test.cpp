/*
 * Checks how a behaviour command's references are corrected when their targets do not exist.
 * Adjust and the read and write helpers measure indexes against the installed database sizes,
 * while AdjustPaletteRef takes palette counts as an argument. A test builds a command with Cmd,
 * plants a reference after the sizing Adjust has run, triggers one more correction and compares
 * the stored fields. The installed sizes are state shared through a scoped object, so a test must
 * create that object before its first command.
 */
#include <gtest/gtest.h>

#include "model/behaviour_command.h"
#include "tests/model/behaviour_test_bytes.h"

using namespace behaviour_test;

namespace {

// Installs database sizes for one test.
class InstalledDatabases {
 public:
  // Declared before m_install, so it is constructed before its address is passed on and destroyed
  // only after m_install is gone.
  cDatabaseCounts db;
  InstalledDatabases() {
    // Each database gets a different size, so a check against the wrong one shows up at the
    // boundary values.
    for (int i = 0; i < DATABASES; ++i) db.nSize[i] = 10 + i;
    db.vSwordTimes = {{5, 5}, {6000, 5000}, {10, 20, 30}};
    // Overrides the loop's value so that the size agrees with the three time lists above.
    db.nSize[DB_SWORDTYPE] = 3;
  }

 private:
  ScopedDatabaseLimits m_install{&db};
};

// Adjust runs first because it sets the parameter count for the kind. p0 is stored afterwards and
// so stays uncorrected until the caller triggers another adjustment.
cEdCommand Cmd(int numbering, int kind, int p0) {
  cEdCommand c;
  c.m_cNumbering = static_cast<int8_t>(numbering);
  c.m_cKind = static_cast<int8_t>(kind);
  c.Adjust();
  if (c.m_vParams.Size() > 0) c.m_vParams[0] = p0;
  return c;
}

}  // namespace

// An index is valid from 0 to size - 1. Outside that, an animation set falls back to 0 and the
// other references here to 1.
TEST(CommandAdjust, DatabaseParametersOnReadAndWrite) {
  InstalledDatabases dbs;
  struct Case {
    int numbering, kind, database, p0, want;
  } cases[] = {
      {0, CMD_RUN_ANIME, DB_ANIME, 0, 0},  // in range
      {0, CMD_RUN_ANIME, DB_ANIME, 10, 10},
      {0, CMD_RUN_ANIME, DB_ANIME, 11, 1},  // equal to the size
      {0, CMD_RUN_ANIME, DB_ANIME, -1, 1},  // negative counts as out of range
      {0, CMD_CHANGE_ANIMESET, DB_ANIMESET, 10, 0},
      {0, CMD_CHANGE_ANIMESET, DB_ANIMESET, 9, 9},
      {0, CMD_RUN_EFFECT, DB_EFFECT, 14, 1},
      {0, CMD_RUN_CHARAEFFECT, DB_CHARAEFFECT, 15, 1},
      {0, CMD_RUN_SCREFFECT, DB_SCREFFECT, 16, 1},
      {0, CMD_SHOW_PICTURE, DB_PICTURE, 17, 1},
      {0, CMD_PLAY_SOUND, DB_SOUND, 18, 1},
      {0, CMD_PLAY_BGM, DB_BGM, 19, 1},
      {0, CMD_PLAY_BGM, DB_BGM, 18, 18},
      {1, 11, DB_ANIMESET, 10, 0},
      {1, 12, DB_ANIME, 10, 10},
      {1, 12, DB_ANIME, 11, 1},
      {1, 13, DB_EFFECT, 14, 1},
      {1, 16, DB_PICTURE, 17, 1},
      {1, 19, DB_SOUND, 18, 1},
      {1, 20, DB_BGM, 19, 1},
      {0, CMD_TURN, -1, 500, 500},  // not a database reference
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numbering << "/" << c.kind << " p0 " << c.p0);
    CmdBytes b;
    b.numbering = c.numbering;
    b.kind = c.kind;
    b.params = {c.p0};
    cEdCommand r;
    ASSERT_EQ(ReadFromBytes(r, DATA_VERSION, b.Bytes()), 1);
    EXPECT_EQ(r.m_vParams[0], c.want);
    // Numbering and kind are changed without calling Adjust, so the bad value is still there when
    // WriteToBytes starts.
    cEdCommand w = Cmd(0, 0, 0);
    w.m_cNumbering = static_cast<int8_t>(c.numbering);
    w.m_cKind = static_cast<int8_t>(c.kind);
    w.m_vParams.assign(1, c.p0);
    WriteToBytes(w);
    // Writing corrects the command object itself, not just the bytes it produces.
    EXPECT_EQ(w.m_vParams[0], c.want);
  }
}

// The animation and sound that any command can carry fall back to 0, unlike the parameters, which
// mostly fall back to 1. With 18 sounds, 17 stays and 18 becomes 0.
TEST(CommandAdjust, CommonReferences) {
  InstalledDatabases dbs;
  struct Case {
    int anime, sound, wantAnime, wantSound;
  } cases[] = {{10, 17, 10, 17}, {11, 18, 0, 0}, {-5, -1, 0, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    CmdBytes b;
    b.kind = CMD_WAIT;
    b.anime = c.anime;
    b.sound = c.sound;
    cEdCommand r;
    ASSERT_EQ(ReadFromBytes(r, DATA_VERSION, b.Bytes()), 1);
    EXPECT_EQ(r.m_sAnime, c.wantAnime);
    EXPECT_EQ(r.m_sSound, c.wantSound);
  }
}

// A sword's time is the sum of its type's list, so type 2 gives 10 + 20 + 30 = 60.
TEST(CommandAdjust, SwordTimeFromItsType) {
  InstalledDatabases dbs;
  struct Case {
    int swordType, wantType, wantTime;
  } cases[] = {
      {1, 1, 9999},  // 6000 + 5000, held at 9999
      {2, 2, 60},
      {3, 0, 10},    // beyond the database: type 0
      {-1, 0, 10},
  };
  for (const Case& c : cases) {
    cEdCommand s = Cmd(0, CMD_SWORD, 0);
    s.m_pShot->m_cMovement = static_cast<int8_t>(c.swordType);
    // A stale time that must be overwritten by the sum.
    s.m_sTime = 1;
    s.Adjust();
    EXPECT_EQ(s.m_pShot->m_cMovement, c.wantType) << c.swordType;
    EXPECT_EQ(s.m_sTime, c.wantTime) << c.swordType;
  }
  cDatabaseCounts capped;
  capped.vSwordTimes = {{9000, 2000, -500}};
  // 9000 + 2000 is held at 9999, then -500 gives 9499. Limiting only the final sum of 10500 would
  // give 9999.
  EXPECT_EQ(SwordTime(capped, 0), 9499);  // held after each addition, not at the end
}

// With no sizes installed there is nothing to compare with, so even negative references are kept.
TEST(CommandAdjust, WithoutDatabasesReferencesStay) {
  ScopedDatabaseLimits none(nullptr);
  cEdCommand c = Cmd(0, CMD_RUN_ANIME, 5000);
  c.m_sAnime = 999;
  c.m_sSound = -3;
  c.Adjust();
  EXPECT_EQ(c.m_vParams[0], 5000);
  EXPECT_EQ(c.m_sAnime, 999);
  EXPECT_EQ(c.m_sSound, -3);
  // The parameter count is still set.
  cEdCommand t = Cmd(0, CMD_SCREEN_COLOUR, 0);
  EXPECT_EQ(t.m_vParams.Size(), 8);
}

TEST(CommandAdjust, NestedFlowsAreAdjusted) {
  InstalledDatabases dbs;
  cEdCommand c = Cmd(1, ITEM_CMD_FLOW_CHANGE, 0);
  c.m_vFlows.resize(1);
  c.m_vFlows[0].m_vCommands.push_back(Cmd(0, CMD_PLAY_SOUND, 0));
  // Set after Cmd has adjusted the inner command, so only the outer Adjust descending into its
  // flows can turn 100 into 1.
  c.m_vFlows[0].m_vCommands[0].m_vParams[0] = 100;
  c.Adjust();
  EXPECT_EQ(c.m_vFlows[0].m_vCommands[0].m_vParams[0], 1);
}

// Common and stage counts differ by one, so an index equal to the common count is outside that
// palette but still inside the stage one.
TEST(CommandAdjust, PaletteReferences) {
  PALETTECOUNTS pal = {};
  pal.nBlock[PALETTE_COMMON] = 4;
  pal.nBlock[PALETTE_STAGE] = 5;
  pal.nChara[PALETTE_COMMON] = 6;
  pal.nChara[PALETTE_STAGE] = 7;
  pal.nItem[PALETTE_COMMON] = 8;
  pal.nItem[PALETTE_STAGE] = 9;

  // Items a shot or sword hands out: source and index cleared when outside.
  struct ItemCase {
    // Source 1 is checked against the common palette and source 2 against the stage one. Source 0
    // leaves the index alone, and a summon command leaves both fields alone.
    int kind, source, index, wantSource, wantIndex;
  } items[] = {
      {CMD_SHOT, 1, 8, 0, 0},  {CMD_SHOT, 1, 7, 1, 7},  {CMD_SHOT, 2, 8, 2, 8}, {CMD_SHOT, 2, 9, 0, 0},
      {CMD_SWORD, 2, -1, 0, 0}, {CMD_SHOT, 0, 50, 0, 50}, {CMD_SUMMON_ITEM, 1, 50, 1, 50},
  };
  for (const ItemCase& c : items) {
    cEdCommand s = Cmd(0, c.kind, 0);
    s.m_pShot->m_cItemSource = static_cast<int8_t>(c.source);
    s.m_pShot->m_sItemIndex = static_cast<int16_t>(c.index);
    s.AdjustPaletteRef(pal);
    EXPECT_EQ(s.m_pShot->m_cItemSource, c.wantSource) << c.kind << "/" << c.source << "/" << c.index;
    EXPECT_EQ(s.m_pShot->m_sItemIndex, c.wantIndex) << c.kind << "/" << c.source << "/" << c.index;
  }

  // Summons: the index becomes 1 when outside the palette of its kind.
  struct SummonCase {
    // Palette numbers start one lower than the item sources above: 0 is common, 1 is stage, and 2
    // is not checked. Only the index is replaced, and a shot's summon index is ignored.
    int kind, palette, index, want;
  } summons[] = {
      {CMD_SUMMON_BLOCK, 0, 4, 1},  {CMD_SUMMON_BLOCK, 0, 3, 3},  {CMD_SUMMON_BLOCK, 1, 4, 4},
      {CMD_SUMMON_CHARA, 0, 6, 1},  {CMD_SUMMON_CHARA, 1, 6, 6},  {CMD_SUMMON_CHARA, 1, 7, 1},
      {CMD_SUMMON_ITEM, 0, 8, 1},   {CMD_SUMMON_ITEM, 1, 8, 8},   {CMD_SUMMON_ITEM, 2, 80, 80},
      {CMD_SHOT, 0, 80, 80},
  };
  for (const SummonCase& c : summons) {
    cEdCommand s = Cmd(0, c.kind, 0);
    s.m_pShot->m_cSummonPalette = static_cast<int8_t>(c.palette);
    s.m_pShot->m_sSummonIndex = static_cast<int16_t>(c.index);
    s.AdjustPaletteRef(pal);
    EXPECT_EQ(s.m_pShot->m_sSummonIndex, c.want) << c.kind << "/" << c.palette << "/" << c.index;
  }

  // "アイテムの取得" in both numberings.
  struct GetCase {
    // Parameter 0 holds the palette and parameter 1 the index. Kind 9 of numbering 1 must behave
    // like CMD_GET_ITEM of numbering 0.
    int numbering, kind, palette, index, want;
  } gets[] = {
      {0, CMD_GET_ITEM, 0, 8, 1}, {0, CMD_GET_ITEM, 0, 7, 7}, {0, CMD_GET_ITEM, 1, 8, 8}, {0, CMD_GET_ITEM, 1, 9, 1},
      {0, CMD_GET_ITEM, 2, 99, 99}, {1, 9, 2, 99, 99},        {1, 9, 0, 8, 1},           {1, 9, 1, 9, 1},
  };
  for (const GetCase& c : gets) {
    cEdCommand g = Cmd(c.numbering, c.kind, c.palette);
    g.m_vParams[1] = c.index;
    g.AdjustPaletteRef(pal);
    EXPECT_EQ(g.m_vParams[1], c.want) << c.numbering << "/" << c.palette << "/" << c.index;
  }

  // Commands inside a flow inside a command.
  cEdCommand outer = Cmd(1, ITEM_CMD_FLOW_CHANGE, 0);
  outer.m_vFlows.resize(1);
  outer.m_vFlows[0].m_vCommands.push_back(Cmd(0, CMD_GET_ITEM, 0));
  outer.m_vFlows[0].m_vCommands[0].m_vParams[1] = 100;
  cEdFlow flow;
  flow.m_vCommands.push_back(outer);
  // Starting from a flow, the correction has to pass through the outer command and its own flow to
  // reach index 100, which is beyond the 8 common items.
  flow.AdjustPaletteRef(pal);
  EXPECT_EQ(flow.m_vCommands[0].m_vFlows[0].m_vCommands[0].m_vParams[1], 1);
}
