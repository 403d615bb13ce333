// How a flow's commands interleave, seen through a dispatch that records each command step.
#include <string>
#include <vector>

#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

// Each handler call appends here in call order, so the vector shows the order of commands within a
// step as well as across steps. SetUp empties it because it outlives a single test.
std::vector<std::string> Log;
int Step = 0;

// An entry is "step:text", so a command that lasts three steps leaves three entries.
void Record(cStageScene& scene, cCharaBase&, cRunningCommand& cmd) {
  Log.push_back(std::to_string(Step) + ":" + cmd.m_lpCommand->m_strText.GetStr());
}

// Reads the chain flag through the scene's current flow, so that pointer must be set while a
// handler runs. Entries look like "M2=1" and carry no step number.
void RecordChain(cStageScene& scene, cCharaBase&, cRunningCommand& cmd) {
  Log.push_back(std::string(cmd.m_lpCommand->m_strText.GetStr()) + "=" +
                std::to_string(StageScene->m_Current.Flow()->m_bMessageChain));
}

class FlowRunTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Log.clear();
    Step = 0;
  }
  // One drawn frame of one simulation step.
  void Frame(cCharaBase& c) {
    // The order matters: cleared flags let the flow start again, the trigger starts it, and the
    // update then runs its commands in the same step. Step rises last, so the first frame logs as
    // 0.
    ClearStepFlags(c);
    FireTrigger(*StageScene, c, TRIGGER_ALWAYS);
    c.Update(*StageScene, 0);
    ++Step;
  }
  // A flow of the given trigger whose commands last the given steps.
  cChara& WithFlow(int nTrigger, std::initializer_list<std::pair<cEdCommand, int>> commands) {
    cEdChara rec = MakeChara();
    cEdFlow f = MakeFlow(nTrigger, {});
    for (const auto& c : commands) f.m_vCommands.push_back(c.first);
    rec.m_vFlows.push_back(f);
    cChara& c = AddChara(rec);
    int i = 0;
    // Durations go into the running commands, which exist only after AddChara; the index follows
    // the order of the list.
    for (const auto& k : commands) c.m_vFlows[0].m_vCommands[i++].m_nDuration = k.second;
    return c;
  }
  HandlerSwap m_Wait{CMD_WAIT, Record};
};

// P1 runs in steps 0 and 1, P2 in 0 to 3, S in 0 to 2. T waits for S alone, so it shares step 3
// with P2.
TEST_F(FlowRunTest, ParallelCommandsBeginWithTheSequentialOneAfterThem) {
  cChara& c = WithFlow(0, {{MakeCommand(CMD_WAIT, 0, true, "P1"), 2},
                           {MakeCommand(CMD_WAIT, 0, true, "P2"), 4},
                           {MakeCommand(CMD_WAIT, 0, false, "S"), 3},
                           {MakeCommand(CMD_WAIT, 0, false, "T"), 1}});
  for (int i = 0; i < 4; ++i) Frame(c);
  EXPECT_EQ((std::vector<std::string>{"0:P1", "0:P2", "0:S", "1:P1", "1:P2", "1:S", "2:P2", "2:S", "3:P2", "3:T"}), Log);
  // T was the last command: the flow ended with it, and starts again in the next frame.
  EXPECT_EQ(0, c.m_vFlows[0].m_bRunning);
  Frame(c);
  EXPECT_EQ((std::vector<std::string>{"4:P1", "4:P2", "4:S"}), std::vector<std::string>(Log.end() - 3, Log.end()));
}

// A duration of zero still costs a whole step: three such commands need three frames, not one.
TEST_F(FlowRunTest, SequentialCommandsOfTimeZeroRunOnePerStep) {
  cChara& c = WithFlow(0, {{MakeCommand(CMD_WAIT, 0, false, "A"), 0},
                           {MakeCommand(CMD_WAIT, 0, false, "B"), 0},
                           {MakeCommand(CMD_WAIT, 0, false, "C"), 0}});
  for (int i = 0; i < 3; ++i) Frame(c);
  EXPECT_EQ((std::vector<std::string>{"0:A", "1:B", "2:C"}), Log);
  EXPECT_EQ(0, c.m_vFlows[0].m_bRunning);
}

TEST_F(FlowRunTest, AFinalParallelCommandEndsTheFlowWhenItFinishes) {
  cChara& c = WithFlow(0, {{MakeCommand(CMD_WAIT, 0, false, "S"), 2}, {MakeCommand(CMD_WAIT, 0, true, "P"), 10}});
  // S takes steps 0 and 1, P takes 2 to 11. Eleven frames reach step 10, leaving P one step; the
  // twelfth ends the flow with 2 + 10 = 12 entries.
  for (int i = 0; i < 11; ++i) Frame(c);
  EXPECT_EQ(1, c.m_vFlows[0].m_bRunning);
  EXPECT_EQ("2:P", Log[2]);
  Frame(c);
  EXPECT_EQ(0, c.m_vFlows[0].m_bRunning);
  EXPECT_EQ("11:P", Log.back());
  EXPECT_EQ(12u, Log.size());
}

