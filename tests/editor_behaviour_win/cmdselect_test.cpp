// The command chooser and the dialog base through their real procedures: what a new
// command is offered, how an existing one skips the chooser, and what the base writes
// into the command whatever way the dialog ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/behaviour/cmdmove.h"
#include "editor/behaviour/cmdmoveresid.h"
#include "editor/behaviour/cmdopeners.h"
#include "tests/editor_behaviour_win/cmdrun.h"

using cmdtest::RunChooser;
using cmdtest::RunKind;
using cmdtest::RunNew;
using windriver::Click;

namespace {

// A new command closed at the chooser must come back untouched, with result 0 and kind 0. Since no
// kind dialog opens, the run passes no callback for one.
TEST(CmdChooser, ANewCommandShowsTheKindsButtonsAndItsCloseBoxGivesZero) {
  cEdCommand cmd;
  std::vector<std::string> captions;
  std::vector<int> hiddenWrong, shownWrong;
  const cmdtest::ChooserRun run = RunChooser(&cmd, 1, 1,
                                             [&](HWND h) {
                                               char caption[64] = "";
                                               GetWindowTextA(h, caption, sizeof caption);
                                               EXPECT_STREQ(caption, "コマンド");
                                               for (int k = 1; k <= 45; ++k) {
                                                 HWND b = GetDlgItem(h, static_cast<int>(CmdButtonId(k)));
                                                 // ASSERT leaves just this callback, not the test.
                                                 // The runner then closes the chooser that is still
                                                 // open.
                                                 ASSERT_NE(b, nullptr) << k;
                                                 const bool shown = IsWindowVisible(b) != 0;
                                                 if (k <= 36) {
                                                   if (!shown) hiddenWrong.push_back(k);
                                                   // Collected for hidden buttons as well, so the count
                                                   // is 36 even when the visibility check fails.
                                                   captions.push_back(windriver::Text(h, static_cast<WORD>(CmdButtonId(k))));
                                                 } else if (shown) {
                                                   shownWrong.push_back(k);
                                                 }
                                               }
                                               SendMessageA(h, WM_CLOSE, 0, 0);
                                             },
                                             nullptr);
  EXPECT_TRUE(run.bChooserShown);
  EXPECT_FALSE(run.bKindOpened);
  EXPECT_EQ(run.nResult, 0);
  EXPECT_TRUE(hiddenWrong.empty());
  EXPECT_TRUE(shownWrong.empty()) << "buttons 1304 to 1312 never appear";
  // Guards the indexing in the loop below. Captions count from 0 and kinds from 1, so caption 0
  // belongs to table entry 1.
  ASSERT_EQ(captions.size(), 36u);
  for (int k = 1; k <= 36; ++k) EXPECT_EQ(captions[k - 1], CharaCommandKind[k].lpName) << k;
  EXPECT_EQ(cmd.m_cKind, 0);
}

// The chooser passes on the dialog's own result, 1 for OK and 0 for Cancel. Kind, numbering and
// parameter count are fixed earlier, when the button is pressed, so a caller must not take a
// changed kind as a sign of acceptance.
TEST(CmdChooser, AButtonFixesTheKindAndTheChooserReturnsTheDialogsResult) {
  struct Case {
    int kind;
    WORD press;
    int result;
  };
  for (const Case& c : std::vector<Case>{{1, IDC_OK, 1}, {1, IDC_CANCEL, 0}, {10, IDC_OK, 1}, {9, IDC_CANCEL, 0}}) {
    cEdCommand cmd;
    cmd.m_cNumbering = CMD_NUMBERING_ITEM;  // the chooser always means flow numbering
    const cmdtest::ChooserRun run = RunNew(&cmd, c.kind, [&](HWND h) { Click(h, c.press); });
    EXPECT_TRUE(run.bKindOpened) << c.kind;
    EXPECT_EQ(run.nResult, c.result) << c.kind;
    // Written before the dialog opened, so a cancel keeps them too.
    EXPECT_EQ(cmd.m_cKind, c.kind);
    EXPECT_EQ(cmd.m_cNumbering, CMD_NUMBERING_CHARA);
    EXPECT_EQ(cmd.m_vParams.Size(), CharaCommandKind[c.kind].nParams) << c.kind;
  }
}

// The kind dialog is recognised by its caption, which must equal the kind's name in the table.
// Both ways out are tried, because the result has to reach the caller through the unseen chooser.
TEST(CmdChooser, AnExistingCommandOpensItsKindsDialogWithoutShowingTheChooser) {
  for (int kind = 1; kind <= 10; ++kind) {
    for (WORD press : {IDC_OK, IDC_CANCEL}) {
      cEdCommand cmd;
      cmd.m_sTime = 5;
      // Stays -1 if the callback never runs or the caption is another kind's, and both fail the
      // comparison below.
      int shownKind = -1;
      const cmdtest::ChooserRun run = RunKind(&cmd, kind, [&](HWND h) {
        char caption[64] = "";
        GetWindowTextA(h, caption, sizeof caption);
        shownKind = std::string(caption) == CharaCommandKind[kind].lpName ? kind : -1;
        Click(h, press);
      });
      EXPECT_FALSE(run.bChooserShown) << kind;
      EXPECT_TRUE(run.bKindOpened) << kind;
      EXPECT_EQ(shownKind, kind);
      EXPECT_EQ(run.nResult, press == IDC_OK ? 1 : 0) << kind;
    }
  }
}

TEST(CmdChooser, AKindWithoutADialogOrOutsideTheTableOpensNothing) {
  DLG_CLASS* slot = nullptr;
  CMDEDITDATA edit;
  // Kind 0 has no dialog, -1 lies before the table, CHARA_CMD_KINDS is the first index past its
  // end, and 100 is far outside.
  for (int kind : {0, -1, int{CHARA_CMD_KINDS}, 100}) EXPECT_EQ(OpenCmdKind(kind, &slot, 207, nullptr, nullptr, edit), 0);
  // The slot is where an opened dialog would be stored, so null shows that none was created.
  EXPECT_EQ(slot, nullptr);
}

// The size is corrected on opening, before any button, so even Cancel leaves the command with its
// kind's number of values.
TEST(CmdDlgBase, TheParameterVectorIsSizedOnOpeningEvenWhenCancelled) {
  struct Case {
    int kind;
    std::vector<int32_t> before, after;
    WORD press;
  };
  // Missing values are filled with zeros and surplus ones cut from the end: a jump needs five, so
  // 2, 50 becomes 2, 50, 0, 0, 0 and seven values lose the last two. A wait needs none and ends
  // empty.
  const std::vector<Case> cases = {
      {CMD_JUMP, {2, 50}, {2, 50, 0, 0, 0}, IDC_CANCEL},  // an older file
      {CMD_JUMP, {1, 9, 9, 9, 9, 9, 9}, {1, 9, 9, 9, 9}, IDC_CANCEL},
      {CMD_TURN, {}, {0}, 0},                                // the close box
      {CMD_WAIT, {4, 4}, {}, IDC_CANCEL},
  };
  for (const Case& c : cases) {
    cEdCommand cmd;
    cmd.m_vParams.assign(c.before.begin(), c.before.end());
    const cmdtest::ChooserRun run = RunKind(&cmd, c.kind, [&](HWND h) {
      if (c.press)
        Click(h, c.press);
      else
        SendMessageA(h, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(run.nResult, 0);
    EXPECT_EQ(std::vector<int32_t>(cmd.m_vParams.begin(), cmd.m_vParams.end()), c.after) << c.kind;
  }
}

// The same edits are made in both runs, so the way out is the sole difference. The per-clone time
// is not edited and must still read 2, even after OK has written the controls back.
TEST(CmdDlgBase, TheCloseBoxStoresNothingAndOkStoresEveryControl) {
  for (bool ok : {false, true}) {
    cEdCommand cmd;
    cmd.m_sTime = 5;
    cmd.m_sTimePerClone = 2;
    const cmdtest::ChooserRun run = RunKind(&cmd, CMD_WAIT, [&](HWND h) {
      windriver::Paste(h, IDC_CMD_TIME, "77");
      windriver::SetCheck(h, IDC_CMD_PARALLEL, BST_CHECKED);
      if (ok)
        Click(h, IDC_OK);
      else
        SendMessageA(h, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(run.nResult, ok ? 1 : 0);
    EXPECT_EQ(cmd.m_sTime, ok ? 77 : 5);
    EXPECT_EQ(cmd.m_bParallel, ok ? 1 : 0);
    EXPECT_EQ(cmd.m_sTimePerClone, 2);
  }
}

// Counts the state refreshes and tells which came before the dialog was initialised.
class cCountingLineMoveDlg : public cCmdLineMoveDlg {
 public:
  using cCmdLineMoveDlg::cCmdLineMoveDlg;
  // Counts first and then calls the base, so the dialog keeps its normal behaviour while being
  // watched.
  void UpdateCtrlStates() override {
    ++nCalls;
    if (!IsInitialised()) ++nEarly;
    cCmdLineMoveDlg::UpdateCtrlStates();
  }
  int nCalls = 0;
  int nEarly = 0;
};

// Filling the controls sends change notifications, which must be ignored until the dialog is
// ready; otherwise a refresh could read half-filled controls.
TEST(CmdDlgBase, NotificationsWhileTheControlsAreFilledRefreshNothing) {
  cEdCommand cmd;
  cmd.m_cKind = CMD_MOVE_STRAIGHT;
  NewShared(cmd.m_pMove);
  CMDEDITDATA edit;
  edit.lpCommand = &cmd;
  // Built directly and not through the chooser, which would create the ordinary class without the
  // counters. The kind and the settings object are therefore prepared by hand above.
  cCountingLineMoveDlg dlg(IDD_CMD_LINEMOVE, nullptr, 1, edit, nullptr, nullptr, 1);
  int atOpen = -1, early = -1;
  const int result = windriver::RunModal(&dlg, [&](HWND h) {
    // Taken before the paste, so it holds just the refreshes made while opening.
    atOpen = dlg.nCalls;
    early = dlg.nEarly;
    windriver::Paste(h, IDC_CMD_SPEED, "12");  // after initialisation a change refreshes
    Click(h, IDC_CANCEL);
  });
  EXPECT_EQ(result, 0);
  // That refresh runs inside the initialisation, before IsInitialised turns true, so it counts as
  // early. Both counters at 1 mean the notifications added none.
  EXPECT_EQ(early, 1) << "only the explicit refresh of the initialisation";
  EXPECT_EQ(atOpen, 1);
  EXPECT_GT(dlg.nCalls, 1);
}

}  // namespace
