// Message windows: variable codes, long lines, sizes, placement, the zoom, timers, the
// pop-ups above the hero, and the surface each text window owns.
#include "game/play/draw/imagesource.h"
#include "game/play/objects/message.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "game/seam/null/surfaces.h"
#include "game/seam/surfaces.h"
#include "tests/game_play/play_fixture.h"
#include "tests/support/test_support.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;

class MessageTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
  }
  // The window goes first, because it hands its surface back when it is destroyed and the surface
  // layer must still hold that surface then.
  void TearDown() override {
    m_lpWindow.reset();
    nullplatform::ResetSurfaces();
    PlayTest::TearDown();
  }

  // A text window placed by position kind with its offsets, of display mode and frames.
  cMessageWindow& Text(const char* lpText, int nPosition = 0, int nMode = MSG_TIMED, int nFrames = 60, int nChain = 1,
                       int bKeep = 0, int dx = 0, int dy = 0, int nFollow = 0) {
    m_lpWindow.reset();  // its surface goes back before the next one is made
    // The fixed 3, 4 are the block that positions 7 and 8 use. The final 0 leaves variable codes
    // in the text as they are.
    m_lpWindow = std::make_unique<cMessageWindow>(*StageScene, MSG_TEXT, lpText, 0, 0, 0, nPosition, 3, 4, dx, dy, bKeep, nMode,
                                                  nFrames, 0, nFollow, nChain, 0);
    return *m_lpWindow;
  }
  // Surfaces are named in the order they are added, so added1 fits only the first window after
  // ResetSurfaces. Tests that compare blits of several windows reset the surfaces before each one.
  static std::string Blit(int x, int y, int w, int h, const char* lpSurface = "added1") {
    return "DDBltFast(back," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
           std::to_string(h) + "," + lpSurface + ",0,0,1)";
  }
  DDSURFACEDATA* Back() { return &sdBackBuffer; }

  std::unique_ptr<cMessageWindow> m_lpWindow;
};

TEST_F(MessageTest, VariableCodes) {
  m_vCommon[5] = 42;
  m_vCommon[6] = -42;
  m_vCommon[7] = 0;
  // INT_MIN has no positive counterpart in an int, so splitting off the sign by plain negation
  // would overflow. All ten digits must still come out.
  m_vCommon[8] = INT_MIN;
  m_lpScene->m_vStageVars.At(3) = 1234;
  // A code is a hash sign, a class letter, a number from 1 to 255, then optionally an underscore
  // with a width digit, Z for zeros and P for a plus sign. The sign stands before the padding and
  // does not count in the width. One closing dot is swallowed if it follows directly, so an x
  // after the options leaves the dot in the text. In the two-byte case the literal is split
  // because the hex escape would otherwise take in the digits 42.
  const struct {
    const char* lpIn;
    const char* lpOut;
  } cases[] = {
      {"#C5.", "42"},
      {"#C5_4.", "  42"},
      {"#C5_4Z.", "0042"},
      {"#C5_4ZP.", "+0042"},
      {"#c5_p.", "+42"},
      {"#C6_4.", "-  42"},
      {"#C6_4Z.", "-0042"},
      {"#C7.", "0"},
      {"#C7_3.", "  0"},
      {"#C8.", "-2147483648"},
      {"#C5_29.", "       42"},  // a later width digit replaces the first
      {"#C0.", "#C0."},
      {"#C256.", "#C256."},
      {"#5.", "#5."},
      {"#C.", "#C."},
      {"HP#C5", "HP42"},
      {"#C5x", "42x"},
      {"#C5_4x.", "  42x."},
      {"#S3.", "1234"},
      {"#s3_6Z.", "001234"},
      {"#SC5.", "42"},  // the common class wins
      {"#CS5.", "42"},
      {"\x95\x5c#C5.\x95\x5c",
       "\x95\x5c"
       "42\x95\x5c"},
      {"##C5..", "#42."},
      // A digit run never grows past what names a variable, and never overflows.
      {"#C00000000000000000005.", "42"},
      {"#C99999999999999999999999.", "#C99999999999999999999999."},
      {"#C2560.", "#C2560."},
  };
  for (const auto& c : cases) EXPECT_EQ(SubstituteVariables(*StageScene, c.lpIn), c.lpOut) << c.lpIn;
}

