#include <gtest/gtest.h>

#include "common/files.h"
#include "game/seam/input.h"
#include "tests/game_play/stageend_fixture.h"
#include "tests/support/test_support.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::Recorder;
using nullplatform::ResetRecorder;

class StageEndFrame : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    AddHero(MakeChara());
    ASSERT_TRUE(MakeFolder("user_data"));
    ASSERT_TRUE(MakeFolder("user_data\\story"));
    StoryData.SetStageFile("Forest-1.stg4_543");
    StoryData.m_bSeries = 0;
    m_Settings.m_bClearImage = 0;
    m_Settings.m_vRanking = {1, 0, 1, 0, 0};
    SystemData.m_vRankings.At(0).m_bRanking = 1;
    SystemData.m_vRankings.At(0).m_bbColumn = {1, 0, 1, 0, 0};
    cStageEndData& e = m_lpScene->m_End;
    m_lpScene->m_Context.nGameMode = 0;
    m_lpScene->m_Context.nStartKind = START_FREE;  // no series: the stage is played again
    e.SetRankPlace(0, 0);
    e.SetRankValue(0, 4200);
    e.SetRankValue(2, 9500);
  }
  // One frame of the stage end with player 1's buttons.
  int Frame(uint16_t wButtons = 0) {
    Input.At(0).m_wButtons = wButtons;
    return StageEnd(*m_lpScene, m_nStep);
  }
  // Frames without a key until the leaving count is reached.
  void RunToLeavingCount() {
    while (m_lpScene->m_Clocks.CounterA() < LEAVE_COUNT) ASSERT_EQ(Frame(), STAGE_STAGEEND);
  }
  int m_nStep = 0;
};

const char* const kF3Caption = "FontDrawF(1,back,216,456,F3キーでランキングへ登録)";  // 13 characters

TEST_F(StageEndFrame, WithoutWaitingItLeavesAtTwoHundredWithoutRegistering) {
  m_Settings.m_bNoClearWait = 1;
  m_Settings.m_bClearImage = 1;
  OptionData.m_nEntryKind = 2;
  Recorder().KeysDown = {KEY_F3, KEY_SPACE};
  for (int f = 1; f <= 50; ++f) ASSERT_EQ(Frame(), STAGE_STAGEEND) << f;
  EXPECT_EQ(m_lpScene->m_Clocks.CounterA(), 200);
  // The caption is combed in below 100, then blitted plainly.
  EXPECT_EQ(Calls("DDBltStripe(back,256,192,128,32,4,96,table51,0,64,1,0)"), 1u);
  EXPECT_EQ(Calls("DDBltStripe"), 24u);
  EXPECT_EQ(Calls("DDBltFast(back,256,192,128,32,table51,0,64,1)"), 26u);
  EXPECT_EQ(Calls(kCaptionFrame), 50u);
  EXPECT_EQ(Frame(), STAGE_EXIT);
  EXPECT_EQ(m_lpScene->m_End.NextScene(), NEXT_STAGE);
  EXPECT_EQ(m_lpScene->m_Clocks.CounterA(), 0);
  EXPECT_EQ(m_nStep, 0);
  EXPECT_EQ(Calls("RequestSound"), 0u);
  EXPECT_EQ(Calls("RequestNameEntry"), 0u);
  // No result window, no F3 caption (the status window and the caption line do draw).
  EXPECT_EQ(Calls("FontDrawWindow"), 0u);
  EXPECT_EQ(Calls("FontDrawF(1,back,216,456,"), 0u);
  EXPECT_FALSE(m_lpScene->m_End.Registered());
}

TEST_F(StageEndFrame, TheDecideButtonLeavesOnceTheCaptionIsDone) {
  OptionData.m_nEntryKind = 1;
  m_lpScene->m_End.SetRankPlace(0, -1);
  // Without the caption the count is reached on the first frame; the result shows.
  EXPECT_EQ(Frame(BUTTON_DECIDE), STAGE_STAGEEND);
  EXPECT_EQ(m_lpScene->m_Clocks.CounterA(), 200);
  EXPECT_EQ(Calls("FontDrawWindow(1,back,336,224,"), 1u);
  EXPECT_EQ(Frame(BUTTON_DECIDE), STAGE_STAGEEND);  // held since before: not a new press
  EXPECT_EQ(Frame(), STAGE_STAGEEND);
  EXPECT_EQ(Frame(BUTTON_DECIDE), STAGE_EXIT);
  EXPECT_EQ(CallsStartingWith("RequestSound"), std::vector<std::string>{"RequestSound(1)"});
  // Space opens the pause menu from the first step, with the pause sound, and the menu
  // comes back to this screen where it was.
  m_nStep = 5;
  m_lpScene->m_nSavedState = STAGE_PLAYFRAME;
  m_lpScene->m_nSavedStepCounter = 0;
  ResetRecorder();
  Recorder().KeysDown = {KEY_SPACE};
  EXPECT_EQ(Frame(), STAGE_PAUSEMENU);
  EXPECT_EQ(m_nStep, 0);
  EXPECT_EQ(CallsStartingWith("RequestSound"), std::vector<std::string>{"RequestSound(4)"});
  EXPECT_EQ(m_lpScene->m_nSavedState, STAGE_STAGEEND);
  EXPECT_EQ(m_lpScene->m_nSavedStepCounter, 5);
}

