// New-command parameters of kinds 22 to 36 and the enable and list rules of the status,
// state and item-acquisition dialogs.
#include "editor/core/cmdstatusrules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/editstate.h"
#include "model/behaviour_command.h"
#include "model/behaviour_vocab.h"

namespace {

// Copies the parameters into a plain vector, so one comparison covers both length and values and a
// mismatch prints both lists.
std::vector<int> ParamsOf(const cEdCommand& cmd) { return std::vector<int>(cmd.m_vParams.begin(), cmd.m_vParams.end()); }

// Converts the entries to std::string so that lists compare by content; comparing the char
// pointers would test addresses instead.
std::vector<std::string> Texts(const cCmdTextList& list) {
  std::vector<std::string> out;
  for (const cString& s : list) out.push_back(s.GetStr());
  return out;
}

// The length of params is itself an expected value: it must equal the parameter count of the
// kind's row.
struct NewCmdCase {
  int nKind;
  std::vector<int> params;
};

// Holds three sources to one table: nParams of the command row, the count from NewCmdParams and
// the values SetNewCmdDefaults writes. A change to a default or to a row's length has to be made
// here too.
TEST(CmdNewDefaultsTest, EachKindStartsWithItsParametersSizedAsItsRow) {
  const std::vector<NewCmdCase> cases = {
      {CMD_STATUS_OP, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
      {CMD_STATUS_OP2, {0, 0, 0}},
      {CMD_GET_ITEM, {0, 1}},
      {CMD_CHANGE_GRAPHIC, {1, 1, 0}},
      {CMD_CHANGE_ANIMESET, {0}},
      {CMD_RUN_ANIME, {1}},
      {CMD_RUN_EFFECT, {1, 0, 0, 0, 0, 0, 100, 0}},
      {CMD_RUN_CHARAEFFECT, {1, 0, 0}},
      {CMD_RUN_SCREFFECT, {1, 0, 0}},
      {CMD_SHOW_PICTURE, {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 0}},
      {CMD_SCREEN_COLOUR, {0, 0, 0, 0, 0, 0, 0, 0}},
      {CMD_CHANGE_BACK, {1, 0}},
      {CMD_PLAY_SOUND, {1}},
      {CMD_PLAY_BGM, {1, 0}},
      {CMD_RUN_CODE, {}},
  };
  for (const NewCmdCase& c : cases) {
    SCOPED_TRACE(c.nKind);
    ASSERT_EQ(static_cast<int>(c.params.size()), CommandKindRow(CMD_NUMBERING_CHARA, c.nKind)->nParams);
    // Starts at -1 so that an unwritten count cannot pass, not even for CMD_RUN_CODE, whose
    // expected count is 0.
    int count = -1;
    // A kind without parameters must still return a pointer; null is the answer for kinds the
    // function does not handle, as the next test expects.
    ASSERT_NE(NewCmdParams(c.nKind, &count), nullptr);
    EXPECT_EQ(count, static_cast<int>(c.params.size()));

    // A command left over from an earlier edit: every touched field starts dirty.
    cEdCommand cmd;
    cmd.m_cKind = static_cast<int8_t>(c.nKind);
    // -7 is in none of the expected lists, so a parameter that keeps its old value shows up.
    cmd.m_vParams.assign(c.params.size(), -7);
    cmd.m_sTime = 55;
    cmd.m_bParallel = 0;
    cmd.m_bSoundOnScreen = 0;
    // The defaults go into the vector as the caller sized it, and the result 1 reports that the
    // kind was handled.
    ASSERT_EQ(SetNewCmdDefaults(cmd), 1);
    EXPECT_EQ(ParamsOf(cmd), c.params);
    EXPECT_EQ(cmd.m_sTime, 0);
    EXPECT_EQ(cmd.m_bParallel, 1);
    EXPECT_EQ(cmd.m_bSoundOnScreen, c.nKind == CMD_PLAY_SOUND ? 1 : 0);
  }
}

TEST(CmdNewDefaultsTest, ItemNumberingAndOtherKinds) {
  cEdCommand item;  // item kind 9 is "アイテムの取得"
  item.m_cNumbering = CMD_NUMBERING_ITEM;
  // Item kinds are the flow kinds less ITEM_CMD_OFFSET: 24 - 15 = 9. The numbering must be set
  // too, or 9 would be taken as flow kind 9, which lies outside 22 to 36.
  item.m_cKind = CMD_GET_ITEM - ITEM_CMD_OFFSET;
  item.m_vParams.assign(2, 0);
  ASSERT_EQ(SetNewCmdDefaults(item), 1);
  EXPECT_EQ(ParamsOf(item), (std::vector<int>{0, 1}));

  // Kinds outside 22..36 are another dialog's: nothing is touched.
  for (int kind : {0, 1, 21, 37}) {
    SCOPED_TRACE(kind);
    cEdCommand cmd;
    cmd.m_cKind = static_cast<int8_t>(kind);
    cmd.m_vParams.assign(3, 9);
    cmd.m_sTime = 12;
    EXPECT_EQ(SetNewCmdDefaults(cmd), 0);
    EXPECT_EQ(ParamsOf(cmd), (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(cmd.m_sTime, 12);
    // The refusal must also write the count: null comes together with 0, so a loop over the count
    // reads nothing.
    int count = -1;
    EXPECT_EQ(NewCmdParams(kind, &count), nullptr);
    EXPECT_EQ(count, 0);
  }

  // A vector shorter than the row (a damaged command) takes what fits, no more.
  cEdCommand shortCmd;
  shortCmd.m_cKind = CMD_SHOW_PICTURE;
  // The picture row has eleven defaults beginning 1, 0. With room for two, those two are written,
  // the size stays 2 and the result is still 1.
  shortCmd.m_vParams.assign(2, 5);
  ASSERT_EQ(SetNewCmdDefaults(shortCmd), 1);
  EXPECT_EQ(ParamsOf(shortCmd), (std::vector<int>{1, 0}));
}

struct StatusOpCase {
  const char* lpName;
  STATUSOPCTRLS c;
  STATUSOPSTATES s;
};

// The kind and source choices switch controls on and off, while the target by itself chooses
// between character and system statuses, even on a side that is not in use. For example, a common
// variable on the left with target 2 turns the status controls off, yet bLeftCharaStatuses is
// still 0. A character variable (status 0) gets a combo without renaming; stage and common
// variables get both.
TEST(StatusOpRulesTest, EnableStatesAndListsFollowTheLeftAndRightSides) {
  // c: left kind, left scope, left target, left status, right source, right scope, right target, right status
  // s: left status, left scope, {1402, 1405, list}, left chara, right chara, 1399, 1403, random, right status,
  //    right scope, {1051, 1052, list}
  const std::vector<StatusOpCase> cases = {
      {"new command", {0, 0, 0, 0, 0, 0, 0, 0},
       {1, 0, {1, 0, VARLIST_CHARA}, 1, 1, 1, 1, 0, 0, 0, {0, 0, VARLIST_NONE}}},
      {"target HP plus random", {0, 0, 1, 1, 1, 0, 0, 0},
       {1, 0, {0, 0, VARLIST_NONE}, 1, 1, 1, 0, 1, 0, 0, {0, 0, VARLIST_NONE}}},
      {"system status 0 has no variable", {0, 0, 2, 0, 0, 0, 0, 0},
       {1, 0, {0, 0, VARLIST_NONE}, 0, 1, 0, 1, 0, 0, 0, {0, 0, VARLIST_NONE}}},
      {"stage variable left", {1, 1, 0, 0, 0, 0, 0, 0},
       {0, 1, {1, 1, VARLIST_STAGE}, 1, 1, 0, 1, 0, 0, 0, {0, 0, VARLIST_NONE}}},
      {"common variable left, system target kept", {1, 0, 2, 3, 0, 0, 0, 0},
       {0, 1, {1, 1, VARLIST_COMMON}, 0, 1, 0, 1, 0, 0, 0, {0, 0, VARLIST_NONE}}},
      {"right character variable", {0, 0, 0, 1, 2, 0, 1, 0},
       {1, 0, {0, 0, VARLIST_NONE}, 1, 1, 1, 0, 0, 1, 0, {1, 0, VARLIST_CHARA}}},
      {"right system status", {0, 0, 0, 1, 2, 0, 2, 0},
       {1, 0, {0, 0, VARLIST_NONE}, 1, 0, 1, 0, 0, 1, 0, {0, 0, VARLIST_NONE}}},
      {"right stage variable", {0, 0, 0, 1, 3, 1, 0, 0},
       {1, 0, {0, 0, VARLIST_NONE}, 1, 1, 1, 0, 0, 0, 1, {1, 1, VARLIST_STAGE}}},
      {"right common variable", {0, 0, 0, 1, 3, 0, 2, 0},
       {1, 0, {0, 0, VARLIST_NONE}, 1, 0, 1, 0, 0, 0, 1, {1, 1, VARLIST_COMMON}}},
  };
  // Packs the three fields of a variable control into a vector, so one check covers them and
  // prints them together.
  auto var = [](const STATUSOPVAR& v) { return std::vector<int>{v.bCombo, v.bRename, v.nList}; };
  for (const StatusOpCase& k : cases) {
    SCOPED_TRACE(k.lpName);
    const STATUSOPSTATES got = StatusOpStates(k.c);
    EXPECT_EQ(got.bLeftStatus, k.s.bLeftStatus);
    EXPECT_EQ(got.bLeftScope, k.s.bLeftScope);
    EXPECT_EQ(var(got.left), var(k.s.left));
    EXPECT_EQ(got.bLeftCharaStatuses, k.s.bLeftCharaStatuses);
    EXPECT_EQ(got.bRightCharaStatuses, k.s.bRightCharaStatuses);
    EXPECT_EQ(got.bInvincible, k.s.bInvincible);
    EXPECT_EQ(got.bConstant, k.s.bConstant);
    EXPECT_EQ(got.bRandom, k.s.bRandom);
    EXPECT_EQ(got.bRightStatus, k.s.bRightStatus);
    EXPECT_EQ(got.bRightScope, k.s.bRightScope);
    EXPECT_EQ(var(got.right), var(k.s.right));
  }
}

TEST(StatusOpRulesTest, CtrlsAreReadFromTheirParameters) {
  int32_t p[18];
  // Each value names its own index, so 103 in the left target proves that it came from parameter 3
  // and exposes swapped indices.
  for (int i = 0; i < 18; ++i) p[i] = 100 + i;
  const STATUSOPCTRLS c = StatusOpCtrls(p);
  EXPECT_EQ((std::vector<int>{c.nLeftKind, c.nLeftScope, c.nLeftTarget, c.nLeftStatus, c.nRightSource,
                              c.nRightScope, c.nRightTarget, c.nRightStatus}),
            (std::vector<int>{100, 101, 103, 104, 106, 110, 112, 113}));
}

// Holds just the inputs that vary between the cases; the test leaves the other control values at
// zero.
struct OperandCase {
  const char* lpName;
  int nLeftKind, nLeftTarget, nLeftStatus, nRightSource;
  STATUSOPOPERAND o;
};

// The range goes to the constant for source 0 and to the random bounds for source 1; with sources
// 2 and 3 neither flag is set. HP shows both sides of the percent rule: a constant gives calc mode
// and bar but no percent, a status as source gives the percent alone. Positions outside the list
// fall back to -999999 to 999999 with no extras.
TEST(StatusOpRulesTest, TheLeftStatusSetsTheOperandRangeAndChecks) {
  // o: variable left, min, max, to constant, to random, percent 1175, calc mode 11180, bar 1398
  const std::vector<OperandCase> cases = {
      {"variable left stops", 1, 0, 1, 0, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"HP constant", 0, 0, 1, 0, {0, -999999, 999999, 1, 0, 0, 1, 1}},
      {"SP random", 0, 1, 2, 1, {0, -999999, 999999, 0, 1, 0, 1, 1}},
      {"HP from a status offers the percent", 0, 0, 1, 2, {0, -999999, 999999, 0, 0, 1, 0, 0}},
      {"character id", 0, 0, 5, 0, {0, -99, 99, 1, 0, 0, 0, 0}},
      {"mark number", 0, 0, 7, 1, {0, -121, 119, 0, 1, 0, 0, 0}},
      {"sight", 0, 0, 8, 0, {0, -40, 40, 1, 0, 1, 0, 0}},
      {"stop", 0, 1, 13, 0, {0, -200, 200, 1, 0, 1, 0, 0}},
      {"system time keeps the wide range", 0, 2, 0, 0, {0, -999999, 999999, 1, 0, 1, 0, 0}},
      {"system scroll speed as HP", 0, 2, 1, 0, {0, -999999, 999999, 1, 0, 0, 1, 1}},
      {"damaged position", 0, 0, 200, 0, {0, -999999, 999999, 1, 0, 0, 0, 0}},
      {"negative position", 0, 0, -1, 3, {0, -999999, 999999, 0, 0, 0, 0, 0}},
  };
  for (const OperandCase& k : cases) {
    SCOPED_TRACE(k.lpName);
    STATUSOPCTRLS c = {};
    c.nLeftKind = k.nLeftKind;
    c.nLeftTarget = k.nLeftTarget;
    c.nLeftStatus = k.nLeftStatus;
    c.nRightSource = k.nRightSource;
    const STATUSOPOPERAND o = StatusOpOperand(c);
    EXPECT_EQ((std::vector<int>{o.bVariableLeft, o.nMin, o.nMax, o.bRangeToConstant, o.bRangeToRandom, o.bPercent,
                                o.bCalcMode, o.bBar}),
              (std::vector<int>{k.o.bVariableLeft, k.o.nMin, k.o.nMax, k.o.bRangeToConstant, k.o.bRangeToRandom,
                                k.o.bPercent, k.o.bCalcMode, k.o.bBar}));
  }
}

TEST(StatusOpRulesTest, ReclampOnlyAfterInitialisationWhenThePositionMoved) {
  // Carried from step to step, so the order of the table matters: moving a row changes what the
  // later ones should expect.
  int kept = -1;
  struct Step {
    int nPos, bInit, bReclamp, nKept;
  };
  const std::vector<Step> steps = {
      {3, 0, 0, -1},  // the first refresh runs before the dialog is initialised
      {3, 1, 1, 3},   // none kept at start: the first change re-clamps
      {3, 1, 0, 3},
      {5, 1, 1, 5},
      {5, 0, 0, 5},
      {2, 0, 0, 5},   // a later dialog's first refresh keeps the position
      {5, 1, 0, 5},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(StatusOpReclamp(&kept, steps[i].nPos, steps[i].bInit), steps[i].bReclamp);
    // Checked on steps that return 0 as well: an uninitialised refresh must leave the kept
    // position alone. At position 2 it stays 5, so the following initialised refresh at 5 needs no
    // re-clamp.
    EXPECT_EQ(kept, steps[i].nKept);
  }
}

TEST(StatusOpRulesTest, StatusListsByTarget) {
  // Reused for the three targets, so StatusNames has to replace the contents; appended names would
  // break the size check below.
  cCmdTextList list;
  StatusNames(STATUSOP_SYSTEM, &list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"時間", "横スクロール速度", "縦スクロール速度", "スコア", "残り人数"}));
  for (int target : {STATUSOP_SELF, STATUSOP_TARGET}) {
    StatusNames(target, &list);
    // Stops here on a wrong size, because front() and back() must not run on an empty vector.
    ASSERT_EQ(list.Size(), CHARA_STATUSES);
    EXPECT_EQ(Texts(list).front(), "キャラ変数");
    EXPECT_EQ(Texts(list).back(), "獲得スコア");
  }
}

// nLowest is the state value that the first text stands for, so the text at index i belongs to
// value nLowest + i.
struct StateCase {
  int nTarget, nState;
  int nLowest;
  std::vector<std::string> texts;
};

// Enlargement (state 5) has no text for 0. Its list starts at 1, so value 3 is at index 3 - 1 = 2,
// which is "×9". Using the value directly as an index would show "×16".
TEST(Status2RulesTest, ValueListsStartAtTheStatesLowestValue) {
  const std::vector<StateCase> cases = {
      {STATUSOP_SELF, 5, 1, {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}},
      {STATUSOP_TARGET, 0, 0, {"ON"}},
      {STATUSOP_SELF, 4, 0, {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)"}},
      {STATUSOP_SYSTEM, 1, 0, {"主人公の位置に合わせてスクロール", "オートスクロール"}},
      {STATUSOP_SYSTEM, 2, 0, {}},  // beyond the two system states
      {STATUSOP_SELF, 7, 0, {}},
      {STATUSOP_SELF, -1, 0, {}},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nTarget << "/" << c.nState);
    cCmdTextList list;
    // Seeds an entry so that a state outside the lists must empty the list, not merely leave it
    // unfilled.
    list.push_back(cString("stale"));
    EXPECT_EQ(StateValueTexts(c.nTarget, c.nState, &list), c.nLowest);
    EXPECT_EQ(Texts(list), c.texts);
  }
  cCmdTextList names;
  StateNames(STATUSOP_SYSTEM, &names);
  EXPECT_EQ(Texts(names), (std::vector<std::string>{"横スクロール", "縦スクロール"}));
  StateNames(STATUSOP_SELF, &names);
  EXPECT_EQ(names.Size(), CHARA_STATES);
  // Ties the name to the value case above: index 5 is the state whose values begin at 1.
  EXPECT_EQ(Texts(names)[5], "巨大化");
}

TEST(GetItemRulesTest, ACommonPaletteEntryOffersTheCommonPaletteAlone) {
  const struct {
    int nTarget;
    std::vector<std::string> sources;
  } cases[] = {
      {EDIT_TARGET_CELL, {"コモンパレット", "ステージパレット"}},
      {EDIT_TARGET_STAGE_PALETTE, {"コモンパレット", "ステージパレット"}},
      {EDIT_TARGET_COMMON_PALETTE, {"コモンパレット"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nTarget);
    const char* const* sources = ItemPaletteSources(c.nTarget);
    // The function returns a bare pointer, so ChoiceCount has to supply the length before the
    // entries can be copied.
    std::vector<std::string> got(sources, sources + ChoiceCount(sources));
    EXPECT_EQ(got, c.sources);
  }
}

}  // namespace
