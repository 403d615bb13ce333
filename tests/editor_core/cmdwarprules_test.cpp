// Warp and target dialogs' rules.
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/cmdwarprules.h"

namespace {

// The command starts with leftovers on purpose: time 12, setting type 2, target x 30.
// SetNewWarpCommand must replace the whole move part, so it has to equal a default cEdMove that
// differs only in distance 2 and mirror 0.
TEST(CmdWarpRulesTest, NewWarpGetsAFreshMovePartAndRunsInParallel) {
  cEdCommand cmd;
  cmd.m_cKind = CMD_WARP;
  cmd.m_sTime = 12;
  NewShared(cmd.m_pMove);
  cmd.m_pMove->m_cSettingType = 2;
  cmd.m_pMove->m_sTargetX = 30;
  SetNewWarpCommand(cmd);
  ASSERT_TRUE(cmd.m_pMove);
  cEdMove expected;
  expected.m_sDistance = 2;
  expected.m_bMirrorX = 0;
  EXPECT_TRUE(*cmd.m_pMove == expected);
  EXPECT_EQ(0, cmd.m_pMove->m_cSettingType);
  EXPECT_EQ(0, cmd.m_pMove->m_cDirection);
  EXPECT_EQ(0, cmd.m_sTime);
  EXPECT_EQ(1, cmd.m_bParallel);
}

// Parameters 4 and 6 become 1 and the others keep their values, such as the 42 at index 9. A short
// list is first filled with zeros to ten entries: {2} ends as {2, 0, 0, 0, 1, 0, 1, 0, 0, 0}.
TEST(CmdWarpRulesTest, NewTargetSetsTwoExclusionsAndKeepsTheRest) {
  struct Case {
    std::vector<int> before, after;
  };
  for (const Case& c : std::vector<Case>{{std::vector<int>(10, 0), {0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
                                         {{3, 5, 1, 2, 0, 1, 0, 1, 1, 42}, {3, 5, 1, 2, 1, 1, 1, 1, 1, 42}},
                                         {{2}, {2, 0, 0, 0, 1, 0, 1, 0, 0, 0}}}) {
    cEdCommand cmd;
    cmd.m_sTime = 5;
    for (int v : c.before) cmd.m_vParams.push_back(v);
    SetNewTargetCommand(cmd);
    EXPECT_EQ(c.after, std::vector<int>(cmd.m_vParams.begin(), cmd.m_vParams.end()));
    EXPECT_EQ(0, cmd.m_sTime);
    EXPECT_EQ(1, cmd.m_bParallel);
  }
}

// The coordinate kind matters in mode 2 alone: kind 0 offers the mirror box and leaves its check
// as it is, while kinds 1 and 2 take the box away and clear the check.
TEST(CmdWarpRulesTest, WarpModeAndCoordinateKindDecideTheControls) {
  struct Case {
    int nMode, nKind;
    bool bKnown, bDirection, bTarget, bMirror;
    int nMirrorCheck;
  };
  const std::vector<Case> cases = {
      {0, 0, true, true, false, false, CHECK_KEEP},
      {1, 2, true, true, false, false, CHECK_KEEP},
      {2, 0, true, false, true, true, CHECK_KEEP},
      {2, 1, true, false, true, false, CHECK_CLEAR},  // "絶対座標"
      {2, 2, true, false, true, false, CHECK_CLEAR},  // "画面座標"
      {3, 1, false, false, false, false, CHECK_KEEP},
      {-1, 0, false, false, false, false, CHECK_KEEP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nMode << "/" << c.nKind);
    const WARPSTATES s = WarpStates(c.nMode, c.nKind);
    EXPECT_EQ(c.bKnown, s.bKnown);
    // For an unknown mode just bKnown is promised, so the remaining columns of such a row are
    // fillers.
    if (!c.bKnown) continue;
    EXPECT_EQ(c.bDirection, s.bDirection);
    EXPECT_EQ(c.bTarget, s.bTarget);
    EXPECT_EQ(c.bMirror, s.bMirror);
    EXPECT_EQ(c.nMirrorCheck, s.nMirrorCheck);
  }
}

// The range belongs to target 2. Targets 2 and 3 share the check boxes, where bAll takes away the
// faction and bById brings the id. Targets 0 and 1 show no id even with bById set.
TEST(CmdWarpRulesTest, TargetDecidesTheControls) {
  struct Case {
    int nTarget, bAll, bById;
    bool bKnown, bRange, bChecks, bFaction, bId;
  };
  const std::vector<Case> cases = {
      {0, 0, 1, true, false, false, false, false},
      {1, 0, 1, true, false, false, false, false},
      {2, 0, 0, true, true, true, true, false},
      {2, 1, 1, true, true, true, false, true},
      {3, 0, 1, true, false, true, true, true},
      {3, 1, 0, true, false, true, false, false},
      {4, 0, 0, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nTarget << "/" << c.bAll << "/" << c.bById);
    const TARGETSTATES s = TargetStates(c.nTarget, c.bAll, c.bById);
    EXPECT_EQ(c.bKnown, s.bKnown);
    if (!c.bKnown) continue;
    EXPECT_EQ(c.bRange, s.bRange);
    EXPECT_EQ(c.bChecks, s.bChecks);
    EXPECT_EQ(c.bFaction, s.bFaction);
    EXPECT_EQ(c.bId, s.bId);
  }
}

}  // namespace
