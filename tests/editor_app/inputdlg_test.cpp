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
  // Painted with its text before any message is pumped: the work it stands over pumps none.
  EXPECT_FALSE(GetUpdateRect(hFirst, nullptr, FALSE));
  EXPECT_FALSE(GetUpdateRect(GetDlgItem(hFirst, IDC_PROGRESS_TEXT), nullptr, FALSE));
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

namespace {
// What a dialog template (DIALOGEX with DS_SETFONT) asks for: its font, and the id and
// size in dialog units of its first control.
struct TEMPLATEINFO {
  int nPoints = -1;
  std::wstring face;
  int nFirstId = -1, nFirstWidth = -1, nFirstHeight = -1;
};

// Skips a menu, class or title field: 0xFFFF and an ordinal, or a string.
const WORD* SkipSzOrOrd(const WORD* p) {
  if (*p == 0xFFFF) return p + 2;
  while (*p) ++p;
  return p + 1;
}

TEMPLATEINFO ReadTemplate(WORD wId) {
  TEMPLATEINFO t;
  HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCEA(wId), reinterpret_cast<LPCSTR>(RT_DIALOG));
  if (!res) return t;
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, res)));
  // dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy.
  if (!bytes || *reinterpret_cast<const WORD*>(bytes + 2) != 0xFFFF) return t;
  const DWORD style = *reinterpret_cast<const DWORD*>(bytes + 12);
  const WORD* p = SkipSzOrOrd(SkipSzOrOrd(SkipSzOrOrd(reinterpret_cast<const WORD*>(bytes + 26))));
  if (!(style & DS_SETFONT)) return t;
  t.nPoints = p[0];
  t.face = reinterpret_cast<const wchar_t*>(p + 3);  // after weight, italic and charset
  p = SkipSzOrOrd(p + 3);
  // The first item starts on a DWORD boundary: helpID, exStyle, style, x, y, cx, cy, id.
  const BYTE* item = bytes + ((reinterpret_cast<const BYTE*>(p) - bytes + 3) & ~3);
  t.nFirstWidth = *reinterpret_cast<const short*>(item + 16);
  t.nFirstHeight = *reinterpret_cast<const short*>(item + 18);
  t.nFirstId = static_cast<int>(*reinterpret_cast<const DWORD*>(item + 20));
  return t;
}
}  // namespace

TEST(InputDialogs, TheTemplatesAskForNinePointMsPGothic) {
  for (WORD wId : {IDD_VALUEINPUT, IDD_STRINGINPUT, IDD_PROGRESS}) {
    const TEMPLATEINFO t = ReadTemplate(wId);
    EXPECT_EQ(t.nPoints, 9) << wId;
    EXPECT_TRUE(t.face == L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF") << wId;
  }
  // The progress window's one text is 120 x 30 dialog units.
  const TEMPLATEINFO progress = ReadTemplate(IDD_PROGRESS);
  EXPECT_EQ(progress.nFirstId, IDC_PROGRESS_TEXT);
  EXPECT_EQ(progress.nFirstWidth, 120);
  EXPECT_EQ(progress.nFirstHeight, 30);
}
