// The flow data page through its real procedure: as a sheet page of a character and as
// the modal "フローデータ" over an item command's flows.
#include "editor/behaviour/flowpage.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/win/propsheet.h"
#include "editor/behaviour/cmdselect.h"
#include "editor/behaviour/flowlists.h"
#include "editor/behaviour/keycond.h"
#include "editor/controls/refusal.h"
#include "editor/core/editstate.h"
#include "model/placeable_item.h"
#include "model/placeable_palette.h"
#include "tests/editor_behaviour_win/flow_fixture.h"
#include "tests/editor_behaviour_win/flowlisthostresid.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

namespace {

// The character window as the page sees it.
class cFlowPageTestHost : public cFlowPageHost {
 public:
  cEdChara* FlowPageChara() override { return &chara; }
  void OnFlowPageLeft(const cEdChara& c) override {
    left = c;
    ++nLeft;
  }
  void OnFlowPageStep(int nStep) override { nSteps += nStep; }
  int FlowPagePaletteIndex() override { return 7; }
  cEdChara chara;
  cEdChara left;
  int nLeft = 0;
  int nSteps = 0;
};

using flow_test::FlowOfItemCmds;

// The flow fixture with the edit state of a placed character.
class FlowPageTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    EditState& es = GetEditState();
    m_nOldTarget = es.nEditTarget;
    m_nOldLayer = es.nLayer;
    es.nEditTarget = EDIT_TARGET_CELL;
    es.nLayer = LAYER_CHARA;
    FlowEditRequest() = FLOWEDITDATA();
  }
  void TearDown() override {
    FlowFixture::TearDown();
    GetEditState().nEditTarget = m_nOldTarget;
    GetEditState().nLayer = m_nOldLayer;
    FlowEditRequest() = FLOWEDITDATA();
  }
  int m_nOldTarget = 0, m_nOldLayer = 0;
};

// Another page of the sheet, to leave the flow page for.
class cFlowPageOtherPage : public cDlgBase<cFlowPageOtherPage> {
 public:
  cFlowPageOtherPage() : cDlgBase(IDD_FLOWLISTHOST, nullptr, 2, nullptr) {}
  ~cFlowPageOtherPage() override { Destroy(); }
};

std::vector<std::string> FlowPageRows(HWND h, WORD wId) { return windriver::Rows(h, wId); }

bool FlowPageEnabled(HWND h, WORD wId) { return IsWindowEnabled(GetDlgItem(h, wId)) != 0; }
// Shown or hidden by the page, whether or not the page itself shows yet.
bool FlowPageVisible(HWND h, WORD wId) { return (GetWindowLongPtrA(GetDlgItem(h, wId), GWL_STYLE) & WS_VISIBLE) != 0; }

// Runs the command with the list focused, as its accelerator arrives.
void FlowPageKey(HWND h, WORD wList, WORD wCommand) {
  SetFocus(GetDlgItem(h, wList));
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(wCommand, 1), 0);
}

}  // namespace

TEST_F(FlowPageTest, AFlowlessCharacterGetsOneDefaultFlow) {
  cFlowPageTestHost host;
  ASSERT_TRUE(host.chara.m_vFlows.empty());
  cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr, &host);
  EXPECT_EQ(page.Mode(), FLOWPAGE_CHARA);
  windriver::RunModal(&page, [&](HWND h) {
    EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_FLOWS), (std::vector<std::string>{"1 ×0 - -", flow_test::kEndRow}));
    // A new flow: "常時", ease of input 3, the group usable.
    EXPECT_EQ(windriver::Text(h, IDC_FLOWP_TRIGGER), "常時");
    EXPECT_EQ(windriver::Text(h, IDC_FLOWP_LENIENCY), "3");
    EXPECT_TRUE(FlowPageEnabled(h, IDC_FLOWP_GROUP));
    // Character mode on a placed character: no OK, no numbering, an inherit box.
    EXPECT_FALSE(FlowPageVisible(h, IDC_OK));
    EXPECT_FALSE(FlowPageVisible(h, IDC_FLOWP_NUMBER));
    EXPECT_FALSE(FlowPageVisible(h, IDC_FLOWP_PREV));
    EXPECT_TRUE(FlowPageVisible(h, IDC_FLOWP_INHERIT));
    EXPECT_NE(windriver::Text(h, IDC_FLOWP_NOTE), "注釈（仮）");
  });
  // The page's copy has the flow; the character gets it only when the page is stored.
  EXPECT_EQ(host.chara.m_vFlows.Size(), 0);
  EXPECT_EQ(page.Working().m_vFlows.Size(), 1);
}

