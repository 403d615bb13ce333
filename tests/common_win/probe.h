// Test dialogs and controls that record what reaches them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/ctrl.h"
#include "common/win/dialog.h"
#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "tests/common_win/test_ids.h"

namespace probe {

// Records every virtual call as "name" or "name:detail".
class cRecCtrl : public CTRL_CLASS {
 public:
  // The log is borrowed and must outlive the control. Several controls can share one, which then
  // shows the order of calls between them. Entries carry the control's name in front: key 13
  // without Ctrl on "edit" is logged as "edit.OnKeyDown:13,0".
  cRecCtrl(int nKind, std::vector<std::string>* lpLog, const char* lpName, int nNotifyResult = 0)
      : m_lpLog(lpLog), m_name(lpName), m_nNotifyResult(nNotifyResult) {
    m_nKind = nKind;
  }
  void DataToCtrl() override { Log("DataToCtrl"); }
  void CtrlToData() override { Log("CtrlToData"); }
  void OnChange() override { Log("OnChange"); }
  int OnNotify(WPARAM, LPARAM) override {
    Log("OnNotify");
    return m_nNotifyResult;
  }
  int OnScroll(WPARAM, LPARAM) override {
    Log("OnScroll");
    return 0;
  }
  void Redraw() override { Log("Redraw"); }
  void OnKillFocus() override { Log("OnKillFocus"); }
  void EndUpdate() override { Log("EndUpdate"); }
  void OnKeyDown(int nKey, LPARAM, int bCtrl) override {
    Log("OnKeyDown:" + std::to_string(nKey) + "," + std::to_string(bCtrl));
  }

 private:
  void Log(const std::string& what) { m_lpLog->push_back(m_name + "." + what); }
  std::vector<std::string>* m_lpLog;
  std::string m_name;
  int m_nNotifyResult;
};

// A dialog whose hooks a test fills in. Tag gives each page class its own instance pointer.
template <int Tag>
class cProbeDlg : public DLG_CLASS {
 public:
  cProbeDlg(WORD wId, int nKind, cWindowList* lpList, DLG_CLASS* lpParent = nullptr)
      : DLG_CLASS(wId, lpParent, nKind, lpList) {
    // The static procedure gets no object pointer, so this must be set before the window is
    // created. A second object with the same Tag takes over the messages of the first, so dialogs
    // alive together need different tags.
    s_lpInstance = this;
    SetStaticProc(StaticProc);
  }
  ~cProbeDlg() override {
    // The window goes while s_lpInstance is still set, so messages sent during its destruction
    // still reach WndProc. The pointer is then cleared only if no newer object has taken it.
    Destroy();
    if (s_lpInstance == this) s_lpInstance = nullptr;
  }

  static INT_PTR CALLBACK StaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return s_lpInstance ? s_lpInstance->WndProc(hWnd, uMsg, wParam, lParam) : 0;
  }

  // The default handling runs first, so the test's records and hooks see its effects. TRUE for
  // WM_INITDIALOG lets the system set the focus; apart from WM_COMMAND, other messages return 0.
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    LRESULT r = DefaultProc(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_KEYDOWN) keys.push_back(static_cast<int>(wParam));
    if (uMsg == WM_TIMER && onTimer) {
      // Stopped before the callback, so the timer fires once even if onTimer runs a message loop
      // of its own.
      KillTimer(hWnd, wParam);
      onTimer(this);
    }
    if (uMsg == WM_INITDIALOG) return TRUE;
    return uMsg == WM_COMMAND ? r : 0;
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    // bind and bindIds run in parallel, so bindIds needs an entry for every control. Both must be
    // filled before Create. The controls are attached before onInit runs, so that hook can already
    // use them.
    for (size_t i = 0; i < bind.size(); ++i) {
      bind[i]->Attach(this, bindIds[i]);
      AddControl(bind[i]);
    }
    if (onInit) onInit(this);
    m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    ++commandCalls;
    // The whole wParam is kept: the control or menu id in the low word, the notification code in
    // the high word.
    commands.push_back(wParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    if (onCommand) onCommand(this, wParam);
  }
  void OnPaint() override { ++paints; }
  void SetInitialised(int b) { m_bInitialised = b; }
  int& ScrollFlags() { return m_nScrollFlags; }

  std::function<void(cProbeDlg*)> onInit, onTimer;
  std::function<void(cProbeDlg*, WPARAM)> onCommand;
  std::vector<CTRL_CLASS*> bind;
  std::vector<WORD> bindIds;
  std::vector<WPARAM> commands;
  std::vector<int> keys;
  int commandCalls = 0;
  int paints = 0;
  static cProbeDlg* s_lpInstance;
};

template <int Tag>
cProbeDlg<Tag>* cProbeDlg<Tag>::s_lpInstance = nullptr;

// Runs the pending messages of this thread through the window list, as the main loop does.
inline int Pump(cWindowList* lpList, int nMax = 200) {
  MSG msg;
  int consumed = 0;
  for (int i = 0; i < nMax && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (lpList && lpList->PreTranslateMessage(&msg)) {
      ++consumed;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return consumed;
}

// Shows the window and makes it the active one, then lets the activation messages through.
inline void Activate(HWND hWnd) {
  ShowWindow(hWnd, SW_SHOW);
  SetForegroundWindow(hWnd);
  SetActiveWindow(hWnd);
  Pump(nullptr);
}

}  // namespace probe
