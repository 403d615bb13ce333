/*
 * Fixed lists of Japanese choice texts for the stage settings, each closed by an empty text, and a
 * counter that finds a list's length from that end mark.
 */
#include "model/stage_options.h"

cString StageScrollModeTable[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};

cString StageResizeXTable[] = {"右方向へ拡張（または右を削除）", "左方向へ拡張（または左を削除）", ""};

cString StageResizeYTable[] = {"下方向へ拡張（または下を削除）", "上方向へ拡張（または上を削除）", ""};

// Positions 0 to 9 are levels 1 to 10; positions 10 to 18 are stored as levels 11 to 19, which
// SetLevel runs with 1 to 9 steps under the top speed limit.
cString StageLevelTable[] = {
    "レベル1 (速度制限=60)",  "レベル2 (速度制限=120)", "レベル3 (速度制限=180)", "レベル4 (速度制限=240)",
    "レベル5 (速度制限=300)", "レベル6 (速度制限=360)", "レベル7 (速度制限=420)", "レベル8 (速度制限=480)",
    "レベル9 (速度制限=540)", "レベル10 (速度制限=600)", "レベル1 (速度制限=600)", "レベル2 (速度制限=600)",
    "レベル3 (速度制限=600)", "レベル4 (速度制限=600)", "レベル5 (速度制限=600)", "レベル6 (速度制限=600)",
    "レベル7 (速度制限=600)", "レベル8 (速度制限=600)", "レベル9 (速度制限=600)", ""};

cString StageShotPrecisionTable[] = {"最大 (当たり判定レベルと同じ)", "1 (対応速度=60)",     "2 (対応速度=最大120)",
                                     "3 (対応速度=最大180)",          "4 (対応速度=最大240)", "5 (対応速度=最大300)",
                                     ""};

cString StageRangePosTable[] = {"中央", "下", ""};

cString StageRangePosShortTable[] = {"中", "下", ""};

cString StageRangeDisplayTable[] = {"表示しない", "表示する", "枠のみ表示", ""};

cString StageRangeColorTable[] = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};

cString StageDirectionTable[] = {"水平方向", "垂直方向", ""};

// The end text is not counted: StageRangePosTable gives 2.
int StageTableCount(const cString* lpTable) {
  int n = 0;
  while (lpTable[n].IsNotEmpty()) ++n;
  return n;
}