TEST_F(MessageTest, VariablesPastTheirListsTakeTheCheckedPath) {
  // Each row makes one list too short and keeps the other long enough. With 255 stage variables
  // the last index is 254, so 255 is the first one past the end.
  const struct {
    const char* lpIn;
    int nCommon, nStage;
    const char* lpLine;
  } cases[] = {
      {"#S255.", 256, 255, "err V[255] ( 255 , 4 )"},
      {"#C200.", 100, 256, "err V[200] ( 100 , 4 )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpIn);
    // A new capture for each row keeps the count of close calls at one.
    testing_support::ReportCapture report;
    m_vCommon.assign(static_cast<size_t>(c.nCommon), 0);
    // The marker 7 in entry 0 shows which entry stands in for the one past the end.
    m_vCommon[0] = 7;
    m_lpScene->m_vStageVars.Reset(c.nStage);
    m_lpScene->m_vStageVars.At(0) = 7;
    EXPECT_EQ(SubstituteVariables(*StageScene, c.lpIn), "7") << "entry 0 is shown";
    EXPECT_TRUE(report.HasLineContaining(c.lpLine));
    EXPECT_EQ(report.CloseCalls(), 1);
    EXPECT_EQ(report.LastCloseWay(), CLOSE_POST);
  }
}

TEST_F(MessageTest, LongLinesAreCutAtAWholeCharacter) {
  // A line may hold 511 bytes, its newline not counted, and each line is cut on its own. The first
  // two-byte text fills 509 + 2 = 511 and stays whole. The second needs 512; a cut at 511 would
  // leave half a character, so the whole character goes and 510 bytes remain.
  const std::string a511(511, 'a'), a600(600, 'a');
  const std::string kanji = std::string(509, 'b') + "\x95\x5c";  // the character ends at byte 511
  const std::string kanjiOver = std::string(510, 'b') + "\x95\x5c";
  const struct {
    std::string in, out;
  } cases[] = {
      {a511, a511},
      {a600 + "\nxy\n" + a600, a511 + "\nxy\n" + a511},
      {kanji, kanji},
      {kanjiOver, std::string(510, 'b')},
      {"ab\n\ncd\n", "ab\n\ncd\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CutLongLines(c.in), c.out);

  // A window made from a long line measures and renders the cut text.
  Text((a600 + "\nxy").c_str());
  // 511 bytes of the cut line, the newline and the two bytes of "xy" make 514. The width counts 16
  // dots for each of the 511 characters plus a border of one dot on either side.
  EXPECT_EQ(m_lpWindow->m_strText.size(), 514u);
  EXPECT_EQ(m_lpWindow->m_nWidth, 511 * 16 + 2);
}

TEST_F(MessageTest, SizeComesFromTheLongestLineAndTheLineCount) {
  // Width goes by characters, not bytes: a two-byte character is as wide as a letter. An empty
  // text still has the height of one line, and a newline at the end opens another.
  const struct {
    const char* lpText;
    int w, h;
  } cases[] = {
      {"abcdefghij\n\x95\x5c\x8e\xa6\x82\xb7\x82\xe9", 160, 32},  // 10 and 4 characters
      {"", 0, 16},
      {"a\n", 16, 32},
      {"\x95\x5c", 16, 16},
  };
  for (const auto& c : cases) {
    const TEXTEXTENT e = MeasureText(c.lpText);
    EXPECT_EQ(e.nWidth, c.w) << c.lpText;
    EXPECT_EQ(e.nHeight, c.h) << c.lpText;
  }
  cMessageWindow& w = Text("abcdefghij\n\x95\x5c\x8e\xa6\x82\xb7\x82\xe9");
  EXPECT_EQ(w.m_nWidth, 162);
  EXPECT_EQ(w.m_nHeight, 34);
  EXPECT_EQ(CallsStartingWith("DDAddListSurface"),
            (std::vector<std::string>{"DDAddListSurface(added1,162,34,1,0,0,0)"}));
  // The surface and its definition are kept in two lists that must grow and shrink together.
  EXPECT_EQ(MessageSurfaces.size(), 1u);
  EXPECT_EQ(MessageSurfaceDefs.size(), 1u);
  EXPECT_EQ(CallsStartingWith("DrawFontWindow").size(), 1u);
  // Only the start of the call is compared. The text begins at 1, 1, inside the border, and keeps
  // its measured size of 160 x 32.
  EXPECT_EQ(CallsStartingWith("DrawFontWindow")[0].rfind("DrawFontWindow(1,added1,1,1,160,32,", 0), 0u);
  // Pop-ups are 16 x 16 and have no surface.
  cMessageWindow icon(*StageScene, MSG_ICON, "", 0, 0, 0, 4, 0, 0, 0, 0, 0, MSG_TIMED, 30, 1, 1, 0, 0);
  EXPECT_EQ(icon.m_nWidth, 16);
  EXPECT_EQ(icon.m_lpSurface, nullptr);
  EXPECT_EQ(MessageSurfaces.size(), 1u);
}

TEST_F(MessageTest, PlacementAndKeepingOnScreen) {
  const char* lpText = "abcdefghij\nabcd";  // 162 x 34
  // Position 0 centres the window on the 640 x 480 screen: (640 - 162) / 2 = 239 and (480 - 34) /
  // 2 = 223, then the offsets are added. Position 7 counts blocks of 32 dots from the corner of
  // the screen, so 3 * 32 + 1 = 97. With keeping on, a window whose far edge reaches 639 or 479 is
  // moved flush to the border, which is why x = 477 and y = 445 never appear. The top limit is 20,
  // the left one 0.
  const struct {
    int nPosition, bKeep, dx, dy;
    int x, y;
  } cases[] = {
      {0, 0, 0, 0, 239, 223},
      {0, 0, -5, 7, 234, 230},
      {7, 0, 1, 2, 97, 130},                                   // blocks (3, 4)
      {8, 0, 0, 0, (3 + 10) * 32 - 320, (4 + 10) * 32 - 320},  // the stage's block origin, less the scroll
      {0, 1, 0, 227, 239, 446},                                // y + h reaches 479: the window sits on the bottom
      {0, 1, 0, 222, 239, 446},                                // y + h is 479: the same
      {0, 1, 0, 221, 239, 444},                                // y + h is 478: it stays
      {0, 1, 0, -218, 239, 20},                                // y = 5 moves under the top strip
      {0, 1, -300, 0, 0, 223},
      {0, 1, 238, 0, 478, 223},  // x + w = 639: moves to 640 - w
      {0, 1, 237, 0, 476, 223},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.nPosition << " offsets " << c.dx << "," << c.dy);
    // The old window must go before the resets: its surface still belongs to the layer, and its
    // removal would otherwise be recorded among the calls of the next case.
    m_lpWindow.reset();
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    Text(lpText, c.nPosition, MSG_TIMED, 60, 1, c.bKeep, c.dx, c.dy);
    EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 0), 0);
    EXPECT_EQ(CallsStartingWith("DDBltFast"), (std::vector<std::string>{Blit(c.x, c.y, 162, 34)}));
  }
}

