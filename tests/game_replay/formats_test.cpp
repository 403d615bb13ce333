// The input script the replay is made from and the stored checked frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/input/input.h"
#include "tools/headless/framesums.h"
#include "tools/headless/inputscript.h"

using namespace headless;

namespace {

// Pins down two text formats: scripts whose runs expand into one input word pair per frame, and
// checksum lists that are written, read back and compared. Most cases are tables of exact text and
// exact message, so the wording of an error is part of what is tested. The checksum tests build on
// one another: the rule for which frames are checked decides which lists the parser accepts, and
// two such lists are then compared for the first frame where they part.
TEST(InputScript, RunsBecomeFramesOfWords) {
  std::vector<INPUTFRAME> frames;
  std::string error;
  // The comment line, the blank line, the trailing comment and the CRLF ending must add no frames:
  // runs of 2, 1, 1 and 3 give seven.
  ASSERT_TRUE(ParseInputScript("# start\n2 R\n\n1 RZ  # jump\n1 -\r\n3 LUDXC\n", &frames, &error)) << error;
  // Keys on one line combine into one word: Z alone gives button value 1, X with C gives 6, and
  // "-" is a frame with nothing held.
  const std::vector<std::pair<int, int>> want = {{DIR_RIGHT, 0}, {DIR_RIGHT, 0}, {DIR_RIGHT, 1}, {0, 0},
                                                 {DIR_LEFT | DIR_UP | DIR_DOWN, 6}, {DIR_LEFT | DIR_UP | DIR_DOWN, 6},
                                                 {DIR_LEFT | DIR_UP | DIR_DOWN, 6}};
  // The size is asserted first because the loop below indexes frames by the length of want.
  ASSERT_EQ(want.size(), frames.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(want[i].first, frames[i].wDirs) << i;
    EXPECT_EQ(want[i].second, frames[i].wButtons) << i;
  }
}

TEST(InputScript, FaultsNameTheirLineAndLeaveTheFrames) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"2 R\nR 2\n", "line 2: the frame count is not a number of frames"},
      {"0 R\n", "line 1: a run has 1 to 100000 frames in all"},
      {"60000 R\n60000 L\n", "line 2: a run has 1 to 100000 frames in all"},
      {"99999999999 R\n", "line 1: the frame count is not a number of frames"},
      {"-3 R\n", "line 1: the frame count is not a number of frames"},
      {"5\n", "line 1: expected \"<frames> <keys>\""},
      {"5 R Z\n", "line 1: expected \"<frames> <keys>\""},
      {"1 -\n5 Rq\n", "line 2: unknown key 'q'"},
      {"5 r\n", "line 1: unknown key 'r'"},
  };
  for (const auto& c : cases) {
    // One frame is put in beforehand, so a parser that cleared or appended before it met the fault
    // would show a size other than 1. "1 -" followed by "5 Rq" tests this hardest, since its first
    // line is good.
    std::vector<INPUTFRAME> frames = {{7, 7}};
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, &frames, &error)) << c.text;
    EXPECT_EQ(c.error, error) << c.text;
    EXPECT_EQ(1u, frames.size()) << c.text;
  }
}

// Frame 100 of 100 is checked only for being the last, and 120 of 120 meets both conditions. A run
// of one frame still gets a check.
TEST(FrameSums, EverySixtiethFrameAndTheLastAreChecked) {
  const struct {
    int n, total;
    bool checked;
  } cases[] = {{1, 100, false}, {59, 100, false}, {60, 100, true}, {61, 100, false},
               {100, 100, true}, {120, 120, true}, {1, 1, true}};
  for (const auto& c : cases) EXPECT_EQ(c.checked, IsCheckedFrame(c.n, c.total)) << c.n << " of " << c.total;
}

