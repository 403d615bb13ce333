// Which flows a trigger starts: once a frame, groups, conditions and key conditions.
#include <functional>
#include <utility>
#include <vector>

#include "game/play/flow/keycond.h"
#include "game/play/input/input.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

class TriggerTest : public PlayTest {
 protected:
  cChara& WithFlow(cEdFlow f) {
    cEdChara rec = MakeChara();
    rec.m_vFlows.push_back(f);
    return AddChara(rec, 10 + m_lpScene->CharaList().Size());
  }
  // Starts in this frame, each ended at once so that only the frame's flags hold it back.
  int Fire(cChara& c, int nKind) {
    FireTrigger(*StageScene, c, nKind);
    if (!c.m_vFlows[0].m_bRunning) return 0;
    c.m_vFlows[0].End(c);
    return 1;
  }
  cEdCond Var(int nKind, int nNumber, int nOperator, int nValue) {
    cEdCond k;
    k.m_cKind = static_cast<int8_t>(nKind);
    k.m_sNumber = static_cast<int16_t>(nNumber);
    k.m_cOperator = static_cast<int8_t>(nOperator);
    k.m_nValue = nValue;
    return k;
  }
};

// Several events of a kind in one frame: each flow is looked at once; with the older
// timing it is looked at every time, yet starts at most once a frame.
TEST_F(TriggerTest, SeveralEventsInAFrameStartAFlowOnce) {
  for (int bCompat : {0, 1}) {
    m_System.m_bCompatFlowCheck = bCompat;
    cEdFlow f = MakeFlow(4, {MakeCommand(CMD_WAIT, 0)});
    f.m_vConds.push_back(Var(COND_STAGE_VAR, 5, 0, 1));
    cChara& c = WithFlow(f);
    m_lpScene->m_vStageVars[5] = 1;
    ClearStepFlags(c);
    EXPECT_EQ(1, Fire(c, 4) + Fire(c, 4) + Fire(c, 4)) << bCompat;
    // The condition fails at the first event and holds at the second.
    ClearStepFlags(c);
    m_lpScene->m_vStageVars[5] = 0;
    int n = Fire(c, 4);
    m_lpScene->m_vStageVars[5] = 1;
    n += Fire(c, 4);
    n += Fire(c, 4);
    EXPECT_EQ(bCompat, n) << bCompat;
    // A new frame starts it again; other kinds never.
    ClearStepFlags(c);
    EXPECT_EQ(0, Fire(c, 5));
    EXPECT_EQ(1, Fire(c, 4));
  }
}

TEST_F(TriggerTest, AGroupOfAlwaysFlowsStartsOneAtATime) {
  cEdChara rec = MakeChara();
  for (int i = 0; i < 2; ++i) {
    rec.m_vFlows.push_back(MakeFlow(0, {MakeCommand(CMD_WAIT, 1)}));
    rec.m_vFlows.back().m_cGroup = 3;
  }
  rec.m_vFlows.push_back(MakeFlow(0, {MakeCommand(CMD_WAIT, 1)}));  // no group
  cChara& c = AddChara(rec);
  FireTrigger(*StageScene, c, 0);
  EXPECT_EQ(1, c.m_vFlows[0].m_bRunning);
  EXPECT_EQ(0, c.m_vFlows[1].m_bRunning);
  EXPECT_EQ(1, c.m_vFlows[2].m_bRunning);
  EXPECT_EQ(1, c.m_bbStarted[3]);
  // The first ends: the group stays held until the character's update releases it.
  c.m_vFlows[0].End(c);
  ClearStepFlags(c);
  c.m_vFlows[0].m_bStopped = 1;
  FireTrigger(*StageScene, c, 0);
  EXPECT_EQ(0, c.m_vFlows[1].m_bRunning);
  c.Update(*StageScene, 0);
  ClearStepFlags(c);
  FireTrigger(*StageScene, c, 0);
  EXPECT_EQ(1, c.m_vFlows[1].m_bRunning);
}

