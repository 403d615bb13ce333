// The 8-bit palette variants, the flashing colours and the pulse that drives them.
#include "game/app/palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/seam/null/recorder.h"
#include "model/system_record.h"
#include "tests/support/boxroute.h"
#include "tests/support/test_support.h"

namespace {

using Calls = std::vector<std::string>;
using nullplatform::Recorder;

// Starts each test on 8-bit DirectDraw, the one display on which palette work happens; tests of
// other displays overwrite Recorder().Display.
class PaletteTest : public testing::Test {
 protected:
  void SetUp() override {
    nullplatform::ResetRecorder();
    Recorder().Display = DDDISPLAYINFO{0, 8, 0, 1};
    // Red holds the entry's own index and green its complement, so after a copy each entry tells
    // which one it came from.
    for (int i = 0; i < 256; ++i)
      Recorder().FilePalette[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7, 0};
    std::memset(LoadedPalette, 0, sizeof LoadedPalette);
    std::memset(CurrentPalette, 0, sizeof CurrentPalette);
    FlashTable = FLASHTABLE{};
  }
  void TearDown() override { nullplatform::ResetRecorder(); }

  testing_support::ReportCapture m_report;
};

// The other displays need no palette, so the load counts as a success without a single call to the
// back end.
TEST_F(PaletteTest, OnlyEightBitDirectDrawLoadsAVariant) {
  struct Case {
    int nBackEnd, nBpp;
  } cases[] = {{1, 32}, {1, 16}, {0, 16}, {0, 32}};
  for (const auto& c : cases) {
    Recorder().Display = DDDISPLAYINFO{c.nBackEnd, c.nBpp, 0, 1};
    EXPECT_TRUE(LoadHbtPalette(3));
    EXPECT_TRUE(Recorder().vCalls.empty()) << c.nBackEnd << "/" << c.nBpp;
  }
}

// Entries 16 to 207 are twelve blocks of 16 colours. Variant 3 turns them by three blocks, 3 * 16
// = 48 entries, and the result is sent to the display last.
TEST_F(PaletteTest, VariantBelow12RotatesTheColourBlocks) {
  EXPECT_TRUE(LoadHbtPalette(3));
  EXPECT_EQ(Calls({"DDLoadBlendTable(bmp\\hbt\\hbt03.dat)", "DDLoadPaletteFromFile(bmp\\plt\\Palette.bmp)",
                   "DDRotatePalette(16,207,48,1)", "DDSetPaletteEntries(0,255)"}),
            Recorder().vCalls);
  EXPECT_EQ(0, std::memcmp(CurrentPalette, LoadedPalette, sizeof CurrentPalette));
}

// The copied block starts at 16 + (n - 12) * 16: variant 14 gives 16 + 32 = 48 and variant 26
// gives 16 + 224 = 240, the last block of the palette.
TEST_F(PaletteTest, VariantFrom12CopiesOneBlockOverAllTwelve) {
  struct Case {
    int n;
    int nSource;  // first entry of the copied block
  } cases[] = {{12, 16}, {14, 48}, {23, 192}, {26, 240}};
  for (const auto& c : cases) {
    Recorder().vCalls.clear();
    ASSERT_TRUE(LoadHbtPalette(c.n));
    for (int i = 0; i < 256; ++i) {
      // Entries outside 16 to 207 keep their colour. For variant 14, entry 20 comes from 48 + 4 =
      // 52 and entry 33, in the next block, from 48 + 1 = 49.
      const int from = (i >= 16 && i <= 207) ? c.nSource + (i - 16) % 16 : i;
      EXPECT_EQ(from, CurrentPalette[i].peRed) << "variant " << c.n << " entry " << i;
      EXPECT_EQ(255 - from, CurrentPalette[i].peGreen) << "variant " << c.n << " entry " << i;
    }
    EXPECT_TRUE(nullplatform::CallsStartingWith("DDRotatePalette").empty());
  }
  // The calls were cleared at the start of each round, so the first one left belongs to variant
  // 26.
  EXPECT_EQ("DDLoadBlendTable(bmp\\hbt\\hbt26.dat)", Recorder().vCalls[0]);
}

// The blend table comes before the palette, so its failure has to stop the load with the palette
// untouched.
TEST_F(PaletteTest, MissingBlendTableShowsItsNameAndLoadsNoPalette) {
  Recorder().bBlendTableOk = false;
  EXPECT_FALSE(LoadHbtPalette(5));
  ASSERT_EQ(1u, m_report.Boxes().size());
  EXPECT_EQ(std::string("エラー|bmp\\hbt\\hbt05.dat の読み込みに失敗！"), m_report.Boxes()[0]);
  EXPECT_TRUE(nullplatform::CallsStartingWith("DDLoadPaletteFromFile").empty());
}

// The box is the error box, owned by the active window; over a full-screen display it
// takes the display's route, where the player sees it.
TEST_F(PaletteTest, MissingBlendTableShowsTheErrorBoxOverAFullScreenDisplayToo) {
  Recorder().bBlendTableOk = false;
  {
    testing_support::BoxRouteCapture route;
    EXPECT_FALSE(LoadHbtPalette(5));
    EXPECT_EQ(std::vector<std::string>{"エラー|bmp\\hbt\\hbt05.dat の読み込みに失敗！"}, route.Boxes());
  }
  {
    testing_support::ErrorBoxCapture errors;
    EXPECT_FALSE(LoadHbtPalette(5));
    EXPECT_EQ(std::vector<std::string>{"bmp\\hbt\\hbt05.dat の読み込みに失敗！"}, errors.Boxes());
  }
  // The inner captures took the boxes, so none may also have reached the fixture's own.
  EXPECT_TRUE(m_report.Boxes().empty());
}

// The blend table was loaded by then, but nothing may be sent to the display from a palette that
// could not be read.
TEST_F(PaletteTest, PaletteBitmapFailureIsReportedAndShown) {
  Recorder().bPaletteFileOk = false;
  EXPECT_FALSE(LoadHbtPalette(0));
  EXPECT_TRUE(m_report.HasLineContaining("DDLoadPaletteFromFile失敗"));
  ASSERT_EQ(1u, m_report.Boxes().size());
  EXPECT_TRUE(nullplatform::CallsStartingWith("DDSetPaletteEntries").empty());
}

// 27 is the first number too high, as its block would start at 16 + 15 * 16 = 256, one past the
// last entry. The refusal comes before any call to the back end.
TEST_F(PaletteTest, NumberWhoseBlockLiesOutsideThePaletteIsRefused) {
  for (int n : {-1, 27, 1000}) {
    EXPECT_FALSE(LoadHbtPalette(n)) << n;
    EXPECT_TRUE(m_report.HasLineContaining("palette number " + std::to_string(n))) << n;
  }
  EXPECT_TRUE(Recorder().vCalls.empty());
}

// A step that would touch or pass a bound leaves the value alone and turns the direction instead.
// 240 + 16 = 256 is above 255, so the 16th call repeats 240; 16 - 16 = 0 touches the lower bound,
// so the 31st call repeats 16. Only that lower turn returns true, hence the single index 30.
TEST(PulseStep, RisesAndFallsWithoutReachingEitherBound) {
  int v = 0, dir = 0;
  std::vector<int> values;
  std::vector<int> turns;
  for (int i = 0; i < 33; ++i) {
    if (PulseStep(v, dir, 16, 0, 255)) turns.push_back(i);
    values.push_back(v);
  }
  std::vector<int> expected;
  for (int x = 16; x <= 240; x += 16) expected.push_back(x);
  expected.push_back(240);  // the turning call
  for (int x = 224; x >= 16; x -= 16) expected.push_back(x);
  expected.push_back(16);  // the turning call that reports the end of the falling half
  expected.push_back(32);
  expected.push_back(48);
  EXPECT_EQ(expected, values);
  EXPECT_EQ(std::vector<int>({30}), turns);
}

// The sums must not wrap in int. 0 + 2147483647 lies above 255, so the value stays and the
// direction turns, but the result is false because the rising half ended. In the last case,
// falling by the lowest int means -5 + 2147483648 = 2147483643, and no turn follows since a
// falling value is held against the lower bound alone.
TEST(PulseStep, StepsFromAProjectFileCannotOverflowTheChannel) {
  struct Case {
    int v, dir, step, nMin, nMax;
    bool bTurned;
    int vAfter, dirAfter;
  } cases[] = {
      {0, 0, 2147483647, 0, 255, false, 0, 1},
      {200, 1, 2147483647, 0, 255, true, 200, 0},
      {100, 0, 0, 0, 255, false, 100, 0},
      {-5, 1, -2147483647 - 1, -10, 10, false, 2147483643, 1},  // a negative step climbs, bounded by int
  };
  for (const auto& c : cases) {
    int v = c.v, dir = c.dir;
    EXPECT_EQ(c.bTurned, PulseStep(v, dir, c.step, c.nMin, c.nMax)) << c.step;
    EXPECT_EQ(c.vAfter, v) << c.step;
    EXPECT_EQ(c.dirAfter, dir) << c.step;
  }
}

TEST_F(PaletteTest, FlashColoursOfDirect3D) {
  Recorder().Display = DDDISPLAYINFO{1, 32, 1, 0};
  cEdSystem system;
  system.m_nInvincibleSpeed = 16;
  for (int i = 0; i < 3; ++i) UpdateFlashColors(system);  // v = 32 on the third call
  // At v = 32 a full channel is 0x20, and the 0x08 in entries 7 and 8 is a quarter of it.
  struct Case {
    int e;
    uint32_t dwColor, dwOp;
  } cases[] = {{1, 0xFF202020, 7}, {2, 0xFF202020, 10}, {3, 0xFF200000, 7}, {4, 0xFF002000, 7}, {5, 0xFF000020, 7},
               {6, 0xFF202000, 7}, {7, 0xFF200008, 7},  {8, 0xFF080020, 7}, {9, 0xFF200000, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.dwColor, FlashTable.Colors[c.e].dwColor) << c.e;
    EXPECT_EQ(c.dwOp, FlashTable.Colors[c.e].dwOp) << c.e;
  }
  // This makes 31 calls in all. The 31st is the pulse's lower turn, where v is still 16, so entry
  // 9 shows 0x10, now in green.
  for (int i = 3; i < 31; ++i) UpdateFlashColors(system);
  EXPECT_EQ(1, FlashTable.nPhase);  // entry 9 turned green after its first falling half
  EXPECT_EQ(0xFF001000u, FlashTable.Colors[9].dwColor);
  EXPECT_TRUE(Recorder().vCalls.empty());
}

TEST_F(PaletteTest, EightBitColourCyclingEverySixthFrame) {
  cEdSystem system;
  system.m_bColourAnimation = 1;
  for (int i = 0; i < 5; ++i) UpdateFlashColors(system);
  EXPECT_TRUE(Recorder().vCalls.empty());
  UpdateFlashColors(system);
  Calls expected;
  // Eight groups of four entries, 208 to 239, each turn by one on their own; a single upload of
  // those 32 entries follows.
  for (int g = 208; g < 240; g += 4)
    expected.push_back("DDRotatePalette(" + std::to_string(g) + "," + std::to_string(g + 3) + ",1,1)");
  expected.push_back("DDSetPaletteEntries(208,32)");
  EXPECT_EQ(expected, Recorder().vCalls);
  for (int i = 0; i < 6; ++i) UpdateFlashColors(system);
  EXPECT_EQ(2 * expected.size(), Recorder().vCalls.size());

  Recorder().vCalls.clear();
  system.m_bColourAnimation = 0;
  // Twelve calls cover two full periods of six, so a cycle would show wherever the frame count
  // stood. The second run has the animation on but a 32-bit display.
  for (int i = 0; i < 12; ++i) UpdateFlashColors(system);
  Recorder().Display = DDDISPLAYINFO{0, 32, 0, 1};
  system.m_bColourAnimation = 1;
  for (int i = 0; i < 12; ++i) UpdateFlashColors(system);
  EXPECT_TRUE(Recorder().vCalls.empty());
}

}  // namespace
