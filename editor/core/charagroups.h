// Which of the sixty chara groups the charas placed on a stage use.
#pragma once

#include "common/checked.h"
#include "model/placeable_chara.h"
#include "model/stage_layer.h"

enum { GROUP_NUMBERS = 60 };

// lpMarks[g] (GROUP_NUMBERS ints) is 1 when a cell of the layer, empty ones included,
// has its group flag set with group number g, else 0. A number outside the sixty
// comes from a damaged or foreign file and marks nothing.
void MarkCharaGroups(const cCellLayer<cEdChara>& cells, int* lpMarks);