TEST_F(TriggerTest, PressStartsOncePerPressHoldRepeatEveryTimeIdle) {
  const uint16_t frames[] = {DIR_RIGHT, DIR_RIGHT, DIR_RIGHT, 0, 0, DIR_RIGHT, DIR_RIGHT};
  for (int bRepeat : {0, 1}) {
    Input.At(0) = cInput();
    cEdFlow f = MakeFlow(0, {MakeCommand(CMD_WAIT, 0)});
    f.m_vKeyConds.push_back(MakeKey({{K_RIGHT, 1}}));
    f.m_bHoldRepeat = static_cast<int8_t>(bRepeat);
    cChara& c = WithFlow(f);
    std::vector<int> starts;
    for (uint16_t w : frames) {
      Feed(w);
      ClearStepFlags(c);
      FireTrigger(*StageScene, c, 0);
      starts.push_back(c.m_vFlows[0].m_bRunning);
      c.Update(*StageScene, 0);
    }
    if (bRepeat)
      EXPECT_EQ((std::vector<int>{1, 1, 1, 0, 0, 1, 1}), starts);
    else
      EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 1, 0}), starts);
  }
}

TEST_F(TriggerTest, DownThenRightWithinTheSlack) {
  cEdKeyCond down = MakeKey({{K_DOWN, 1}}), right = MakeKey({{K_RIGHT, 1}});
  const struct {
    int nGap, nSlack;
    bool bWant;
  } cases[] = {{0, 3, true}, {1, 3, true}, {3, 3, true}, {4, 3, false}, {0, 0, true}, {1, 0, false}, {6, 10, true}};
  for (const auto& k : cases) {
    Input.At(0) = cInput();
    for (int i = 0; i < 5; ++i) Feed(DIR_DOWN);
    for (int i = 0; i < k.nGap; ++i) Feed(0);
    for (int i = 0; i < 2; ++i) Feed(DIR_RIGHT);
    EXPECT_EQ(k.bWant, MatchKeySequence({&down, &right}, k.nSlack, nullptr)) << k.nGap << " " << k.nSlack;
    // The order counts.
    EXPECT_FALSE(MatchKeySequence({&right, &down}, k.nSlack, nullptr));
  }
}

TEST_F(TriggerTest, KeyTimesAndRules) {
  Input.At(0) = cInput();
  for (int i = 0; i < 4; ++i) Feed(DIR_RIGHT, 1);
  const struct {
    cEdKeyCond key;
    bool bWant;
  } cases[] = {
      {MakeKey({{K_RIGHT, 1}}, 1, 4), true},             // held 4 frames, within 1..4
      {MakeKey({{K_RIGHT, 1}}, 5, 9), false},            // too short
      {MakeKey({{K_RIGHT, 1}}, 1, 3), false},            // too long
      {MakeKey({{K_LEFT, 2}}), true},                    // "離": released now
      {MakeKey({{K_RIGHT, 2}}), false},
      {MakeKey({{K_RIGHT, 1}, {K_BUTTON_Z, 1}}, 1, 0, 0), true},
      {MakeKey({{K_RIGHT, 1}, {K_LEFT, 1}}, 1, 0, 0), false},
      {MakeKey({{K_RIGHT, 1}, {K_LEFT, 1}}, 1, 0, 1), true},
      {MakeKey({{K_RIGHT, 1}, {K_BUTTON_Z, 1}}, 1, 0, 2), false},  // rule 2: two keys hold
      {MakeKey({{K_RIGHT, 1}, {K_LEFT, 1}}, 1, 0, 2), true},
  };
  int i = 0;
  for (const auto& k : cases) {
    EXPECT_EQ(k.bWant, MatchKeySequence({&k.key}, 3, nullptr)) << i;
    ++i;
  }
}

TEST_F(TriggerTest, FacingRelativeKeysSwapLeftAndRight) {
  cEdKeyCond fore = MakeKey({{K_RIGHT, 1}});
  fore.m_bFacingRelative = 1;
  Input.At(0) = cInput();
  Feed(DIR_LEFT);
  cChara& c = AddChara(MakeChara());
  c.m_nFacing = 0;
  EXPECT_TRUE(MatchKeySequence({&fore}, 3, &c));
  c.m_nFacing = 1;
  EXPECT_FALSE(MatchKeySequence({&fore}, 3, &c));
  Feed(DIR_RIGHT);
  EXPECT_TRUE(MatchKeySequence({&fore}, 3, &c));
}

TEST_F(TriggerTest, KeyConditionHoldsNow) {
  Input.At(0) = cInput();
  Feed(DIR_RIGHT, 0);
  const cInput& in = Input.At(0);
  EXPECT_TRUE(KeyConditionHoldsNow(in, MakeKey({{K_RIGHT, 1}}, 50, 60)));  // no time limits
  EXPECT_FALSE(KeyConditionHoldsNow(in, MakeKey({{K_BUTTON_Z, 1}})));
  EXPECT_TRUE(KeyConditionHoldsNow(in, MakeKey({{K_BUTTON_Z, 2}})));
  EXPECT_TRUE(KeyConditionHoldsNow(in, MakeKey({{K_BUTTON_Z, 1}, {K_RIGHT, 1}}, 1, 0, 1)));
  EXPECT_FALSE(KeyConditionHoldsNow(in, MakeKey({{K_BUTTON_Z, 2}, {K_RIGHT, 1}}, 1, 0, 2)));
}

