/*
 * Turns the stored numbers of flows and commands into names, parameter counts and choice texts.
 * Commands are numbered in two ways, for characters and for items; the item table borrows its rows
 * from the character table, and ItemKindToChara makes the same shift for code, so that
 * CommandObject can judge both by character kind. The choice tables are indexed by the stored
 * value, which makes their order part of the data format: a new text belongs just before the
 * closing one. ChoiceCount finds a table's length from that closing text.
 */
#include "model/behaviour_vocab.h"

// constexpr so that the item table below can take its rows at compile time.
extern constexpr CMDKINDROW CharaCommandKind[CHARA_CMD_KINDS + 1] = {
    {"", 0},
    {"ウエイト", 0},
    {"直線移動", 0},
    {"地上折り返し移動", 0},
    {"円移動", 0},
    {"突撃移動", 0},
    {"誘導移動", 0},
    {"画面外回避移動", 0},
    {"移動の無効化", 0},
    {"向き変更", 1},
    {"ジャンプ", 5},
    {"ショット", 0},
    {"ソード", 0},
    {"ブロック召喚", 0},
    {"キャラ召喚", 0},
    {"アイテム召喚", 0},
    {"フローの操作", 3},
    {"ステージクリア", 5},
    {"ゲームウエイト", 1},
    {"メッセージ", 10},
    {"ワープ", 0},
    {"ターゲットの設定", 10},
    {"ステータスの操作", 18},
    {"ステータスの操作2", 3},
    {"アイテムの取得", 2},
    {"グラフィックの変更", 3},
    {"基本アニメセットの変更", 1},
    {"アニメの実行", 1},
    {"エフェクトの実行", 8},
    {"キャラエフェクトの実行", 3},
    {"画面エフェクトの実行", 3},
    {"ピクチャーの表示", 11},
    {"画面の色を変更", 8},
    {"背景の変更", 2},
    {"効果音の再生", 1},
    {"BGMの再生", 2},
    {"コードの実行", 0},
    {"", 0},
};

// Item kinds from 2 on are the character kinds 15 places further on.
const CMDKINDROW ItemCommandKind[ITEM_CMD_KINDS + 1] = {
    {"", 0},
    {"フローの変更", 2},
    CharaCommandKind[2 + ITEM_CMD_OFFSET],
    CharaCommandKind[3 + ITEM_CMD_OFFSET],
    CharaCommandKind[4 + ITEM_CMD_OFFSET],
    CharaCommandKind[5 + ITEM_CMD_OFFSET],
    CharaCommandKind[6 + ITEM_CMD_OFFSET],
    CharaCommandKind[7 + ITEM_CMD_OFFSET],
    CharaCommandKind[8 + ITEM_CMD_OFFSET],
    CharaCommandKind[9 + ITEM_CMD_OFFSET],
    CharaCommandKind[10 + ITEM_CMD_OFFSET],
    CharaCommandKind[11 + ITEM_CMD_OFFSET],
    CharaCommandKind[12 + ITEM_CMD_OFFSET],
    CharaCommandKind[13 + ITEM_CMD_OFFSET],
    CharaCommandKind[14 + ITEM_CMD_OFFSET],
    CharaCommandKind[15 + ITEM_CMD_OFFSET],
    CharaCommandKind[16 + ITEM_CMD_OFFSET],
    CharaCommandKind[17 + ITEM_CMD_OFFSET],
    CharaCommandKind[18 + ITEM_CMD_OFFSET],
    CharaCommandKind[19 + ITEM_CMD_OFFSET],
    CharaCommandKind[20 + ITEM_CMD_OFFSET],
    CharaCommandKind[21 + ITEM_CMD_OFFSET],
    {"", 0},
};

// Any numbering byte but the character one selects the item numbering.
const CMDKINDROW* CommandKindRow(int nNumbering, int nKind) {
  // The bound leaves out the closing row, so kind 37 gives null rather than a row with an empty
  // name. Kind 0 does give a row, with an empty name and no parameters.
  if (nNumbering == CMD_NUMBERING_CHARA) return nKind >= 0 && nKind < CHARA_CMD_KINDS ? &CharaCommandKind[nKind] : nullptr;
  return nKind >= 0 && nKind < ITEM_CMD_KINDS ? &ItemCommandKind[nKind] : nullptr;
}

int ItemKindToChara(int nItemKind) {
  // Must shift by the same offset as the rows of ItemCommandKind: item kind 2 becomes 17,
  // CMD_STAGE_CLEAR, and the last one, 21, becomes 36, CMD_RUN_CODE.
  if (nItemKind >= 2 && nItemKind < ITEM_CMD_KINDS) return nItemKind + ITEM_CMD_OFFSET;
  // Kind 0 means no command in both numberings. The flow change, negative numbers and anything
  // from 22 up give -1, which equals no character kind.
  return nItemKind == 0 ? CMD_NONE : -1;
}

int CommandObject(int nNumbering, int nKind) {
  // The -1 of an item kind without a counterpart falls through both range tests below and ends as
  // CMDOBJ_NONE. Mapped item kinds start at 17, so the warp (item kind 5, character kind 20) is
  // the one item command that carries an object.
  const int kind = nNumbering == CMD_NUMBERING_CHARA ? nKind : ItemKindToChara(nKind);
  // The range tests rely on the movement kinds 2 to 8 and the shot, sword and summon kinds 11 to
  // 15 being consecutive. Turn (9) and jump (10) lie between them and carry no object.
  if ((kind >= CMD_MOVE_STRAIGHT && kind <= CMD_MOVE_STOP) || kind == CMD_WARP) return CMDOBJ_MOVE;
  if (kind >= CMD_SHOT && kind <= CMD_SUMMON_ITEM) return CMDOBJ_SHOT;
  return CMDOBJ_NONE;
}

