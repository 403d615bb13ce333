// After a paste into an item's command list, every pasted command drops references to
// palette entries that no longer exist (they may come from another stage).
#pragma once

#include "common/checked.h"
#include "model/behaviour_flow.h"

// Adjusts the nCount commands from nAt on; a range past the end is cut to the vector.
void AdjustPastedCommands(cCheckedVector<cEdCommand>* lpCommands, int nAt, int nCount, const PALETTECOUNTS& palettes);
