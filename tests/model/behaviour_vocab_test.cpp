/*
 * Pins the vocabulary tables for commands, choices, conditions, statuses and shot parameters to
 * literal texts and numbers, and checks the lookups that work on them. Row positions matter as
 * much as the texts, since kinds and stored values serve as indexes, so inserting or reordering a
 * row fails here even when every text is still present. Most tables end in an empty text or row
 * just past their count, while the condition kinds are measured by array size. The tests only read
 * the tables, so they share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/behaviour_choices.h"
#include "model/behaviour_condvocab.h"
#include "model/behaviour_status.h"
#include "model/behaviour_vocab.h"

TEST(BehaviourVocab, TextsAreShiftJisAtRunTime) {
  // The other tests compare with plain Japanese literals, which would still match if test and
  // tables were built with the same wrong execution charset. Escaped bytes do not depend on that
  // setting: two characters must be exactly these four bytes.
  EXPECT_EQ(std::string(TriggerText[0]), "\x8f\xed\x8e\x9e");  // 常時
  EXPECT_EQ(std::string(CharaCommandKind[36].lpName), "\x83\x52\x81\x5b\x83\x68\x82\xcc\x8e\xc0\x8d\x73");
}

TEST(BehaviourVocab, CommandKindTables) {
  // 37 character rows and 22 item rows, each closed by an empty row.
  EXPECT_STREQ(CharaCommandKind[0].lpName, "");
  // Row 0 has an empty name as well, so a walk that stops at the first empty name must start at
  // row 1. The usable character kinds are 1 to 36.
  EXPECT_STREQ(CharaCommandKind[1].lpName, "ウエイト");
  EXPECT_STREQ(CharaCommandKind[36].lpName, "コードの実行");
  EXPECT_STREQ(CharaCommandKind[37].lpName, "");
  EXPECT_STREQ(ItemCommandKind[1].lpName, "フローの変更");
  EXPECT_EQ(ItemCommandKind[1].nParams, 2);
  EXPECT_STREQ(ItemCommandKind[21].lpName, "コードの実行");
  EXPECT_STREQ(ItemCommandKind[22].lpName, "");

  struct Row {
    int kind;
    const char* name;
    int params;
  } rows[] = {
      {9, "向き変更", 1},          {10, "ジャンプ", 5},          {16, "フローの操作", 3},
      {17, "ステージクリア", 5},   {19, "メッセージ", 10},       {20, "ワープ", 0},
      {21, "ターゲットの設定", 10}, {22, "ステータスの操作", 18}, {23, "ステータスの操作2", 3},
      {28, "エフェクトの実行", 8}, {31, "ピクチャーの表示", 11}, {32, "画面の色を変更", 8},
      {35, "BGMの再生", 2},        {36, "コードの実行", 0},
  };
  for (const Row& r : rows) {
    EXPECT_STREQ(CharaCommandKind[r.kind].lpName, r.name) << r.kind;
    EXPECT_EQ(CharaCommandKind[r.kind].nParams, r.params) << r.kind;
  }
  // The sum covers the rows not listed above: the listed ones give 84 of the expected 101, which
  // leaves 17 for the rest. A parameter added to an unlisted kind therefore still fails here.
  int total = 0;
  for (int k = 0; k < CHARA_CMD_KINDS; ++k) total += CharaCommandKind[k].nParams;
  EXPECT_EQ(total, 1 + 5 + 3 + 5 + 1 + 10 + 10 + 18 + 3 + 2 + 3 + 1 + 1 + 8 + 3 + 3 + 11 + 8 + 2 + 1 + 2);

  // Item kind k from 2 is character kind k + 15, name and count alike.
  for (int k = 2; k < ITEM_CMD_KINDS; ++k) {
    // With the offset of 15, item kind 2 pairs with character kind 17 and item kind 21 with 36.
    EXPECT_STREQ(ItemCommandKind[k].lpName, CharaCommandKind[k + 15].lpName) << k;
    EXPECT_EQ(ItemCommandKind[k].nParams, CharaCommandKind[k + 15].nParams) << k;
    EXPECT_EQ(ItemKindToChara(k), k + 15);
  }
  // The offset would take item kind 1 to character kind 16, but that one has another name and 3
  // parameters instead of 2. It has no counterpart, hence -1.
  EXPECT_EQ(ItemKindToChara(1), -1);
}

TEST(BehaviourVocab, KindRowLookupAndObjects) {
  // Addresses are compared, so the lookup must return the table's own row and not a copy.
  EXPECT_EQ(CommandKindRow(0, 36), &CharaCommandKind[36]);
  // Index 37 exists in the array as the closing row, yet the lookup must refuse it as a kind.
  EXPECT_EQ(CommandKindRow(0, 37), nullptr);
  EXPECT_EQ(CommandKindRow(0, -1), nullptr);
  EXPECT_EQ(CommandKindRow(1, 21), &ItemCommandKind[21]);
  EXPECT_EQ(CommandKindRow(1, 22), nullptr);
  // Any numbering byte but 0 is the item numbering.
  EXPECT_EQ(CommandKindRow(2, 1), &ItemCommandKind[1]);
  // A negative numbering selects the item table too, so the test has to be for nonzero and not for
  // greater than zero.
  EXPECT_EQ(CommandKindRow(-1, 21), &ItemCommandKind[21]);
  EXPECT_EQ(CommandKindRow(7, 22), nullptr);

  // The cases sit where the answer changes: character kinds 2 and 8 carry a move but 1 and 9 carry
  // nothing, and 15 carries a shot but 16 does not. Item kind 5 agrees with character kind 20, its
  // counterpart 15 higher.
  struct Case {
    int numbering, kind, object;
  } cases[] = {
      {0, 1, CMDOBJ_NONE},  {0, 2, CMDOBJ_MOVE},  {0, 8, CMDOBJ_MOVE}, {0, 9, CMDOBJ_NONE},
      {0, 11, CMDOBJ_SHOT}, {0, 15, CMDOBJ_SHOT}, {0, 16, CMDOBJ_NONE}, {0, 20, CMDOBJ_MOVE},
      {1, 5, CMDOBJ_MOVE},  {1, 1, CMDOBJ_NONE},  {1, 4, CMDOBJ_NONE},  {1, 21, CMDOBJ_NONE},
      {2, 5, CMDOBJ_MOVE},  {-1, 5, CMDOBJ_MOVE},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandObject(c.numbering, c.kind), c.object) << c.numbering << "/" << c.kind;
}

TEST(BehaviourVocab, ChoiceTablesFirstMiddleLastAndLength) {
  struct Case {
    const char* const* table;
    // Counts the selectable texts without the closing empty one. In a table of two, the middle
    // index 1 is also the last, so mid and last repeat the same text.
    int rows;
    int middle;
    const char* first;
    const char* mid;
    const char* last;
  } cases[] = {
      {TriggerText, 20, 10, "常時", "自分の左右にブロックが当たった時", "なし（フローの操作コマンドで実行）"},
      {FlowIdText, 27, 1, "-", "A", "Z"},
      {FlowGroupText, 27, 13, "-", "m", "z"},
      {FlowOperationText, 6, 2, "開始", "一時停止", "永久停止"},
      {FlowTargetText, 3, 1, "このフロー", "このフロー以外全て", "IDで指定"},
      {OwnerHeroSystemText, 3, 1, "主人公", "ターゲット", "システム"},
      {OwnerSelfText, 2, 1, "自分", "ターゲット", "ターゲット"},
      {RightSourceText, 4, 1, "定数", "乱数", "変数"},
      {CalcModeText, 3, 1, "通常の計算", "最大値に対する％で指定", "現在値に対する％で指定"},
      {OperatorText, 7, 3, "＝", "×", "X ％"},
      {ComparisonText, 6, 2, "である", "以上", "より下"},
      {NegationText, 2, 1, "なら", "でないなら", "でないなら"},
      {CharaVarText, 8, 3, "1 キャラ変数-1", "4 キャラ変数-4", "8 キャラ変数-8"},
      {SituationText, 4, 2, "左向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる"},
      {KeyNameText, 19, 10, "方向キーニュートラル", "アクションキーニュートラル", "F"},
      {KeyRuleText, 3, 1, "全てのキーが真なら成立", "1つ以上のキーが真なら成立", "1つだけキーが真なら成立"},
      {KeyStateText, 3, 1, "--", "押", "離"},
      {MessagePositionText, 9, 4, "画面中央に表示", "主人公の上に表示", "ステージ座標で指定"},
      {TargetText, 4, 2, "主人公", "最も近いキャラ", "キャラ(キャラIDで指定)"},
      {EffectPositionText, 5, 2, "画面中央に表示", "主人公の中心に表示", "ステージ座標で指定"},
      {BackDisplayText, 3, 1, "表示", "非表示", "反転(表示⇔非表示)"},
      {DirectionText, 13, 6, "前", "上", "入力方向"},
      {RotationText, 4, 2, "右回り", "左向きなら右回り、右向きなら左回り", "左向きなら左回り、右向きなら右回り"},
      {FacingText, 6, 3, "左を向く", "ターゲットがいる方の逆を向く", "最後にブロックが当たった方の逆を向く"},
      {JumpTypeText, 3, 1, "高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)",
       "慣性移動速度に応じて高さを決定(主人公のみ有効)"},
      {FormationText, 6, 3, "直進A", "落雷", "包囲"},
      {MovementText, 10, 5, "直進", "近いキャラへ誘導（対象死亡時、誘導を無効化）", "落下"},
      {BlockSummonModeText, 3, 1, "ブロックを召喚", "ブロックを消す", "ブロックがなければ召喚、ブロックがあれば消す"},
      {FactionModeText, 3, 1, "パレットの設定に準ずる", "使用者と同じ", "番号で指定"},
      {EnlargementText, 10, 1, "しない", "×4", "×100"},
      {CondRuleText, 2, 1, "全ての条件が真なら成立", "1つ以上の条件が真なら成立", "1つ以上の条件が真なら成立"},
      {DistanceDirectionText, 7, 3, "横", "縦", "円"},
      {DistanceRangeText, 2, 1, "以内", "外", "外"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(ChoiceCount(c.table), c.rows);
    EXPECT_STREQ(c.table[0], c.first);
    EXPECT_STREQ(c.table[c.middle], c.mid);
    EXPECT_STREQ(c.table[c.rows - 1], c.last);
    // ChoiceCount is given only a pointer, so this empty text is what bounds the table.
    // FlowTargetText has texts at 0 to 2 and the empty one at 3.
    EXPECT_STREQ(c.table[c.rows], "");
  }
}

TEST(BehaviourVocab, ConditionKindsHaveNoClosingText) {
  EXPECT_STREQ(CondKindText[COND_NONE], "");
  EXPECT_STREQ(CondKindText[COND_COMMON_VAR], "コモン変数条件");
  EXPECT_STREQ(CondKindText[COND_STATUS], "ステータス条件");
  EXPECT_STREQ(CondKindText[COND_DISTANCE], "距離条件");
  // The text for COND_NONE is itself empty, so an empty text cannot mark the end here; code that
  // walks this table must go by its length.
  EXPECT_EQ(sizeof CondKindText / sizeof CondKindText[0], 8u);
}

TEST(BehaviourVocab, StatusAndStateRows) {
  struct Case {
    const StatusDescriptor& row;
    const char* name;
    // The input range is separate from the value range and cannot be derived from it: HP holds 0
    // to 999999 but accepts input from -999999, while マーク番号 goes up to 119 and accepts input down
    // to -121.
    int min, max, inMin, inMax, pctCond, pctOp;
  } cases[] = {
      {CharaStatus[0], "キャラ変数", -999999, 999999, -999999, 999999, 0, 1},
      {CharaStatus[1], "HP", 0, 999999, -999999, 999999, 1, 1},
      {CharaStatus[5], "キャラID", 0, 99, -99, 99, 0, 0},
      {CharaStatus[7], "マーク番号", 0, 119, -121, 119, 0, 0},
      {CharaStatus[14], "獲得スコア", -999999, 999999, -999999, 999999, 0, 1},
      {SystemStatus[0], "時間", 0, 999, -999, 999, 0, 1},
      {SystemStatus[2], "縦スクロール速度", -480, 480, -480, 480, 0, 1},
      {SystemStatus[4], "残り人数", 0, 99, -99, 99, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.row.lpName, c.name);
    EXPECT_EQ(c.row.nMin, c.min);
    EXPECT_EQ(c.row.nMax, c.max);
    EXPECT_EQ(c.row.nInputMin, c.inMin);
    EXPECT_EQ(c.row.nInputMax, c.inMax);
    // The two percent flags are independent: HP sets both, キャラ変数 only the second, キャラID neither.
    EXPECT_EQ(c.row.bPercentInCond, c.pctCond);
    EXPECT_EQ(c.row.bPercentInOp, c.pctOp);
  }
  EXPECT_STREQ(CharaStatus[CHARA_STATUSES].lpName, "");
  EXPECT_STREQ(SystemStatus[SYSTEM_STATUSES].lpName, "");

  EXPECT_STREQ(CharaState[0].lpName, "消滅");
  EXPECT_EQ(ChoiceCount(CharaState[0].lpChoices), 1);
  EXPECT_STREQ(CharaState[3].lpName, "飛行");
  EXPECT_STREQ(CharaState[3].lpChoices[3], "ON (ブロックに当たると即死)");
  // "巨大化" stores 1 for "しない" and 10 for "×100".
  const StateDescriptor& giant = CharaState[5];
  EXPECT_STREQ(giant.lpName, "巨大化");
  // A stored value becomes an index by subtracting nOffset. With an offset of 1, stored 1 reads
  // entry 0 and stored 10 reads entry 9; using 10 directly would hit the closing text.
  EXPECT_STREQ(giant.lpChoices[1 - giant.nOffset], "しない");
  EXPECT_STREQ(giant.lpChoices[10 - giant.nOffset], "×100");
  EXPECT_EQ(ChoiceCount(giant.lpChoices), giant.nMax - giant.nMin + 1);
  EXPECT_STREQ(CharaState[6].lpName, "オートスクロールとシンクロ");
  EXPECT_STREQ(CharaState[CHARA_STATES].lpName, "");
  EXPECT_STREQ(SystemState[1].lpName, "縦スクロール");
  EXPECT_STREQ(SystemState[1].lpChoices[1], "オートスクロール");
  // Every value from nMin to nMax needs exactly one text. State 0 has a single choice, so its nMin
  // and nMax must be equal.
  for (int i = 0; i < CHARA_STATES; ++i)
    EXPECT_EQ(ChoiceCount(CharaState[i].lpChoices), CharaState[i].nMax - CharaState[i].nMin + 1) << i;
}

TEST(BehaviourVocab, ShotParameterDescriptors) {
  // The descriptors lie in one flat array with SHOT_PARAMS slots per formation, so slot 1 of
  // formation 3 is element 3 * SHOT_PARAMS + 1. The movement table below is laid out alike.
  auto formation = [](int f, int j) { return FormationParam[f * SHOT_PARAMS + j]; };
  auto movement = [](int m, int j) { return MovementParam[m * SHOT_PARAMS + j]; };
  EXPECT_STREQ(formation(0, 0).lpLabel, "間隔(hbl)");
  EXPECT_STREQ(formation(2, 0).lpLabel, "角度");
  EXPECT_EQ(formation(2, 0).nDefault, 30);
  EXPECT_STREQ(formation(3, 1).lpLabel, "列の数");
  EXPECT_EQ(formation(3, 1).nMin, 1);
  EXPECT_EQ(formation(3, 1).nMax, 50);
  // An empty label marks a slot without a parameter, and this formation has none in any slot.
  for (int j = 0; j < SHOT_PARAMS; ++j) EXPECT_STREQ(formation(FORMATION_EXPLOSION, j).lpLabel, "");
  EXPECT_STREQ(formation(5, 0).lpLabel, "距離(hbl)");
  EXPECT_EQ(formation(5, 0).nDefault, 6);
  EXPECT_STREQ(formation(5, 2).lpLabel, "");

  EXPECT_STREQ(movement(0, 0).lpLabel, "");
  EXPECT_STREQ(movement(2, 1).lpLabel, "対象勢力");
  EXPECT_EQ(movement(2, 1).nMax, 7);
  EXPECT_STREQ(movement(4, 1).lpLabel, "誘導終了(hbl)");
  // The default equals the maximum, so an untouched value is already at its upper limit.
  EXPECT_EQ(movement(4, 1).nDefault, 999);
  EXPECT_EQ(movement(4, 1).nMax, 999);
  // The same label sits in slot 1 for movement 2 but in slot 2 here, so a slot number has a
  // meaning only together with its movement.
  EXPECT_STREQ(movement(7, 2).lpLabel, "対象勢力");
  EXPECT_STREQ(movement(8, 2).lpLabel, "開始角度");
  // The angle stops at 359 because 360 degrees would repeat 0.
  EXPECT_EQ(movement(8, 2).nMax, 359);
  EXPECT_STREQ(movement(9, 0).lpLabel, "軌道変更(hbl)");
  EXPECT_STREQ(movement(9, 1).lpLabel, "");
}
