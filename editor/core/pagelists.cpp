/*
 * Binds the choice lists of the editor's pages to the model's text tables. Tables that vary with
 * the edit target are looked up for each call, the rest are fixed.
 */
#include "editor/core/pagelists.h"

#include "editor/core/editstate.h"
#include "model/behaviour_condvocab.h"
#include "model/placeable_vocab.h"
#include "model/stage_options.h"

// The model keys its source tables by the same four kinds of record.
static_assert(int{EDIT_TARGET_CELL} == int{EDIT_STAGE_CELL} &&
                  int{EDIT_TARGET_STAGE_PALETTE} == int{EDIT_STAGE_PALETTE} &&
                  int{EDIT_TARGET_COMMON_PALETTE} == int{EDIT_COMMON_PALETTE} &&
                  int{EDIT_TARGET_PROJECT_DEFAULT} == int{EDIT_TEMPLATE},
              "edit targets and editing contexts differ");

BLOCKPAGELISTS BlockPageLists(int nEditTarget) {
  // The order must follow the struct's fields. Eight of the nine share one type, so two swapped
  // tables would still compile and show the wrong texts. The target is passed on unconverted,
  // which the assertion above permits.
  return {InheritSourceTable(nEditTarget),
          CondRuleText,
          BlockGraphicSrcText,
          SwitchText,
          MarkDisplayText,
          BlockTypeText,
          ExemptSideText,
          BlockActionText,
          ItemSourceTable(nEditTarget)};
}

ITEMPAGELISTS ItemPageLists(int nEditTarget) {
  return {InheritSourceTable(nEditTarget),
          CondRuleText,
          GraphicSrcText,
          SwitchText,
          MarkDisplayText,
          PickUpKindText,
          GiantText};
}

CHARABASICLISTS CharaBasicLists(int nEditTarget) {
  return {InheritSourceTable(nEditTarget), CharaControlText, PlayerNumberText, CondRuleText};
}

// All ten fields have the same type, so here too the order alone ties a table to its combo.
const STAGESETTINGLISTS StageSettingLists = {
    StageResizeXTable,  StageResizeYTable,       StageScrollModeTable,   StageLevelTable,      StageShotPrecisionTable,
    StageRangePosTable, StageRangePosShortTable, StageRangeDisplayTable, StageRangeColorTable, StageDirectionTable};

const ITEMFLOWLISTS ItemFlowLists = {ItemFlowOpText, ItemFlowDeleteText};
