/*
 * Holds the choice texts of the data pages and picks the source tables that fit the record being
 * edited. A row's position plus the table's offset is the stored value, so the order of rows is
 * part of the data format: a row put in the middle would change what saved records mean. The two
 * functions return a bare pointer to a table's first text.
 */
#include "model/placeable_vocab.h"

// The choices narrow from here on: a cell may link to either palette, a stage entry only to the
// common one, and a common entry to none. Links chosen this way run in one direction and cannot
// form a circle.
const cString InheritSrcCellText[] = {"継承しない", "コモンパレット", "ステージパレット", ""};
const cString InheritSrcStagePaletteText[] = {"継承しない", "コモンパレット", ""};
const cString InheritSrcCommonText[] = {"継承しない", ""};
const cString InheritSrcOptionText[] = {"継承しない", "ステージパレット", ""};

const cString BlockGraphicSrcText[] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const cString GraphicSrcText[] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};

const cString SwitchText[] = {"OFF", "ON", ""};
const cString CharaBlockSwitchText[] = {"OFF", "ON", ""};
const cString StateSwitchText[] = {"OFF", "ON", ""};

const cString MarkDisplayText[] = {"表示しない", "表示する", "エディターでのみ表示", ""};

const cString BlockTypeText[] = {"当たらない", "当たる", "主人公が当たると即死", ""};
// With the offset of -1, row 0 stands for -1 and the row "0" at position 1 for 0, up to "7" at
// position 8 for 7.
const cString ExemptSideText[] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const cString BlockActionText[] = {"なし",          "ジャンプ X=高さ(hbl)", "ジャンプ禁止", "移動速度変更 X=％",
                                   "左移動 X=移動速度", "右移動 X=移動速度",    ""};
const cString ItemSrcStageText[] = {"なし", "コモンパレット", "ステージパレット", ""};
const cString ItemSrcCommonText[] = {"なし", "コモンパレット", ""};

const cString CharaControlText[] = {"プレイヤー", "コンピューター", ""};
const cString PlayerNumberText[] = {"1", ""};
const cString FlightText[] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)", ""};
const cString InvincibleText[] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
// With the offset of 1, the first row stands for 1, and a stored n shows n times n: 2 is "×4", 10
// is "×100".
const cString GiantText[] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
// Lacks the first row of GiantText, so each factor sits one position earlier and GIANT_OFFSET does
// not fit here.
const cString GiantFactorText[] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
const cString ViewText[] = {"画面内全て", "キャラを中心とした円形", "キャラの前方に円形", "キャラを中心とした正方形",
                            "キャラの前方に正方形", ""};
const cString BodyHitRangeText[] = {"キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲",
                                    "ショット対キャラの当たり判定範囲", "32×32", ""};
const cString ActiveRangeText[] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
const cString ActiveRuleText[] = {"範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立",
                                  "範囲とグループが偽なら成立", ""};

const cString PickUpKindText[] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};
const cString ItemFlowOpText[] = {"追加", "変更", "削除", ""};
const cString ItemFlowDeleteText[] = {"全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                      "N",        "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};

const cString* InheritSourceTable(int nContext) {
  switch (nContext) {
    case EDIT_STAGE_CELL:
      return InheritSrcCellText;
    case EDIT_STAGE_PALETTE:
      return InheritSrcStagePaletteText;
    // Common entries and templates both come here, as does an unknown context; they are offered no
    // palette to inherit from.
    default:
      return InheritSrcCommonText;
  }
}

const cString* ItemSourceTable(int nContext) {
  // Unlike the inherit sources, a stage palette entry may name an item of the stage palette
  // itself.
  return (nContext == EDIT_STAGE_CELL || nContext == EDIT_STAGE_PALETTE) ? ItemSrcStageText : ItemSrcCommonText;
}