TEST_F(FlowRunTest, AFlowBeforeTheStageStartsRunsOnlyItsLateParallelCommands) {
  HandlerSwap gameWait(CMD_GAME_WAIT, Record);
  cChara& c = WithFlow(TRIGGER_BEFORE_START, {{MakeCommand(CMD_WAIT, 0, false, "seq"), 6},
                                             {MakeCommand(CMD_WAIT, 0, true, "early"), 6},
                                             {MakeCommand(CMD_GAME_WAIT, 5, true, "late"), 30}});
  // No Frame call here: the firing itself runs "late" once despite its duration of 30, and the
  // later update adds nothing.
  FireTrigger(*StageScene, c, TRIGGER_BEFORE_START);
  EXPECT_EQ(std::vector<std::string>{"0:late"}, Log);
  EXPECT_EQ(0, c.m_vFlows[0].m_bRunning);
  EXPECT_EQ(1, c.m_vFlows[0].m_vCommands[2].m_bDone);
  c.Update(*StageScene, 0);
  EXPECT_EQ(1u, Log.size());
}

TEST_F(FlowRunTest, PauseKeepsTheUnspentSteps) {
  cChara& c = WithFlow(0, {{MakeCommand(CMD_WAIT, 0, false, "W"), 60}});
  for (int i = 0; i < 30; ++i) Frame(c);
  c.m_vFlows[0].Pause();
  // These frames still fire the trigger, yet the paused flow neither restarts nor logs: 60 - 30 =
  // 30 steps remain.
  for (int i = 0; i < 30; ++i) Frame(c);
  EXPECT_EQ(30, c.m_vFlows[0].m_vCommands[0].m_nRemaining);
  EXPECT_EQ(30u, Log.size());
  c.m_vFlows[0].Resume();
  for (int i = 0; i < 29; ++i) Frame(c);
  EXPECT_EQ(1, c.m_vFlows[0].m_bRunning);
  Frame(c);
  EXPECT_EQ(0, c.m_vFlows[0].m_bRunning);
  EXPECT_EQ(60u, Log.size());
}

TEST_F(FlowRunTest, AGroupRunsOneFlowAtATime) {
  cEdChara rec = MakeChara();
  cEdFlow a = MakeFlow(0, {MakeCommand(CMD_WAIT, 0, false, "A")});
  cEdCond gate;
  gate.m_cKind = COND_STAGE_VAR;
  gate.m_sNumber = 1;
  a.m_vConds.push_back(gate);  // stage variable 1 = 0
  cEdFlow b = MakeFlow(0, {MakeCommand(CMD_WAIT, 0, false, "B")});
  a.m_cGroup = b.m_cGroup = 3;
  rec.m_vFlows.push_back(a);
  rec.m_vFlows.push_back(b);
  cChara& c = AddChara(rec);
  // Three steps keep group 3 held through steps 0 to 2. B starts only in step 3, because the
  // trigger of step 2 fires before the update that frees the group.
  c.m_vFlows[0].m_vCommands[0].m_nDuration = 3;
  Frame(c);
  // The condition counts only at the start: A is already running and still logs step 2.
  m_lpScene->m_vStageVars[1] = 1;  // A does not start again
  Frame(c);
  EXPECT_EQ(1, c.m_bbBusy[3]);
  Frame(c);  // A ends in this update and releases the group
  EXPECT_EQ(0, c.m_bbBusy[3]);
  Frame(c);
  EXPECT_EQ((std::vector<std::string>{"0:A", "1:A", "2:A", "3:B"}), Log);
}

TEST_F(FlowRunTest, AMessageRightAfterAKeyMessageContinuesTheConversation) {
  HandlerSwap message(CMD_MESSAGE, RecordChain);
  cChara& c = WithFlow(0, {{MakeCommand(CMD_MESSAGE, 0, false, "M1"), 1},
                           {MakeCommand(CMD_MESSAGE, 0, false, "M2"), 1},
                           {MakeCommand(CMD_WAIT, 0, false, "W"), 1},
                           {MakeCommand(CMD_MESSAGE, 0, true, "P"), 1},
                           {MakeCommand(CMD_MESSAGE, 0, false, "M3"), 1}});
  for (int i = 0; i < 4; ++i) Frame(c);
  // Only M2 directly follows a sequential message, so only it has the flag. W breaks the chain
  // before P, and the parallel P does not open one for M3.
  EXPECT_EQ((std::vector<std::string>{"M1=0", "M2=1", "2:W", "P=0", "M3=0"}), Log);
}

}  // namespace
}  // namespace play_test
