// Summary texts built piece by piece, and the match of a command binding.
#pragma once

#include <cstdint>

#include "common/cstring.h"
#include "common/report.h"

// Appends the formatted piece to str; a piece longer than CSTRING_FORMAT_SIZE - 1 bytes
// is cut at a whole character (names come from project files).
cString& StrPrintf(cString& str, const char* lpFormat, ...) KORVANE_PRINTF(2, 3);

// Control kinds as CTRL_CLASS numbers them (tied to them where the Windows side builds).
enum eCmdCtrlKind {
  CMDKIND_BUTTON = 1,
  CMDKIND_EDITVALUE = 2,
  CMDKIND_TEXT = 3,
  CMDKIND_BITMAP = 4,
  CMDKIND_CHECK = 5,
  CMDKIND_NONE = 6,
  CMDKIND_COMBO = 7,
  CMDKIND_RECORDLIST = 8
};

// 1 when the command's low word is the id and its high word the change notification of
// that kind of control; bitmaps, the no-control kind and unknown kinds never match.
// Stricter than the dialog's data-change test (DLG_CLASS::GetControlCommand), which
// also takes EN_UPDATE and every notice of a check box.
int CtrlCommandMatches(int nKind, unsigned wId, uintptr_t wParam);

// One binding of a page's command table.
template <class TPage>
struct CTRLCOMMAND {
  int nKind;
  unsigned short wId;
  void (TPage::*lpfnHandler)();
  int Match(uintptr_t wParam) const { return CtrlCommandMatches(nKind, wId, wParam); }
};
