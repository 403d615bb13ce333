// Drives the new-stage dialog through its controls, and plays the user of a
// file dialog it opens.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "editor/app/appresid.h"
#include "editor/app/newstagedlg.h"
#include "tests/support/win/windriver.h"

namespace driver {

using windriver::Click;

inline void ChoosePalette(HWND hDlg, int n) {
  HWND hCombo = GetDlgItem(hDlg, IDC_NEWSTAGE_PALETTE);
  SendMessageA(hCombo, CB_SETCURSEL, n, 0);
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_NEWSTAGE_PALETTE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
}

inline void SetText(HWND hDlg, WORD wId, const char* lpText) { SetDlgItemTextA(hDlg, wId, lpText); }

inline std::string GetText(HWND hDlg, WORD wId) {
  char buf[MAX_PATH + 40];
  GetDlgItemTextA(hDlg, wId, buf, sizeof buf);
  return buf;
}

inline HWND g_hSeen = nullptr;

// Runs the dialog modal through the generic driver; act works its controls once it is
// open. The dialog ends with 0 when it never opened (the caller checks g_hSeen).
inline int RunDialog(const NEWSTAGECHOICES& choices, cNewStageTarget* lpTarget, const std::function<void(HWND)>& act) {
  cStageSelectDlg dlg(nullptr, nullptr, choices, lpTarget);
  g_hSeen = nullptr;
  return windriver::RunModal(&dlg, [&act](HWND h) {
    g_hSeen = h;
    act(h);
  });
}

// Plays the user of the next file dialog titled lpTitle: types a name and
// presses OK.
class cFileDialogUser {
 public:
  cFileDialogUser(const char* lpTitle, const std::string& typed) : m_title(lpTitle), m_typed(typed) {
    m_thread = std::thread([this] { Run(); });
  }
  ~cFileDialogUser() { m_thread.join(); }
  bool Found() const { return m_found; }

 private:
  void Run() {
    HWND dlg = windriver::AwaitDialog(m_title.c_str());
    if (dlg) {
      m_found = true;
      // The file name field of the explorer-style dialog is the combo box cmb13.
      SetDlgItemTextA(dlg, 0x47c, m_typed.c_str());
      PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDOK)));
    }
  }
  std::string m_title, m_typed;
  std::atomic<bool> m_found{false};
  std::thread m_thread;
};

}  // namespace driver
