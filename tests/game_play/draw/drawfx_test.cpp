#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/data/effecttables.h"
#include "game/play/draw/stagedraw.h"
#include "game/seam/null/program.h"
#include "game/seam/null/recorder.h"
#include "game/seam/null/surfaces.h"
#include "model/database_set.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::Recorder;
using nullplatform::ResetRecorder;
using Calls = std::vector<std::string>;

const DDDISPLAYINFO kD3D32 = {1, 32, 1, 0}, kDD32 = {0, 32, 1, 0}, kDD16 = {0, 16, 1, 0}, kDD8 = {0, 8, 1, 0};

// Characters whose sprite lies at (100, 200) of the screen; the image sheets are empty,
// so every chip comes from the first character sheet (table4, its twin table22) at (0, 0).
class DrawFx : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    nullplatform::ResetSurfaces();
    ResetRecorder();
  }
  void TearDown() override {
    Database.Init();
    InitEffectRunners(CharaEffectRunners, CharaEffectRunnersRev, Database.m_vCharaEffect.Size());
    nullplatform::ResetSurfaces();
    PlayTest::TearDown();
  }
  static void PlaceOnScreen(cGameObject& o) {
    o.m_dX = 320 + 100 + o.m_nDrawOffX;
    o.m_dY = 320 + 200 + o.m_nDrawOffY;
    o.m_dRight = o.m_dX + o.m_nWidth - 1;
    o.m_dBottom = o.m_dY + o.m_nHeight - 1;
  }
  cChara& Placed(int nGiant) {
    cEdChara rec = MakeChara();
    rec.m_cGiant = static_cast<int8_t>(nGiant);
    cChara& c = AddChara(rec);
    PlaceOnScreen(c);
    return c;
  }
  // Effect 1 of the CharaEffect database, prepared as at start-up.
  static void Effect(int nKind, std::initializer_list<int> params) {
    Database.m_vCharaEffect.Reset(2);
    Database.m_vCharaEffect[1].m_nKind = nKind;
    int i = 0;
    for (int p : params) Database.m_vCharaEffect[1].m_nParam[i++] = p;
    InitEffectRunners(CharaEffectRunners, CharaEffectRunnersRev, Database.m_vCharaEffect.Size());
  }
  // The calls of one drawn frame on the given display.
  static Calls DrawOnce(cCharaBase& c, const DDDISPLAYINFO& display) {
    ResetRecorder();
    Recorder().Display = display;
    c.Draw(*StageScene, &sdBackBuffer, 0);
    return Recorder().vCalls;
  }
};

