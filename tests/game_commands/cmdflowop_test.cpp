// Operations on running flows, seen through a dispatch that records each command step.
#include "tests/game_commands/cmd_fixture.h"

#include "model/behaviour_command.h"

namespace play_test {
namespace {

enum { TRIGGER_TOUCH = 4 };
// Values of the operation's first parameter. The ON_ values below are its second, and ON_ID also
// reads the third, the flow ID.
enum { OP_START = 0, OP_END = 1, OP_PAUSE = 2, OP_RESUME = 3, OP_DELETE = 4, OP_STOP = 5 };
enum { ON_THIS = 0, ON_OTHERS = 1, ON_ID = 2 };

// Log and Step are globals because the handlers are plain functions and have no access to the
// fixture. SetUp resets both, or lines from one test would show up in the next.
std::vector<std::string> Log;
int Step = 0;

// Stands in for the wait command. It logs at each step the command runs, not once per command, so
// a long wait leaves one line per step.
void Record(cStageScene& scene, cCharaBase&, cRunningCommand& cmd) {
  Log.push_back(std::to_string(Step) + ":" + cmd.m_lpCommand->m_strText.GetStr());
}
void RecordOp(cStageScene& scene, cCharaBase& c, cRunningCommand& cmd) {
  // Logged before the operation runs, so the line is there even when the operation ends its own
  // flow.
  Log.push_back(std::to_string(Step) + ":op");
  CmdFlowOperation(scene, c, cmd);
}

cEdCommand Op(int nOp, int nTarget, int nId = 0) { return WithParams(CMD_FLOW_OP, {nOp, nTarget, nId}); }
cEdCommand Wait(const char* lpName, int nTime = 0) { return MakeCommand(CMD_WAIT, nTime, false, lpName); }
cEdFlow TriggerFlow(int nTrigger, int nId, std::initializer_list<cEdCommand> commands) {
  cEdFlow f = MakeFlow(nTrigger, commands);
  f.m_cId = static_cast<int8_t>(nId);
  return f;
}

class FlowOpTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    Log.clear();
    Step = 0;
  }
  cChara& With(std::initializer_list<cEdFlow> flows) {
    cEdChara rec = MakeChara();
    for (const auto& f : flows) rec.m_vFlows.push_back(f);
    return AddChara(rec);
  }
  // Step counts on across calls, so log lines are numbered from the start of the test: after
  // Frames(c, 3) the next call logs as step 3. The trigger is fired anew at each step, before the
  // update.
  void Frames(cCharaBase& c, int n, int nTrigger = TRIGGER_ALWAYS) {
    for (int i = 0; i < n; ++i, ++Step) {
      ClearStepFlags(c);
      FireTrigger(*StageScene, c, nTrigger);
      c.Update(*StageScene, 0);
    }
  }
  HandlerSwap m_Wait{CMD_WAIT, Record};
  HandlerSwap m_Op{CMD_FLOW_OP, RecordOp};
};

TEST_F(FlowOpTest, StartingItsOwnFlowFirstRestartsPastTheOperation) {
  cChara& c = With({TriggerFlow(0, 0, {Op(OP_START, ON_THIS), Wait("B"), Wait("C")})});
  // The operation at step 0 restarts the flow at its second command, so B follows at step 1 and C
  // at step 2. A restart at the operation itself would log "op" at each step and never reach B.
  Frames(c, 3);
  EXPECT_EQ((std::vector<std::string>{"0:op", "1:B", "2:C"}), Log);
  // Only a new start of the flow runs the operation again.
  Frames(c, 1);
  EXPECT_EQ("3:op", Log.back());
}

TEST_F(FlowOpTest, StartingItsOwnFlowLastEndsAFlowThatWaitsForItsTrigger) {
  cChara& c = With({TriggerFlow(TRIGGER_TOUCH, 0, {Wait("A"), Op(OP_START, ON_THIS)})});
  Frames(c, 1, TRIGGER_TOUCH);
  // Past the operation there is no command left, so the restarted flow ends. The next three steps
  // log nothing, and only the touch at step 5 (1 + 1 + 3 steps before it) runs A again.
  Frames(c, 1);
  EXPECT_EQ((std::vector<std::string>{"0:A", "1:op"}), Log);
  EXPECT_EQ(0, c.m_vFlows[0].m_bRunning);
  Frames(c, 3);
  EXPECT_EQ(2u, Log.size());
  Frames(c, 1, TRIGGER_TOUCH);
  EXPECT_EQ("5:A", Log.back());
}