// Opened straight on the record being edited, as on a placed character with no host
// window: the record is not touched outside the undo history.
TEST_F(FlowPageTest, OpeningThePageLeavesAFlowlessRecordAsItIs) {
  cEdChara placed;
  EditState& es = GetEditState();
  cEdChara* lpOld = es.lpEditChara;
  es.lpEditChara = &placed;
  {
    cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr);
    ASSERT_EQ(page.Mode(), FLOWPAGE_CHARA);
    EXPECT_EQ(page.Working().m_vFlows.Size(), 1);
    page.SetData(&placed);
    EXPECT_EQ(page.Working().m_vFlows.Size(), 1);
  }
  es.lpEditChara = lpOld;
  EXPECT_TRUE(placed.m_vFlows.empty());
}

TEST_F(FlowPageTest, TriggerNotesAndTheGroupRule) {
  cFlowPageTestHost host;
  cEdFlow f;
  f.m_cGroup = 4;
  host.chara.m_vFlows.push_back(f);
  cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr, &host);
  struct Step {
    int nTrigger;
    const char* lpNote;
    bool bGroup;
    int nGroupAfter;
    const char* lpRow;
  } steps[] = {
      {0, " ", true, 4, "1 ×0 d -"},
      {3, "※実行時間0の並列実行コマンド（P-0）のみ実行可", false, 0, "1 ×0 - -"},
      {18, "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可", false, 0, "1 ×0 - -"},
      {7, " ", false, 0, "1 ×0 - -"},
      // Back to "常時": usable again, the group stays "-" until chosen.
      {0, " ", true, 0, "1 ×0 - -"},
  };
  windriver::RunModal(&page, [&](HWND h) {
    for (const Step& s : steps) {
      windriver::ChooseItem(h, IDC_FLOWP_TRIGGER, s.nTrigger);
      EXPECT_EQ(windriver::Text(h, IDC_FLOWP_NOTE), s.lpNote) << s.nTrigger;
      EXPECT_EQ(FlowPageEnabled(h, IDC_FLOWP_GROUP), s.bGroup) << s.nTrigger;
      EXPECT_EQ(page.CurrentFlow().m_cGroup, s.nGroupAfter) << s.nTrigger;
      EXPECT_EQ(page.WorkFlows().At(0).m_cTrigger, s.nTrigger) << s.nTrigger;
      EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_FLOWS).at(0), s.lpRow) << s.nTrigger;
    }
    // The note only informs: a command still goes into a death flow.
    windriver::ChooseItem(h, IDC_FLOWP_TRIGGER, 3);
    windriver::ChooseItem(h, IDC_FLOWP_ID, 2);
    EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_FLOWS).at(0), "1 ×0 - B");
  });
}

