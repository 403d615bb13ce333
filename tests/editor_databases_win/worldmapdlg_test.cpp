// The world map's event palette, event dialog and settings dialog through their real
// openers and procedures on a sample copy; boxes and inner inputs answered by script.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/app/stagewnd.h"
#include "editor/controls/listresid.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/databases/mappalette.h"
#include "editor/databases/worldevent.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapwnd.h"
#include "tests/common/bmp_maker.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;
using windriver::cWhenOpen;

namespace {

// A modal window of this caption, owned by this thread.
HWND FindCaption(const char* lpCaption) {
  // The title is matched whatever the window's class. A window not yet visible counts as absent,
  // so a script does not answer a dialog before it is shown.
  HWND h = FindWindowA(nullptr, lpCaption);
  return h && IsWindowVisible(h) ? h : nullptr;
}

// Each test prepares the project's map in memory, then opens the world map window or builds the
// event dialog directly. Modal windows are answered by a script given beforehand, because the call
// that opens one does not return until it is closed.
class WorldMapDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameClass(GetModuleHandleA(nullptr));
    SubWindowCreators()[SUBWND_WORLDMAP] = RunWorldMapWnd;
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
  }
  cWorldMapWnd* Open() {
    SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_WORLDMAP, 0);
    DLG_CLASS* w = pCurStageWnd->SubWindow(SUBWND_WORLDMAP);
    // The sub-window object may exist without a window, so both are checked before the cast and
    // callers get null in either case.
    return w && w->GetHwnd() ? static_cast<cWorldMapWnd*>(w) : nullptr;
  }
  void Close(cWorldMapWnd* w) {
    // The flag is cleared first, so the close meets a map with no unsaved changes. It also gives
    // the next opening in a loop a flag of 0 to start from.
    GetEditState().bWorldMapModified = 0;
    SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  }
  cEventPaletteWnd* EventMode(cWorldMapWnd* w) {
    SendMessageA(w->GetHwnd(), WM_COMMAND, ID_WM_MODE_EVENT, 0);
    return w->EventPalette();
  }
  // This is the project's own map, not a copy: what a test sets here is what the window shows, and
  // what the window edits is read back here.
  cEdWorldMap& Map() { return EditorProject().WorldMap; }
  void ClickCell(cWorldMapWnd* w, int cx, int cy) {
    const POINT o = w->GetClientOrigin();
    // A cell is 32 pixels wide and 16 more aims at its middle. Without scrolling, cell (2, 2) is
    // hit 80 pixels right of and below the client origin. Down and up share one point, so the
    // click is no drag.
    const LPARAM at = MAKELPARAM(o.x + (cx - w->ScrollX()) * 32 + 16, o.y + (cy - w->ScrollY()) * 32 + 16);
    SendMessageA(w->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(w->GetHwnd(), WM_LBUTTONUP, 0, at);
  }
  void Templates(std::initializer_list<const char*> names) {
    // The palette is replaced, not added to, with one default event for each name. Call it before
    // Open, so the palette window fills its list from the new templates.
    Map().m_vPalette.clear();
    for (const char* n : names) {
      cEdWorldEvent ev;
      ev.m_strName.Set(n);
      Map().m_vPalette.push_back(ev);
    }
  }

  // Declared as members so that the copy and the box script exist before SetUp starts the editor
  // and last until after the test body.
  cProjectFolder m_project;
  cBoxScript m_boxes;
};

