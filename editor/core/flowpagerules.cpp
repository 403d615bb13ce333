/*
 * Decides from the edit target, layer, trigger and inherit state which flow page appears and which
 * of its controls are usable.
 */
#include "editor/core/flowpagerules.h"

#include "editor/core/editstate.h"
#include "model/behaviour_flow.h"

enum { TRIGGER_DEATH = 3, TRIGGER_BEFORE_START = 18 };

int ChooseFlowPageMode(const FLOWPAGEORIGIN& o) {
  // The two palettes count as on stage too. There the layer decides, while for the project default
  // the two flags do.
  const int onStage = o.nEditTarget != EDIT_TARGET_PROJECT_DEFAULT;
  if (o.bDefaultChara && !onStage) return FLOWPAGE_CHARA;
  if (onStage && o.nLayer == LAYER_CHARA) return FLOWPAGE_CHARA;
  if ((onStage && o.nLayer == LAYER_ITEM) || (o.bDefaultItem && !onStage)) return FLOWPAGE_ITEM_COMMAND;
  return FLOWPAGE_NOTHING;
}

const char* TriggerNote(int nTrigger) {
  if (nTrigger == TRIGGER_DEATH) return "※実行時間0の並列実行コマンド（P-0）のみ実行可";
  if (nTrigger == TRIGGER_BEFORE_START) return "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可";
  return " ";
}

int GroupAllowed(int nTrigger) { return nTrigger == TRIGGER_ALWAYS; }

// A trigger other than TRIGGER_ALWAYS forces group 0, so a group chosen earlier does not survive
// the change.
int GroupAfterTrigger(int nTrigger, int nGroup) { return GroupAllowed(nTrigger) ? nGroup : 0; }

FLOWPAGEENABLES FlowPageEnables(int bLinked, int bInherit, int nTrigger) {
  FLOWPAGEENABLES e;
  e.bInheritBox = bLinked ? 1 : 0;
  e.bFlowControls = bInherit ? 0 : 1;
  // The group needs both: an inherited flow disables it even under TRIGGER_ALWAYS.
  e.bGroup = e.bFlowControls && GroupAllowed(nTrigger);
  return e;
}

int FlowPageShowsNumber(int nMode, int nEditTarget) {
  return nMode == FLOWPAGE_CHARA &&
         (nEditTarget == EDIT_TARGET_STAGE_PALETTE || nEditTarget == EDIT_TARGET_COMMON_PALETTE);
}
