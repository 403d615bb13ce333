/*
 * Holds constant tables that describe the effects for characters and for the screen: names, speed
 * notes, and parameter labels with their ranges and defaults. The names and notes are found by
 * kind minus 1, the parameters by kind, five to each. The three tables of one target must
 * therefore list the kinds in the same order. Nothing here runs an effect.
 */
#include "model/effect_kinds.h"

namespace {
// Stands before the tables because they copy it: objects at this level in one file are built in
// the order of their definitions, so it is complete by then.
const EFFECTPARAMDEF NONE;
// Every kind starts with its run time.
EFFECTPARAMDEF Time(int def) { return EFFECTPARAMDEF("実行時間(1/10s)", 1, 9999, def); }
}  // namespace

// Kind 7, 回転A, is at index 6. A name left out would still compile, but every later kind would show
// its neighbour's name.
const cString CharaEffectKindName[CHARA_EFFECT_KINDS + 1] = {
    "破裂",   "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅",     "回転A",  "回転B",  "回転（奥）",
    "円",     "拡大",       "レンズ",     "色変化",   "半透明",   "モザイク", "ぼかし", "",
};

// Two lines for each kind: the speed with Direct3D on, then with it off. Nothing after the colon
// means there is no remark for that mode, as in both lines of kind 1.
const cString CharaEffectNote[CHARA_EFFECT_KINDS + 1] = {
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：速い\nDirect3D無効時：速い",
    "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：巨大キャラには実行速度重視",
    "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：やや遅い。巨大キャラには描画精度重視",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：遅い\nDirect3D無効時：遅い",
    "Direct3D有効時：\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→やや遅い",
    "Direct3D有効時：画面エフェクト実行中は遅い\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→遅過ぎ",
    "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上だと遅い",
    "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上でのみ有効。遅い",
    "",
};