// Each routine's blit with the values the effect's start value, its parameters and the
// giant factor give; a scaled chip is first stretched into the work surface (table68).
TEST_F(DrawFx, EachRoutineDrawsItsBlitFromProgressAndGiantFactor) {
  const std::string kWork2 = "DDBltStretch(table68,0,0,64,64,table22,0,0,32,32,1)";
  const std::string kClear2 = "DDFillRect(table68,0,0,64,64,0)";
  const struct Case {
    const char* what;
    int nKind;
    std::initializer_list<int> params;  // run time (tenths), start, end, p4, p5
    int nGiant;
    DDDISPLAYINFO display;
    Calls calls;
  } cases[] = {
      {"burst: the spread is the start value", 1, {1, 5, 9}, 1, kD3D32,
       {"DDBltSplit(back,100,200,32,32,table4,0,0,5,1)"}},
      {"burst, giant 2: twice the spread", 1, {1, 5, 9}, 2, kD3D32,
       {kClear2, kWork2, "DDBltSplit(back,100,200,64,64,table68,0,0,10,1)"}},
      {"rotation A, unscaled: about the sprite centre", 7, {1, 45, 90}, 1, kDD32,
       {"DDBltRotate(back,116,216,32,32,16,16,45,table4,0,0,1)"}},
      {"rotation A, scaled on DirectDraw: the small chip turned in a 45-dot square, stretched to 90",
       7, {1, 45, 90}, 2, kDD32,
       {"DDFillRect(table68,0,0,45,45,0)", "DDBltRotate(table68,22,22,32,32,16,16,45,table22,0,0,1)",
        "DDBltStretch(back,87,187,90,90,table68,0,0,45,45,1)"}},
      {"rotation A, scaled on Direct3D: as rotation B", 7, {1, 45, 90}, 2, kD3D32,
       {kClear2, kWork2, "DDBltRotate(back,132,232,64,64,32,32,45,table68,0,0,1)"}},
      {"rotation B, scaled on DirectDraw", 8, {1, -30, 90}, 2, kDD32,
       {kClear2, kWork2, "DDBltRotate(back,132,232,64,64,32,32,-30,table68,0,0,1)"}},
      {"depth rotation: the start value is the phase, both faces the chip", 9, {1, 7, 20}, 1, kD3D32,
       {"DDBltSqueeze(back,100,200,32,32,table4,0,0,table4,0,0,32,32,1,7,0)"}},
      {"circle: radius and roughness", 10, {1, 10, 0, 3}, 1, kD3D32,
       {"DDBltCircle(back,116,216,16,16,10,3,table4,16,16,1)"}},
      {"circle, giant 2: both doubled", 10, {1, 10, 0, 3}, 2, kD3D32,
       {kClear2, kWork2, "DDBltCircle(back,132,232,32,32,20,6,table68,32,32,1)"}},
      {"enlarge by 8 about the centre", 11, {1, 40, 32}, 1, kD3D32,
       {"DDBltStretch(back,96,196,40,40,table4,0,0,32,32,1)"}},
      {"enlarge by -12 shrinks", 11, {1, 20, 32}, 1, kD3D32,
       {"DDBltStretch(back,106,206,20,20,table4,0,0,32,32,1)"}},
      {"enlarge, giant 3: (29 - 32) x 3 halved by a shift is -5, not -4", 11, {1, 29, 32}, 3, kD3D32,
       {"DDFillRect(table68,0,0,96,96,0)", "DDBltStretch(table68,0,0,96,96,table22,0,0,32,32,1)",
        "DDBltStretch(back,102,202,91,91,table68,0,0,96,96,1)"}},
      {"lens on Direct3D: radius 32 over a 128 square; -7 halved by a shift is -4", 12, {1, 3, 9, 6, -7}, 1, kD3D32,
       {"DDFillRect(table68,0,0,128,128,0)", "DDBltFast(table68,0,0,32,32,table4,0,0,1)",
        "DDLensBlt(back,119,212,32,3,table68,22,9,1)"}},
      {"lens on 16-bit DirectDraw: the square is four radii", 12, {1, 3, 9, 6, -7}, 1, kDD16,
       {"DDFillRect(table68,0,0,128,128,0)", "DDBltFast(table68,0,0,32,32,table4,0,0,1)",
        "DDLensBlt(back,119,212,32,3,table68,22,9,1)"}},
      {"lens on 8-bit DirectDraw, giant 2: two radii; shifts, radius and strength scaled", 12, {1, 3, 9, 6, -7}, 2,
       kDD8,
       {"DDFillRect(table68,0,0,130,130,0)", "DDBltStretch(table68,0,0,64,64,table22,0,0,32,32,1)",
        "DDLensBlt(back,138,225,65,6,table68,44,18,1)"}},
      {"colour blend toward colour p4 with the layer's tables", 13, {1, 2, 4, 40}, 1, kD3D32,
       {"DDColorBlendBlt(back,100,200,32,32,table4,0,0,1,colours,blend,40,2)"}},
      {"semi-transparent while the toggle is off", 14, {1, 3}, 1, kDD16,
       {"DDHalfBlt(back,100,200,32,32,table4,0,0,1,blend)"}},
      {"blur: the start value as both radii", 16, {1, 2, 4}, 1, kDD32,
       {"DDBlurBlt(back,100,200,32,32,2,2,table4,0,0,1)"}},
      {"blur at 8 bits: the colour blend toward colour 31 instead", 16, {1, 2, 4}, 1, kDD8,
       {"DDColorBlendBlt(back,100,200,32,32,table4,0,0,1,colours,blend,31,2)"}},
  };
  for (const Case& k : cases) {
    m_lpScene->CharaList().clear();
    Effect(k.nKind, k.params);
    cChara& c = Placed(k.nGiant);
    c.m_Effect.Start(1, EFFECT_FORWARD, 0);
    EXPECT_EQ(DrawOnce(c, k.display), k.calls) << k.what;
  }
}

