// Where the editor's configuration keeps a window: its top-left corner and the size its
// construction lays out again (the part of the client area its layout was asked for, the
// view between the bars). Every window whose place is kept stores it here alone, when it
// goes and, for all of them open then, with the saves of a session's end.
#pragma once

#include <windows.h>

#include "model/editconfig.h"

class BASE_WINDOW_CLASS;

class cWindowPlacement {
 public:
  cWindowPlacement(const BASE_WINDOW_CLASS& wnd, cWindowPos& pos);
  ~cWindowPlacement();
  cWindowPlacement(const cWindowPlacement&) = delete;
  cWindowPlacement& operator=(const cWindowPlacement&) = delete;

  // Into the record, read from hWnd (the one WM_DESTROY hands: the base has let go of its
  // own by then); nothing for a window that is gone. A minimized or maximized window
  // stores where and how large it is restored.
  void Store(HWND hWnd) const;
  // Every placed window that has a window now, each kept where it is.
  static void StoreAll();

 private:
  const BASE_WINDOW_CLASS& m_wnd;
  cWindowPos& m_pos;
};
