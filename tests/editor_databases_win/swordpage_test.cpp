// The sword-type page in a property sheet: the 99-element limit, the positions that
// never run out, the position dialog from the page and the name that follows the
// left-facing bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/app/inputdlg.h"
#include "editor/app/inputresid.h"
#include "editor/controls/refusal.h"
#include "editor/databases/swordpage.h"
#include "editor/databases/swordresid.h"
#include "tests/editor_databases_win/onepagesheet.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// Opens the sword-type page in a one-page property sheet over a database held in memory and works
// its buttons, lists and dialogs by messages. SwordFixture moves the starting vector into db and
// builds the page and sheet on it; the tests then read the page's working copy, its element buffer
// and the list texts. Two globals connect the hooks to the tests: refusal beeps are counted in
// g_nSwordBeeps, and PickSwordFile answers with g_strSwordPicked. A dialog that a click opens is
// handled by a cWhenOpen, which has to be set up before that click.
int g_nSwordBeeps = 0;
void CountSwordBeep() { ++g_nSwordBeeps; }

std::string g_strSwordPicked;  // relative to the current folder
// Replaces the file dialog: returns 1 with the absolute path of g_strSwordPicked in the buffer, or
// 0 when the path and its terminating zero do not fit. It also checks which folder the page asks
// for.
int PickSwordFile(HWND, char* lpBuffer, DWORD dwSize, const FILEPICKSPEC& spec) {
  EXPECT_STREQ("bmp\\sword\\", spec.lpFolder);
  char dir[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, dir);
  std::string full = std::string(dir) + "\\" + g_strSwordPicked;
  if (full.size() + 1 > dwSize) return 0;
  memcpy(lpBuffer, full.c_str(), full.size() + 1);
  return 1;
}

// The member order matters: db comes before the page that takes its address, and the beep hook is
// installed before the constructor body makes the sheet. The destructor deletes the sheet first,
// while page and db still exist.
struct SwordFixture {
  explicit SwordFixture(cCheckedVector<cEdSwordType> start) : db(std::move(start)), page(&db, nullptr, 2, nullptr) {
    g_nSwordBeeps = 0;
    sheet = new cOnePageSheet(&page);
    h = page.GetHwnd();
  }
  ~SwordFixture() { delete sheet; }
  cCheckedVector<cEdSwordType> db;
  cSwordTypePage page;
  cOnePageSheet* sheet = nullptr;
  HWND h = nullptr;
  testing_support::cScopedHook<RefusalBeepHook> beep{SetRefusalBeepHook, CountSwordBeep};
};

}  // namespace

TEST(SwordTypePageTest, EmptyDatabaseGetsOneListedElement) {
  SwordFixture f(cCheckedVector<cEdSwordType>{});
  ASSERT_NE(nullptr, f.h);
  EXPECT_EQ(1, f.db.Size()) << "the database itself grows";
  EXPECT_EQ(2u, Rows(f.h, IDC_DB_LIST_SWORDTYPE).size()) << "element 0 and the end row";
  Paste(f.h, IDC_DB_NAME, "Sabre");
  EXPECT_EQ("Sabre", std::string(f.page.Work().At(0).m_strName.GetStr()));
  EXPECT_NE(std::string::npos, Rows(f.h, IDC_DB_LIST_SWORDTYPE).at(0).find("Sabre"));
}

TEST(SwordTypePageTest, CountAbove99IsRefused) {
  SwordFixture f(cCheckedVector<cEdSwordType>(3));
  std::string shown;
  // Armed before the click, because the dialog has to be filled in and closed by the time Click
  // returns.
  cWhenOpen when([] { return cValueInputDlg::Instance() ? cValueInputDlg::Instance()->GetHwnd() : nullptr; },
                 [&](HWND w) {
                   shown = Text(w, IDC_INPUT_EDIT);
                   Paste(w, IDC_INPUT_EDIT, "150");
                   KillFocus(w, IDC_INPUT_EDIT);
                   Click(w, IDC_OK);
                 });
  Click(f.h, IDC_DB_COUNT);
  ASSERT_TRUE(when.Ran());
  EXPECT_EQ("3", shown);
  EXPECT_EQ(99, f.page.Work().Size()) << "the count dialog holds the value at 99";
  // With 99 elements New adds nothing and beeps once; asking the list itself for 100 returns 0 and
  // brings the count of beeps to 2.
  Click(f.h, IDC_DB_NEW);
  EXPECT_EQ(1, g_nSwordBeeps);
  EXPECT_EQ(99, f.page.Work().Size());
  EXPECT_EQ(0, f.page.List().SetCount(100));
  EXPECT_EQ(2, g_nSwordBeeps);
}

