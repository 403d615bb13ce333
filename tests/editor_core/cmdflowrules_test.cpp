// Flow operation, stage clear, game wait and message dialogs' rules.
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/cmdflowrules.h"

namespace {

// Copies the parameters into a plain vector<int>, so that EXPECT_EQ compares length and contents
// in one step and prints both lists on a mismatch.
std::vector<int> Params(const cEdCommand& cmd) { return std::vector<int>(cmd.m_vParams.begin(), cmd.m_vParams.end()); }

TEST(CmdFlowRulesTest, NewCommandsSetTheirValuesAndKeepTheRest) {
  // before is what the command holds when the setter runs. after is the whole list expected, so a
  // setter that leaves the list too short or too long fails as well.
  struct Case {
    const char* lpName;
    void (*lpSet)(cEdCommand&);
    std::vector<int> before, after;
    int bParallel;
  };
  const std::vector<Case> cases = {
      // The choices of a flow operation keep what the vector had.
      {"flow op", SetNewFlowOpCommand, {0, 0, 0}, {0, 0, 0}, 1},
      {"flow op kept", SetNewFlowOpCommand, {2, 1, 5}, {2, 1, 5}, 1},
      {"stage clear", SetNewStageClearCommand, {2, 9, 1, 4, 5}, {0, 1, 0, 0, 0}, 0},
      {"stage clear short", SetNewStageClearCommand, {}, {0, 1, 0, 0, 0}, 0},
      {"game wait", SetNewGameWaitCommand, {0}, {20}, 0},
      {"message", SetNewMessageCommand, std::vector<int>(10, 0), {0, 0, 0, 0, 0, 1, 0, 30, 1, 0}, 0},
      // Coordinates, offsets and the variable display are not the constructor's.
      {"message kept", SetNewMessageCommand, {8, 3, 4, -5, 6, 0, 2, 7, 0, 1}, {0, 3, 4, -5, 6, 1, 0, 30, 1, 1}, 0},
      {"message short", SetNewMessageCommand, {3}, {0, 0, 0, 0, 0, 1, 0, 30, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    cEdCommand cmd;
    // The starting values differ from the expected ones: time 44 must become 0, and the parallel
    // flag starts as the opposite of bParallel, so a setter that forgets either field fails.
    cmd.m_sTime = 44;
    cmd.m_bParallel = static_cast<int8_t>(!c.bParallel);
    cmd.m_strText = "old";
    for (int v : c.before) cmd.m_vParams.push_back(v);
    c.lpSet(cmd);
    EXPECT_EQ(c.after, Params(cmd));
    EXPECT_EQ(0, cmd.m_sTime);
    EXPECT_EQ(c.bParallel, cmd.m_bParallel);
    EXPECT_FALSE(cmd.m_pMove);
    EXPECT_FALSE(cmd.m_pShot);
    // Only the message setter is held to clearing the text; for the other rows the fate of "old"
    // is left open.
    if (c.lpSet == SetNewMessageCommand) {
      EXPECT_STREQ("", cmd.m_strText.GetStr());
    }
  }
}

TEST(CmdFlowRulesTest, FlowOpAndStageClearEnableTables) {
  for (int target = 0; target <= 3; ++target) EXPECT_EQ(target == 2, FlowOpIdEnabled(target)) << target;
  struct Case {
    int nTransition, bWarp;
    bool bNumber, bXY;
  };
  // The number follows transition 1 and the coordinates follow the warp flag, independently: 1/1
  // enables both, while transition 9 without a warp enables neither.
  for (const Case& c : std::vector<Case>{{0, 0, false, false}, {1, 0, true, false}, {2, 1, false, true},
                                          {1, 1, true, true}, {9, 0, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.nTransition << "/" << c.bWarp);
    const STAGECLEARSTATES s = StageClearStates(c.nTransition, c.bWarp);
    EXPECT_EQ(c.bNumber, s.bNumber);
    EXPECT_EQ(c.bXY, s.bWarpXY);
  }
}

TEST(CmdFlowRulesTest, MessagePositionAndDurationDecideTheControls) {
  struct Case {
    int nPosition, nDuration;
    bool bXY, bTime, bPause;
    int nPauseCheck;
  };
  // Coordinates open for positions 7 and 8. The pause box is free with duration 2, while durations
  // 0 and 1 disable it and force its check on or off.
  const std::vector<Case> cases = {
      {0, 0, false, false, false, CHECK_SET},    // until the key: pauses
      {6, 1, false, false, false, CHECK_CLEAR},  // until the stage ends: runs beside the flow
      {7, 2, true, true, true, CHECK_KEEP},
      {8, 2, true, true, true, CHECK_KEEP},
      {3, 2, false, true, true, CHECK_KEEP},
      {9, 0, false, false, false, CHECK_SET},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nPosition << "/" << c.nDuration);
    const MESSAGESTATES s = MessageStates(c.nPosition, c.nDuration);
    EXPECT_EQ(c.bXY, s.bXY);
    EXPECT_EQ(c.bTime, s.bTime);
    EXPECT_EQ(c.bPause, s.bPause);
    EXPECT_EQ(c.nPauseCheck, s.nPauseCheck);
  }
  // The flag is the inverse of the argument read as a truth value: 0 gives 1, and a nonzero value
  // gives 0 even when it is negative.
  EXPECT_EQ(1, MessageParallelFlag(0));
  EXPECT_EQ(0, MessageParallelFlag(1));
  EXPECT_EQ(0, MessageParallelFlag(-3));
}

}  // namespace
