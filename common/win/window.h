// Base of every window object: turns messages into virtual calls and keeps the
// window's layout (common/win/layout.cpp) and mouse state.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/dib.h"

class cWindowList;
class CTRL_CLASS;

struct cRect : RECT {
  cRect() { left = top = right = bottom = 0; }
  void Set(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // Counting both edges, as the placement records store a client rectangle.
  int GetWidth() const { return right - left + 1; }
  int GetHeight() const { return bottom - top + 1; }
};
// Where a window of that size at (x, y) lies inside the work area of the monitor nearest
// to it (a second monitor's, one left of or above the primary one at negative
// coordinates); one larger than the area keeps its top-left corner, with the title bar, in it.
POINT ClampToWorkArea(int x, int y, int nWidth, int nHeight);
// The work area of the monitor nearest to a window's rectangle: the one it stands on.
RECT WorkAreaNear(const RECT& rcWindow);
// How far the work area of the monitor a window stands on (minimized or maximized: the one
// it is restored on) lies from that monitor's corner, a task bar at its left or top: what
// the system leaves out of the rectangle a window is restored to.
POINT WorkAreaOffsetOf(HWND hWnd);
// The system's monitor calls that ClampToWorkArea, WorkAreaNear and WorkAreaOffsetOf ask;
// a test lends monitors of its own.
struct MONITORSOURCE {
  HMONITOR(WINAPI* lpFromRect)(LPCRECT, DWORD);
  BOOL(WINAPI* lpGetInfo)(HMONITOR, LPMONITORINFO);
  HMONITOR(WINAPI* lpFromWindow)(HWND, DWORD);
};
MONITORSOURCE SetMonitorSource(const MONITORSOURCE& source);
// A top-level window moved into the work area when any part of it lies outside.
void KeepInWorkArea(HWND hWnd);

struct MOUSESTATE {
  enum { UPDATE_DOWN = 1, UPDATE_PRESSED = 2, UPDATE_RELEASED = 4 };
  int x, y;
  int nMask;
  int bLeft, bRight;
  int bLeftPressed, bRightPressed;
  int bLeftReleased, bRightReleased;

  MOUSESTATE() : x(0), y(0), nMask(7), bLeft(0), bRight(0), bLeftPressed(0), bRightPressed(0), bLeftReleased(0),
                 bRightReleased(0) {}
  void UpdateButtons(int nMask);
};

// Where the buttons' state comes from (the asynchronous key state); tests replace it.
typedef int (*MouseButtonSource)(int nVirtualKey);
MouseButtonSource SetMouseButtonSource(MouseButtonSource fn);
int IsMouseButtonDown(int nVirtualKey);

// Toolbar button: the Win32 button followed by its tooltip text.
struct TOOLBARBUTTON {
  TBBUTTON button;
  const char* lpToolTip;
};

struct ACCELENTRY {
  HACCEL hAccel;
  HWND hFocus;
};

class BASE_WINDOW_CLASS {
 public:
  explicit BASE_WINDOW_CLASS(int nKind);
  virtual ~BASE_WINDOW_CLASS();
  BASE_WINDOW_CLASS(const BASE_WINDOW_CLASS&) = delete;
  BASE_WINDOW_CLASS& operator=(const BASE_WINDOW_CLASS&) = delete;

  virtual void OnFrame() {}
  virtual void OnCommand(WPARAM wParam, LPARAM lParam) {}
  virtual void OnMouseMove(WPARAM wParam, LPARAM lParam) {}
  virtual void OnLButtonDown(WPARAM wParam, LPARAM lParam) {}
  virtual void OnRButtonDown(WPARAM wParam, LPARAM lParam) {}
  virtual void OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {}
  virtual void OnRButtonDblClk(WPARAM wParam, LPARAM lParam) {}
  virtual void OnLButtonUp(WPARAM wParam, LPARAM lParam) {}
  virtual void OnRButtonUp(WPARAM wParam, LPARAM lParam) {}
  virtual LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) { return 0; }
  virtual LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  virtual void RefreshLists() {}
  virtual void OnPaint() {}

  void Setup(WORD wId, HWND hParent, cWindowList* lpList);
  int AcceptCommand(...) { return 1; }

