#include "editor/core/charagroups.h"

void MarkCharaGroups(const cCheckedVector<cEdChara>& cells, int* lpMarks) {
  for (int g = 0; g < GROUP_NUMBERS; ++g) lpMarks[g] = 0;
  for (const cEdChara& c : cells)
    if (c.m_cGrouped && c.m_sGroupNo >= 0 && c.m_sGroupNo < GROUP_NUMBERS) lpMarks[c.m_sGroupNo] = 1;
}
