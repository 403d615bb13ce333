/*
 * Start both dialogs' states from one default and override only what the chosen graphic kind,
 * effect or position changes.
 */
#include "editor/core/cmdgraphicrules.h"

GRAPHICCMDSTATES GraphicCmdStates(int nGraphicKind, int nOwnBmps) {
  // Blocks, items, shots and unknown kinds keep these values: offset off, numbers 1 to 119, list
  // button on.
  GRAPHICCMDSTATES s = {0, -999, 999, 1, 119, 1};
  if (nGraphicKind == GRAPHIC_CHARA) {
    s.bOffset = 1;
    s.nOffsetMin = -19;
    s.nOffsetMax = 19;
  } else if (nGraphicKind == GRAPHIC_OWN_BMP) {
    s.bOffset = 1;
    s.nOffsetMin = -239;
    s.nOffsetMax = 239;
    // Element 0 is never offered; with it alone (or none) the range would be empty.
    s.nNumberMax = nOwnBmps - 1 > 1 ? nOwnBmps - 1 : 1;
    s.bList = 0;
  }
  return s;
}

EFFECTCMDSTATES EffectCmdStates(int nEffect, int nPosition) {
  EFFECTCMDSTATES s = {};
  if (nEffect == 0) return s;
  s.bPosition = s.bShift = s.bScale = s.bPause = 1;
  s.bXY = nPosition == EFFECTPOS_SCREEN_XY || nPosition == EFFECTPOS_STAGE_XY;
  return s;
}
