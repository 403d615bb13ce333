// The picture, screen-colour and background command dialogs through the chooser and
// their real procedures: the pause the display time forces, the flash that a restore
// clears, the colour preview and the background number's range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/behaviour/cmdpictureresid.h"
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

// Waiting for a key forces the pause, so the box is checked and greyed, and the time is greyed
// because it has no use in that mode. A paused command is not parallel, hence the flag 0.
TEST(CmdPictureDlg, ANewPictureShowsUntilAKeyAndIsSequential) {
  cmdtest::cCmdDatabases db;
  cEdCommand cmd;
  std::vector<std::string> shown;
  // Each flag starts as the opposite of what is expected, so a callback that never ran would fail
  // the checks.
  bool front = false, pause = false, pauseEnabled = true, timeEnabled = true;
  RunNew(&cmd, CMD_SHOW_PICTURE, [&](HWND h) {
    shown = {Text(h, IDC_CPI_PICTURE), Text(h, IDC_CPI_SCALE), Text(h, IDC_CPI_DURATION), Text(h, IDC_CPI_TIME)};
    front = Checked(h, IDC_CPI_FRONT);
    pause = Checked(h, IDC_CPI_PAUSE);
    pauseEnabled = Enabled(h, IDC_CPI_PAUSE);
    timeEnabled = Enabled(h, IDC_CPI_TIME);
    Click(h, IDC_OK);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"001 pic1", "100", "進行キーが押されるまで表示", "10"}));
  EXPECT_TRUE(front);
  EXPECT_TRUE(pause);
  EXPECT_FALSE(pauseEnabled);
  EXPECT_FALSE(timeEnabled);
  // Place 0 is the picture, 7 the scale, 8 the display-time choice, 9 the time and 10 the pause.
  // The greyed time is still stored as 10.
  EXPECT_EQ(Params(cmd), (std::vector<int>{1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 1}));
  EXPECT_EQ(cmd.m_bParallel, 0);
}

// One way of choosing the display time, with the expected outcome. In the cases below nParallel is
// the reverse of nPause.
struct DurationCase {
  const char* lpName;
  int nDuration, nPauseSet;  // nPauseSet -1: not touched
  int nPause, nParallel;
  bool bPauseEnabled;
};

// The pause is free only for a timed display: lasting until the stage ends forces it off, waiting
// for a key forces it on. The parallel flag is then derived from the result.
TEST(CmdPictureDlg, TheDisplayTimeDecidesThePauseAndThePauseTheParallelFlag) {
  cmdtest::cCmdDatabases db;
  const std::vector<DurationCase> cases = {
      {"until the stage ends", 1, -1, 0, 1, false},
      {"for a time, no pause", 2, 0, 0, 1, true},
      {"for a time, paused", 2, 1, 1, 0, true},
      {"until a key though unchecked before", 0, -1, 1, 0, false},
  };
  for (const DurationCase& c : cases) {
    SCOPED_TRACE(c.lpName);
    cEdCommand cmd;
    // Opens on a timed display, with the pause set against the value a forcing choice must give: 1
    // before the stage-end case, 0 before the key case. A dialog that left the box alone would
    // fail.
    cmd.m_vParams.assign({2, 0, 0, 0, 0, 0, 1, 100, 2, 10, c.nDuration == 0 ? 0 : 1});
    bool pauseEnabled = !c.bPauseEnabled;
    RunKind(&cmd, CMD_SHOW_PICTURE, [&](HWND h) {
      ChooseItem(h, IDC_CPI_DURATION, c.nDuration);
      // Must follow the display time, because that choice decides the pause and whether it can be
      // changed.
      if (c.nPauseSet >= 0) windriver::SetCheck(h, IDC_CPI_PAUSE, c.nPauseSet);
      pauseEnabled = Enabled(h, IDC_CPI_PAUSE);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(cmd.m_vParams.At(8), c.nDuration);
    EXPECT_EQ(cmd.m_vParams.At(10), c.nPause);
    EXPECT_EQ(cmd.m_bParallel, c.nParallel);
    EXPECT_EQ(pauseEnabled, c.bPauseEnabled);
  }
}

// Erasing greys the placement and the display time; a display time "時間で指定" kept from
// before still offers its time and pause.
TEST(CmdPictureDlg, ErasingDisablesThePlacementAndATimedDisplayKeepsItsTimeAndPause) {
  cmdtest::cCmdDatabases db;
  cEdCommand cmd;
  cmd.m_vParams.assign({2, 3, 5, 6, 7, 8, 1, 150, 2, 30, 0});
  std::vector<std::string> rows;
  std::vector<bool> enabled;
  RunKind(&cmd, CMD_SHOW_PICTURE, [&](HWND h) {
    rows = ComboRows(h, IDC_CPI_PICTURE);
    // Row 0 erases the picture.
    ChooseItem(h, IDC_CPI_PICTURE, 0);
    for (WORD id : {IDC_CPI_POSITION, IDC_CPI_X, IDC_CPI_Y, IDC_CPI_SHIFTX, IDC_CPI_SHIFTY, IDC_CPI_SCALE,
                    IDC_CPI_FRONT, IDC_CPI_DURATION, IDC_CPI_TIME, IDC_CPI_PAUSE})
      enabled.push_back(Enabled(h, id));
    Click(h, IDC_OK);
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"ピクチャーの消去", "001 pic1", "002 pic2", "003 pic3"}));
  // In the order of the ids above: the eight placement and display controls are off, the
  // display-time list among them, while time and pause stay on because the stored choice is still
  // 2.
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, false, false, false, true, true}));
  // Just the picture number changes, from 2 to 0. The greyed values are kept, not wiped.
  EXPECT_EQ(Params(cmd), (std::vector<int>{0, 3, 5, 6, 7, 8, 1, 150, 2, 30, 0}));
}

