/*
 * Checks what the stage's draw functions send to the screen by comparing recorded calls as text. A
 * test sets up the scene, the settings and the surface sizes, empties the recorder, draws, and
 * compares the call list or the calls with a given prefix. Scroll positions, gauge values and the
 * screen colour's progress carry over from step to step inside a test, so the order of its blocks
 * matters. The frame counter and the surface table are shared state and are put back to a known
 * start.
 */
#include <gtest/gtest.h>

#include "common/frametimer.h"
#include "game/play/draw/stagedraw.h"
#include "game/seam/null/surfaces.h"
#include "model/stage_parts.h"
#include "tests/game_play/stageend_fixture.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::Recorder;
using nullplatform::ResetRecorder;

// Fixture with no backgrounds and fresh surfaces, so that a recorded blit can only come from what
// the test itself adds.
class StageDraw : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    nullplatform::ResetSurfaces();
    m_Settings.m_vBacks.clear();
  }
  void TearDown() override {
    nullplatform::ResetSurfaces();
    StageEndTest::TearDown();
  }
  // Grows the list on demand: Back(20) on a list of 3 also makes entries 3 to 19, which stay at
  // their defaults and are not shown. Growing may move the entries, so fetch the reference again
  // instead of keeping it.
  cEdStageBack& Back(int i) {
    if (m_Settings.m_vBacks.Size() <= i) m_Settings.m_vBacks.resize(static_cast<size_t>(i) + 1);
    return m_Settings.m_vBacks.At(i);
  }
  // Sets only the size, which is what the tiling works from. Background i takes its picture from
  // table entry 55 + i.
  static void SizeSurface(int n, int w, int h) {
    DDTableSurface(n)->nWidth = w;
    DDTableSurface(n)->nHeight = h;
  }
};

TEST_F(StageDraw, BackgroundsTileFromTheScrollAndSkipEmptyPictures) {
  // The last argument picks the layer: 0 draws the backgrounds behind the objects and first clears
  // the screen with colour 16, 1 draws those in front and clears nothing.
  DrawBackgrounds(*StageScene, 0);
  EXPECT_EQ(Recorder().vCalls, std::vector<std::string>{"DDFillRect(back,0,0,640,480,16)"});

  // Background 0: 400 x 300 picture at factor 0.5, the view 100 dots into the stage.
  Back(0).m_bShowFromStart = 1;
  Back(0).m_dScrollX = 0.5;
  Back(0).m_dScrollY = 0.5;
  SizeSurface(55, 400, 300);
  m_lpScene->m_Scroll[0].MoveTo(420);  // (420 - 320) x 0.5 = 50
  m_lpScene->m_Scroll[1].MoveTo(320);
  ResetRecorder();
  // The first tile shows columns 50 to 399, so it is 350 wide and the next one starts at x 350.
  // Tiles at the right and bottom edges are passed whole: 350 + 400 = 750 runs past the 640 dots
  // of the screen.
  DrawBackgrounds(*StageScene, 0);
  EXPECT_EQ(Recorder().vCalls, (std::vector<std::string>{
                                   "DDBltFast(back,0,0,350,300,table55,50,0,0)",
                                   "DDBltFast(back,350,0,400,300,table55,0,0,0)",
                                   "DDBltFast(back,0,300,350,300,table55,50,0,0)",
                                   "DDBltFast(back,350,300,400,300,table55,0,0,0)",
                               }));
  // A negative origin starts inside the picture; the next background draws keyed.
  m_lpScene->m_Scroll[0].MoveTo(0);  // (0 - 320) x 0.5 = -160 -> column 240
  Back(1).m_bShowFromStart = 1;
  Back(1).m_dScrollX = 0;  // stands still
  Back(1).m_dScrollY = 0;
  SizeSurface(56, 640, 480);
  ResetRecorder();
  DrawBackgrounds(*StageScene, 0);
  // -160 + 400 = column 240, which leaves 400 - 240 = 160 dots before the next tile.
  EXPECT_EQ(CallsStartingWith("DDBltFast(back,0,0,160,300,table55,240,0,0)").size(), 1u);
  EXPECT_EQ(CallsStartingWith("DDBltFast(back,0,0,640,480,table56,0,0,1)").size(), 1u);

  // Front and plain-colour backgrounds, and pictures of 0 x 0 or missing.
  const struct {
    int w, h;
  } empty[] = {{0, 0}, {0, 300}, {400, 0}};
  // One side of 0 is enough to skip the picture, and the skip must not stop the loop: background 1
  // is still drawn each time.
  for (const auto& e : empty) {
    SizeSurface(55, e.w, e.h);
    ResetRecorder();
    DrawBackgrounds(*StageScene, 0);
    EXPECT_TRUE(CallsStartingWith("DDBltFast(back,0,0,160").empty()) << e.w << "x" << e.h;
    EXPECT_EQ(CallsStartingWith("DDBltFast"), std::vector<std::string>{"DDBltFast(back,0,0,640,480,table56,0,0,1)"})
        << e.w << "x" << e.h;
  }
  Back(2).m_bShowFromStart = 1;
  Back(2).m_bFront = 1;
  Back(2).m_bFillColor = 1;
  Back(2).m_nColor = 40;
  Back(20).m_bShowFromStart = 1;  // table entry 75: no surface at all
  Back(20).m_bFront = 1;
  ResetRecorder();
  // Backgrounds 0 and 1 are not marked as front, so this pass leaves them out; a plain-colour one
  // needs no picture.
  DrawBackgrounds(*StageScene, 1);
  EXPECT_EQ(Recorder().vCalls, std::vector<std::string>{"DDFillRect(back,0,0,640,480,40)"});
  // Nothing is checked afterwards: the step only has to get past an empty picture and a missing
  // surface.
  StepBackgrounds(*StageScene);
}