  // How many of the program's window procedures are on this thread's stack: code that may
  // wait under a box or in a modal loop, or go on in its own handler, whose window must not
  // be freed meanwhile. Each procedure is counted between EnterProc and LeaveProc (the
  // dialogs' static procedure, the editor's frame and its idle tick).
  static int ProcDepth();
  static void EnterProc();
  static void LeaveProc();
  // Work that frees windows: run at once when no window procedure is on this thread's
  // stack, else as soon as the last one has returned, in the order it was asked for.
  static void WhenUnwound(std::function<void()> fn);

  // Mouse and menus.
  int UpdateMouse(int bForce, int nMask);
  int IsContextClick();
  // The window is the active one; a property page is when it is the current page of the
  // active sheet.
  int IsActive(HWND hActive) const;
  void TrackPopupMenu(HMENU hMenu);

  // Layout (common/win/layout.cpp).
  void SetLayout(int nClientW, int nClientH, int nMinW, int nMinH, int nMaxW, int nMaxH, DWORD dwStyle, int bMenu,
                 int nToolbarRows, int nStatusMode, int nSpare, int nScrollFlags);
  // The frame extras from the style and the system's metrics; once the window exists,
  // those it really has (a menu wrapped onto more lines than one, a tool window's small
  // caption), so what lies in the client area is placed in the client area it has.
  void RecomputeFrame();
  void RefreshLayout();
  // Height of the toolbar rows: the rows times the row height, or the toolbar's own
  // height when that is more.
  int ToolbarRowsHeight() const;
  // Height of the status bar: its own where the window has one, else the process-wide
  // value.
  int StatusBarHeight() const;
  // Once the bars are made (the menu set, the toolbar given its buttons): the client area
  // grows by what a toolbar taller than its rows takes, and grows or shrinks by the
  // difference between the status bar and the room planned for it, so the usable area
  // keeps its planned size between them.
  void FitBars();
  void GetMinMaxInfo(MINMAXINFO* lpInfo);
  // The client area made w x h, also where the new width wraps the menu otherwise.
  void SetClientSize(int w, int h);
  // The window given its menu, its client area kept: a menu on more lines than the one
  // the layout planned with takes them from the frame, not from what lies below it.
  void AttachMenu(HMENU hMenu);
  POINT GetWindowPos();
  void GetClientRect(RECT* lpRect);
  void AddStyle(DWORD dwBits);
  void RemoveStyle(DWORD dwBits);
  void Show(int bShow);
  void Enable(int bEnable);
  void MoveTo(int x, int y);
  void CenterOnDesktop();
  void Place();
  int AddAccelerator(HWND hFocus, WORD wTableId);
  int AddStdToolbarButtons(const TOOLBARBUTTON* lpButtons, int nCount);
  int AddToolbarButtonsFromFile(const TOOLBARBUTTON* lpButtons, int nCount, const char* lpFileName);
  void AddToolTip(const TOOLBARBUTTON* lpButton, int nIndex);

  void SetTrace(const char* lpName, int bOn) {
    m_strTraceName = lpName ? lpName : "";
    m_bTrace = bOn;
  }
  void SetSavedPos(int x, int y) {
    m_nSavedX = x;
    m_nSavedY = y;
  }
  void SetAnchor(CTRL_CLASS* lpCtrl, BASE_WINDOW_CLASS* lpWnd, int bCentre) {
    m_lpAnchorCtrl = lpCtrl;
    m_lpAnchorWnd = lpWnd;
    m_bCentre = bCentre;
  }

  HWND GetHwnd() const { return m_hWnd; }
  int GetKind() const { return m_nKind; }
  HINSTANCE GetInstance() const { return m_hInstance; }
  HWND GetSheetWnd() const { return m_hSheet; }
  void SetSheetWnd(HWND hSheet) { m_hSheet = hSheet; }
  cWindowList* GetWindowList() const { return m_lpWindowList; }
  // A sheet's page made without a list takes the sheet's, so its accelerators are translated.
  void SetWindowList(cWindowList* lpList) { m_lpWindowList = lpList; }
  const std::vector<ACCELENTRY>& Accelerators() const { return m_accels; }
  const MOUSESTATE& Mouse() const { return m_mouse; }
  int IsInitialised() const { return m_bInitialised; }
  int GetUsableWidth() const { return m_nUsableW; }
  int GetUsableHeight() const { return m_nUsableH; }
  // The usable size the window had when last neither minimized nor maximized: what a
  // restore gives it back.
  int GetRestoredUsableWidth() const { return m_nRestoredUsableW; }
  int GetRestoredUsableHeight() const { return m_nRestoredUsableH; }
  POINT GetClientOrigin() const { return {m_nOriginX, m_nOriginY}; }
  int GetFrameLeft() const { return m_nFrameLeft; }
  int GetFrameTop() const { return m_nFrameTop; }
  const cRect& GetOuterRect() const { return m_rcWindow; }
  HWND GetToolbar() const { return m_hToolbar; }
  void SetToolbar(HWND hToolbar) { m_hToolbar = hToolbar; }
  HWND GetStatusBar() const { return m_hStatus; }
  void SetStatusBar(HWND hStatus) { m_hStatus = hStatus; }