// Reads the colour actually drawn, so the preview has to be visible and painted by then. The point
// (8, 8) is in the control's own coordinates, and the device context must be released to the same
// window.
COLORREF PreviewPixel(HWND h) {
  HWND preview = GetDlgItem(h, IDC_CPI_COLOUR);
  HDC dc = GetDC(preview);
  const COLORREF c = GetPixel(dc, 8, 8);
  ReleaseDC(preview, dc);
  return c;
}

// The two Before fields go into the command, the two Set fields are the clicks, and the rest is
// expected afterwards.
struct ColourCase {
  const char* lpName;
  int bRestoreBefore, bFlashBefore;
  int nRestoreSet;  // -1: not touched
  int nFlashSet;
  bool bSliders, bFlash, bCount;
  int nRestore, nFlash;
};

TEST(CmdScreenColorDlg, RestoreClearsTheFlashAndTheCountFollowsIt) {
  // In the first case only the restore box is clicked, yet the stored flash falls from 1 to 0. The
  // count needs the flash on, so it is greyed in the two cases where the sliders are usable but
  // the flash is off.
  const std::vector<ColourCase> cases = {
      {"restore clears the flash", 0, 1, 1, -1, false, false, false, 1, 0},
      {"flash turned on", 0, 0, -1, 1, true, true, true, 0, 1},
      {"flash turned off", 0, 1, -1, 0, true, true, false, 0, 0},
      {"restore taken back", 1, 0, 0, -1, true, true, false, 0, 0},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.lpName);
    cEdCommand cmd;
    cmd.m_vParams.assign({10, 20, 30, 40, c.bRestoreBefore, 15, c.bFlashBefore, 5});
    std::vector<bool> states;
    RunKind(&cmd, CMD_SCREEN_COLOUR, [&](HWND h) {
      if (c.nRestoreSet >= 0) windriver::SetCheck(h, IDC_CPI_RESTORE, c.nRestoreSet);
      if (c.nFlashSet >= 0) windriver::SetCheck(h, IDC_CPI_FLASH, c.nFlashSet);
      states = {Enabled(h, IDC_CPI_RED), Enabled(h, IDC_CPI_STRENGTH), Enabled(h, IDC_CPI_FLASH),
                Enabled(h, IDC_CPI_FLASHCOUNT), Enabled(h, IDC_CPI_CHANGETIME)};
      Click(h, IDC_OK);
    });
    EXPECT_EQ(states, (std::vector<bool>{c.bSliders, c.bSliders, c.bFlash, c.bCount, true}));
    // The colours, the 15 and the count 5 come back unchanged even when their controls are greyed.
    EXPECT_EQ(Params(cmd), (std::vector<int>{10, 20, 30, 40, c.nRestore, 15, c.nFlash, 5}));
  }
}

TEST(CmdScreenColorDlg, TheSlidersShowTheirValuesAndThePreviewTheirColour) {
  cEdCommand cmd;
  cmd.m_vParams.assign({200, 100, 50, 70, 0, 0, 0, 1});
  std::vector<std::string> shown;
  COLORREF colour = 0;
  RunKind(&cmd, CMD_SCREEN_COLOUR, [&](HWND h) {
    // Has the pending paint handled now, without waiting for the message loop, because the pixel
    // is read inside this callback.
    UpdateWindow(h);
    shown = {Text(h, IDC_CPI_RED_EDIT), Text(h, IDC_CPI_GREEN_EDIT), Text(h, IDC_CPI_BLUE_EDIT),
             Text(h, IDC_CPI_STRENGTH_EDIT)};
    colour = PreviewPixel(h);
    Click(h, IDC_CANCEL);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"200", "100", "50", "70"}));
  // The strength of 70 plays no part in the preview, which shows the plain mix of red, green and
  // blue.
  EXPECT_EQ(colour, RGB(200, 100, 50));
}

// The number is pulled to the nearest limit, 12 to 8 and 0 to 1, while 5 stays. The action is
// stored as its row number, after the background number.
TEST(CmdBackDlg, TheBackgroundNumberStaysWithinOneToEight) {
  const struct {
    const char* lpTyped;
    int nAction;
    std::vector<int> stored;
  } cases[] = {{"12", 2, {8, 2}}, {"0", 1, {1, 1}}, {"5", 0, {5, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpTyped);
    cEdCommand cmd;
    std::vector<std::string> rows;
    RunNew(&cmd, CMD_CHANGE_BACK, [&](HWND h) {
      // Enter also takes the focus off the field, as a user moving on to the next control would.
      Enter(h, IDC_CPI_BACKNO, c.lpTyped);
      ChooseItem(h, IDC_CPI_BACKACTION, c.nAction);
      rows = ComboRows(h, IDC_CPI_BACKACTION);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(Params(cmd), c.stored);
    EXPECT_EQ(rows, (std::vector<std::string>{"表示", "非表示", "反転(表示⇔非表示)"}));
  }
}

}  // namespace