// A routine reports the end of its run time and the character's effect is cleared then:
// one frame per sixth of a tenth plus the one that passes the end.
TEST_F(DrawFx, EveryRoutineEndsOnTime) {
  for (int nKind : {1, 7, 8, 9, 10, 11, 12, 13, 14, 16}) {
    for (int nGiant : {1, 2}) {
      m_lpScene->CharaList().clear();
      Effect(nKind, {2, 1, 4, 2, 3});
      cChara& c = Placed(nGiant);
      c.m_Effect.Start(1, EFFECT_FORWARD, 0);
      int frames = 0;
      while (c.m_Effect.m_sEffect && frames < 100) {
        DrawOnce(c, kDD32);
        ++frames;
      }
      EXPECT_EQ(frames, 13) << "kind " << nKind << ", giant " << nGiant;
      // Without an effect the plain chip is drawn.
      const Calls plain = DrawOnce(c, kDD32);
      ASSERT_EQ(plain.size(), 1u);
      EXPECT_EQ(plain[0].rfind(nGiant == 1 ? "DDBltFast(back,100,200," : "DDBltStretch(back,100,200,", 0), 0u)
          << plain[0];
    }
  }
}

// Semi-transparency blinks with the toggle of the blink kind: drawn while it is off,
// hidden for the next interval; frozen frames draw without counting.
TEST_F(DrawFx, SemiTransparencyTogglesEveryInterval) {
  Effect(14, {10, 3});
  cChara& c = Placed(1);
  c.m_Effect.Start(1, EFFECT_FORWARD, 0);
  const std::string frozen = "000000111110000";
  std::string shown;
  for (char f : frozen) {
    ResetRecorder();
    c.Draw(*StageScene, &sdBackBuffer, f - '0');
    shown += CallsStartingWith("DDHalfBlt(back,100,200,32,32,").empty() ? '.' : 'H';
  }
  EXPECT_EQ(shown, "HHH...HHHHHHHH.");
}

// The icon of the held item: half its size, centred above the character, for counts 64
// to 95 of every 96.
TEST_F(DrawFx, TheHeldItemBlinksAboveTheCharacter) {
  cEdItem itemRec;
  itemRec.m_sGraphic = 20;  // the second column of the item sheet, row 5
  itemRec.m_cGraphicSrc = 2;
  cItem held;
  held.Setup(*StageScene, 9, itemRec, 1);
  cChara& c = Placed(1);
  c.m_HeldItem = held;
  c.UpdateScreenRect(*StageScene);
  const std::string kIcon = "DDBltStretch(back,108,184,16,16,table41,64,160,32,32,1)";
  const struct Case {
    int nBefore;
    bool bDrawn;
    int nAfter;
  } cases[] = {{62, false, 63}, {63, true, 64}, {94, true, 95}, {95, false, 0}, {0, false, 1}};
  for (const Case& k : cases) {
    c.m_nBlink = k.nBefore;
    ResetRecorder();
    c.DrawHeldItemIcon(*StageScene, &sdBackBuffer);
    EXPECT_EQ(Recorder().vCalls, k.bDrawn ? Calls{kIcon} : Calls{}) << "from " << k.nBefore;
    EXPECT_EQ(c.m_nBlink, k.nAfter) << "from " << k.nBefore;
  }
  c.m_nBlink = 0;
  ResetRecorder();
  for (int f = 0; f < 2 * 96; ++f) c.DrawHeldItemIcon(*StageScene, &sdBackBuffer);
  EXPECT_EQ(CallsStartingWith(kIcon).size(), 64u);

  // Nothing, and no count, without an item, off screen or with either transparent.
  const struct Hidden {
    const char* what;
    void (*apply)(cChara&);
  } hidden[] = {
      {"no item", [](cChara& h) { h.m_HeldItem.m_nGraphic = 0; }},
      {"off screen", [](cChara& h) { h.m_dX += 1000, h.m_dRight += 1000; }},
      {"transparent character", [](cChara& h) { h.m_Def.m_cTransparent = 1; }},
      {"transparent item", [](cChara& h) { h.m_HeldItem.m_Def.m_cTransparent = 1; }},
  };
  for (const Hidden& k : hidden) {
    m_lpScene->CharaList().clear();
    cChara& h = Placed(1);
    h.m_HeldItem = held;
    k.apply(h);
    h.m_nBlink = 70;
    ResetRecorder();
    h.DrawHeldItemIcon(*StageScene, &sdBackBuffer);
    EXPECT_TRUE(Recorder().vCalls.empty()) << k.what;
    EXPECT_EQ(h.m_nBlink, 70) << k.what;
  }

  // The stage's character drawing shows it after the body and before the gauges.
  m_lpScene->CharaList().clear();
  cChara& drawn = Placed(1);
  drawn.m_HeldItem = held;
  drawn.m_nBlink = 70;
  drawn.m_HpGauge.nSteps = 100;
  ResetRecorder();
  ::DrawChara(*StageScene, drawn, 0);
  const Calls& all = Recorder().vCalls;
  ASSERT_EQ(all.size(), 5u);  // body, icon, the gauge's back, bar and change
  EXPECT_EQ(all[0].rfind("DDBltFast(back,100,200,32,32,table4,", 0), 0u) << all[0];
  EXPECT_EQ(all[1], kIcon);
}

