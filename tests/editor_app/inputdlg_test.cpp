// The value input, string input and progress windows through their real procedures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "common/win/windowlist.h"
#include "editor/app/inputdlg.h"
#include "editor/app/inputresid.h"
#include "tests/support/win/windriver.h"

using windriver::Click;
using windriver::Text;

namespace {

HWND FindDialog(const char* lpCaption) { return FindWindowA("#32770", lpCaption); }

// What a dialog showed when it opened.
struct SEEN {
  bool bOpened = false;
  std::string strText;
  DWORD dwSelStart = 0, dwSelEnd = 0;
  RECT rc = {0, 0, 0, 0};
};

void Look(HWND h, SEEN* lpSeen) {
  lpSeen->bOpened = true;
  lpSeen->strText = Text(h, IDC_INPUT_EDIT);
  SendDlgItemMessageA(h, IDC_INPUT_EDIT, EM_GETSEL, reinterpret_cast<WPARAM>(&lpSeen->dwSelStart),
                      reinterpret_cast<LPARAM>(&lpSeen->dwSelEnd));
  GetWindowRect(h, &lpSeen->rc);
}

}  // namespace

namespace {
// A modeless window registered in the list, standing for the editor's other windows.
struct cOtherWindow {
  explicit cOtherWindow(cWindowList* lpList) : dlg(nullptr, lpList, &text, 12, 1, "other", nullptr, 0) {
    dlg.Create(0, 1);
  }
  cString text;
  cStringInputDlg dlg;
};
}  // namespace

TEST(ValueInputDlg, ShowsTheNumberSelectedAndGivesBackWhatOkTakes) {
  struct CASE {
    const char* lpName;
    std::function<void(HWND)> act;
    int nResult;
    int nValue;
  } cases[] = {
      {"OK as shown", [](HWND h) { Click(h, IDC_OK); }, 1, 5},
      {"12 typed", [](HWND h) { windriver::Paste(h, IDC_INPUT_EDIT, "12"); Click(h, IDC_OK); }, 1, 12},
      {"over the maximum", [](HWND h) { windriver::Paste(h, IDC_INPUT_EDIT, "5000"); Click(h, IDC_OK); }, 1, 999},
      {"one step up", [](HWND h) { windriver::Spin(h, IDC_INPUT_SPIN, 1); Click(h, IDC_OK); }, 1, 6},
      {"cancel", [](HWND h) { windriver::Paste(h, IDC_INPUT_EDIT, "12"); Click(h, IDC_CANCEL); }, 0, 5},
      {"close box", [](HWND h) { windriver::Paste(h, IDC_INPUT_EDIT, "12"); SendMessageA(h, WM_CLOSE, 0, 0); },
       0, 5},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lpName);
    int value = 5;
    SEEN seen;
    windriver::cWhenOpen when([] { return FindDialog("データ数"); },
                              [&](HWND h) {
                                Look(h, &seen);
                                c.act(h);
                              });
    int result = ShowValueInputDlgAt(nullptr, nullptr, &value, 1, 999, "データ数", 100, 80);
    ASSERT_TRUE(seen.bOpened);
    EXPECT_EQ(seen.strText, "5");
    EXPECT_EQ(seen.dwSelStart, 0u);
    EXPECT_EQ(seen.dwSelEnd, 1u);
    EXPECT_EQ(result, c.nResult);
    EXPECT_EQ(value, c.nValue);
  }
}

TEST(ValueInputDlg, OpensAtThePointKeptInsideTheWorkArea) {
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  struct {
    int x, y;
    LONG nLeft, nTop;
  } cases[] = {{120, 90, 120, 90}, {-40, -30, 0, 0}};
  for (const auto& c : cases) {
    int value = 3;
    SEEN seen;
    windriver::cWhenOpen when([] { return FindDialog("データ数"); },
                              [&](HWND h) {
                                Look(h, &seen);
                                Click(h, IDC_CANCEL);
                              });
    ShowValueInputDlgAt(nullptr, nullptr, &value, 1, 99, "データ数", c.x, c.y);
    ASSERT_TRUE(seen.bOpened);
    EXPECT_EQ(seen.rc.left, c.nLeft) << c.x;
    EXPECT_EQ(seen.rc.top, c.nTop) << c.y;
  }
  // A point past the work area's far corner keeps the whole window inside it.
  int value = 3;
  SEEN seen;
  windriver::cWhenOpen when([] { return FindDialog("データ数"); },
                            [&](HWND h) {
                              Look(h, &seen);
                              Click(h, IDC_CANCEL);
                            });
  ShowValueInputDlgAt(nullptr, nullptr, &value, 1, 99, "データ数", work.right - 5, work.bottom - 5);
  ASSERT_TRUE(seen.bOpened);
  EXPECT_LE(seen.rc.right, work.right);
  EXPECT_LE(seen.rc.bottom, work.bottom);
  EXPECT_GT(seen.rc.left, work.left);
}

