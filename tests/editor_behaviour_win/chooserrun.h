// A chooser dialog run modal the way a list runs it, with the dialog of one kind (a slot
// of the chooser) worked once it opens.
#pragma once

#include <windows.h>

#include <functional>

#include "common/win/dialog.h"
#include "tests/support/win/windriver.h"

namespace choosertest {

struct ChooserRun {
  int nResult = -1;
  bool bChooserShown = false;  // the chooser's own window was ever visible
  bool bKindOpened = false;    // the kind's dialog opened
};

// onChooser works the visible chooser, onKind the dialog in the chooser's slot nKind
// once it shows; a window either leaves open gets its close box.
template <class TChooser>
ChooserRun RunChooserModal(TChooser& dlg, int nKind, const std::function<void(HWND)>& onChooser,
                           const std::function<void(HWND)>& onKind) {
  ChooserRun run;
  windriver::cWhenOpen kindOpen(
      [&dlg, nKind]() -> HWND {
        DLG_CLASS* d = dlg.Slot(nKind);
        return d && d->GetHwnd() && IsWindowVisible(d->GetHwnd()) ? d->GetHwnd() : nullptr;
      },
      [&](HWND h) {
        run.bKindOpened = true;
        if (onKind) onKind(h);
        if (IsWindow(h)) PostMessageA(h, WM_CLOSE, 0, 0);
      });
  windriver::cWhenOpen chooserOpen(
      [&dlg]() -> HWND { return dlg.GetHwnd() && IsWindowVisible(dlg.GetHwnd()) ? dlg.GetHwnd() : nullptr; },
      [&](HWND h) {
        run.bChooserShown = true;
        if (onChooser) onChooser(h);
        if (IsWindow(h) && IsWindowVisible(h)) PostMessageA(h, WM_CLOSE, 0, 0);
      });
  run.nResult = dlg.DoModal(0);
  return run;
}

}  // namespace choosertest
