// The world map's menu: its rows, saving to a slot, auto-save and the way out.
#include "common/files.h"
#include "game/app/scenes/mapmenu.h"
#include "game/app/scenes/scenecommon.h"
#include "tests/game_scenes/scenes_fixture.h"

namespace scenes_test {
namespace {

// Drives the world map's menu by key presses, from choosing a row through the slot list and
// confirmations to saving or leaving. A test fills SystemData and StoryData, starts the scene,
// presses keys, then reads the state number, the cursor stack, the files and the log of drawing
// and sound calls. State 1 is the menu itself and an item's state is 2 plus its MAPMENU_ value.
// The log keeps growing, so tests clear it just before the step they measure.
class MapMenuTest : public ScenesTest {
 protected:
  void SetUp() override {
    ScenesTest::SetUp();
    SceneManager.m_nPrevious = SCENE_WORLDMAP;
  }
  // Null once another scene is running, so use it only while the menu is up.
  cWorldMapMenuScene* Menu() const { return dynamic_cast<cWorldMapMenuScene*>(Running()); }
  bool SlotFileExists(int nSlot) const {
    char name[64];
    // Slots count from 0 but file names from 1: slot 2 is Story03.dat.
    std::snprintf(name, sizeof name, "user_data\\story\\Story%02d.dat", nSlot + 1);
    return PathExists(name) != 0;
  }
  // Rows 0 save, 1 auto-save, 2 back, 3 title when all are shown.
  void Choose(int nRow) {
    // The presses are relative, so this reaches nRow only from the top row. With items hidden,
    // nRow counts the rows shown.
    for (int i = 0; i < nRow; ++i) Press(KEY_DOWN);
    Press(KEY_DECIDE);
  }
  bool Drawn(const char* lpText) const {
    // Searches the whole log for a part of the text, so a draw from before the last ClearCalls
    // would not count but an older frame since then would.
    for (const auto& call : Calls("FontDrawWindowF(")) {
      if (call.find(lpText) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(MapMenuTest, WithEveryItemHiddenTheOneRowIsSave) {
  for (auto& item : SystemData.m_vMapMenu) item.m_bEnable = 0;
  Start(SCENE_MAPMENU);
  EXPECT_EQ(1, Menu()->m_nRows);
  // With a single row, Down must leave the cursor on it for the decide to open saving.
  Press(KEY_DOWN);
  Press(KEY_DECIDE);
  EXPECT_EQ(2 + MAPMENU_SAVE, State());
}

TEST_F(MapMenuTest, HiddenItemsShiftTheRowsButKeepTheirStates) {
  SystemData.m_vMapMenu.At(MAPMENU_SAVE).m_bEnable = 0;
  SystemData.m_vMapMenu.At(MAPMENU_AUTOSAVE).m_bEnable = 0;
  Start(SCENE_MAPMENU);
  ASSERT_EQ(2, Menu()->m_nRows);
  Choose(1);  // the second shown row is "to the title"
  // The state follows the item, not the row: row 1 here gives 2 + MAPMENU_TITLE.
  EXPECT_EQ(2 + MAPMENU_TITLE, State());
  Press(KEY_UP);
  Press(KEY_DECIDE);
  EXPECT_EQ(SCENE_TITLE, RunUntilSwitch());
  EXPECT_EQ(SCENE_MAPMENU, SceneManager.m_nPrevious);
}

TEST_F(MapMenuTest, BackAndCancelReturnToTheMap) {
  for (int key : {KEY_CANCEL, KEY_DECIDE}) {
    // The fixture is also set up and torn down by the test framework around the whole body, so it
    // must stand being run twice in a row.
    SetUp();
    Start(SCENE_MAPMENU);
    if (key == KEY_DECIDE)
      Choose(MAPMENU_BACK);
    else
      Press(KEY_CANCEL);
    EXPECT_EQ(SCENE_WORLDMAP, RunUntilSwitch()) << key;
    TearDown();
  }
}

TEST_F(MapMenuTest, TheTitleConfirmationStartsOnNoAndNoReturnsToTheMenu) {
  Start(SCENE_MAPMENU);
  Choose(MAPMENU_TITLE);
  Press(KEY_DECIDE);  // "やっぱりやめる"
  EXPECT_EQ(1, State());
  // One cursor left means the confirmation's own is gone, and the menu's still stands on the title
  // row.
  EXPECT_EQ(1, Cursor.Count());
  EXPECT_EQ(MAPMENU_TITLE, Cursor.Top()->nValue[1]);
}

TEST_F(MapMenuTest, TheSlotListShowsTenRowsAndScrolls) {
  MakeFolder("user_data\\story");
  Start(SCENE_MAPMENU);
  Choose(MAPMENU_SAVE);
  EXPECT_EQ(10, Menu()->m_nSlotRows);
  // Ten presses from slot 0 reach slot 10, the eleventh. With ten rows shown, the first must
  // become 10 - 9 = 1.
  for (int i = 0; i < 10; ++i) Press(KEY_DOWN);
  EXPECT_EQ(10, Cursor.Top()->nValue[1]);
  EXPECT_EQ(1, Menu()->m_nSlotFirst);
  ClearCalls();
  Frame();
  EXPECT_EQ(1, Count("DrawFontWindow(1,back,152,160,320,160,)"));
  EXPECT_EQ(1, Count("FontDraw(1,back,168,160,2)"));  // the first row shown is slot 2
}

TEST_F(MapMenuTest, SavingToASlotRemembersIt) {
  MakeFolder("user_data\\story");
  Start(SCENE_MAPMENU);
  Choose(MAPMENU_SAVE);
  Press(KEY_DOWN);
  Press(KEY_DOWN);
  Press(KEY_DECIDE);
  EXPECT_EQ(1, Cursor.Top()->nValue[1]);  // the confirmation starts on "やっぱりやめる"
  // Answering no writes nothing and leaves the list on slot 2, so the next decide asks about the
  // same slot again.
  Press(KEY_DECIDE);
  EXPECT_FALSE(SlotFileExists(2));
  Press(KEY_DECIDE);
  Press(KEY_UP);
  ClearCalls();
  Press(KEY_DECIDE);
  EXPECT_EQ(1, Count("RequestSound(5)"));
  EXPECT_TRUE(SlotFileExists(2));
  EXPECT_EQ(2, StoryData.m_nSlot);
  EXPECT_TRUE(SaveSlots.At(2).m_bUsed);
}

// Failure gives sound 3 and one message box. The slot stays -1, so auto-save still has no target,
// and the state remains that of saving.
TEST_F(MapMenuTest, AFailedSaveSaysSoAndKeepsTheSlotItHad) {
  StoryData.m_nSlot = -1;  // and no folder to save into
  Start(SCENE_MAPMENU);
  Choose(MAPMENU_SAVE);
  Press(KEY_DOWN);
  Press(KEY_DECIDE);
  Press(KEY_UP);
  ClearCalls();
  Press(KEY_DECIDE);
  EXPECT_EQ(1, Count("RequestSound(3)"));
  EXPECT_EQ(0, Count("RequestSound(5)"));
  EXPECT_EQ(1u, m_report.Boxes().size());
  EXPECT_EQ(-1, StoryData.m_nSlot);
  EXPECT_EQ(2 + MAPMENU_SAVE, State());
}

TEST_F(MapMenuTest, AutoSaveBeforeAnySaveOnlyShowsTheMessage) {
  StoryData.m_nSlot = -1;
  Start(SCENE_MAPMENU);
  Choose(MAPMENU_AUTOSAVE);
  ClearCalls();
  Frame();
  EXPECT_TRUE(Drawn("保存先が不明です！一度は「セーブ」して下さい！"));
  // Without a slot the on/off choice must not appear, and the decide below only closes the
  // message.
  EXPECT_FALSE(Drawn("オートセーブＯＮ"));
  Press(KEY_DECIDE);
  EXPECT_EQ(1, State());
  EXPECT_EQ(0, StoryData.m_bAutoSave);
}

TEST_F(MapMenuTest, SwitchingAutoSaveOnSavesAtOnce) {
  MakeFolder("user_data\\story");
  StoryData.m_nSlot = 6;
  Start(SCENE_MAPMENU);
  Choose(MAPMENU_AUTOSAVE);
  EXPECT_EQ(1, Cursor.Top()->nValue[1]);  // off: the cursor on "ＯＦＦ"
  Press(KEY_UP);
  Press(KEY_DECIDE);
  EXPECT_EQ(1, StoryData.m_bAutoSave);
  // Switching on writes straight to the remembered slot, with no slot list in between.
  EXPECT_TRUE(SlotFileExists(6));
  EXPECT_EQ(1, State());
  EXPECT_EQ(MAPMENU_AUTOSAVE, Cursor.Top()->nValue[1]);  // the menu cursor is where it was
  Press(KEY_DECIDE);
  EXPECT_EQ(0, Cursor.Top()->nValue[1]);  // on: the cursor on "ＯＮ"
  Press(KEY_DOWN);
  Press(KEY_DECIDE);
  EXPECT_EQ(0, StoryData.m_bAutoSave);
}

// Auto-save counts as on only after its first save succeeds, so a failed write must leave the flag
// at 0.
TEST_F(MapMenuTest, AutoSaveStaysOffWhenItsSaveFails) {
  StoryData.m_nSlot = 6;  // no folder to save into
  Start(SCENE_MAPMENU);
  Choose(MAPMENU_AUTOSAVE);
  Press(KEY_UP);
  ClearCalls();
  Press(KEY_DECIDE);
  EXPECT_EQ(0, StoryData.m_bAutoSave);
  EXPECT_EQ(1, Count("RequestSound(3)"));
  EXPECT_EQ(1u, m_report.Boxes().size());
}

TEST_F(MapMenuTest, TheTotalScoreBoxShowsWhenThereIsAScore) {
  // A score of 0 hides both text and box even with the setting on.
  for (int nScore : {0, 1234}) {
    SetUp();
    SystemData.m_bStoryTotalScore = 1;
    StoryData.m_nTotalScore = nScore;
    Start(SCENE_MAPMENU);
    ClearCalls();
    Frame();
    // "トータルスコア" is 7 characters: (7 + 4 + 1) x 16 = 192 wide.
    EXPECT_EQ(nScore ? 1 : 0, Count("FontDrawF(1,back,224,260,トータルスコア1234)")) << nScore;
    EXPECT_EQ(nScore ? 1 : 0, Count("FontDrawWindow(1,back,224,260,192,16)")) << nScore;
    TearDown();
  }
}

}  // namespace
}  // namespace scenes_test