TEST_F(TriggerTest, StepKeyHistoryWalksOverRuns) {
  Input.At(0) = cInput();
  for (int i = 0; i < 3; ++i) Feed(DIR_DOWN);
  for (int i = 0; i < 2; ++i) Feed(0);
  const cInput& in = Input.At(0);
  KEYCURSOR cur;
  StartKeyCursor(in, cur);
  EXPECT_EQ(0, cur.nPos[K_DOWN]);
  EXPECT_EQ(2, cur.nRemaining[K_DOWN]);
  StepKeyHistory(in, cur, -2);  // to the end of the run: into the older one
  EXPECT_EQ(1, cur.nPos[K_DOWN]);
  EXPECT_EQ(3, cur.nRemaining[K_DOWN]);
  StepKeyHistory(in, cur, -1);
  EXPECT_EQ(2, cur.nRemaining[K_DOWN]);
  StepKeyHistory(in, cur, 2);  // back into the newer run
  EXPECT_EQ(0, cur.nPos[K_DOWN]);
  EXPECT_EQ(1, cur.nRemaining[K_DOWN]);
  StepKeyHistory(in, cur, -100);  // past the oldest kept run: it stops there
  EXPECT_EQ(INPUT_RUNS - 1, cur.nPos[K_DOWN]);
}

TEST_F(TriggerTest, ConditionLists) {
  cChara& c = AddChara(MakeChara());
  cCheckedVector<cEdCond> none;
  EXPECT_TRUE(CheckConditionList(*StageScene, none, 0, c));
  EXPECT_FALSE(CheckConditionList(*StageScene, none, 1, c));
  EXPECT_FALSE(CheckConditionList(*StageScene, none, 2, c));
  cCheckedVector<cEdCond> two;
  two.push_back(Var(COND_STAGE_VAR, 1, 0, 0));
  two.push_back(Var(COND_STAGE_VAR, 1, 0, 1));
  EXPECT_FALSE(CheckConditionList(*StageScene, two, 0, c));
  EXPECT_TRUE(CheckConditionList(*StageScene, two, 1, c));
  // A flow without conditions holds before any rule is looked at; a latched one holds on.
  cEdFlow f = MakeFlow(0, {MakeCommand(CMD_WAIT, 0)});
  f.m_cCondRule = 1;
  cChara& d = WithFlow(f);
  EXPECT_TRUE(CheckFlowConditions(*StageScene, d.m_vFlows[0], d));
  d.m_Def.m_vFlows[0].m_vConds.push_back(Var(COND_STAGE_VAR, 2, 0, 1));
  d.m_Def.m_vFlows[0].m_bLatch = 1;
  EXPECT_FALSE(CheckFlowConditions(*StageScene, d.m_vFlows[0], d));
  m_lpScene->m_vStageVars[2] = 1;
  EXPECT_TRUE(CheckFlowConditions(*StageScene, d.m_vFlows[0], d));
  m_lpScene->m_vStageVars[2] = 0;
  EXPECT_TRUE(CheckFlowConditions(*StageScene, d.m_vFlows[0], d));
}

