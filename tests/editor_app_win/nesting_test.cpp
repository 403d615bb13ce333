// Windows that hide or disable the editor's others, opened inside one another as the
// editor opens them: each gives back what it took when it goes, and only that.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "common/hooks.h"
#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/core/editstate.h"
#include "editor/databases/databasewnd.h"
#include "editor/program/program.h"
#include "model/editconfig.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/win/windriver.h"

namespace {

// Visible and enabled, of every listed window that has one.
typedef std::map<HWND, std::pair<bool, bool>> WINDOWSTATES;

WINDOWSTATES ListedStates() {
  WINDOWSTATES s;
  auto add = [&s](HWND h) {
    if (h && IsWindow(h)) s[h] = {IsWindowVisible(h) != 0, IsWindowEnabled(h) != 0};
  };
  for (DLG_CLASS* d : EditorWindows().Dialogs()) add(d->GetHwnd());
  for (const cWindowList::SHEETENTRY& e : EditorWindows().Sheets()) add(e.lpSheet->GetHwnd());
  return s;
}

// Each window of before that still exists as it was; the names of those that are not.
std::string Differences(const WINDOWSTATES& before, const WINDOWSTATES& after) {
  std::string out;
  for (const auto& b : before) {
    auto a = after.find(b.first);
    if (a == after.end() || a->second == b.second) continue;
    char title[128] = "";
    GetWindowTextA(b.first, title, sizeof title);
    out += std::string(title) + (a->second.first ? " shown" : " hidden") + (a->second.second ? " enabled" : " disabled") +
           " (was" + (b.second.first ? " shown" : " hidden") + (b.second.second ? " enabled" : " disabled") + "); ";
  }
  return out;
}

// The states at the first box whose text holds part.
WINDOWSTATES g_atBox;
std::string g_boxPart;
bool g_bBoxSeen = false;
int AtBox(const char* lpText, const char*, unsigned int uType) {
  if (!g_bBoxSeen && std::string(lpText).find(g_boxPart) != std::string::npos) {
    g_bBoxSeen = true;
    g_atBox = ListedStates();
  }
  return (uType & 0xF) == MB_YESNO ? IDYES : IDOK;
}

void NestPress(HWND hSheet, int nButton) {
  SendMessageA(hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
  PostMessageA(hSheet, WM_NULL, 0, 0);
  editor_test::PumpEditor();
}

class WindowNesting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(m_project));
    m_lpOldBox = SetMessageBoxHook(AtBox);
    // A palette window the user has closed: none of the windows below may show it again.
    Command(ID_STAGE_VIEW_STAGE);
    ASSERT_FALSE(IsWindowVisible(cPaletteWnd::Slot(PALETTE_STAGE, PALETTE_BLOCK)->GetHwnd()));
  }
  void TearDown() override {
    SetMessageBoxHook(m_lpOldBox);
    editor_test::TakeDownEditor();
  }
  void Command(WORD wId) { SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, wId, 0); }

  editor_test::cProjectFolder m_project;
  MessageBoxHook m_lpOldBox = nullptr;
};

}  // namespace

// For each pair of windows that can stand inside one another: when the inner one goes,
// every window is as it was before it came; when the outer one goes, as before that.
TEST_F(WindowNesting, EachWindowGivesBackWhatItTookWhenItGoes) {
  struct STEP {
    const char* name;
    std::function<void()> open;   // the outer window
    std::function<void()> inner;  // the inner one comes and goes; nothing for none
    std::function<void()> close;  // the outer window
  };
  const HWND hStage = pCurStageWnd->GetHwnd();
  cPaletteWnd* palette = cPaletteWnd::Slot(PALETTE_COMMON, PALETTE_BLOCK);
  auto dataWindow = [palette] { return palette->DataWindow() ? palette->DataWindow()->GetHwnd() : nullptr; };
  auto databaseWindow = [] { return CurrentDatabaseWnd() ? CurrentDatabaseWnd()->GetHwnd() : nullptr; };
  auto worldMap = [] {
    const DLG_CLASS* w = pCurStageWnd->SubWindow(SUBWND_WORLDMAP);
    return w ? w->GetHwnd() : nullptr;
  };
  WINDOWSTATES beforeInner, afterInner;
  bool innerRan = false;
  const STEP steps[] = {
      {"new-stage dialog, its progress",
       // The progress goes before the box that tells of the missing palette file: the box
       // must find the others as the dialog left them, the stage window disabled under it.
       [&] {
         EditConfig().m_nNewStagePalette = 3;
         EditConfig().m_strNewStagePaletteFile = "data\\plt4\\missing.plt4";
         g_boxPart = "missing.plt4";
         g_bBoxSeen = false;
         windriver::cWhenOpen ok(
             [] {
               HWND h = GetActiveWindow();
               return h && GetDlgItem(h, IDC_NEWSTAGE_PALETTE) ? h : nullptr;
             },
             [&](HWND hDlg) {
               beforeInner = ListedStates();
               windriver::Click(hDlg, IDC_OK);
               afterInner = g_atBox;
               innerRan = g_bBoxSeen && !beforeInner.empty();
             });
         Command(ID_STAGE_NEW);  // runs until the dialog has closed
         EXPECT_TRUE(ok.Ran());
       },
       [] {}, [] {}},
      {"data window, a save's progress",
       [&] {
         palette->OpenEntryEditor(1);
         GetEditState().bStageModified = 1;
       },
       [&] {
         beforeInner = ListedStates();
         Command(ID_STAGE_SAVE);  // written under its progress window
         afterInner = ListedStates();
         innerRan = GetEditState().bStageModified == 0;
       },
       [&] { NestPress(dataWindow(), PSBTN_CANCEL); }},
      {"data window", [&] { palette->OpenEntryEditor(1); }, nullptr,
       [&] { NestPress(dataWindow(), PSBTN_CANCEL); }},
      // The world map's one disabling is given back once: the stage window stays
      // disabled under the data window that holds it too.
      {"data window, the world map", [&] { palette->OpenEntryEditor(1); },
       [&] {
         beforeInner = ListedStates();
         Command(ID_STAGE_WORLDMAP);
         editor_test::PumpEditor();
         innerRan = worldMap() != nullptr;
         if (worldMap()) SendMessageA(worldMap(), WM_CLOSE, 0, 0);
         editor_test::PumpEditor();
         afterInner = ListedStates();
         innerRan = innerRan && worldMap() == nullptr;
       },
       [&] { NestPress(dataWindow(), PSBTN_CANCEL); }},
      {"database window", [&] { Command(ID_STAGE_DATABASE); }, nullptr,
       [&] { NestPress(databaseWindow(), PSBTN_CANCEL); }},
      {"world map", [&] { Command(ID_STAGE_WORLDMAP); }, nullptr,
       [&] {
         SendMessageA(worldMap(), WM_CLOSE, 0, 0);
         editor_test::PumpEditor();
       }},
  };
  for (const STEP& s : steps) {
    SCOPED_TRACE(s.name);
    innerRan = false;
    const WINDOWSTATES beforeOuter = ListedStates();
    s.open();
    editor_test::PumpEditor();
    if (s.inner) {
      s.inner();  // for a modal outer window, open ran it through
      EXPECT_TRUE(innerRan);
      EXPECT_EQ(Differences(beforeInner, afterInner), "");
      EXPECT_FALSE(afterInner[hStage].second) << "the stage window under the outer one";
    }
    s.close();
    EXPECT_EQ(Differences(beforeOuter, ListedStates()), "");
    EXPECT_TRUE(IsWindowVisible(hStage));
    EXPECT_TRUE(IsWindowEnabled(hStage));
  }
}
