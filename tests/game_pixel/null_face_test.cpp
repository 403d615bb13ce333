// The effect calls of the graphics face with no display: recorded, with colour tables
// computed and fades taking as many calls as on a display.
#include <gtest/gtest.h>

#include "game/seam/null/recorder.h"

using nullplatform::Recorder;

namespace {

// Drives the DD graphics calls on the null platform and reads the results from the shared
// Recorder: the call log as text, the display settings and the colour tables the calls fill. A
// fade keeps its angle from one call to the next, so the order of calls within a test matters. The
// fixture resets before and after each test, which clears the log and any fade still under way.
class NullEffects : public testing::Test {
 protected:
  void SetUp() override { nullplatform::ResetRecorder(); }
  void TearDown() override { nullplatform::ResetRecorder(); }
};

TEST_F(NullEffects, FadesEndAfterTheirSteps) {
  PALETTEENTRY src[256], out[256] = {};
  for (auto& e : src) e = PALETTEENTRY{200, 100, 40, 0};
  bool done[4];
  for (bool& d : done) d = DDFadeOut(out, 0, 255, 0, 0, 0, 30, src, 0);
  // A fade-out starts at 90 degrees and drops by the step: 90, 60, 30, then 0, where the fourth
  // call reports the end.
  EXPECT_FALSE(done[0] || done[1] || done[2]);
  EXPECT_TRUE(done[3]);
  EXPECT_EQ("DDFadeOut(0,255,0,0,0,30,0) at 60", Recorder().vCalls[1]);
  EXPECT_EQ(0, out[0].peRed) << "only an 8-bit DirectDraw display blends the table";
  EXPECT_TRUE(DDFadeIn(out, 0, 255, 0, 0, 0, 10, src, 1));  // a jump ends at once
  EXPECT_FALSE(DDFadeIn(out, 0, 255, 0, 0, 0, 10, src, 0));  // and the next fade starts again
}

TEST_F(NullEffects, EightBitFadeBlendsTheTable) {
  Recorder().Display = DDDISPLAYINFO{0, 8, 0, 1};
  PALETTEENTRY src[256], out[256] = {};
  for (auto& e : src) e = PALETTEENTRY{200, 100, 40, 0};
  DDFadeOut(out, 0, 255, 0, 0, 0, 30, src, 0);
  DDFadeOut(out, 0, 255, 0, 0, 0, 30, src, 0);  // angle 60, weight 221
  // The second call is at 60 degrees, so 200 x 221 = 44200, and shifted right by 8 that is 172.
  EXPECT_EQ((200 * 221) >> 8, out[9].peRed);
  EXPECT_EQ(1, out[9].peFlags);
}

TEST_F(NullEffects, ResetStartsTheFadesAgain) {
  PALETTEENTRY t[256] = {};
  DDFadeOut(t, 0, 255, 0, 0, 0, 45, t, 0);
  nullplatform::ResetRecorder();
  DDFadeOut(t, 0, 255, 0, 0, 0, 45, t, 0);
  // Without the reset this second call would go on at 45; a new fade logs 90 first.
  EXPECT_EQ("DDFadeOut(0,255,0,0,0,45,0) at 90", Recorder().vCalls[0]);
}

TEST_F(NullEffects, ColourTablesRotateAtTheDepthsThatHaveThem) {
  struct Case {
    int nBpp;
    int want;
  } cases[] = {{8, 209}, {16, 209}, {32, 208}};
  for (const Case& c : cases) {
    Recorder().Display.nBpp = c.nBpp;
    PALETTEENTRY t[256];
    for (int i = 0; i < 256; ++i) t[i] = PALETTEENTRY{static_cast<BYTE>(i), 0, 0, 0};
    DDRotatePalette(t, 208, 211, 1, 1, t);
    EXPECT_EQ(c.want, t[208].peRed) << c.nBpp;
  }
  PALETTEENTRY a[256] = {}, b[256];
  for (auto& e : b) e = PALETTEENTRY{255, 255, 255, 0};
  // The loop above leaves the depth at 32, so blending, unlike rotation, works there too: 255 x
  // 128 >> 8 is 127.
  DDBlendPalette(a, 0, 255, 128, 0, 0, 0, b);
  EXPECT_EQ(127, a[100].peGreen);
}

TEST_F(NullEffects, DrawingCallsAreRecorded) {
  DDSURFACEDATA* lpPic = nullplatform::MakeSurface(32, 32, "pic");
  DDBltWave(&sdBackBuffer, 0, 0, 640, 480, 2, 8.5, 30, 1, lpPic, 0, 0, 1, 1);
  EXPECT_TRUE(DDBlurBlt(&sdBackBuffer, 1, 2, 3, 4, 2, 2, lpPic, 5, 6, 0));
  // Refused for its zero radius, but still logged, as the list below expects.
  EXPECT_FALSE(DDLensBlt(&sdBackBuffer, 320, 240, 0, 0, lpPic, 0, 0, 0));
  EXPECT_TRUE(DDLensBlt(&sdBackBuffer, 320, 240, 50, 10, lpPic, 0, 0, 0));
  EXPECT_EQ(1, DDChangeColor(&sdBackBuffer, 0, 0, 640, 480, 64, 255, 0, 0));
  const std::vector<std::string> want = {
      "DDBltWave(back,0,0,640,480,2,8.5,30,1,pic,0,0,1,1)", "DDBlurBlt(back,1,2,3,4,2,2,pic,5,6,0)",
      "DDLensBlt(back,320,240,0,0,pic,0,0,0)", "DDLensBlt(back,320,240,50,10,pic,0,0,0)",
      "DDChangeColor(back,0,0,640,480,64,255,0,0)"};
  EXPECT_EQ(want, Recorder().vCalls);
}

}  // namespace