  // Process-wide layout values (the editor sets them from its configuration).
  static int s_nToolbarRowHeight;
  static int s_nStatusBarHeight;

 protected:
  int m_nKind;
  HWND m_hWnd;
  HINSTANCE m_hInstance;
  WORD m_wTemplateId;
  HWND m_hParent;
  HWND m_hSheet;
  void* m_lpfnStatic;  // the derived class's static procedure
  void* m_lpKey;       // registration key in the window list
  cWindowList* m_lpWindowList;
  cDibBitmap m_bmp[2];
  int m_nWindowX, m_nWindowY;
  int m_nOriginX, m_nOriginY;
  int m_nUsableW, m_nUsableH;
  int m_nRestoredUsableW, m_nRestoredUsableH;
  MOUSESTATE m_mouse;
  int m_nScreenX, m_nScreenY;
  MOUSESTATE m_mouseAtInit;
  int m_bContextArmed;

  cRect m_rcInitClient;
  cRect m_rcClient;
  cRect m_rcMinTrack;
  cRect m_rcMaxTrack;
  int m_nClientW, m_nClientH, m_nMinW, m_nMinH, m_nMaxW, m_nMaxH;
  cRect m_rcWindow;
  DWORD m_dwStyle;
  int m_bMenu;
  int m_nToolbarRows;
  int m_nStatusMode;
  int m_nStatusRoom;  // the status bar's height the window's size holds room for
  int m_nSpareLayout;
  int m_nScrollFlags;
  HWND m_hToolbar;
  HWND m_hStatus;
  int m_nFrameLeft, m_nFrameRight, m_nFrameTop, m_nFrameBottom;
  HMENU m_hMenu;
  std::vector<ACCELENTRY> m_accels;

  int m_bInitialised;
  int m_bInCommand;
  std::string m_strTraceName;
  int m_bTrace;
  int m_nSavedX, m_nSavedY;
  CTRL_CLASS* m_lpAnchorCtrl;
  BASE_WINDOW_CLASS* m_lpAnchorWnd;
  int m_bCentre;
};

class WINDOW_CLASS : public BASE_WINDOW_CLASS {
 public:
  WINDOW_CLASS() : BASE_WINDOW_CLASS(0), m_nExtra(0) {}
  LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  virtual void OnCreate(WPARAM wParam, LPARAM lParam) {}
  void Setup(WORD wId, HWND hParent, cWindowList* lpList) { BASE_WINDOW_CLASS::Setup(wId, hParent, lpList); }

 protected:
  int m_nExtra;
};


// The one way a window object is freed: its owner lets go of it at once, and the object
// is deleted once no window's code is on the stack (its own handler going on after the
// close, a box or a modal loop waiting further up, a child's handler that closed it).
template <class T>
void ReleaseWindow(T*& lpWnd) {
  T* lpGone = lpWnd;
  lpWnd = nullptr;
  if (lpGone) BASE_WINDOW_CLASS::WhenUnwound([lpGone] { delete lpGone; });
}

// Counts the procedure it stands in as one of the program's window procedures.
class cInWindowProc {
 public:
  cInWindowProc() { BASE_WINDOW_CLASS::EnterProc(); }
  ~cInWindowProc() { BASE_WINDOW_CLASS::LeaveProc(); }
  cInWindowProc(const cInWindowProc&) = delete;
  cInWindowProc& operator=(const cInWindowProc&) = delete;
};

const char* GetMessageName(UINT uMsg);