// Ctrl+I: the flow list inserts a default flow; the other three open their dialog on a
// new row, and a dialog closed without OK leaves no row.
TEST_F(FlowPageTest, CtrlIInEachList) {
  struct Case {
    WORD wList, wKey;
    const char* lpCaption;  // null: no dialog
    bool bOk;
    size_t nRows;
  } cases[] = {
      {IDC_FLOWP_FLOWS, ID_LIST1_INSERT, nullptr, false, 3},
      {IDC_FLOWP_CONDS, ID_LIST2_INSERT, "条件", false, 1},
      {IDC_FLOWP_CONDS, ID_LIST2_MENU_INSERT, "条件", false, 1},
      {IDC_FLOWP_KEYS, ID_LIST3_INSERT, "キー条件", false, 1},
      {IDC_FLOWP_KEYS, ID_LIST3_INSERT, "キー条件", true, 2},
      {IDC_FLOWP_COMMANDS, ID_LIST4_INSERT, "コマンド", false, 2},
      {IDC_FLOWP_COMMANDS, ID_LIST4_MENU_INSERT, "コマンド", false, 2},
  };
  for (const Case& c : cases) {
    cFlowPageTestHost host;
    host.chara.m_vFlows.push_back(FlowOfItemCmds(1, 1));
    cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr, &host);
    bool opened = false;
    windriver::RunModal(&page, [&](HWND h) {
      windriver::cWhenOpen when([&]() -> HWND { return c.lpCaption ? FindWindowA(nullptr, c.lpCaption) : nullptr; },
                                [&](HWND d) {
                                  opened = true;
                                  if (c.bOk)
                                    windriver::Click(d, IDC_OK);
                                  else
                                    PostMessageA(d, WM_CLOSE, 0, 0);
                                });
      FlowPageKey(h, c.wList, c.wKey);
      EXPECT_EQ(FlowPageRows(h, c.wList).size(), c.nRows) << c.wKey;
    });
    EXPECT_EQ(opened, c.lpCaption != nullptr) << c.wKey;
    // No kind-0 command nor empty condition is left in the stored flow.
    // The flow that was there: after the flow list's insert it is the second.
    const cEdFlow& stored = page.WorkFlows().At(c.wList == IDC_FLOWP_FLOWS ? 1 : 0);
    EXPECT_EQ(stored.m_vConds.Size(), 0) << c.wKey;
    EXPECT_EQ(stored.m_vCommands.Size(), 1) << c.wKey;
    EXPECT_EQ(stored.m_vKeyConds.Size(), c.bOk ? 1 : 0) << c.wKey;
    EXPECT_EQ(page.WorkFlows().Size(), c.wList == IDC_FLOWP_FLOWS ? 2 : 1) << c.wKey;
  }
}

// Where the key-condition and command dialogs open: a new element's over its list, an
// edited key condition's where the system puts it, an edited command's centred over the
// command list.
TEST_F(FlowPageTest, KeyConditionAndCommandDialogsOpenWhereTheirListSays) {
  enum { KEYS, COMMANDS };
  struct Case {
    const char* lpName;
    WORD wId, wCode;
    const char* lpCaption;  // the window that shows
    int nList;
    bool bAnchored;
    int bCentred;
  } cases[] = {
      {"new key condition", IDC_FLOWP_KEY_INSERT, BN_CLICKED, "キー条件", KEYS, true, 1},
      {"key condition edited", IDC_FLOWP_KEY_EDIT, BN_CLICKED, "キー条件", KEYS, false, 0},
      {"key condition double-clicked", IDC_FLOWP_KEYS, LBN_DBLCLK, "キー条件", KEYS, false, 0},
      {"new command", IDC_FLOWP_CMD_INSERT, BN_CLICKED, "コマンド", COMMANDS, true, 0},
      {"command edited", IDC_FLOWP_CMD_EDIT, BN_CLICKED, "アイテムの取得", COMMANDS, true, 1},
      {"command double-clicked", IDC_FLOWP_COMMANDS, LBN_DBLCLK, "アイテムの取得", COMMANDS, true, 1},
  };
  // One page for every case: a new element's dialog is cancelled, which takes the
  // element out again.
  cFlowPageTestHost host;
  cEdFlow f = FlowOfItemCmds(1, 1);
  f.m_vKeyConds.resize(1);
  host.chara.m_vFlows.push_back(f);
  cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr, &host);
  windriver::RunModal(&page, [&](HWND h) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.lpName);
      bool opened = false;
      const CTRL_CLASS* anchor = nullptr;
      int centred = -1;
      const HWND list = GetDlgItem(h, c.nList == KEYS ? IDC_FLOWP_KEYS : IDC_FLOWP_COMMANDS);
      {
        windriver::cWhenOpen when([&]() -> HWND { return FindWindowA(nullptr, c.lpCaption); },
                                  [&](HWND d) {
                                    opened = true;
                                    if (c.nList == KEYS) {
                                      auto* dlg = static_cast<cKeyCondDlg*>(cKeyCondDlg::Instance());
                                      anchor = dlg->AnchorCtrl();
                                      centred = dlg->IsCentred();
                                    } else {
                                      auto* dlg = static_cast<cCmdSelectDlg*>(cCmdSelectDlg::Instance());
                                      anchor = dlg->AnchorCtrl();
                                      centred = dlg->IsCentred();
                                    }
                                    PostMessageA(d, WM_CLOSE, 0, 0);
                                  });
        windriver::Command(h, c.wId, c.wCode);
      }
      ASSERT_TRUE(opened);
      EXPECT_EQ(anchor ? anchor->GetHwnd() : nullptr, c.bAnchored ? list : nullptr);
      EXPECT_EQ(centred, c.bCentred);
      EXPECT_EQ(FlowPageRows(h, c.nList == KEYS ? IDC_FLOWP_KEYS : IDC_FLOWP_COMMANDS).size(), 2u);
    }
  });
}

