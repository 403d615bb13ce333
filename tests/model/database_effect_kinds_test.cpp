/*
 * Checks the constant tables that describe character and screen effects: kind names, notes and
 * parameter descriptors. Names and notes are lists ended by an empty string, with kind 1 at index
 * 0. Descriptors sit in flat arrays of EFFECT_PARAMS entries per kind, indexed by the kind itself,
 * so row 0 belongs to no kind and stays blank. The tests only read these tables, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/effect_kinds.h"
#include "model/settings_tables.h"

namespace {
// Descriptor of parameter n (1..5) of kind k.
const EFFECTPARAMDEF& CharaParam(int k, int n) { return CharaEffectParamDef[EFFECT_PARAMS * k + n - 1]; }
// n counts from 1, hence the - 1: with five parameters per kind, kind 4, parameter 5 is entry 5 *
// 4 + 5 - 1 = 24.
const EFFECTPARAMDEF& Scr(int k, int n) { return ScrEffectParamDef[EFFECT_PARAMS * k + n - 1]; }
}  // namespace

TEST(EffectKinds, NameListsEndAfterTheLastKind) {
  EXPECT_EQ(CountChoices(CharaEffectKindName), CHARA_EFFECT_KINDS);
  EXPECT_EQ(CountChoices(CharaEffectNote), CHARA_EFFECT_KINDS);
  EXPECT_EQ(CountChoices(ScrEffectKindName), SCR_EFFECT_KINDS);
  EXPECT_EQ(CountChoices(ScrEffectNote), SCR_EFFECT_KINDS);
  EXPECT_STREQ(CharaEffectKindName[0].GetStr(), "破裂");  // kind 1
  EXPECT_STREQ(CharaEffectKindName[15].GetStr(), "ぼかし");
  EXPECT_STREQ(ScrEffectKindName[0].GetStr(), "移動");
  EXPECT_STREQ(ScrEffectKindName[12].GetStr(), "モザイク");
  // Index 6 is the note of kind 7, because notes are shifted by one just like names.
  EXPECT_STREQ(CharaEffectNote[6].GetStr(), "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：巨大キャラには実行速度重視");
}

TEST(EffectKinds, EveryNoteNamesBothBackEnds) {
  for (const cString* list : {CharaEffectNote, ScrEffectNote})
    for (int i = 0; list[i].IsNotEmpty(); ++i) {
      std::string note = list[i].GetStr();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(note.rfind("Direct3D有効時：", 0), 0u) << i;
      // The leading \n requires the second back end to begin a line of its own.
      EXPECT_NE(note.find("\nDirect3D無効時："), std::string::npos) << i;
    }
}

TEST(EffectKinds, DescriptorsAreFoundByKindAndParameter) {
  struct Case {
    bool chara;
    int kind, param;
    const char* label;
    int min, max, def;
  } cases[] = {
      {true, 4, 5, "波の粗さ(dot)", 1, 4, 2},   // entry 24
      {true, 10, 4, "円の粗さ(dot)", 1, 4, 2},  // entry 53
      {true, 16, 2, "開始強度", 1, 1, 1},       // a range of one value
      {true, 16, 3, "終了強度", 1, 4, 4},
      {true, 1, 1, "実行時間(1/10s)", 1, 9999, 5},
      {true, 12, 4, "ズレX(dot)", -16, 16, 0},
      {true, 14, 2, "点滅間隔(1/60s)", 1, 9999, 9999},
      {true, 6, 3, "", 0, 0, 0},
      {false, 6, 5, "波の粗さ(dot)", 1, 48, 8},
      {false, 7, 5, "波の粗さ(dot)", 1, 64, 10},
      {false, 10, 4, "円の粗さ(dot)", 1, 48, 8},
      {false, 1, 4, "終了座標X(dot)", -640, 640, 640},
      {false, 11, 3, "終了幅(dot)", 0, 6400, 1280},
      {false, 13, 3, "終了強度", 1, 240, 60},
      {false, 13, 4, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const EFFECTPARAMDEF& d = c.chara ? CharaParam(c.kind, c.param) : Scr(c.kind, c.param);
    EXPECT_STREQ(d.strLabel.GetStr(), c.label) << c.kind << "/" << c.param;
    EXPECT_EQ(d.nMin, c.min) << c.kind << "/" << c.param;
    EXPECT_EQ(d.nMax, c.max) << c.kind << "/" << c.param;
    EXPECT_EQ(d.nDefault, c.def) << c.kind << "/" << c.param;
  }
  // Row 0 must exist but carry no labels, otherwise kind k would no longer start at EFFECT_PARAMS
  // * k.
  for (int n = 1; n <= EFFECT_PARAMS; ++n) {
    EXPECT_TRUE(CharaParam(0, n).strLabel.IsEmpty());
    EXPECT_TRUE(Scr(0, n).strLabel.IsEmpty());
  }
}

TEST(EffectKinds, DefaultsLieInTheirRangesAndUnusedParametersAreZero) {
  auto check = [](const EFFECTPARAMDEF* table, int kinds, const char* what) {
    for (int k = 1; k <= kinds; ++k) {
      EXPECT_EQ(table[EFFECT_PARAMS * k].strLabel.IsNotEmpty(), true) << what << k;  // every kind has a run time
      for (int n = 0; n < EFFECT_PARAMS; ++n) {
        const EFFECTPARAMDEF& d = table[EFFECT_PARAMS * k + n];
        if (d.strLabel.IsEmpty()) {
          // The OR is zero only when all three values are zero.
          EXPECT_EQ(d.nMin | d.nMax | d.nDefault, 0) << what << k << "/" << n + 1;
        } else {
          EXPECT_LE(d.nMin, d.nDefault) << what << k << "/" << n + 1;
          EXPECT_LE(d.nDefault, d.nMax) << what << k << "/" << n + 1;
        }
      }
    }
  };
  check(CharaEffectParamDef, CHARA_EFFECT_KINDS, "chara ");
  check(ScrEffectParamDef, SCR_EFFECT_KINDS, "screen ");
}
