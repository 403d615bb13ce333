// The condition chooser and the kind pages through their real procedures: the distance
// button by list and layer, what a new condition starts with, the status and state rules,
// the owner words of the open editor, and no page without an open data editor.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/behaviour/cond.h"
#include "tests/editor_behaviour_win/cmdrun.h"
#include "tests/editor_behaviour_win/condrun.h"
#include "editor/behaviour/condresid.h"
#include "editor/behaviour/varrename.h"
#include "editor/app/inputresid.h"
#include "editor/core/editstate.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using windriver::ChooseItem;
using windriver::Click;
using windriver::Paste;
using windriver::Text;

using condtest::cOpenEditor;
using condtest::CondRun;
using condtest::RunCond;
using condtest::RunCondPage;

namespace {

using cmdtest::ComboRows;

bool CondEnabled(HWND h, WORD wId) { return IsWindowEnabled(GetDlgItem(h, wId)) != FALSE; }

// UDM_GETRANGE32 writes the limits through the two pointers it is given and returns nothing
// useful, so the result is taken from the locals, low limit first. If the control did not exist,
// both would stay 0.
std::pair<int, int> SpinRange(HWND h, WORD wSpin) {
  int lo = 0, hi = 0;
  SendDlgItemMessageA(h, wSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  return {lo, hi};
}

// The distance button is enabled when the caller asks for it or when the layer is the chara layer;
// either one is enough. The captions are read in each round as well and must not vary with the
// case.
TEST(CondChooser, DistanceButtonByListAndLayer) {
  cOpenEditor editor(ACTIVE_EDITOR_BLOCK);
  struct Case {
    int bDistance, nLayer;
    bool bEnabled;
  } cases[] = {
      {0, LAYER_BLOCK, false}, {0, LAYER_ITEM, false}, {0, LAYER_CHARA, true}, {1, LAYER_BLOCK, true},
  };
  for (const Case& c : cases) {
    // The layer is part of the global edit state, so it is set before the chooser opens.
    GetEditState().nLayer = c.nLayer;
    cEdCond cond;
    // Starts as the opposite of the expected value, so a callback that never ran fails the check
    // instead of passing by chance.
    bool enabled = !c.bEnabled;
    std::vector<std::string> captions;
    const CondRun run = RunCond(&cond, 1, c.bDistance, COND_DISTANCE, [&](HWND h) {
      enabled = CondEnabled(h, IDC_COND_KIND7);
      // The loop relies on the seven button IDs being consecutive, with IDC_COND_KIND1 the lowest.
      for (WORD id = IDC_COND_KIND1; id <= IDC_COND_KIND7; ++id) {
        char buf[64] = {};
        GetDlgItemTextA(h, id, buf, sizeof buf);
        captions.push_back(buf);
      }
    }, nullptr);
    EXPECT_TRUE(run.bChooserShown);
    EXPECT_EQ(enabled, c.bEnabled) << c.bDistance << " " << c.nLayer;
    EXPECT_EQ(captions, (std::vector<std::string>{"コモン変数条件", "ステージ変数条件", "キャラ変数条件", "ステータス条件",
                                                  "ステータス条件2", "ステータス条件3", "距離条件"}));
  }
  // The layer was changed by the loop and outlives this test, so it is set back to the block
  // layer.
  GetEditState().nLayer = LAYER_BLOCK;
}

// The first callback drives the chooser and clicks the distance button; the second drives the page
// which that click opens. OK without any edit stores the starting value 10.
TEST(CondChooser, NewDistanceStartsAtTenBesideWithin) {
  cOpenEditor editor(ACTIVE_EDITOR_CHARA);
  cEdCond cond;
  // The texts are copied out while the page exists, since its controls are gone by the time
  // RunCond returns.
  std::string shown[3];
  const CondRun run = RunCond(&cond, 1, 1, COND_DISTANCE, [](HWND h) { Click(h, IDC_COND_KIND7); },
                              [&](HWND h) {
                                shown[0] = Text(h, IDC_CONDD_DISTANCE);
                                shown[1] = Text(h, IDC_CONDD_DIRECTION);
                                shown[2] = Text(h, IDC_CONDD_RANGE);
                                Click(h, IDC_OK);
                              });
  EXPECT_TRUE(run.bKindOpened);
  EXPECT_EQ(run.nResult, 1);
  EXPECT_EQ(shown[0], "10");
  EXPECT_EQ(shown[1], "横");
  EXPECT_EQ(shown[2], "以内");
  EXPECT_EQ(cond.m_cKind, COND_DISTANCE);
  EXPECT_EQ(cond.m_nValue, 10);
}

// Every kind button is tried with no data editor open. No page may appear, and the chooser's
// result must be 0, as after a cancel.
TEST(CondChooser, NoOpenEditorOpensNothingAndGivesZero) {
  cOpenEditor none(ACTIVE_EDITOR_NONE);
  for (int kind = 1; kind < COND_KINDS; ++kind) {
    cEdCond cond;
    // Kinds count from 1 while the buttons start at IDC_COND_KIND1, hence the minus 1: kind 1 is
    // the first button and kind 7 is IDC_COND_KIND7.
    const WORD button = static_cast<WORD>(IDC_COND_KIND1 + kind - 1);
    const CondRun run = RunCond(&cond, 1, 1, kind, [button](HWND h) { Click(h, button); }, nullptr);
    EXPECT_EQ(run.nResult, 0) << kind;
    EXPECT_FALSE(run.bKindOpened) << kind;
  }
}

// A condition that already has a kind skips the chooser. The operator and the constant are changed
// before Cancel, so the final comparison proves that the page's edits do not reach the condition
// without OK.
TEST(CondChooser, ExistingConditionGoesStraightToItsPageAndCancelKeepsIt) {
  cOpenEditor editor(ACTIVE_EDITOR_BLOCK);
  cEdCond cond;
  cond.m_cKind = COND_STATUS;
  cond.m_cLeftIndex = 1;
  cond.m_nValue = 7;
  const cEdCond before = cond;
  const CondRun run = RunCondPage(&cond, [](HWND h) {
    ChooseItem(h, IDC_CONDS_OPERATOR, 4);
    Paste(h, IDC_CONDS_CONSTANT, "300");
    Click(h, IDC_CANCEL);
  });
  EXPECT_FALSE(run.bChooserShown);
  EXPECT_TRUE(run.bKindOpened);
  EXPECT_EQ(run.nResult, 0);
  EXPECT_TRUE(cond == before);
}

// Owner 2 is the system, which has a status list of its own. Its status 1, the horizontal scroll
// speed, takes constants from -999999 to 999999 and allows the percent check.
TEST(CondStatusPage, SystemOwnerListsAndRanges) {
  cOpenEditor editor(ACTIVE_EDITOR_CHARA);
  cEdCond cond;
  cond.m_cKind = COND_STATUS;
  std::vector<std::string> owners, systemRows;
  std::pair<int, int> range;
  bool percent = false;
  const CondRun run = RunCondPage(&cond, [&](HWND h) {
    owners = ComboRows(h, IDC_CONDS_LEFTOWNER);
    // The owner comes first because choosing it refills the status list; a status picked earlier
    // would belong to the former owner's list.
    ChooseItem(h, IDC_CONDS_LEFTOWNER, 2);
    systemRows = ComboRows(h, IDC_CONDS_LEFTSTATUS);
    ChooseItem(h, IDC_CONDS_LEFTSTATUS, 1);
    // The range depends on the chosen left status, so it is read after the status has been
    // selected.
    range = SpinRange(h, IDC_CONDS_CONSTANT_SPIN);
    percent = CondEnabled(h, IDC_CONDS_PERCENT);
    Click(h, IDC_OK);
  });
  EXPECT_EQ(run.nResult, 1);
  EXPECT_EQ(owners, (std::vector<std::string>{"自分", "ターゲット", "システム"}));
  EXPECT_EQ(systemRows, (std::vector<std::string>{"時間", "横スクロール速度", "縦スクロール速度", "スコア", "残り人数"}));
  EXPECT_EQ(range, std::make_pair(-999999, 999999));
  EXPECT_TRUE(percent);
  EXPECT_EQ(cond.m_cLeftOwner, 2);
  EXPECT_EQ(cond.m_cLeftIndex, 1);
}

// The constant is typed while the left status is "HP", and then the status changes. 500 survives a
// change to status 3, but status 5 cuts it to 99. The percent flag, set at the start, remains for
// status 1 and is stored as 0 for the other two.
TEST(CondStatusPage, PercentAndRangeFollowTheLeftStatus) {
  cOpenEditor editor(ACTIVE_EDITOR_BLOCK);
  struct Case {
    int nStatus;
    const char* lpTyped;
    bool bPercent;
    int nStoredValue;
    int nStoredPercent;
  } cases[] = {
      {1, "500", true, 500, 1},       // "HP": percent kept
      {3, "500", false, 500, 0},      // "最大HP": percent disabled and cleared
      {5, "500", false, 99, 0},       // "キャラID": its range clamps the constant
  };
  for (const Case& c : cases) {
    cEdCond cond;
    cond.m_cKind = COND_STATUS;
    cond.m_cLeftIndex = 1;  // "HP" with its percent
    cond.m_cPercent = 1;
    std::string owner;
    // Begins opposite to the expected value, so the check depends on the callback having run.
    bool percent = !c.bPercent;
    RunCondPage(&cond, [&](HWND h) {
      owner = Text(h, IDC_CONDS_LEFTOWNER);
      Paste(h, IDC_CONDS_CONSTANT, c.lpTyped);
      ChooseItem(h, IDC_CONDS_LEFTSTATUS, c.nStatus);
      percent = CondEnabled(h, IDC_CONDS_PERCENT);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(owner, "主人公");
    EXPECT_EQ(percent, c.bPercent) << c.nStatus;
    EXPECT_EQ(cond.m_nValue, c.nStoredValue) << c.nStatus;
    EXPECT_EQ(cond.m_cPercent, c.nStoredPercent) << c.nStatus;
  }
}

// Status 0 stands for the character variables. Choosing it enables the variable combo with eight
// entries, while the rename button stays disabled.
TEST(CondStatusPage, CharacterVariablesOfSelf) {
  cOpenEditor editor(ACTIVE_EDITOR_CHARA);
  cEdCond cond;
  cond.m_cKind = COND_STATUS;
  // Begins on status 1, so choosing row 0 on the page is a real change of selection.
  cond.m_cLeftIndex = 1;
  std::vector<std::string> vars;
  bool combo = false, rename = true;
  RunCondPage(&cond, [&](HWND h) {
    ChooseItem(h, IDC_CONDS_LEFTSTATUS, 0);
    vars = ComboRows(h, IDC_CONDS_LEFTVAR);
    combo = CondEnabled(h, IDC_CONDS_LEFTVAR);
    rename = CondEnabled(h, IDC_CONDS_LEFTRENAME);
    // Combo rows count from 0 and variables from 1, so row 4 is stored as number 5.
    ChooseItem(h, IDC_CONDS_LEFTVAR, 4);
    Click(h, IDC_OK);
  });
  // front() and back() on an empty vector are undefined, so a wrong size has to stop the test
  // first.
  ASSERT_EQ(vars.size(), 8u);
  EXPECT_EQ(vars.front(), "1 キャラ変数-1");
  EXPECT_EQ(vars.back(), "8 キャラ変数-8");
  EXPECT_TRUE(combo);
  EXPECT_FALSE(rename);
  EXPECT_EQ(cond.m_cLeftIndex, 0);
  EXPECT_EQ(cond.m_sNumber, 5);
}

// Each owner type has its own states: six for the character itself, two for the system. Switching
// to the system and back must restore the first list, and the later choice must be stored by the
// restored list's values.
TEST(CondStatus2Page, OwnerSwitchKeepsListAndValuesInStep) {
  cOpenEditor editor(ACTIVE_EDITOR_CHARA);
  cEdCond cond;
  // A new state condition: "透明" from the constructor's default.
  std::vector<std::string> selfStates, systemStates, backStates;
  std::string shownState;
  // The state kind sits behind the fifth chooser button, which is the first ID plus 4.
  const CondRun run = RunCond(&cond, 1, 0, COND_STATE, [](HWND h) { Click(h, IDC_COND_KIND1 + 4); }, [&](HWND h) {
    selfStates = ComboRows(h, IDC_CONDST_STATE);
    shownState = Text(h, IDC_CONDST_STATE);
    ChooseItem(h, IDC_CONDST_OWNER, 2);
    systemStates = ComboRows(h, IDC_CONDST_STATE);
    ChooseItem(h, IDC_CONDST_OWNER, 0);
    backStates = ComboRows(h, IDC_CONDST_STATE);
    // The state's stored index is not its row: row 4 is stored as 5. The value row 1 is stored as
    // 2.
    ChooseItem(h, IDC_CONDST_STATE, 4);  // "巨大化"
    ChooseItem(h, IDC_CONDST_VALUE, 1);  // "×4"
    Click(h, IDC_OK);
  });
  EXPECT_EQ(run.nResult, 1);
  EXPECT_EQ(shownState, "透明");
  EXPECT_EQ(selfStates, (std::vector<std::string>{"透明", "向き固定", "飛行", "無敵", "巨大化", "オートスクロールとシンクロ"}));
  EXPECT_EQ(systemStates, (std::vector<std::string>{"横スクロール", "縦スクロール"}));
  EXPECT_EQ(backStates, selfStates);
  EXPECT_EQ(cond.m_cLeftOwner, 0);
  EXPECT_EQ(cond.m_cLeftIndex, 5);
  EXPECT_EQ(cond.m_sNumber, 2);
}

// The two ends of the value list are tried. Row 0, "しない", is stored as 1 and row 9 as 10, so the
// stored number is the row plus 1 and is not 0 even for no enlargement.
TEST(CondStatus2Page, EnlargementStoresOneToTen) {
  cOpenEditor editor(ACTIVE_EDITOR_CHARA);
  for (int pos : {0, 9}) {
    cEdCond cond;
    cond.m_cKind = COND_STATE;
    cond.m_cLeftIndex = 5;
    // A valid value for the enlargement state, so that the page opens on an existing condition in
    // its normal range.
    cond.m_sNumber = 1;
    std::string first;
    RunCondPage(&cond, [&](HWND h) {
      first = ComboRows(h, IDC_CONDST_VALUE).front();
      ChooseItem(h, IDC_CONDST_VALUE, pos);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(first, "しない");
    EXPECT_EQ(cond.m_sNumber, pos + 1);
  }
}

// The first owner is called the hero in the block editor and the character itself in the chara
// editor. The system is missing from both lists, unlike on the other two status pages.
TEST(CondStatus3Page, OwnerWordsWithoutSystem) {
  struct Case {
    int nEditor;
    std::vector<std::string> owners;
  } cases[] = {
      {ACTIVE_EDITOR_BLOCK, {"主人公", "ターゲット"}},
      {ACTIVE_EDITOR_CHARA, {"自分", "ターゲット"}},
  };
  for (const Case& c : cases) {
    // Opened inside the loop, so each case runs with the editor that decides its owner words.
    cOpenEditor editor(c.nEditor);
    cEdCond cond;
    cond.m_cKind = COND_SITUATION;
    std::vector<std::string> owners;
    RunCondPage(&cond, [&](HWND h) {
      owners = ComboRows(h, IDC_CONDST_OWNER);
      ChooseItem(h, IDC_CONDST_STATE, 2);
      ChooseItem(h, IDC_CONDST_OPERATOR, 1);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(owners, c.owners);
    // Here the row is stored as it is, 2 for row 2, in contrast to the state page, where row 4
    // became 5.
    EXPECT_EQ(cond.m_cLeftIndex, 2);
    EXPECT_EQ(cond.m_cOperator, 1);
  }
}

// A new character-variable condition shows variable 1 and stores it as number 1. The pasted -12
// checks that the constant may be negative.
TEST(CondVarPages, NewConditionStartsAtVariableOne) {
  cOpenEditor editor(ACTIVE_EDITOR_CHARA);
  struct Case {
    int nKind;
    WORD wCombo;
    const char* lpShown;
  } cases[] = {{COND_CHARA_VAR, IDC_CONDV_CHARA, "1 キャラ変数-1"}};
  for (const Case& c : cases) {
    cEdCond cond;
    std::string shown;
    const WORD button = static_cast<WORD>(IDC_COND_KIND1 + c.nKind - 1);
    RunCond(&cond, 1, 0, c.nKind, [button](HWND h) { Click(h, button); }, [&](HWND h) {
      shown = Text(h, c.wCombo);
      Paste(h, IDC_CONDV_VALUE, "-12");
      ChooseItem(h, IDC_CONDV_OPERATOR, 3);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(shown, c.lpShown);
    EXPECT_EQ(cond.m_sNumber, 1);
    EXPECT_EQ(cond.m_nValue, -12);
    EXPECT_EQ(cond.m_cOperator, 3);
  }
}

}  // namespace

namespace {

// A relative path, so it is resolved in the current directory, which the rename test moves to a
// temporary folder.
const char kCondGValInfoPath[] = "data\\GValInfo.dat";

// True when the path has readable attributes, which would include a folder; on failure
// GetFileAttributesA returns INVALID_FILE_ATTRIBUTES.
bool CondFileExists(const char* lpPath) { return GetFileAttributesA(lpPath) != INVALID_FILE_ATTRIBUTES; }

// The "_" button of a variable page or of the left side of a status page: the new name in
// the combo, and data\GValInfo.dat written at once only from the common-variable page.
TEST(CondVarPages, RenameThroughTheButton) {
  testing_support::InTempFolder folder;
  CreateDirectoryA("data", nullptr);
  cOpenEditor editor(ACTIVE_EDITOR_CHARA);
  // Copies, not references: the loop rewrites the live lists, and these put them back at the end.
  const cVarNameList keptCommon = VariableNames(VAR_SCOPE_COMMON), keptStage = VariableNames(VAR_SCOPE_STAGE);
  struct Case {
    const char* lpWhat;
    int nKind, nScope;
    WORD wCombo, wButton;
    bool bFile;
  } cases[] = {
      {"common variable page", COND_COMMON_VAR, VAR_SCOPE_COMMON, IDC_CONDV_COMMON, IDC_CONDV_RENAME, true},
      {"stage variable page", COND_STAGE_VAR, VAR_SCOPE_STAGE, IDC_CONDV_STAGE, IDC_CONDV_RENAME, false},
      {"status page, common variable", COND_STATUS, VAR_SCOPE_COMMON, IDC_CONDS_LEFTVAR, IDC_CONDS_LEFTRENAME, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    // A file left by an earlier round would make the existence check true for a page that wrote
    // nothing.
    DeleteFileA(kCondGValInfoPath);
    // Both lists are rebuilt in every round because the previous one renamed an entry. Clearing
    // before the resize drops all former names, and entry 3 then gets a different name in each
    // scope, so the text in the rename dialog tells which list was used.
    cVarNameList& common = VariableNames(VAR_SCOPE_COMMON);
    common.clear();
    common.resize(256);
    common.At(3).m_strName = "スコア";
    cVarNameList& stage = VariableNames(VAR_SCOPE_STAGE);
    stage.clear();
    stage.resize(255);
    stage.At(3).m_strName = "扉";
    cEdCond cond;
    cond.m_cKind = static_cast<int8_t>(c.nKind);
    cond.m_sNumber = 3;
    cond.m_cLeftOperand = 1;  // the status page's left side: a variable
    // The centring text starts non-empty because success is the empty string; if the rename dialog
    // never opened, the later check would fail.
    std::string shownInDialog, shownAfter, centring = "not opened";
    RunCondPage(&cond, [&](HWND h) {
      // Set up before the click, since it has to be waiting when the rename dialog appears. It
      // finds that window by the dialog class and its title, reads the old name, types the new one
      // and confirms.
      windriver::cWhenOpen rename([]() { return FindWindowA("#32770", "変数名の入力"); }, [&](HWND r) {
        shownInDialog = Text(r, IDC_INPUT_EDIT);
        centring = windriver::CentringFault(r, GetDlgItem(h, c.wButton));
        Paste(r, IDC_INPUT_EDIT, "得点");
        Click(r, IDC_OK);
      });
      Click(h, c.wButton);
      // Read after the click has returned and before the page closes, so it shows that the combo
      // is updated at once and not at the next opening.
      shownAfter = Text(h, c.wCombo);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(shownInDialog, c.nScope == VAR_SCOPE_COMMON ? "スコア" : "扉");
    EXPECT_EQ(centring, "");  // centred on the button that opened it
    // The combo puts the number in front, padded to three digits: entry 3 appears as 003.
    EXPECT_EQ(shownAfter, "003 得点");
    EXPECT_STREQ(VariableNames(c.nScope).At(3).m_strName.GetStr(), "得点");
    // Renaming changes the name in the list and leaves the condition pointing at the same
    // variable.
    EXPECT_EQ(cond.m_sNumber, 3);
    EXPECT_EQ(CondFileExists(kCondGValInfoPath), c.bFile);
    if (c.bFile) {
      // Loads the file into a fresh list, so the name compared comes from the disk and not from
      // the list in memory.
      cVarNameList onDisk;
      ASSERT_EQ(1, LoadVarNameList(onDisk, kCondGValInfoPath));
      EXPECT_STREQ(onDisk.At(3).m_strName.GetStr(), "得点");
    }
  }
  VariableNames(VAR_SCOPE_COMMON) = keptCommon;
  VariableNames(VAR_SCOPE_STAGE) = keptStage;
}

}  // namespace
