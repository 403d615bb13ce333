// The edit and stage option dialogs through their real procedures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/core/settingrules.h"
#include "editor/databases/editoptiondlg.h"
#include "editor/databases/editoptionresid.h"
#include "editor/databases/stageoptiondlg.h"
#include "editor/databases/stageoptionresid.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

namespace {

// Drives the stage option and edit option dialogs modally and checks the result code, what is left
// in the stage and edit state, and the error boxes reported. StageOptions sets up a 512 by 512
// stage with a two-step undo history; Run opens the dialog over both, lets a callback work the
// controls and then clicks a button. The free memory that the undo check sees comes from g_optFree
// while a scoped hook has OptionFreeBytes installed. The disabled tests open the same dialogs to
// save a picture.
unsigned long long g_optFree = 0;
unsigned long long OptionFreeBytes() { return g_optFree; }

class StageOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    st.Init();
    ASSERT_TRUE(st.SetSize(512, 512, 0, 0));
    // Set before AllocUndo, which takes the capacity of the history from this count.
    st.m_nUndoCount = 2;
    es.AllocUndo(st);
    ASSERT_EQ(es.Undo.Capacity(), 2);
  }
  // Runs the dialog; act works it before the button (0: none, the dialog ends with 0).
  int Run(const std::function<void(HWND)>& act, WORD wButton) {
    cStageOptionDlg dlg(nullptr, nullptr, es, st);
    bool opened = false;
    const int r = windriver::RunModal(&dlg, [&](HWND h) {
      act(h);
      if (wButton) windriver::Click(h, wButton);
    }, &opened);
    EXPECT_TRUE(opened);
    return r;
  }
  cEdStage st;
  EditState es;
};

TEST_F(StageOptions, OkMarksTheStageModifiedAndStoresTheWheelDirectionCancelNeither) {
  struct {
    int wheel;
    WORD button;
    int result, modified, direction;
  } cases[] = {
      {-1, IDC_OK, 1, 1, 0},          // OK without a change still marks the stage
      {1, IDC_OK, 1, 1, 1},           // "垂直方向"
      {1, IDC_CANCEL, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "wheel " << c.wheel << " button " << c.button);
    // The cases share one fixture, so both fields start again at 0; a mark left by an OK case
    // would spoil the Cancel case.
    es.bStageModified = 0;
    st.m_nDirection = 0;
    std::vector<std::string> rows;
    EXPECT_EQ(Run([&](HWND h) {
      rows.clear();
      const int n = static_cast<int>(SendDlgItemMessageA(h, IDC_STAGEOPT_WHEEL, CB_GETCOUNT, 0, 0));
      EXPECT_EQ(n, 2);
      if (c.wheel >= 0) windriver::ChooseItem(h, IDC_STAGEOPT_WHEEL, c.wheel);
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_STAGEOPT_BITMAP)));
    }, c.button), c.result);
    EXPECT_EQ(es.bStageModified, c.modified);
    EXPECT_EQ(st.m_nDirection, c.direction);
    EXPECT_EQ(st.m_nUndoCount, 2);
  }
}

TEST_F(StageOptions, TheUndoCountAgainstTheFreeMemory) {
  // The size of one snapshot of this stage, so that free memory can be given in steps: one byte
  // short of six steps refuses a count of 5, while eleven steps allow it.
  const unsigned long long step = cUndoHistory::GetSnapshotSize(512, 512);
  struct {
    const char* typed;
    unsigned long long free;
    int count, capacity;
    bool box;
  } cases[] = {
      {"5", 6 * step - 1, 2, 2, true},   // refused: the old count and history stay
      {"5", 11 * step, 5, 5, false},
      {"1", 0, 0, 0, false},             // lowering always re-allocates; no room keeps none
      {"1", ~0ull, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " with " << c.free);
    {
      // The two-step starting history is allocated with no source set; the case's own free figure
      // is installed only after this block.
      testing_support::cScopedHook<FREEMEMORYSOURCE> none(SetFreeMemorySource, nullptr);
      st.m_nUndoCount = 2;
      es.AllocUndo(st);
    }
    testing_support::ReportCapture boxes;
    g_optFree = c.free;
    testing_support::cScopedHook<FREEMEMORYSOURCE> mem(SetFreeMemorySource, OptionFreeBytes);
    // OK returns 1 in every case, even where the new count is refused with an error box.
    EXPECT_EQ(Run([&](HWND h) {
      EXPECT_EQ(windriver::Text(h, IDC_STAGEOPT_UNDO), "2");
      windriver::Paste(h, IDC_STAGEOPT_UNDO, c.typed);
    }, IDC_OK), 1);
    EXPECT_EQ(st.m_nUndoCount, c.count);
    EXPECT_EQ(es.Undo.Capacity(), c.capacity);
    const std::vector<std::string> want =
        c.box ? std::vector<std::string>{std::string("エラー|") + kUndoMemoryMessage} : std::vector<std::string>{};
    EXPECT_EQ(boxes.Boxes(), want);
  }
}

TEST(EditOptions, OkAndCancelAndTheCloseBoxEndTheDialog) {
  struct {
    UINT msg;
    WPARAM w;
    int result;
  } cases[] = {{WM_COMMAND, IDC_OK, 1}, {WM_COMMAND, IDC_CANCEL, 0}, {WM_CLOSE, 0, 0}};
  for (const auto& c : cases) {
    cEditOptionDlg dlg(nullptr, nullptr);
    bool opened = false;
    EXPECT_EQ(windriver::RunModal(&dlg, [&](HWND h) {
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_EDITOPT_BITMAP)));
      // Sent rather than posted, so the dialog has dealt with the message before its visibility is
      // checked.
      SendMessageA(h, c.msg, c.w, 0);
      // Ended here, not by the driver leaving it open.
      EXPECT_FALSE(IsWindowVisible(h));
    }, &opened), c.result);
    EXPECT_TRUE(opened);
  }
}

// The window settled on the screen and written to the picture KORVANE_SHOT names.
void ShootOptionDialog(HWND h) {
  const char* path = std::getenv("KORVANE_SHOT");
  // ASSERT_NE leaves the function with a plain return, so this helper has to return void.
  ASSERT_NE(path, nullptr);
  SetWindowPos(h, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  // Ten rounds of emptying the queue, repainting and waiting 50 ms give the controls about half a
  // second to finish drawing.
  for (int i = 0; i < 10; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Sleep(50);
  }
  EXPECT_TRUE(windriver::SaveWindowBmp(h, path));
}

TEST_F(StageOptions, DISABLED_Screenshot) {
  st.m_nUndoCount = 3;
  st.m_nDirection = 1;
  Run(ShootOptionDialog, 0);
}

TEST(EditOptions, DISABLED_Screenshot) {
  cEditOptionDlg dlg(nullptr, nullptr);
  windriver::RunModal(&dlg, ShootOptionDialog);
}

}  // namespace
