/*
 * Opens real dialogs from the probe template and checks how DLG_CLASS routes commands,
 * notifications and keys to its bound controls, and what it leaves behind when it closes. DoModal
 * holds the thread until the dialog ends, so the modal tests act from a timer started in onInit.
 * The modeless ones send messages straight to the window and compare the ordered log that the
 * cRecCtrl objects write.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>

#include "common/win/dialog.h"
#include "common/win/mesbox.h"
#include "common/win/resid.h"
#include "common/win/windowlist.h"
#include "tests/common_win/probe.h"
#include "tests/support/test_support.h"

using probe::cProbeDlg;
using probe::cRecCtrl;

namespace {
typedef cProbeDlg<0> cPlainDlg;

// A modal dialog that presses a button of its own from a timer, then reports the result.
int RunModalPressing(WORD wButton, int* lpNestedResult = nullptr) {
  cPlainDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  // The first moment with a window to hang a timer on; the press then comes from inside the modal
  // loop.
  dlg.onInit = [](cPlainDlg* d) { SetTimer(d->GetHwnd(), 1, 10, nullptr); };
  dlg.onTimer = [wButton](cPlainDlg* d) {
    HWND hButton = GetDlgItem(d->GetHwnd(), wButton);
    SendMessageA(d->GetHwnd(), WM_COMMAND, MAKEWPARAM(wButton, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
  };
  dlg.onCommand = [lpNestedResult](cPlainDlg* d, WPARAM w) {
    // Sends the same command again while the first is still being handled. If it reached onCommand
    // a second time, it would recurse here without end.
    if (lpNestedResult) *lpNestedResult = static_cast<int>(SendMessageA(d->GetHwnd(), WM_COMMAND, w, 0));
    if (LOWORD(w) == IDC_OK) d->Close(7);
    if (LOWORD(w) == IDC_CANCEL) d->Close(0);
  };
  int result = dlg.DoModal(0);
  // DoModal returns with the window already gone and its handle cleared.
  EXPECT_EQ(dlg.GetHwnd(), nullptr);
  int buttonCommands = 0;
  // Controls may send commands of their own, so just those with the pressed button's id are
  // counted. One is expected even when a nested command was sent, which shows that the nested one
  // was not recorded.
  for (WPARAM w : dlg.commands) buttonCommands += LOWORD(w) == wButton;
  EXPECT_EQ(buttonCommands, 1);
  return result;
}
}  // namespace

TEST(Dialog, ModalEndsWithTheResultOfItsButton) {
  EXPECT_EQ(RunModalPressing(IDC_OK), 7);
  EXPECT_EQ(RunModalPressing(IDC_CANCEL), 0);
}

TEST(Dialog, NestedCommandReturnsZeroWithoutReachingOnCommand) {
  // Starts at -1 so that the 0 checked below must come from the nested SendMessageA.
  int nested = -1;
  EXPECT_EQ(RunModalPressing(IDC_OK, &nested), 7);
  EXPECT_EQ(nested, 0);
}

TEST(Dialog, DoModalOnAnOpenWindowReturnsAtOnce) {
  cPlainDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  int inner = -1;
  dlg.onInit = [](cPlainDlg* d) { SetTimer(d->GetHwnd(), 1, 10, nullptr); };
  dlg.onTimer = [&inner](cPlainDlg* d) {
    // The inner call returns 0 and leaves the open dialog as it was: Close(3) still ends the outer
    // DoModal with 3.
    inner = d->DoModal(0);
    d->Close(3);
  };
  EXPECT_EQ(dlg.DoModal(0), 3);
  EXPECT_EQ(inner, 0);
}

TEST(Dialog, CommandsReachBoundControlsByKind) {
  std::vector<std::string> log;
  cRecCtrl button(CTRL_KIND_BUTTON, &log, "button");
  cRecCtrl text(CTRL_KIND_TEXT, &log, "text");
  cRecCtrl combo(CTRL_KIND_COMBO, &log, "combo");
  cRecCtrl list(CTRL_KIND_RECORDLIST, &log, "list");
  cRecCtrl check(CTRL_KIND_CHECK, &log, "check");
  cPlainDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  // The button shares the text's id: it is passed over and the search goes on.
  dlg.bind = {&button, &text, &combo, &list, &check};
  // Paired with bind by position: the button and the text share one id, and the check sits on the
  // id of the template's button.
  dlg.bindIds = {IDC_TEST_TEXT, IDC_TEST_TEXT, IDC_TEST_COMBO, IDC_TEST_LIST, IDC_TEST_BUTTON};
  dlg.Create(0, 0);
  ASSERT_NE(dlg.GetHwnd(), nullptr);
  HWND h = dlg.GetHwnd();
  struct Case {
    WORD id, code;
    // Whole log of one command, in order. The list's EndUpdate closes each of them, even when no
    // control takes the notification, as with EN_CHANGE or CBN_DROPDOWN.
    std::vector<std::string> expected;
  } cases[] = {
      {IDC_TEST_TEXT, EN_UPDATE, {"text.OnChange", "list.EndUpdate"}},
      {IDC_TEST_TEXT, EN_KILLFOCUS, {"text.OnKillFocus", "list.EndUpdate"}},
      {IDC_TEST_TEXT, EN_CHANGE, {"list.EndUpdate"}},
      {IDC_TEST_COMBO, CBN_SELCHANGE, {"combo.OnChange", "list.EndUpdate"}},
      {IDC_TEST_COMBO, CBN_DROPDOWN, {"list.EndUpdate"}},
      {IDC_TEST_LIST, LBN_SELCHANGE, {"list.OnChange", "list.EndUpdate"}},
      {IDC_TEST_LIST, LBN_KILLFOCUS, {"list.OnKillFocus", "list.EndUpdate"}},
      {IDC_TEST_BUTTON, BN_CLICKED, {"list.EndUpdate"}},
  };
  for (const Case& c : cases) {
    log.clear();
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(c.id, c.code), 0);
    EXPECT_EQ(log, c.expected) << c.id << "/" << c.code;
  }
  // Which bound control a command came from, by kind and notification.
  struct Cmd {
    // A result of 0 means that no bound control claims the command. This differs from the routing
    // above: the list gets OnChange for LBN_SELCHANGE, yet the same command gives 0 here.
    WORD id, code, result;
  } cmds[] = {
      {IDC_TEST_TEXT, 0, IDC_TEST_TEXT},          // the button of that id takes code 0
      {IDC_TEST_TEXT, EN_UPDATE, IDC_TEST_TEXT},  // the text takes EN_UPDATE
      {IDC_TEST_TEXT, EN_KILLFOCUS, 0},
      {IDC_TEST_COMBO, CBN_SELCHANGE, IDC_TEST_COMBO},
      {IDC_TEST_COMBO, CBN_DROPDOWN, 0},
      {IDC_TEST_BUTTON, 123, IDC_TEST_BUTTON},  // a check takes any code
      {IDC_TEST_LIST, LBN_SELCHANGE, 0},
  };
  for (const Cmd& c : cmds)
    EXPECT_EQ(LOWORD(dlg.GetControlCommand(MAKEWPARAM(c.id, c.code))), c.result) << c.id << "/" << c.code;
  dlg.Close(0);
}

TEST(Dialog, NotifyStopsAtTheFirstControlThatTakesIt) {
  std::vector<std::string> log;
  // The trailing 1 makes a control report the notification as taken. So a passes it on, b ends the
  // search and c is never asked.
  cRecCtrl a(CTRL_KIND_PLAIN, &log, "a"), b(CTRL_KIND_PLAIN, &log, "b", 1), c(CTRL_KIND_PLAIN, &log, "c", 1);
  cPlainDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.bind = {&a, &b, &c};
  dlg.bindIds = {IDC_TEST_EDIT, IDC_TEST_EDIT2, IDC_TEST_BUTTON};
  dlg.Create(0, 0);
  // The notification carries the id of a, yet b is asked next under another id: the order of
  // binding decides, not the sender.
  NMHDR nm = {dlg.GetHwnd(), IDC_TEST_EDIT, 0};
  SendMessageA(dlg.GetHwnd(), WM_NOTIFY, IDC_TEST_EDIT, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnNotify", "b.OnNotify"}));
  dlg.Close(0);
}

TEST(Dialog, KeysReachBoundControlsOfAModalDialogOnly) {
  std::vector<std::string> log;
  cRecCtrl a(CTRL_KIND_PLAIN, &log, "a");
  {
    cPlainDlg modeless(IDD_TEST_PROBE, 0, nullptr);
    modeless.bind = {&a};
    modeless.bindIds = {IDC_TEST_EDIT};
    modeless.Create(0, 0);
    // The same message that the modal dialog below hands on; here it must leave the log empty.
    SendMessageA(modeless.GetHwnd(), WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(log.empty());
    modeless.Close(0);
  }
  cPlainDlg modal(IDD_TEST_PROBE, 0, nullptr);
  modal.bind = {&a};
  modal.bindIds = {IDC_TEST_EDIT};
  modal.onInit = [](cPlainDlg* d) { SetTimer(d->GetHwnd(), 1, 10, nullptr); };
  modal.onTimer = [](cPlainDlg* d) {
    SendMessageA(d->GetHwnd(), WM_KEYDOWN, 'A', 0);
    d->Close(1);
  };
  modal.DoModal(0);
  // 65 is the code of 'A', and the one entry shows that the key arrived once.
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnKeyDown:65,0"}));
}

TEST(Dialog, BindingMovesValuesInOrder) {
  std::vector<std::string> log;
  cRecCtrl a(CTRL_KIND_PLAIN, &log, "a"), b(CTRL_KIND_RECORDLIST, &log, "b");
  cPlainDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.bind = {&a, &b};
  dlg.bindIds = {IDC_TEST_EDIT, IDC_TEST_LIST};
  dlg.Create(0, 0);
  log.clear();  // the edits' own notifications
  dlg.DataToControls();
  dlg.ControlsToData();
  // Skips a, so this call adds just b.DataToCtrl to the log.
  dlg.UpdateControlsExcept(&a);
  // Redraws b alone, since a is not of the record list kind.
  dlg.RefreshLists();
  EXPECT_EQ(log, (std::vector<std::string>{"a.DataToCtrl", "b.DataToCtrl", "a.CtrlToData", "b.CtrlToData",
                                           "b.DataToCtrl", "b.Redraw"}));
  dlg.Close(0);
  // Close also drops the bindings, so no pointers to the controls stay in the dialog.
  EXPECT_TRUE(dlg.Controls().empty());
}

TEST(Dialog, WindowPropertyNamesTheObjectOncePerWindow) {
  cPlainDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 0);
  HWND first = dlg.GetHwnd();
  // The property is an untyped pointer, so the address must be that of the DLG_CLASS part, which
  // need not equal the address of the derived object.
  EXPECT_EQ(GetPropA(first, "DLG_CLASS"), static_cast<DLG_CLASS*>(&dlg));
  EXPECT_NE(GetPropA(first, "cHook"), nullptr);
  // Create on an open modeless dialog destroys the window first; the new one is subclassed too.
  dlg.Create(0, 0);
  EXPECT_FALSE(IsWindow(first));
  ASSERT_NE(dlg.GetHwnd(), nullptr);
  EXPECT_EQ(GetPropA(dlg.GetHwnd(), "DLG_CLASS"), static_cast<DLG_CLASS*>(&dlg));
  dlg.Close(0);
}

TEST(Dialog, TraceLogsEveryMessageButGetText) {
  testing_support::ReportCapture capture;
  testing_support::TempDir dir;
  std::string log = dir.File("EC_Test.txt");
  testing_support::WriteFile(log, "");
  InitErrorLog(1, log.c_str());
  cPlainDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 0);
  // Switched on after Create and off again before Close, so that the messages of opening and
  // closing stay out of the log and exactly one line is left.
  dlg.SetTrace("probe", 1);
  SendMessageA(dlg.GetHwnd(), WM_USER + 1, MAKEWPARAM(3, 4), MAKELPARAM(5, 65535));
  char buf[8];
  SendMessageA(dlg.GetHwnd(), WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
  dlg.SetTrace("", 0);
  dlg.Close(0);
  InitErrorLog(0, "");
  auto lines = testing_support::ReadLines(log);
  ASSERT_EQ(lines.size(), 1u);
  // WM_USER + 1 is 1025. Each parameter is printed whole and then as high and low word: 4 * 65536
  // + 3 = 262147, and 65535 above 5 reads as -65536 + 5 = -65531 in signed 32 bits.
  EXPECT_EQ(lines[0], "probe | msg:1025 | wp:262147(4,3) | lp:-65531(65535,5)");
}

TEST(Dialog, FailedCreationIsAResourceShortage) {
  testing_support::ReportCapture capture;
  cPlainDlg dlg(999, 0, nullptr);  // no such template
  dlg.Create(0, 1);
  EXPECT_EQ(dlg.GetHwnd(), nullptr);
  // The failure asks once for the program to close, by the posted way, and Create itself still
  // returns.
  EXPECT_EQ(capture.CloseCalls(), 1);
  EXPECT_EQ(capture.LastCloseWay(), CLOSE_POST);
}

namespace {
// A dialog class whose destructor does not call Destroy first.
class cBareDlg : public DLG_CLASS {
 public:
  explicit cBareDlg(cWindowList* lpList) : DLG_CLASS(IDD_TEST_PROBE, nullptr, 0, lpList) {
    // The static procedure finds its object through this pointer, so it must be set before Create
    // sends the first messages. It also means that one such dialog can live at a time.
    s_lpInstance = this;
    SetStaticProc(StaticProc);
    m_nScrollFlags = 3;
  }
  // Runs before the base destructor, so messages that arrive while the base tears the window down
  // find no instance and StaticProc returns 0.
  ~cBareDlg() override { s_lpInstance = nullptr; }
  static INT_PTR CALLBACK StaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!s_lpInstance) return 0;
    s_lpInstance->DefaultProc(hWnd, uMsg, wParam, lParam);
    // Nonzero for WM_INITDIALOG lets the system set the first focus; 0 for the rest leaves them to
    // the system's default dialog handling.
    return uMsg == WM_INITDIALOG;
  }
  static cBareDlg* s_lpInstance;
};
cBareDlg* cBareDlg::s_lpInstance = nullptr;

// The window is gone, or none of the named properties is left on it.
bool NothingLeftOn(HWND hWnd, std::initializer_list<const char*> props) {
  // A destroyed window has no properties left to ask for, so it passes at once.
  if (!IsWindow(hWnd)) return true;
  for (const char* p : props)
    if (GetPropA(hWnd, p)) return false;
  return true;
}
}  // namespace

TEST(Dialog, DestroyedObjectLeavesNothingThatPointsAtIt) {
  cWindowList list;
  cBareDlg* dlg = new cBareDlg(&list);
  dlg->Create(0, 1);
  // Kept apart from the object, because the checks after the delete still need the handles.
  HWND hDlg = dlg->GetHwnd();
  ASSERT_NE(hDlg, nullptr);
  HWND hBars[2] = {GetDlgItem(hDlg, IDC_HSCROLL), GetDlgItem(hDlg, IDC_VSCROLL)};
  ASSERT_NE(GetPropA(hBars[0], "CTRL_SCROLL_CLASS"), nullptr);
  ASSERT_EQ(list.Dialogs().size(), 1u);
  // Deleted with its window still open, so the base destructor has to take the dialog off the list
  // and remove the properties that hold its address.
  delete dlg;
  EXPECT_TRUE(list.Dialogs().empty());
  EXPECT_TRUE(NothingLeftOn(hDlg, {"DLG_CLASS", "cHook"}));
  for (HWND h : hBars) EXPECT_TRUE(NothingLeftOn(h, {"CTRL_SCROLL_CLASS"}));
  // A key for the window, or its end, reaches no freed object.
  if (IsWindow(hDlg)) {
    // Calls the hook procedure directly, as a key press would; a cHook property left on the window
    // could lead it to the deleted dialog.
    cHook::KeyboardProc(HC_ACTION, 'A', 1);
    DestroyWindow(hDlg);
  }
  probe::Pump(nullptr);
}
