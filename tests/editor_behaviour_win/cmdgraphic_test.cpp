// The graphic, animation and effect command dialogs through the chooser and their real
// procedures: ranges by graphic kind, the database lists and the effect's pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/behaviour/cmdgraphicresid.h"
#include "tests/editor_behaviour_win/cmdrun.h"
#include "tests/editor_behaviour_win/cmdstatus_fixture.h"

using cmdtest::Checked;
using cmdtest::ComboRows;
using cmdtest::Enabled;
using cmdtest::RunKind;
using cmdtest::RunNew;
using windriver::ChooseItem;
using windriver::Click;
using windriver::Text;

namespace {

using cmdtest::Enter;
using cmdtest::Params;

// One run on an existing command: before and after hold its parameters in the order kind, number,
// offset. A null lpNumber or lpOffset leaves that edit as the dialog filled it.
struct GraphicCase {
  const char* lpName;
  std::vector<int> before;
  int nOwnBmps;  // elements of the Bmp_CharaExc database
  int nKind;
  const char* lpNumber;  // typed, or null
  const char* lpOffset;
  std::vector<int> after;
  // Whether the offset edit and the list are enabled once the kind is chosen.
  bool bOffset, bList;
};

// Numbers start at 1 and their upper end depends on the kind. For kind 1, "300" is stored as 119
// and an offset of "-50" as -19; for kind 4 with four elements, "9" is stored as 3, the last
// index, and "-300" as -239.
TEST(CmdGraphicDlg, TheGraphicKindSetsTheRangesAndWhatIsUsable) {
  const std::vector<GraphicCase> cases = {
      // The offset is kept though its edit is off.
      {"chara to block keeps the offset", {1, 5, 15}, 4, 0, nullptr, nullptr, {0, 5, 15}, false, true},
      {"chara offset range", {1, 5, 0}, 4, 1, "300", "-50", {1, 119, -19}, true, true},
      {"own bitmaps up to the last element", {0, 2, 0}, 4, 4, "9", "-300", {4, 3, -239}, true, false},
      // With element 0 alone the range still holds 1.
      {"one own bitmap element", {0, 2, 0}, 1, 4, "5", nullptr, {4, 1, 0}, true, false},
      {"no own bitmap database", {0, 2, 0}, 0, 4, "0", nullptr, {4, 1, 0}, true, false},
      {"shots", {0, 2, 0}, 4, 3, "0", nullptr, {3, 1, 0}, false, true},
  };
  for (const GraphicCase& c : cases) {
    SCOPED_TRACE(c.lpName);
    // Has to be in place before the dialog opens, since the element count sets the number range of
    // kind 4.
    cmdtest::cSwapped<cEdBmpCharaExc> bmps(Database.m_vBmpCharaExc, cmdtest::Named<cEdBmpCharaExc>("bmp", c.nOwnBmps));
    cEdCommand cmd;
    cmd.m_vParams.assign(c.before.begin(), c.before.end());
    bool offset = false, list = false;
    const cmdtest::ChooserRun run = RunKind(&cmd, CMD_CHANGE_GRAPHIC, [&](HWND h) {
      // The kind comes first because the values typed next are held to the ranges of the chosen
      // kind.
      ChooseItem(h, IDC_CGR_KIND, c.nKind);
      if (c.lpNumber) Enter(h, IDC_CGR_NUMBER, c.lpNumber);
      if (c.lpOffset) Enter(h, IDC_CGR_OFFSET, c.lpOffset);
      // Read before OK, while the dialog's controls still exist; compared after the run.
      offset = Enabled(h, IDC_CGR_OFFSET);
      list = Enabled(h, IDC_CGR_LIST);
      Click(h, IDC_OK);
    });
    ASSERT_EQ(run.nResult, 1);
    EXPECT_EQ(Params(cmd), c.after);
    EXPECT_EQ(offset, c.bOffset);
    EXPECT_EQ(list, c.bList);
  }
}

// OK on an untouched new command stores just the defaults shown, and the command is marked
// parallel.
TEST(CmdGraphicDlg, ANewCommandShowsCharacterOne) {
  cmdtest::cCmdDatabases db;
  cEdCommand cmd;
  std::vector<std::string> shown;
  RunNew(&cmd, CMD_CHANGE_GRAPHIC, [&](HWND h) {
    shown = {Text(h, IDC_CGR_KIND), Text(h, IDC_CGR_NUMBER), Text(h, IDC_CGR_OFFSET)};
    Click(h, IDC_OK);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"キャラ", "1", "0"}));
  EXPECT_EQ(Params(cmd), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(cmd.m_bParallel, 1);
}

// nPick is a row position in the combo, nStored the value that row puts into parameter 0; the two
// differ where the list has no row for 0.
struct ListCase {
  int nKind;
  WORD wCombo;
  std::vector<std::string> rows;
  int nPick;
  int nStored;
  int nNewValue;  // what a new command stores untouched
};

// Animation sets count from element 0, so row 0, labelled "001", stores 0. Animations are listed
// from element 1, so row 2 stores 3. The three effect lists open with a row for 0, which makes row
// and stored value equal.
TEST(CmdAnimeAndEffectDlgs, DatabaseListsNumberTheirElements) {
  cmdtest::cCmdDatabases db;
  const std::vector<ListCase> cases = {
      {CMD_CHANGE_ANIMESET, IDC_CGR_ANIMESET, {"001 set0", "002 set1", "003 set2"}, 0, 0, 0},
      {CMD_RUN_ANIME, IDC_CGR_ANIME, {"001 anime1", "002 anime2", "003 anime3"}, 2, 3, 1},
      {CMD_RUN_EFFECT, IDC_CGR_EFFECT, {"エフェクトの消去", "001 effect1", "002 effect2", "003 effect3"}, 3, 3, 1},
      {CMD_RUN_CHARAEFFECT, IDC_CGR_CHARAEFFECT, {"なし", "001 ce1", "002 ce2"}, 0, 0, 1},
      {CMD_RUN_SCREFFECT, IDC_CGR_SCREFFECT, {"なし", "001 se1", "002 se2"}, 2, 2, 1},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.nKind);
    cEdCommand picked, untouched;
    std::vector<std::string> rows;
    RunNew(&picked, c.nKind, [&](HWND h) {
      rows = ComboRows(h, c.wCombo);
      ChooseItem(h, c.wCombo, c.nPick);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(picked.m_vParams.At(0), c.nStored);
    // A second, fresh command, so that the default is not covered by the choice made above.
    RunNew(&untouched, c.nKind, [&](HWND h) { Click(h, IDC_OK); });
    EXPECT_EQ(untouched.m_vParams.At(0), c.nNewValue);
  }
}

// Parameter 7 holds the pause and the parallel flag is its inverse: a pause of 1 stores 0 in the
// flag.
TEST(CmdEffectDlg, ThePauseMakesTheCommandSequential) {
  cmdtest::cCmdDatabases db;
  const struct {
    int nPause;
    int nParallel;
  } cases[] = {{1, 0}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nPause);
    cEdCommand cmd;
    RunNew(&cmd, CMD_RUN_EFFECT, [&](HWND h) {
      windriver::SetCheck(h, IDC_CGR_PAUSE, c.nPause);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(cmd.m_vParams.At(7), c.nPause);
    EXPECT_EQ(cmd.m_bParallel, c.nParallel);
  }
  // Cancel leaves the flag as the command had it.
  cEdCommand kept;
  kept.m_vParams.assign({2, 0, 0, 0, 0, 0, 100, 0});
  kept.m_bParallel = 1;
  RunKind(&kept, CMD_RUN_EFFECT, [&](HWND h) {
    // With OK this tick would store 1 in parameter 7 and clear the flag, so both checks below
    // notice a dialog that writes before OK.
    windriver::SetCheck(h, IDC_CGR_PAUSE, 1);
    Click(h, IDC_CANCEL);
  });
  EXPECT_EQ(kept.m_bParallel, 1);
  EXPECT_EQ(kept.m_vParams.At(7), 0);
}

// Effect 0 turns off all the placement controls, and position 1 only X and Y. Disabled controls
// still keep their values: with effect 0 the stored parameters remain 3, 10, 20, 5, 6, 150, 0
// after the effect.
TEST(CmdEffectDlg, EraseLeavesThePlacementAndOnlyCoordinatesTakeXY) {
  cmdtest::cCmdDatabases db;
  const struct {
    int nEffect, nPosition;
    bool bPosition, bXY, bRest;
  } cases[] = {
      {0, 3, false, false, false},
      {2, 3, true, true, true},
      {2, 4, true, true, true},
      {2, 1, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nEffect << "/" << c.nPosition);
    cEdCommand cmd;
    cmd.m_vParams.assign({2, 3, 10, 20, 5, 6, 150, 0});
    std::vector<bool> enabled;
    RunKind(&cmd, CMD_RUN_EFFECT, [&](HWND h) {
      // The position is set before the effect, as choosing effect 0 disables the position combo.
      ChooseItem(h, IDC_CGR_POSITION, c.nPosition);
      ChooseItem(h, IDC_CGR_EFFECT, c.nEffect);
      // The order of the ids matches the expected vector below: the position, X and Y, then four
      // controls sharing bRest.
      for (WORD id : {IDC_CGR_POSITION, IDC_CGR_X, IDC_CGR_Y, IDC_CGR_SHIFTX, IDC_CGR_SHIFTY, IDC_CGR_SCALE,
                      IDC_CGR_PAUSE})
        enabled.push_back(Enabled(h, id));
      Click(h, IDC_OK);
    });
    EXPECT_EQ(enabled, (std::vector<bool>{c.bPosition, c.bXY, c.bXY, c.bRest, c.bRest, c.bRest, c.bRest}));
    EXPECT_EQ(Params(cmd), (std::vector<int>{c.nEffect, c.nPosition, 10, 20, 5, 6, 150, 0}));
  }
}

}  // namespace