TEST_F(StageEndFrame, FThreeCaptionUntilRegisteredByKey) {
  OptionData.m_nEntryKind = 0;
  Recorder().NameEntries = {"bob"};
  EXPECT_EQ(Frame(), STAGE_STAGEEND);
  EXPECT_EQ(Calls(kF3Caption), 1u);
  EXPECT_EQ(Calls(kDrawnFrame), 1u);
  EXPECT_EQ(Calls(kCaptionFrame), 0u);
  // F3: the name window opens over the last name, the entry is ranked and saved, and the
  // ranking screen runs until decide.
  m_loop.Buttons = [](int f) -> uint16_t { return f == 3 ? BUTTON_DECIDE : 0; };
  Recorder().KeysDown = {KEY_F3};
  EXPECT_EQ(Frame(), STAGE_STAGEEND);
  EXPECT_EQ(Calls("RequestNameEntry(aaa)"), 1u);
  EXPECT_STREQ(StoryData.m_strName.GetStr(), "bob");
  EXPECT_EQ(Calls("RequestSound(16)"), 1u);
  EXPECT_EQ(RankingSet.m_vTables[0].m_vEntries[0].m_nScore, 4200);
  EXPECT_STREQ(RankingSet.m_vTables[0].m_vEntries[0].m_strName.GetStr(), "bob");
  EXPECT_EQ(RankingSet.m_vTables[2].m_vEntries[0].m_bUsed, 0);
  EXPECT_TRUE(PathExists("user_data\\story\\Forest.rkg"));
  EXPECT_EQ(Calls("RunOnRankingThread"), 1u);
  EXPECT_EQ(Calls("DDBltFast(back,184,80,16,16,table49,16,48,1)"), 2u);  // the place marker, 2 frames
  EXPECT_EQ(CallsStartingWith("RequestSound").back(), "RequestSound(1)");
  EXPECT_TRUE(m_lpScene->m_End.Registered());
  // Registered: the caption is gone and F3 does nothing more.
  ResetRecorder();
  Recorder().KeysDown = {KEY_F3};
  EXPECT_EQ(Frame(), STAGE_STAGEEND);
  EXPECT_EQ(Calls(kF3Caption), 0u);
  EXPECT_EQ(Calls("RequestNameEntry"), 0u);
  EXPECT_EQ(Calls(kCaptionFrame), 1u);
}

TEST_F(StageEndFrame, RegistrationKindsAndModes) {
  const struct {
    const char* what;
    int kind, mode;
    bool bAsked;             // the entry window is asked for
    const char* entered;     // what the player enters (null: cancels, the name stays)
    const char* name;        // the name ranked, null: nothing ranked
    const char* remembered;  // the last registration name afterwards
    bool bClosed;            // the close answers the entry window in the player's place
  } cases[] = {
      {"kind 2 asks at leaving", 2, 0, true, "zed", "zed", "zed", false},
      {"an empty name ranks but is not remembered", 2, 0, true, "", "", "aaa", false},
      {"the player's cancel ranks the name offered", 2, 0, true, nullptr, "aaa", "aaa", false},
      {"kind 3 takes the option's name", 3, 0, false, nullptr, "opt", "aaa", false},
      {"replays rank nothing", 2, 3, false, nullptr, nullptr, "aaa", false},
      {"a close during the entry ranks and saves nothing", 2, 0, true, "zed", nullptr, "aaa", true},
  };
  for (const auto& c : cases) {
    ResetRecorder();
    RankingSet.Reset();
    RemoveFile("user_data\\story\\Forest.rkg");
    m_loop = InlineLoop();
    m_loop.Buttons = [](int f) -> uint16_t { return f % 2 == 0 ? BUTTON_DECIDE : 0; };
    StoryData.m_strName.Set("aaa");
    OptionData.m_nEntryKind = c.kind;
    OptionData.m_strName.Set("opt");
    m_lpScene->m_Context.nGameMode = c.mode;
    m_lpScene->m_End.SetRegistered(false);
    m_nStep = 0;
    if (c.entered) Recorder().NameEntries = {c.entered};
    Recorder().bNameEntryClosed = c.bClosed;
    EXPECT_EQ(Frame(), STAGE_STAGEEND) << c.what;
    EXPECT_EQ(Frame(), STAGE_STAGEEND) << c.what;
    EXPECT_EQ(Frame(BUTTON_DECIDE), STAGE_EXIT) << c.what;
    EXPECT_EQ(Calls("RequestNameEntry"), c.bAsked ? 1u : 0u) << c.what;
    const cRankEntry& top = RankingSet.m_vTables[0].m_vEntries[0];
    EXPECT_EQ(top.m_bUsed, c.name ? 1 : 0) << c.what;
    EXPECT_EQ(m_lpScene->m_End.Registered(), c.name != nullptr) << c.what;
    if (c.name) {
      EXPECT_STREQ(top.m_strName.GetStr(), c.name) << c.what;
    }
    EXPECT_EQ(PathExists("user_data\\story\\Forest.rkg"), c.name != nullptr && c.mode == 0) << c.what;
    EXPECT_STREQ(StoryData.m_strName.GetStr(), c.remembered) << c.what;
    EXPECT_EQ(Calls("RequestSound(16)"), c.name ? 1u : 0u) << c.what;
    EXPECT_EQ(Calls("RunOnRankingThread"), c.name ? 1u : 0u) << c.what;
  }
  EXPECT_FALSE(PathExists("user_data\\replay\\Forest.rkg"));
}