// The hero's hit areas, stage settings: box 20 x 28 standing on the cell's bottom (draw
// offsets 6 and 4), body 16 x 24 standing on the sprite's bottom, shot 10 x 12 and item
// 8 x 8 rectangles centred on the sprite. Each shows where the hero's own rectangle lies.
class HitAreas : public DrawFx {
 protected:
  void SetUp() override {
    DrawFx::SetUp();
    m_Settings.m_HeroBlockWalk = STAGERANGE{20, 28};
    m_Settings.m_nHeroBlockPos[0] = 1;
    m_Settings.m_HeroCharaWalk = STAGERANGE{16, 24};
    m_Settings.m_nHeroCharaPos[0] = 1;
    m_Settings.m_HeroShot = STAGERANGE{10, 12};
    m_Settings.m_HeroItem = STAGERANGE{8, 8};
    m_Settings.m_nHeroBlockShow = 1;
    m_Settings.m_nHeroBlockColor = 1;  // 212
    m_Settings.m_nHeroRangeShow[0] = 2;
    m_Settings.m_nHeroRangeColor[0] = 2;  // 216
    m_Settings.m_nHeroRangeShow[1] = 0;
    m_Settings.m_nHeroRangeShow[2] = 1;
    m_Settings.m_nHeroRangeColor[2] = 7;  // 236
  }
  cPlayer& Hero(int nGiant) {
    cEdChara rec = MakeChara();
    rec.m_cGiant = static_cast<int8_t>(nGiant);
    cPlayer& hero = AddHero(rec);
    PlaceOnScreen(hero);
    return hero;
  }
  static Calls AreaCalls() {
    Calls v;
    for (const std::string& c : Recorder().vCalls)
      if (c.rfind("DDFillRect(back", 0) == 0 || c.rfind("DDFrameRect(back", 0) == 0) v.push_back(c);
    return v;
  }
};

TEST_F(HitAreas, FilledOrOutlinedWhereEachRectangleLies) {
  const struct Case {
    int nGiant;
    Calls calls;  // largest first: box, body, (shot hidden), item
  } cases[] = {
      {1,
       {"DDFillRect(back,106,204,20,28,212)", "DDFrameRect(back,108,208,16,24,1,216)",
        "DDFillRect(back,112,212,8,8,236)"}},
      {2,
       {"DDFillRect(back,112,208,40,56,212)", "DDFrameRect(back,116,216,32,48,1,216)",
        "DDFillRect(back,124,224,16,16,236)"}},
  };
  for (const Case& k : cases) {
    m_lpScene->Player().clear();
    cPlayer& hero = Hero(k.nGiant);
    ResetRecorder();
    DrawHero(*StageScene, 0);
    EXPECT_EQ(AreaCalls(), k.calls) << "giant " << k.nGiant;
    // The body comes first, under the areas.
    EXPECT_EQ(Recorder().vCalls.front().rfind("DDBlt", 0), 0u);
    // The outline lies where the contact rules see the body rectangle.
    hero.UpdateHitRectX();
    hero.UpdateHitRectY();
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(k.calls[1].c_str(), "DDFrameRect(back,%d,%d,", &x, &y), 2);
    EXPECT_EQ(x, static_cast<int>(hero.m_BodyRect.dLeft) - 320) << "giant " << k.nGiant;
    EXPECT_EQ(y, static_cast<int>(hero.m_BodyRect.dTop) - 320) << "giant " << k.nGiant;
  }
}