TEST_F(TriggerTest, Conditions) {
  cPlayer& hero = AddHero(MakeChara());
  cChara& c = AddChara(MakeChara());
  m_vCommon[4] = 7;
  m_lpScene->m_vStageVars[9] = -3;
  c.m_vVars[2] = 12;
  c.m_Def.m_cGiant = 2;
  c.m_nFacing = 0;
  m_lpScene->SetBlock(7, 1);
  c.m_nBlockUnder = 7;  // standing, though this step's contact flags are cleared
  m_lpScene->m_Scroll[1].SetAutoScroll(true, m_lpScene->m_Scroll[1].AutoSpeed());
  hero.m_dX = c.m_dX + 40;
  hero.m_dY = c.m_dY;
  hero.ClampAxisX(*StageScene, 7);
  hero.ClampAxisY(*StageScene, 7);
  auto state = [](int nOwner, int nIndex, int nOperator, int nNumber) {
    cEdCond k;
    k.m_cKind = COND_STATE;
    k.m_cLeftOwner = static_cast<int8_t>(nOwner);
    k.m_cLeftIndex = static_cast<int8_t>(nIndex);
    k.m_cOperator = static_cast<int8_t>(nOperator);
    k.m_sNumber = static_cast<int16_t>(nNumber);
    return k;
  };
  auto situation = [](int nOwner, int nIndex, int nOperator) {
    cEdCond k;
    k.m_cKind = COND_SITUATION;
    k.m_cLeftOwner = static_cast<int8_t>(nOwner);
    k.m_cLeftIndex = static_cast<int8_t>(nIndex);
    k.m_cOperator = static_cast<int8_t>(nOperator);
    return k;
  };
  auto distance = [](int nDirection, int nHbl, int nOperator) {
    cEdCond k;
    k.m_cKind = COND_DISTANCE;
    k.m_cDirection = static_cast<int8_t>(nDirection);
    k.m_nValue = nHbl;
    k.m_cOperator = static_cast<int8_t>(nOperator);
    return k;
  };
  cEdCond status;
  status.m_cKind = COND_STATUS;
  const struct {
    cEdCond cond;
    bool bWant;
  } cases[] = {
      {Var(COND_COMMON_VAR, 4, 0, 7), true},  {Var(COND_COMMON_VAR, 4, 1, 7), false},
      {Var(COND_STAGE_VAR, 9, 2, -3), true},  {Var(COND_STAGE_VAR, 9, 4, -3), false},
      {Var(COND_CHARA_VAR, 2, 3, 12), true},  {Var(COND_CHARA_VAR, 2, 5, 12), false},
      {Var(COND_CHARA_VAR, 2, 6, 12), false},  // no such comparison
      {state(0, 5, 0, 2), true},               // "巨大化" 2
      {state(1, 5, 0, 2), false},              // the target (the hero) is not giant
      {state(2, 1, 0, 1), true},               // vertical scrolling on
      {state(2, 0, 0, 1), false},
      {state(0, 0, 0, 0), false},              // "消滅" is never true here
      {situation(0, 0, 0), true},              // facing left
      {situation(0, 1, 1), true},              // not facing right
      {situation(0, 2, 0), true},              // standing
      {situation(1, 2, 0), false},             // the hero stands on nothing
      {situation(0, 3, 0), false},             // on screen
      {distance(6, 3, 0), true},               // 40 dots away: within 48
      {distance(6, 2, 0), false},
      {distance(6, 2, 1), true},
      {distance(0, 2, 0), true},               // either side, within 32 of its box
      {distance(1, 2, 0), false},              // ahead (it faces left): the hero is behind
      {distance(2, 2, 0), true},               // behind
      {status, true},                          // its variable 0, still 0, is 0
  };
  int i = 0;
  for (const auto& k : cases) {
    EXPECT_EQ(k.bWant, CheckCondition(*StageScene, k.cond, c)) << i;
    ++i;
  }
  // Without a target, a condition about the target fails.
  c.SetTarget(nullptr);
  EXPECT_FALSE(CheckCondition(*StageScene, situation(1, 0, 1), c));
}

TEST_F(TriggerTest, TheStartRecordsTheDirectionHeld) {
  cChara& c = WithFlow(MakeFlow(0, {MakeCommand(CMD_WAIT, 5)}));
  Feed(DIR_RIGHT | DIR_UP);
  FireTrigger(*StageScene, c, 0);
  EXPECT_EQ(7, c.m_vFlows[0].m_nInputDir);
  EXPECT_EQ(nullptr, m_lpScene->m_Current.Chara());
}