// The modal "フローデータ" over an item command's flows: Ctrl+I typed into each list, as
// the keyboard hook hands it to a modal dialog (the Control key held, WM_KEYDOWN to the
// dialog), inserts like "挿入".
TEST_F(FlowPageTest, CtrlITypedIntoEachListOfTheModalPage) {
  struct Case {
    WORD wList;
    const char* lpCaption;  // null: no dialog
    size_t nRows;
  } cases[] = {
      {IDC_FLOWP_FLOWS, nullptr, 3},
      {IDC_FLOWP_CONDS, "条件", 1},
      {IDC_FLOWP_KEYS, "キー条件", 1},
      {IDC_FLOWP_COMMANDS, "コマンド", 2},
  };
  GetEditState().nLayer = LAYER_ITEM;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wList);
    cCheckedVector<cEdFlow> nested;
    nested.push_back(FlowOfItemCmds(1, 1));
    FlowEditRequest().lpFlows = &nested;
    FlowEditRequest().nOperation = 0;
    cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr);
    ASSERT_EQ(page.Mode(), FLOWPAGE_ITEM_COMMAND);
    bool opened = false;
    windriver::RunModal(&page, [&](HWND h) {
      windriver::cWhenOpen when([&]() -> HWND { return c.lpCaption ? FindWindowA(nullptr, c.lpCaption) : nullptr; },
                                [&](HWND d) {
                                  opened = true;
                                  PostMessageA(d, WM_CLOSE, 0, 0);
                                });
      SetFocus(GetDlgItem(h, c.wList));
      {
        testing_support::cCtrlHeld ctrl(h);
        windriver::KeyDown(h, 'I');
      }
      EXPECT_EQ(FlowPageRows(h, c.wList).size(), c.nRows);
    });
    EXPECT_EQ(opened, c.lpCaption != nullptr);
    FlowEditRequest() = FLOWEDITDATA();
  }
}

TEST_F(FlowPageTest, TheLastFlowStaysAndAThousandthIsRefused) {
  struct Case {
    int nFlows;
    WORD wButton;
    int nAfter;
  } cases[] = {{1, IDC_FLOWP_FLOW_DELETE, 1}, {999, IDC_FLOWP_FLOW_INSERT, 999}, {998, IDC_FLOWP_FLOW_INSERT, 999}};
  for (const Case& c : cases) {
    flow_test::Beeps() = 0;
    cFlowPageTestHost host;
    host.chara.m_vFlows.resize(static_cast<size_t>(c.nFlows));
    cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr, &host);
    windriver::RunModal(&page, [&](HWND h) { windriver::Click(h, c.wButton); });
    EXPECT_EQ(page.WorkFlows().Size(), c.nAfter) << c.nFlows;
    EXPECT_EQ(flow_test::Beeps(), c.nAfter == c.nFlows ? 1 : 0) << c.nFlows;
  }
}

