// The display mode from the settings, the full-colour flag and the desktop.
#include "game/app/displaymode.h"

#include <gtest/gtest.h>

#include <string>

#include "game/app/systemini.h"
#include "tests/support/test_support.h"

namespace {

TEST(DisplayMode, RulesAndTexts) {
  const char* W = kDisplayModeWindowText;
  const char* G = kDisplayModeText;
  // The columns d, w, b and v are the settings for Direct3D, window, depth and vertical sync, f is
  // the full-colour flag, and the last five are what must come out. A refused row still has its
  // values settled: {0, 1, 16, 2, 0, 32, 1} gives the window text, yet vertical sync becomes 0 and
  // the depth stays 16. In DirectDraw full screen, vertical sync 2 becomes 0 with win6 set and 1
  // without it, and depth 0 becomes 8 or, with f set, 32.
  struct Case {
    int d, w, b, v, f, desktop, win6;
    int bWindowed, nVSync, nBpp;
    const char* lpText;
  } cases[] = {
      // Direct3D: window as asked, vertical sync 2 becomes 1, 16 or 32 bits only.
      {1, 0, 0, 2, 0, 32, 1, 0, 1, 32, nullptr},
      {1, 1, 0, 2, 0, 32, 1, 1, 1, 32, nullptr},
      {1, 1, 0, 0, 0, 16, 1, 1, 0, 16, nullptr},
      {1, 0, 8, 1, 0, 32, 1, 0, 1, 8, G},
      {1, 0, 24, 1, 0, 32, 1, 0, 1, 24, G},
      {1, 1, 16, 1, 0, 32, 1, 1, 1, 16, W},
      {1, 1, 32, 1, 0, 16, 1, 1, 1, 32, W},
      // DirectDraw in a window: no vertical sync, the desktop's depth.
      {0, 1, 0, 1, 0, 32, 1, 1, 0, 32, nullptr},
      {0, 1, 16, 2, 0, 32, 1, 1, 0, 16, W},
      {0, 1, 8, 0, 0, 32, 1, 1, 0, 8, G},
      {0, 1, 8, 0, 0, 8, 1, 1, 0, 8, G},
      {0, 1, 0, 0, 0, 24, 1, 1, 0, 24, G},
      // DirectDraw full screen: 8 bits only with the palette bitmaps.
      {0, 0, 0, 2, 0, 32, 1, 0, 0, 8, nullptr},
      {0, 0, 0, 2, 0, 32, 0, 0, 1, 8, nullptr},
      {0, 0, 0, 1, 1, 16, 1, 0, 1, 32, nullptr},
      {0, 0, 8, 0, 1, 32, 1, 0, 0, 8, G},
      {0, 0, 16, 0, 1, 32, 1, 0, 0, 16, nullptr},
      {0, 0, 24, 0, 0, 32, 1, 0, 0, 24, G},
      // Direct3D setting 2 or more counts as Direct3D.
      {2, 1, 0, 3, 0, 32, 1, 1, 1, 32, nullptr},
  };
  for (const auto& c : cases) {
    SYSTEMINI ini = {c.d, c.w, c.b, c.v, 0, ""};
    DISPLAYSTATE state = {};
    const char* lpText = DecideDisplayMode(&ini, c.f, c.desktop, c.win6, &state);
    const std::string what = "D" + std::to_string(c.d) + " W" + std::to_string(c.w) + " B" + std::to_string(c.b) +
                             " V" + std::to_string(c.v) + " F" + std::to_string(c.f) + " desktop " +
                             std::to_string(c.desktop);
    // Both sides are char pointers, so this compares addresses: the function must return the very
    // constant, or null when the mode is accepted.
    EXPECT_EQ(c.lpText, lpText) << what;
    EXPECT_EQ(c.bWindowed, state.bWindowed) << what;
    EXPECT_EQ(c.nVSync, state.nVSync) << what;
    // The settled values go back into the settings as well as into the state, so both are checked.
    EXPECT_EQ(c.nVSync, ini.nVSync) << what;
    EXPECT_EQ(c.nBpp, state.nBpp) << what;
    EXPECT_EQ(c.nBpp, ini.nBpp) << what;
  }
}

TEST(DisplayMode, RefusedModeShowsItsTextInAnErrorBox) {
  testing_support::ReportCapture report;
  SYSTEMINI ini = {0, 1, 16, 0, 0, ""};
  DISPLAYSTATE state = {};
  EXPECT_FALSE(CheckDisplayMode(&ini, 0, 32, 1, &state));
  // The accepted mode must add no box, which is why one box is expected after both calls.
  ini = SYSTEMINI{1, 0, 0, 2, 0, ""};
  EXPECT_TRUE(CheckDisplayMode(&ini, 0, 32, 1, &state));
  ASSERT_EQ(1u, report.Boxes().size());
  EXPECT_EQ(std::string("エラー|") + kDisplayModeWindowText, report.Boxes()[0]);
}

TEST(DisplayMode, TimerPacedPresentation) {
  // The last argument of the call is the game's rate, 60. A window is paced by the timer whatever
  // its vertical sync, and so is a full screen without one. Full screen with vertical sync is left
  // to the display only from 60 Hz up: 59 is still paced, 60 and 75 are not.
  struct Case {
    int bWindowed, nVSync, nHz;
    int bPaced;
  } cases[] = {{1, 0, 60, 1}, {1, 1, 60, 1}, {0, 0, 60, 1}, {0, 1, 60, 0}, {0, 1, 75, 0}, {0, 1, 50, 1}, {0, 1, 59, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(c.bPaced, DecideTimerPaced(DISPLAYSTATE{c.bWindowed, c.nVSync, 32, 0}, c.nHz, 60))
        << c.bWindowed << c.nVSync << " " << c.nHz;
}

}  // namespace
