// Drives real dialogs in process as a user's input would reach them, and opens scopes
// that replace a process-wide hook and put the old one back.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/window.h"
#include "tests/support/test_support.h"

class DLG_CLASS;
class cWindowList;

namespace windriver {

// Notifications with the control's window as lParam, as the control itself sends them.
void Command(HWND hDlg, WORD wId, WORD wCode);
void Click(HWND hDlg, WORD wId);
// Each byte as a WM_CHAR to the control: what passes depends on its procedure.
void Type(HWND hDlg, WORD wId, const char* lpText);
// A paste: the new text, then EN_UPDATE as the control reports a change.
void Paste(HWND hDlg, WORD wId, const char* lpText);
std::string Text(HWND hDlg, WORD wId);
void Spin(HWND hDlg, WORD wSpinId, int nDelta);
void ChooseItem(HWND hDlg, WORD wId, int nPos);
void SetCheck(HWND hDlg, WORD wId, int nState);
void KillFocus(HWND hDlg, WORD wId);
// A single-selection list: the row, then LBN_SELCHANGE.
void SelectRow(HWND hDlg, WORD wId, int nRow);
// A multiple-selection list: exactly these rows, the caret on nCaret, then LBN_SELCHANGE.
void SelectRows(HWND hDlg, WORD wId, const std::vector<int>& rows, int nCaret);
std::vector<std::string> Rows(HWND hDlg, WORD wId);
std::vector<int> SelectedRows(HWND hDlg, WORD wId);
void KeyDown(HWND hWnd, int nKey);
// Empty when window hWnd stands where the window base centres one of its size on control
// hCtrl (inside the work area), and that differs from where it would stand uncentred;
// otherwise both rectangles and the wanted corner.
std::string CentringFault(HWND hWnd, HWND hCtrl);

// Runs act once find gives a window, from a thread timer, so it also runs inside a modal
// loop; the timer ends with the object.
class cWhenOpen {
 public:
  cWhenOpen(std::function<HWND()> find, std::function<void(HWND)> act);
  ~cWhenOpen();
  bool Ran() const { return m_bRan; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
  std::function<HWND()> m_find;
  std::function<void(HWND)> m_act;
  UINT_PTR m_timer;
  bool m_bRan;
};

// Runs the dialog modal; act works its controls once it is open, and a dialog that act
// leaves open ends with 0. *lpOpened tells whether it ever opened.
int RunModal(DLG_CLASS* lpDlg, const std::function<void(HWND)>& act, bool* lpOpened = nullptr, int nFlags = 0);

// A way to close a property sheet, by its name.
struct SheetClose {
  const char* way;
  std::function<void(HWND)> close;
};
// Cancel and the close box: the ways out of a sheet that write nothing.
const std::vector<SheetClose>& SheetCancelWays();
// OK, Cancel and the close box.
const std::vector<SheetClose>& SheetCloseWays();

// What is queued (500 messages at most) as a program's loop takes it: the window list
// first, so a sheet that has ended is found and deleted.
void PumpThrough(cWindowList& list);
// All that is queued, till nothing is; then the window list looks once more with no
// message, so a sheet the last message ended is found too.
void PumpAllThrough(cWindowList& list);

// Takes this thread's messages as a program's loop does (through the window list, when
// one is given) until done() holds or the wait limit passes; a failure says what seen()
// tells of the last look.
::testing::AssertionResult PumpUntil(const std::function<bool()>& done, const testing_support::WaitSeen& seen = nullptr,
                                     cWindowList* lpList = nullptr);

// From a thread other than the dialog's: the visible top-level dialog titled lpTitle once
// its thread takes messages again, its set-up done; null when none came within the wait
// limit.
HWND AwaitDialog(const char* lpTitle);

// Every message posted to the thread (of this process) before the call has been taken
// from its queue and handled; a failure after the wait limit.
::testing::AssertionResult ThreadTookItsMessages(DWORD dwThreadId);

// The window as the screen shows it, once it shows what the window holds (see
// boxsight::ShownPixels), written as a 24-bit BMP; false when nothing was drawn.
bool SaveWindowBmp(HWND hWnd, const char* lpPath);
// name in the folder KORVANE_SHOT_DIR names (the current one when it is not set), where
// the disabled picture tests write the documentation's pictures.
std::string ShotFile(const std::string& name);
// The window raised and given time to paint itself, then written to ShotFile(name).
bool Shoot(HWND hWnd, const std::string& name);

}  // namespace windriver

namespace testing_support {

// The error log on (into a scratch file) for the scope, so boxes shown only then appear.
class cErrorLogOn {
 public:
  cErrorLogOn();
  ~cErrorLogOn();

 private:
  std::string m_path;
};

// For the scope, the monitors the layout asks about are two of the test's own (Wine shows
// one): the primary one and a second. A rectangle stands on the one it overlaps most,
// else on the nearer one; LastFlags is what the last lookup was asked with.
class cTwoMonitors {
 public:
  cTwoMonitors(const RECT& primary, const RECT& primaryWork, const RECT& second, const RECT& secondWork);
  ~cTwoMonitors();
  cTwoMonitors(const cTwoMonitors&) = delete;
  cTwoMonitors& operator=(const cTwoMonitors&) = delete;
  static DWORD LastFlags();
  static void ForgetFlags();

 private:
  MONITORSOURCE m_old;
};

// The Control key as the keyboard hook sees it, held for the scope; hWnd must be the
// active hooked dialog.
class cCtrlHeld {
 public:
  explicit cCtrlHeld(HWND hWnd);
  ~cCtrlHeld();

 private:
  HWND m_hWnd;
};

}  // namespace testing_support
