/*
 * Holds the one system data object and the helpers that read it, for test flows, ranking genres
 * and menu windows. The menu helpers take a run of system terms and size the window by its longest
 * line.
 */
#include "game/data/systemdata.h"

#include <string>

#include "common/sjis.h"
#include "game/seam/text.h"

cEdSystem SystemData;

void SetTestFlowReading(int bStartedByEditor) {
  // Worked out once per call, so it must run after m_bTestFlowsAlways has its value.
  bDropTestFlows = !bStartedByEditor && !SystemData.m_bTestFlowsAlways;
}

int CountRankGenres(int nMode) {
  const cEdRankingSetting& r = SystemData.m_vRankings.At(nMode);
  if (!r.m_bRanking) return 0;
  int n = 0;
  for (uint8_t flag : r.m_bbColumn) n += flag != 0 ? 1 : 0;
  return n;
}

namespace {
// Characters of the widest menu line, the cursor column included.
int MenuColumns(int nFirst, int nCount, int bCursor) {
  int w = 0;
  for (int i = 0; i < nCount; ++i) {
    const int n = CountTextChars(SystemData.m_vstrTerms.At(nFirst + i).GetStr());
    if (n > w) w = n;
  }
  return w + (bCursor ? 1 : 0);
}
}  // namespace

int GetMenuWindowLeft(int x, int nFirst, int nCount, int bCursor) {
  // x is the centre here: 6 columns are 96 dots, so 320 gives 272.
  return x - MenuColumns(nFirst, nCount, bCursor) * 16 / 2;
}

void DrawMenuWindow(DDSURFACEDATA* lpSD, int x, int y, int nFirst, int nCount, int bCursor) {
  if (nCount <= 0) return;
  const int w = MenuColumns(nFirst, nCount, bCursor);
  std::string text;
  for (int i = 0; i < nCount; ++i) {
    // Keeps the column free that MenuColumns counted for the cursor.
    if (bCursor) text += ' ';
    text += SystemData.m_vstrTerms.At(nFirst + i).GetStr();
    text += '\n';
  }
  // A "%" of a system text is drawn as it stands.
  FontDrawWindowF(FONT_MIDDLE, lpSD, x, y, w * 16, nCount * 16, "%s", text.c_str());
}