TEST_F(StageDraw, AutoScrollWrapsIntoThePicture) {
  Back(0).m_bShowFromStart = 1;
  Back(0).m_bAutoScrollX = 1;
  Back(0).m_dScrollX = 30;  // dots a frame
  Back(0).m_bAutoScrollY = 1;
  Back(0).m_dScrollY = -7;
  SizeSurface(55, 100, 50);
  // The speed is subtracted each frame, so 30 moves the offset down and -7 moves it up; the result
  // is kept from 0 up to the picture size.
  for (int i = 0; i < 4; ++i) StepBackgrounds(*StageScene);
  EXPECT_DOUBLE_EQ(Back(0).m_dExtra[0], 80);  // -30, -60, -90 wrap to 10, -20 -> 80
  EXPECT_DOUBLE_EQ(Back(0).m_dExtra[1], 28);  // 7, 14, 21, 28
  // With automatic scrolling the speed is not used as a factor: the view counts in full, 330 - 320
  // = 10, plus the offset 80. The first tile is then 100 - 90 = 10 wide and 50 - 28 = 22 high.
  m_lpScene->m_Scroll[0].MoveTo(330);
  m_lpScene->m_Scroll[1].MoveTo(320);
  DrawBackgrounds(*StageScene, 0);
  // x = 330 + 80 - 320 = 90; y = 320 + 28 - 320 = 28.
  EXPECT_EQ(CallsStartingWith("DDBltFast").front(), "DDBltFast(back,0,0,10,22,table55,90,28,0)");
  // A 0 x 0 picture does not move.
  SizeSurface(55, 0, 0);
  StepBackgrounds(*StageScene);
  // A step would have given 80 - 30 = 50. Without a size there is nothing to wrap into, so the
  // offset is kept.
  EXPECT_DOUBLE_EQ(Back(0).m_dExtra[0], 80);
}

// Fixture with a hero of 100 HP and 100 SP and all five items hidden, each set to an icon without
// digits or number. A test shows only the items it needs, which keeps the gaps easy to work out.
class StatusWindow : public StageDraw {
 protected:
  void SetUp() override {
    StageDraw::SetUp();
    cEdChara rec = MakeChara();
    rec.m_nHP = 100;
    rec.m_nSP = 100;
    AddHero(rec);
    m_Settings.m_bStatusWindow = 1;
    for (int i = 0; i < 5; ++i) {
      cEdStatusItem& item = SystemData.m_vStatusItems.At(i);
      item.m_bShow = 0;
      item.m_bSymbol = 1;
      item.m_nDigits = 0;
      item.m_bNumber = 0;
    }
  }
};

