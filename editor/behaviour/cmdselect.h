// The command chooser "コマンド": a new command picks its kind by button; an existing
// one goes straight to its kind's dialog. Either way the chooser closes with that
// dialog's result.
#pragma once

#include "common/win/buttonctrl.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/core/cmdkinds.h"

class cCmdSelectDlg : public cDlgBase<cCmdSelectDlg> {
 public:
  // Template 205; the owner is the window of the command list, the anchor the list.
  cCmdSelectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdSelectDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  // Where the chooser and the kind's dialog after it are placed: over this control,
  // centred or at its corner.
  CTRL_CLASS* AnchorCtrl() const { return m_lpAnchorCtrl; }
  int IsCentred() const { return m_bCentre; }
  const CMDBUTTONDATA& Entry(int nKind) { return m_vButtons.At(nKind); }
  // The dialog of a kind while it runs; null otherwise.
  DLG_CLASS* Slot(int nKind) { return m_apSlots[nKind >= 0 && nKind < CMD_CHOOSER_ENTRIES ? nKind : 0]; }

 private:
  CMDEDITDATA m_Edit;
  cCheckedVector<CMDBUTTONDATA> m_vButtons;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  DLG_CLASS* m_apSlots[CMD_CHOOSER_ENTRIES] = {};
};