TEST_F(WorldMapDialogs, NoSelectedTemplateStopsPlacing) {
  Templates({"a", "b"});
  // With both editing options off, the click is expected to place the template directly, with no
  // event dialog waiting for an answer.
  EditConfig().m_bEventEditBeforePlace = 0;
  EditConfig().m_bEventEditPlaced = 0;
  Map().m_vEvents.clear();
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  cEventPaletteWnd* p = EventMode(w);
  ASSERT_NE(p, nullptr);
  const HWND h = p->GetHwnd();
  EXPECT_EQ(windriver::Rows(h, IDC_EVPAL_LIST).size(), 3u);  // two templates and the trailing row
  windriver::SelectRows(h, IDC_EVPAL_LIST, {1}, 1);
  EXPECT_EQ(GetWorldMapEdit().nPaletteIndex, 1);
  EXPECT_EQ(GetWorldMapEdit().nBrushWidth, 1);
  ClickCell(w, 2, 2);
  ASSERT_NE(Map().FindEvent(2, 2), nullptr);
  EXPECT_STREQ(Map().FindEvent(2, 2)->m_strName.GetStr(), "b");
  // An empty selection must reset the index to -1 and the brush to 0 x 0. If the old values
  // stayed, the next click would place "b" again.
  windriver::SelectRows(h, IDC_EVPAL_LIST, {}, 0);
  EXPECT_EQ(GetWorldMapEdit().nPaletteIndex, -1);
  EXPECT_EQ(GetWorldMapEdit().nBrushWidth, 0);
  EXPECT_EQ(GetWorldMapEdit().nBrushHeight, 0);
  ClickCell(w, 4, 4);
  EXPECT_EQ(Map().FindEvent(4, 4), nullptr);
  // The one event left is that of cell (2, 2), so the second click neither added nor removed
  // anything.
  EXPECT_EQ(Map().m_vEvents.Size(), 1);
  Close(w);
}

TEST_F(WorldMapDialogs, DataCountOneKeepsTheFirstTemplate) {
  Templates({"first", "second", "third"});
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  cEventPaletteWnd* p = EventMode(w);
  ASSERT_NE(p, nullptr);
  // The starting text differs from the empty string the check expects, so the test also fails when
  // the input never opens.
  std::string centring = "not opened";
  // Set up before the click: the button opens a modal input, and Click returns only when that is
  // closed.
  cWhenOpen answer([] { return FindCaption("データ数"); },
                   [&](HWND h) {
                     centring = windriver::CentringFault(h, GetDlgItem(p->GetHwnd(), IDC_EVPAL_COUNT));
                     SetDlgItemTextA(h, 1003, "1");
                     // The notification is sent by hand after the text is set, so the input hears
                     // of the change before the command that ends it.
                     SendMessageA(h, WM_COMMAND, MAKEWPARAM(1003, EN_UPDATE), 0);
                     SendMessageA(h, WM_COMMAND, 1000, 0);
                   });
  windriver::Click(p->GetHwnd(), IDC_EVPAL_COUNT);
  EXPECT_TRUE(answer.Ran());
  EXPECT_EQ(centring, "");  // centred on the button that opened it
  // Shrinking from three to one drops templates from the end. The list then has two rows, the
  // template and the trailing row.
  ASSERT_EQ(Map().m_vPalette.Size(), 1);
  EXPECT_STREQ(Map().m_vPalette.At(0).m_strName.GetStr(), "first");
  EXPECT_EQ(windriver::Rows(p->GetHwnd(), IDC_EVPAL_LIST).size(), 2u);
  Close(w);
}