// The fill is 50 dots wide at full HP, so 10 of 100 gives 5 and 40 gives 20. Values outside the
// range are held at 0 and 50. The source row changes with the level: 160 up to at least 32 HP, 144
// from 40 at the latest.
TEST_F(StatusWindow, GaugeFillsByRow) {
  SystemData.m_vStatusItems.At(2).m_bShow = 1;
  const struct {
    int hp;
    const char* fill;
  } cases[] = {
      {10, "DDBltFast(back,302,3,5,16,table49,0,160,1)"},
      {40, "DDBltFast(back,302,3,20,16,table49,0,144,1)"},
      {32, "DDBltFast(back,302,3,16,16,table49,0,160,1)"},
      {100, "DDBltFast(back,302,3,50,16,table49,0,144,1)"},
      {250, "DDBltFast(back,302,3,50,16,table49,0,144,1)"},
      {-5, "DDBltFast(back,302,3,0,16,table49,0,160,1)"},
  };
  // One item of 16 + 50: gap (638 - 66) / 2 = 286; the gauge right after the icon.
  for (const auto& c : cases) {
    ResetRecorder();
    m_lpScene->Player().At(0).m_nHP = c.hp;
    DrawStatusWindow(*StageScene);
    // Order matters here: the strip, the icon, the empty gauge from row 128, and the fill on top
    // of it.
    EXPECT_EQ(Recorder().vCalls,
              (std::vector<std::string>{"DDBltFast(back,0,0,640,20,table46,0,0,0)",
                                        "DDBltFast(back,286,3,16,16,table49,32,32,1)",
                                        "DDBltFast(back,302,3,50,16,table49,0,128,1)", c.fill}))
        << c.hp;
  }
  // A hero without maximum SP shows an empty gauge; the number with the first font.
  SystemData.m_vStatusItems.At(2).m_bShow = 0;
  SystemData.m_vStatusItems.At(3).m_bShow = 1;
  SystemData.m_vStatusItems.At(3).m_bNumber = 1;
  // No ratio can be taken from a maximum of 0, so the fill is 0 wide although 7 SP are left; the
  // number still shows the 7.
  m_lpScene->Player().At(0).m_Def.m_nSP = 0;
  m_lpScene->Player().At(0).m_nSP = 7;
  ResetRecorder();
  DrawStatusWindow(*StageScene);
  EXPECT_EQ(CallsStartingWith("DDBltFast(back,302,3,0,16,table49,64,160,1)").size(), 1u);
  EXPECT_EQ(CallsStartingWith("FontDrawF"), std::vector<std::string>{"FontDrawF(0,back,302,6,7)"});
}

TEST_F(StatusWindow, ItemsLabelsInfiniteLivesAndHiddenWindows) {
  for (int i : {0, 4}) SystemData.m_vStatusItems.At(i).m_bShow = 1;
  SystemData.m_vStatusItems.At(0).m_bSymbol = 0;
  SystemData.m_vStatusItems.At(0).m_strText.Set("SC");
  SystemData.m_vStatusItems.At(0).m_nDigits = 6;
  StoryData.m_nTotalScore = 1234;
  // This value is shown as the infinity sign instead of a number.
  StoryData.m_nLife = 999999;
  // Widths 2 x 16 + 96 = 128 and 16: gap (638 - 144) / 3 = 164.
  DrawStatusWindow(*StageScene);
  // The second item starts at 164 + 128 + 164 = 456. The label item keeps room for its 6 digits
  // although the score prints only 4, so the layout does not shift as the score grows.
  EXPECT_EQ(Recorder().vCalls, (std::vector<std::string>{"DDBltFast(back,0,0,640,20,table46,0,0,0)",
                                                         "FontDrawF(1,back,164,3,SC1234)",
                                                         "DDBltFast(back,456,3,16,16,table49,64,32,1)",
                                                         "FontDrawF(1,back,472,3,∞)"}));
  SystemData.m_vStatusItems.At(4).m_bSymbol = 0;
  // A label of one character is 16 wide like the icon, so the item stays at 456; label and value
  // now go out in a single call.
  SystemData.m_vStatusItems.At(4).m_strText.Set("L");
  ResetRecorder();
  DrawStatusWindow(*StageScene);
  EXPECT_EQ(CallsStartingWith("FontDrawF").back(), "FontDrawF(1,back,456,3,L∞)");
  StoryData.m_nLife = 3;
  ResetRecorder();
  DrawStatusWindow(*StageScene);
  EXPECT_EQ(CallsStartingWith("FontDrawF").back(), "FontDrawF(1,back,456,3,L3)");
  // The stage hides the window; or every item is hidden: not even the strip.
  m_Settings.m_bStatusWindow = 0;
  ResetRecorder();
  DrawStatusWindow(*StageScene);
  EXPECT_TRUE(Recorder().vCalls.empty());
  m_Settings.m_bStatusWindow = 1;
  for (int i = 0; i < 5; ++i) SystemData.m_vStatusItems.At(i).m_bShow = 0;
  DrawStatusWindow(*StageScene);
  EXPECT_TRUE(Recorder().vCalls.empty());
}

