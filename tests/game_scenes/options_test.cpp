// The options: rows are items by their place in the list, values wrap, a cancelled
// edit is undone, and leaving writes Option.dat and applies the music switch.
#include "common/files.h"
#include "game/app/scenes/options.h"
#include "game/app/scenes/scenecommon.h"
#include "tests/game_scenes/scenes_fixture.h"

namespace scenes_test {
namespace {

// Drives the options scene by key presses and checks the values, the drawn text, the sound calls
// and the written file. Decide opens a row's value, up and down change it, and a second decide
// keeps it while cancel restores the old one. Values live in the shared OptionData, which tests
// fill before starting the scene and read afterwards. Leaving writes into user_data, so the set-up
// makes that folder first.
class OptionsTest : public ScenesTest {
 protected:
  void SetUp() override {
    ScenesTest::SetUp();
    MakeFolder("user_data");
  }
  void ToRow(int nRow) {
    // Moves down from the current row, so nRow is reached only when the cursor is on row 0.
    for (int i = 0; i < nRow; ++i) Press(KEY_DOWN);
  }
  bool OptionFileExists() const {
    return PathExists("user_data\\Option.dat") != 0;
  }
};

TEST_F(OptionsTest, ShiftedTextsStillEditColourOnRowZeroAndLeaveOnRowFive) {
  const char* kShifted[OPTION_ITEMS] = {"もどる", "カラー", "BGM", "SE", "ランキング登録", "ランキング登録名"};
  // Every text sits one place away from its item, so a scene that told items apart by their text
  // would edit or leave on the wrong row.
  for (int i = 0; i < OPTION_ITEMS; ++i) SystemData.m_vOptionMenu.At(i).m_strText.Set(kShifted[i]);
  OptionData.m_nColour = 4;
  Start(SCENE_OPTIONS);
  Press(KEY_DECIDE);
  Press(KEY_UP);
  Press(KEY_DECIDE);
  EXPECT_EQ(5, OptionData.m_nColour);
  // The log is not cleared after the start, so earlier draws of the label count too and only a
  // minimum is asked.
  EXPECT_LE(1, Count("FontDraw(1,added1,64,96,もどる)"));  // the text is the list's, the row is colour's
  EXPECT_EQ(1, Count("FontDraw(1,added1,208,96,5)"));
  ToRow(5);
  Press(KEY_DECIDE);
  EXPECT_EQ(SCENE_TITLE, RunUntilSwitch());
  EXPECT_TRUE(OptionFileExists());
}

TEST_F(OptionsTest, HiddenItemsMoveTheRowsUpAndNoneShownLeavesColourAlone) {
  SystemData.m_vOptionMenu.At(OPTION_BGM).m_bEnable = 0;
  SystemData.m_vOptionMenu.At(OPTION_SE).m_bEnable = 0;
  Start(SCENE_OPTIONS);
  // With music and sound effects hidden, the registration kind moves from row 3 to row 1. The
  // unchanged m_bBgm below proves that the edit did not go to the item usually found there.
  ToRow(1);  // registration kind
  Press(KEY_DECIDE);
  Press(KEY_UP);
  Press(KEY_DECIDE);
  EXPECT_EQ(1, OptionData.m_nEntryKind);
  EXPECT_EQ(1, OptionData.m_bBgm);

  SetUp();
  for (auto& item : SystemData.m_vOptionMenu) item.m_bEnable = 0;
  Start(SCENE_OPTIONS);
  EXPECT_EQ(1, dynamic_cast<cOptionScene*>(Running())->m_nItems);
  Press(KEY_DOWN);
  Press(KEY_DECIDE);
  // The earlier Down had no other row to go to. This one is inside the edit and wraps the colour
  // from 0 to the last.
  Press(KEY_DOWN);
  Press(KEY_DECIDE);
  EXPECT_EQ(OPTION_COLOURS - 1, OptionData.m_nColour);
}

// The ranges are 0 to 23 for colour, 0 to 1 for music, 0 to 10 for volume and 0 to 3 for the kind.
// The last two cases step inside a range, where no wrap may happen.
TEST_F(OptionsTest, ValuesWrapAtTheirEnds) {
  struct Case {
    int nRow;
    int nStart;
    int nKey;
    int nEnd;
  } cases[] = {
      {0, 23, KEY_UP, 0}, {0, 0, KEY_DOWN, 23}, {1, 1, KEY_UP, 0},  {1, 0, KEY_DOWN, 1},
      {2, 10, KEY_UP, 0}, {2, 0, KEY_DOWN, 10}, {3, 3, KEY_UP, 0},  {3, 0, KEY_DOWN, 3},
      {3, 1, KEY_UP, 2},  {2, 7, KEY_DOWN, 6},
  };
  for (const auto& c : cases) {
    SetUp();
    // Kept in row order, so nRow picks both the row to press and the value to check.
    int32_t* values[] = {&OptionData.m_nColour, &OptionData.m_bBgm, &OptionData.m_nVolume, &OptionData.m_nEntryKind};
    *values[c.nRow] = c.nStart;
    Start(SCENE_OPTIONS);
    ToRow(c.nRow);
    Press(KEY_DECIDE);
    Press(c.nKey);
    Press(KEY_DECIDE);
    EXPECT_EQ(c.nEnd, *values[c.nRow]) << c.nRow << " " << c.nStart;
    TearDown();
  }
}

TEST_F(OptionsTest, TheVolumeIsAppliedAtOnceAndACancelledEditIsUndone) {
  OptionData.m_nVolume = 7;
  Start(SCENE_OPTIONS);
  ToRow(OPTION_SE);
  Press(KEY_DECIDE);
  ClearCalls();
  // From 7 the two presses pass through 8 and 9, and each is applied during the edit: -80, then
  // -30.
  Press(KEY_UP);
  Press(KEY_UP);
  EXPECT_EQ(std::vector<std::string>({"SetSoundEffectVolume(-80)", "SetSoundEffectVolume(-30)"}),
            Calls("SetSoundEffectVolume"));
  EXPECT_EQ(1, Count("FontDraw(1,added1,208,128,9)"));
  Press(KEY_CANCEL);
  EXPECT_EQ(7, OptionData.m_nVolume);
  // Restoring the number alone would leave the louder volume in force, so cancelling must also
  // apply step 7, which is -150.
  EXPECT_EQ(1, Count("SetSoundEffectVolume(-150)"));
  EXPECT_EQ(1, Count("RequestSound(2)"));
  EXPECT_EQ(1, State());
  EXPECT_EQ(1, Cursor.Count());
}

TEST_F(OptionsTest, TheVolumeTableBySteps) {
  // The steps are uneven, from 1000 or more at the quiet end to 30 at the top, so each of the
  // eleven is checked by itself.
  const int kExpected[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
  for (int i = 0; i < 11; ++i) {
    OptionData.m_nVolume = i;
    ClearCalls();
    // Apply needs no running scene; it works from OptionData as it stands.
    cOptionScene::Apply(OPTION_SE);
    EXPECT_EQ(1, Count("SetSoundEffectVolume(" + std::to_string(kExpected[i]) + ")")) << i;
  }
  // Applying another item must leave the sound effect volume alone.
  ClearCalls();
  cOptionScene::Apply(OPTION_BGM);
  cOptionScene::Apply(OPTION_KIND);
  EXPECT_TRUE(Calls("SetSoundEffectVolume").empty());
}

TEST_F(OptionsTest, ShownValues) {
  OptionData.m_nColour = 12;
  OptionData.m_bBgm = 0;
  OptionData.m_nEntryKind = 2;
  OptionData.m_strName.Set("ab");
  Start(SCENE_OPTIONS);
  // Values stand 16 apart from y 96 in item order, so the name in row 4 is at 96 + 4 x 16 = 160.
  EXPECT_EQ(1, Count("FontDraw(1,added1,208,96,12)"));
  EXPECT_EQ(1, Count("FontDraw(1,added1,208,112,OFF)"));
  EXPECT_EQ(1, Count("FontDraw(1,added1,208,144,自動登録（登録名入力）)"));
  EXPECT_EQ(1, Count("FontDraw(1,added1,208,160,ab)"));
  EXPECT_EQ(1, Count("FontDraw(2,added1,240,32,オプション)"));  // the title menu's text, centred
}

TEST_F(OptionsTest, TheNameRowOpensTheNameEntryAndStays) {
  Start(SCENE_OPTIONS);
  ToRow(OPTION_NAME);
  ClearCalls();
  Press(KEY_DECIDE);
  EXPECT_EQ(1, Count("RequestNameEntry()"));
  // The name has no edit state here: the row only asks for the name entry, and the list stays
  // active.
  EXPECT_EQ(1, State());
  EXPECT_EQ(SCENE_OPTIONS, SceneManager.m_nRunning);
}

TEST_F(OptionsTest, LeavingWritesTheOptionsAndAppliesTheMusicSwitch) {
  for (int bBgm : {0, 1}) {
    SetUp();
    OptionData.m_bBgm = bBgm;
    OptionData.m_nColour = 9;
    Start(SCENE_OPTIONS);
    ClearCalls();
    Press(KEY_CANCEL);
    EXPECT_EQ(SCENE_TITLE, RunUntilSwitch());
    EXPECT_EQ(1, Count("RestartMusic(" + std::to_string(bBgm) + ")"));
    // Reading into a fresh object shows what reached the file, not what OptionData still holds.
    cOption read;
    ASSERT_EQ(1, LoadOptionFile(read, "user_data\\Option.dat"));
    EXPECT_EQ(9, read.m_nColour);
    EXPECT_EQ(bBgm, read.m_bBgm);
    EXPECT_EQ(SCENE_OPTIONS, SceneManager.m_nPrevious);
    TearDown();
  }
}

}  // namespace
}  // namespace scenes_test
