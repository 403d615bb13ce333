// While a question or a modal dialog of the editor is open, what is asked of any other of
// its windows (the stage window, a palette, a data window, the frame) is refused with the
// refusal's sound, whichever window it comes to first: no command runs, no second
// question or window opens, no file is written and no test play starts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/hooks.h"
#include "common/win/dialog.h"
#include "common/win/mesbox.h"
#include "common/win/propsheet.h"
#include "common/win/resid.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/gameprocess.h"
#include "editor/app/inputresid.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/controls/refusal.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

// Named: the unity batch puts its neighbours' anonymous namespaces beside this one.
namespace gate_test {

const char kStage[] = "data\\stg4\\c01-1.stg4_543";

std::string FileBytes(const char* lpPath) {
  std::string bytes;
  FILE* f = std::fopen(lpPath, "rb");
  if (!f) return bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

// What the requests under the question did.
struct UNDER {
  std::function<void()> requests;  // sent once the question is open
  bool bSent = false;
  int nBeeps = 0;
  std::vector<std::string> boxes;  // every box, the question itself first
};
UNDER g_under;
void CountBeep() { ++g_under.nBeeps; }

int AnswerNo(const char*, const char* lpCaption, unsigned int uType) {
  g_under.boxes.push_back(lpCaption);
  if (!g_under.bSent) {
    g_under.bSent = true;
    g_under.requests();
  }
  const unsigned kind = uType & 0xF;
  return kind == MB_YESNOCANCEL ? IDCANCEL : kind == MB_YESNO ? IDNO : IDOK;
}

// A box the idle tick opens (from a frame of its animation), over the stage window.
bool g_bIdleBoxShown = false;
void FrameWithABox(int) {
  if (g_bIdleBoxShown || !pCurStageWnd) return;
  g_bIdleBoxShown = true;
  MesBox(pCurStageWnd->GetHwnd(), "idle", "idle", MB_OK);
}
const IDLEANIMATION kBoxOnTheIdleTick = {[] { return 1; }, [] { return 1; }, FrameWithABox};

class WindowGate : public editor_test::cEditorOnFirstStage {};

TEST_F(WindowGate, UnderAnOpenQuestionEveryOtherWindowRefusesWhatIsAskedOfIt) {
  EditState& es = GetEditState();
  cEdStage& stage = GetCurrentStage();
  const HWND hStage = pCurStageWnd->GetHwnd();
  cPaletteWnd* palette = cPaletteWnd::Slot(PALETTE_COMMON, PALETTE_BLOCK);
  ASSERT_NE(palette, nullptr);
  const HWND hPalette = palette->GetHwnd();
  ASSERT_NE(hPalette, nullptr);

  // A placed block's data window open, from a double right click on its cell.
  int cx = -1, cy = -1;
  for (int y = 0; y < stage.m_nHeight && cx < 0; ++y)
    for (int x = 0; x < stage.m_nWidth; ++x)
      if (std::as_const(stage.m_vBlocks)[stage.CellIndex(x, y)].m_sGraphic != 0 && x >= pCurStageWnd->ScrollX() &&
          y >= pCurStageWnd->ScrollY() && (x - pCurStageWnd->ScrollX()) * 32 < pCurStageWnd->ViewWidth() &&
          (y - pCurStageWnd->ScrollY()) * 32 < pCurStageWnd->ViewHeight()) {
        cx = x, cy = y;
        break;
      }
  ASSERT_GE(cx, 0) << "a block in view";
  const POINT o = pCurStageWnd->GetClientOrigin();
  const LPARAM onCell = MAKELPARAM(o.x + (cx - pCurStageWnd->ScrollX()) * 32 + 16,
                                   o.y + (cy - pCurStageWnd->ScrollY()) * 32 + 16);
  SendMessageA(hStage, WM_RBUTTONDOWN, MK_RBUTTON, onCell);
  SendMessageA(hStage, WM_RBUTTONUP, 0, onCell);
  SendMessageA(hStage, WM_RBUTTONDBLCLK, MK_RBUTTON, onCell);
  SendMessageA(hStage, WM_RBUTTONUP, 0, onCell);
  editor_test::PumpEditor();
  cPaletteWnd* cellPalette = cPaletteWnd::Slot(PALETTE_STAGE, PALETTE_BLOCK);
  ASSERT_NE(cellPalette, nullptr);
  ASSERT_NE(cellPalette->DataWindow(), nullptr);
  const HWND hData = cellPalette->DataWindow()->GetHwnd();
  ASSERT_TRUE(IsWindow(hData));
  const HWND hDataPage = reinterpret_cast<HWND>(SendMessageA(hData, PSM_GETCURRENTPAGEHWND, 0, 0));
  ASSERT_NE(hDataPage, nullptr);

  // Every request a person could make of the other windows, each to be refused once.
  const struct {
    const char* lpWhat;
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
  } requests[] = {
      {"F5 on the stage window", hStage, WM_KEYDOWN, VK_F5},
      {"F5 through the keyboard hook", hStage, WM_HOTKEY_FROM_HOOK, VK_F5},
      {"test play", hStage, WM_COMMAND, ID_STAGE_TESTPLAY_KEY},
      {"Ctrl+S", hStage, WM_COMMAND, ID_STAGE_SAVE_KEY},
      {"Ctrl+Z", hStage, WM_COMMAND, ID_STAGE_UNDO_KEY},
      {"clear", hStage, WM_COMMAND, ID_STAGE_CLEAR_ALL},
      {"the stage window's close", hStage, WM_CLOSE, 0},
      {"Alt+F4 on the stage window", hStage, WM_SYSCOMMAND, SC_CLOSE},
      {"a click on the stage window", hStage, WM_MOUSEACTIVATE, 0},
      {"F5 on a palette", hPalette, WM_KEYDOWN, VK_F5},
      {"Ctrl+S on a palette", hPalette, WM_COMMAND, ID_STAGE_SAVE_KEY},
      {"Ctrl+Z on a palette", hPalette, WM_COMMAND, ID_STAGE_UNDO_KEY},
      {"the palette's menu: count", hPalette, WM_COMMAND, ID_PALETTE_COUNT},
      {"a right click on a palette", hPalette, WM_RBUTTONDOWN, MK_RBUTTON},
      {"a palette's close", hPalette, WM_CLOSE, 0},
      {"the data window's OK", hData, WM_COMMAND, IDOK},
      {"the data window's close", hData, WM_CLOSE, 0},
      {"a key on the data window's page", hDataPage, WM_KEYDOWN, VK_F5},
      {"the frame's close", hMainWnd, WM_CLOSE, 0},
      {"the frame's close from the task bar", hMainWnd, WM_SYSCOMMAND, SC_CLOSE},
  };
  std::vector<std::string> unrefused;
  auto sendAll = [&] {
    for (const auto& r : requests) {
      const int before = g_under.nBeeps;
      SendMessageA(r.hWnd, r.uMsg, r.wParam, 0);
      if (r.uMsg == WM_RBUTTONDOWN) SendMessageA(r.hWnd, WM_RBUTTONUP, 0, 0);
      if (g_under.nBeeps != before + 1) unrefused.push_back(r.lpWhat);
    }
    // What the question's own loop would take meanwhile.
    editor_test::PumpEditor();
  };

  const struct {
    const char* lpName;
    std::function<void()> open;
  } questions[] = {
      {"the close's save question", [&] { SendMessageA(hStage, WM_CLOSE, 0, 0); }},
      {"the exit question", [&] { SendMessageA(hMainWnd, WM_CLOSE, 0, 0); }},
      {"the palette's count dialog",
       [&] {
         windriver::cWhenOpen count([] { return FindWindowA(nullptr, "データ数"); },
                                    [&](HWND h) {
                                      g_under.bSent = true;
                                      g_under.boxes.push_back("データ数");
                                      sendAll();
                                      windriver::Click(h, IDC_CANCEL);
                                      if (IsWindow(h)) SendMessageA(h, WM_CLOSE, 0, 0);
                                    });
         SendMessageA(hPalette, WM_COMMAND, ID_PALETTE_COUNT, 0);
         EXPECT_TRUE(count.Ran());
       }},
      {"a box of the idle tick",
       [&] {
         g_bIdleBoxShown = false;
         const IDLEANIMATION* lpOld = SetIdleAnimation(&kBoxOnTheIdleTick);
         // The tick paces itself: its frame comes on one of the next.
         EXPECT_TRUE(testing_support::WaitUntil([] {
           IdleTick();
           return g_bIdleBoxShown;
         }));
         SetIdleAnimation(lpOld);
       }},
  };
  const std::string stageBytes = FileBytes(kStage);
  ASSERT_FALSE(stageBytes.empty());
  for (const auto& q : questions) {
    SCOPED_TRACE(q.lpName);
    // A change drawn, not saved: the close asks about it.
    stage.m_vBlocks.At(stage.CellIndex(cx, cy)).m_sGraphic = 1;
    es.bStageModified = 1;
    const int undoSteps = es.Undo.UndoCount();
    const int paletteCount = palette->GetCount();
    g_under = UNDER();
    g_under.requests = sendAll;
    unrefused.clear();
    {
      testing_support::cScopedHook<MessageBoxHook> boxes(SetMessageBoxHook, AnswerNo);
      testing_support::cScopedHook<RefusalBeepHook> beeps(SetRefusalBeepHook, CountBeep);
      q.open();
    }
    ASSERT_TRUE(g_under.bSent);
    EXPECT_EQ(unrefused, std::vector<std::string>{}) << "each refused with one sound";
    EXPECT_EQ(g_under.boxes.size(), 1u) << "no question over the open one: " << g_under.boxes.back();
    EXPECT_EQ(FileBytes(kStage), stageBytes) << "no file written";
    EXPECT_FALSE(es.TestPlay.bRunning);
    EXPECT_EQ(GameProcess(), nullptr) << "no test play started";
    EXPECT_EQ(es.Undo.UndoCount(), undoSteps);
    EXPECT_EQ(es.bStageModified, 1);
    EXPECT_EQ(std::as_const(stage.m_vBlocks)[stage.CellIndex(cx, cy)].m_sGraphic, 1) << "the change kept";
    EXPECT_EQ(palette->GetCount(), paletteCount);
    EXPECT_TRUE(IsWindow(hStage));
    EXPECT_TRUE(IsWindow(hPalette));
    EXPECT_TRUE(IsWindow(hData)) << "the data window stays";
    EXPECT_TRUE(IsWindow(hMainWnd));
    EXPECT_EQ(pCurStageWnd->GetHwnd(), hStage);
    // Once the question is answered, the windows take requests again.
    const int beeps = g_under.nBeeps;
    SendMessageA(hStage, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(g_under.nBeeps, beeps);
  }
  es.bStageModified = 0;
}

}  // namespace gate_test
