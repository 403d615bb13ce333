// The command lists' row texts over the open project: its databases, common palette and
// common variable names, and the stage being edited. In the shape of a record list's
// row-text function, so the flow page and the item command list take them as they are.
#pragma once

#include "common/cstring.h"
#include "editor/core/cmdsummary.h"

// The open project as the texts read it.
CMDTEXTCONTEXT EditorCmdTextContext();
// The flow data page's list (flow table) and the item command list (item table).
void FlowCommandRowText(cString* lpRow, int nIndex, const cEdCommand& cmd);
void ItemCommandRowText(cString* lpRow, int nIndex, const cEdCommand& cmd);