// The warning sounds only if the time left is from 1 to the warning time, the status is on, a
// limit exists and the frame counter stands at zero. Each silent case breaks one of these.
TEST_F(StageDraw, TimeAndItsWarningOnTheFrameItGoesDown) {
  m_Settings.m_nWarningTime = 10;
  const struct {
    int left, status, counterAtZero, noLimit;
    bool sound;
  } cases[] = {
      {10, 1, 1, 0, true}, {1, 1, 1, 0, true},  {11, 1, 1, 0, false}, {0, 1, 1, 0, false},
      {5, 0, 1, 0, false}, {5, 1, 0, 0, false}, {5, 1, 1, 1, false},
  };
  for (const auto& c : cases) {
    ResetRecorder();
    CountFrames(0, 0);
    // Moves the counter off zero, to a frame on which the time does not go down.
    if (!c.counterAtZero) CountFrames(1, 60);
    m_lpScene->m_Clocks.SetTimeLeft(c.left);
    m_lpScene->m_Clocks.SetNoTimeLimit(c.noLimit != 0);
    DrawTime(*StageScene, c.status);
    EXPECT_EQ(CallsStartingWith("RequestSound(13)").size(), c.sound ? 1u : 0u) << c.left << " " << c.status;
    // The number is drawn whether or not the sound plays, and left out only without a time limit.
    // The prefix ends before the last arguments, so the value itself is not compared.
    EXPECT_EQ(CallsStartingWith("DDDrawNumber(back,272,24,32,32,table51,0,160,1,").size(), c.noLimit ? 0u : 1u)
        << c.left;
  }
  CountFrames(0, 0);
}

// A character takes 16 dots, counted by character and not by byte: 9 give (640 - 144) / 2 = 248
// and 14 give 208. The term "ab", break, "c" counts as 3: (640 - 48) / 2 = 296.
TEST_F(StageDraw, CaptionLineCentredByCharacters) {
  DrawCaptionLine(0, 0);
  EXPECT_TRUE(Recorder().vCalls.empty());
  DrawCaptionLine(1, 1);
  DrawCaptionLine(0, 1);
  SystemData.m_vstrTerms.At(26).Set("ab\nc");  // a line break is not a character
  DrawCaptionLine(1, 0);
  EXPECT_EQ(Recorder().vCalls, (std::vector<std::string>{"FontDrawF(1,back,248,456,スペースキーで終了)",
                                                         "FontDrawF(1,back,208,456,スペースキーでタイトルへ戻る)",
                                                         "FontDrawF(1,back,296,456,ab\nc)"}));
}

// The alpha of the screen colour per frame in its three cases, on Direct3D.
TEST_F(StageDraw, ScreenColourAlphaPerFrame) {
  Recorder().Display.nBackEnd = 1;
  // Draws the given number of frames and returns each one's alpha, or -1 where no colour call was
  // made. The alpha follows the 13 characters of the rectangle text. The colour is taken by
  // reference, so a later call goes on where the last one stopped.
  auto alphas = [](cScreenColour& c, int frames, int bFrozen = 0) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      ResetRecorder();
      DrawScreenColour(c, bFrozen);
      const auto calls = CallsStartingWith("DDChangeColor");
      out.push_back(calls.empty() ? -1 : std::stoi(calls[0].substr(calls[0].find(",0,0,640,480,") + 13)));
    }
    return out;
  };
  Recorder().Display.nBackEnd = 1;
  cScreenColour c;
  // Towards red at strength 100 over 6 frames (1 tenth): 255, 212.5, ... 0, then it stays.
  const int towards[8] = {255, 0, 0, 100, 0, 1, 0, 0};
  SetScreenColour(c, towards);
  // 255 leaves the screen plain and 0 is the full colour. Each frame takes off 255 / 6 = 42.5, and
  // fractions are cut: 212.5 is drawn as 212.
  EXPECT_EQ(alphas(c, 9), (std::vector<int>{255, 212, 170, 127, 85, 42, 0, 0, 0}));
  EXPECT_EQ(c.bActive, 1);
  EXPECT_EQ(alphas(c, 2, 1), (std::vector<int>{0, 0}));  // frozen: drawn, not counted
  // Back to the previous colour over 6 frames, then off.
  const int back[8] = {0, 0, 0, 0, 1, 1, 0, 0};
  SetScreenColour(c, back);
  // The way back starts from the alpha reached before, here 0, and climbs by 42.5; 255 is drawn
  // once before the effect switches off.
  EXPECT_EQ(c.nPrevAlpha, 0);
  EXPECT_EQ(alphas(c, 8), (std::vector<int>{0, 42, 85, 127, 170, 212, 255, -1}));
  EXPECT_EQ(c.bActive, 0);
  // A back call while nothing runs does nothing on Direct3D.
  SetScreenColour(c, back);
  EXPECT_EQ(c.bActive, 0);
  // Two flashes of half strength at 0 frames: the tint, then the plain screen ends it.
  const int flash[8] = {0, 0, 255, 50, 0, 0, 1, 2};
  SetScreenColour(c, flash);
  EXPECT_EQ(alphas(c, 3), (std::vector<int>{255, 255, -1}));
  const int flash6[8] = {0, 0, 255, 50, 0, 1, 1, 1};
  SetScreenColour(c, flash6);
  // Half strength aims at 127.5, so a frame takes off 127.5 / 6 = 21.25: 233.75, 212.5 and so on
  // to 148.75. The seventh frame is the plain screen, and the eighth draws nothing.
  EXPECT_EQ(alphas(c, 8), (std::vector<int>{255, 233, 212, 191, 170, 148, 255, -1}));
  // Strength 0 towards ends at its frames.
  const int none[8] = {0, 0, 0, 0, 0, 1, 0, 0};
  SetScreenColour(c, none);
  // The start and 6 steps make 7 frames at 255. Unlike full strength, which stays on, there is no
  // tint to hold, so it ends.
  EXPECT_EQ(alphas(c, 8), (std::vector<int>{255, 255, 255, 255, 255, 255, 255, -1}));
}