// Four shades of eight frames each, wrapping after 32; an 8-bit display that cycles its
// palette keeps the palette number itself.
TEST_F(HitAreas, ColourStepsThroughItsShadesUnlessThePaletteCycles) {
  const struct Case {
    const char* what;
    DDDISPLAYINFO display;
    int bColourAnimation;
    bool bCycles;
  } cases[] = {
      {"Direct3D", kD3D32, 1, false},
      {"8-bit DirectDraw without the colour animation", kDD8, 0, false},
      {"8-bit DirectDraw with it", kDD8, 1, true},
      {"16-bit DirectDraw: the option is for 8 bits", kDD16, 1, false},
  };
  for (const Case& k : cases) {
    m_lpScene->Player().clear();
    m_System.m_bColourAnimation = k.bColourAnimation;
    cPlayer& hero = Hero(1);
    std::vector<int> colours;
    for (int f = 0; f < 34; ++f) {
      ResetRecorder();
      Recorder().Display = k.display;
      hero.Draw(*StageScene, &sdBackBuffer, f % 2);  // frozen or not, the areas blink
      int x, y, w, h, colour;
      ASSERT_EQ(std::sscanf(AreaCalls().at(0).c_str(), "DDFillRect(back,%d,%d,%d,%d,%d)", &x, &y, &w, &h, &colour), 5);
      colours.push_back(colour);
    }
    for (int f = 0; f < 34; ++f)
      EXPECT_EQ(colours[f], k.bCycles ? 212 : 212 + (f % 32) / 8) << k.what << ", frame " << f;
  }
}

// An invincible body flashes on Direct3D with its entry of the program's flashing colours:
// the plain chip takes the pair with its blit, a transformed one is drawn inside it.
class cColourPairProgram : public nullplatform::cRecordingProgram {
 public:
  bool ColourPair(int nEntry, int* lpPair) override {
    if (nEntry != 3) return false;
    lpPair[0] = static_cast<int>(0xFF102030u);
    lpPair[1] = 7;
    return true;
  }
};

TEST_F(DrawFx, AnInvincibleBodyFlashesWithItsColourPairOnDirect3D) {
  const std::string kPlain = "DDBltEx(back,100,200,32,32,table4,0,0,1,ff102030,7)";
  const std::string kFast = "DDBltFast(back,100,200,32,32,table4,0,0,1)";
  const std::string kRotated = "DDBltRotate(back,116,216,32,32,16,16,45,table4,0,0,1)";
  const Calls kAround = {"DDSetDiffuse(ff102030)", "DDSetColorOp(7)", kRotated, "DDResetDiffuse()",
                         "DDResetColorOp()"};
  const struct Case {
    const char* what;
    int nInvincible, nEntry, bSystemOption;
    bool bHook;
    DDDISPLAYINFO display;
    int nKind;  // 0: no effect; 8: rotation B
    Calls calls;
  } cases[] = {
      {"plain chip", 1, 3, 1, true, kD3D32, 0, {kPlain}},
      {"rotation B: drawn inside the pair", 1, 3, 1, true, kD3D32, 8, kAround},
      {"DirectDraw has no pair", 1, 3, 1, true, kDD32, 0, {kFast}},
      {"not invincible", 0, 3, 1, true, kD3D32, 0, {kFast}},
      {"effect entry 0", 1, 0, 1, true, kD3D32, 0, {kFast}},
      {"the System option off", 1, 3, 0, true, kD3D32, 0, {kFast}},
      {"an entry the program lacks", 1, 4, 1, true, kD3D32, 0, {kFast}},
      {"a program without flashing colours", 1, 3, 1, false, kD3D32, 8, {kRotated}},
  };
  for (const Case& k : cases) {
    m_lpScene->CharaList().clear();
    Effect(8, {1, 45, 90});
    m_System.m_bInvincibleEffect = k.bSystemOption;
    cColourPairProgram pairs;
    cStageProgramScope scope(*m_lpScene, k.bHook ? static_cast<cProgram&>(pairs) : nullplatform::RecordingProgram());
    cEdChara rec = MakeChara();
    rec.m_cInvincible = static_cast<int8_t>(k.nInvincible);
    rec.m_cInvincibleEffect = static_cast<int8_t>(k.nEntry);
    cChara& c = AddChara(rec);
    PlaceOnScreen(c);
    if (k.nKind) c.m_Effect.Start(1, EFFECT_FORWARD, 0);
    EXPECT_EQ(DrawOnce(c, k.display), k.calls) << k.what;
  }
}

}  // namespace
}  // namespace play_test
