/*
 * Computes field limits and states from plain numbers and returns them by value, so the caller
 * applies them.
 */
#include "editor/core/blockitemrules.h"

#include "editor/core/datatarget.h"

const BLOCKACTIONROW BlockActionRows[BLOCK_ACTIONS] = {
    {0, 0, 0},      // なし
    {1, 20, 7},     // ジャンプ X=高さ(hbl)
    {0, 0, 0},      // ジャンプ禁止
    {0, 500, 200},  // 移動速度変更 X=％
    {1, 200, 30},   // 左移動 X=移動速度
    {1, 200, 30},   // 右移動 X=移動速度
};

ACTIONFIELD BlockActionField(int nLastAction, int nAction, int nValue) {
  // Corrected before the lookup and the comparison below, so a damaged action 9 after action 0
  // counts as no change.
  if (nAction < 0 || nAction >= BLOCK_ACTIONS) nAction = 0;
  const BLOCKACTIONROW& row = BlockActionRows[nAction];
  ACTIONFIELD f;
  f.bEnabled = row.nMin != 0 || row.nMax != 0;
  f.nMin = row.nMin;
  f.nMax = row.nMax;
  // Going from action 1 to 3 gives 200 whatever nValue is; with the last action unknown, action 3
  // and value 600 give 500.
  if (nLastAction != BLOCK_ACTION_UNKNOWN && nLastAction != nAction)
    f.nValue = row.nNew;
  else
    f.nValue = nValue < row.nMin ? row.nMin : (nValue > row.nMax ? row.nMax : nValue);
  return f;
}

GRAPHICRULE GraphicSourceRule(int nSource, int nCharaExcCount) {
  GRAPHICRULE r{0, 0, 999, 1, 119, 1};
  if (nSource == GRAPHIC_SRC_CHARA) {
    r.bFrameEnabled = 1;
    r.nFrameMax = 39;
  } else if (nSource == GRAPHIC_SRC_EXC) {
    r.bFrameEnabled = 1;
    r.nFrameMax = 239;
    r.nIndexMax = CharaExcMaxNumber(nCharaExcCount);
    r.bPickEnabled = 0;
  }
  return r;
}
