// The title: rows from the System data, where the cursor starts, what each choice
// sets and where it leads, and the list of story saves.
#include "game/app/scenes/scenecommon.h"
#include "game/app/scenes/title.h"
#include "game/seam/null/surfaces.h"
#include "tests/game_scenes/scenes_fixture.h"

namespace scenes_test {
namespace {

// Rows that are switched off leave no gap: with two choices enabled they are rows 0 and 1,
// whatever their numbers. The tests call this before Start, because the scene lays out its menu
// while starting.
void ShowOnly(std::initializer_list<int> choices) {
  for (auto& item : SystemData.m_vTitleMenu) item.m_bEnable = 0;
  for (int c : choices) SystemData.m_vTitleMenu.At(c).m_bEnable = 1;
}

// With two rows, up from row 0 goes to row 1 and down from row 1 goes back to row 0. The cursor's
// y follows the row at 32 per step.
TEST_F(ScenesTest, TwoShownRowsAndTheCursorWrapsBetweenThem) {
  ShowOnly({TITLE_NEW, TITLE_QUIT});
  Start(SCENE_TITLE);
  auto* lpTitle = dynamic_cast<cTitleScene*>(Running());
  ASSERT_NE(nullptr, lpTitle);
  EXPECT_EQ(2, lpTitle->m_nRows);
  struct Case {
    int nKey;
    int nRow;
  } cases[] = {{KEY_UP, 1}, {KEY_UP, 0}, {KEY_DOWN, 1}, {KEY_DOWN, 0}};
  for (const auto& c : cases) {
    Press(c.nKey);
    EXPECT_EQ(c.nRow, Cursor.Top()->nValue[1]);
    EXPECT_EQ(TITLE_MENU_Y + 32 * c.nRow, Cursor.Top()->nValue[3]);
  }
  // The four cases end on row 0, so one more press up wraps to the quit row. What is stored is the
  // choice's number and not its row.
  Press(KEY_UP);
  Press(KEY_DECIDE);
  EXPECT_EQ(1, m_report.CloseCalls());
  EXPECT_EQ(TITLE_QUIT, SceneManager.m_nTitleChoice);
}

// While all rows are shown, a choice's row follows from its number, as in options on row 5. A
// remembered choice that is now hidden has no row, and the cursor falls back to row 0.
TEST_F(ScenesTest, TheCursorStartsOnTheLastChoiceOrOnRowZeroWhenItIsNoLongerShown) {
  struct Case {
    int nLast;
    bool bShowLast;
    int nRow;
  } cases[] = {{TITLE_OPTIONS, true, 5}, {TITLE_CHALLENGE, true, 2}, {TITLE_REPLAY, false, 0}, {TITLE_QUIT, false, 0}};
  for (const auto& c : cases) {
    SetUp();
    // Enabling everything first makes the row depend on the one switch changed next.
    for (auto& item : SystemData.m_vTitleMenu) item.m_bEnable = 1;
    SystemData.m_vTitleMenu.At(c.nLast).m_bEnable = c.bShowLast;
    SceneManager.m_nTitleChoice = c.nLast;
    Start(SCENE_TITLE);
    EXPECT_EQ(c.nRow, Cursor.Top()->nValue[1]) << c.nLast;
    TearDown();
  }
}

// Mode and ranking switch are checked straight after the key press, before the scene changes, so
// they are already in place when the next scene is built.
TEST_F(ScenesTest, EachChoiceSetsItsModeAndRankingSwitchAndLeadsOn) {
  struct Case {
    int nChoice;
    int nMode;
    int nRanking;
    int nNext;
    const char* lpRequest;
  } cases[] = {
      {TITLE_NEW, GAME_STORY, 1, SCENE_WORLDMAP, nullptr},
      {TITLE_CHALLENGE, GAME_CHALLENGE, 1, SCENE_STAGESELECT, nullptr},
      {TITLE_FREE, GAME_FREE, 1, SCENE_STAGE, "RequestStageFileDialog()"},
      // Replays read System data slot 3, whose ranking switch is off: replays keep no rankings.
      {TITLE_REPLAY, GAME_REPLAY, 0, SCENE_STAGE, "RequestOpenReplay()"},
      {TITLE_OPTIONS, 7, 7, SCENE_OPTIONS, nullptr},
  };
  for (const auto& c : cases) {
    SetUp();
    SceneManager.m_nTitleChoice = c.nChoice;
    SceneManager.m_nGameMode = SceneManager.m_bRanking = 7;  // options leaves both alone
    Start(SCENE_TITLE);
    ClearCalls();
    Press(KEY_DECIDE);
    EXPECT_EQ(1, Count("RequestSound(1)")) << c.nChoice;
    EXPECT_EQ(c.nMode, SceneManager.m_nGameMode) << c.nChoice;
    EXPECT_EQ(c.nRanking, SceneManager.m_bRanking) << c.nChoice;
    // A null request means that the choice opens no dialog.
    if (c.lpRequest) {
      EXPECT_EQ(1, Count(c.lpRequest)) << c.nChoice;
    }
    EXPECT_EQ(c.nNext, RunUntilSwitch()) << c.nChoice;
    EXPECT_EQ(SCENE_TITLE, SceneManager.m_nPrevious);
    TearDown();
  }
}

// The counterpart to the replay row above: with slot 3 alone switched on, replay takes its ranking
// switch from there and ends with 1.
TEST_F(ScenesTest, ReplayReadsSlotThreeEvenWhenTheOtherModesRank) {
  for (int m = 0; m < 4; ++m) SystemData.m_vRankings.At(m).m_bRanking = m == 3 ? 1 : 0;
  SceneManager.m_nTitleChoice = TITLE_REPLAY;
  Start(SCENE_TITLE);
  Press(KEY_DECIDE);
  EXPECT_EQ(GAME_REPLAY, SceneManager.m_nGameMode);
  EXPECT_EQ(1, SceneManager.m_bRanking);
}

TEST_F(ScenesTest, ACancelledOrFailedDialogKeepsTheTitleInItsMenu) {
  struct Case {
    int nChoice;
  } cases[] = {{TITLE_FREE}, {TITLE_REPLAY}};
  for (const auto& c : cases) {
    SetUp();
    // Both answers must be set after SetUp, which resets the recorder and makes the replay dialog
    // succeed. Zero stands for a dialog that gave nothing.
    nullplatform::Recorder().nStageFileDialog = 0;
    nullplatform::Recorder().nReplayAnswer = 0;
    SceneManager.m_nTitleChoice = c.nChoice;
    Start(SCENE_TITLE);
    ClearCalls();
    Press(KEY_DECIDE);
    EXPECT_EQ(1, Count("RequestSound(1)")) << c.nChoice;  // the decide sound has played
    // A switch that was wrongly requested would show within these frames.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(SCENE_TITLE, SceneManager.m_nRunning) << c.nChoice;
    EXPECT_EQ(1, State()) << c.nChoice;
    TearDown();
  }
}

// As in the challenge, finite lives give the start value and one less as the rest: 5 gives 5 and
// 4, and 1 gives 1 and 0, so zero is a valid rest.
TEST_F(ScenesTest, NewGameStartsAtTheMapStartWithTheStoryLives) {
  struct Case {
    int bInfinite;
    int nLives;
    int nStart, nLife;
  } cases[] = {{1, 5, 999999, 999999}, {0, 5, 5, 4}, {0, 1, 1, 0}};
  for (const auto& c : cases) {
    WorldMap.m_nStartX = 4;
    WorldMap.m_nStartY = 6;
    SystemData.m_vnInfiniteLives.At(0) = c.bInfinite;
    SystemData.m_vnLives.At(0) = c.nLives;
    // Leftovers of an earlier game, written anew each round, which StartNewGame has to clear. Flag
    // 0 is the exception: it is set afterwards, so stage number 0 counts as cleared.
    StoryData.m_nMapX = 30;
    StoryData.m_anCleared.At(7) = 1;
    StoryData.m_nTotalScore = 900;
    StartNewGame();
    EXPECT_EQ(c.nStart, StoryData.m_nStartLife);
    EXPECT_EQ(c.nLife, StoryData.m_nLife);
    EXPECT_EQ(4, StoryData.m_nMapX);
    EXPECT_EQ(6, StoryData.m_nMapY);
    EXPECT_EQ(0, StoryData.m_anCleared.At(7));
    EXPECT_EQ(1, StoryData.m_anCleared.At(0));
    EXPECT_EQ(0, StoryData.m_nTotalScore);
    EXPECT_STREQ("aaa", StoryData.m_strName.GetStr());
  }
}

// The temp folder holds no save, and that is not an error: the list gets 6 entries, the old score
// of 55 goes to 0 and no box appears.
TEST_F(ScenesTest, AMissingChallengeSaveStartsWithOneEntryPerWorld) {
  SystemData.m_nChallengeWorlds = 6;
  StoryData.m_nTotalScore = 55;
  SceneManager.m_nTitleChoice = TITLE_CHALLENGE;
  Start(SCENE_TITLE);
  Press(KEY_DECIDE);
  EXPECT_EQ(6, StoryData.m_Worlds.Size());
  EXPECT_EQ(0, StoryData.m_nTotalScore);
  EXPECT_EQ(0, m_report.Boxes().size());
}

TEST_F(ScenesTest, ImageMenuIsCentredOnItsPictureWidth) {
  SystemData.m_bTitlePicture = 1;
  // The answer has to be there before Start, as the menu surface takes its size from the picture.
  nullplatform::SurfaceAnswers().TableSizes[48] = {256, 224};
  Start(SCENE_TITLE);
  ClearCalls();
  Frame();
  // The menu surface is the picture's width plus the cursor column.
  EXPECT_EQ(1, Count("DDBltFast(back,160,240,288,226,added1,0,0,1)"));
  // The picture itself is centred, not the whole surface. It spans x 192 to 448, with its middle
  // at 320, and the cursor column of 32 lies to its left, so the surface starts at 160.
  EXPECT_EQ(160, Cursor.Top()->nValue[2]);
}

TEST_F(ScenesTest, TextMenuIsAsWideAsItsLongestShownText) {
  SystemData.m_bTitlePicture = 0;
  ShowOnly({TITLE_NEW, TITLE_OPTIONS, TITLE_QUIT});
  SystemData.m_vTitleMenu.At(TITLE_OPTIONS).m_strText.Set("ＯＰＴＩＯＮ");  // 6 characters
  Start(SCENE_TITLE);
  // Six characters of 32 make 192, plus 32 for the cursor column and 2 more: 226. Three rows of 32
  // plus 2 give the height, 98. The text starts at x 32, right of the cursor column.
  EXPECT_EQ(1, Count("DDAddSurface(added1,226,98,1,0,0,0)"));
  EXPECT_EQ(1, Count("FontDraw(2,added1,32,32,ＯＰＴＩＯＮ)"));
}

// Start is not used, since it asserts that the fade-in finishes. One frame is enough to build the
// scene and see the close request.
TEST_F(ScenesTest, TitleSurfacesThatCannotBeMadeCloseTheGame) {
  nullplatform::SurfaceAnswers().MissingFiles.insert("bmp\\Title.bmp");
  SceneManager.m_nRunning = SCENE_TITLE;
  Frame();
  EXPECT_EQ(1, m_report.CloseCalls());
}

// Opens the list of story saves, which is state 2 of the title, with slot 3 used and slot 1 empty.
class TitleSlots : public ScenesTest {
 protected:
  void SetUp() override {
    ScenesTest::SetUp();
    MakeFolder("user_data\\story");
    StoryData.m_nTotalScore = 321;
    // Save counts from 0: index 2 is slot 3 on screen and Story03.dat on disk.
    ASSERT_EQ(1, StoryData.Save(2));  // slot 3 holds a save
    // Clears the score from memory, so a later 321 can have come from the file alone.
    StoryData.Init();
    SceneManager.m_nTitleChoice = TITLE_CONTINUE;
    Start(SCENE_TITLE);
    Press(KEY_DECIDE);
    ASSERT_EQ(2, State());
    Frame();
  }
};

// The error leaves the list open. Cancel then removes the list's cursor, which leaves one, and
// that one is still on the continue row.
TEST_F(TitleSlots, AnEmptySlotPlaysTheErrorSoundAndCancelReturnsToTheMenuRow) {
  ClearCalls();
  Press(KEY_DECIDE);  // slot 1 is empty
  EXPECT_EQ(1, Count("RequestSound(3)"));
  EXPECT_EQ(2, State());
  Press(KEY_CANCEL);
  EXPECT_EQ(1, Count("RequestSound(2)"));
  EXPECT_EQ(1, State());
  EXPECT_EQ(1, Cursor.Count());
  EXPECT_EQ(TITLE_CONTINUE, Cursor.Top()->nValue[1]);
}

// Two steps down from slot 1 reach slot 3, the one saved in SetUp.
TEST_F(TitleSlots, AUsedSlotIsLoadedAndTheMapFollows) {
  Press(KEY_DOWN);
  Press(KEY_DOWN);
  ClearCalls();
  Press(KEY_DECIDE);
  EXPECT_EQ(1, Count("RequestSound(1)"));
  EXPECT_EQ(321, StoryData.m_nTotalScore);
  EXPECT_EQ(SCENE_WORLDMAP, RunUntilSwitch());
}

TEST_F(TitleSlots, ASaveThatNoLongerReadsKeepsTheListOpen) {
  // Damaged after SetUp opened the list, so the failure shows up when the slot is chosen. The
  // score must stay 0, and the decide sound must not play.
  testing_support::WriteFile(m_folder.File("user_data/story/Story03.dat"), "damaged");
  Press(KEY_DOWN);
  Press(KEY_DOWN);
  ClearCalls();
  Press(KEY_DECIDE);
  EXPECT_EQ(1, Count("RequestSound(3)"));
  EXPECT_EQ(0, Count("RequestSound(1)"));
  EXPECT_EQ(0, StoryData.m_nTotalScore);
  EXPECT_EQ(2, State());
}

}  // namespace
}  // namespace scenes_test
