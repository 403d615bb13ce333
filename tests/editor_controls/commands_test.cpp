#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/editor_controls/beeps.h"
#include "tests/editor_controls/list_page.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {
// The buffer starts empty, so an item without text gives an empty string; a text longer than 63
// bytes would be cut.
std::string MenuText(HMENU hMenu, UINT uPos) {
  char buf[64] = "";
  GetMenuStringA(hMenu, uPos, buf, sizeof buf, MF_BYPOSITION);
  return buf;
}
}  // namespace

TEST(ListCommands, IdTableMatchesTheLoadedResources) {
  int n = 0;
  const LISTCOMMANDIDS* table = ListCommandTable(&n);
  ASSERT_EQ(n, 8);
  HINSTANCE hInst = GetModuleHandleA(nullptr);
  for (int t = 0; t < n; ++t) {
    const LISTCOMMANDIDS& c = table[t];
    SCOPED_TRACE("mode " + std::to_string(c.nMode) + " kind " + std::to_string(c.nKind));
    HACCEL hAccel = LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(c.wAccelTable));
    ASSERT_NE(hAccel, nullptr);
    // Without a buffer the call returns the number of entries, which sizes the vector for the
    // second call.
    std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTableA(hAccel, nullptr, 0)));
    CopyAcceleratorTableA(hAccel, entries.data(), static_cast<int>(entries.size()));
    std::map<std::pair<int, int>, WORD> byKey;  // (key, control) -> command
    // A key missing from the resource reads as 0 from the map below, so it shows up as a mismatch
    // with the id in the table.
    for (const ACCEL& a : entries) byKey[{a.key, (a.fVirt & FCONTROL) ? 1 : 0}] = a.cmd;
    WORD addOrInsert = c.nMode == 0 ? c.wAccel[LIST_ADD] : c.wAccel[LIST_INSERT];
    WORD clearOrDelete = c.nMode == 0 ? c.wAccel[LIST_CLEAR] : c.wAccel[LIST_DELETE];
    EXPECT_EQ(byKey[std::make_pair('X', 1)], c.wAccel[LIST_CUT]);
    EXPECT_EQ(byKey[std::make_pair('C', 1)], c.wAccel[LIST_COPY]);
    EXPECT_EQ(byKey[std::make_pair('V', 1)], c.wAccel[LIST_PASTE]);
    EXPECT_EQ(byKey[std::make_pair('I', 1)], addOrInsert);
    EXPECT_EQ(byKey[std::make_pair(VK_DELETE, 0)], clearOrDelete);
    EXPECT_NE(addOrInsert, 0);
    // The ids are unsigned, so a sum of 0 means that both commands of the other mode are absent.
    EXPECT_EQ(c.nMode == 0 ? c.wAccel[LIST_INSERT] + c.wAccel[LIST_DELETE] : c.wAccel[LIST_ADD] + c.wAccel[LIST_CLEAR], 0);

    HMENU hMenu = LoadMenuA(hInst, MAKEINTRESOURCEA(c.wMenu));
    ASSERT_NE(hMenu, nullptr);
    EXPECT_EQ(MenuText(hMenu, 0), "メニュー");
    HMENU hPopup = GetSubMenu(hMenu, 0);
    std::vector<WORD> ids, want;
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(hPopup); ++i) {
      UINT id = GetMenuItemID(hPopup, i);
      if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators
      ids.push_back(static_cast<WORD>(id));
      texts.push_back(MenuText(hPopup, static_cast<UINT>(i)));
    }
    // Slots that are 0 have no menu item. The remaining ids must match the popup in order as well
    // as in value.
    for (WORD w : c.wMenuIds)
      if (w) want.push_back(w);
    EXPECT_EQ(ids, want);
    std::vector<std::string> wantTexts = {"切り取り", "コピー", "貼り付け"};
    if (c.nMode == 0)
      wantTexts.push_back("データのクリア");
    else
      wantTexts.insert(wantTexts.end(), {"新規挿入", "削除"});
    EXPECT_EQ(texts, wantTexts);
    // A menu that was loaded but never attached to a window has to be freed by hand; accelerator
    // tables from resources need no such call.
    DestroyMenu(hMenu);
  }
}

