/*
 * Collects the drawn sheets in one map, each part adding its own through NewSheet.
 */
#include "tools/samplegen/lib/sheets.h"

#include "tools/samplegen/lib/sheetrects.h"

cCanvas& NewSheet(cSheetSet& set, const char* lpPath, int nFill) {
  const SHEETDEF& d = FindSheet(lpPath);
  // A path already present keeps its old canvas; map references stay valid while later sheets are
  // added.
  auto it = set.emplace(lpPath, cCanvas(d.nWidth, d.nHeight, static_cast<uint8_t>(nFill))).first;
  return it->second;
}

cSheetSet DrawSheets() {
  cSheetSet set;
  DrawPlaySheets(set);
  DrawExtraSheets(set);
  DrawScreenSheets(set);
  DrawWorldSheets(set);
  DrawEditorSheets(set);
  return set;
}
