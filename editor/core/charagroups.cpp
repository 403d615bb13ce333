#include "editor/core/charagroups.h"

void MarkCharaGroups(const cCellLayer<cEdChara>& cells, int* lpMarks) {
  for (int g = 0; g < GROUP_NUMBERS; ++g) lpMarks[g] = 0;
  // Cells not built are empty records, which are in no group.
  cells.EachBuilt([lpMarks](size_t, const cEdChara& c) {
    if (c.m_cGrouped && c.m_sGroupNo >= 0 && c.m_sGroupNo < GROUP_NUMBERS) lpMarks[c.m_sGroupNo] = 1;
  });
}