TEST_F(MessageTest, FollowingACharacter) {
  cChara& c = AddChara(MakeChara(), 9);
  c.m_dX = 420.75;
  c.m_dY = 530.5;
  c.m_nDrawOffX = 4;
  c.m_nDrawOffY = 8;
  c.m_nDrawW = 40;
  c.m_nDrawH = 48;
  // Box on the screen: left 420.75 - 320 - 4 = 96, top 530.5 - 320 - 8 = 202.
  const struct {
    int nPosition, x, y;
  } cases[] = {
      {1, 96 + 20 - 81, 202 - 34}, {2, 35, 202 + 48 + 1}, {3, 35, 202 + 24 - 17},
      {4, 35, 202 - 34},           {5, 35, 251},          {6, 35, 209},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(testing::Message() << "position " << p.nPosition);
    m_lpWindow.reset();
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    // The last argument is the number of the character to follow. The mode has no end of its own,
    // so only the loss of the character can finish the window.
    Text("abcdefghij\nabcd", p.nPosition, MSG_UNTIL_END, 0, 1, 0, 0, 0, 9);
    EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 0), 0);
    EXPECT_EQ(CallsStartingWith("DDBltFast"), (std::vector<std::string>{Blit(p.x, p.y, 162, 34)}));
  }
  // Once the character is gone a text window is finished and gives its surface back.
  m_lpScene->CharaList().clear();
  // This is still the window of the last case. The finishing Draw itself gives the surface back,
  // before the window object is destroyed.
  EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 0), 1);
  EXPECT_EQ(m_lpWindow->m_lpSurface, nullptr);
  EXPECT_TRUE(MessageSurfaces.empty());
  EXPECT_TRUE(MessageSurfaceDefs.empty());
}