TEST_F(StageDraw, ScreenColourOnDirectDraw) {
  Recorder().Display.nBackEnd = 0;
  Recorder().Display.nBpp = 32;
  cScreenColour c;
  const int towards[8] = {255, 0, 0, 100, 0, 1, 0, 0};
  SetScreenColour(c, towards);
  DrawScreenColour(c, 1);
  EXPECT_EQ(c.bActive, 1);  // frozen: nothing at all
  DrawScreenColour(c, 0);
  EXPECT_EQ(c.bActive, 0);  // no palette to fade: switched off
  EXPECT_TRUE(Recorder().vCalls.empty());
  // 8 bits: the palette fades towards the colour, and the tint ends at its frames.
  Recorder().Display.nBpp = 8;
  // The 8-bit path works on palettes handed in by the caller; the calls without them above are the
  // case with no palette.
  PALETTEENTRY base[256] = {}, work[256] = {};
  SetScreenColour(c, towards);
  for (int i = 0; i < 8; ++i) DrawScreenColour(c, 0, base, work);
  EXPECT_EQ(CallsStartingWith("DDBlendPalette").front(), "DDBlendPalette(0,255,255,255,0,0)");
  EXPECT_EQ(CallsStartingWith("DDBlendPalette").back(), "DDBlendPalette(0,255,0,255,0,0)");
  // Seven alphas from 255 down to 0 mean seven palette writes; the eighth frame writes none and
  // switches the effect off, where Direct3D would go on drawing the tint.
  EXPECT_EQ(CallsStartingWith("DDSetPaletteEntries(0,256)").size(), 7u);
  EXPECT_EQ(c.bActive, 0);
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

TEST_F(StageDraw, FinishedMessageWindowsAreTakenOff) {
  AddHero(MakeChara());
  // Two icon pop-ups of 2 and 4 frames that count while frozen, one that does not.
  for (int frames : {2, 4})
    m_lpScene->Live().Messages().emplace_back(*StageScene, MSG_ICON, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, MSG_TIMED, frames, 1, 0, 0, 0);
  // Lasts 1 frame but does not count while frozen, so it must outlive both others in the loop
  // below.
  m_lpScene->Live().Messages().emplace_back(*StageScene, MSG_ICON, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, MSG_TIMED, 1, 0, 0, 0, 0);
  std::vector<size_t> left;
  for (int i = 0; i < 6; ++i) {
    DrawMessages(*StageScene, 1);
    left.push_back(m_lpScene->Live().Messages().size());
  }
  // A window goes on the drawing after its last frame: the one of 2 frames at the third call, the
  // one of 4 at the fifth.
  EXPECT_EQ(left, (std::vector<size_t>{3, 3, 2, 2, 1, 1}));
  // Unfrozen, the last window counts its single frame on the first call and is removed on the
  // second.
  DrawMessages(*StageScene, 0);
  DrawMessages(*StageScene, 0);
  EXPECT_TRUE(m_lpScene->Live().Messages().empty());
  // No effects: nothing drawn.
  ResetRecorder();
  DrawEffects(*StageScene, 0);
  EXPECT_TRUE(Recorder().vCalls.empty());
}

}  // namespace
}  // namespace play_test
