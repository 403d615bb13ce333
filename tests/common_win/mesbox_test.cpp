/*
 * Checks the message box functions, the closing of the main window and the names given to window
 * messages. ReportCapture collects boxes as "caption|text" and counts close requests, so no test
 * waits for a user. A box normally reaches the message box hook, but while a full-screen route is
 * set it goes there instead. Hooks, route, error log and main window are process-wide state, so a
 * test that changes one puts it back or switches it off before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/frametimer.h"
#include "common/hooks.h"
#include "common/win/mainwindow.h"
#include "common/win/mesbox.h"
#include "common/win/window.h"
#include "tests/support/test_support.h"

TEST(MesBox, BoxesGoThroughTheHookWithTheirCaptions) {
  testing_support::ReportCapture capture;
  // MB_YESNO offers no OK button, so IDOK can only be the answer of the capture's hook, not of a
  // real box.
  EXPECT_EQ(MesBox(nullptr, "本文", "題", MB_YESNO), IDOK);
  ErrorMesBox("一");
  ErrorMesBoxF("%s が読み込めません！", "a.bmp");
  ErrorMesBoxToF(nullptr, "%d", 5);
  EXPECT_EQ(capture.Boxes(),
            (std::vector<std::string>{"題|本文", "エラー|一", "エラー|a.bmp が読み込めません！", "エラー|5"}));
}

TEST(MesBox, FormattedTextLongerThanTheBufferIsCut) {
  testing_support::ReportCapture capture;
  std::string longText(3000, 'x');
  ErrorMesBoxF("%s", longText.c_str());
  ASSERT_EQ(capture.Boxes().size(), 1u);
  // One byte of the buffer goes to the terminator, so MESBOX_TEXT_SIZE - 1 characters of the 3000
  // are left.
  EXPECT_EQ(capture.Boxes()[0], "エラー|" + std::string(MESBOX_TEXT_SIZE - 1, 'x'));
}

TEST(MesBox, DebugBoxesOnlyWhileTheErrorLogIsOn) {
  testing_support::ReportCapture capture;
  InitErrorLog(0, "");
  EXPECT_EQ(DebugMesBoxF("x%d", 1), 0);
  ResourceShortageExit();
  // Without the error log the shortage only beeps and closes.
  EXPECT_TRUE(capture.Boxes().empty());
  EXPECT_EQ(capture.CloseCalls(), 1);
  EXPECT_EQ(capture.LastCloseWay(), CLOSE_POST);

  testing_support::TempDir dir;
  InitErrorLog(1, dir.File("EC.txt").c_str());
  EXPECT_EQ(DebugMesBoxF("x%d", 1), IDOK);
  ResourceShortageExit();
  // The log is switched off while dir still exists, so later tests do not start with logging on
  // and aimed at a file in a removed directory.
  InitErrorLog(0, "");
  EXPECT_EQ(capture.Boxes(), (std::vector<std::string>{"エラー|x1", "エラー|システムリソース不足です！"}));
  // The count runs on from the first half: one close with the log off and one with it on.
  EXPECT_EQ(capture.CloseCalls(), 2);
}

TEST(MesBox, OutOfMemoryShowsTheBoxAndClosesTheMainWindow) {
  testing_support::ReportCapture capture;
  OutOfMemoryExit();
  EXPECT_EQ(capture.Boxes(), (std::vector<std::string>{"エラー|メモリが不足しています！"}));
  EXPECT_EQ(capture.CloseCalls(), 1);
  EXPECT_EQ(capture.LastCloseWay(), CLOSE_POST);
}

namespace {
std::vector<std::string> g_routed;
// Answers IDNO where the capture's hook answers IDOK, so the return value alone tells which of the
// two handled a box.
int RecordRoute(const char* lpText, const char* lpCaption, UINT uType) {
  g_routed.push_back(std::string(lpCaption) + "|" + lpText);
  return IDNO;
}

// Puts the full-screen route back when the test ends.
class ScopedRoute {
 public:
  // Setting a route returns the one before it, which the destructor puts back, so scopes can be
  // nested. The shared record is emptied here, so each scope sees just its own boxes.
  explicit ScopedRoute(FullScreenBoxRoute fn) : m_old(SetFullScreenBoxRoute(fn)) { g_routed.clear(); }
  ~ScopedRoute() { SetFullScreenBoxRoute(m_old); }

 private:
  FullScreenBoxRoute m_old;
};
}  // namespace

TEST(MesBox, EveryBoxTakesTheFullScreenRouteWhileOneIsSet) {
  testing_support::ReportCapture capture;
  testing_support::TempDir dir;
  InitErrorLog(1, dir.File("EC.txt").c_str());
  {
    ScopedRoute route(RecordRoute);
    EXPECT_EQ(MesBox(nullptr, "本文", "題", MB_YESNO), IDNO);  // the route's answer
    ErrorMesBox("一");
    ErrorMesBoxF("%d", 2);
    ErrorMesBoxToF(nullptr, "%d", 3);
    DebugMesBoxF("%d", 4);
    OutOfMemoryExit();
    ResourceShortageExit();
    EXPECT_TRUE(capture.Boxes().empty());
    EXPECT_EQ(g_routed, (std::vector<std::string>{"題|本文", "エラー|一", "エラー|2", "エラー|3", "エラー|4",
                                                  "エラー|メモリが不足しています！", "エラー|システムリソース不足です！"}));
    // Only the two exit functions ask for a close. The route replaces their boxes but not the
    // close that follows.
    EXPECT_EQ(capture.CloseCalls(), 2);
  }
  InitErrorLog(0, "");
  EXPECT_EQ(GetFullScreenBoxRoute(), nullptr);
  ErrorMesBox("後");
  EXPECT_EQ(capture.Boxes(), (std::vector<std::string>{"エラー|後"}));
}

// Portable code's error box is the common one once a program has installed its hooks:
// over a full-screen display it takes the display's route, else it is the plain box.
TEST(MesBox, ThePortableErrorBoxIsTheCommonOneUnderTheProgramsHooks) {
  testing_support::ReportCapture capture;
  // Setting a hook to null hands back the current one, so these four lines save the old hooks
  // before InstallWindowsHooks overwrites them.
  const CloseMainWindowHook oldClose = SetCloseMainWindowHook(nullptr);
  const MessageBoxHook oldBox = SetMessageBoxHook(nullptr);
  const ErrorBoxHook oldErrorBox = SetErrorBoxHook(nullptr);
  const FrameClock oldClock = SetFrameClock(nullptr);
  InstallWindowsHooks();
  // Takes out the freshly installed error box hook and leaves none set. The other hooks go back at
  // once, so that the plain boxes below reach the capture.
  const ErrorBoxHook installed = SetErrorBoxHook(nullptr);
  SetFrameClock(oldClock);
  SetMessageBoxHook(oldBox);
  SetCloseMainWindowHook(oldClose);

  ShowErrorBox("素");  // no hook: the plain box
  SetErrorBoxHook(installed);
  {
    ScopedRoute route(RecordRoute);
    ShowErrorBox("全");
    EXPECT_EQ(g_routed, (std::vector<std::string>{"エラー|全"}));
  }
  ShowErrorBox("窓");
  SetErrorBoxHook(oldErrorBox);
  EXPECT_EQ(capture.Boxes(), (std::vector<std::string>{"エラー|素", "エラー|窓"}));
}

// An index error on a thread that does not own the main window (the game thread) asks to
// destroy it; only the owner may, so the close is posted to it and the window still goes.
TEST(MainWindowClose, ADestroyAskedFromAnotherThreadIsPostedToTheWindowsOwn) {
  // The same save and install as above, but here the installed close hook stays in place until the
  // end, because it is what the test exercises.
  const CloseMainWindowHook oldClose = SetCloseMainWindowHook(nullptr);
  const MessageBoxHook oldBox = SetMessageBoxHook(nullptr);
  const ErrorBoxHook oldErrorBox = SetErrorBoxHook(nullptr);
  const FrameClock oldClock = SetFrameClock(nullptr);
  InstallWindowsHooks();
  SetFrameClock(oldClock);
  SetErrorBoxHook(oldErrorBox);
  SetMessageBoxHook(oldBox);
  HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
  ASSERT_TRUE(hWnd);
  const HWND hOld = GetMainWindow();
  SetMainWindow(hWnd);
  std::thread other([] { CloseMainWindow(CLOSE_DESTROY); });
  // Joining first means the posted message is already in this thread's queue, so the loop below
  // can peek without waiting.
  other.join();
  MSG msg;
  bool bClosePosted = false;
  while (PeekMessageA(&msg, hWnd, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_CLOSE) bClosePosted = true;
    // The default handling of WM_CLOSE destroys the window, so dispatching the message is what
    // makes the IsWindow check below come out false.
    DispatchMessageA(&msg);
  }
  EXPECT_TRUE(bClosePosted) << "the close never came to the window's thread";
  EXPECT_FALSE(IsWindow(hWnd));
  // Its own thread destroys it at once.
  HWND hOwn = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
  SetMainWindow(hOwn);
  CloseMainWindow(CLOSE_DESTROY);
  EXPECT_FALSE(IsWindow(hOwn));
  SetMainWindow(hOld);
  SetCloseMainWindowHook(oldClose);
}

// Several numbers carry two names in the Windows headers: 0x0100 is both WM_KEYFIRST and
// WM_KEYDOWN, and the range name is expected. 0x010F is expected as WM_IME_COMPOSITION, not
// WM_IME_KEYLAST. 0x0401 has no name of its own and comes back as "1025".
TEST(MessageName, RangeAliasesComeFirstAndUnknownNumbersAreDecimal) {
  struct Case {
    UINT msg;
    const char* name;
  } cases[] = {
      {0x0000, "WM_NULL"},        {0x0100, "WM_KEYFIRST"},   {0x0101, "WM_KEYUP"},
      {0x0200, "WM_MOUSEFIRST"},  {0x010F, "WM_IME_COMPOSITION"}, {0x0400, "WM_USER"},
      {0x8000, "WM_APP"},         {0x0380, "WM_PENWINFIRST"}, {0x0401, "1025"},
      {0x0111, "WM_COMMAND"},
  };
  for (const Case& c : cases) EXPECT_STREQ(GetMessageName(c.msg), c.name) << c.msg;
}