TEST_F(MessageTest, TimedWindowsCountOnlyWhilePlayRunsUnlessTheyPause) {
  Text("abc", 0, MSG_TIMED, 6);
  // A time of 6 means six drawn frames; the seventh call reports the end.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 0), 0) << "frame " << i + 1;
  EXPECT_EQ(CallsStartingWith("DDBltFast").size(), 6u);
  EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 0), 1);
  EXPECT_EQ(CallsStartingWith("DDRemoveSurface"), (std::vector<std::string>{"DDRemoveSurface(added1)"}));

  // Paused: its time stands still, but a window with the pause switch keeps counting.
  Text("abc", 0, MSG_TIMED, 6);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 1), 0);
  EXPECT_EQ(m_lpWindow->m_nFramesLeft, 6);
  // The switch is turned on after 50 paused draws that left all 6 frames, so the full time still
  // runs from here.
  m_lpWindow->m_bPause = 1;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 1), 0);
  EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 1), 1);

  // Windows until the key or the stage end never finish by themselves.
  for (int nMode : {MSG_UNTIL_KEY, MSG_UNTIL_END}) {
    Text("abc", 0, nMode, 0);
    // The odd rounds are paused and the even ones are not, so neither state may finish the window.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(m_lpWindow->Draw(*StageScene, Back(), i & 1), 0);
  }
}

TEST_F(MessageTest, AWindowWaitingForTheKeyGrowsItsFrameFirst) {
  // The zoom needs both the key mode and a chain argument of 0; the cases further down change one
  // or both and get none.
  Text("abcdefghij\nabcd", 0, MSG_UNTIL_KEY, 0, 0);
  EXPECT_EQ(m_lpWindow->m_bZoom, 1);
  std::vector<std::string> want;
  for (int k = 1; k <= 9; ++k) {
    // The frame grows by a tenth a draw around the window's centre at 320, 240. Draw 1 gives 16 x
    // 3 at 312, 239, since the divisions drop the remainder. All draws here are paused, so the
    // growth does not wait for play to run.
    const int fw = 162 * k / 10, fh = 34 * k / 10;
    want.push_back("FontDrawWindow(1,back," + std::to_string(239 + 81 - fw / 2) + "," +
                   std::to_string(223 + 17 - fh / 2) + "," + std::to_string(fw) + "," + std::to_string(fh) + ")");
  }
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 1), 0);
  EXPECT_EQ(CallsStartingWith("FontDrawWindow"), want);
  EXPECT_EQ(CallsStartingWith("DDBltFast").size(), 3u) << "the text from the 10th frame on";

  // Within a chain of messages, and for windows that do not wait, the text shows at once.
  const struct { int nMode, nChain; } cases[] = {{MSG_UNTIL_KEY, 1}, {MSG_UNTIL_END, 0}, {MSG_TIMED, 0}};
  for (const auto& c : cases) {
    nullplatform::ResetRecorder();
    Text("abc", 0, c.nMode, 10, c.nChain);
    EXPECT_EQ(m_lpWindow->m_bZoom, 0);
    m_lpWindow->Draw(*StageScene, Back(), 0);
    EXPECT_TRUE(CallsStartingWith("FontDrawWindow").empty());
    EXPECT_EQ(CallsStartingWith("DDBltFast").size(), 1u);
  }
  // An empty text draws nothing.
  nullplatform::ResetRecorder();
  Text("", 0, MSG_TIMED, 10);
  m_lpWindow->Draw(*StageScene, Back(), 0);
  EXPECT_TRUE(CallsStartingWith("DDBltFast").empty());
}