TEST_F(StageEndFrame, TheRankingScreenSwitchesGenresWhenTwoAreOn) {
  OptionData.m_nEntryKind = 3;
  m_lpScene->m_End.SetRankPlace(2, 4);
  // Frame 2: V; frame 4: decide.
  m_loop.Buttons = [](int f) -> uint16_t { return f == 2 ? BUTTON_GENRE : f == 4 ? BUTTON_DECIDE : 0; };
  StoryData.m_nRankGenre = 1;  // not on: moved to the next genre that is
  RegisterRanking(*StageScene);
  EXPECT_EQ(Calls("RequestSound(6)"), 1u);
  EXPECT_EQ(StoryData.m_nRankGenre, 0);
  // Frame 1: genre 2 with its place 4; frames 2 and 3: genre 0 with place 0.
  EXPECT_EQ(Calls("FontDrawF(1,back,184,64,ランキング    クリア時間)"), 1u);
  EXPECT_EQ(Calls("DDBltFast(back,184,144,16,16,table49,16,48,1)"), 1u);
  EXPECT_EQ(Calls("FontDrawF(1,back,184,64,ランキング    スコア)"), 2u);
  EXPECT_EQ(Calls("DDBltFast(back,184,80,16,16,table49,16,48,1)"), 2u);
  // With one genre V does nothing.
  ResetRecorder();
  m_loop = InlineLoop();
  m_loop.Buttons = [](int f) -> uint16_t { return f == 2 ? BUTTON_GENRE : f == 4 ? BUTTON_DECIDE : 0; };
  SystemData.m_vRankings.At(0).m_bbColumn = {1, 0, 0, 0, 0};
  m_lpScene->m_End.SetRegistered(false);
  RegisterRanking(*StageScene);
  EXPECT_EQ(Calls("RequestSound(6)"), 0u);
  EXPECT_EQ(Calls("FontDrawF(1,back,184,64,ランキング    スコア)"), 3u);
}

// Leaving a stage of free play started from the title reads its stage file again for a
// new round; only a stage that can no longer be read ends the game. A numbered series or
// another start kind never asks.
TEST_F(StageEndFrame, LeavingFreePlayGoesRoundItsStageAgainAndClosesOnlyWhenItCannot) {
  struct {
    const char* what;
    int nStartKind, bSeries, nAnswer;
    size_t nAsked;
    int nCloses;
  } cases[] = {
      {"free play, stage read again", START_FREE, 0, 1, 1, 0},
      {"free play, stage unreadable", START_FREE, 0, 0, 1, 1},
      {"free play of a series", START_FREE, 1, 0, 0, 0},
      {"a new game", START_NEW, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ReportCapture report;
    ResetRecorder();
    Recorder().nNewGameFromStageFile = c.nAnswer;
    StoryData.m_bSeries = c.bSeries;
    m_lpScene->m_Context.nStartKind = c.nStartKind;
    m_lpScene->m_Context.bLeave = 0;
    m_lpScene->m_nState = STAGE_EXIT;
    for (int i = 0; i < 100 && !m_lpScene->m_Context.bLeave; ++i) m_lpScene->Exit();
    EXPECT_EQ(m_lpScene->m_Context.bLeave, 1);
    EXPECT_EQ(CallsStartingWith("NewGameFromStageFile(").size(), c.nAsked);
    EXPECT_EQ(report.CloseCalls(), c.nCloses);
  }
}

}  // namespace
}  // namespace play_test
