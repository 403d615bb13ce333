/*
 * Appends formatted pieces through a fixed stack buffer, and tests a WM_COMMAND wParam against the
 * control kind and id of a binding.
 */
#include "editor/controls/pure/strprintf.h"

#include <cstdarg>

cString& StrPrintf(cString& str, const char* lpFormat, ...) {
  char buf[CSTRING_FORMAT_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  str.CutAtNull();  // what follows a NUL was never part of the text
  str.Raw() += buf;
  return str;
}

int CtrlCommandMatches(int nKind, unsigned wId, uintptr_t wParam) {
  // For wParam 0x03000414 the id is 0x0414 and the code 0x0300, so a text field with that id
  // matches.
  const unsigned id = static_cast<unsigned>(wParam & 0xFFFF);
  const unsigned code = static_cast<unsigned>((wParam >> 16) & 0xFFFF);
  if (id != (wId & 0xFFFF)) return 0;
  switch (nKind) {
    case CMDKIND_BUTTON:
    case CMDKIND_CHECK:
      return code == 0;  // BN_CLICKED
    case CMDKIND_EDITVALUE:
    case CMDKIND_TEXT:
      return code == 0x0300;  // EN_CHANGE
    case CMDKIND_COMBO:
    case CMDKIND_RECORDLIST:
      return code == 1;  // CBN_SELCHANGE, LBN_SELCHANGE
  }
  return 0;
}