TEST_F(FlowPageTest, AFlowPastedFromAnotherStageHasEveryReferenceClamped) {
  // Copied where the palette had ten items.
  SharedFlowClip().clear();
  SharedFlowClip().push_back(FlowOfItemCmds(2, 9));
  SharedFlowClip().push_back(FlowOfItemCmds(1, 8));
  cFlowPageTestHost host;
  host.chara.m_vFlows.push_back(FlowOfItemCmds(1, 2));
  cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr, &host);
  windriver::RunModal(&page, [&](HWND h) {
    FlowPageKey(h, IDC_FLOWP_FLOWS, ID_LIST1_PASTE);
    EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_FLOWS),
              (std::vector<std::string>{"1 ×2 - -", "2 ×1 - -", "3 ×1 - -", flow_test::kEndRow}));
    // The current flow is the first pasted one, its commands shown clamped.
    EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_COMMANDS).size(), 3u);
  });
  ASSERT_EQ(page.WorkFlows().Size(), 3);
  for (int f = 0; f < 2; ++f)
    for (const cEdCommand& c : page.WorkFlows().At(f).m_vCommands) EXPECT_EQ(c.m_vParams[1], 1) << f;
  for (const cEdCommand& c : page.CurrentFlow().m_vCommands) EXPECT_EQ(c.m_vParams[1], 1);
  EXPECT_EQ(page.WorkFlows().At(2).m_vCommands.At(0).m_vParams[1], 2);
}

// The modal over an item command's flows: "変更" fixes the ID; only OK writes the flows.
TEST_F(FlowPageTest, ItemCommandModeByOperationAndButton) {
  struct Case {
    int nOperation;
    WORD wButton;  // 0: the close box
    bool bIdEnabled;
    bool bWritten;
  } cases[] = {
      {0, IDC_OK, true, true},
      {1, IDC_OK, false, true},
      {1, IDC_CANCEL, false, false},
      {1, 0, false, false},
      {2, IDC_CANCEL, true, false},
  };
  GetEditState().nLayer = LAYER_ITEM;
  for (const Case& c : cases) {
    cCheckedVector<cEdFlow> nested;
    cEdFlow f = FlowOfItemCmds(1, 2);
    f.m_cId = 3;
    nested.push_back(f);
    nested.push_back(FlowOfItemCmds(2, 2));
    FlowEditRequest().lpFlows = &nested;
    FlowEditRequest().nOperation = c.nOperation;
    FlowEditRequest().nId = 3;
    cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr);
    EXPECT_EQ(page.Mode(), FLOWPAGE_ITEM_COMMAND);
    std::string caption;
    const int result = windriver::RunModal(&page, [&](HWND h) {
      char text[64] = {};
      GetWindowTextA(h, text, sizeof text);
      caption = text;
      EXPECT_EQ(FlowPageEnabled(h, IDC_FLOWP_ID), c.bIdEnabled) << c.nOperation;
      // The ID shown is the flow's own.
      EXPECT_EQ(windriver::Text(h, IDC_FLOWP_ID), "C");
      EXPECT_TRUE(FlowPageVisible(h, IDC_OK));
      EXPECT_FALSE(FlowPageVisible(h, IDC_FLOWP_INHERIT));
      EXPECT_FALSE(FlowPageVisible(h, IDC_FLOWP_PREVIEW));
      EXPECT_FALSE(FlowPageVisible(h, IDC_FLOWP_NUMBER));
      windriver::ChooseItem(h, IDC_FLOWP_TRIGGER, 5);
      windriver::Click(h, IDC_FLOWP_FLOW_INSERT);
      // A change of flow keeps the fixed ID fixed.
      EXPECT_EQ(FlowPageEnabled(h, IDC_FLOWP_ID), c.bIdEnabled) << c.nOperation;
      if (c.wButton)
        windriver::Click(h, c.wButton);
      else
        PostMessageA(h, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(caption, "フローデータ");
    EXPECT_EQ(result, c.bWritten ? 1 : 0) << c.nOperation << " " << c.wButton;
    ASSERT_EQ(nested.Size(), c.bWritten ? 3 : 2) << c.nOperation << " " << c.wButton;
    EXPECT_EQ(nested.At(c.bWritten ? 1 : 0).m_cTrigger, c.bWritten ? 5 : 0);
    EXPECT_EQ(nested.At(0).m_vCommands.Size(), c.bWritten ? 0 : 1);
  }
}

// As page "4" of a sheet: a change survives leaving the page and coming back, and the
// host gets the flows when the page is left.
TEST_F(FlowPageTest, SheetPageHandsItsFlowsOverWhenLeft) {
  cFlowPageTestHost host;
  host.chara.m_vFlows.push_back(FlowOfItemCmds(1, 1));
  GetEditState().nEditTarget = EDIT_TARGET_COMMON_PALETTE;
  cFlowPageOtherPage first;
  cFlowDataPage* page = new cFlowDataPage(IDD_FLOWDATA, nullptr, 2, nullptr, &host);
  class cTwoPageSheet : public cPropertySheet {
   public:
    cTwoPageSheet(DLG_CLASS* a, DLG_CLASS* b) : cPropertySheet(1, nullptr, nullptr) {
      m_pages.push_back(a);
      m_pages.push_back(b);
      Show();
    }
    ~cTwoPageSheet() override { DestroyWindow(); }
  };
  {
    cTwoPageSheet sheet(page, &first);
    HWND h = page->GetHwnd();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(FlowPageVisible(h, IDC_FLOWP_NUMBER));
    EXPECT_EQ(windriver::Text(h, IDC_FLOWP_NUMBER), "No.7");
    windriver::Click(h, IDC_FLOWP_NEXT);
    EXPECT_EQ(host.nSteps, 1);
    windriver::ChooseItem(h, IDC_FLOWP_ID, 4);
    sheet.SetCurPage(1);
    EXPECT_EQ(host.nLeft, 1);
    ASSERT_EQ(host.left.m_vFlows.Size(), 1);
    EXPECT_EQ(host.left.m_vFlows.At(0).m_cId, 4);
    sheet.SetCurPage(0);
    EXPECT_EQ(windriver::Text(h, IDC_FLOWP_ID), "D");
    EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_FLOWS).at(0), "1 ×1 - D");
  }
  delete page;
}