TEST(SwordTypePageTest, TheLastPositionCannotBeDeleted) {
  cCheckedVector<cEdSwordType> db(1);
  ASSERT_EQ(1, db.At(0).m_vPos.Size());
  // The 12 tells this position from a new one, so a delete that put a default position in its
  // place would be noticed.
  db.At(0).m_vPos.At(0).m_nX = 12;
  SwordFixture f(db);
  SelectRows(f.h, IDC_SWORD_POSITIONS, {0}, 0);
  Click(f.h, IDC_SWORD_DELETE);
  EXPECT_EQ(1, g_nSwordBeeps);
  ASSERT_EQ(1, f.page.Work().At(0).m_vPos.Size());
  EXPECT_EQ(12, f.page.Work().At(0).m_vPos.At(0).m_nX);
}

TEST(SwordTypePageTest, PositionDialogFromThePageSetsFlipXAndOkStoresTheElement) {
  cCheckedVector<cEdSwordType> db(1);
  // Stored as 0, yet the box is found checked as soon as the dialog opens, so the 1 comes from
  // opening it and not from the data.
  db.At(0).m_vPos.At(0).m_bMirrorX = 0;
  db.At(0).m_vPos.At(0).m_nTime = 3;
  SwordFixture f(db);
  SelectRows(f.h, IDC_SWORD_POSITIONS, {0}, 0);
  int shownCheck = -1;
  cWhenOpen cancel([&] { return f.page.PosDlg() ? f.page.PosDlg()->GetHwnd() : nullptr; },
                   [&](HWND w) {
                     shownCheck = static_cast<int>(SendDlgItemMessageA(w, IDC_SWORD_POS_MIRROR_X, BM_GETCHECK, 0, 0));
                     Click(w, IDC_CANCEL);
                   });
  Click(f.h, IDC_SWORD_EDIT);
  ASSERT_TRUE(cancel.Ran());
  EXPECT_EQ(BST_CHECKED, shownCheck);
  EXPECT_EQ(1, f.page.Buffer().m_vPos.At(0).m_bMirrorX) << "kept after Cancel";

  cWhenOpen ok([&] { return f.page.PosDlg() ? f.page.PosDlg()->GetHwnd() : nullptr; },
               [&](HWND w) {
                 // Only X is typed. After OK the row shows -7 beside the untouched time of 3, and
                 // the flip flag has reached the working copy too.
                 Paste(w, IDC_SWORD_POS_X, "-7");
                 Click(w, IDC_OK);
               });
  Click(f.h, IDC_SWORD_EDIT);
  ASSERT_TRUE(ok.Ran());
  EXPECT_EQ(-7, f.page.Work().At(0).m_vPos.At(0).m_nX) << "OK reaches the working copy";
  EXPECT_EQ(1, f.page.Work().At(0).m_vPos.At(0).m_bMirrorX);
  EXPECT_EQ("前(-7,0) 横0 縦0 時間3", Rows(f.h, IDC_SWORD_POSITIONS).at(0));
}

TEST(SwordTypePageTest, OnlyTheLeftFacingBitmapRenames) {
  cCheckedVector<cEdSwordType> db(1);
  db.At(0).m_strName = "Old";
  SwordFixture f(db);
  testing_support::cScopedHook<DBFILEPICKER> picker(SetDatabaseFilePicker, PickSwordFile);
  // The name follows a picked file only with this box checked, and then only from the left button:
  // Right.bmp leaves "Old", Blade.bmp gives "Blade", and Other.bmp changes nothing.
  SetCheck(f.h, IDC_DB_SAMEASFILE, 1);
  struct Step {
    WORD button;
    const char* file;
    const char* name;
  };
  const std::vector<Step> steps = {
      {IDC_SWORD_RIGHT_BROWSE, "bmp\\sword\\Right.bmp", "Old"},
      {IDC_SWORD_LEFT_BROWSE, "bmp\\sword\\Blade.bmp", "Blade"},
      {IDC_SWORD_RIGHT_BROWSE, "bmp\\sword\\Other.bmp", "Blade"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.file);
    g_strSwordPicked = s.file;
    Click(f.h, s.button);
    EXPECT_EQ(s.name, Text(f.h, IDC_DB_NAME));
    EXPECT_EQ(s.name, std::string(f.page.Work().At(0).m_strName.GetStr()));
  }
  // The picker hands over absolute paths; the element keeps them relative to the current folder,
  // with a leading dot.
  EXPECT_EQ(".\\bmp\\sword\\Blade.bmp", std::string(f.page.Work().At(0).m_strLeftBmp.GetStr()));
  EXPECT_EQ(".\\bmp\\sword\\Other.bmp", std::string(f.page.Work().At(0).m_strRightBmp.GetStr()));
}
