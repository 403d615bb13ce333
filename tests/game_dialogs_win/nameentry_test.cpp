/*
 * Runs the real name entry dialog and works it with window messages, then checks the string bound
 * to it. RunModal hands the open window to a callback, which reads or fills the controls; most
 * expectations follow once the dialog has closed. Together the tests fix that OK and Enter store
 * the text, closing does not, and a name holds three characters. The last test covers which string
 * a title choice binds, including none at all.
 */
#include <gtest/gtest.h>

#include "game/app/scenemanager.h"
#include "game/app/win/dialogids.h"
#include "game/app/win/nameentry.h"
#include "game/data/globals.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

class NameEntryTest : public testing::Test {
 protected:
  testing_support::ReportCapture m_report;
};

TEST_F(NameEntryTest, OpensWithTheWholeNameSelectedInTheEdit) {
  cString name("aaa");
  NameEntryWindow dlg(nullptr, nullptr, &name, 0);
  std::string text;
  // 99 is neither expected value, so a selection message that wrote nothing would be noticed.
  DWORD from = 99, to = 99;
  HWND focus = nullptr, edit = nullptr;
  RECT rc = {};
  bool opened = false;
  // The controls exist only while the dialog runs, so their state is copied out here and judged
  // afterwards.
  RunModal(&dlg, [&](HWND h) {
    text = Text(h, IDC_NAME_EDIT);
    SendMessageA(GetDlgItem(h, IDC_NAME_EDIT), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    focus = GetFocus();
    edit = GetDlgItem(h, IDC_NAME_EDIT);
    GetWindowRect(h, &rc);
  }, &opened);
  // If the callback never ran, the checks below would only be looking at the initial values.
  ASSERT_TRUE(opened);
  EXPECT_EQ(text, "aaa");
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 3u);
  EXPECT_EQ(focus, edit);
  EXPECT_EQ(rc.left, 240);  // full screen: the fixed place
  EXPECT_EQ(rc.top, 220);
  EXPECT_LT(rc.right - rc.left, 320);  // the template's size, not the game window's
  EXPECT_EQ(name.GetStr(), std::string("aaa"));  // closed: unchanged
}

TEST_F(NameEntryTest, InAWindowedGameItSitsOnTheGameWindowsClientArea) {
  // The border moves the client area away from the window's corner, so placing the dialog by the
  // window rectangle would miss the expected position.
  HWND hMain = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_BORDER, 50, 40, 200, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(hMain, nullptr);
  POINT client = {0, 0};
  ClientToScreen(hMain, &client);
  // With an offset of zero, a dialog that ignored the game window would land on 240 and still
  // pass.
  ASSERT_NE(client.x, 0);
  cString name("aaa");
  // The final argument 1 selects the windowed placement; the other tests pass 0 for full screen.
  NameEntryWindow dlg(hMain, nullptr, &name, 1);
  RECT rc = {};
  RunModal(&dlg, [&](HWND h) { GetWindowRect(h, &rc); });
  EXPECT_EQ(rc.left, client.x + 240);
  EXPECT_EQ(rc.top, client.y + 220);
  POINT cursor = {};
  GetCursorPos(&cursor);
  // The cursor is moved to a point 80 right and 65 down from the dialog's corner, which is 320,
  // 285 in the client area.
  EXPECT_EQ(cursor.x, client.x + 240 + 80);
  EXPECT_EQ(cursor.y, client.y + 220 + 65);
  DestroyWindow(hMain);
}