TEST(ListCommands, CommandSetLoadsTheTableForTheListAndKeepsIdsOnABadPair) {
  testing_support::ReportCapture capture;
  testing_support::cErrorLogOn log;
  cCheckedVector<cEdAnimeFrame> src = Frames(3);
  cFramePage page(DatabaseListSettings, &src);
  page.Create(0, 0);
  cRecordListCtrl<cEdAnimeFrame>& l = page.List();
  const LISTCOMMANDIDS* ids = FindListCommandIds(0, 1);
  EXPECT_EQ(std::vector<WORD>(l.AccelIds(), l.AccelIds() + LIST_SLOTS),
            std::vector<WORD>(ids->wAccel, ids->wAccel + LIST_SLOTS));
  EXPECT_NE(l.GetPopupMenu(), nullptr);
  ASSERT_EQ(page.Accelerators().size(), 1u);
  EXPECT_EQ(page.Accelerators()[0].hFocus, l.GetHwnd());
  EXPECT_NE(page.Accelerators()[0].hAccel, nullptr);
  // Neither (2, 1) nor (1, 5) has a row in the table. Each call returns 0 and reports the
  // accelerators and the menu separately, which makes the four boxes expected below.
  EXPECT_EQ(l.SetCommandSet(IDA_LIST_INSERT_1, IDR_LISTMENU_INSERT_1, 2, 1), 0);
  EXPECT_EQ(l.SetCommandSet(IDA_LIST_INSERT_1, IDR_LISTMENU_INSERT_1, 1, 5), 0);
  EXPECT_EQ(l.AccelIds()[LIST_ADD], ID_LIST1_ADD);  // the ids stay as they were
  EXPECT_EQ(l.MenuIds()[LIST_CLEAR], ID_LIST1_MENU_CLEAR);
  EXPECT_EQ(capture.Boxes(), (std::vector<std::string>{"エラー|アクセラレータのIDが用意されていません！",
                                                      "エラー|ポップアップメニューのIDが用意されていません！",
                                                      "エラー|アクセラレータのIDが用意されていません！",
                                                      "エラー|ポップアップメニューのIDが用意されていません！"}));
  page.Close(0);
}

namespace {

// One list setup and the frames expected after each key. A fresh frame has number 0 and time 1, so
// the times tell a cleared or inserted frame from an old one.
struct KeyCase {
  const char* name;
  LISTSETTINGS settings;
  std::vector<WORD> explicitIds;  // empty: the settings' command set
  std::vector<int> afterCtrlI, afterDelete;  // frame numbers of the working vector
  std::vector<int> afterDeleteTimes;
};
}  // namespace

// Ctrl+I and Delete reach a modal page as WM_KEYDOWN; the list turns them into its own
// commands only while it has the focus.
TEST(ListCommands, KeysInModalPagesByMode) {
  testing_support::cScopedHook<RefusalBeepHook> beep(SetRefusalBeepHook, CountBeep);
  LISTSETTINGS noAdd = FrameListSettings;
  LISTSETTINGS mode0 = FrameListSettings;
  mode0.wAccelTable = IDA_LIST_ADD_1;
  mode0.wMenu = IDR_LISTMENU_ADD_1;
  mode0.nMode = 0;
  KeyCase cases[] = {
      // rows 0..2 then the end row; row 1 current with time 5
      {"mode 0 adds and clears", mode0, {}, {0, 1, 2, 0}, {0, 0, 2, 0}, {1, 1, 1, 1}},
      {"mode 1 inserts and deletes", FrameListSettings, {}, {0, 0, 1, 2}, {0, 1, 2}, {1, 5, 1}},
      {"no add or insert id: Ctrl+I does nothing", noAdd,
       {ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, 0, 0, ID_LIST1_DELETE}, {0, 1, 2}, {0, 2}, {1, 1}},
  };
  for (const KeyCase& c : cases) {
    cCheckedVector<cEdAnimeFrame> src = Frames(3);
    src.At(1).m_nTime = 5;
    cFramePage page(c.settings, &src);
    std::vector<int> afterI, afterDel, times, ignored;
    int beepsBefore = g_beeps;
    RunModal(&page, [&](HWND h) {
      cRecordListCtrl<cEdAnimeFrame>& l = page.List();
      // The ids belong to the live list, so they can be replaced only after the page has opened;
      // the zeros stand in the slots of the commands that are to be missing.
      if (!c.explicitIds.empty()) l.SetAccelerators(IDA_LIST_INSERT_1, c.explicitIds.data());
      SelectRows(h, IDC_L_LIST, {1}, 1);
      HWND hList = GetDlgItem(h, IDC_L_LIST);
      // Without the focus the list takes no command.
      SetFocus(GetDlgItem(h, IDC_L_OTHER));
      SendMessageA(h, WM_COMMAND, l.AccelIds()[LIST_CUT], 0);
      ignored = FrameNumbers(page.work);
      SetFocus(hList);
      {
        // The inner block ends the held Ctrl before Delete is sent, which must arrive as a plain
        // key.
        testing_support::cCtrlHeld ctrl(h);
        KeyDown(h, 'I');
      }
      afterI = FrameNumbers(page.work);
      SelectRows(h, IDC_L_LIST, {1}, 1);
      KeyDown(h, VK_DELETE);
      afterDel = FrameNumbers(page.work);
      for (const cEdAnimeFrame& f : page.work) times.push_back(f.m_nTime);
    });
    EXPECT_EQ(ignored, (std::vector<int>{0, 1, 2})) << c.name;
    EXPECT_EQ(afterI, c.afterCtrlI) << c.name;
    EXPECT_EQ(afterDel, c.afterDelete) << c.name;
    EXPECT_EQ(times, c.afterDeleteTimes) << c.name;
    // A key without a command and a command without the focus are ignored silently; neither counts
    // as a refusal.
    EXPECT_EQ(g_beeps, beepsBefore) << c.name;
  }
}
