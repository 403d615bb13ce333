// The part of the numeric edit field that does not depend on the bound type: the
// subclass that filters typed characters and full-width input.
#pragma once

#include <windows.h>

#include "common/win/ctrl.h"
#include "editor/controls/pure/valuetext.h"

class cEditValBase : public CTRL_CLASS {
 public:
  cEditValBase() : m_bBusy(0) { m_nKind = CTRL_KIND_EDITVALUE; }
  cEditValBase(const cEditValBase&) = default;
  cEditValBase& operator=(const cEditValBase&) = default;
  ~cEditValBase() override;

  const EDITVALSTATE& State() const { return m_state; }

  // Reads the input method's result string; tests replace it.
  typedef int (*ImeResultReader)(HWND hWnd, char* lpBuf, int nSize);
  static ImeResultReader SetImeResultReader(ImeResultReader fn);

 protected:
  void Subclass();
  static LRESULT CALLBACK EditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  EDITVALSTATE m_state;
  int m_bBusy;  // its own SetWindowText raises EN_UPDATE again
};