// One copy serves both: a template copied in the palette pastes on the map, and an event
// copied or cut on the map pastes into the palette, whatever the list copied before.
TEST_F(WorldMapDialogs, CopiesPassBetweenThePaletteAndTheMap) {
  Templates({"first", "second"});
  EditConfig().m_bEventAutoWorld = 0;
  Map().m_vEvents.clear();
  cEdWorldEvent placed;
  placed.m_strName.Set("placed");
  // One local serves both cells, so SetEvent has to keep a copy: renaming it to "other" must not
  // touch the event on (2, 2), which is pasted as "placed" further down.
  Map().SetEvent(placed, 2, 2);
  placed.m_strName.Set("other");
  Map().SetEvent(placed, 4, 4);
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  cEventPaletteWnd* p = EventMode(w);
  ASSERT_NE(p, nullptr);
  const HWND h = p->GetHwnd();
  windriver::SelectRows(h, IDC_EVPAL_LIST, {1}, 1);
  // The shortcut's command goes to the palette window, so the list is given the focus it would
  // have when the key is pressed.
  SetFocus(GetDlgItem(h, IDC_EVPAL_LIST));
  SendMessageA(h, WM_COMMAND, ID_LIST1_COPY, 0);
  EXPECT_EQ(GetWorldMapEdit().bClipValid, 1);
  const POINT o = w->GetClientOrigin();
  auto menuCommand = [&](int cx, int cy, int nId) {
    // The command carries no position; the mouse move supplies the cell. Cell (6, 3) becomes 197
    // right and 101 down from the origin. Scrolling is not taken off here, so the view must stand
    // at its top left corner. PrepareContextMenu does the menu's groundwork without showing a menu
    // that would wait for a choice.
    SendMessageA(w->GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(o.x + cx * 32 + 5, o.y + cy * 32 + 5));
    w->PrepareContextMenu();
    SendMessageA(w->GetHwnd(), WM_COMMAND, nId, 0);
  };
  menuCommand(6, 3, ID_WM_PASTE);
  ASSERT_NE(Map().FindEvent(6, 3), nullptr);
  EXPECT_STREQ(Map().FindEvent(6, 3)->m_strName.GetStr(), "second");

  auto names = [&] {
    std::vector<std::string> out;
    for (const cEdWorldEvent& ev : Map().m_vPalette) out.push_back(ev.m_strName.GetStr());
    return out;
  };
  // Copied on the map, Ctrl+V in the list.
  menuCommand(2, 2, ID_WM_COPY);
  // A paste goes in before the selected row, so with row 0 selected "placed" comes ahead of
  // "first".
  windriver::SelectRows(h, IDC_EVPAL_LIST, {0}, 0);
  SetFocus(GetDlgItem(h, IDC_EVPAL_LIST));
  SendMessageA(h, WM_COMMAND, ID_LIST1_PASTE, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"placed", "first", "second"}));
  // Cut on the map, "貼り付け" of the list's menu.
  menuCommand(4, 4, ID_WM_CUT);
  EXPECT_EQ(Map().FindEvent(4, 4), nullptr);
  // Three templates fill rows 0 to 2, so row 3 is the trailing row and the paste appends. Five
  // rows then remain: four templates and the trailing row.
  windriver::SelectRows(h, IDC_EVPAL_LIST, {3}, 3);
  SendMessageA(h, WM_COMMAND, ID_LIST1_MENU_PASTE, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"placed", "first", "second", "other"}));
  EXPECT_EQ(windriver::Rows(h, IDC_EVPAL_LIST).size(), 5u);
  Close(w);
}

TEST_F(WorldMapDialogs, TheOptionsAreKeptAtOnceAndSurviveAReopening) {
  const WORD boxes[] = {IDC_EVPAL_EDIT_PLACED, IDC_EVPAL_EDIT_BEFORE, IDC_EVPAL_AUTO_WORLD};
  // On first, then off: whatever the options were before, the second pass has to change all three
  // boxes.
  for (int state : {1, 0}) {
    SCOPED_TRACE(state);
    cWorldMapWnd* w = Open();
    ASSERT_NE(w, nullptr);
    cEventPaletteWnd* p = EventMode(w);
    ASSERT_NE(p, nullptr);
    for (WORD id : boxes) windriver::SetCheck(p->GetHwnd(), id, state);
    // The file is read into a fresh object while the window is still open, so the values must have
    // been written by the clicks and not by the closing.
    cEdEditConfig file;
    ASSERT_TRUE(file.Load("e_data\\EditConfig.dat"));
    EXPECT_EQ(file.m_bEventEditPlaced, state);
    EXPECT_EQ(file.m_bEventEditBeforePlace, state);
    EXPECT_EQ(file.m_bEventAutoWorld, state);
    Close(w);
    // The reopened palette has to set its boxes from the kept options, which the window just
    // closed can no longer supply.
    w = Open();
    ASSERT_NE(w, nullptr);
    p = EventMode(w);
    ASSERT_NE(p, nullptr);
    for (WORD id : boxes)
      EXPECT_EQ(IsDlgButtonChecked(p->GetHwnd(), id), static_cast<UINT>(state)) << id;
    Close(w);
  }
}

