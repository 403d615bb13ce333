// The screen colour on the 8-bit DirectDraw display works on the palette: the shown
// colours fade from the loaded ones, and the end of a flash or of the way back puts the
// loaded colours back exactly. The stage's frame cycles the colours before that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/play/draw/stagedraw.h"
#include "game/seam/null/program.h"
#include "game/seam/null/surfaces.h"
#include "tests/game_play/stageend_fixture.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::Recorder;

class ScreenColour8Test : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    nullplatform::ResetSurfaces();
    m_Settings.m_vBacks.clear();
    Recorder().Display = DDDISPLAYINFO{0, 8, 1, 0};
    for (int i = 0; i < 256; ++i)
      m_base[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    std::memcpy(m_shown, m_base, sizeof m_shown);
  }
  void TearDown() override {
    nullplatform::ResetSurfaces();
    StageEndTest::TearDown();
  }
  // The weight of the loaded colours in each frame's fade; -1 for a frame that put them
  // back whole, -2 for a frame that set no palette.
  std::vector<int> Frames(cScreenColour& c, int n, int bFrozen = 0) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      Recorder().vCalls.clear();
      DrawScreenColour(c, bFrozen, m_base, m_shown);
      const std::vector<std::string> blends = CallsStartingWith("DDBlendPalette(0,255,");
      if (CallsStartingWith("DDSetPaletteEntries(0,256)").empty())
        out.push_back(-2);
      else if (blends.empty())
        out.push_back(ShownIsBase() ? -1 : -3);
      else
        out.push_back(std::stoi(blends[0].substr(21)));
    }
    return out;
  }
  bool ShownIsBase() const { return std::memcmp(m_shown, m_base, sizeof m_shown) == 0; }
  static bool Same(const PALETTEENTRY& e, int r, int g, int b) {
    return e.peRed == r && e.peGreen == g && e.peBlue == b;
  }

  PALETTEENTRY m_base[256];
  PALETTEENTRY m_shown[256];
};

TEST_F(ScreenColour8Test, FadeTowardsTheColourThenBackToTheLoadedColours) {
  cScreenColour c;
  // Towards red at full strength over 6 frames: the shown colours end as the colour.
  const int towards[8] = {255, 0, 0, 100, 0, 1, 0, 0};
  SetScreenColour(c, towards);
  EXPECT_EQ(Frames(c, 8), (std::vector<int>{255, 212, 170, 127, 85, 42, 0, -2}));
  EXPECT_EQ(c.bActive, 0);
  EXPECT_TRUE(Same(m_shown[10], 255, 0, 0));
  EXPECT_TRUE(Same(m_shown[200], 255, 0, 0));
  // Back: the fade returns, and its last frame shows the loaded colours to the bit (a
  // blend at full weight would leave 255 as 254).
  const int back[8] = {0, 0, 0, 0, 1, 1, 0, 0};
  SetScreenColour(c, back);
  EXPECT_EQ(Frames(c, 8), (std::vector<int>{0, 42, 85, 127, 170, 212, -1, -2}));
  EXPECT_TRUE(ShownIsBase());
  EXPECT_EQ(c.bActive, 0);
}

TEST_F(ScreenColour8Test, EachFlashEndsOnTheLoadedColours) {
  cScreenColour c;
  const int flash[8] = {0, 0, 255, 50, 0, 1, 1, 2};
  SetScreenColour(c, flash);
  EXPECT_EQ(Frames(c, 15), (std::vector<int>{255, 233, 212, 191, 170, 148, -1, 255, 233, 212, 191, 170, 148, -1, -2}));
  EXPECT_EQ(c.bActive, 0);
  // Frozen frames set nothing and count nothing.
  SetScreenColour(c, flash);
  EXPECT_EQ(Frames(c, 3, 1), (std::vector<int>{-2, -2, -2}));
  EXPECT_EQ(c.nCounter, 0);
}

// The game's tables and a colour cycling that counts.
class cColourTablesProgram : public nullplatform::cRecordingProgram {
 public:
  cColourTablesProgram(const PALETTEENTRY* lpBase, PALETTEENTRY* lpShown) : m_lpBase(lpBase), m_lpShown(lpShown) {}
  const PALETTEENTRY* BasePalette() override { return m_lpBase; }
  PALETTEENTRY* ShownPalette() override { return m_lpShown; }
  void CycleColours() override {
    ++nCycles;
    nullplatform::RecordCall("cycle");
  }
  int nCycles = 0;

 private:
  const PALETTEENTRY* m_lpBase;
  PALETTEENTRY* m_lpShown;
};

// The stage's frame cycles the colours, frozen or not, then fades the game's tables.
TEST_F(ScreenColour8Test, TheStageFrameCyclesThenFadesTheGamesTables) {
  cColourTablesProgram tables(m_base, m_shown);
  cStageProgramScope scope(*m_lpScene, tables);
  const int towards[8] = {0, 0, 255, 100, 0, 1, 0, 0};
  SetScreenColour(m_lpScene->m_ScreenColour, towards);
  DrawStage(*StageScene, 1, 1, 0, 0);
  EXPECT_EQ(tables.nCycles, 1);
  EXPECT_TRUE(CallsStartingWith("DDBlendPalette").empty());  // frozen: the palette stays
  for (int f = 0; f < 7; ++f) {
    Recorder().vCalls.clear();
    DrawStage(*StageScene, 1, 0, 0, 0);
    const std::vector<std::string>& calls = Recorder().vCalls;
    const auto cycle = std::find(calls.begin(), calls.end(), "cycle");
    ASSERT_NE(cycle, calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "DDSetPaletteEntries(0,256)") - cycle, 2) << f;
  }
  EXPECT_EQ(tables.nCycles, 8);
  EXPECT_TRUE(Same(m_shown[0], 0, 0, 255));
  EXPECT_FALSE(m_lpScene->m_ScreenColour.bActive);
}

}  // namespace
}  // namespace play_test