// Emptied, the key-condition and command lists keep their dashed row current; "編集" on
// it opens nothing.
TEST_F(FlowPageTest, EmptiedListsKeepTheEndRowAndEditOnItOpensNothing) {
  cFlowPageTestHost host;
  cEdFlow f = FlowOfItemCmds(1, 1);
  f.m_vKeyConds.resize(1);
  host.chara.m_vFlows.push_back(f);
  cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr, &host);
  bool opened = false;
  windriver::RunModal(&page, [&](HWND h) {
    windriver::cWhenOpen when([&]() -> HWND { return FindWindowA(nullptr, "コマンド"); },
                              [&](HWND d) {
                                opened = true;
                                PostMessageA(d, WM_CLOSE, 0, 0);
                              });
    windriver::Click(h, IDC_FLOWP_KEY_DELETE);
    windriver::Click(h, IDC_FLOWP_CMD_DELETE);
    EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_KEYS), (std::vector<std::string>{flow_test::kEndRow}));
    EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_COMMANDS), (std::vector<std::string>{flow_test::kEndRow}));
    EXPECT_EQ(windriver::SelectedRows(h, IDC_FLOWP_KEYS), (std::vector<int>{0}));
    EXPECT_EQ(windriver::SelectedRows(h, IDC_FLOWP_COMMANDS), (std::vector<int>{0}));
    // The flow's row counts its commands again.
    EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_FLOWS).at(0), "1 ×0 - -");
    windriver::Click(h, IDC_FLOWP_CMD_EDIT);
    windriver::Command(h, IDC_FLOWP_COMMANDS, LBN_DBLCLK);
    // A delete on the dashed row deletes nothing more.
    windriver::Click(h, IDC_FLOWP_CMD_DELETE);
  });
  EXPECT_FALSE(opened);
  EXPECT_EQ(page.WorkFlows().At(0).m_vCommands.Size(), 0);
  EXPECT_EQ(page.WorkFlows().At(0).m_vKeyConds.Size(), 0);
}

