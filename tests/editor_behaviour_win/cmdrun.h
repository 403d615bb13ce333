// Runs the command chooser modal as a command list does, and works the kind's dialog
// from a timer once it opens; boxes are recorded instead of shown.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "editor/behaviour/cmdselect.h"
#include "editor/behaviour/cmdselectresid.h"
#include "model/behaviour_command.h"
#include "tests/editor_behaviour_win/chooserrun.h"
#include "tests/support/win/windriver.h"

namespace cmdtest {

struct BoxLog {
  static std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
  }
  static int Record(const char* lpText, const char* lpCaption, unsigned int) {
    Boxes().push_back(std::string(lpCaption) + "|" + lpText);
    return IDOK;
  }
};

// Boxes recorded for the scope.
class cBoxes {
 public:
  cBoxes() : m_hook(SetMessageBoxHook, BoxLog::Record) { BoxLog::Boxes().clear(); }
  const std::vector<std::string>& Shown() const { return BoxLog::Boxes(); }

 private:
  testing_support::cScopedHook<MessageBoxHook> m_hook;
};

using choosertest::ChooserRun;

// onChooser works the visible chooser (new commands); onKind works the dialog of nKind
// once it runs. A window left open by either is closed by its close box.
// lpOwner and lpAnchor stand for the window that holds the command list and the list.
inline ChooserRun RunChooser(cEdCommand* lpCmd, int bNew, int nKind, const std::function<void(HWND)>& onChooser,
                             const std::function<void(HWND)>& onKind, DLG_CLASS* lpOwner = nullptr,
                             CTRL_CLASS* lpAnchor = nullptr) {
  CMDEDITDATA edit;
  edit.lpCommand = lpCmd;
  edit.bNew = bNew;
  cCmdSelectDlg dlg(IDD_CMDSELECT, lpOwner, 1, edit, nullptr, lpAnchor, bNew ? 0 : 1);
  return choosertest::RunChooserModal(dlg, nKind, onChooser, onKind);
}

// An existing command of the kind straight into its dialog.
inline ChooserRun RunKind(cEdCommand* lpCmd, int nKind, const std::function<void(HWND)>& onKind) {
  lpCmd->m_cKind = static_cast<int8_t>(nKind);
  return RunChooser(lpCmd, 0, nKind, nullptr, onKind);
}

// A new command: the chooser's button for the kind, then its dialog.
inline ChooserRun RunNew(cEdCommand* lpCmd, int nKind, const std::function<void(HWND)>& onKind) {
  return RunChooser(
      lpCmd, 1, nKind, [nKind](HWND h) { windriver::Click(h, static_cast<WORD>(CmdButtonId(nKind))); }, onKind);
}

inline std::vector<std::string> ComboRows(HWND h, WORD wId) {
  std::vector<std::string> rows;
  const int n = static_cast<int>(SendDlgItemMessageA(h, wId, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char row[256] = "";
    SendDlgItemMessageA(h, wId, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
    rows.push_back(row);
  }
  return rows;
}

inline bool Enabled(HWND h, WORD wId) { return IsWindowEnabled(GetDlgItem(h, wId)) != 0; }
inline bool Checked(HWND h, WORD wId) { return IsDlgButtonChecked(h, wId) == BST_CHECKED; }
inline std::vector<int> Params(const cEdCommand& cmd) {
  return std::vector<int>(cmd.m_vParams.begin(), cmd.m_vParams.end());
}
// Types a value and leaves the field, as a person does before the next control.
inline void Enter(HWND h, WORD wId, const char* lpText) {
  windriver::Paste(h, wId, lpText);
  windriver::KillFocus(h, wId);
}

}  // namespace cmdtest
