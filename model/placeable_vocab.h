// Choice texts of the block, chara and item fields. Each table is a run of
// texts ended by an empty one; a combo box shows position p for the stored
// value p + offset.
#pragma once

#include "common/cstring.h"

// Which record the data pages edit; it decides the inherit and item sources offered.
enum eEditContext {
  EDIT_STAGE_CELL = 0,
  EDIT_STAGE_PALETTE = 1,
  EDIT_COMMON_PALETTE = 2,
  EDIT_TEMPLATE = 3  // the project options' default records
};

// Value offsets of the tables that do not start at 0.
enum {
  EXEMPT_SIDE_OFFSET = -1,
  GIANT_OFFSET = 1,
  PALETTE_NAME_OFFSET = 1  // name lists of palette entries start with entry 1
};

// Inherit sources ("継承パレット").
extern const cString InheritSrcCellText[];
extern const cString InheritSrcStagePaletteText[];
extern const cString InheritSrcCommonText[];
// Default source of stage-palette data placed on a stage: rows stand for 0 and 2.
extern const cString InheritSrcOptionText[];
const cString* InheritSourceTable(int nContext);

// Graphic sources; the block page uses the first copy, the other pages the second.
extern const cString BlockGraphicSrcText[];
extern const cString GraphicSrcText[];

// "OFF"/"ON" switches: transparency (and the state table), the chara's block
// field, and one more that only the state table uses.
extern const cString SwitchText[];
extern const cString CharaBlockSwitchText[];
extern const cString StateSwitchText[];

extern const cString MarkDisplayText[];

// Blocks.
extern const cString BlockTypeText[];
extern const cString ExemptSideText[];  // offset EXEMPT_SIDE_OFFSET
extern const cString BlockActionText[];
extern const cString ItemSrcStageText[];
extern const cString ItemSrcCommonText[];
const cString* ItemSourceTable(int nContext);

// Charas.
extern const cString CharaControlText[];
extern const cString PlayerNumberText[];
extern const cString FlightText[];
extern const cString InvincibleText[];
extern const cString GiantText[];        // offset GIANT_OFFSET
extern const cString GiantFactorText[];  // the nine enlarged sizes, for a database page
extern const cString ViewText[];
extern const cString BodyHitRangeText[];
extern const cString ActiveRangeText[];
extern const cString ActiveRuleText[];

// Items.
extern const cString PickUpKindText[];
// The item's flow change ("フローの操作"): parameter 0 the operation, parameter 1
// the flows it deletes (0 all, 1 to 26 the flow IDs "A" to "Z").
extern const cString ItemFlowOpText[];
extern const cString ItemFlowDeleteText[];