// A flow run before the stage starts that starts itself (or a second one that starts it
// back) is not run again inside its own run: the operation breaks it off and it ends.
TEST_F(FlowOpTest, AFlowBeforeTheStartThatStartsItselfRunsOnce) {
  cEdCommand self = Op(OP_START, ON_THIS), byId = Op(OP_START, ON_ID, 2), others = Op(OP_START, ON_OTHERS);
  self.m_bParallel = byId.m_bParallel = others.m_bParallel = 1;
  const struct {
    const char* what;
    std::vector<cEdFlow> flows;
    std::vector<std::string> log;
  } cases[] = {
      {"itself", {TriggerFlow(TRIGGER_BEFORE_START, 0, {self, Wait("B")})}, {"0:op"}},
      {"itself by its ID", {TriggerFlow(TRIGGER_BEFORE_START, 2, {byId, Wait("B")})}, {"0:op"}},
      {"each the other",
       {TriggerFlow(TRIGGER_BEFORE_START, 1, {others}), TriggerFlow(TRIGGER_BEFORE_START, 2, {others})},
       {"0:op", "0:op"}},
  };
  for (const auto& k : cases) {
    Log.clear();
    cEdChara rec = MakeChara();
    for (const auto& f : k.flows) rec.m_vFlows.push_back(f);
    cChara& c = AddChara(rec);
    // No Update follows: firing this trigger runs the flows at once, so each line carries step 0.
    // B is missing because the break ends the flow before its second command. In the last case
    // each flow logs its operation once, and the start back to the first is not followed.
    FireTrigger(*StageScene, c, TRIGGER_BEFORE_START);
    EXPECT_EQ(k.log, Log) << k.what;
    for (const auto& f : c.m_vFlows) EXPECT_EQ(0, f.m_bRunning) << k.what;
  }
}

TEST_F(FlowOpTest, EndingById3EndsEveryFlowOfThatIdIncludingItsOwn) {
  cChara& c = With({TriggerFlow(TRIGGER_TOUCH, 3, {Op(OP_END, ON_ID, 3), Wait("X")}),
                    TriggerFlow(TRIGGER_TOUCH, 3, {Wait("Y", 10)}), TriggerFlow(TRIGGER_TOUCH, 4, {Wait("Z", 10)})});
  // Set on the running commands: the flows with a single command last 10, so Z is still going at
  // step 1, while the operation takes one step.
  for (auto& f : c.m_vFlows) f.m_vCommands[0].m_nDuration = f.m_vCommands.Size() == 1 ? 10 : 0;
  Frames(c, 1, TRIGGER_TOUCH);
  // Y is missing because its flow, also ID 3, is ended before its turn in the same step. X never
  // runs because the operation ended its own flow too.
  EXPECT_EQ((std::vector<std::string>{"0:op", "0:Z"}), Log);
  EXPECT_EQ(0, c.m_vFlows[0].m_bRunning);
  EXPECT_EQ(0, c.m_vFlows[1].m_bRunning);
  EXPECT_EQ(1, c.m_vFlows[2].m_bRunning);
  Frames(c, 1);
  EXPECT_EQ("1:Z", Log.back());
  EXPECT_EQ(3u, Log.size());
}

TEST_F(FlowOpTest, OtherFlowsAreEveryFlowButTheOneRunningTheOperation) {
  cChara& c = With({TriggerFlow(TRIGGER_TOUCH, 1, {Wait("Y", 10)}),
                    TriggerFlow(TRIGGER_TOUCH, 2, {Op(OP_STOP, ON_OTHERS), Wait("X")}),
                    TriggerFlow(TRIGGER_TOUCH, 3, {Wait("Z", 10)})});
  for (int i : {0, 2}) c.m_vFlows[i].m_vCommands[0].m_nDuration = 10;
  Frames(c, 1, TRIGGER_TOUCH);
  // The first flow ran before the operation; the third is stopped before its turn.
  EXPECT_EQ((std::vector<std::string>{"0:Y", "0:op"}), Log);
  EXPECT_EQ(1, c.m_vFlows[0].m_bStopped);
  EXPECT_EQ(0, c.m_vFlows[1].m_bStopped);
  EXPECT_EQ(1, c.m_vFlows[2].m_bStopped);
  // The operating flow goes on with its next command; stopped flows do not start again.
  Frames(c, 2, TRIGGER_TOUCH);
  EXPECT_EQ("1:X", Log[2]);
  EXPECT_EQ(0, std::count(Log.begin(), Log.end(), "2:Y"));
}

