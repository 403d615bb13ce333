// What every command parameter dialog shares: the edit request, construction that sizes
// the command's parameters, the fixed order of initialisation, OK and Cancel, and the
// refresh of enable states after each change.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "editor/controls/pure/namelist.h"
#include "model/behaviour_command.h"

class cWindowList;

// The request a command list hands to the chooser and the chooser to the kind's dialog.
struct CMDEDITDATA {
  cEdCommand* lpCommand = nullptr;
  int bNew = 0;  // the command was just inserted into the list
};

// One entry of the chooser's button table, indexed by kind.
struct CMDBUTTONDATA {
  uint16_t wButton = 0;      // 0: no button
  uint16_t wTemplate = 0;    // 0: no dialog
  DLG_CLASS** lppSlot = nullptr;
  int bEnabled = 0;
};

// Where a command dialog opens: the command list being edited. The windows that hold
// command lists register the finder; without one a dialog has no anchor.
typedef CTRL_CLASS* (*CMDLISTANCHORFN)();
CMDLISTANCHORFN SetCmdListAnchorFinder(CMDLISTANCHORFN fn);
CTRL_CLASS* CmdListAnchor();

class cCmdDlg : public DLG_CLASS {
 public:
  cCmdDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
          CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdDlg() override;

  // Base part, the derived class's controls, their values, the enable states, then the
  // flag that lets notifications re-run the states: the same order for every kind.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) final;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  virtual void UpdateCtrlStates() {}

  cEdCommand& Command() { return *m_Edit.lpCommand; }
  const CMDEDITDATA& EditData() const { return m_Edit; }

 protected:
  // AddCtrls for each group vector, in the order the class declares them.
  virtual void AttachControls() = 0;
  // Run by OK before anything is stored; 0 keeps the dialog open.
  virtual int CheckBeforeStore() { return 1; }

  CMDEDITDATA m_Edit;

 private:
  cEdCommand m_Spare;  // edited when a request comes without a command
};

// A command dialog class: its own live instance and static procedure over cCmdDlg.
template <class TDlg>
using cCmdDlgOf = cDlgBase<TDlg, cCmdDlg>;

// The texts of a choice table (closed by an empty text) as a combo's item list.
cNameList ChoiceList(const char* const* lpTable);
// The database pick list "なし", then "NN name" for elements 1 to n - 1.
template <class T, int W>
cNameList NoneNameList(const cCheckedVector<T, W>& db) {
  cNameList list;
  MakeNameList(&list, db, "なし", 0, 2, 0);
  if (list.empty()) list.push_back(cString("なし"));
  return list;
}
