/*
 * Holds the labels for the choices of move and shot records, and the bounds and defaults of a
 * shot's parameters. A label's position is the code it stands for, so reordering a list changes
 * what existing codes mean. Each list has one closing entry beyond its choices, counted by the + 1
 * in its size. The formation and movement lists also set the row order of the two parameter
 * tables, and GetDirectionCode returns positions in DirectionText.
 */
#include "model/behaviour_choices.h"

const char* const StraightSettingText[2 + 1] = {"方向で指定", "目標座標で指定", ""};
const char* const WarpSettingText[3 + 1] = {"方向と距離で指定", "ターゲットからの方向と距離で指定", "目標座標で指定", ""};
// GetDirectionCode relies on rows 2, 3 and 6 to 11 staying where they are. If MOVE_DIRECTIONS
// grows without a new label here, the last entry becomes a null pointer.
const char* const DirectionText[MOVE_DIRECTIONS + 1] = {"前",   "後",   "左",   "右",   "前Y",  "後Y",     "上",
                                                        "下",   "左上", "左下", "右上", "右下", "入力方向", ""};
const char* const StraightTargetTypeText[4 + 1] = {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標", ""};
const char* const WarpTargetTypeText[3 + 1] = {"相対座標", "絶対座標", "画面座標", ""};
const char* const RotationText[4 + 1] = {"右回り", "左回り", "左向きなら右回り、右向きなら左回り",
                                         "左向きなら左回り、右向きなら右回り", ""};
// Rows come in opposite pairs: 0 and 1, 2 and 3, 4 and 5.
const char* const FacingText[6 + 1] = {"左を向く",
                                       "右を向く",
                                       "ターゲットがいる方を向く",
                                       "ターゲットがいる方の逆を向く",
                                       "最後にブロックが当たった方を向く",
                                       "最後にブロックが当たった方の逆を向く",
                                       ""};
const char* const TimeModeText[3 + 1] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定", ""};
const char* const CircleTimeModeText[2 + 1] = {"時間を指定", "速度を指定", ""};
const char* const JumpTypeText[3 + 1] = {"高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)",
                                         "慣性移動速度に応じて高さを決定(主人公のみ有効)", ""};
const char* const DistanceUnitText[2 + 1] = {"(hbl)で指定", "(dot)で指定", ""};
// Row 4 must remain the explosion, as FORMATION_EXPLOSION names it by number; moving a label means
// moving its three rows in FormationParam too.
const char* const FormationText[SHOT_FORMATIONS + 1] = {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲", ""};
// The homing movements must stay together in rows 4 to 7, the range given by MOVEMENT_HOMING_FIRST
// and MOVEMENT_HOMING_LAST. Rows 5 and 7 differ in what happens when the target dies: homing
// stops, or a new target is chosen.
const char* const MovementText[SHOT_MOVEMENTS + 1] = {"直進",
                                                      "主人公を狙う",
                                                      "近いキャラを狙う",
                                                      "ターゲットを狙う",
                                                      "主人公へ誘導",
                                                      "近いキャラへ誘導（対象死亡時、誘導を無効化）",
                                                      "ターゲットへ誘導",
                                                      "近いキャラへ誘導（対象死亡時、対象を変更）",
                                                      "ウェーブ",
                                                      "落下",
                                                      ""};
const char* const BlockSummonModeText[3 + 1] = {"ブロックを召喚", "ブロックを消す",
                                                "ブロックがなければ召喚、ブロックがあれば消す", ""};
const char* const SummonPaletteText[2 + 1] = {"コモンパレット", "ステージパレット", ""};
// Row 0 matches row 0 of SummonPaletteText, so code 0 means the same palette in both lists.
const char* const SummonCommonOnlyText[1 + 1] = {"コモンパレット", ""};
const char* const FactionModeText[3 + 1] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};
// The labels give the area, the square of the value: value 3 shows entry 2, "×9".
const char* const EnlargementText[10 + 1] = {"しない", "×4",  "×9",  "×16", "×25", "×36",
                                             "×49",   "×64", "×81", "×100", ""};

namespace {
constexpr ShotParamDescriptor kUnused = {"", 0, 0, 0};
constexpr ShotParamDescriptor kInterval = {"間隔(hbl)", 0, 40, 0};
constexpr ShotParamDescriptor kCourse = {"軌道変更(hbl)", 0, 40, 0};
constexpr ShotParamDescriptor kFaction = {"対象勢力", 0, 7, 0};
constexpr ShotParamDescriptor kHomingStart = {"誘導開始(hbl)", 0, 40, 0};
// Starts at its maximum, so with the start at 0 homing covers the whole range by default.
constexpr ShotParamDescriptor kHomingEnd = {"誘導終了(hbl)", 0, 999, 999};
}  // namespace

// Unused slots must be filled, or the rows after them shift. Formation 3, parameter 1 is row 3 * 3
// + 1 = 10: the number of columns, 1 to 50, default 1.
const ShotParamDescriptor FormationParam[SHOT_FORMATIONS * SHOT_PARAMS] = {
    kInterval, kUnused, kUnused,                                                   // 直進A
    kInterval, kUnused, kUnused,                                                   // 直進B
    {"角度", 0, 180, 30}, kUnused, kUnused,                                        // 拡散
    kInterval, {"列の数", 1, 50, 1}, {"列の間隔(hbl)", 0, 40, 0},                  // 落雷
    kUnused, kUnused, kUnused,                                                     // 爆発
    {"距離(hbl)", 0, 40, 6}, kUnused, kUnused,                                     // 包囲
};

// The faction has no fixed slot: movement 2 keeps it in parameter 1 (row 7), movements 5 and 7 in
// parameter 2 (rows 17 and 23).
const ShotParamDescriptor MovementParam[SHOT_MOVEMENTS * SHOT_PARAMS] = {
    kUnused, kUnused, kUnused,                                                     // 直進
    kCourse, kUnused, kUnused,                                                     // 主人公を狙う
    kCourse, kFaction, kUnused,                                                    // 近いキャラを狙う
    kCourse, kUnused, kUnused,                                                     // ターゲットを狙う
    kHomingStart, kHomingEnd, kUnused,                                             // 主人公へ誘導
    kHomingStart, kHomingEnd, kFaction,                                            // 近いキャラへ誘導（誘導を無効化）
    kHomingStart, kHomingEnd, kUnused,                                             // ターゲットへ誘導
    kHomingStart, kHomingEnd, kFaction,                                            // 近いキャラへ誘導（対象を変更）
    {"波の最大(hbl)", 0, 100, 4}, {"波の速度", 0, 100, 4}, {"開始角度", 0, 359, 0},  // ウェーブ
    kCourse, kUnused, kUnused,                                                     // 落下
};

int GetDirectionCode(int nHeld, int bFacingRight) {
  // A table because the codes skip 4 and 5: held 2 (right) gives 3, but held 3 (up) gives 6. Row
  // 12, the pressed direction itself, is not a possible result.
  static const int kCodes[8] = {2, 3, 6, 7, 8, 9, 10, 11};
  if (nHeld >= 1 && nHeld <= 8) return kCodes[nHeld - 1];
  // Also reached by values outside 1 to 8, such as -1 or 9.
  return bFacingRight ? 3 : 2;
}
