// The window in which the player types a ranking registration name.
#pragma once

#include <windows.h>

#include "common/win/dialogbase.h"

class cString;

// The string the window edits for a title choice: the option's fixed name for
// the options choice, otherwise the stage scene's name (may be null).
cString* NameEntryTarget(int nTitleChoice, cString* lpStageName);

class NameEntryWindow : public cDlgBase<NameEntryWindow> {
 public:
  // bWindowed: the game runs in a window, whose client corner places this one.
  NameEntryWindow(HWND hMain, cWindowList* lpList, cString* lpName, int bWindowed);
  ~NameEntryWindow() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  POINT Position() const { return m_ptPos; }

  cCtrlGroupVector<CTRL_TEXT_CLASS> m_vTexts;

 private:
  POINT m_ptPos;
};
