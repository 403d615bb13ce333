/*
 * Turns a command into one list row by handing it, with a context gathered from the open project,
 * to the shared summary writer.
 */
#include "editor/behaviour/cmdsummaryrows.h"

#include "editor/app/editormain.h"
#include "editor/core/currentstage.h"
#include "editor/core/projectload.h"
#include "model/database_set.h"
#include "model/palette_common.h"

// Gathered again for each row, so the texts follow a change of stage.
CMDTEXTCONTEXT EditorCmdTextContext() {
  return MakeCmdTextContext(Database, GetCommonPalette(), GetCurrentStage(), EditorProject().vCommonVarNames);
}

void FlowCommandRowText(cString* lpRow, int, const cEdCommand& cmd) {
  CommandRowText(lpRow, cmd, CMDTEXT_FLOW_LIST, EditorCmdTextContext());
}

void ItemCommandRowText(cString* lpRow, int, const cEdCommand& cmd) {
  CommandRowText(lpRow, cmd, CMDTEXT_ITEM_LIST, EditorCmdTextContext());
}
