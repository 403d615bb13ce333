// Base of every object bound to one control of a dialog template.
#pragma once

#include <windows.h>

#include "common/cstring.h"
#include "common/report.h"

class DLG_CLASS;

// DLG_CLASS picks by kind which notification codes of a control count as a change, so a new kind
// needs its own branch there.
enum eCtrlKind {
  CTRL_KIND_PLAIN = 0,
  CTRL_KIND_BUTTON = 1,
  CTRL_KIND_EDITVALUE = 2,
  CTRL_KIND_TEXT = 3,
  CTRL_KIND_BITMAP = 4,
  CTRL_KIND_CHECK = 5,
  CTRL_KIND_COMBO = 7,
  CTRL_KIND_RECORDLIST = 8,
  CTRL_KIND_SPIN = 9,
  CTRL_KIND_SCROLL = 11
};

enum { CTRL_TEXT_SIZE = 1024 };

// The dialog calls these virtual methods on the controls in its list, and apart from Enable they
// do nothing by default, so a derived control overrides just the events it handles.
class CTRL_CLASS {
 public:
  CTRL_CLASS();
  // A member-wise copy takes the window handle along too, so a copy of an attached control refers
  // to the same window.
  CTRL_CLASS(const CTRL_CLASS&) = default;
  CTRL_CLASS& operator=(const CTRL_CLASS&) = default;
  virtual ~CTRL_CLASS() {}

  virtual void Enable(int bEnable);
  virtual void DataToCtrl() {}
  virtual void CtrlToData() {}
  virtual void OnChange() {}
  // A result other than 0 ends the dialog's walk, and later controls do not see the message; the
  // same holds for OnScroll.
  virtual int OnNotify(WPARAM wParam, LPARAM lParam) { return 0; }
  virtual int OnScroll(WPARAM wParam, LPARAM lParam) { return 0; }
  virtual void Spare() {}
  virtual void Redraw() {}
  virtual void OnKillFocus() {}
  virtual void EndUpdate() {}
  virtual void OnKeyDown(int nKey, LPARAM lParam, int bCtrlHeld) {}

  void Attach(DLG_CLASS* lpOwner, WORD wId);
  void UpdatePosition();
  void Resize(int w, int h);
  void MoveTo(int x, int y);
  int HitTest(POINT pt);
  void Show(int bShow);
  void RemoveStyle(DWORD dwBits);
  void SetText(const char* lpText);
  void SetTextString(const cString& str);
  void SetTextF(const char* lpFormat, ...) KORVANE_PRINTF(2, 3);
  void GetText(cString* lpStr);
  void SetString(const cString& str);

  HWND GetHwnd() const { return m_hWnd; }
  WORD GetId() const { return m_wId; }
  int GetKind() const { return m_nKind; }
  DLG_CLASS* GetOwner() const { return m_lpOwner; }
  POINT GetClientPos() const { return {m_nClientX, m_nClientY}; }

 protected:
  HWND m_hWnd;
  WNDPROC m_lpfnOldProc;
  DLG_CLASS* m_lpOwner;
  HWND m_hOwner;
  int m_nKind;
  WORD m_wId;
  // Refreshed by UpdatePosition alone, so they go stale when the owner window moves.
  int m_nScreenX, m_nScreenY;
  int m_nClientX, m_nClientY;
};