TEST_F(MessageTest, PopUpsRiseAboveTheHeroAndOutliveIt) {
  cPlayer& hero = AddHero(MakeChara());
  hero.m_dX = 500;
  hero.m_dY = 400;
  hero.m_nDrawOffX = hero.m_nDrawOffY = 0;
  hero.m_nDrawW = hero.m_nDrawH = 32;
  nullplatform::ResetRecorder();
  // Screen box (180, 80): x = 180 + 16 - 8, y = 80 - 16.
  cMessageWindow icon(*StageScene, MSG_ICON, "", 0, 0, 0, 4, 0, 0, 0, 0, 0, MSG_TIMED, 30, 1, hero.m_nId, 0, 0);
  cMessageWindow item(*StageScene, MSG_ITEM, "", IMG_ITEM, 17, 0, 4, 0, 0, 0, 0, 0, MSG_TIMED, 30, 0, hero.m_nId, 0, 0);
  for (int i = 0; i < 8; ++i) {
    // The icon counts during the pause because of its switch, the item because play runs for it,
    // so both rise in step.
    EXPECT_EQ(icon.Draw(*StageScene, Back(), 1), 0);
    EXPECT_EQ(item.Draw(*StageScene, Back(), 0), 0);
  }
  const std::vector<std::string> icons = CallsStartingWith("DDBltFast");
  ASSERT_EQ(icons.size(), 8u);
  // The time is counted down before the blit. The pop-up rises a dot for every four frames used: 3
  // / 4 is 0 with 27 left, 4 / 4 is 1 with 26 left, 8 / 4 is 2 with 22 left.
  EXPECT_EQ(icons[0], "DDBltFast(back,188,64,16,16,table49,0,48,1)");  // 29 frames left: up 0
  EXPECT_EQ(icons[2], "DDBltFast(back,188,64,16,16,table49,0,48,1)");  // 27 left: still 0
  EXPECT_EQ(icons[3], "DDBltFast(back,188,63,16,16,table49,0,48,1)");  // 26 left: up 1
  EXPECT_EQ(icons[7], "DDBltFast(back,188,62,16,16,table49,0,48,1)");  // 22 left: up 2
  const std::vector<std::string> items = CallsStartingWith("DDBltStretch");
  ASSERT_EQ(items.size(), 8u);
  // Items stand eight to a row, 17 = 2 * 8 + 1, with columns 64 dots and rows 32 dots apart. The
  // 32 x 32 picture is shrunk to 16 x 16.
  EXPECT_EQ(items[7], "DDBltStretch(back,188,62,16,16,table42,64,64,32,32,1)");  // item 17: column 1, row 2

  // The hero leaves: the pop-ups stay where they were and end by their timer.
  m_lpScene->Player().clear();
  nullplatform::ResetRecorder();
  int nFrames = 0;
  while (!icon.Draw(*StageScene, Back(), 0) && nFrames < 100) ++nFrames;
  // Eight of the 30 frames are used, so 22 more draws return 0. The last has none left and has
  // risen 30 / 4 = 7 dots, from 64 to 57.
  EXPECT_EQ(nFrames, 22);
  EXPECT_EQ(CallsStartingWith("DDBltFast").back(), "DDBltFast(back,188,57,16,16,table49,0,48,1)");
}

TEST_F(MessageTest, TheTextSurfaceIsRenderedAgainWhenTheLayerMadeItAnew) {
  Text("abc");
  m_lpWindow->Draw(*StageScene, Back(), 0);
  EXPECT_EQ(CallsStartingWith("DrawFontWindow").size(), 1u);
  // This flag stands for the layer having made the surface anew with its content lost. The next
  // Draw must render the text once and clear the flag, or the text would be rendered at every
  // frame.
  m_lpWindow->m_lpSurface->bRecreated = 1;
  m_lpWindow->Draw(*StageScene, Back(), 0);
  EXPECT_EQ(CallsStartingWith("DrawFontWindow").size(), 2u);
  EXPECT_EQ(m_lpWindow->m_lpSurface->bRecreated, 0);
  m_lpWindow->Draw(*StageScene, Back(), 0);
  EXPECT_EQ(CallsStartingWith("DrawFontWindow").size(), 2u);
}

TEST_F(MessageTest, ATextSurfaceThatCannotBeMadeClosesTheGame) {
  testing_support::ReportCapture report;
  // The answer must be set before Text, because the constructor asks for the surface.
  nullplatform::SurfaceAnswers().bAddSurfaceOk = false;
  Text("abc");
  EXPECT_EQ(report.CloseCalls(), 1);
  EXPECT_EQ(report.LastCloseWay(), CLOSE_POST);
  EXPECT_EQ(m_lpWindow->m_lpSurface, nullptr);
  EXPECT_TRUE(CallsStartingWith("DrawFontWindow").empty());
  // Without a surface the window stays alive and draws nothing, so the caller's loop can go on
  // until the posted close arrives.
  EXPECT_EQ(m_lpWindow->Draw(*StageScene, Back(), 0), 0);
  EXPECT_TRUE(CallsStartingWith("DDBltFast").empty());
}

TEST_F(MessageTest, TextsAreSubstitutedOnlyWhenAsked) {
  m_vCommon[5] = 42;
  cMessageWindow plain(*StageScene, MSG_TEXT, "#C5.", 0, 0, 0, 0, 0, 0, 0, 0, 0, MSG_TIMED, 6, 0, 0, 1, 0);
  // Only the last argument differs. The size is taken after the substitution: two characters give
  // 2 * 16 + 2 = 34.
  cMessageWindow codes(*StageScene, MSG_TEXT, "#C5.", 0, 0, 0, 0, 0, 0, 0, 0, 0, MSG_TIMED, 6, 0, 0, 1, 1);
  EXPECT_EQ(plain.m_strText, "#C5.");
  EXPECT_EQ(codes.m_strText, "42");
  EXPECT_EQ(codes.m_nWidth, 34);
}

}  // namespace
}  // namespace play_test
