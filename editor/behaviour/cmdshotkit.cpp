/*
 * Picks the palette that a command dialog lists names from, and shows a set of parameter rules on
 * labels and edits.
 */
#include "editor/behaviour/cmdshotkit.h"

#include "editor/core/currentstage.h"
#include "model/palette_common.h"

// A number other than PALETTE_STAGE falls back to the common palette; the two functions below do
// the same.
const cCheckedVector<cEdBlock>& CmdPaletteBlocks(int nPalette) {
  return nPalette == PALETTE_STAGE ? GetCurrentStage().m_vPalBlocks : GetCommonPalette().m_vBlocks;
}

const cCheckedVector<cEdChara>& CmdPaletteCharas(int nPalette) {
  return nPalette == PALETTE_STAGE ? GetCurrentStage().m_vPalCharas : GetCommonPalette().m_vCharas;
}

const cCheckedVector<cEdItem>& CmdPaletteItems(int nPalette) {
  return nPalette == PALETTE_STAGE ? GetCurrentStage().m_vPalItems : GetCommonPalette().m_vItems;
}

void ApplyParamSlots(const PARAMSLOTS& p, cCtrlGroupVector<cPlainCtrl>& labels,
                     cCtrlGroupVector<cEditValCtrl<short>>& edits, const WORD (&labelIds)[SHOT_PARAMS],
                     const WORD (&editIds)[SHOT_PARAMS]) {
  for (int i = 0; i < SHOT_PARAMS; ++i) {
    // Label and edit are looked up separately, so a missing edit does not keep the label from
    // changing.
    if (cCtrlGroup<cPlainCtrl>* label = FindCtrl(labels, labelIds[i])) label->m_Ctrl.SetText(p.lpLabel[i]);
    cCtrlGroup<cEditValCtrl<short>>* g = FindCtrl(edits, editIds[i]);
    if (!g) continue;
    cEditValCtrl<short>& edit = g->m_Ctrl;
    edit.Enable(p.bEnabled[i]);
    // An unused slot goes back to the edit's own range, so its default shows as it is.
    edit.SetRange(static_cast<short>(p.nMin[i]), static_cast<short>(p.nMax[i]));
    edit.SetValue(edit.GetValue());  // shown clamped; stored only by OK
    // Defaults come after the new range, since SetValue holds a value inside the range in force.
    // With a range of 0 to 10, a shown 50 first becomes 10 and is then replaced by the default.
    if (p.bDefaults) edit.SetValue(static_cast<short>(p.nDefault[i]));
  }
}
