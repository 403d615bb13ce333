// Ending the stage, holding the game, taking a palette item, warping, targets and states.
#include "tests/game_commands/cmd_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "model/behaviour_command.h"

namespace play_test {
namespace {

// The tests in this group run one command through Run, or a whole flow through Frame, and then
// read what it left behind: on the character, in the scene, or in shared data such as StoryData
// and the two palettes. That shared data outlives a single command, so a test that loops over
// cases sets the starting values again for each one.
class StageCmdTest : public CommandTest {
 protected:
  // The texts of the scene's message windows; the taken items shown over the hero left out.
  std::vector<std::string> TextWindows() const {
    std::vector<std::string> v;
    for (const cMessageWindow& w : m_lpScene->Live().Messages())
      if (w.m_nKind == MSG_TEXT) v.push_back(w.m_strText);
    return v;
  }
};

TEST_F(StageCmdTest, StageClearSetsTheNextStageAndAClampedMapCell) {
  WorldMap.SetSize(20, 15);
  // The parameters are the way to choose the stage, a stage number, a flag for the map warp, and
  // the map cell. In the first row the 9 is ignored and series number 7 leads to 8. On a 20 by 15
  // map the last cell is (19, 14), so (25, 99) ends there.
  struct {
    std::initializer_list<int> params;
    int nNext, nMapX, nMapY;
  } cases[] = {
      {{0, 9, 0, 3, 4}, 8, 1, 2},        // next in the series; the map cell stays
      {{1, 5, 0, 0, 0}, 5, 1, 2},        // by number
      {{2, 5, 0, 0, 0}, 0, 1, 2},        // world clear
      {{1, 5, 1, 3, 4}, 5, 3, 4},        // a warp on the map
      {{1, 5, 1, 25, 99}, 5, 19, 14},    // capped at the map's last cell
      {{1, 5, 1, -4, -2147483647}, 5, 0, 0},  // negatives too
  };
  for (const auto& k : cases) {
    StoryData.m_nSeriesNo = 7;
    StoryData.m_nMapX = 1;
    StoryData.m_nMapY = 2;
    StoryData.m_nMapDir = 3;
    // Cleared for each row, so that the 1 expected below has to come from this row's command.
    m_lpScene->m_nPending = 0;
    cChara& c = AddChara(MakeChara());
    const cEdCommand cmd = WithParams(CMD_STAGE_CLEAR, k.params);
    Run(c, cmd);
    SCOPED_TRACE(testing::PrintToString(cmd.m_vParams));
    EXPECT_EQ(k.nNext, m_lpScene->m_End.NextStage());
    EXPECT_EQ(1, m_lpScene->m_nPending);
    EXPECT_EQ(k.nMapX, StoryData.m_nMapX);
    EXPECT_EQ(k.nMapY, StoryData.m_nMapY);
    // Parameter 2 is the warp flag: a warp also turns the map direction to 0, and without one the
    // 3 set above stays.
    EXPECT_EQ(CommandParam(cmd, 2) ? 0 : 3, StoryData.m_nMapDir);
  }
}

TEST_F(StageCmdTest, AGameWaitHandsItsTimeToThePauseLoopAndTakesItsWindowBack) {
  int nTimerWindows = 0;
  // The window exists only while the pause loop runs, so it has to be counted from inside the
  // loop; after Run or Frame returns it is already gone.
  m_lpProgram->DuringPause = [&] {
    for (const auto& w : m_lpScene->Live().Messages())
      if (w.m_nKind == MSG_NONE && w.m_nDisplayMode == MSG_TIMED && w.m_bPause && w.m_nFramesLeft == 18) ++nTimerWindows;
  };
  cChara& c = WithFlow({WithParams(CMD_GAME_WAIT, {3}, 2)});
  Frame(c);
  ASSERT_EQ(1u, m_lpProgram->Pauses.size());
  const PAUSESEEN& p = m_lpProgram->Pauses[0];
  EXPECT_EQ(PAUSE_WAIT, p.nKind);
  EXPECT_EQ(0, p.bKeyWait);
  EXPECT_EQ(18, p.nCount);  // 6 x the time
  EXPECT_EQ(0, p.nFramesLeft);
  EXPECT_EQ(1, nTimerWindows);
  EXPECT_TRUE(m_lpScene->Live().Messages().empty());
  // The flow's own time runs after the pause: the command lasts its 2 tenths and
  // holds the game only on its first step.
  for (int i = 0; i < 10; ++i) Frame(c);
  // Twelve frames make up 2 tenths, at 6 frames each. One frame ran before the loop and ten in it,
  // so the eleventh still finds the flow running, and the next one ends it.
  EXPECT_EQ(1u, m_lpProgram->Pauses.size());
  EXPECT_EQ(1, c.m_vFlows[0].m_bRunning);
  Frame(c);
  EXPECT_EQ(0, c.m_vFlows[0].m_bRunning);
}

TEST_F(StageCmdTest, AWindowTheLoopAlreadyDroppedIsNotTakenTwice) {
  // Empties the window list while the game is held, so the command comes back to find its own
  // window missing and must cope with that instead of removing something else.
  m_lpProgram->DuringPause = [&] { m_lpScene->Live().Messages().clear(); };
  cChara& c = AddChara(MakeChara());
  Run(c, WithParams(CMD_GAME_WAIT, {1}));
  EXPECT_TRUE(m_lpScene->Live().Messages().empty());
}

TEST_F(StageCmdTest, GetItemHandsThePaletteRecordOverAsAPresentItem) {
  cPlayer& hero = AddHero(MakeChara());
  // Only an item that is present and has a graphic acts: each of these shows by its effect.
  cEdItem first, common, dying, stage;
  for (cEdItem* lpItem : {&first, &common, &dying, &stage}) lpItem->m_sGraphic = 1;
  first.m_vCommands.push_back(ItemCommand(4, {}));  // a message window
  first.m_vCommands[0].m_strText.Set("first");
  common.m_vCommands.push_back(ItemCommand(2, {1, 4, 0, 0, 0}));  // stage clear to 4
  dying.m_vCommands.push_back(ItemCommand(21, {}));               // code taking the hero's HP
  dying.m_vCommands[0].m_strText.Set("hp = 0");
  stage.m_vCommands.push_back(ItemCommand(7, {}));
  // The first parameter of the command picks the palette, 0 for this common one and 1 for the
  // stage's, and the second is the index in it. The blank entry at index 0 puts the stage clear at
  // index 1.
  CommonPaletteData.m_vItems = {cEdItem(), common};
  LoadedStage.m_vPalItems = {first, dying, stage};
  cChara& c = AddChara(MakeChara());

  Run(c, WithParams(CMD_GET_ITEM, {0, 1}));
  EXPECT_EQ(4, m_lpScene->m_End.NextStage());
  EXPECT_EQ(1, m_lpScene->m_nPending);  // the item's result

  // A result of 0 goes on, and takes back no end another command asked for.
  Run(c, WithParams(CMD_GET_ITEM, {1, 2}));
  // The item at stage index 2 gives result 0, so the 1 left by the stage clear must survive.
  // Storing the result unconditionally would cancel the stage's end.
  EXPECT_EQ(1, m_lpScene->m_nPending);
  m_lpScene->m_nPending = 0;
  Run(c, WithParams(CMD_GET_ITEM, {1, 1}));
  // A run that leaves the hero with no HP gives 2, where a stage clear gives 1.
  EXPECT_EQ(2, m_lpScene->m_nPending);
  EXPECT_EQ(0, hero.m_nHP);
  EXPECT_EQ(0, m_Report.CloseCalls());
  EXPECT_TRUE(TextWindows().empty());

  // An index past the palette is reported and the palette's first entry taken.
  hero.m_nHP = 100;
  // The stage palette holds indexes 0 to 2, so 7 is out of range and entry 0 runs, which its
  // message "first" shows. The hero has HP again by now, so the earlier fall plays no part in this
  // run.
  Run(c, WithParams(CMD_GET_ITEM, {1, 7}));
  EXPECT_TRUE(m_Report.HasLineContaining("err V[7]"));
  EXPECT_EQ(1, m_Report.CloseCalls());
  EXPECT_EQ(std::vector<std::string>{"first"}, TextWindows());
}

class WarpTest : public CommandTest {
 protected:
  // The setting selects what the warp starts from: 0 the character's own place, 1 its target, 2
  // coordinates. The values are narrowed to the widths of the record's fields, so they must fit 8
  // bits, and 16 bits for the distance.
  cEdCommand Warp(int nSetting, int nDirection, int nDistance) {
    cEdCommand w = MakeCommand(CMD_WARP);
    w.m_pMove->m_cSettingType = static_cast<int8_t>(nSetting);
    w.m_pMove->m_cDirection = static_cast<int8_t>(nDirection);
    w.m_pMove->m_sDistance = static_cast<int16_t>(nDistance);
    return w;
  }
};

TEST_F(WarpTest, AWarpStandsOnlyInsideTheStageAndClearOfSolidPlaces) {
  enum { RIGHT_CHOICE = 3, LEFT_CHOICE = 2, UR_CHOICE = 10 };
  // One unit of distance is 16 dots, so 2 gives 32. The diagonal covers 64 dots along its own
  // line, which is 64 / √2 on each axis, with y going down as the character rises. A refused warp
  // leaves both coordinates unchanged; moving 40 units left from column 10 would be 640 dots, well
  // past the edge.
  struct {
    const char* lpCase;
    int nDirection, nDistance;
    bool bWall;  // a solid block at stage cell (11, 11)
    double dx, dy;
  } cases[] = {
      {"free to the right", RIGHT_CHOICE, 2, false, 32, 0},
      {"into a wall", RIGHT_CHOICE, 2, true, 0, 0},
      {"past the stage's left edge", LEFT_CHOICE, 40, false, 0, 0},
      {"diagonal", UR_CHOICE, 4, false, 64 / std::sqrt(2.0), -64 / std::sqrt(2.0)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lpCase);
    // Each row starts with a fresh character, so no position or speed carries over from the row
    // before.
    m_lpScene->CharaList().clear();
    if (k.bWall) SetSolidCells({{11, 11}});
    else SetSolidCells({});
    cEdChara rec = MakeChara();
    rec.m_cFlight = 2;  // flies, and blocks stop it
    cChara& c = AddChara(rec);
    c.PlaceAtCell(*StageScene, 10, 11);
    c.m_dVY = 2;
    const double x = c.m_dX, y = c.m_dY;
    Run(c, Warp(0, k.nDirection, k.nDistance));
    EXPECT_DOUBLE_EQ(x + k.dx, c.m_dX);
    EXPECT_DOUBLE_EQ(y + k.dy, c.m_dY);
    // The right edge is stored apart from the position and is inclusive, so a warp has to move it
    // along; otherwise later checks would use the old place.
    EXPECT_DOUBLE_EQ(c.m_dX + c.m_nWidth - 1, c.m_dRight);
  }
}

TEST_F(WarpTest, AWalkingCharacterLandsStillAndATargetlessWarpFromTheTargetDoesNothing) {
  cChara& c = AddChara(MakeChara());
  c.PlaceAtCell(*StageScene, 10, 11);
  c.m_dVY = 3;
  Run(c, Warp(0, 3, 1));
  EXPECT_EQ(0, c.m_dVY);
  // Setting 1 measures from the target, so without one there is no starting point and the
  // character must stay exactly where it is.
  c.SetTarget(nullptr);
  const double x = c.m_dX;
  Run(c, Warp(1, 3, 1));
  EXPECT_EQ(x, c.m_dX);
}

TEST_F(WarpTest, CoordinatesAreMirroredForACharacterFacingRight) {
  cChara& c = AddChara(MakeChara());
  c.PlaceAtCell(*StageScene, 10, 11);
  c.m_nFacing = 1;
  cEdCommand w = Warp(2, 0, 0);
  w.m_pMove->m_sTargetX = 1;
  w.m_pMove->m_sTargetXDots = 4;
  w.m_pMove->m_sTargetYDots = -8;
  w.m_pMove->m_bMirrorX = 1;
  const double x = c.m_dX, y = c.m_dY;
  Run(c, w);
  // One cell of 32 dots plus 4 makes 36, taken to the left because the character faces right and
  // mirroring is on. The vertical offset of -8 is not mirrored.
  EXPECT_DOUBLE_EQ(x - 36, c.m_dX);
  EXPECT_DOUBLE_EQ(y - 8, c.m_dY);
}

class TargetTest : public CommandTest {
 protected:
  // "最も近いキャラ" on faction 1, or on all factions.
  cEdCommand Nearest(int bAll) { return WithParams(CMD_SET_TARGET, {2, 1, bAll, 1, 1, 0, 1, 0, 0, 0}); }
  // Everyone stands in row 11, so the column alone decides who is nearer. The tests keep the
  // returned references while adding more characters, which relies on earlier ones staying where
  // they are in memory.
  cChara& InFaction(int nFaction, int nId, int nCol) {
    cChara& c = AddChara(MakeChara(), nId);
    c.PlaceAtCell(*StageScene, nCol, 11);
    c.m_bPresent = 1;
    c.UpdateScreenRect(*StageScene);
    m_lpScene->Live().JoinFaction(c, nFaction);
    return c;
  }
};

TEST_F(TargetTest, TheNearestWithoutACandidateLeavesNoTarget) {
  cPlayer& hero = AddHero(MakeChara());
  cChara& self = InFaction(1, 2, 10);
  self.SetTarget(&hero);
  Run(self, Nearest(0));  // itself is excluded, nothing else is there
  EXPECT_EQ(nullptr, self.m_lpTarget);
  // The target keeps a list of those aiming at it, and losing the target must clear both sides, or
  // the hero would keep a pointer to a character that no longer aims at it.
  EXPECT_EQ(0, std::count(hero.m_vTargetedBy.begin(), hero.m_vTargetedBy.end(), &self));
}

TEST_F(TargetTest, TheNearestIsSearchedOverEveryFactionWhenAsked) {
  cPlayer& hero = AddHero(MakeChara());
  cChara& self = InFaction(1, 2, 10);
  cChara& distant = InFaction(1, 3, 20);
  cChara& nearer = InFaction(5, 4, 12);
  Run(self, Nearest(0));
  // The closer character in column 12 belongs to faction 5, so a search limited to faction 1 must
  // pass it over and settle for column 20.
  EXPECT_EQ(&distant, self.m_lpTarget);
  Run(self, Nearest(1));
  EXPECT_EQ(&nearer, self.m_lpTarget);
  // Changing the target takes the searcher off the old target's list as well as adding it to the
  // new one's.
  EXPECT_TRUE(distant.m_vTargetedBy.empty());
  EXPECT_EQ(std::vector<cCharaBase*>{&self}, nearer.m_vTargetedBy);
  Run(self, Nearest(1));
  EXPECT_EQ(1u, nearer.m_vTargetedBy.size());  // appended once
  // The first parameter alone settles these two: 0 takes the hero and 1 the character itself.
  Run(self, WithParams(CMD_SET_TARGET, {0}));
  EXPECT_EQ(&hero, self.m_lpTarget);
  Run(self, WithParams(CMD_SET_TARGET, {1}));
  EXPECT_EQ(&self, self.m_lpTarget);
}

TEST_F(TargetTest, ByCharacterIdTheFirstInFactionOrder) {
  AddHero(MakeChara());
  cChara& self = InFaction(0, 2, 10);
  cChara& a = InFaction(6, 3, 20);
  cChara& b = InFaction(2, 4, 30);
  a.m_Def.m_cCharaId = b.m_Def.m_cCharaId = 7;
  Run(self, WithParams(CMD_SET_TARGET, {3, 0, 1, 0, 1, 0, 0, 0, 1, 7}));
  // Both carry id 7, and a was added first, but factions are searched in ascending order, so b in
  // faction 2 comes before a in faction 6.
  EXPECT_EQ(&b, self.m_lpTarget);
  Run(self, WithParams(CMD_SET_TARGET, {3, 6, 0, 0, 1, 0, 0, 0, 1, 7}));
  EXPECT_EQ(&a, self.m_lpTarget);
  Run(self, WithParams(CMD_SET_TARGET, {3, 6, 0, 0, 1, 0, 0, 0, 1, 8}));
  // A search that finds no match clears the target instead of keeping the previous one.
  EXPECT_EQ(nullptr, self.m_lpTarget);
}

// The parameters of the command used here are whom it acts on (0 itself, 1 the target, 2 the
// system), which state, and the new value.
class StatesTest : public CommandTest {};

TEST_F(StatesTest, VanishingKillsTheHeroAndRemovesOthers) {
  cPlayer& hero = AddHero(MakeChara());
  cChara& c = AddChara(MakeChara());
  c.SetTarget(&hero);
  Run(c, WithParams(CMD_STATUS_OP2, {1, 0, 1}));  // the target: the hero
  // The hero is never marked as vanished: its HP drops to 0 and a death check is requested. Other
  // characters get the mark, keep their HP and request no check.
  EXPECT_EQ(0, hero.m_nHP);
  EXPECT_EQ(0, hero.m_bVanished);
  EXPECT_EQ(1, m_lpScene->bDeathCheck);
  m_lpScene->bDeathCheck = 0;
  Run(c, WithParams(CMD_STATUS_OP2, {0, 0, 1}));  // itself
  EXPECT_EQ(1, c.m_bVanished);
  EXPECT_EQ(100, c.m_nHP);
  EXPECT_EQ(0, m_lpScene->bDeathCheck);
  c.SetTarget(nullptr);
  const int8_t cFixed = c.m_Def.m_cFixedDirection;
  // The value differs from the present one, so a write to the wrong character would show.
  Run(c, WithParams(CMD_STATUS_OP2, {1, 2, cFixed + 5}));  // no target: nothing
  EXPECT_EQ(cFixed, c.m_Def.m_cFixedDirection);
}

TEST_F(StatesTest, StatesAndTheSystemsScrollSwitches) {
  cPlayer& hero = AddHero(MakeChara());
  cChara& c = AddChara(MakeChara());
  Run(c, WithParams(CMD_STATUS_OP2, {0, 1, 1}));
  EXPECT_EQ(1, c.m_Def.m_cTransparent);
  Run(c, WithParams(CMD_STATUS_OP2, {0, 2, 0}));
  EXPECT_EQ(0, c.m_Def.m_cFixedDirection);
  Run(c, WithParams(CMD_STATUS_OP2, {0, 4, 2}));
  EXPECT_EQ(2, c.m_Def.m_cInvincible);
  Run(c, WithParams(CMD_STATUS_OP2, {0, 6, 1}));
  EXPECT_EQ(1, c.m_Def.m_cScrollSync);
  // Scroll sync is held twice, in the definition and as a running flag, and the command has to set
  // both.
  EXPECT_EQ(1, c.m_bScrollSync);
  // Taken before the change, since the giant state multiplies the width: a value of 3 must give
  // three times this.
  const int w = c.m_nWidth;
  Run(c, WithParams(CMD_STATUS_OP2, {0, 5, 3}));
  EXPECT_EQ(3, c.m_Def.m_cGiant);
  EXPECT_EQ(3 * w, c.m_nWidth);
  // Flying changes the hero only.
  Run(c, WithParams(CMD_STATUS_OP2, {0, 3, 1}));
  EXPECT_EQ(0, c.m_bFlying);
  Run(hero, WithParams(CMD_STATUS_OP2, {0, 3, 1}));
  EXPECT_EQ(1, hero.m_bFlying);

  m_Settings.m_nAutoScrollX = 60;
  SetLevel(2);
  Run(c, WithParams(CMD_STATUS_OP2, {2, 0, 1}));
  EXPECT_EQ(1, m_Settings.m_nScrollModeX);
  EXPECT_EQ(1, m_lpScene->m_Scroll[0].AutoScroll());
  EXPECT_DOUBLE_EQ(0.5, m_lpScene->m_Scroll[0].AutoSpeed());  // 1.0 per frame of 2 steps
  Run(c, WithParams(CMD_STATUS_OP2, {2, 0, 0}));
  EXPECT_EQ(0, m_lpScene->m_Scroll[0].AutoScroll());
  EXPECT_EQ(0, m_lpScene->m_Scroll[1].AutoScroll());
}

}  // namespace
}  // namespace play_test
