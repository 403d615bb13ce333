// The rename of a variable from a "_" button: through the real string input dialog and,
// for the combo form, a dialog holding a combo and its button.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/buttonctrl.h"
#include "common/win/dialogbase.h"
#include "common/win/windowlist.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/inputresid.h"
#include "editor/behaviour/varrename.h"
#include "editor/controls/refusal.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "tests/editor_behaviour_win/renamehostresid.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using testing_support::cScopedHook;
using windriver::Click;

namespace {

const char kRenameCaption[] = "変数名の入力";
const char kRenameGValInfoPath[] = "data\\GValInfo.dat";

int g_nRenameBeeps = 0;
void CountRenameBeep() { ++g_nRenameBeeps; }

// The path is relative, so the answer depends on the current folder, which the fixture's m_folder
// provides.
bool RenamedFileExists(const char* lpPath) {
  struct stat st;
  return stat(lpPath, &st) == 0;
}

std::string CommonVarName(int n) { return EditorProject().vCommonVarNames.At(n).m_strName.GetStr(); }

// A project folder of its own made current, with named common and stage variables and
// no GValInfo.dat yet; the beeps counted.
class VarRenameTest : public testing::Test {
 protected:
  // The table tests also call this directly before each case, so it has to work repeatedly: an
  // existing data folder is left as it is, and both lists are cleared before resizing so that
  // names from the case before do not survive.
  void SetUp() override {
    CreateDirectoryA("data", nullptr);
    cVarNameList& common = EditorProject().vCommonVarNames;
    common.clear();
    // Indexes 0 to 255, where 0 stands for no variable; 256 is therefore the first number past the
    // end.
    common.resize(256);
    common.At(3).m_strName = "スコア";
    common.At(5).m_strName = "残り";
    cVarNameList& stage = GetCurrentStage().m_vVarNames;
    stage.clear();
    // Indexes 0 to 254, which makes 254 the last stage variable and 255 the first one refused.
    stage.resize(255);
    stage.At(254).m_strName = "扉";
    g_nRenameBeeps = 0;
  }