// Entry 0 stands for no label, so "A" is stored as 1 and "Z" as 26; the group letters below follow
// the same numbering.
const char* const FlowIdText[FLOW_LABELS + 1] = {"-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                 "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
const char* const FlowGroupText[FLOW_LABELS + 1] = {"-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", ""};

const char* const TriggerText[TRIGGER_KINDS + 1] = {
    "常時",
    "ダメージを受けた時",
    "衝撃を受けた時",
    "死亡した時",
    "キャラに当たった時",
    "ブロックキャラに当たった時",
    "ブロックキャラに乗っている時",
    "ショットに当たった時",
    "アイテムに当たった時",
    "ブロックに当たった時",
    "自分の左右にブロックが当たった時",
    "自分の左にブロックが当たった時",
    "自分の右にブロックが当たった時",
    "自分の上下にブロックが当たった時",
    "自分の上にブロックが当たった時",
    "自分の下にブロックが当たった時",
    "主人公に乗られている時",
    "キャラに乗られている時",
    "ステージ開始前",
    "なし（フローの操作コマンドで実行）",
    "",
};

const char* const FlowOperationText[6 + 1] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
const char* const FlowTargetText[3 + 1] = {"このフロー", "このフロー以外全て", "IDで指定", ""};

// The tables with "システム" only append it as entry 2, so 0 and 1 keep their meaning when a choice
// switches between the short and the long table.
const char* const OwnerSelfText[2 + 1] = {"自分", "ターゲット", ""};
const char* const OwnerSelfSystemText[3 + 1] = {"自分", "ターゲット", "システム", ""};
const char* const OwnerHeroText[2 + 1] = {"主人公", "ターゲット", ""};
const char* const OwnerHeroSystemText[3 + 1] = {"主人公", "ターゲット", "システム", ""};
// The two sides number their sources differently: "ステータス" is 0 on the left but 2 on the right, and
// "変数" is 1 against 3. A stored source cannot be carried from one side to the other unchanged.
const char* const LeftSourceText[2 + 1] = {"ステータス", "変数", ""};
const char* const RightSourceText[4 + 1] = {"定数", "乱数", "ステータス", "変数", ""};
const char* const VariableClassText[2 + 1] = {"コモン変数", "ステージ変数", ""};
const char* const CalcModeText[3 + 1] = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};
const char* const OperatorText[7 + 1] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};
const char* const ComparisonText[6 + 1] = {"である", "でない", "以上", "以下", "より上", "より下", ""};
const char* const NegationText[2 + 1] = {"なら", "でないなら", ""};
const char* const CharaVarText[8 + 1] = {"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3", "4 キャラ変数-4",
                                         "5 キャラ変数-5", "6 キャラ変数-6", "7 キャラ変数-7", "8 キャラ変数-8", ""};
const char* const SituationText[4 + 1] = {"左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる",
                                          ""};

// Entries 0 to 9 are the direction key states and 10 to 18 the action key states, each group
// opening with its neutral state.
const char* const KeyNameText[KEY_STATES + 1] = {
    "方向キーニュートラル", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓", "方向キーのいずれか",
    "アクションキーニュートラル", "Z", "X", "C", "V", "A", "S", "D", "F", "",
};
const char* const KeyRuleText[3 + 1] = {"全てのキーが真なら成立", "1つ以上のキーが真なら成立", "1つだけキーが真なら成立",
                                        ""};
const char* const KeyStateText[3 + 1] = {"--", "押", "離", ""};

const char* const StageTransitionText[3 + 1] = {"次のステージへ", "番号で指定", "ワールドクリア", ""};
// Not interchangeable with EffectPositionText: screen coordinates are 7 here but 3 there, and
// stage coordinates 8 against 4.
const char* const MessagePositionText[9 + 1] = {
    "画面中央に表示",   "自分の上に表示",   "自分の下に表示", "自分の中心に表示",   "主人公の上に表示",
    "主人公の下に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定", "",
};
const char* const MessageDurationText[3 + 1] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const char* const PictureDurationText[3 + 1] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const char* const TargetText[4 + 1] = {"主人公", "自分", "最も近いキャラ", "キャラ(キャラIDで指定)", ""};
const char* const TargetRangeText[3 + 1] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内のみ", ""};
const char* const PaletteText[2 + 1] = {"コモンパレット", "ステージパレット", ""};
// Entry 0 is the same as in PaletteText, so a stored 0 reads alike with either table.
const char* const CommonPaletteOnlyText[1 + 1] = {"コモンパレット", ""};
const char* const EffectPositionText[5 + 1] = {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示",
                                               "画面座標で指定", "ステージ座標で指定", ""};
const char* const ExecModeText[3 + 1] = {"通常実行", "反転実行", "往復実行", ""};
const char* const BackDisplayText[3 + 1] = {"表示", "非表示", "反転(表示⇔非表示)", ""};

int ChoiceCount(const char* const* lpTable) {
  // Stops at the first empty text, so the table must have one and no choice before it may be
  // empty. A table that opens with the empty text counts 0.
  int n = 0;
  while (lpTable[n][0] != '\0') ++n;
  return n;
}
