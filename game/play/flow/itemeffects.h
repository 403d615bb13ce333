// An item's effect list as the game runs it on the hero: one body per item command
// kind, all commands within one simulation step.
#pragma once

#include "model/behaviour_vocab.h"

class cEdCommand;
class cPlayer;
class cStageScene;

typedef int (*ITEMBODY)(cStageScene& scene, cPlayer& hero, const cEdCommand& command);

struct ITEMCOMMANDKIND {
  const CMDKINDROW* lpRow;  // name and parameter count in the item numbering
  ITEMBODY lpBody;
};

// Kinds 0 to 21; kind k from 2 on runs the body of character kind k + 15.
extern const ITEMCOMMANDKIND ItemCommandTable[ITEM_CMD_KINDS];
// The flow change's operations and flow choices, each list ended by an empty name.
extern const char* const FlowChangeOperationText[3 + 1];
extern const char* const FlowChangeFlowText[1 + 26 + 1];

enum { FLOWCHANGE_ADD = 0, FLOWCHANGE_REPLACE = 1, FLOWCHANGE_DELETE = 2 };

// Adds, replaces or deletes flows of the hero. While the hero's own flows are being
// stepped the change waits, as a copy, until its update has stepped them.
int ItemFlowChange(cStageScene& scene, cPlayer& hero, const cEdCommand& command, int bApplyNow);
