// Items taken by the hero, the death rule and the finish of the stage.
#include <algorithm>

#include "game/data/globals.h"
#include "game/play/flow/commands.h"
#include "game/play/scene/stagescene.h"
#include "tests/game_play/contact_fixture.h"

namespace play_test {
namespace {

// Items are laid out around a hero at (400, 400), and what a pick-up did is read from the recorded
// messages and sounds, the items left in the list and the returned result. Messages pile up until
// they are cleared, so a test either clears them for each case or expects running totals.
class PickUpTest : public ContactTest {
 protected:
  cPlayer& Hero() {
    cPlayer& h = AddHero(Watched(MakeChara()));
    h.m_bPresent = 1;
    Place(h, 400, 400);
    return h;
  }
  // An item whose effects show as "effects <nCommands>" and end with m_nItemResult.
  cItem& Item(int nId, int nPick, double x, int nCommands = 1) {
    cEdItem rec;
    rec.m_sGraphic = 3;
    rec.m_cPickUp = static_cast<int8_t>(nPick);
    rec.m_cShowAbove = 0;
    // The result is built into the commands here, so m_nItemResult has to be set before Item is
    // called; a later change does not reach an item already made.
    rec.m_vCommands = ItemEffects(nCommands, m_nItemResult);
    m_lpScene->ItemList().emplace_back();
    cItem& i = m_lpScene->ItemList().back();
    i.Setup(*StageScene, nId, rec, 0);
    i.m_bPresent = 1;
    i.m_dX = x;
    i.m_dY = 400;
    i.ClampAxisX(*StageScene, 3);
    i.ClampAxisY(*StageScene, 3);
    return i;
  }
  std::vector<int> ItemIds() const {
    std::vector<int> ids;
    for (const cItem& i : m_lpScene->ItemList()) ids.push_back(i.m_nId);
    return ids;
  }
  // Counts runs of effects only. Shown can also hold "show" entries, and rfind from position 0
  // matches nothing but a prefix.
  int Effects() const {
    const std::vector<std::string> shown = Shown();
    return static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [](const std::string& s) { return s.rfind("effects", 0) == 0; }));
  }
  int m_nItemResult = 0;
};

// A used-up item leaves the list in the step it is taken; the walk goes on.
TEST_F(PickUpTest, UsedUpItemsAreRemovedAsTheWalkGoesOn) {
  cPlayer& h = Hero();
  // Kind 1 acts and stays, kind 0 acts and is used up, and kind 2 does neither even when touched.
  // Items 2 and 3 are neighbours that both go, so removing one must not make the walk skip the
  // next. Item 4 is out of reach at 900.
  Item(1, 1, 400);
  Item(2, 0, 402, 2);
  Item(3, 0, 404, 3);
  Item(4, 0, 900);
  Item(5, 2, 400);
  EXPECT_EQ(0, PickUpItems(*StageScene, h));
  EXPECT_EQ((std::vector<std::string>{"effects 1", "effects 2", "effects 3"}), Shown());
  EXPECT_EQ((std::vector<int>{1, 4, 5}), ItemIds());
  EXPECT_TRUE(Fired(h, 8));
}

TEST_F(PickUpTest, AnItemThatStaysActsOncePerTouch) {
  cPlayer& h = Hero();
  Item(1, 1, 400);
  // The counts are running totals. Moving from 400 to 404 is one touch; only after the hero has
  // been away at 800 does coming back to 400 run the effects a second time.
  const struct {
    double x;
    int nEffects;
  } kSteps[] = {{400, 1}, {402, 1}, {404, 1}, {800, 1}, {400, 2}, {401, 2}};
  for (const auto& k : kSteps) {
    Place(h, k.x, 400);
    EXPECT_EQ(0, PickUpItems(*StageScene, h));
    EXPECT_EQ(k.nEffects, Effects()) << k.x;
  }
  EXPECT_EQ(1u, m_lpScene->ItemList().size());
}

TEST_F(PickUpTest, AResultOfTheEffectsEndsTheWalk) {
  for (int nResult : {1, 2}) {
    m_lpScene->Live().Messages().clear();
    m_nItemResult = nResult;
    cPlayer& h = Hero();
    Item(1, 0, 400);
    Item(2, 0, 402);
    EXPECT_EQ(nResult, PickUpItems(*StageScene, h));
    EXPECT_EQ(1, Effects());
    // The first item is removed even though its result ends the walk, and the second is neither
    // run nor removed.
    EXPECT_EQ((std::vector<int>{2}), ItemIds());
    m_lpScene->Player().clear();
    m_lpScene->ItemList().clear();
  }
}

