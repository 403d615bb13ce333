// The edit options dialog: nothing to set yet but its OK and Cancel.
#pragma once

#include "common/win/dialogbase.h"

class cStageWnd;

class cEditOptionDlg : public cDlgBase<cEditOptionDlg> {
 public:
  cEditOptionDlg(DLG_CLASS* lpParent, cWindowList* lpList);
  ~cEditOptionDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};

// Runs the dialog modal over the stage window; the stage window's creator slot.
DLG_CLASS* RunEditOptionDlg(cStageWnd& owner);