TEST_F(WorldMapDialogs, RoadAndWallClearTheNumberAndLockTheWorldFields) {
  const struct {
    int nType;
    int nWorldAfter;
    BOOL bEnabled;
  } cases[] = {{1, 0, FALSE}, {2, 0, FALSE}, {0, 5, TRUE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nType);
    cEdWorldEvent ev;
    ev.m_vEntries.At(0).m_nWorld = 5;
    cWorldEventDlg dlg(nullptr, &EditorWindows(), &ev, EditorProject().vCommonVarNames, 2);
    // -1 is neither TRUE nor FALSE, so a script that never ran cannot match a case.
    BOOL enabled = -1;
    std::string row;
    const int result = windriver::RunModal(&dlg, [&](HWND h) {
      windriver::ChooseItem(h, IDC_WEV_TYPE, c.nType);
      enabled = IsWindowEnabled(GetDlgItem(h, IDC_WEV_WORLD));
      // Read before OK, so the page's row must already show the new number. The event itself is
      // checked only after the dialog has returned.
      row = windriver::Rows(h, IDC_WEV_PAGES).at(0);
      windriver::Click(h, IDC_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(enabled, c.bEnabled);
    EXPECT_NE(row.find("ワールド番号 " + std::to_string(c.nWorldAfter)), std::string::npos) << row;
    EXPECT_EQ(ev.m_vEntries.At(0).m_nType, c.nType);
    EXPECT_EQ(ev.m_vEntries.At(0).m_nWorld, c.nWorldAfter);
  }
}

TEST_F(WorldMapDialogs, CancelAfterInsertingPagesLeavesTheEvent) {
  cEdWorldEvent ev;
  ev.m_strName.Set("kept");
  ev.m_vEntries.At(0).m_nWorld = 7;
  cWorldEventDlg dlg(nullptr, &EditorWindows(), &ev, EditorProject().vCommonVarNames, 2);
  size_t rows = 0;
  const int result = windriver::RunModal(&dlg, [&](HWND h) {
    // The event has one entry, so two inserts make three pages in the dialog. After cancel the
    // event must still have its one entry, so the dialog may not write to it before OK.
    windriver::Click(h, IDC_WEV_INSERT);
    windriver::Click(h, IDC_WEV_INSERT);
    windriver::Paste(h, IDC_WEV_NAME, "changed");
    rows = windriver::Rows(h, IDC_WEV_PAGES).size();
    windriver::Click(h, IDC_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(rows, 4u);  // three pages and the trailing row
  EXPECT_STREQ(ev.m_strName.GetStr(), "kept");
  ASSERT_EQ(ev.m_vEntries.Size(), 1);
  EXPECT_EQ(ev.m_vEntries.At(0).m_nWorld, 7);
}

TEST_F(WorldMapDialogs, ARenameIsSavedDespiteCancel) {
  cVarNameList& names = EditorProject().vCommonVarNames;
  // Variable 3 is used below, so the list must hold at least four names.
  ASSERT_GT(names.Size(), 3);
  cEdWorldEvent ev;
  ev.m_vEntries.At(0).m_nVariable = 3;
  cWorldEventDlg dlg(nullptr, &EditorWindows(), &ev, names, 2);
  std::string item, centring = "not opened";
  windriver::RunModal(&dlg, [&](HWND h) {
    // The inner script is set up while the outer one runs: the rename input is a second modal
    // window above the event dialog. Click returns once it is closed, so the text read afterwards
    // is the renamed one.
    cWhenOpen answer([] { return FindCaption("変数名の入力"); },
                     [&](HWND in) {
                       centring = windriver::CentringFault(in, GetDlgItem(h, IDC_WEV_RENAME));
                       SetDlgItemTextA(in, 1003, "gate");
                       SendMessageA(in, WM_COMMAND, MAKEWPARAM(1003, EN_UPDATE), 0);
                       SendMessageA(in, WM_COMMAND, 1000, 0);
                     });
    windriver::Click(h, IDC_WEV_RENAME);
    char text[64] = "";
    GetDlgItemTextA(h, IDC_WEV_VARIABLE, text, sizeof text);
    item = text;
    windriver::Click(h, IDC_CANCEL);
  });
  // The field shows the variable's number in three digits and then its name.
  EXPECT_EQ(item, "003 gate");
  EXPECT_EQ(centring, "");  // centred on the button that opened it
  // A fresh list loaded from the file shows that the name was saved to disk, not merely changed in
  // memory, although the event dialog ended with cancel.
  cVarNameList file;
  ASSERT_TRUE(LoadVarNameList(file, "data\\GValInfo.dat"));
  ASSERT_GT(file.Size(), 3);
  EXPECT_STREQ(file.At(3).m_strName.GetStr(), "gate");
  EXPECT_EQ(ev.m_vEntries.At(0).m_nVariable, 3);
}

TEST_F(WorldMapDialogs, SettingsShrinkTheMapOrLeaveItOnCancel) {
  const struct {
    const char* lpName;
    bool bOk;
    int nWidth, nHeight, nStartX, nStartY, nEvents;
  } cases[] = {
      {"OK shrinks", true, 20, 15, 19, 14, 1},
      {"Cancel leaves", false, 40, 30, 35, 25, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    // The size, start and events are set anew for each case, because the OK case leaves a smaller
    // map behind.
    ASSERT_TRUE(Map().SetSize(40, 30));
    Map().m_nStartX = 35;
    Map().m_nStartY = 25;
    Map().m_vEvents.clear();
    cEdWorldEvent ev;
    Map().SetEvent(ev, 30, 20);
    Map().SetEvent(ev, 3, 2);
    cWorldMapWnd* w = Open();
    ASSERT_NE(w, nullptr);
    const bool ok = c.bOk;
    cWhenOpen act([] { return FindCaption("ワールドマップの設定"); },
                  [ok](HWND h) {
                    windriver::Paste(h, IDC_WMS_WIDTH, "20");
                    windriver::Paste(h, IDC_WMS_HEIGHT, "15");
                    windriver::Click(h, ok ? IDC_OK : IDC_CANCEL);
                  });
    SendMessageA(w->GetHwnd(), WM_COMMAND, ID_WM_SETTINGS, 0);
    EXPECT_TRUE(act.Ran());
    EXPECT_EQ(Map().m_nWidth, c.nWidth);
    EXPECT_EQ(Map().m_nHeight, c.nHeight);
    EXPECT_EQ(Map().m_nStartX, c.nStartX);
    EXPECT_EQ(Map().m_nStartY, c.nStartY);
    EXPECT_EQ(Map().m_vEvents.Size(), c.nEvents);
    // Only OK may mark the map as modified. The check for 0 relies on Close having cleared the
    // flag at the end of the case before.
    EXPECT_EQ(GetEditState().bWorldMapModified, c.bOk ? 1 : 0);
    EXPECT_TRUE(IsWindowVisible(w->GetHwnd()));
    Close(w);
  }
}

// A background name a byte longer than a path may be is not read: cut to fit, "x...x.bmpx"
// would load "x...x.bmp", another picture.
TEST_F(WorldMapDialogs, ABackgroundNameLongerThanAPathIsNeverCutIntoAnother) {
  testing_support::TempDir dir;
  // A path holds MAX_PATH - 1 characters, 259, and the terminator. With a folder part of 60
  // characters, 199 remain for the name: 195 times "x" and ".bmp". The file written is thus as
  // long as a path may be, and the typed name with one more "x" is 260 characters.
  const size_t room = MAX_PATH - 1 - dir.File("").size();
  ASSERT_GT(room, 8u);
  const std::string other = dir.File(std::string(room - 4, 'x') + ".bmp");
  // The picture is 3 pixels wide, so a wrong load would show in the background bitmap's width.
  testing_support::WriteFile(other, bmp_maker::Make(3, 5, 8, false, [](int, int) { return 1; }));
  const std::string typed = other + "x";
  ASSERT_EQ(typed.size(), static_cast<size_t>(MAX_PATH));
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  cWhenOpen act([] { return FindCaption("ワールドマップの設定"); },
                [&typed](HWND h) {
                  windriver::Paste(h, IDC_WMS_IMAGE, typed.c_str());
                  windriver::Click(h, IDC_OK);
                });
  SendMessageA(w->GetHwnd(), WM_COMMAND, ID_WM_SETTINGS, 0);
  EXPECT_TRUE(act.Ran());
  // The name is kept in full although the picture is not read, and the box names it in full too.
  EXPECT_EQ(std::string(Map().m_strBackImage.GetStr()), typed);
  EXPECT_NE(EditorBitmaps().At(EBMP_WORLD_BACK).GetWidth(), 3);
  EXPECT_TRUE(m_boxes.Shown(typed + " が読み込めません！"));
  Close(w);
}

// The hook is a plain function and can capture nothing, so each case passes its answer through
// this variable.
int g_insertAnswer = 0;
// Takes the event dialog's place. It renames the event whatever it answers, so with 0 the test
// sees whether an event already changed is taken out again.
int AnswerInsertedTemplate(DLG_CLASS*, cEdWorldEvent& ev) {
  ev.m_strName.Set("inserted");
  return g_insertAnswer;
}

TEST_F(WorldMapDialogs, AnInsertedTemplateStaysOnlyWithOK) {
  const struct {
    int nAnswer;
    std::vector<std::string> names;
  } cases[] = {{0, {"a", "b"}}, {1, {"a", "inserted", "b"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nAnswer);
    Templates({"a", "b"});
    g_insertAnswer = c.nAnswer;
    // Installed before the insert button is clicked, so that no real dialog opens and waits for
    // input.
    testing_support::cScopedHook<WORLDEVENTEDITOR> editor(cWorldMapWnd::SetEventEditor, AnswerInsertedTemplate);
    cWorldMapWnd* w = Open();
    ASSERT_NE(w, nullptr);
    cEventPaletteWnd* p = EventMode(w);
    ASSERT_NE(p, nullptr);
    // Row 1 is "b", so the new template has to land between the two.
    windriver::SelectRows(p->GetHwnd(), IDC_EVPAL_LIST, {1}, 1);
    windriver::Click(p->GetHwnd(), IDC_EVPAL_INSERT);
    ASSERT_EQ(Map().m_vPalette.Size(), static_cast<int>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i)
      EXPECT_STREQ(Map().m_vPalette.At(static_cast<int>(i)).m_strName.GetStr(), c.names[i].c_str());
    EXPECT_EQ(windriver::Rows(p->GetHwnd(), IDC_EVPAL_LIST).size(), c.names.size() + 1);
    Close(w);
  }
}

TEST_F(WorldMapDialogs, TheListsKeepTheirLimits) {
  Templates({"only"});
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  cEventPaletteWnd* p = EventMode(w);
  ASSERT_NE(p, nullptr);
  windriver::SelectRows(p->GetHwnd(), IDC_EVPAL_LIST, {0}, 0);
  windriver::Click(p->GetHwnd(), IDC_EVPAL_DELETE);
  // Deleting the only template does nothing: the palette keeps at least one.
  ASSERT_EQ(Map().m_vPalette.Size(), 1);
  EXPECT_STREQ(Map().m_vPalette.At(0).m_strName.GetStr(), "only");
  cRecordListCtrl<cEdWorldEvent>& list = p->List();
  const struct {
    int nCount;
    int bDone;
    int nSize;
  } counts[] = {{0, 0, 1}, {3, 1, 3}, {99, 1, 99}, {100, 0, 99}, {2, 1, 2}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.nCount);
    EXPECT_EQ(list.SetCount(c.nCount), c.bDone);
    EXPECT_EQ(Map().m_vPalette.Size(), c.nSize);
    // The current row must stay inside the list after each change, above all when 99 templates
    // shrink to 2.
    EXPECT_GE(list.GetCurIndex(), 0);
    EXPECT_LT(list.GetCurIndex(), Map().m_vPalette.Size());
  }
  Close(w);

  cEdWorldEvent ev;
  // An event holds at most 99 pages. Inserting into a full one adds nothing, and OK still closes
  // the dialog with 1.
  ev.m_vEntries.resize(99);
  cWorldEventDlg dlg(nullptr, &EditorWindows(), &ev, EditorProject().vCommonVarNames, 2);
  const int result = windriver::RunModal(&dlg, [](HWND h) {
    windriver::Click(h, IDC_WEV_INSERT);
    windriver::Click(h, IDC_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ev.m_vEntries.Size(), 99);
}

TEST_F(WorldMapDialogs, OnePaintOfAFullViewOfTheLargestMap) {
  ASSERT_TRUE(Map().SetSize(200, 150));
  Map().m_vEvents.clear();
  // The view of 640 x 480 shows 20 x 15 cells, so the first 300 events fill it and the other 200
  // lie below. World numbers run from 1 to 500 and the graphic alternates between 0 and 1.
  for (int i = 0; i < 500; ++i) {
    cEdWorldEvent ev;
    ev.m_vEntries.At(0).m_nWorld = 1 + i % 999;
    ev.m_vEntries.At(0).m_nGraphic = i % 2;
    Map().SetEvent(ev, i % 20, i / 20);  // every cell of the first 25 rows from the view's left
  }
  cWorldMapWnd* w = Open();
  ASSERT_NE(w, nullptr);
  // This paint is not timed. It fills the canvas for the checks on size and colour.
  w->OnPaint();
  cDibBitmap& dib = w->View().Canvas();
  ASSERT_EQ(dib.GetWidth(), 640);
  ASSERT_EQ(dib.GetHeight(), 480);
  ASSERT_EQ(dib.GetBitCount(), 32);
  // The icon frame of the event on cell (2, 1) is yellow.
  const BYTE* px = dib.GetBits() + static_cast<size_t>(32 + 1) * dib.GetStride() + (64 + 15 + 4) * 4;
  // The bytes are stored blue, green, red, so they are put back in the order of 0xRRGGBB.
  EXPECT_EQ((px[2] << 16) | (px[1] << 8) | px[0], 0xFFFF00);
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  const int runs = 20;
  QueryPerformanceCounter(&t0);
  for (int i = 0; i < runs; ++i) w->OnPaint();
  QueryPerformanceCounter(&t1);
  // Ticks divided by the frequency give seconds. At 10,000,000 ticks a second, 400,000 ticks are
  // 40 ms, or 2 ms for each of the 20 paints. The time is only reported, so a slow machine does
  // not fail the test.
  const double ms = 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart) / runs;
  std::printf("world-map paint, 640 x 480 of 200 x 150 with 500 events: %.2f ms, %.2f of a 16.7 ms frame\n", ms,
              ms / 16.7);
  // Stored as a whole number of hundredths, so 2.34 ms is recorded as 234.
  RecordProperty("paint_ms_x100", static_cast<int>(ms * 100));
  Close(w);
}

}  // namespace