  testing_support::InTempFolder m_folder;
  cScopedHook<RefusalBeepHook> m_beep{SetRefusalBeepHook, CountRenameBeep};
};

// #32770 is the window class Windows gives its standard dialogs, so the caption is what tells this
// one apart from the host dialog.
HWND FindRenameDialog() { return FindWindowA("#32770", kRenameCaption); }

std::vector<std::string> RenameComboRows(HWND hDlg, WORD wId) {
  std::vector<std::string> rows;
  const int n = static_cast<int>(SendDlgItemMessageA(hDlg, wId, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    // CB_GETLBTEXT takes no buffer size, so the buffer must be larger than the longest row; a
    // number and a name of 12 characters fit easily.
    char buf[256] = {};
    SendDlgItemMessageA(hDlg, wId, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    rows.push_back(buf);
  }
  return rows;
}

TEST_F(VarRenameTest, RenameThroughTheStringInputDialog) {
  // The table covers refusal, OK and Cancel for both scopes. OK on an unchanged stage name still
  // returns 1 but does not mark the stage, and the last case types 15 characters of which the
  // first 12 are kept.
  struct Case {
    const char* lpWhat;
    int nScope, nVar, nSave;
    const char* lpTyped;  // null: Cancel
    int nResult;
    bool bOpens;
    const char* lpShown;  // the name the dialog opened with
    const char* lpStored;  // the name afterwards
    bool bFile;
    int bStageMarked = 0;  // a stage's name changed: the stage is asked about at a close
  };
  const std::vector<Case> cases = {
      {"nothing selected", VAR_SCOPE_COMMON, 0, VARNAME_SAVE_NOW, "x", 0, false, "", "", false},
      {"past the common names", VAR_SCOPE_COMMON, 256, VARNAME_SAVE_NOW, "x", 0, false, "", "", false},
      {"past the stage's 254", VAR_SCOPE_STAGE, 255, VARNAME_SAVE_NOW, "x", 0, false, "", "", false},
      {"common name written at once", VAR_SCOPE_COMMON, 3, VARNAME_SAVE_NOW, "得点", 1, true, "スコア", "得点", true},
      {"cancelled", VAR_SCOPE_COMMON, 3, VARNAME_SAVE_NOW, nullptr, 0, true, "スコア", "スコア", false},
      {"left to the exit save", VAR_SCOPE_COMMON, 3, VARNAME_SAVE_AT_EXIT, "得点", 1, true, "スコア", "得点", false},
      {"stage names go with the stage", VAR_SCOPE_STAGE, 254, VARNAME_SAVE_NOW, "出口", 1, true, "扉", "出口", false, 1},
      {"a stage name cancelled", VAR_SCOPE_STAGE, 254, VARNAME_SAVE_NOW, nullptr, 0, true, "扉", "扉", false},
      {"a stage name kept as it was", VAR_SCOPE_STAGE, 254, VARNAME_SAVE_NOW, "扉", 1, true, "扉", "扉", false},
      {"cut at 12 characters", VAR_SCOPE_COMMON, 5, VARNAME_SAVE_NOW, "あいうえおかきくけこさしすせそ", 1, true,
       "残り", "あいうえおかきくけこさし", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    SetUp();
    // A file left by an earlier case would make the cases that expect none fail.
    DeleteFileA(kRenameGValInfoPath);
    // This is a copy, while names below is a reference to the live list: the first keeps the old
    // state for comparison and the second shows the rename.
    const cVarNameList beforeCommon = EditorProject().vCommonVarNames;
    const cVarNameList& names = VariableNames(c.nScope);
    // The refused numbers 256 and 255 lie outside their lists, so they must not be looked up here.
    const std::string before = c.nVar < names.Size() ? names.At(c.nVar).m_strName.GetStr() : "";
    std::string shown;
    // Has to be set up before RenameVariable, which does not return until its modal dialog has
    // been closed.
    windriver::cWhenOpen when(FindRenameDialog, [&](HWND h) {
      shown = windriver::Text(h, IDC_INPUT_EDIT);
      if (c.lpTyped) {
        windriver::Paste(h, IDC_INPUT_EDIT, c.lpTyped);
        Click(h, IDC_OK);
      } else {
        // Text is entered before Cancel as well, so a cancel that stored it anyway would be
        // noticed.
        windriver::Paste(h, IDC_INPUT_EDIT, "捨てる");
        Click(h, IDC_CANCEL);
      }
    });
    cNameList rows;
    // A marker row: a refusal or a cancel must leave the caller's rows untouched, while a rename
    // replaces them.
    rows.push_back(cString("unchanged"));
    GetEditState().bStageModified = 0;
    EXPECT_EQ(c.nResult, RenameVariable(nullptr, nullptr, c.nScope, c.nVar, c.nSave, &rows));
    EXPECT_EQ(c.bStageMarked, GetEditState().bStageModified);
    EXPECT_EQ(c.bOpens, when.Ran());
    // A refusal gives exactly one beep; a dialog that opened gives none, even when it is
    // cancelled.
    EXPECT_EQ(c.bOpens ? 0 : 1, g_nRenameBeeps);
    EXPECT_EQ(c.bFile, RenamedFileExists(kRenameGValInfoPath));
    if (!c.bOpens) {
      EXPECT_EQ(1, rows.Size());
      continue;
    }
    EXPECT_EQ(c.lpShown, shown);
    EXPECT_EQ(c.lpStored, std::string(names.At(c.nVar).m_strName.GetStr()));
    if (c.nResult) {
      // The rows the combo is refilled from: every offered variable, the new name in its row.
      ASSERT_EQ(LastListedVariable(names, c.nScope), rows.Size());
      char number[8];
      snprintf(number, sizeof number, "%03d ", c.nVar);
      // Rows begin with variable 1, so variable n is in row n - 1: renaming variable 3 gives "003
      // 得点" in row 2.
      EXPECT_EQ(std::string(number) + c.lpStored, rows.At(c.nVar - 1).GetStr());
    } else {
      EXPECT_EQ(before, std::string(names.At(c.nVar).m_strName.GetStr()));
      EXPECT_STREQ("unchanged", rows.At(0).GetStr());
    }
    if (c.bFile) {
      cVarNameList onDisk;
      // Loading the file again proves that the name reached the disk and that the whole list of
      // 256 was written, not just the changed entry.
      ASSERT_EQ(1, LoadVarNameList(onDisk, kRenameGValInfoPath));
      ASSERT_EQ(256, onDisk.Size());
      EXPECT_EQ(c.lpStored, std::string(onDisk.At(c.nVar).m_strName.GetStr()));
    }
    // Only the renamed entry of the common names moved.
    for (int i = 0; i < beforeCommon.Size(); ++i) {
      // The one entry left out is the common variable that was really renamed. After a stage
      // rename of 254, common entry 254 is compared too, which catches a write to the wrong scope.
      if (c.nScope != VAR_SCOPE_COMMON || i != c.nVar || !c.nResult) {
        EXPECT_EQ(std::string(beforeCommon.At(i).m_strName.GetStr()), CommonVarName(i)) << i;
      }
    }
  }
}

// A dialog with a common-variable combo and its "_" button, as the message and code
// dialogs hold them.
class cRenameHostDlg : public cDlgBase<cRenameHostDlg> {
 public:
  // The rows are made first and the combo is given a pointer to them, so m_rows has to live as
  // long as the combo. The offset 1 ties row 0 to variable 1.
  explicit cRenameHostDlg(int nSave) : cDlgBase(IDD_RENAMEHOST, nullptr, 0, &EditorWindows()), m_nSave(nSave) {
    MakeVariableRows(&m_rows, VariableNames(VAR_SCOPE_COMMON), VAR_SCOPE_COMMON);
    COMBOSETUP<short> combo = ComboSetup<short>(IDC_RENAMEHOST_COMBO, &m_nVar, nullptr, 1);
    combo.lpItemList = &m_rows;
    SetupGroups(&m_combo, {combo});
    BUTTONSETUP button;
    button.Set(IDC_RENAMEHOST_BUTTON);
    SetupGroups(&m_button, {button});
  }
  // Derived members are destroyed before the base class, so the control list is emptied and the
  // window destroyed here, while m_combo and m_button still exist.
  ~cRenameHostDlg() override {
    m_ctrls.clear();
    Destroy();
  }
  // The controls have to be added before DataToControls can fill them, and m_bInitialised is set
  // last, once the combo shows its starting value.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrls(m_combo);
    AddCtrls(m_button);
    DataToControls();
    m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
      case IDC_RENAMEHOST_BUTTON:
        // The button is passed along as the place for the name dialog, which the combo test checks
        // with CentringFault; m_rows is passed so the combo can be refilled with the new name.
        m_nRenamed = RenameComboVariable(this, m_combo, IDC_RENAMEHOST_COMBO, &m_button.At(0).m_Ctrl,
                                         VAR_SCOPE_COMMON, m_nSave, &m_rows);
        break;
      case IDC_OK:
        ControlsToData();
        Close(1);
        break;
      case IDC_CANCEL:
        Close(0);
        break;
    }
  }

  // -1 means the button was never handled, 0 that nothing was renamed and 1 that a name was
  // stored.
  int m_nRenamed = -1;
  short m_nVar = 1;

 private:
  int m_nSave;
  cNameList m_rows;
  cCtrlGroupVector<cComboCtrl<short>> m_combo;
  cCtrlGroupVector<cPlainCtrl> m_button;
};

TEST_F(VarRenameTest, ComboRenameSurvivesCancelAndRewritesTheFile) {
  struct Case {
    const char* lpWhat;
    int nSave;
    bool bFile;
  };
  const std::vector<Case> cases = {
      {"message and code dialogs", VARNAME_SAVE_NOW, true},
      {"status operation", VARNAME_SAVE_AT_EXIT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    SetUp();
    DeleteFileA(kRenameGValInfoPath);
    cRenameHostDlg host(c.nSave);
    std::vector<std::string> rowsAfter;
    int selAfter = -1;
    // CentringFault gives an empty string for a well placed dialog, so the starting text must be
    // something else, or a dialog that never opened would pass.
    std::string centring = "not opened";
    const int result = windriver::RunModal(&host, [&](HWND h) {
      windriver::ChooseItem(h, IDC_RENAMEHOST_COMBO, 2);  // variable 3
      // Prepared before the click, because the click stays inside the nested name dialog until
      // this function closes it.
      windriver::cWhenOpen when(FindRenameDialog, [&](HWND r) {
        centring = windriver::CentringFault(r, GetDlgItem(h, IDC_RENAMEHOST_BUTTON));
        windriver::Paste(r, IDC_INPUT_EDIT, "残機");
        Click(r, IDC_OK);
      });
      Click(h, IDC_RENAMEHOST_BUTTON);
      EXPECT_TRUE(when.Ran());
      // Rows and selection are read while the host is still open, since Cancel takes the combo
      // away with the window.
      rowsAfter = RenameComboRows(h, IDC_RENAMEHOST_COMBO);
      selAfter = static_cast<int>(SendDlgItemMessageA(h, IDC_RENAMEHOST_COMBO, CB_GETCURSEL, 0, 0));
      Click(h, IDC_CANCEL);
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, host.m_nRenamed);
    EXPECT_EQ(0, g_nRenameBeeps);
    // Cancel of the dialog keeps the rename, and the combo shows it on the same variable.
    EXPECT_EQ("残機", CommonVarName(3));
    // The list holds 256 names, but index 0 is no variable and has no row.
    ASSERT_EQ(255u, rowsAfter.size());
    EXPECT_EQ("003 残機", rowsAfter[2]);
    EXPECT_EQ(2, selAfter);
    EXPECT_EQ(c.bFile, RenamedFileExists(kRenameGValInfoPath));
    if (c.bFile) {
      cVarNameList onDisk;
      ASSERT_EQ(1, LoadVarNameList(onDisk, kRenameGValInfoPath));
      EXPECT_EQ("残機", std::string(onDisk.At(3).m_strName.GetStr()));
    }
    // Centred on the button.
    EXPECT_EQ("", centring);
  }
}

TEST_F(VarRenameTest, ComboWithNothingSelectedOnlyBeeps) {
  DeleteFileA(kRenameGValInfoPath);
  cRenameHostDlg host(VARNAME_SAVE_NOW);
  bool opened = false;
  windriver::RunModal(&host, [&](HWND h) {
    // Windows sends no CBN_SELCHANGE for CB_SETCURSEL, so the host is not told that the selection
    // is gone; it has to be found missing when the button is pressed.
    SendDlgItemMessageA(h, IDC_RENAMEHOST_COMBO, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    windriver::cWhenOpen when(FindRenameDialog, [&](HWND r) {
      opened = true;
      // If the dialog opens after all, it is closed so that the test fails instead of waiting
      // forever.
      Click(r, IDC_CANCEL);
    });
    Click(h, IDC_RENAMEHOST_BUTTON);
    Click(h, IDC_CANCEL);
  });
  EXPECT_FALSE(opened);
  // 0 and not the initial -1, so the button was handled and the rename refused.
  EXPECT_EQ(0, host.m_nRenamed);
  EXPECT_EQ(1, g_nRenameBeeps);
  EXPECT_FALSE(RenamedFileExists(kRenameGValInfoPath));
  EXPECT_EQ("スコア", CommonVarName(3));
}

}  // namespace
