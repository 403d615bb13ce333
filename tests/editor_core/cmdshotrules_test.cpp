// Shot, sword and summon dialogs' rules: new-command values, missing parts, the
// formation and movement parameter refresh and the enable tables.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/cmdshotrules.h"
#include "editor/core/editstate.h"

namespace {

// A command whose shot part holds values no default has, so a setter that keeps the
// old part (or forgets a field) shows.
cEdCommand UsedShotCommand(int nKind) {
  cEdCommand cmd;
  cmd.m_cKind = static_cast<int8_t>(nKind);
  // 55 is also the time expected for the sword, whose setter leaves this field alone; the other
  // setters must replace it with 1.
  cmd.m_sTime = 55;
  cmd.m_sAnime = 7;
  cmd.m_sSound = 8;
  // The parallel flag starts at 1 so that the test can show the setters do not clear it.
  cmd.m_bParallel = 1;
  NewShared(cmd.m_pShot);
  cmd.m_pShot->m_cFormation = 4;
  cmd.m_pShot->m_nPower = 77;
  cmd.m_pShot->m_cZ = 6;
  cmd.m_pShot->m_bSameFaction = 0;
  cmd.m_pShot->m_sGraphic = 40;
  return cmd;
}

TEST(CmdShotRulesTest, NewCommandsStartFromADefaultShotPartAndTheKindsValues) {
  // expect describes just the differences from a default part. It is applied to a new cEdShot,
  // which then serves as the complete expected value.
  struct Case {
    const char* lpName;
    int nKind;
    void (*lpSet)(cEdCommand&);
    int nTime, nAnime, nSound;
    std::function<void(cEdShot&)> expect;  // applied to a default part
  };
  const std::vector<Case> cases = {
      {"shot", CMD_SHOT, SetNewShotCommand, 1, 1, 1,
       [](cEdShot& s) {
         s.m_sGraphic = 1;
         s.m_sSpeed = 20;
         s.m_nPower = 1;
         s.m_bThroughBlocks = 1;
         s.m_cZ = 3;
         s.m_sEffect = 1;
       }},
      // The sword's time is the sword type's: the setter leaves it.
      {"sword", CMD_SWORD, SetNewSwordCommand, 55, 1, 1,
       [](cEdShot& s) {
         s.m_bThroughBlocks = 1;
         s.m_bThroughCharas = 1;
         s.m_nPower = 10;
         s.m_cZ = 3;
         s.m_sEffect = 1;
       }},
      {"block summon", CMD_SUMMON_BLOCK, SetNewBlockSummonCommand, 1, 1, 1,
       [](cEdShot& s) {
         s.m_sSummonIndex = 1;
         s.m_bFailOnPlayer = 0;
         s.m_bFailOnEnemy = 1;
         s.m_bMirrorX = 1;
       }},
      {"chara summon", CMD_SUMMON_CHARA, SetNewCharaSummonCommand, 1, 1, 1,
       [](cEdShot& s) {
         s.m_sSummonIndex = 1;
         s.m_bNoScore = 1;
         s.m_bRangeOn = 1;
         s.m_sRange = 100;
       }},
      {"item summon", CMD_SUMMON_ITEM, SetNewItemSummonCommand, 1, 1, 1,
       [](cEdShot& s) {
         s.m_sSummonIndex = 1;
         s.m_bNoScore = 1;
         s.m_bMirrorX = 1;
         s.m_bRangeOn = 1;
         s.m_sRange = 100;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    cEdCommand cmd = UsedShotCommand(c.nKind);
    c.lpSet(cmd);
    ASSERT_TRUE(cmd.m_pShot);
    // Comparing against default plus differences covers every field that the part's operator==
    // looks at, so an old value such as power 77 or formation 4 surviving in a summon fails here.
    cEdShot expected;
    c.expect(expected);
    EXPECT_TRUE(*cmd.m_pShot == expected);
    // The part's own defaults, which every case keeps.
    EXPECT_EQ(1, cmd.m_pShot->m_bSameFaction);
    // These are literal values on purpose: expected comes from the same constructor, so a changed
    // default would alter both sides of the comparison above and go unnoticed there.
    EXPECT_EQ(1, cmd.m_pShot->m_bReverseRotation);
    EXPECT_EQ(1, cmd.m_pShot->m_cEnlargement);
    EXPECT_EQ(0, cmd.m_pShot->m_cFormation);
    EXPECT_EQ(c.nTime, cmd.m_sTime);
    EXPECT_EQ(c.nAnime, cmd.m_sAnime);
    EXPECT_EQ(c.nSound, cmd.m_sSound);
    EXPECT_EQ(1, cmd.m_bParallel);  // not theirs to set
  }
}

TEST(CmdShotRulesTest, AMissingPartIsMadeAndAPresentOneKept) {
  // nResult is 1 when a part was made and 0 when there was nothing to do. The After columns name
  // which of the two parts may exist at the end.
  struct Case {
    int nNumbering, nKind;
    bool bMove, bShot;  // present before
    int nResult;
    bool bMoveAfter, bShotAfter;
  };
  // Shot, sword and the three summons need a shot part; warp and movement need a move part. The
  // item row subtracts ITEM_CMD_OFFSET because item kinds are the character kinds shifted down.
  // Message, none and the unknown kind 99 need no part and get none.
  const std::vector<Case> cases = {
      {CMD_NUMBERING_CHARA, CMD_SHOT, false, false, 1, false, true},
      {CMD_NUMBERING_CHARA, CMD_SWORD, false, false, 1, false, true},
      {CMD_NUMBERING_CHARA, CMD_SUMMON_BLOCK, false, false, 1, false, true},
      {CMD_NUMBERING_CHARA, CMD_SUMMON_CHARA, false, false, 1, false, true},
      {CMD_NUMBERING_CHARA, CMD_SUMMON_ITEM, false, false, 1, false, true},
      {CMD_NUMBERING_CHARA, CMD_WARP, false, false, 1, true, false},
      {CMD_NUMBERING_CHARA, CMD_MOVE_STRAIGHT, false, false, 1, true, false},
      {CMD_NUMBERING_ITEM, CMD_WARP - ITEM_CMD_OFFSET, false, false, 1, true, false},
      {CMD_NUMBERING_CHARA, CMD_SHOT, false, true, 0, false, true},
      {CMD_NUMBERING_CHARA, CMD_WARP, true, false, 0, true, false},
      {CMD_NUMBERING_CHARA, CMD_MESSAGE, false, false, 0, false, false},
      {CMD_NUMBERING_CHARA, CMD_NONE, false, false, 0, false, false},
      {CMD_NUMBERING_CHARA, 99, false, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nNumbering << "/" << c.nKind);
    cEdCommand cmd;
    cmd.m_cNumbering = static_cast<int8_t>(c.nNumbering);
    cmd.m_cKind = static_cast<int8_t>(c.nKind);
    if (c.bMove) {
      NewShared(cmd.m_pMove);
      cmd.m_pMove->m_sDistance = 9;
    }
    if (c.bShot) {
      NewShared(cmd.m_pShot);
      cmd.m_pShot->m_nPower = 9;
    }
    // The raw addresses are taken before the call, since a kept part means the same object and not
    // an equal copy: another holder of it would otherwise lose the connection.
    const cEdMove* moveBefore = cmd.m_pMove.get();
    const cEdShot* shotBefore = cmd.m_pShot.get();
    EXPECT_EQ(c.nResult, EnsureCommandPart(cmd));
    EXPECT_EQ(c.bMoveAfter, cmd.m_pMove != nullptr);
    EXPECT_EQ(c.bShotAfter, cmd.m_pShot != nullptr);
    if (c.bMove) {
      EXPECT_EQ(moveBefore, cmd.m_pMove.get());
    }
    if (c.bShot) {
      EXPECT_EQ(shotBefore, cmd.m_pShot.get());
    }
    // A part made by the call must equal a default one; the new-command values belong to the
    // SetNew functions and must not appear here.
    if (c.nResult && c.bMoveAfter) {
      EXPECT_TRUE(*cmd.m_pMove == cEdMove());
    }
    if (c.nResult && c.bShotAfter) {
      EXPECT_TRUE(*cmd.m_pShot == cEdShot());
    }
  }
}

// One parameter slot as the dialog shows it. The label is held as std::string, so slots compare by
// text and not by the address of a literal.
struct SlotView {
  std::string label;
  bool bEnabled;
  int nMin, nMax;
};
// Regroups the parallel arrays of PARAMSLOTS into one record per slot, which lets a whole row be
// compared with a table entry.
std::vector<SlotView> Slots(const PARAMSLOTS& p) {
  std::vector<SlotView> v;
  for (int i = 0; i < SHOT_PARAMS; ++i) v.push_back({p.lpLabel[i], p.bEnabled[i], p.nMin[i], p.nMax[i]});
  return v;
}
// EXPECT_EQ on vectors of slots needs this comparison, and the stream operator below makes a
// failing slot readable in the log.
bool operator==(const SlotView& a, const SlotView& b) {
  return a.label == b.label && a.bEnabled == b.bEnabled && a.nMin == b.nMin && a.nMax == b.nMax;
}
std::ostream& operator<<(std::ostream& o, const SlotView& s) {
  return o << "{" << s.label << " " << s.bEnabled << " " << s.nMin << ".." << s.nMax << "}";
}
// Meaningful only when bDefaults is set; the tests check that flag before they compare these
// values.
std::vector<int> Defaults(const PARAMSLOTS& p) { return {p.nDefault[0], p.nDefault[1], p.nDefault[2]}; }

TEST(CmdShotRulesTest, FormationRefreshGivesDefaultsOnlyWhenTheChoiceChanges) {
  // An unused slot still has a fixed look: empty label, disabled, range 0 to 999. Spelling it out
  // catches a label or range left over from the previous choice.
  const SlotView kUnused{"", false, 0, 999};
  struct Step {
    int nChoice;
    std::vector<SlotView> slots;
    bool bDefaults;
    std::vector<int> defaults;  // checked when bDefaults
  };
  // The rows form one sequence on a single object, so their order matters: whether a row brings
  // defaults depends on the row before it. Going from 0 to 3 gives {0, 1, 0}, going on to 2 gives
  // {30, 0, 0}, and repeating 4 gives none.
  const std::vector<Step> steps = {
      // Opening an existing command: its values stay.
      {0, {{"間隔(hbl)", true, 0, 40}, kUnused, kUnused}, false, {}},
      {0, {{"間隔(hbl)", true, 0, 40}, kUnused, kUnused}, false, {}},
      {3, {{"間隔(hbl)", true, 0, 40}, {"列の数", true, 1, 50}, {"列の間隔(hbl)", true, 0, 40}}, true, {0, 1, 0}},
      {2, {{"角度", true, 0, 180}, kUnused, kUnused}, true, {30, 0, 0}},
      {5, {{"距離(hbl)", true, 0, 40}, kUnused, kUnused}, true, {6, 0, 0}},
      {4, {kUnused, kUnused, kUnused}, true, {0, 0, 0}},
      {4, {kUnused, kUnused, kUnused}, false, {}},
      // A damaged value uses no slot and brings no defaults.
      {200, {kUnused, kUnused, kUnused}, false, {}},
      {-1, {kUnused, kUnused, kUnused}, false, {}},
      {1, {{"間隔(hbl)", true, 0, 40}, kUnused, kUnused}, true, {0, 0, 0}},
  };
  cParamRefresh refresh(FormationParam, SHOT_FORMATIONS);
  // Applied() is -1 before the first call and again after Apply(-1), yet the two differ: the first
  // Apply(0) brings no defaults, while Apply(1) after the damaged -1 does. Testing Applied() alone
  // therefore cannot tell whether a command is just being opened.
  EXPECT_EQ(-1, refresh.Applied());
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i << " choice " << steps[i].nChoice);
    const PARAMSLOTS p = refresh.Apply(steps[i].nChoice);
    EXPECT_EQ(steps[i].slots, Slots(p));
    EXPECT_EQ(steps[i].bDefaults, p.bDefaults);
    // Defaults are compared only when offered; for the other steps the dialog keeps its own values
    // and the table leaves the list empty.
    if (steps[i].bDefaults) {
      EXPECT_EQ(steps[i].defaults, Defaults(p));
    }
    // The choice is remembered even when it is damaged, so that returning from 200 or -1 to a
    // known formation counts as a change.
    EXPECT_EQ(steps[i].nChoice, refresh.Applied());
  }
}

TEST(CmdShotRulesTest, MovementRefreshFollowsTheMovementTable) {
  const SlotView kUnused{"", false, 0, 999};
  struct Case {
    int nType;
    std::vector<SlotView> slots;
    std::vector<int> defaults;
  };
  // Each row lists three slots and their defaults. Type 5 starts its second slot at 999, the top
  // of its range, and type 8 starts its first two at 4. Type 0 uses no slot but is still a known
  // type.
  const std::vector<Case> cases = {
      {0, {kUnused, kUnused, kUnused}, {0, 0, 0}},
      {2, {{"軌道変更(hbl)", true, 0, 40}, {"対象勢力", true, 0, 7}, kUnused}, {0, 0, 0}},
      {5,
       {{"誘導開始(hbl)", true, 0, 40}, {"誘導終了(hbl)", true, 0, 999}, {"対象勢力", true, 0, 7}},
       {0, 999, 0}},
      {8, {{"波の最大(hbl)", true, 0, 100}, {"波の速度", true, 0, 100}, {"開始角度", true, 0, 359}}, {4, 4, 0}},
      {9, {{"軌道変更(hbl)", true, 0, 40}, kUnused, kUnused}, {0, 0, 0}},
      {10, {kUnused, kUnused, kUnused}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    cParamRefresh refresh(MovementParam, SHOT_MOVEMENTS);
    // From another type, so that a known type brings its defaults.
    refresh.Apply(c.nType == 1 ? 2 : 1);
    // This second call is the one under test. A first call on a new object counts as opening a
    // command and would bring no defaults, whatever the type.
    const PARAMSLOTS p = refresh.Apply(c.nType);
    EXPECT_EQ(c.slots, Slots(p));
    // Only types inside the table offer defaults. A type from SHOT_MOVEMENTS upwards shows three
    // unused slots and leaves the values alone.
    EXPECT_EQ(c.nType < SHOT_MOVEMENTS, p.bDefaults);
    if (p.bDefaults) {
      EXPECT_EQ(c.defaults, Defaults(p));
    }
  }
}

TEST(CmdShotRulesTest, FormationDecidesTheAimAndLaunchPointChecks) {
  struct Case {
    int nFormation;
    bool bAimEnabled;
    int nAimCheck;
    bool bPositionEnabled;
  };
  // Formations 3, 4 and 5 fix the aim themselves, so the box is disabled and forced on, off and
  // on. The others leave it to the user. The launch point check opens for 0 and 2 only. The
  // damaged value 200 keeps the aim box usable and its check unchanged.
  const std::vector<Case> cases = {
      {0, true, CHECK_KEEP, true},   {1, true, CHECK_KEEP, false},  {2, true, CHECK_KEEP, true},
      {3, false, CHECK_SET, false},  {4, false, CHECK_CLEAR, false}, {5, false, CHECK_SET, false},
      {200, true, CHECK_KEEP, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nFormation);
    const FORMATIONCHECKS f = ShotFormationChecks(c.nFormation);
    EXPECT_EQ(c.bAimEnabled, f.bAimEnabled);
    EXPECT_EQ(c.nAimCheck, f.nAimCheck);
    EXPECT_EQ(c.bPositionEnabled, f.bPositionByAngleEnabled);
  }
}

TEST(CmdShotRulesTest, ShotAndSwordEnableTables) {
  // The expected flags serve two functions: ShotStates uses all of them, SwordStates just faction,
  // item and palette.
  struct Case {
    SHOTVALUES v;
    bool bFaction, bAccel, bRange, bLifetime, bVanish, bItem;
    int nPalette;
  };
  // The first value is the same-faction flag and works in reverse: the faction choice opens when
  // it is 0. The next four each open their own control. The last is the item source, where 0 means
  // none, 1 the common palette and 2 the stage palette.
  const std::vector<Case> cases = {
      {{1, 0, 0, 0, 0, 0}, false, false, false, false, false, false, -1},
      {{0, 1, 0, 0, 0, 1}, true, true, false, false, false, true, PALETTE_COMMON},
      {{1, 0, 1, 0, 0, 2}, false, false, true, false, false, true, PALETTE_STAGE},
      {{1, 0, 0, 1, 0, 0}, false, false, false, true, false, false, -1},
      {{1, 0, 0, 0, 1, 0}, false, false, false, false, true, false, -1},
      {{0, 1, 1, 1, 1, 7}, true, true, true, true, true, false, -1},  // a damaged source lists nothing
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    const SHOTSTATES s = ShotStates(c.v);
    EXPECT_EQ(c.bFaction, s.bFaction);
    EXPECT_EQ(c.bAccel, s.bAccel);
    EXPECT_EQ(c.bRange, s.bRange);
    EXPECT_EQ(c.bLifetime, s.bLifetime);
    EXPECT_EQ(c.bVanish, s.bVanishValue);
    EXPECT_EQ(c.bItem, s.bItem);
    EXPECT_EQ(c.nPalette, s.nItemPalette);
    // The sword has the same faction and item rules, so the rows are reused with only the two
    // values it depends on.
    const SWORDSTATES w = SwordStates(c.v.bSameFaction, c.v.nItemSource);
    EXPECT_EQ(c.bFaction, w.bFaction);
    EXPECT_EQ(c.bItem, w.bItem);
    EXPECT_EQ(c.nPalette, w.nItemPalette);
  }
}

TEST(CmdShotRulesTest, ACommonPaletteEntryIsOfferedNoStagePalette) {
  struct Case {
    int nEditTarget;
    std::vector<std::string> items, summons;
  };
  // The stage palette is the last text in both lists, so leaving it out for a common palette entry
  // does not shift the index of the others. A source index read back from the control keeps its
  // meaning.
  const std::vector<Case> cases = {
      {EDIT_TARGET_CELL, {"なし", "コモンパレット", "ステージパレット"}, {"コモンパレット", "ステージパレット"}},
      {EDIT_TARGET_STAGE_PALETTE, {"なし", "コモンパレット", "ステージパレット"}, {"コモンパレット", "ステージパレット"}},
      {EDIT_TARGET_COMMON_PALETTE, {"なし", "コモンパレット"}, {"コモンパレット"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nEditTarget);
    std::vector<std::string> items, summons;
    // Both lists carry no count and end with an empty text, which these loops depend on. A list
    // without that last entry would be read past its end.
    for (const cString* t = ItemSourceTexts(c.nEditTarget); t->IsNotEmpty(); ++t) items.push_back(t->GetStr());
    for (const char* const* t = SummonSourceTexts(c.nEditTarget); **t; ++t) summons.push_back(*t);
    EXPECT_EQ(c.items, items);
    EXPECT_EQ(c.summons, summons);
  }
}

TEST(CmdShotRulesTest, ARebuiltPaletteListKeepsTheEntryNumberInsideIt) {
  struct Case {
    int nBefore, nCount, nAfter;
  };
  // Entries count from 1, so the number is clamped to 1..nCount: 4 of 2 becomes 2 and -5 of 3
  // becomes 1. An empty list has no valid entry and gives 0, which is why the lower limit of 1
  // cannot be applied there.
  for (const Case& c : std::vector<Case>{{2, 4, 2}, {4, 4, 4}, {4, 2, 2}, {9, 1, 1}, {0, 3, 1}, {-5, 3, 1}, {3, 0, 0}})
    EXPECT_EQ(c.nAfter, KeepEntryInList(c.nBefore, c.nCount)) << c.nBefore << " of " << c.nCount;
}

TEST(CmdShotRulesTest, SummonEnableTables) {
  struct BlockCase {
    int nMode, nSource;
    bool bPlace;
    int nPalette;
  };
  // Mode 1 alone closes the placement, whatever the source. Summon sources have no "none" entry,
  // so 0 is the common palette and 1 the stage palette, one lower than the item sources of a shot.
  // Source 2 lies outside the list and gives -1, no palette.
  for (const BlockCase& c : std::vector<BlockCase>{{0, 0, true, PALETTE_COMMON},
                                                   {1, 0, false, PALETTE_COMMON},
                                                   {2, 1, true, PALETTE_STAGE},
                                                   {1, 1, false, PALETTE_STAGE},
                                                   {0, 2, true, -1}}) {
    SCOPED_TRACE(testing::Message() << "block " << c.nMode << "/" << c.nSource);
    const BLOCKSUMMONSTATES s = BlockSummonStates(c.nMode, c.nSource);
    EXPECT_EQ(c.bPlace, s.bPlace);
    EXPECT_EQ(c.nPalette, s.nNamePalette);
  }
  struct CharaCase {
    int nSource, bLifetime, nRule;
    int nPalette;
    bool bLifetimeOn, bFaction;
  };
  // The three inputs act separately: source picks the palette, bLifetime opens the lifetime edit
  // and rule 2 opens the faction choice. 5/0/2 shows that an unknown source does not close the
  // faction.
  for (const CharaCase& c : std::vector<CharaCase>{{0, 1, 0, PALETTE_COMMON, true, false},
                                                   {1, 0, 1, PALETTE_STAGE, false, false},
                                                   {1, 1, 2, PALETTE_STAGE, true, true},
                                                   {5, 0, 2, -1, false, true}}) {
    SCOPED_TRACE(testing::Message() << "chara " << c.nSource << "/" << c.bLifetime << "/" << c.nRule);
    const CHARASUMMONSTATES s = CharaSummonStates(c.nSource, c.bLifetime, c.nRule);
    EXPECT_EQ(c.nPalette, s.nNamePalette);
    EXPECT_EQ(c.bLifetimeOn, s.bLifetime);
    EXPECT_EQ(c.bFaction, s.bFaction);
    // An item summon shares the palette and lifetime rules, so the same rows apply; nRule is not
    // passed, as it has no faction result.
    const ITEMSUMMONSTATES t = ItemSummonStates(c.nSource, c.bLifetime);
    EXPECT_EQ(c.nPalette, t.nNamePalette);
    EXPECT_EQ(c.bLifetimeOn, t.bLifetime);
  }
}

}  // namespace
