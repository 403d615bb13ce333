// An item's effect list run on the hero, the flow change and its deferral.
#include <random>

#include "tests/game_commands/cmd_fixture.h"

#include "game/play/status/statusop.h"
#include "model/behaviour_command.h"
#include "model/database_set.h"

namespace play_test {
namespace {

// The kinds of an item's commands, which are also their positions in ItemCommandTable. They are
// numbered apart from the CMD_ values of a character's commands, so the two must not be mixed.
enum {
  I_FLOW_CHANGE = 1,
  I_STAGE_CLEAR = 2,
  I_MESSAGE = 4,
  I_STATUS = 7,
  I_GET_ITEM = 9,
  I_RUN_CODE = 21
};

// Builds a status operation on the hero itself with a constant on the right-hand side. All 18
// parameters are zeroed first, so the SOP_ positions are valid to write and everything not named
// here stays 0.
cEdCommand ItemStatus(int nIndex, int nCode, int a) {
  cEdCommand c = ItemCommand(I_STATUS, {});
  c.m_vParams.assign(18, 0);
  c.m_vParams[SOP_LEFT_OBJECT] = STATUS_SELF;
  c.m_vParams[SOP_LEFT_INDEX] = nIndex;
  c.m_vParams[SOP_OPERATION] = nCode;
  c.m_vParams[SOP_CONSTANT] = a;
  return c;
}
// A message that holds the game while it is shown, so each one run adds an entry to the program's
// Pauses.
cEdCommand ItemMessage() {
  cEdCommand c = ItemCommand(I_MESSAGE, {0, 0, 0, 0, 0, 1, 0, 30, 1, 0});
  c.m_strText.Set("m");
  return c;
}
cEdCommand ItemCode(const char* lpText) {
  cEdCommand c = ItemCommand(I_RUN_CODE, {});
  c.m_strText.Set(lpText);
  return c;
}
// The flow is built with trigger 0, which lets it run from the next frame without being fired; the
// id is what flow changes and flow operations look for.
cEdFlow Flow(int nId, std::initializer_list<cEdCommand> commands) {
  cEdFlow f = MakeFlow(0, commands);
  f.m_cId = static_cast<int8_t>(nId);
  return f;
}
// The id selects the flows to replace or delete, with 0 standing for all of them, and adding needs
// none. The given flows are copied into the command.
cEdCommand Change(int nOp, int nId, std::initializer_list<cEdFlow> flows = {}) {
  cEdCommand c = ItemCommand(I_FLOW_CHANGE, {nOp, nId});
  c.m_vFlows.assign(flows.begin(), flows.end());
  return c;
}
// Reads the ids through the running flows' pointers instead of the definition list, so it shows
// the order in which the flows really run.
std::vector<int> Ids(const cCharaBase& c) {
  std::vector<int> v;
  for (const auto& f : c.m_vFlows) v.push_back(f.m_lpFlow->m_cId);
  return v;
}
// Every running flow and command points into the character's own definitions, and every
// animation entry belongs to a flow it still has (or to no flow).
void ExpectLinked(const cCharaBase& c) {
  // The sizes must agree before the loop, which uses one index for both lists. A failed assertion
  // here leaves only this helper, so a caller that has to stop must check for the failure itself.
  ASSERT_EQ(c.m_Def.m_vFlows.Size(), c.m_vFlows.Size());
  // Entries of the animation schedule that belong to no flow carry -1, so it counts as a known
  // serial.
  std::set<int> serials{-1};
  for (int i = 0; i < c.m_vFlows.Size(); ++i) {
    const cRunningFlow& f = c.m_vFlows[i];
    const cEdFlow& def = c.m_Def.m_vFlows[i];
    // Addresses are compared, not contents: after the definitions move in memory a stale pointer
    // could still seem to hold the right values.
    ASSERT_EQ(&def, f.m_lpFlow);
    ASSERT_EQ(i, f.m_nIndex);
    ASSERT_EQ(def.m_vCommands.Size(), f.m_vCommands.Size());
    for (int j = 0; j < f.m_vCommands.Size(); ++j) ASSERT_EQ(&def.m_vCommands[j], f.m_vCommands[j].m_lpCommand);
    serials.insert(f.m_nSerial);
  }
  for (const auto& e : c.m_Schedule) ASSERT_EQ(1u, serials.count(e.nSerial)) << e.nSerial;
}

class ItemEffectsTest : public CommandTest {
 protected:
  // Adds a hero with 100 HP and copies of the given flows. Adding does not replace a hero already
  // there, so tests that loop clear the player list first.
  cPlayer& Hero(std::initializer_list<cEdFlow> flows = {}) {
    cEdChara rec = MakeChara();
    rec.m_nHP = 100;
    for (const auto& f : flows) rec.m_vFlows.push_back(f);
    return AddHero(rec);
  }
  static cCheckedVector<cEdCommand> List(std::initializer_list<cEdCommand> commands) {
    return cCheckedVector<cEdCommand>(commands.begin(), commands.end());
  }
};

TEST_F(ItemEffectsTest, TheTableReusesTheItemRowsOfTheModel) {
  for (int k = 0; k < ITEM_CMD_KINDS; ++k) {
    // Comparing addresses shows that the table points at the model's own rows and holds no copy
    // that could drift apart.
    EXPECT_EQ(&ItemCommandKind[k], ItemCommandTable[k].lpRow);
    // Kinds 0 and 1 are left out because they have no counterpart among the character commands;
    // they are checked by name below.
    if (k >= 2) {
      EXPECT_STREQ(CharaCommandKind[k + ITEM_CMD_OFFSET].lpName, ItemCommandTable[k].lpRow->lpName);
    }
  }
  EXPECT_STREQ("", ItemCommandTable[0].lpRow->lpName);
  EXPECT_STREQ("フローの変更", ItemCommandTable[1].lpRow->lpName);
  EXPECT_EQ(2, ItemCommandTable[1].lpRow->nParams);
  EXPECT_STREQ("コードの実行", ItemCommandTable[21].lpRow->lpName);
  EXPECT_STREQ("削除", FlowChangeOperationText[2]);
  EXPECT_STREQ("", FlowChangeOperationText[3]);
  EXPECT_STREQ("全て削除", FlowChangeFlowText[0]);
  // Index 0 is the text for all flows, so an index equals a flow id: 1 is A and 26 is Z.
  EXPECT_STREQ("A", FlowChangeFlowText[1]);
  EXPECT_STREQ("Z", FlowChangeFlowText[26]);
  EXPECT_STREQ("", FlowChangeFlowText[27]);
}

TEST_F(ItemEffectsTest, ResultsOfARun) {
  // The result is 0 when the list ran through, 1 when a stage clear ended it and 2 when the hero
  // is down. Code setting C1 stands after the command in question, so nCode1 tells whether the run
  // got that far: it stays 0 behind the stage clear and becomes 1 behind the unknown kind 40.
  struct {
    const char* lpCase;
    std::vector<cEdCommand> list;
    int nStartHP, nResult, nCode1;
    size_t nWindows;
  } cases[] = {
      {"all ran", {ItemCode("C1 = 1"), ItemCommand(0, {})}, 100, 0, 1, 0},
      {"the hero falls before the message", {ItemStatus(ST_HP, STATUSOP_SUB, 999999), ItemMessage()}, 100, 2, 0, 0},
      {"a stage clear stops the run", {ItemCommand(I_STAGE_CLEAR, {1, 5, 0, 0, 0}), ItemCode("C1 = 1")}, 100, 1, 0, 0},
      {"empty", {}, 100, 0, 0, 0},
      {"empty, the hero already down", {}, 0, 2, 0, 0},
      {"a kind outside the table does nothing", {ItemCommand(40, {}), ItemCode("C1 = 1")}, 100, 0, 1, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lpCase);
    m_lpScene->Player().clear();
    m_vCommon[1] = 0;
    m_lpScene->m_nPending = 0;
    cPlayer& hero = Hero();
    // Set after the hero is added, so that one row can start with a hero already at 0 HP; even an
    // empty list must then report 2.
    hero.m_nHP = k.nStartHP;
    EXPECT_EQ(k.nResult, hero.RunItemEffects(*StageScene, cCheckedVector<cEdCommand>(k.list.begin(), k.list.end())));
    EXPECT_EQ(k.nCode1, m_vCommon[1]);
    EXPECT_EQ(k.nWindows, m_lpScene->Live().Messages().size());
    EXPECT_TRUE(m_lpProgram->Pauses.empty());
    EXPECT_EQ(0, m_lpScene->m_nPending);  // the run's result is its caller's to store
  }
  // Only the stage clear row chose a stage, and the rows after it leave that choice alone.
  EXPECT_EQ(5, m_lpScene->m_End.NextStage());
}

TEST_F(ItemEffectsTest, MessagesOfOneItemContinueAndTheNextItemStartsAfresh) {
  cPlayer& hero = Hero();
  const auto list = List({ItemMessage(), ItemMessage()});
  EXPECT_EQ(0, hero.RunItemEffects(*StageScene, list));
  EXPECT_EQ(0, hero.RunItemEffects(*StageScene, list));
  ASSERT_EQ(4u, m_lpProgram->Pauses.size());
  std::vector<int> opening;
  for (const auto& p : m_lpProgram->Pauses) opening.push_back(p.nFramesLeft);
  // The first message of a run opens over 10 frames, and the one after it continues at once with
  // 0. The second run begins with 10 again, so this state must not outlive a run.
  EXPECT_EQ((std::vector<int>{10, 0, 10, 0}), opening);
  // The sound comes once for each run, so four messages in two runs request it twice.
  EXPECT_EQ(2u, nullplatform::CallsStartingWith("RequestSound(11)").size());
}

TEST_F(ItemEffectsTest, FlowChangesAddReplaceAndDelete) {
  // The hero starts with the ids 1, 2, 1. Replacing 1 puts the new flows where the first match
  // stood and drops the later match too, giving 7, 8, 2. Deleting 2 keeps both flows with id 1.
  struct {
    const char* lpCase;
    cEdCommand change;
    std::vector<int> ids;
  } cases[] = {
      {"add", Change(FLOWCHANGE_ADD, 0, {Flow(5, {})}), {1, 2, 1, 5}},
      {"replace where the first was", Change(FLOWCHANGE_REPLACE, 1, {Flow(7, {}), Flow(8, {})}), {7, 8, 2}},
      {"replace without a match appends", Change(FLOWCHANGE_REPLACE, 9, {Flow(7, {})}), {1, 2, 1, 7}},
      {"replace all", Change(FLOWCHANGE_REPLACE, 0, {Flow(6, {})}), {6}},
      {"delete", Change(FLOWCHANGE_DELETE, 2), {1, 1}},
      {"delete all", Change(FLOWCHANGE_DELETE, 0), {}},
      {"unknown operation", Change(3, 1, {Flow(5, {})}), {1, 2, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lpCase);
    m_lpScene->Player().clear();
    cPlayer& hero = Hero({Flow(1, {MakeCommand(CMD_WAIT, 1)}), Flow(2, {MakeCommand(CMD_WAIT, 1)}),
                          Flow(1, {MakeCommand(CMD_WAIT, 1)})});
    // Lets the flows start first, so the change meets running flows whose links have to be
    // rebuilt.
    Frame(hero);
    EXPECT_EQ(0, hero.RunItemEffects(*StageScene, List({k.change})));
    EXPECT_EQ(k.ids, Ids(hero));
    ExpectLinked(hero);
  }
}

TEST_F(ItemEffectsTest, DeletingAllRemovesFlowsAddedByEarlierItems) {
  cPlayer& hero = Hero({Flow(1, {MakeCommand(CMD_WAIT, 1)})});
  hero.RunItemEffects(*StageScene, List({Change(FLOWCHANGE_ADD, 0, {Flow(4, {MakeCommand(CMD_WAIT, 1)})})}));
  Frame(hero);
  EXPECT_EQ((std::vector<int>{1, 4}), Ids(hero));
  hero.RunItemEffects(*StageScene, List({Change(FLOWCHANGE_DELETE, 0)}));
  EXPECT_TRUE(hero.m_vFlows.empty());
  // The definitions have to go together with the running flows, since each running flow points at
  // the definition with the same index.
  EXPECT_TRUE(hero.m_Def.m_vFlows.empty());
  // A hero left without flows must still get through a frame.
  Frame(hero);
}

// The swapped handlers capture nothing, so they pass what they saw through this list. Each test
// clears it before its first use.
std::vector<std::string> Probe;

TEST_F(ItemEffectsTest, AChangeTakenThroughTheHerosOwnFlowWaitsForItsUpdate) {
  cEdItem item;
  item.m_sGraphic = 1;  // an item without a graphic does nothing
  item.m_vCommands.push_back(Change(FLOWCHANGE_ADD, 0, {Flow(4, {MakeCommand(CMD_WAIT, 0, false, "added")})}));
  CommonPaletteData.m_vItems = {cEdItem(), item};
  Probe.clear();
  // The probe runs in the same step, after the take; it also drops the palette, so only
  // the hero's own copy of the change is left.
  HandlerSwap probe(CMD_WAIT, [](cStageScene& scene, cCharaBase& c, cRunningCommand& cmd) {
    // Each entry holds the command's text, the number of the hero's flows and the number of
    // changes still waiting, as they stand while the command runs.
    const cPlayer& h = scene.Player()[0];
    Probe.push_back(std::string(cmd.m_lpCommand->m_strText.GetStr()) + " " + std::to_string(h.m_vFlows.Size()) +
                    " " + std::to_string(h.m_vPendingItemCommands.size()));
    CommonPaletteData.m_vItems.clear();
  });
  // The take is a parallel command without time of its own, so the flow goes on to its wait within
  // the same step, and the probe sees the state between the take and the change.
  cPlayer& hero = Hero({Flow(1, {WithParams(CMD_GET_ITEM, {0, 1}, 0, true), MakeCommand(CMD_WAIT, 5, false, "own")})});
  Frame(hero);
  // One flow and one waiting change: the new flow must not join the list while the hero's flows
  // are being stepped, since that could move the very flow and command in use.
  EXPECT_EQ(std::vector<std::string>{"own 1 1"}, Probe);
  EXPECT_TRUE(hero.m_vPendingItemCommands.empty());
  EXPECT_EQ((std::vector<int>{1, 4}), Ids(hero));
  ExpectLinked(hero);
  // In the next step the added flow runs and can be operated on.
  Frame(hero);
  // A frame later the added flow runs as the second of two, and nothing is waiting.
  EXPECT_EQ("added 2 0", Probe.back());
  // The last parameter is the flow id 4, and that flow sits at index 1.
  Run(hero, WithParams(CMD_FLOW_OP, {5, 2, 4}));
  EXPECT_EQ(1, hero.m_vFlows[1].m_bStopped);

  // Taken outside the hero's flow step, the change applies at once.
  Probe.clear();
  hero.RunItemEffects(*StageScene, List({Change(FLOWCHANGE_DELETE, 4)}));
  EXPECT_EQ((std::vector<int>{1}), Ids(hero));
}

// A command of the hero's flow that fires a trigger and then takes the item: the trigger,
// answered by one of the hero's flows or by none, leaves the step's flow and command where
// they were, so the change still waits and the flow goes on to its next command.
TEST_F(ItemEffectsTest, AChangeTakenAfterATriggerInsideTheHerosOwnFlowStillWaits) {
  enum { TRIGGER_FIRED = 9 };
  cEdItem item;
  item.m_sGraphic = 1;  // an item without a graphic does nothing
  item.m_vCommands.push_back(Change(FLOWCHANGE_ADD, 0,
                                    {Flow(4, {MakeCommand(CMD_WAIT, 0, false, "added")}), Flow(5, {}), Flow(6, {})}));
  // Static, so that the handler below can use it without a capture. It is assigned on its own line
  // because a static's initialiser would run only the first time.
  static cEdCommand take;
  take = WithParams(CMD_GET_ITEM, {0, 1}, 0, true);
  HandlerSwap body(CMD_TURN, [](cStageScene& scene, cCharaBase& c, cRunningCommand&) {
    FireTrigger(*StageScene, c, TRIGGER_FIRED);
    GetItemBody(scene, c, take);
  });
  Probe.clear();
  HandlerSwap probe(CMD_WAIT, [](cStageScene& scene, cCharaBase&, cRunningCommand& cmd) {
    const cPlayer& h = scene.Player()[0];
    Probe.push_back(std::string(cmd.m_lpCommand->m_strText.GetStr()) + " " + std::to_string(h.m_vFlows.Size()) +
                    " " + std::to_string(h.m_vPendingItemCommands.size()));
  });
  for (bool bAnswered : {false, true}) {
    SCOPED_TRACE(bAnswered ? "answered" : "unanswered");
    m_lpScene->Player().clear();
    Probe.clear();
    CommonPaletteData.m_vItems = {cEdItem(), item};
    // In the unanswered pass this flow waits for trigger 10 while 9 is fired, so it stays still.
    // The hero has the same two flows in both passes.
    cEdFlow answer = MakeFlow(bAnswered ? TRIGGER_FIRED : 10, {MakeCommand(CMD_WAIT, 5, false, "answer")});
    answer.m_cId = 2;
    cPlayer& hero = Hero({Flow(1, {MakeCommand(CMD_TURN, 0, true), MakeCommand(CMD_WAIT, 5, false, "own")}), answer});
    Frame(hero);
    // The answering flow, started by the trigger, steps after the hero's first.
    std::vector<std::string> seen{"own 2 1"};
    // The answering flow also still sees two flows and one waiting change, so the change is
    // applied only after all of the hero's flows have stepped, not right after the flow that took
    // the item.
    if (bAnswered) seen.push_back("answer 2 1");
    EXPECT_EQ(seen, Probe);
    EXPECT_EQ(bAnswered, hero.m_vFlows[1].m_bRunning != 0);
    EXPECT_TRUE(hero.m_vPendingItemCommands.empty());
    EXPECT_EQ((std::vector<int>{1, 2, 4, 5, 6}), Ids(hero));
    ExpectLinked(hero);
    // The record of who is being stepped must be empty again after the frame, or a later change
    // from outside would seem to come from inside the step.
    EXPECT_EQ(nullptr, m_lpScene->m_Current.Chara());
  }
}

TEST_F(ItemEffectsTest, TheTakenItemRisesAboveTheHero) {
  cPlayer& hero = Hero();
  // The kind, number and pose all differ, so values stored in the wrong field would show.
  hero.ShowTakenItem(*StageScene, 2, 17, 3);
  ASSERT_EQ(1u, m_lpScene->Live().Messages().size());
  const cMessageWindow& w = m_lpScene->Live().Messages().back();
  EXPECT_EQ(MSG_ITEM, w.m_nKind);
  EXPECT_EQ(2, w.m_nItemKind);
  EXPECT_EQ(17, w.m_nItemNumber);
  EXPECT_EQ(3, w.m_nItemPose);
  EXPECT_EQ(4, w.m_nPosition);
  EXPECT_EQ(MSG_TIMED, w.m_nDisplayMode);
  EXPECT_EQ(30, w.m_nFramesLeft);
  // The window follows the hero by id, not by pointer.
  EXPECT_EQ(hero.m_nId, w.m_nFollowId);
  EXPECT_EQ(0, w.m_bPause);
}

// Items that add, replace and delete flows are taken by the hero's own flows (deferred)
// and from outside its step (at once), while flows run, start, pause and stop each other
// and animations are scheduled by flow. Under ASan any flow, command or animation entry
// left pointing at a moved or removed definition stops the run.
TEST_F(ItemEffectsTest, FlowChangesWhileTheHerosFlowsRunLeaveNothingDangling) {
  cEdAnime a;
  cEdAnimeFrame fr;
  fr.m_nTime = 1;
  a.m_vFrame = {fr, fr, fr};
  Database.m_vAnime.push_back(a);
  // The test appends its own animation of three short frames, so its index is the last one,
  // whatever the database already held.
  const int nAnime = Database.m_vAnime.Size() - 1;
  auto anime = [&](bool bParallel) {
    cEdCommand c = WithParams(CMD_RUN_ANIME, {nAnime}, 0, bParallel);
    return c;
  };
  auto take = [](int n) { return WithParams(CMD_GET_ITEM, {0, n}, 0, true); };
  auto op = [](int nOp, int nTarget, int nId) { return WithParams(CMD_FLOW_OP, {nOp, nTarget, nId}, 0, true); };
  auto wait = [](int t) { return MakeCommand(CMD_WAIT, t); };
  const cEdFlow base1 = Flow(1, {anime(true), wait(1), take(1), wait(0), take(3)});
  const cEdFlow base2 = Flow(2, {take(2), wait(2), op(0, 2, 3), anime(false)});
  const cEdFlow added3 = Flow(3, {anime(true), wait(1), op(2, 2, 1), wait(1), op(3, 2, 1), take(4)});
  const cEdFlow added5 = Flow(5, {op(0, 0, 0), take(2)});
  cEdItem add, replace, remove, removeAll, refill;
  add.m_vCommands = {Change(FLOWCHANGE_ADD, 0, {added3})};
  // Two changes in one list: the second works on what the first left, so the flow 5 just brought
  // in is deleted again.
  replace.m_vCommands = {Change(FLOWCHANGE_REPLACE, 3, {added3, added5}), Change(FLOWCHANGE_DELETE, 5)};
  // Deletes flow 1 and then adds it anew, so it comes back at the end of the list with a fresh
  // definition.
  remove.m_vCommands = {Change(FLOWCHANGE_DELETE, 1), Change(FLOWCHANGE_ADD, 0, {base1})};
  removeAll.m_vCommands = {Change(FLOWCHANGE_DELETE, 0)};
  refill.m_vCommands = {Change(FLOWCHANGE_ADD, 0, {base1, base2, added5})};
  CommonPaletteData.m_vItems = {cEdItem(), add, replace, remove, removeAll, refill};

  cPlayer& hero = Hero({base1, base2});
  // The fixed seed gives the same sequence each time the test is run, so a failure can be
  // repeated.
  std::mt19937 rng(20261214);
  int nChanged = 0;
  for (int frame = 0; frame < 600; ++frame) {
    Frame(hero);
    ASSERT_TRUE(hero.m_vPendingItemCommands.empty());
    // Between frames no flow counts as current, which is why the changes made below are applied at
    // once.
    ASSERT_EQ(nullptr, m_lpScene->m_Current.Flow());
    ExpectLinked(hero);
    // The assertions in ExpectLinked return only from that helper, so the loop has to stop here
    // itself before it goes on with broken links.
    if (HasFatalFailure()) return;
    // Three of the eight values act on the hero, and the other five let the frame pass so that
    // flows get time to run.
    switch (rng() % 8) {
      // Gives an index from 1 to 5, which skips the blank entry at 0.
      case 0: hero.RunItemEffects(*StageScene, CommonPaletteData.m_vItems[1 + rng() % 5].m_vCommands); break;
      case 1: Run(hero, op(static_cast<int>(rng() % 6), 2, static_cast<int>(rng() % 6))); break;
      case 2:
        // Refilling brings a hero emptied by a delete back to life; starting from at most two
        // flows, this branch ends with at most five.
        if (hero.m_vFlows.Size() < 3) hero.RunItemEffects(*StageScene, refill.m_vCommands);
        break;
      default: break;
    }
    ExpectLinked(hero);
    if (HasFatalFailure()) return;
    nChanged += hero.m_vFlows.Size();
  }
  // The sum adds the number of flows after each frame, so it is above 0 only if the hero had flows
  // at some point.
  EXPECT_GT(nChanged, 0);
}

}  // namespace
}  // namespace play_test
