/*
 * Constant tables giving each character and system status the range it can hold and the range that
 * can be typed, and each state its stored range and choice texts. Rows are addressed by position
 * (STATUS_CHARA_VAR is row 0), so a row moved or inserted shifts the meaning of those after it.
 * State rows point into the text lists here or, for enlargement, into the shared EnlargementText.
 */
#include "model/behaviour_status.h"

#include "model/behaviour_choices.h"

// The typed range reaches below zero even where the status cannot: HP holds 0 to 999999 but takes
// -999999 to 999999.
const StatusDescriptor CharaStatus[CHARA_STATUSES + 1] = {
    {"キャラ変数", -999999, 999999, -999999, 999999, 0, 1},
    {"HP", 0, 999999, -999999, 999999, 1, 1},
    {"SP", 0, 999999, -999999, 999999, 1, 1},
    {"最大HP", 0, 999999, -999999, 999999, 0, 1},
    {"最大SP", 0, 999999, -999999, 999999, 0, 1},
    {"キャラID", 0, 99, -99, 99, 0, 0},
    {"Z座標", 0, 8, -8, 8, 0, 0},
    {"マーク番号", 0, 119, -121, 119, 0, 0},
    {"視界範囲(hbl)", 0, 40, -40, 40, 0, 1},
    {"体当たりの威力", -999999, 999999, -999999, 999999, 0, 1},
    {"体当たりの衝撃", -20, 20, -20, 20, 0, 1},
    {"防御力", 0, 999999, -999999, 999999, 0, 1},
    {"衝撃耐性", 0, 20, -20, 20, 0, 1},
    {"止まりやすさ", 0, 200, -200, 200, 0, 1},
    {"獲得スコア", -999999, 999999, -999999, 999999, 0, 1},
    {"", 0, 0, 0, 0, 0, 0},
};

const StatusDescriptor SystemStatus[SYSTEM_STATUSES + 1] = {
    {"時間", 0, 999, -999, 999, 0, 1},
    {"横スクロール速度", -480, 480, -480, 480, 0, 1},
    {"縦スクロール速度", -480, 480, -480, 480, 0, 1},
    {"スコア", 0, 999999, -999999, 999999, 0, 1},
    {"残り人数", 0, 99, -99, 99, 0, 1},
    {"", 0, 0, 0, 0, 0, 0},
};

namespace {
const char* const kOn[] = {"ON", ""};
const char* const kOffOn[] = {"OFF", "ON", ""};
const char* const kFlight[] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)", ""};
const char* const kInvincible[] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
const char* const kScroll[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
const char* const kNone[] = {""};
}  // namespace

// A list needs nMax - nOffset + 1 texts before its closing one. "巨大化" stores 1 to 10 with offset
// 1, so 1 shows entry 0 and 10 shows entry 9. "消滅" has a single choice, so its stored 0 shows ON,
// while 0 in a kOffOn row shows OFF.
const StateDescriptor CharaState[CHARA_STATES + 1] = {
    {"消滅", 0, 0, 0, kOn},
    {"透明", 0, 1, 0, kOffOn},
    {"向き固定", 0, 1, 0, kOffOn},
    {"飛行", 0, 3, 0, kFlight},
    {"無敵", 0, 2, 0, kInvincible},
    {"巨大化", 1, 10, 1, EnlargementText},
    {"オートスクロールとシンクロ", 0, 1, 0, kOffOn},
    {"", 0, 0, 0, kNone},
};

const StateDescriptor SystemState[SYSTEM_STATES + 1] = {
    {"横スクロール", 0, 1, 0, kScroll},
    {"縦スクロール", 0, 1, 0, kScroll},
    {"", 0, 0, 0, kNone},
};
