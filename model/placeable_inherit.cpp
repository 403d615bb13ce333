/*
 * Words the two reports that the inheritance templates make: one for a link outside its palette,
 * naming the record, and one for default flags whose length differs from the record's. Neither
 * function changes the record.
 */
#include "model/placeable_inherit.h"

namespace {
const char* KindName(int nKind) {
  switch (nKind) {
    case PALETTE_BLOCK:
      return "block";
    case PALETTE_CHARA:
      return "chara";
    case PALETTE_ITEM:
      return "item";
  }
  return "?";
}
}  // namespace

void ReportDroppedLink(int nKind, const char* lpName, int nSource, int nIndex, int nSize) {
  ReportF("%s \"%s\": inherit link to entry %d of the %s palette dropped (%d entries)", KindName(nKind),
          lpName ? lpName : "", nIndex, nSource == LINK_COMMON ? "common" : "stage", nSize);
}

void ReportInheritDefaultsMismatch() {
  // A debugging aid: it shows only while the error log is on.
  WriteErrorLog("lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？");
}