// Each kind must fill five places, with NONE for the unused ones, or all later kinds shift.
// Parameter 5 of kind 4 is entry 5 * 4 + 5 - 1 = 24: 波の粗さ, 1 to 4, default 2. The numbers are kept
// as int16_t, so a limit above 32767 would not fit. A start may exceed its end: kind 10 runs from
// radius 32 to 0. Kind 14's default interval of 9999/60 s, about 167 s, far outlasts its default
// run of 1 s.
const EFFECTPARAMDEF CharaEffectParamDef[(CHARA_EFFECT_KINDS + 1) * EFFECT_PARAMS] = {
    // 0: no effect
    NONE, NONE, NONE, NONE, NONE,
    // 1 破裂
    Time(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, NONE, NONE,
    // 2 分割（横）
    Time(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, NONE,
    // 3 分割（縦）
    Time(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, NONE,
    // 4 波（横）
    Time(5), {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2}, {"波の粗さ(dot)", 1, 4, 2},
    // 5 波（縦）
    Time(5), {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2}, {"波の粗さ(dot)", 1, 4, 2},
    // 6 点滅
    Time(10), {"点滅間隔(1/60s)", 1, 9999, 2}, NONE, NONE, NONE,
    // 7 回転A
    Time(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, NONE, NONE,
    // 8 回転B
    Time(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, NONE, NONE,
    // 9 回転（奥）
    Time(10), {"開始位置(dot)", 0, 9999, 0}, {"終了位置(dot)", 0, 9999, 256}, NONE, NONE,
    // 10 円
    Time(5), {"開始半径(dot)", 0, 32, 32}, {"終了半径(dot)", 0, 32, 0}, {"円の粗さ(dot)", 1, 4, 2}, NONE,
    // 11 拡大
    Time(10), {"開始幅(dot)", 0, 320, 32}, {"終了幅(dot)", 0, 320, 64}, NONE, NONE,
    // 12 レンズ
    Time(10), {"開始距離", 0, 100, 100}, {"終了距離", 0, 100, 5}, {"ズレX(dot)", -16, 16, 0}, {"ズレY(dot)", -16, 16, 0},
    // 13 色変化
    Time(10), {"開始合成度", 1, 4, 1}, {"終了合成度", 1, 4, 1}, {"色", 16, 207, 16}, NONE,
    // 14 半透明
    Time(10), {"点滅間隔(1/60s)", 1, 9999, 9999}, NONE, NONE, NONE,
    // 15 モザイク
    Time(10), {"開始強度", 1, 16, 1}, {"終了強度", 1, 16, 8}, NONE, NONE,
    // 16 ぼかし: the start strength offers only 1
    Time(10), {"開始強度", 1, 1, 1}, {"終了強度", 1, 4, 4}, NONE, NONE,
};

// Numbered apart from the character kinds: 点滅 is kind 8 here but kind 6 there, so a kind number
// has a meaning only together with its own tables.
const cString ScrEffectKindName[SCR_EFFECT_KINDS + 1] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転",       "円",         "拡大",       "レンズ",     "モザイク", "",
};

// Same two-line form as the character notes. Kind 9 has a remark only for Direct3D off, where it
// is slow.
const cString ScrEffectNote[SCR_EFFECT_KINDS + 1] = {
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：速い\nDirect3D無効時：速い",
    "Direct3D有効時：\nDirect3D無効時：遅い",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：\nDirect3D無効時：やや遅い",
    "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅過ぎ",
    "Direct3D有効時：遅過ぎ\nDirect3D無効時：画面が16bit色以上だと遅過ぎ",
    "",
};

// Laid out like the character table, but with wider ranges. Widths and positions of the horizontal
// kinds reach 640 dots and those of the vertical ones 480, as in kinds 2 and 3, while the split
// counts go the other way: up to 240 for kind 4 and 320 for kind 5. With its defaults, kind 1 goes
// from X 0 to X 640 at Y 0 in 10 tenths, one second.
const EFFECTPARAMDEF ScrEffectParamDef[(SCR_EFFECT_KINDS + 1) * EFFECT_PARAMS] = {
    // 0: no effect
    NONE, NONE, NONE, NONE, NONE,
    // 1 移動
    Time(10), {"開始座標X(dot)", -640, 640, 0}, {"開始座標Y(dot)", -480, 480, 0}, {"終了座標X(dot)", -640, 640, 640},
    {"終了座標Y(dot)", -480, 480, 0},
    // 2 振動（横）
    Time(10), {"振動幅(dot)", 1, 640, 4}, {"振動回数", 1, 9999, 4}, NONE, NONE,
    // 3 振動（縦）
    Time(10), {"振動幅(dot)", 1, 480, 4}, {"振動回数", 1, 9999, 4}, NONE, NONE,
    // 4 分割（横）
    Time(10), {"開始位置(dot)", 0, 640, 0}, {"終了位置(dot)", 0, 640, 640}, {"分割数", 2, 240, 15}, NONE,
    // 5 分割（縦）
    Time(10), {"開始位置(dot)", 0, 480, 0}, {"終了位置(dot)", 0, 480, 480}, {"分割数", 2, 320, 20}, NONE,
    // 6 波（横）
    Time(10), {"開始幅(dot)", 0, 640, 0}, {"終了幅(dot)", 0, 640, 640}, {"波の数", 2, 240, 4}, {"波の粗さ(dot)", 1, 48, 8},
    // 7 波（縦）
    Time(10), {"開始幅(dot)", 0, 480, 0}, {"終了幅(dot)", 0, 480, 480}, {"波の数", 2, 320, 4}, {"波の粗さ(dot)", 1, 64, 10},
    // 8 点滅
    Time(10), {"点滅間隔(1/60s)", 1, 9999, 10}, NONE, NONE, NONE,
    // 9 回転
    Time(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, NONE, NONE,
    // 10 円
    Time(10), {"開始半径(dot)", 0, 640, 640}, {"終了半径(dot)", 0, 640, 0}, {"円の粗さ(dot)", 1, 48, 8}, NONE,
    // 11 拡大
    Time(10), {"開始幅(dot)", 0, 6400, 640}, {"終了幅(dot)", 0, 6400, 1280}, NONE, NONE,
    // 12 レンズ
    Time(10), {"開始距離", 0, 1500, 1500}, {"終了距離", 0, 1500, 5}, {"ズレX(dot)", -320, 320, 0},
    {"ズレY(dot)", -240, 240, 0},
    // 13 モザイク
    Time(10), {"開始強度", 1, 240, 1}, {"終了強度", 1, 240, 60}, NONE, NONE,
};