// Check 1024 on a character linked to a common entry: the entry's flows replace the
// character's, and no flow control is usable until it is cleared.
TEST_F(FlowPageTest, InheritedFlowsReplaceTheOwnAndLockEveryFlowControl) {
  cCheckedVector<cEdChara> charas(3);
  charas.At(2).m_vFlows.push_back(FlowOfItemCmds(2, 1));
  charas.At(2).m_vFlows.push_back(FlowOfItemCmds(3, 1));
  PALETTEVECTORS pv;
  pv.lpItems = &m_items;
  pv.lpCharas = &charas;
  PALETTEVECTORS old = SetCommonPalette(pv);
  cFlowPageTestHost host;
  host.chara.m_vFlows.push_back(FlowOfItemCmds(1, 1));
  host.chara.m_cInheritSrc = LINK_COMMON;
  host.chara.m_sInheritIdx = 2;
  cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr, &host);
  const WORD flowControls[] = {IDC_FLOWP_FLOWS, IDC_FLOWP_TRIGGER, IDC_FLOWP_ID, IDC_FLOWP_GROUP, IDC_FLOWP_CONDS,
                               IDC_FLOWP_KEY_INSERT, IDC_FLOWP_LENIENCY, IDC_FLOWP_CMD_DELETE, IDC_FLOWP_COMMANDS};
  windriver::RunModal(&page, [&](HWND h) {
    EXPECT_TRUE(FlowPageEnabled(h, IDC_FLOWP_INHERIT));
    windriver::SetCheck(h, IDC_FLOWP_INHERIT, BST_CHECKED);
    EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_FLOWS),
              (std::vector<std::string>{"1 ×2 - -", "2 ×3 - -", flow_test::kEndRow}));
    for (WORD id : flowControls) EXPECT_FALSE(FlowPageEnabled(h, id)) << id;
    windriver::SetCheck(h, IDC_FLOWP_INHERIT, BST_UNCHECKED);
    for (WORD id : flowControls) EXPECT_TRUE(FlowPageEnabled(h, id)) << id;
  });
  SetCommonPalette(old);
  EXPECT_EQ(page.WorkFlows().Size(), 2);
  EXPECT_EQ(page.Working().m_bbInherit[CG_FLOWS], 0);
}

namespace {

// Milliseconds per keystroke in the ease-of-input field of the open page: each one
// stores the flow and brings the four lists up to date. bOld: as the page was, every
// row rebuilt with the lists' painting off meanwhile.
double FlowPageMsPerKeystroke(HWND h, int nKeys, bool bOld) {
  HWND edit = GetDlgItem(h, IDC_FLOWP_LENIENCY);
  const WORD lists[] = {IDC_FLOWP_FLOWS, IDC_FLOWP_CONDS, IDC_FLOWP_KEYS, IDC_FLOWP_COMMANDS};
  cListCtrlBase::SetFullRefill(bOld ? 1 : 0);
  // Processor time: other work on the machine stretches the clock's time, not the keystroke's
  // work, so the two ways compare whatever else runs meanwhile.
  const double t0 = testing_support::ThreadCpuMs();
  for (int i = 0; i < nKeys; ++i) {
    if (bOld)
      for (WORD id : lists) SendMessageA(GetDlgItem(h, id), WM_SETREDRAW, FALSE, 0);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CHAR, i % 2 ? '6' : '5', 1);
    UpdateWindow(h);
  }
  const double t1 = testing_support::ThreadCpuMs();
  cListCtrlBase::SetFullRefill(0);
  return (t1 - t0) / nKeys;
}

}  // namespace

