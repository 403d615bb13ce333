// Three small windows many editor windows borrow: a modal dialog asking for one whole
// number between two limits, one asking for a line of text, and a modeless message
// window that stands, with the other windows disabled, while a long operation runs.
// Each show function owns the single live instance of its window.
#pragma once

#include "common/cstring.h"
#include "common/win/buttonctrl.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "common/win/textedit.h"
#include "editor/controls/editval.h"

class cWindowList;

class cValueInputDlg : public cDlgBase<cValueInputDlg> {
 public:
  cValueInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, int* lpValue, int nMin, int nMax, const char* lpPrompt,
                 CTRL_CLASS* lpAnchor, int bCentre);
  cValueInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, int* lpValue, int nMin, int nMax, const char* lpPrompt,
                 int x, int y);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Build(int* lpValue, int nMin, int nMax);
  cString m_strPrompt;
  cCtrlGroupVector<cEditValCtrl<int>> m_value;
};

class cStringInputDlg : public cDlgBase<cStringInputDlg> {
 public:
  cStringInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, cString* lpText, int nMax, int bLimit,
                  const char* lpPrompt, CTRL_CLASS* lpAnchor, int bCentre);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  const TEXTSETUP& Setup() { return m_text.At(0).m_Setup; }

 private:
  void Build(cString* lpText, int nMax, int bLimit);
  cString m_strPrompt;
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_text;
};

class cProgressWnd : public cDlgBase<cProgressWnd> {
 public:
  cProgressWnd(DLG_CLASS* lpOwner, cWindowList* lpList, const char* lpMessage, const char* lpCaption,
               BASE_WINDOW_CLASS* lpOver, int bCentre, int bWaitCursor);
  ~cProgressWnd() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  const char* Message() const { return m_strMessage.GetStr(); }

 private:
  void Build(const char* lpMessage, const char* lpCaption, int bWaitCursor);
  cString m_strMessage;
  cString m_strCaption;
  cCtrlGroupVector<cPlainCtrl> m_text;
};

// 1 when closed with OK (the edit's value in *lpValue), else 0 with *lpValue untouched.
// Placed at the control, centred on it when bCentre is 1; the At form at a screen point.
int ShowValueInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, int* lpValue, int nMin, int nMax,
                      const char* lpPrompt, CTRL_CLASS* lpCtrl, int bCentre);
int ShowValueInputDlgAt(DLG_CLASS* lpOwner, cWindowList* lpList, int* lpValue, int nMin, int nMax,
                        const char* lpPrompt, int x, int y);
// 1 when closed with OK (the text in *lpText), else 0. bLimit caps typing at nMax.
int ShowStringInputDlg(DLG_CLASS* lpOwner, cWindowList* lpList, cString* lpText, int nMax, int bLimit,
                       const char* lpPrompt, CTRL_CLASS* lpCtrl, int bCentre);

// Replaces any message window still shown. bWaitCursor shows the wait cursor until the
// window is closed (CloseProgress in editor/app/stagehooks.h, or CloseProgressWnd).
void ShowProgress(DLG_CLASS* lpOwner, cWindowList* lpList, const char* lpMessage, const char* lpCaption,
                  BASE_WINDOW_CLASS* lpOver, int bCentre, int bWaitCursor);
// Deletes the message window, which enables the other windows again, and ends the wait
// cursor; with none shown only the latter.
void CloseProgressWnd();
// The message window now shown, or null.
cProgressWnd* ShownProgressWnd();

// The stage hooks' progress pair: the message window over the current stage window.
void InstallProgressHooks();