// Three triggers fired together start what the three single firings would, in order, and
// leave the caller's current character, flow and command as they found them, whether
// none, one or several of them are answered.
TEST_F(TriggerTest, ThreeTriggersStartWhatEachWouldAndLeaveTheCurrentPointersAsTheyWere) {
  const struct {
    std::vector<int> answered;  // the flows' triggers
    std::vector<bool> started;  // by flow
  } kCases[] = {
      {{5}, {false}}, {{11}, {true}}, {{9}, {true}}, {{9, 5, 11}, {true, false, true}}, {{10, 10}, {true, true}}};
  for (const auto& k : kCases) {
    cEdChara rec = MakeChara();
    for (int t : k.answered) rec.m_vFlows.push_back(MakeFlow(t, {MakeCommand(CMD_WAIT, 5)}));
    cChara& c = AddChara(rec, 10 + m_lpScene->CharaList().Size());
    ClearStepFlags(c);
    // The caller: a command of another character's flow.
    cChara& caller = AddChara(MakeChara(), 50 + m_lpScene->CharaList().Size());
    cRunningFlow flow;
    cRunningCommand command;
    m_lpScene->m_Current.SetChara(&caller);
    m_lpScene->m_Current.SetFlow(&flow);
    m_lpScene->m_Current.SetCommand(&command);
    FireTriggers(*StageScene, c, 9, 10, 11);
    for (size_t i = 0; i < k.started.size(); ++i)
      EXPECT_EQ(k.started[i], c.m_vFlows[static_cast<int>(i)].m_bRunning != 0) << k.answered[0] << " flow " << i;
    EXPECT_EQ(&caller, m_lpScene->m_Current.Chara()) << k.answered[0];
    EXPECT_EQ(&flow, m_lpScene->m_Current.Flow()) << k.answered[0];
    EXPECT_EQ(&command, m_lpScene->m_Current.Command()) << k.answered[0];
    m_lpScene->m_Current.Clear();
  }
}

// Whatever changes a character's flows, each trigger starts exactly the flows that answer
// it, trigger numbers past the usual range and negative ones of a damaged file included.
TEST_F(TriggerTest, FlowsAnswerTheirTriggersAfterEveryChangeOfTheFlows) {
  auto flows = [](std::initializer_list<int> triggers) {
    cCheckedVector<cEdFlow> v;
    for (int t : triggers) {
      v.push_back(MakeFlow(t, {MakeCommand(CMD_WAIT, 5)}));
      v.back().m_cId = static_cast<int8_t>(t & 15);
    }
    return v;
  };
  // The flows one trigger starts on a fresh frame, by place; each is ended again.
  auto started = [](cCharaBase& c, int nKind) {
    ClearStepFlags(c);
    FireTrigger(*StageScene, c, nKind);
    std::vector<int> v;
    for (int i = 0; i < c.m_vFlows.Size(); ++i) {
      if (!c.m_vFlows[i].m_bRunning) continue;
      v.push_back(i);
      c.m_vFlows[i].End(c);
    }
    return v;
  };
  cEdChara other = MakeChara();
  other.m_vFlows = flows({9, 6});
  using Fired = std::vector<std::pair<int, std::vector<int>>>;
  const struct {
    const char* lpName;
    std::function<void(cChara&)> change;
    Fired want;
  } cases[] = {
      {"replaced", [&](cChara& c) { c.InsertFlows(*StageScene, flows({9, 70, -5, 62}), 0, 0, -1); },
       {{9, {0}}, {70, {1}}, {-5, {2}}, {62, {3}}, {63, {}}, {4, {}}}},
      {"inserted", [&](cChara& c) { c.InsertFlows(*StageScene, flows({9, 4}), 0, 1, 1); },
       {{9, {1}}, {4, {0, 2}}, {5, {3}}}},
      {"appended", [&](cChara& c) { c.InsertFlows(*StageScene, flows({100}), 0, 1, -1); }, {{100, {2}}, {5, {1}}}},
      {"removed", [&](cChara& c) { c.RemoveFlow(0); }, {{5, {0}}, {4, {}}}},
      {"removed by id", [&](cChara& c) { c.RemoveFlowsById(4, 1); }, {{5, {0}}, {4, {}}}},
      {"all removed, one added",
       [&](cChara& c) {
         c.RemoveFlowsById(0, 0);
         c.InsertFlows(*StageScene, flows({9}), 0, 1, -1);
       },
       {{9, {0}}, {5, {}}}},
      {"copied from another", [&](cChara& c) { c.CopyCharaState(AddChara(other, 90)); }, {{9, {0}}, {6, {1}}, {4, {}}}},
  };
  for (const auto& k : cases) {
    cEdChara rec = MakeChara();
    rec.m_vFlows = flows({4, 5});
    cChara& c = AddChara(rec, 10 + m_lpScene->CharaList().Size());
    k.change(c);
    for (const auto& f : k.want) EXPECT_EQ(f.second, started(c, f.first)) << k.lpName << " " << f.first;
  }
  // A copy answers like its source.
  cEdChara rec = MakeChara();
  rec.m_vFlows = flows({4, 7});
  m_lpScene->CharaList().push_back(AddChara(rec, 80));
  EXPECT_EQ(std::vector<int>{1}, started(m_lpScene->CharaList().back(), 7));
}

}  // namespace
}  // namespace play_test
