// The kind rules of the character-effect and screen-effect pages: labels, enables and
// ranges per kind, defaults only on a change away from a remembered kind.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/effectkind.h"

namespace {

struct ParamWant {
  std::string label;
  int enabled, min, max, def;
};

void ExpectParams(const EFFECTKINDVIEW& v, const std::vector<ParamWant>& want) {
  ASSERT_EQ(static_cast<size_t>(EFFECT_PARAMS), want.size());
  for (int i = 0; i < EFFECT_PARAMS; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(want[i].label, v.param[i].strLabel.GetStr());
    EXPECT_EQ(want[i].enabled, v.param[i].bEnabled);
    if (!want[i].enabled) continue;
    EXPECT_EQ(want[i].min, v.param[i].nMin);
    EXPECT_EQ(want[i].max, v.param[i].nMax);
    EXPECT_EQ(want[i].def, v.nDefault[i]);
  }
}

TEST(EffectKindTest, CharaKindOneToColourChangeSetsItsDefaults) {
  int8_t remembered = EFFECT_KIND_NONE;
  // Initialisation on an element of kind 1: nothing remembered yet, so no defaults.
  EFFECTKINDVIEW first = EffectKindUpdate(CharaEffectKindTable(), 1, 1, &remembered, 1);
  EXPECT_EQ(0, first.bSetDefaults);
  EXPECT_EQ(1, remembered);
  EXPECT_EQ(0, first.bShowSample);
  ExpectParams(first, {{"実行時間(1/10s)", 1, 1, 9999, 5},
                       {"開始位置(dot)", 1, 0, 999, 0},
                       {"終了位置(dot)", 1, 0, 999, 32},
                       {"", 0, 0, 0, 0},
                       {"", 0, 0, 0, 0}});

  EFFECTKINDVIEW colour = EffectKindUpdate(CharaEffectKindTable(), 13, 1, &remembered, 1);
  EXPECT_EQ(1, colour.bSetDefaults);
  EXPECT_EQ(13, remembered);
  EXPECT_EQ(1, colour.bShowSample);
  ExpectParams(colour, {{"実行時間(1/10s)", 1, 1, 9999, 10},
                        {"開始合成度", 1, 1, 4, 1},
                        {"終了合成度", 1, 1, 4, 1},
                        {"色", 1, 16, 207, 16},
                        {"", 0, 0, 0, 0}});
  EXPECT_EQ((std::vector<int>{10, 1, 1, 16}), std::vector<int>(colour.nDefault, colour.nDefault + 4));
}

TEST(EffectKindTest, DefaultsOnlyOnAChangeFromARememberedKind) {
  struct Case {
    int remembered, kind, apply;
    int setDefaults, rememberedAfter;
  };
  const std::vector<Case> cases = {
      {EFFECT_KIND_NONE, 1, 1, 0, 1},                  // first update of a page
      {1, 13, 1, 1, 13},                               // the combo changes the kind
      {13, 13, 1, 0, 13},                              // the remembered kind chosen again
      {5, 13, 0, 0, 5},                                // reselect: nothing remembered
      {EFFECT_KIND_NONE, 13, 0, 0, EFFECT_KIND_NONE},  // reselect before any update
      {2, 3, 1, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.remembered << " -> " << c.kind << " apply " << c.apply);
    int8_t remembered = static_cast<int8_t>(c.remembered);
    EFFECTKINDVIEW v = EffectKindUpdate(CharaEffectKindTable(), c.kind, c.apply, &remembered, 1);
    EXPECT_EQ(c.setDefaults, v.bSetDefaults);
    EXPECT_EQ(c.rememberedAfter, remembered);
  }
}

TEST(EffectKindTest, SelectingAnotherElementKeepsTheRememberedKind) {
  int8_t remembered = EFFECT_KIND_NONE;
  EffectKindUpdate(CharaEffectKindTable(), 1, 1, &remembered, 1);  // element of kind 1
  // Another element, of kind 5, is loaded: its labels show, the kind is not remembered.
  EFFECTKINDVIEW other = EffectKindUpdate(CharaEffectKindTable(), 5, 0, &remembered, 1);
  EXPECT_EQ("波の粗さ(dot)", std::string(other.param[4].strLabel.GetStr()));
  EXPECT_EQ(1, remembered);
  // Choosing kind 1 in the combo for it matches the remembered kind: no defaults.
  EXPECT_EQ(0, EffectKindUpdate(CharaEffectKindTable(), 1, 1, &remembered, 1).bSetDefaults);
}

TEST(EffectKindTest, ScreenKindsAndNotesComeFromTheirOwnTable) {
  int8_t remembered = 3;
  EFFECTKINDVIEW move = EffectKindUpdate(ScrEffectKindTable(), 1, 1, &remembered, 0);
  EXPECT_EQ(1, move.bSetDefaults);
  ExpectParams(move, {{"実行時間(1/10s)", 1, 1, 9999, 10},
                      {"開始座標X(dot)", 1, -640, 640, 0},
                      {"開始座標Y(dot)", 1, -480, 480, 0},
                      {"終了座標X(dot)", 1, -640, 640, 640},
                      {"終了座標Y(dot)", 1, -480, 480, 0}});
  // Screen kind 13 is no colour change, and that page has no sample anyway.
  EXPECT_EQ(0, EffectKindUpdate(ScrEffectKindTable(), 13, 1, &remembered, 0).bShowSample);
  EXPECT_EQ(std::string(CharaEffectNote[5].GetStr()),
            EffectKindUpdate(CharaEffectKindTable(), 6, 0, &remembered, 1).strNote.GetStr());
  EXPECT_EQ("Direct3D有効時：速い\nDirect3D無効時：速い",
            std::string(EffectKindUpdate(CharaEffectKindTable(), 6, 0, &remembered, 1).strNote.GetStr()));
}

TEST(EffectKindTest, KindsOutsideTheTableShowNothingUsable) {
  // 0 is "no effect"; 17 and 14 lie past the tables; 255 and 300 are taken as signed bytes.
  struct Case {
    const EFFECTKINDTABLE* table;
    int combo;
  };
  const std::vector<Case> cases = {{&CharaEffectKindTable(), 0},   {&CharaEffectKindTable(), 17},
                                   {&CharaEffectKindTable(), 255}, {&CharaEffectKindTable(), 300},
                                   {&ScrEffectKindTable(), 14},    {&ScrEffectKindTable(), -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combo);
    int8_t remembered = 1;
    EFFECTKINDVIEW v = EffectKindUpdate(*c.table, c.combo, 0, &remembered, 1);
    EXPECT_TRUE(v.strNote.IsEmpty());
    EXPECT_EQ(0, v.bShowSample);
    for (int i = 0; i < EFFECT_PARAMS; ++i) EXPECT_EQ(0, v.param[i].bEnabled);
  }
  // 269 is 13 as a signed byte: the colour change.
  int8_t remembered = EFFECT_KIND_NONE;
  EXPECT_EQ(1, EffectKindUpdate(CharaEffectKindTable(), 269, 1, &remembered, 1).bShowSample);
  EXPECT_EQ(13, remembered);
}

TEST(EffectKindTest, ColourSampleIndexStaysInTheColourTable) {
  const std::vector<std::pair<int, int>> cases = {{-9999, 0}, {-1, 0},    {0, 0},      {16, 16},
                                                  {207, 207}, {255, 255}, {256, 255}, {9999, 255}};
  for (const auto& c : cases) EXPECT_EQ(c.second, ColourSampleIndex(c.first)) << c.first;
}

}  // namespace