TEST_F(PickUpTest, ApplyItemGatesShowsSoundsAndRuns) {
  cPlayer& h = Hero();
  // A graphic of 0, kind 2 or not being present is each enough to stop everything, sound and
  // display included. When the item does apply, it is shown before its effects run, and its sound
  // 5 goes out as request 21.
  const struct {
    int nGraphic, nPick, bPresent, bShow, nSound;
    std::vector<std::string> calls, sounds;
  } kCases[] = {
      {3, 0, 1, 0, 0, {"effects 1"}, {}},
      {3, 1, 1, 1, 5, {"show 2 3 0", "effects 1"}, {"RequestSound(21)"}},
      {0, 0, 1, 1, 5, {}, {}},
      {3, 2, 1, 1, 5, {}, {}},
      {3, 0, 0, 1, 5, {}, {}},
  };
  for (const auto& k : kCases) {
    m_lpScene->Live().Messages().clear();
    nullplatform::ResetRecorder();
    cItem& i = Item(1, k.nPick, 400);
    // Changed on the item after Setup, whose record still had graphic 3: the gate goes by the
    // item's current graphic.
    i.m_nGraphic = k.nGraphic;
    i.m_bPresent = k.bPresent;
    i.m_Def.m_cShowAbove = static_cast<int8_t>(k.bShow);
    i.m_Def.m_sSound = static_cast<int16_t>(k.nSound);
    EXPECT_EQ(0, ApplyItem(*m_lpScene, &i, h));
    EXPECT_EQ(k.calls, Shown()) << k.nGraphic << k.nPick << k.bPresent;
    EXPECT_EQ(k.sounds, Sounds());
    m_lpScene->ItemList().clear();
  }
  // No item at all is accepted and gives 0.
  EXPECT_EQ(0, ApplyItem(*m_lpScene, nullptr, h));
  // Effects that take the last HP report it.
  m_nItemResult = 2;
  EXPECT_EQ(2, ApplyItem(*m_lpScene, &Item(2, 0, 400), h));
  EXPECT_EQ(0, h.m_nHP);
}

// Sets the pending mark and nothing else, so the state 4 expected below has to come from DeathRule
// itself.
void FinishPickUpNow(cStageScene& scene, cCharaBase&, cRunningCommand&) { StageScene->m_nPending = 1; }

TEST_F(PickUpTest, TheDeathRuleFinishesTheStageOrLetsTheHeroDie) {
  HandlerSwap swap(CMD_STAGE_CLEAR, FinishPickUpNow);
  int nLives = 3;
  m_lpScene->m_lpLives = &nLives;
  // For control 1 the result tells a plain death, 0, from one whose flow finished the stage, 1.
  // The hero gives 2 both ways, and there only the state, 4 or still -1, tells them apart.
  const struct {
    int nControl, bDeathFlow;
    int nResult, nState, bDead;
    std::vector<std::string> sounds;
  } kCases[] = {
      {1, 0, 0, -1, 1, {}},
      {1, 1, 1, 4, 0, {}},
      {0, 0, 2, -1, 1, {"RequestSound(8)"}},
      {0, 1, 2, 4, 0, {"RequestSound(8)"}},  // the death flow finishes the stage: lives kept
  };
  for (const auto& k : kCases) {
    nullplatform::ResetRecorder();
    m_lpScene->m_nState = -1;
    m_lpScene->m_nPending = 0;
    // A play clock of 7 gives the finish a figure to add, so the total shows whether the stage was
    // finished.
    m_lpScene->m_Clocks.SetPlayClock(m_lpScene->m_Clocks.FrameCount(), 7);
    StoryData.m_nSumClearTime = 0;
    cEdChara rec = MakeChara();
    rec.m_cControl = static_cast<int8_t>(k.nControl);
    if (k.bDeathFlow) rec.m_vFlows.push_back(MakeFlow(3, {MakeCommand(CMD_STAGE_CLEAR)}));
    // The cast gives both branches the common base type, which the conditional needs to yield one
    // reference.
    cCharaBase& c = k.nControl == 0 ? static_cast<cCharaBase&>(AddHero(rec)) : AddChara(rec, 2);
    EXPECT_EQ(k.nResult, DeathRule(*m_lpScene, c)) << k.nControl << k.bDeathFlow;
    EXPECT_EQ(k.nState, m_lpScene->m_nState) << k.nControl << k.bDeathFlow;
    EXPECT_EQ(k.bDead, c.m_bDead) << k.nControl << k.bDeathFlow;
    EXPECT_EQ(k.sounds, Sounds());
    // Finishing adds the stage's figures to the run's totals.
    EXPECT_EQ(k.nState == 4 ? 7 : 0, StoryData.m_nSumClearTime);
    // DeathRule itself takes no life, not even in the hero's plain death.
    EXPECT_EQ(3, nLives);
    m_lpScene->Player().clear();
    m_lpScene->CharaList().clear();
  }
}

// In the editor's test play nothing ranks: the places stay cleared.
TEST_F(PickUpTest, FinishingTheStageClearsItsRankingPlaces) {
  m_lpScene->m_Context.bTestPlay = 1;
  m_lpScene->m_Context.bStartedByEditor = 1;
  // Places 0 and up are filled in first, so the -1 expected afterwards can only come from
  // FinishStage.
  for (int i = 0; i < RANK_KINDS; ++i) m_lpScene->m_End.SetRankPlace(i, i);
  m_lpScene->m_End.SetRegistered(true);
  m_lpScene->m_nResultsShown = 1;
  m_lpScene->m_Clocks.SetPlayClock(m_lpScene->m_Clocks.FrameCount(), 7);
  StoryData.m_nSumClearTime = 0;
  FinishStage(*m_lpScene);
  for (int i = 0; i < RANK_KINDS; ++i) EXPECT_EQ(-1, m_lpScene->m_End.RankPlace(i));
  EXPECT_FALSE(m_lpScene->m_End.Registered());
  EXPECT_EQ(0, m_lpScene->m_nResultsShown);
  // Test play leaves out the ranking but not the totals: the clear time is still added.
  EXPECT_EQ(7, StoryData.m_nSumClearTime);
}

}  // namespace
}  // namespace play_test
