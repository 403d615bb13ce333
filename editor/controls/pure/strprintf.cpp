#include "editor/controls/pure/strprintf.h"

#include <cstdarg>
#include <string>

cString& StrPrintf(cString& str, const char* lpFormat, ...) {
  char buf[CSTRING_FORMAT_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  std::string joined = str.GetStr();
  joined += buf;
  str.Set(joined.c_str());
  return str;
}

int CtrlCommandMatches(int nKind, unsigned wId, uintptr_t wParam) {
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
