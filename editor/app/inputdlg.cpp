/*
 * Provides three small windows: a number prompt, a text prompt and a progress message. Each kind
 * has one global holder, and its show function releases the held window before making another. The
 * prompts run modally through RunInputDlg and are deleted before the result is returned. The
 * progress window is modeless and stays until CloseProgressWnd, or until another one takes its
 * place. InstallProgressHooks lets the stage code show and close progress through its hook table.
 */
#include "editor/app/inputdlg.h"

#include <new>

#include "common/win/filedlg.h"
#include "common/win/mesbox.h"
#include "common/win/windowlist.h"
#include "editor/app/editorglobals.h"
#include "editor/app/inputresid.h"
#include "editor/app/stagehooks.h"
#include "editor/app/stagewnd.h"

namespace {
// The one live instance of each window, deleted before another is shown.
cValueInputDlg* g_lpValueInput = nullptr;
cStringInputDlg* g_lpStringInput = nullptr;
cProgressWnd* g_lpProgress = nullptr;

// Takes ownership of lpDlg, which may be null from the nothrow new. The holder names the dialog
// while its modal loop runs, and the result is kept in a local because the dialog is deleted
// before the return.
template <class TDlg>
int RunInputDlg(TDlg** lplpHolder, TDlg* lpDlg) {
  *lplpHolder = lpDlg;
  // The 0 returned here reads to the caller like a cancelled prompt.
  if (!lpDlg) {
    OutOfMemoryExit();
    return 0;
  }
  int result = lpDlg->DoModal(0);
  ReleaseWindow(*lplpHolder);
  return result;
}

void ShowProgressWnd(cProgressWnd* lpWnd) {
  g_lpProgress = lpWnd;
  if (!lpWnd) {
    OutOfMemoryExit();
    return;
  }
  // The other windows are disabled from here until DropProgressWnd closes this one.
  lpWnd->Create(DLG_DISABLE_OTHERS, 1);
  // When creation fails the object still stays in g_lpProgress, and the next drop deletes it.
  if (!lpWnd->GetHwnd()) return;
  SetDlgItemTextA(lpWnd->GetHwnd(), IDC_PROGRESS_TEXT, lpWnd->Message());
  // Painted now: the work it stands over pumps no messages, and a paint would come after it.
  RedrawWindow(lpWnd->GetHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Also runs when nothing is shown, since ShowProgress calls it before every new window.
void DropProgressWnd() {
  // The others come back now, whatever waits further up the stack.
  if (g_lpProgress) g_lpProgress->Close(0);
  ReleaseWindow(g_lpProgress);
}

// The stage window's hook: the message over the stage window, or where the base puts it
// when no stage window is open.
void ShowStageProgress(const char* lpText, const char* lpCaption) {
  // There is no owner; the last two arguments ask for centring over the stage window and for the
  // wait cursor.
  ShowProgress(nullptr, &EditorWindows(), lpText, lpCaption, pCurStageWnd, 1, 1);
}
}  // namespace

cValueInputDlg::cValueInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, int* lpValue, int nMin, int nMax,
                               const char* lpPrompt, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(IDD_VALUEINPUT, lpOwner, 0, lpList, lpAnchor, bCentre), m_strPrompt(lpPrompt) {
  Build(lpValue, nMin, nMax);
}

cValueInputDlg::cValueInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, int* lpValue, int nMin, int nMax,
                               const char* lpPrompt, int x, int y)
    : cDlgBase(IDD_VALUEINPUT, lpOwner, 0, lpList), m_strPrompt(lpPrompt) {
  // Takes the place of the anchor used by the other constructor, and must be set before the window
  // is created.
  SetSavedPos(x, y);
  Build(lpValue, nMin, nMax);
}

// Ties the edit field and its spin button to *lpValue with the range nMin to nMax. The variable
// belongs to the caller and must outlive the dialog.
void cValueInputDlg::Build(int* lpValue, int nMin, int nMax) {
  EDITVALSETUP<int> s;
  s.Set(IDC_INPUT_EDIT, lpValue, nMin, nMax, IDC_INPUT_SPIN, 1);
  SetupGroups(&m_value, {s});
}

void cValueInputDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strPrompt.GetStr());
  AddCtrls(m_value);
  // The controls have to be attached by AddCtrls before the value can be put into them.
  DataToControls();
  // Selects the old value so that typing replaces it; an end position past the text simply stops
  // at its end.
  SendDlgItemMessageA(m_hWnd, IDC_INPUT_EDIT, EM_SETSEL, 0, 99);
  m_bInitialised = 1;
}

void cValueInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_OK:
      // Read before Close, while the edit field still has its window. The Cancel branch does not
      // read it.
      ControlsToData();
      Close(1);
      break;
    case IDC_CANCEL:
      Close(0);
      break;
  }
}

cStringInputDlg::cStringInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, cString* lpText, int nMax, int bLimit,
                                 const char* lpPrompt, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(IDD_STRINGINPUT, lpOwner, 0, lpList, lpAnchor, bCentre), m_strPrompt(lpPrompt) {
  Build(lpText, nMax, bLimit);
}

// lpText is the caller's string, bound to the edit field, so it too must outlive the dialog; nMax
// and bLimit go to the text setup unchanged.
void cStringInputDlg::Build(cString* lpText, int nMax, int bLimit) {
  SetupGroups(&m_text, {TextSetup(IDC_INPUT_EDIT, lpText, nMax, bLimit)});
}

void cStringInputDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strPrompt.GetStr());
  AddCtrls(m_text);
  DataToControls();
  // Covers the first 99 characters, so a longer text keeps its tail unselected.
  SendDlgItemMessageA(m_hWnd, IDC_INPUT_EDIT, EM_SETSEL, 0, 99);
  m_bInitialised = 1;
}

void cStringInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_OK:
      // As in the number prompt, the text is fetched before the window closes, and only for OK.
      ControlsToData();
      Close(1);
      break;
    case IDC_CANCEL:
      Close(0);
      break;
  }
}

cProgressWnd::cProgressWnd(DLG_CLASS* lpOwner, cWindowList* lpList, const char* lpMessage, const char* lpCaption,
                           BASE_WINDOW_CLASS* lpOver, int bCentre, int bWaitCursor)
    : cDlgBase(IDD_PROGRESS, lpOwner, 0, lpList, lpOver, bCentre) {
  Build(lpMessage, lpCaption, bWaitCursor);
}

// Destroyed while still this class, so the window's own destruction enables the other
// windows again before the base takes it off the list.
cProgressWnd::~cProgressWnd() { Destroy(); }

void cProgressWnd::Build(const char* lpMessage, const char* lpCaption, int bWaitCursor) {
  // A null message or caption is turned into an empty text, so the cString members never receive
  // null.
  m_strMessage = lpMessage ? lpMessage : "";
  m_strCaption = lpCaption ? lpCaption : "";
  BUTTONSETUP s;
  s.Set(IDC_PROGRESS_TEXT);
  SetupGroups(&m_text, {s});
  // Begun on construction, before the window is created. The matching EndWaitCursor is in
  // CloseProgressWnd, not in the destructor.
  if (bWaitCursor) BeginWaitCursor();
}

void cProgressWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strCaption.GetStr());
  AddCtrls(m_text);
  DataToControls();
  // FindCtrl's result is tested because it is a pointer that may be null when no group has this
  // id.
  if (cCtrlGroup<cPlainCtrl>* g = FindCtrl(m_text, IDC_PROGRESS_TEXT)) g->m_Ctrl.SetText(m_strMessage.GetStr());
  m_bInitialised = 1;
}

void cProgressWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
}

int ShowValueInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, int* lpValue, int nMin, int nMax,
                      const char* lpPrompt, CTRL_CLASS* lpCtrl, int bCentre) {
  // Releases the window held from an earlier call before the new one is constructed on the same
  // list. The result is 1 for OK and 0 for Cancel.
  ReleaseWindow(g_lpValueInput);
  return RunInputDlg(&g_lpValueInput, new (std::nothrow) cValueInputDlg(lpOwner, lpList, lpValue, nMin, nMax,
                                                                        lpPrompt, lpCtrl, bCentre));
}

int ShowValueInputDlgAt(DLG_CLASS* lpOwner, cWindowList* lpList, int* lpValue, int nMin, int nMax,
                        const char* lpPrompt, int x, int y) {
  // Shares its holder with ShowValueInputDlg, so at most one number prompt is held, whichever
  // function opened it.
  ReleaseWindow(g_lpValueInput);
  return RunInputDlg(&g_lpValueInput,
                     new (std::nothrow) cValueInputDlg(lpOwner, lpList, lpValue, nMin, nMax, lpPrompt, x, y));
}

int ShowStringInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, cString* lpText, int nMax, int bLimit,
                       const char* lpPrompt, CTRL_CLASS* lpCtrl, int bCentre) {
  ReleaseWindow(g_lpStringInput);
  return RunInputDlg(&g_lpStringInput, new (std::nothrow) cStringInputDlg(lpOwner, lpList, lpText, nMax, bLimit,
                                                                          lpPrompt, lpCtrl, bCentre));
}

void ShowProgress(DLG_CLASS* lpOwner, cWindowList* lpList, const char* lpMessage, const char* lpCaption,
                  BASE_WINDOW_CLASS* lpOver, int bCentre, int bWaitCursor) {
  // The old window goes first: its Close enables the other windows, which would undo the disabling
  // done for the new one if it came later.
  DropProgressWnd();
  ShowProgressWnd(new (std::nothrow)
                      cProgressWnd(lpOwner, lpList, lpMessage, lpCaption, lpOver, bCentre, bWaitCursor));
}

// Whoever shows progress with the wait cursor has to finish with this call; DropProgressWnd alone
// removes the window but leaves the cursor.
void CloseProgressWnd() {
  DropProgressWnd();
  EndWaitCursor();
}

// Null when no progress window is held. A non-null result does not prove that the window itself
// was created.
cProgressWnd* ShownProgressWnd() { return g_lpProgress; }

void InstallProgressHooks() {
  // SetStageHooks returns the table it replaces, so an empty one is put in just to fetch the
  // current hooks. Only the two progress entries are then changed, and hooks set by other modules
  // survive the second call.
  STAGEHOOKS hooks = SetStageHooks(STAGEHOOKS());
  hooks.lpShowProgress = ShowStageProgress;
  hooks.lpCloseProgress = CloseProgressWnd;
  SetStageHooks(hooks);
}
