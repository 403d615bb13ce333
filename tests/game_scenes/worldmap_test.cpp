// The world map: which entry of an event counts, walking and what stops it, the
// stage menu, entering a stage, coming back from one, and what is drawn.
#include "common/files.h"
#include "game/app/scenes/scenecommon.h"
#include "game/app/scenes/worldmap.h"
#include "game/data/stageload.h"
#include "tests/game_scenes/scenes_fixture.h"

namespace scenes_test {
namespace {

const char kForest[] = "data\\stg4\\Forest-1.stg4";
const char kForestBox[] = "エラー|ステージファイル data\\stg4\\Forest-1.stg4 が読み込めません！";

// An entry with its conditions left at their defaults. The stage number doubles as a label, by
// which a test can tell which entry was picked.
cEdWorldEventEntry Entry(int nType, int nStage) {
  cEdWorldEventEntry e;
  e.m_nType = nType;
  e.m_nWorld = nStage;
  e.m_strStage.Set(kForest);
  e.m_strWorldName.Set("森");
  return e;
}

// The order of the entries matters, as the first one whose conditions hold wins. Call it after
// SetUp, which initialises the world map again.
void Place(int x, int y, std::initializer_list<cEdWorldEventEntry> entries) {
  cEdWorldEvent ev;
  ev.m_vEntries.clear();  // a new event holds one entry of its own
  for (const auto& e : entries) ev.m_vEntries.push_back(e);
  WorldMap.SetEvent(ev, x, y);
}

// A 10 x 10 map that is passable everywhere, with the player on (2, 2), so one press to the right
// reaches (3, 2), where most events are placed.
class WorldMapTest : public ScenesTest {
 protected:
  void SetUp() override {
    ScenesTest::SetUp();
    WorldMap.SetSize(10, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) WorldMap.Chip(x, y) = 5;  // passable
    StoryData.m_nMapX = 2;
    StoryData.m_nMapY = 2;
  }
  // Reads the top cursor, so it gives the marker's column just while the map itself is in front.
  // With the stage menu open the top cursor is the menu's, and its values mean something else.
  int MarkerX() const { return Cursor.Top()->nValue[0]; }
  int MarkerY() const { return Cursor.Top()->nValue[1]; }
  cWorldMapScene* Map() const { return dynamic_cast<cWorldMapScene*>(Running()); }
};

// The entry under test has stage number 1 and comes first; behind it is one without conditions,
// numbered 2. The number returned therefore tells whether the first entry's conditions held.
// Variable 7 is 3, flag 20 is set and the progress is 500, so each pair of cases lies on both
// sides of a limit.
TEST_F(WorldMapTest, TheFirstEntryWhoseConditionsHoldIsActive) {
  StoryData.m_anCommonVar.At(7) = 3;
  StoryData.m_anCleared.At(20) = 1;
  StoryData.m_nTotalScore = 500;
  struct Case {
    int nNeed, nVar, nOperator, nValue, nProgress;
    bool bActive;
  } cases[] = {
      {0, 7, 0, 3, 0, true},    {0, 7, 0, 4, 0, false},   // equal
      {0, 7, 1, 4, 0, true},    {0, 7, 1, 3, 0, false},   // not equal
      {0, 7, 2, 3, 0, true},    {0, 7, 2, 4, 0, false},   // greater or equal
      {0, 7, 3, 3, 0, true},    {0, 7, 3, 2, 0, false},   // less or equal
      {0, 7, 4, 2, 0, true},    {0, 7, 4, 3, 0, false},   // greater: the variable above 3 only
      {0, 7, 5, 4, 0, true},    {0, 7, 5, 3, 0, false},   // less
      {0, 7, 6, 3, 0, false},   {0, 7, -1, 3, 0, false},  // no such operator
      {0, 0, 6, 3, 0, true},                              // variable 0: no comparison
      {20, 0, 0, 0, 0, true},   {21, 0, 0, 0, 0, false},  // appearance switch
      {0, 0, 0, 0, 500, true},  {0, 0, 0, 0, 501, false}, // minimum progress
      {5000, 0, 0, 0, 0, false},                          // a stage number past the flags
  };
  for (const auto& c : cases) {
    cEdWorldEvent ev;
    ev.m_vEntries.clear();
    cEdWorldEventEntry e = Entry(WORLD_EVENT_WORLD, 1);
    e.m_nNeedWorld = c.nNeed;
    e.m_nVariable = c.nVar;
    e.m_nCompare = c.nOperator;
    e.m_nVarValue = c.nValue;
    e.m_nTotalScore = c.nProgress;
    ev.m_vEntries.push_back(e);
    // This one always qualifies, so a refused first entry gives 2 and not null.
    cEdWorldEventEntry fallback = Entry(WORLD_EVENT_WALL, 2);
    ev.m_vEntries.push_back(fallback);
    cEdWorldEventEntry* lpActive = cWorldMapScene::FindActiveEntry(&ev);
    ASSERT_NE(nullptr, lpActive);
    EXPECT_EQ(c.bActive ? 1 : 2, lpActive->m_nWorld)
        << c.nNeed << " " << c.nVar << " " << c.nOperator << " " << c.nValue << " " << c.nProgress;
  }
  // A cell without an event is a valid input.
  EXPECT_EQ(nullptr, cWorldMapScene::FindActiveEntry(nullptr));
}

// Either the entry's own switch or the cleared flag of its stage lets the player pass. Both are
// off at first, then each is tried alone. A null entry cannot be passed.
TEST_F(WorldMapTest, ClearedAndPassable) {
  cEdWorldEventEntry e = Entry(WORLD_EVENT_WORLD, 12);
  EXPECT_FALSE(cWorldMapScene::IsCleared(&e));
  EXPECT_FALSE(cWorldMapScene::CanPass(&e));
  e.m_bPassable = 1;
  EXPECT_TRUE(cWorldMapScene::CanPass(&e));
  e.m_bPassable = 0;
  StoryData.m_anCleared.At(12) = 1;
  EXPECT_TRUE(cWorldMapScene::IsCleared(&e));
  EXPECT_TRUE(cWorldMapScene::CanPass(&e));
  EXPECT_FALSE(cWorldMapScene::CanPass(nullptr));
}

// The menu opens with its cursor on the second row, which refuses. Decide there and cancel
// anywhere therefore do the same: the menu closes and the marker returns from (3, 2) to (2, 2),
// the cell it came from.
TEST_F(WorldMapTest, AnUnclearedStageStopsThePlayerAndRefusingPutsThemBack) {
  struct Case {
    int nKey;
    bool bUpFirst;
  } cases[] = {{KEY_CANCEL, false}, {KEY_DECIDE, false}};
  MakeStageFile(kForest);
  for (const auto& c : cases) {
    SetUp();
    // Placed again in each round, because SetUp initialises the map anew.
    Place(3, 2, {Entry(WORLD_EVENT_WORLD, 10)});
    Start(SCENE_WORLDMAP);
    Press(KEY_RIGHT);
    ASSERT_EQ(2, State());  // the menu opened without a key
    EXPECT_EQ(3, StoryData.m_nMapX);
    EXPECT_EQ(1, Cursor.Top()->nValue[1]);  // on the second row
    Press(c.nKey);
    EXPECT_EQ(1, State());
    EXPECT_EQ(2, MarkerX());
    EXPECT_EQ(2, MarkerY());
    EXPECT_EQ(SCENE_WORLDMAP, SceneManager.m_nRunning);
    TearDown();
  }
}

// Up moves from the refusing row to the starting one. The start value is the shared rest plus one:
// 3 gives 4. The stage key is the file name without its series part but with the dot, so
// Forest-1.stg4 becomes "Forest." and the series number starts at 1.
TEST_F(WorldMapTest, TheFirstRowOfTheMenuStartsTheStage) {
  MakeStageFile(kForest);
  StoryData.m_nLife = 3;
  SystemData.m_bStoryShareLives = 1;
  SystemData.m_vnInfiniteLives.At(0) = 0;
  Place(3, 2, {Entry(WORLD_EVENT_WORLD, 10)});
  Start(SCENE_WORLDMAP);
  Press(KEY_RIGHT);
  Press(KEY_UP);
  Press(KEY_DECIDE);
  EXPECT_EQ(SCENE_STAGE, RunUntilSwitch());
  EXPECT_EQ(10, StoryData.m_nStageNo);
  EXPECT_EQ(1, StoryData.m_nSeriesNo);
  EXPECT_EQ(4, StoryData.m_nStartLife);
  EXPECT_STREQ("data\\stg4\\Forest.", StoryData.m_strStage.GetStr());
  // Compares addresses: the story data points at the map's own event and holds no copy.
  EXPECT_EQ(WorldMap.FindEvent(3, 2), StoryData.m_lpMapEvent);
  EXPECT_EQ(0, m_report.Boxes().size());
}

// The file is tried when the menu opens, so the box appears then and not on choosing a row. The
// first row afterwards acts like refusing: the marker goes back to column 2, and no second box
// follows.
TEST_F(WorldMapTest, AMissingStageFileFromTheMenuGivesOneBoxAndItsFirstRowDoesNothing) {
  Place(3, 2, {Entry(WORLD_EVENT_WORLD, 10)});
  Start(SCENE_WORLDMAP);
  Press(KEY_RIGHT);
  ASSERT_EQ(2, State());
  ASSERT_EQ(1u, m_report.Boxes().size());
  EXPECT_EQ(kForestBox, m_report.Boxes()[0]);
  EXPECT_EQ(0, m_report.CloseCalls());
  Press(KEY_UP);
  Press(KEY_DECIDE);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(SCENE_WORLDMAP, SceneManager.m_nRunning);
  EXPECT_EQ(1, State());
  EXPECT_EQ(2, MarkerX());
  EXPECT_EQ(1u, m_report.Boxes().size());
}

// Start is not used, as the scene leaves for the stage instead of waiting in state 1. The way back
// is recorded as the same cell.
TEST_F(WorldMapTest, StandingOnAnUnclearedStageEntersItAtOnce) {
  MakeStageFile(kForest);
  Place(2, 2, {Entry(WORLD_EVENT_WORLD, 10)});
  SceneManager.m_nRunning = SCENE_WORLDMAP;
  EXPECT_EQ(SCENE_STAGE, RunUntilSwitch());
  EXPECT_EQ(2, StoryData.m_nMapBackX);
  EXPECT_EQ(0u, m_report.Boxes().size());
}

TEST_F(WorldMapTest, AStageEnteredAtOnceThatCannotBeLoadedClosesWithOneBox) {
  Place(2, 2, {Entry(WORLD_EVENT_WORLD, 10)});
  SceneManager.m_nRunning = SCENE_WORLDMAP;
  // Ten frames, although one failure is expected, to show that the load is not tried again with
  // another box or close request on later frames.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(SCENE_WORLDMAP, SceneManager.m_nRunning);
  ASSERT_EQ(1u, m_report.Boxes().size());
  EXPECT_EQ(kForestBox, m_report.Boxes()[0]);
  EXPECT_EQ(1, m_report.CloseCalls());
}

// A stage file found but not loadable (damaged, unreadable, without a hero) gives the
// error box naming the stage too, after the loader's own: from the menu, which then
// stays, and on a stage entered at once, which closes the game. The boxes are the common
// error box, which a full-screen display shows over itself.
TEST_F(WorldMapTest, AFoundStageFileThatDoesNotLoadGivesItsBoxAfterTheLoaders) {
  const char* const kBox = "ErrorBox(ステージファイル data\\stg4\\Forest-1.stg4 が読み込めません！)";
  const struct {
    const char* what;
    bool bDamaged;
    GAMESTAGEREAD read;
    const char* loaderBox;
    int nCloses;  // the loader's
  } cases[] = {
      {"damaged", true, nullptr, "ErrorBox(ステージファイル data\\stg4\\Forest-1.stg4_543 が破損しています！)", 1},
      {"unreadable", false, ReadNothing,
       "ErrorBox(ステージファイル data\\stg4\\Forest-1.stg4_543 の読み込みに失敗しました！)", 0},
      {"without a hero", false, ReadStageWithoutHero, "ErrorBox(主人公が配置されていないのでプレイできません！)", 1},
  };
  for (const auto& c : cases) {
    // Each kind of failure is tried on both ways into a stage, since they share the boxes but
    // differ in the sound and in closing.
    for (bool bAtOnce : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (bAtOnce ? ", entered at once" : ", from the menu"));
      SetUp();
      if (c.bDamaged)
        MakeDamagedStageFile(kForest);
      else
        MakeStageFile(kForest);
      // After SetUp, which would put the reader with a hero back.
      if (c.read) SetGameStageRead(c.read);
      const int nClosesBefore = m_report.CloseCalls();
      cErrorBoxRecording boxes;
      // On the player's own cell (2, 2) the stage is entered without a key; on (3, 2) it takes a
      // step to the right, which opens the menu.
      Place(bAtOnce ? 2 : 3, 2, {Entry(WORLD_EVENT_WORLD, 10)});
      if (bAtOnce) {
        SceneManager.m_nRunning = SCENE_WORLDMAP;
        for (int i = 0; i < 10; ++i) Frame();
      } else {
        Start(SCENE_WORLDMAP);
        // Drops the calls made while the map started, so the list begins with those of the key
        // press.
        ClearCalls();
        Press(KEY_RIGHT);
        ASSERT_EQ(2, State());
      }
      std::vector<std::string> expected;
      // Opening the menu plays a sound before the file is tried. Entering at once has no such
      // sound, so there the loader's box comes first.
      if (!bAtOnce) expected.push_back("RequestSound(1)");
      expected.push_back(c.loaderBox);
      expected.push_back(kBox);
      EXPECT_EQ(expected, cErrorBoxRecording::SoundsAndBoxes());
      EXPECT_TRUE(m_report.Boxes().empty());  // none went the plain way
      // The loader's own close request, if it made one, plus one more when the stage was entered
      // at once. Missing a hero at once therefore gives 2, and an unreadable file from the menu
      // gives 0.
      EXPECT_EQ(c.nCloses + (bAtOnce ? 1 : 0), m_report.CloseCalls() - nClosesBefore);
      EXPECT_EQ(SCENE_WORLDMAP, SceneManager.m_nRunning);
      TearDown();
    }
  }
}

// The player left from (3, 2) without clearing the stage. The marker must be moved to (2, 2)
// before the map looks at its cell, or the uncleared stage would be entered again at once. The
// flag is used up by this, and the five extra frames show that nothing starts.
TEST_F(WorldMapTest, ComingBackWithoutClearingPutsTheMarkerWhereItCameFrom) {
  MakeStageFile(kForest);
  Place(3, 2, {Entry(WORLD_EVENT_WORLD, 10)});
  StoryData.m_nMapX = 3;
  StoryData.m_nMapBackX = 2;
  StoryData.m_nMapBackY = 2;
  StoryData.m_bMapStepBack = 1;
  SceneManager.m_nPrevious = SCENE_STAGE;
  Start(SCENE_WORLDMAP);
  EXPECT_EQ(2, MarkerX());
  EXPECT_EQ(0, StoryData.m_bMapStepBack);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(SCENE_WORLDMAP, SceneManager.m_nRunning);
  EXPECT_EQ(1, State());
}

// A cleared stage is not entered by standing on it, so Start can reach state 1. Button one then
// opens the menu, state 2, if the entry may be played again.
TEST_F(WorldMapTest, AClearedStageIgnoresButtonOneUnlessItMayBePlayedAgain) {
  for (int bAgain : {0, 1}) {
    SetUp();
    MakeStageFile(kForest);
    cEdWorldEventEntry e = Entry(WORLD_EVENT_WORLD, 10);
    e.m_bReplayable = bAgain;
    Place(2, 2, {e});
    StoryData.m_anCleared.At(10) = 1;
    Start(SCENE_WORLDMAP);
    Press(KEY_DECIDE);
    EXPECT_EQ(bAgain ? 2 : 1, State()) << bAgain;
    TearDown();
  }
}

// The cases run on one scene and build on each other: left and up are blocked at (2, 2), down
// leads to (2, 3), and right from there to (3, 3). The facing changes even when the step is
// refused.
TEST_F(WorldMapTest, WallsAndImpassableChipsStopTheMarkerButTheFacingTurns) {
  cEdWorldEventEntry hidden = Entry(WORLD_EVENT_WALL, 0);
  hidden.m_nVariable = 1;
  hidden.m_nVarValue = 9;  // never holds: the event is neither drawn nor blocking
  Place(1, 2, {Entry(WORLD_EVENT_WALL, 0)});
  Place(2, 3, {hidden});
  Place(2, 1, {hidden});
  // With no active entry the event has no say, and the chip below it decides.
  WorldMap.Chip(2, 1) = 0;  // impassable under the hidden event
  struct Case {
    int nKey;
    int nX, nY, nFacing;
  } cases[] = {
      {KEY_LEFT, 2, 2, 2},   // a wall
      {KEY_UP, 2, 2, 1},     // the chip decides: impassable
      {KEY_DOWN, 2, 3, 0},   // the chip decides: passable
      {KEY_RIGHT, 3, 3, 3},
  };
  Start(SCENE_WORLDMAP);
  for (const auto& c : cases) {
    Press(c.nKey);
    EXPECT_EQ(c.nX, MarkerX()) << c.nKey;
    EXPECT_EQ(c.nY, MarkerY()) << c.nKey;
    EXPECT_EQ(c.nFacing, Map()->m_nFacing) << c.nKey;
  }
  // Only the wall's icon is composed.
  ClearCalls();
  // Three events lie on the map, but the two hidden ones must leave no icon. Chips are 32 wide, so
  // the wall in column 1 is drawn at (1 + 6) x 32 = 224, and in row 2 at (2 + 4) x 32 = 192.
  Map()->ComposeMap();
  int nIcons = 0;
  for (const auto& call : Calls("DDBltFast(table67,"))
    if (call.find(",table53,") != std::string::npos) ++nIcons;
  EXPECT_EQ(1, nIcons);
  // The wall at (1, 2) from view (-6, -4); stage number 0 counts as cleared (flag 0 is set).
  EXPECT_EQ(1, Count("DDBltFast(table67,224,192,32,32,table53,32,0,1)"));
}

// The corner (0, 9) is at the left and bottom edge of the 10 x 10 map, so both steps would leave
// it.
TEST_F(WorldMapTest, TheMarkerStopsAtTheMapEdge) {
  StoryData.m_nMapX = 0;
  StoryData.m_nMapY = 9;
  Start(SCENE_WORLDMAP);
  Press(KEY_LEFT);
  Press(KEY_DOWN);
  EXPECT_EQ(0, MarkerX());
  EXPECT_EQ(9, MarkerY());
}

// Saving needs both the switch and a return from a stage. The saving case has to come last,
// because its file would make the other checks fail.
TEST_F(WorldMapTest, AutoSaveAfterAStageSavesBeforeTheMapIsShown) {
  struct Case {
    int bAuto;
    int nPrevious;
    bool bSaved;
  } cases[] = {{1, SCENE_MAPMENU, false}, {0, SCENE_STAGE, false}, {1, SCENE_STAGE, true}};  // the file stays
  for (const auto& c : cases) {
    SetUp();
    MakeFolder("user_data\\story");
    StoryData.m_bAutoSave = c.bAuto;
    // Slots count from 0 and the file names from 1, so slot 4 is Story05.dat.
    StoryData.m_nSlot = 4;
    SceneManager.m_nPrevious = c.nPrevious;
    SceneManager.m_nRunning = SCENE_WORLDMAP;
    // One frame, which is less than the fade-in takes, so the file must already exist by then.
    Frame();
    EXPECT_EQ(c.bSaved, PathExists("user_data\\story\\Story05.dat") != 0) << c.bAuto;
    TearDown();
  }
}

// The entry is uncleared but passable, so the marker can stand on it without the menu opening, and
// the state stays 1. The rankings are found by the key "data\stg4\Forest." and not by the file
// name.
TEST_F(WorldMapTest, TheStageUnderTheMarkerLoadsItsRankingsByItsKey) {
  // Needed because the fixture switches rankings off.
  SceneManager.m_bRanking = 1;
  SceneManager.m_nGameMode = GAME_STORY;
  cEdWorldEventEntry e = Entry(WORLD_EVENT_WORLD, 10);
  e.m_bPassable = 1;
  Place(3, 2, {e});
  StoreRanking(0, "data\\stg4\\Forest.", 4200);
  Start(SCENE_WORLDMAP);
  Press(KEY_RIGHT);
  EXPECT_EQ(4200, FirstRankScore());
  EXPECT_EQ(1, State());
  // The cell chosen last is not chosen again: what was loaded stays as it is.
  RankingSet.m_vTables.At(0).m_vEntries.At(0).m_nScore = 1;
  // The step to the empty cell in between does not forget the stage chosen last. A reload on
  // returning would bring back 4200 in place of the 1 written above.
  Press(KEY_LEFT);
  Press(KEY_RIGHT);
  EXPECT_EQ(1, FirstRankScore());
}

// The window grows to the left and keeps its right edge: 589 + 32 and 573 + 48 are both 621. Its
// width is 16 per digit plus 16, so two digits need 48. The text starts 16 inside the window, and
// the infinity sign takes the room of one digit.
TEST_F(WorldMapTest, LivesAreShownAsTheirDigitsOrInfinity) {
  struct Case {
    int nLife;
    const char* lpWindow;
    const char* lpText;
  } cases[] = {
      {999999, "FontDrawWindow(1,back,589,17,32,20)", "FontDraw(1,back,605,19,∞)"},
      {12, "FontDrawWindow(1,back,573,17,48,20)", "FontDrawF(1,back,589,19,12)"},
      {0, "FontDrawWindow(1,back,589,17,32,20)", "FontDrawF(1,back,605,19,0)"},
  };
  for (const auto& c : cases) {
    SetUp();
    StoryData.m_nLife = c.nLife;
    Start(SCENE_WORLDMAP);
    ClearCalls();
    Frame();
    EXPECT_EQ(1, Count(c.lpWindow)) << c.nLife;
    EXPECT_EQ(1, Count(c.lpText)) << c.nLife;
    TearDown();
  }
}

// The marker's row is written to the story data on the key press, before the switch, so the
// position is already stored when the menu scene starts.
TEST_F(WorldMapTest, ButtonTwoSavesTheCellAndOpensTheMenuScene) {
  Start(SCENE_WORLDMAP);
  Press(KEY_DOWN);
  ClearCalls();
  Press(KEY_CANCEL);
  EXPECT_EQ(1, Count("RequestSound(4)"));
  EXPECT_EQ(3, StoryData.m_nMapY);
  EXPECT_EQ(SCENE_MAPMENU, RunUntilSwitch());
  EXPECT_EQ(SCENE_WORLDMAP, SceneManager.m_nPrevious);
}

}  // namespace
}  // namespace scenes_test
