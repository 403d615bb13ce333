// The name that follows the file, and the file pick of a "参照" button, on a page that binds
// them as the database pages do.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/paths.h"
#include "common/report.h"
#include "editor/databases/dbpage.h"
#include "tests/editor_databases_win/nametest_ids.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// Binds a name edit, a path edit, a check and a browse button to one cEdPicture and applies the
// name rule after the commands it receives, which is enough to test the rule without a whole
// database page. A test fills the element, runs the dialog modally with a function that works the
// controls, and reads the element once the dialog has ended. The control groups hold pointers into
// the element, so the page must outlive the dialog. For the browse button a hook supplies the
// picked path instead of a file dialog.
class cNameRulePage : public cDlgBase<cNameRulePage> {
 public:
  cNameRulePage() : cDlgBase(IDD_TEST_NAMERULE, nullptr, 0, nullptr) {
    SetupGroups(&texts, {TextSetup(IDC_DB_NAME, &element.m_strName, 12, 1),
                         TextSetup(IDC_DB_PATH, &element.m_strFile, 260, 0)});
    SetupGroups(&checks, {{IDC_DB_SAMEASFILE, &element.m_bSameAsFile}});
    SetupGroups(&buttons, {{IDC_DB_BROWSE}});
  }
  // The order matters: the controls are added once the dialog's windows exist, then filled from
  // the element. m_bInitialised is set last, because filling an edit sends change commands, and
  // OnCommand must not take those for the user's.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrls(texts);
    AddCtrls(checks);
    AddCtrls(buttons);
    DataToControls();
    m_bInitialised = 1;
  }
  // The pick comes before the name rule, so that one click on browse updates the path and then
  // names the element after the new file.
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == IDC_DB_BROWSE && HIWORD(wParam) == BN_CLICKED)
      PickFileInto(this, IDC_DB_PATH, {"bmp\\picture\\", "ピクチャーの選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"});
    if (!m_bInitialised) return;
    ApplyNameRule(this, IDC_DB_PATH);
    ControlChanged(this, nullptr, wParam);
  }
  // Declared before the groups that point into it, so it is destroyed after them.
  cEdPicture element;
  cCtrlGroupVector<CTRL_TEXT_CLASS> texts;
  cCtrlGroupVector<cCheckCtrl<int>> checks;
  cCtrlGroupVector<cButtonCtrl> buttons;
};

std::string g_strPicked;
// An empty g_strPicked stands for a cancelled dialog. A path of exactly dwSize bytes is refused as
// well, since no room would be left for the terminating null.
int PickFixed(HWND, char* lpBuffer, DWORD dwSize, const FILEPICKSPEC&) {
  if (g_strPicked.empty() || g_strPicked.size() >= dwSize) return 0;
  FormatBounded(lpBuffer, static_cast<int>(dwSize), "%s", g_strPicked.c_str());
  return 1;
}

}  // namespace

TEST(NameRule, TheNameFollowsAFileWithAnExtensionWhileChecked) {
  struct Case {
    const char* lpWhat;
    int bChecked;
    const char* lpPath;
    const char* lpName;  // afterwards
    bool bNameEnabled;
  };
  // A name that stays "typed" shows that the rule left it alone. In the two long cases thirteen
  // characters come down to twelve. The leading one-byte "a" puts the two-byte characters at odd
  // offsets, so a cut at an even byte count would split one of them.
  const Case cases[] = {
      {"folders and extension go", 1, "bmp\\picture\\空.bmp", "空", false},
      {"only the last dot goes", 1, "a.b.bmp", "a.b", false},
      {"no extension leaves the name", 1, "bmp\\picture\\plain", "typed", false},
      // Twelve characters at most, whole: the name field counts characters.
      {"a long name keeps twelve whole characters", 1, "bmp\\picture\\abcdefghijkアイ.bmp", "abcdefghijkア", false},
      {"twelve two-byte characters and one more", 1, "bmp\\picture\\aアアアアアアアアアアアア.bmp", "aアアアアアアアアアアア",
       false},
      {"unchecked", 0, "bmp\\picture\\sky.bmp", "typed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    cNameRulePage page;
    page.element.m_strName = "typed";
    RunModal(&page, [&](HWND h) {
      // The check is set before the path goes in, so the paste itself has to trigger the rule.
      // While checked, the name edit is disabled because the file decides its text.
      SetCheck(h, IDC_DB_SAMEASFILE, c.bChecked);
      Paste(h, IDC_DB_PATH, c.lpPath);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(h, IDC_DB_NAME)) != 0, c.bNameEnabled);
      EXPECT_EQ(Text(h, IDC_DB_NAME), c.lpName);
    });
    // Stored like typed text.
    EXPECT_STREQ(page.element.m_strName.GetStr(), c.lpName);
    EXPECT_STREQ(page.element.m_strFile.GetStr(), c.lpPath);
  }
}

// A pick that cannot be made relative must behave like a cancelled one: the old path and the name
// taken from it both stay.
TEST(NameRule, APickedFileGoesInRelativeOrNotAtAll) {
  testing_support::cScopedHook<DBFILEPICKER> picker(SetDatabaseFilePicker, PickFixed);
  std::string here;
  ASSERT_TRUE(GetCurrentFolder(here));
  struct Case {
    const char* lpWhat;
    // A std::string because the first case is built at run time from the current folder.
    std::string strPicked;
    const char* lpPath;  // afterwards
    const char* lpName;
  };
  const Case cases[] = {
      {"under the current folder", here + "\\bmp\\picture\\moon.bmp", "bmp\\picture\\moon.bmp", "moon"},
      {"cancelled", "", "old.bmp", "old"},
      {"another drive has no relative path", "Q:\\pics\\x.bmp", "old.bmp", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    g_strPicked = c.strPicked;
    cNameRulePage page;
    page.element.m_strName = "typed";
    page.element.m_strFile = "old.bmp";
    RunModal(&page, [&](HWND h) {
      // The check alone names the element after the old file.
      SetCheck(h, IDC_DB_SAMEASFILE, 1);
      EXPECT_EQ(Text(h, IDC_DB_NAME), "old");
      // By now the name is "old", so a pick that fails must leave "old" rather than "typed".
      Click(h, IDC_DB_BROWSE);
    });
    std::string path = page.element.m_strFile.GetStr();
    // A file in a subfolder may come back with or without a leading ".\".
    if (path.rfind(".\\", 0) == 0) path = path.substr(2);
    EXPECT_EQ(path, c.lpPath);
    EXPECT_STREQ(page.element.m_strName.GetStr(), c.lpName);
  }
}