TEST(ValueInputDlg, CentredOnTheControlItWasOpenedFrom) {
  cWindowList list;
  cOtherWindow other(&list);
  CTRL_CLASS anchor;
  anchor.Attach(&other.dlg, IDC_OK);
  RECT rcButton;
  GetWindowRect(GetDlgItem(other.dlg.GetHwnd(), IDC_OK), &rcButton);
  int value = 3;
  SEEN seen;
  BOOL bOtherEnabled = FALSE;
  windriver::cWhenOpen when([] { return FindDialog("データ数"); },
                            [&](HWND h) {
                              Look(h, &seen);
                              bOtherEnabled = IsWindowEnabled(other.dlg.GetHwnd());
                              Click(h, IDC_OK);
                            });
  EXPECT_EQ(ShowValueInputDlg(nullptr, &list, &value, 1, 999, "データ数", &anchor, 1), 1);
  ASSERT_TRUE(seen.bOpened);
  EXPECT_NEAR((seen.rc.left + seen.rc.right) / 2, (rcButton.left + rcButton.right) / 2, 12);
  EXPECT_NEAR((seen.rc.top + seen.rc.bottom) / 2, (rcButton.top + rcButton.bottom) / 2, 20);
  // Modal without flags: the other windows are left as they were.
  EXPECT_TRUE(bOtherEnabled);
  other.dlg.Destroy();
}

TEST(StringInputDlg, TakesTheTextUpToItsMaximum) {
  struct {
    const char* lpName;
    const char* lpTyped;  // null: OK on the text as shown
    WORD wButton;
    int nResult;
    const char* lpAfter;
  } cases[] = {
      {"as shown", nullptr, IDC_OK, 1, "score"},
      {"new name", "lives", IDC_OK, 1, "lives"},
      {"stopped at twelve", "abcdefghijklmnop", IDC_OK, 1, "abcdefghijkl"},
      {"cancel", "lives", IDC_CANCEL, 0, "score"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    cString text("score");
    SEEN seen;
    int nMax = -1, nLineLen = -1;
    windriver::cWhenOpen when([] { return FindDialog("変数名の入力"); },
                              [&](HWND h) {
                                Look(h, &seen);
                                const TEXTSETUP& s = static_cast<cStringInputDlg*>(cStringInputDlg::Instance())->Setup();
                                nMax = s.nMax;
                                nLineLen = s.nLineLen;
                                if (c.lpTyped) windriver::Type(h, IDC_INPUT_EDIT, c.lpTyped);  // over the selection
                                Click(h, c.wButton);
                              });
    int result = ShowStringInputDlg(nullptr, nullptr, &text, 12, 1, "変数名の入力", nullptr, 0);
    ASSERT_TRUE(seen.bOpened);
    EXPECT_EQ(seen.strText, "score");
    EXPECT_EQ(seen.dwSelStart, 0u);
    EXPECT_EQ(seen.dwSelEnd, 5u);
    EXPECT_EQ(nMax, 13);  // the buffer holds the maximum and its end
    EXPECT_EQ(nLineLen, 12);
    EXPECT_EQ(result, c.nResult);
    EXPECT_STREQ(text.GetStr(), c.lpAfter);
  }
}


TEST(ProgressWnd, StandsOverTheWindowWithTheOthersDisabledUntilClosed) {
  cWindowList list;
  cOtherWindow other(&list);
  HWND hOther = other.dlg.GetHwnd();
  ASSERT_NE(hOther, nullptr);

  ShowProgress(nullptr, &list, "ステージを読み込んでいます...", "ステージの読み込み", &other.dlg, 1, 1);
  ASSERT_NE(ShownProgressWnd(), nullptr);
  HWND hFirst = ShownProgressWnd()->GetHwnd();
  ASSERT_NE(hFirst, nullptr);
  EXPECT_EQ(FindDialog("ステージの読み込み"), hFirst);
  EXPECT_EQ(Text(hFirst, IDC_PROGRESS_TEXT), "ステージを読み込んでいます...");
  EXPECT_FALSE(GetWindowLongA(hFirst, GWL_STYLE) & WS_SYSMENU);  // no close box
  EXPECT_TRUE(IsWindowVisible(hFirst));
  EXPECT_FALSE(IsWindowEnabled(hOther));
  // Centred over the window it stands on.
  RECT rcOther, rcProgress;
  GetWindowRect(hOther, &rcOther);
  GetWindowRect(hFirst, &rcProgress);
  EXPECT_NEAR((rcProgress.left + rcProgress.right) / 2, (rcOther.left + rcOther.right) / 2, 12);
  EXPECT_NEAR((rcProgress.top + rcProgress.bottom) / 2, (rcOther.top + rcOther.bottom) / 2, 20);

  // A second one replaces the first.
  ShowProgress(nullptr, &list, "ステージを保存しています...", "ステージの保存", &other.dlg, 1, 1);
  ASSERT_NE(ShownProgressWnd(), nullptr);
  HWND hSecond = ShownProgressWnd()->GetHwnd();
  EXPECT_FALSE(IsWindow(hFirst));
  EXPECT_EQ(FindDialog("ステージの読み込み"), nullptr);
  EXPECT_EQ(FindDialog("ステージの保存"), hSecond);
  EXPECT_EQ(Text(hSecond, IDC_PROGRESS_TEXT), "ステージを保存しています...");
  EXPECT_FALSE(IsWindowEnabled(hOther));
  EXPECT_EQ(list.Dialogs().size(), 2u);

  CloseProgressWnd();
  EXPECT_EQ(ShownProgressWnd(), nullptr);
  EXPECT_FALSE(IsWindow(hSecond));
  EXPECT_TRUE(IsWindowEnabled(hOther));
  EXPECT_EQ(list.Dialogs().size(), 1u);
  // Closing again with none shown changes nothing.
  CloseProgressWnd();
  EXPECT_TRUE(IsWindowEnabled(hOther));
  other.dlg.Destroy();
}