// The limit counts characters, not bytes: the double-byte case offers four characters in eight
// bytes and keeps three in six. Text that is too long is cut to fit, not rejected as a whole.
TEST_F(NameEntryTest, TypingReplacesTheNameAndAFourthCharacterIsRefused) {
  struct {
    const char* typed;
    const char* stored;
    bool paste;  // double-byte text arrives whole, as the input method gives it
  } cases[] = {{"bcde", "bcd", false},
               {"xy", "xy", false},
               {"\x82\xa0\x82\xa2\x82\xa4\x82\xa6", "\x82\xa0\x82\xa2\x82\xa4", true}};
  for (auto& c : cases) {
    // The name is already at the limit, so typing works only because the dialog opens with the
    // text selected and the first key replaces it.
    cString name("aaa");
    NameEntryWindow dlg(nullptr, nullptr, &name, 0);
    std::string shown;
    const int result = RunModal(&dlg, [&](HWND h) {
      if (c.paste)
        Paste(h, IDC_NAME_EDIT, c.typed);
      else
        Type(h, IDC_NAME_EDIT, c.typed);
      // Read before the click on OK, which ends the dialog and its controls.
      shown = Text(h, IDC_NAME_EDIT);
      Click(h, IDC_NAME_OK);
    });
    EXPECT_EQ(result, IDOK) << c.typed;
    EXPECT_EQ(shown, c.stored) << c.typed;
    EXPECT_EQ(std::string(name.GetStr()), c.stored) << c.typed;
  }
}

TEST_F(NameEntryTest, EnterStoresLikeOkAndClosingKeepsTheName) {
  cString name("aaa");
  {
    NameEntryWindow dlg(nullptr, nullptr, &name, 0);
    const int result = RunModal(&dlg, [&](HWND h) {
      Type(h, IDC_NAME_EDIT, "zz");
      // Posted and not sent, so the key passes through the dialog's message loop, where Enter is
      // turned into OK. A sent message would go straight to the edit.
      PostMessageA(GetDlgItem(h, IDC_NAME_EDIT), WM_KEYDOWN, VK_RETURN, 0x001C0001);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(name.GetStr()), "zz");
  }
  {
    // Starts from the "zz" stored by the block above, so keeping the name and storing "qqq" can be
    // told apart.
    NameEntryWindow dlg(nullptr, nullptr, &name, 0);
    const int result = RunModal(&dlg, [&](HWND h) {
      Type(h, IDC_NAME_EDIT, "qqq");
      SendMessageA(h, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::string(name.GetStr()), "zz");
  }
}

TEST_F(NameEntryTest, TheTitleChoiceChoosesTheBoundString) {
  cString stage("stg");
  // Compares addresses: the dialog must edit the very string that belongs to the choice, not a
  // copy with equal text.
  EXPECT_EQ(NameEntryTarget(TITLE_OPTIONS, &stage), &OptionData.m_strName);
  for (int choice : {TITLE_NEW, TITLE_CONTINUE, TITLE_CHALLENGE, TITLE_FREE, TITLE_REPLAY})
    EXPECT_EQ(NameEntryTarget(choice, &stage), &stage) << choice;
  // A missing stage string is passed on as null, which the dialog has to accept, as the end of
  // this test shows.
  EXPECT_EQ(NameEntryTarget(TITLE_NEW, nullptr), nullptr);

  // The window on the options choice edits the option's name, with no stage scene the stage's one is untouched.
  const cString before = OptionData.m_strName;
  // OptionData is global, so the old name is kept in before and put back for the tests that
  // follow.
  OptionData.m_strName.Set("opt");
  NameEntryWindow dlg(nullptr, nullptr, NameEntryTarget(TITLE_OPTIONS, &stage), 0);
  RunModal(&dlg, [&](HWND h) {
    Type(h, IDC_NAME_EDIT, "new");
    Click(h, IDC_NAME_OK);
  });
  EXPECT_EQ(std::string(OptionData.m_strName.GetStr()), "new");
  EXPECT_EQ(std::string(stage.GetStr()), "stg");
  OptionData.m_strName = before;

  // Without a string the window opens and changes nothing.
  NameEntryWindow none(nullptr, nullptr, nullptr, 0);
  // The flag shows that the callback really typed and clicked. OK still returns IDOK although
  // there is nowhere to store the text.
  bool opened = false;
  EXPECT_EQ(RunModal(&none, [&](HWND h) {
              Type(h, IDC_NAME_EDIT, "abc");
              Click(h, IDC_NAME_OK);
            }, &opened),
            IDOK);
  EXPECT_TRUE(opened);
}

}  // namespace
