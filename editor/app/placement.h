// Where the editor's configuration keeps a window: its top-left corner and the size its
// construction reads back. Every window whose place is kept stores it here alone, when it
// goes and, for all of them open then, with the saves of a session's end.
#pragma once

#include <windows.h>

#include "model/editconfig.h"

class BASE_WINDOW_CLASS;

class cWindowPlacement {
 public:
  // The size kept: the client area, or the part of it the layout was asked for (the
  // view between the bars, which the window's construction lays out again).
  enum { KEEP_CLIENT = 0, KEEP_USABLE = 1 };
  cWindowPlacement(const BASE_WINDOW_CLASS& wnd, cWindowPos& pos, int nKeep);
  ~cWindowPlacement();
  cWindowPlacement(const cWindowPlacement&) = delete;
  cWindowPlacement& operator=(const cWindowPlacement&) = delete;

  // Into the record, read from hWnd (the one WM_DESTROY hands: the base has let go of its
  // own by then); nothing for a window that is gone.
  void Store(HWND hWnd) const;
  // Every placed window that has a window now, each kept where it is.
  static void StoreAll();

 private:
  const BASE_WINDOW_CLASS& m_wnd;
  cWindowPos& m_pos;
  int m_nKeep;
};