TEST_F(FlowOpTest, PauseStopsOrDropsAnimationEntriesAndResumeTakesThemUp) {
  cChara& c = With({TriggerFlow(TRIGGER_TOUCH, 1, {Wait("A", 10)}), TriggerFlow(TRIGGER_TOUCH, 2, {Wait("B", 10)})});
  Frames(c, 1, TRIGGER_TOUCH);
  // The serial is what ties an animation entry to the flow that started it.
  const int s1 = c.m_vFlows[0].m_nSerial, s2 = c.m_vFlows[1].m_nSerial;
  auto entry = [](int nSerial, int nCount, int nSecond) {
    ANIMENTRY e;
    e.nSerial = nSerial;
    e.nCount = nCount;
    e.nSecond = nSecond;
    return e;
  };
  // An entry of the paused flow is kept while nCount + nSecond - 1 is not negative: 5 + 0 - 1 = 4
  // stays, 0 + 0 - 1 = -1 goes, and -3 + 5 - 1 = 1 stays although its count is negative. The last
  // entry has the same values as the dropped one but belongs to flow 2, so it is left alone.
  c.m_Schedule = {entry(s1, 5, 0), entry(s1, 0, 0), entry(s1, -3, 5), entry(s2, 0, 0)};
  Run(c, Op(OP_PAUSE, ON_ID, 1));
  EXPECT_EQ(1, c.m_vFlows[0].m_bPaused);
  EXPECT_EQ(1, c.m_vFlows[0].m_bBreak);
  ASSERT_EQ(3u, c.m_Schedule.size());  // the run-out entry of flow 1 (0 + 0 - 1 < 0) is gone
  auto it = c.m_Schedule.begin();
  EXPECT_EQ(1, it->bStopped);
  EXPECT_EQ(1, (++it)->bStopped);
  EXPECT_EQ(0, (++it)->bStopped);  // flow 2's entry
  Frames(c, 1);
  EXPECT_EQ("1:B", Log.back());
  // Cleared by hand, so that the check after the resume shows that resuming does not set the break
  // flag again.
  c.m_vFlows[0].m_bBreak = 0;
  Run(c, Op(OP_RESUME, ON_ID, 1));
  EXPECT_EQ(0, c.m_vFlows[0].m_bPaused);
  EXPECT_EQ(0, c.m_vFlows[0].m_bBreak);
  for (const auto& e : c.m_Schedule) EXPECT_EQ(0, e.bStopped);
  Frames(c, 1);
  EXPECT_EQ((std::vector<std::string>{"2:A", "2:B"}), std::vector<std::string>(Log.end() - 2, Log.end()));
}

TEST_F(FlowOpTest, EndAndStartRemoveTheFlowsAnimationEntries) {
  for (int nOp : {OP_END, OP_START, OP_STOP}) {
    m_lpScene->CharaList().clear();
    cChara& c = With({TriggerFlow(TRIGGER_TOUCH, 1, {Wait("A", 10)}), TriggerFlow(TRIGGER_TOUCH, 2, {Wait("B", 10)})});
    Frames(c, 1, TRIGGER_TOUCH);
    ANIMENTRY mine, other;
    mine.nSerial = c.m_vFlows[0].m_nSerial;
    other.nSerial = c.m_vFlows[1].m_nSerial;
    // Entries of flow 1 stand on both sides of the other one, so removing only the first match
    // would fail the test.
    c.m_Schedule = {mine, other, mine};
    Run(c, Op(nOp, ON_ID, 1));
    ASSERT_EQ(1u, c.m_Schedule.size()) << nOp;
    EXPECT_EQ(other.nSerial, c.m_Schedule.front().nSerial);
    if (nOp == OP_STOP)
      EXPECT_EQ(1, c.m_vFlows[0].m_bStopped);
    else
      EXPECT_EQ(nOp == OP_START ? 1 : 0, c.m_vFlows[0].m_bRunning) << nOp;
    EXPECT_EQ(1, c.m_vFlows[1].m_bRunning);
  }
}

TEST_F(FlowOpTest, DeletingRemovesTheFlowsAfterTheUpdate) {
  cChara& c = With({TriggerFlow(TRIGGER_TOUCH, 1, {Op(OP_DELETE, ON_ID, 2), Wait("X")}),
                    TriggerFlow(TRIGGER_TOUCH, 2, {Wait("Y", 10)}), TriggerFlow(TRIGGER_TOUCH, 3, {Wait("Z", 10)}),
                    TriggerFlow(TRIGGER_TOUCH, 2, {Wait("W", 10)})});
  Frames(c, 1, TRIGGER_TOUCH);
  // Marked in the step, removed after it.
  EXPECT_EQ((std::vector<std::string>{"0:op", "0:Y", "0:Z", "0:W"}), Log);
  // Both flows with ID 2 are gone, from the running list and from the character's own definition
  // alike.
  ASSERT_EQ(2, c.m_vFlows.Size());
  ASSERT_EQ(2, c.m_Def.m_vFlows.Size());
  EXPECT_EQ(1, c.m_vFlows[0].m_lpFlow->m_cId);
  EXPECT_EQ(3, c.m_vFlows[1].m_lpFlow->m_cId);
  // Running flows point into the definition's list. Removing an element moves the later ones, so
  // the flow with ID 3, once at index 2, must now point at index 1.
  EXPECT_EQ(&c.m_Def.m_vFlows[1], c.m_vFlows[1].m_lpFlow);
  Frames(c, 1);
  EXPECT_EQ((std::vector<std::string>{"1:X", "1:Z"}), std::vector<std::string>(Log.end() - 2, Log.end()));
}

}  // namespace
}  // namespace play_test