TEST(FrameSums, TextReadsBack) {
  FRAMESUMS sums;
  sums.nFrames = 130;
  // These values would expose lost leading zeros, a zero sum left out, or a parse too narrow for
  // 64 bits.
  sums.vSums = {{60, 0x0123456789abcdefull}, {120, 0}, {130, 0xffffffffffffffffull}};
  const std::string text = FormatFrameSums(sums);
  EXPECT_EQ("frames 130\n60 0123456789abcdef\n120 0000000000000000\n130 ffffffffffffffff\n", text);
  FRAMESUMS back;
  std::string error;
  // The added first line shows that the reader skips comments and takes CRLF, neither of which the
  // writer produced here.
  ASSERT_TRUE(ParseFrameSums("# made by the tool\r\n" + text, &back, &error)) << error;
  EXPECT_EQ(130, back.nFrames);
  EXPECT_EQ(sums.vSums, back.vSums);
}

// Good syntax is not enough: frames must rise, stay within 1 to N, and include each multiple of 60
// and the last frame. The list 60, 100, 130 of 130 rises correctly but is refused because 120 is
// absent.
TEST(FrameSums, DamagedTextIsRefused) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "no \"frames N\" line"},
      {"60 0123456789abcdef\n", "line 1: expected \"frames N\""},
      {"frames x\n", "line 1: expected \"frames N\""},
      {"frames 120\n60 0123456789abcde\n", "line 2: expected a frame and 16 hexadecimal digits"},
      {"frames 120\n60 0123456789ABCDEF\n", "line 2: expected a frame and 16 hexadecimal digits"},
      {"frames 120\n60 0123456789abcdef 1\n", "line 2: expected two words"},
      {"frames 120\n120 0123456789abcdef\n60 0123456789abcdef\n", "line 3: frames must rise within the run"},
      {"frames 120\n180 0123456789abcdef\n", "line 2: frames must rise within the run"},
      {"frames 120\n0 0123456789abcdef\n", "line 2: frames must rise within the run"},
      {"frames 120\n60 0123456789abcdef\n", "frame 120 is not checked"},
      {"frames 130\n60 0123456789abcdef\n120 0123456789abcdef\n", "frame 130 is not checked"},
      {"frames 130\n60 0123456789abcdef\n100 0123456789abcdef\n130 0123456789abcdef\n", "frame 120 is not checked"},
  };
  for (const auto& c : cases) {
    FRAMESUMS sums;
    std::string error;
    EXPECT_FALSE(ParseFrameSums(c.text, &sums, &error)) << c.text;
    EXPECT_EQ(c.error, error) << c.text;
  }
}

TEST(FrameSums, TheFirstFrameWhereRunsPartIsNamed) {
  auto run = [](int nFrames, std::vector<FRAMESUM> v) {
    FRAMESUMS s;
    s.nFrames = nFrames;
    s.vSums = std::move(v);
    return s;
  };
  const FRAMESUMS stored = run(150, {{60, 1}, {120, 2}, {150, 3}});
  // This run ends on a multiple of 60, so its list is a plain prefix of stored's and the result is
  // "not reached". A run ending at 130 has a last check that stored lacks, so it is reported as
  // checked in only one run.
  const FRAMESUMS even = run(120, {{60, 1}, {120, 2}});
  const struct {
    FRAMESUMS stored, played;
    const char* diff;
  } cases[] = {
      {stored, stored, ""},
      {stored, run(150, {{60, 1}, {120, 9}, {150, 8}}), "frame 120: checksum 0000000000000009, stored 0000000000000002"},
      {stored, run(150, {{60, 7}, {120, 2}, {150, 3}}), "frame 60: checksum 0000000000000007, stored 0000000000000001"},
      {stored, run(130, {{60, 1}, {120, 2}, {130, 3}}), "frame 130: checked in only one run"},
      {stored, run(190, {{60, 1}, {120, 2}, {180, 3}, {190, 3}}), "frame 150: checked in only one run"},
      {stored, even, "frame 150: not reached (the run ended at frame 120)"},
      {even, run(130, {{60, 1}, {120, 2}, {130, 3}}), "frame 130: played past the stored end (frame 120)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.diff, FirstDifference(c.stored, c.played));
}

}  // namespace