// The figure for the closing note: 999 flows of 999 commands, every row rebuilt at each
// keystroke against only the changed rows.
TEST_F(FlowPageTest, KeystrokeOver999FlowsOf999Commands) {
  cFlowPageTestHost host;
  cEdFlow big = FlowOfItemCmds(999, 1);
  big.m_vConds.resize(99);
  big.m_vKeyConds.resize(99);
  host.chara.m_vFlows.assign(999, big);
  cFlowDataPage page(IDD_FLOWDATA, nullptr, 1, nullptr, &host);
  host.chara.m_vFlows.clear();
  page.Create(0, 1);
  HWND h = page.GetHwnd();
  ASSERT_NE(h, nullptr);
  windriver::SelectRows(h, IDC_FLOWP_FLOWS, {500}, 500);
  ASSERT_EQ(FlowPageRows(h, IDC_FLOWP_COMMANDS).size(), 1000u);

  const double full = FlowPageMsPerKeystroke(h, 3, true);
  const double changed = FlowPageMsPerKeystroke(h, 21, false);
  std::printf("flow page keystroke, 999 flows of 999 commands: every row %.2f ms, changed rows %.2f ms, ratio %.1f\n",
              full, changed, full / changed);
  RecordProperty("ms_per_keystroke_full", std::to_string(full));
  RecordProperty("ms_per_keystroke_changed", std::to_string(changed));
  // Each keystroke reached the flow; the last one typed a 5.
  EXPECT_EQ(page.WorkFlows().At(500).m_cKeyLeniency, 5);
  EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_FLOWS).at(500), "501 ×999 - -");
  EXPECT_EQ(FlowPageRows(h, IDC_FLOWP_COMMANDS).size(), 1000u);
  EXPECT_LT(changed, full);
  page.Close(0);
}

namespace {

// Flows of a small character: conditions, keys and commands to show.
cCheckedVector<cEdFlow> FlowPageShowcase() {
  cCheckedVector<cEdFlow> flows;
  cEdFlow a = FlowOfItemCmds(3, 1);
  a.m_cId = 1;
  a.m_cGroup = 2;
  cEdCond cond;
  cond.m_cKind = 1;
  a.m_vConds.push_back(cond);
  cEdKeyCond key;
  key.m_sPressMin = 1;
  key.m_sPressMax = 5;
  key.m_vKeys.At(1) = 1;
  key.m_vKeys.At(11) = 1;
  a.m_vKeyConds.push_back(key);
  flows.push_back(a);
  cEdFlow b = FlowOfItemCmds(1, 2);
  b.m_cTrigger = 3;
  flows.push_back(b);
  flows.push_back(FlowOfItemCmds(2, 1));
  return flows;
}

}  // namespace

TEST_F(FlowPageTest, DISABLED_Screenshots) {
  ASSERT_NE(std::getenv("KORVANE_SHOT_DIR"), nullptr);
  // Page "4" in a sheet, over a palette entry.
  GetEditState().nEditTarget = EDIT_TARGET_COMMON_PALETTE;
  cFlowPageTestHost host;
  host.chara.m_vFlows = FlowPageShowcase();
  {
    cFlowDataPage* page = new cFlowDataPage(IDD_FLOWDATA, nullptr, 2, nullptr, &host);
    class cFlowShotSheet : public cPropertySheet {
     public:
      explicit cFlowShotSheet(DLG_CLASS* p) : cPropertySheet(1, nullptr, nullptr) {
        m_pages.push_back(p);
        Show();
        // The title the character window gives its sheet.
        SetWindowTextA(GetHwnd(), "キャラデータ");
      }
      ~cFlowShotSheet() override { DestroyWindow(); }
    };
    {
      cFlowShotSheet sheet(page);
      ASSERT_NE(sheet.GetHwnd(), nullptr);
      EXPECT_TRUE(windriver::Shoot(sheet.GetHwnd(), "flow_page.bmp"));
    }
    delete page;
  }
  // The modal over an item command's flows.
  GetEditState().nEditTarget = EDIT_TARGET_CELL;
  GetEditState().nLayer = LAYER_ITEM;
  cCheckedVector<cEdFlow> nested = FlowPageShowcase();
  FlowEditRequest().lpFlows = &nested;
  FlowEditRequest().nOperation = 1;
  cFlowDataPage modal(IDD_FLOWDATA, nullptr, 1, nullptr);
  bool saved = false;
  windriver::RunModal(&modal, [&](HWND h) {
    windriver::SelectRows(h, IDC_FLOWP_FLOWS, {1}, 1);
    saved = windriver::Shoot(h, "flow_data_modal.bmp");
  });
  EXPECT_TRUE(saved);
}
