#include "editor/core/animpreview.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
cEdAnime AnimeOfFrames(const std::vector<std::pair<int, int>>& cellsAndTimes) {
  cEdAnime a;
  a.m_vFrame.clear();
  for (auto [cell, time] : cellsAndTimes) {
    cEdAnimeFrame f;
    f.m_nFrame = cell;
    f.m_nTime = time;
    a.m_vFrame.push_back(f);
  }
  return a;
}

// The cells the preview shows over n steps from its start.
std::vector<int> Play(cAnimSequence& seq, int nBase, int n) {
  std::vector<int> cells;
  for (int i = 0; i < n; ++i) cells.push_back(AnimPreviewCell(&seq, nBase, 1));
  return cells;
}
}  // namespace

TEST(AnimPreview, FramesLastTheirTimeInSixthsAndLoop) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> frames;
    int nPeriod;  // steps until the first frame shows again
  };
  const Case cases[] = {
      {"time 1", {{3, 1}}, 6},
      {"1 and 2 tenths", {{0, 1}, {5, 2}}, 18},
      {"three frames", {{1, 3}, {2, 1}, {7, 2}}, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cAnimSequence seq;
    BuildAnimPreview(AnimeOfFrames(c.frames), &seq);
    ASSERT_EQ(seq.SequenceCount(), 1);
    // The sequence ends with the loop code after one entry per frame.
    const cAnimSeqEntries& e = seq.Sequences().At(0);
    ASSERT_EQ(e.Size(), static_cast<int>(c.frames.size()) + 1);
    EXPECT_EQ(e.At(e.Size() - 1).nValue, ANIMSEQ_LOOP);
    // Expected cells step by step: each frame's cell for time x 6 steps, from the step
    // that follows the start.
    std::vector<int> expected;
    for (auto [cell, time] : c.frames)
      for (int i = 0; i < time * 6; ++i) expected.push_back(10 + cell);
    // The first step already counts one frame of the first entry.
    std::vector<int> shifted(expected.begin() + 1, expected.end());
    shifted.push_back(expected.front());
    ASSERT_EQ(static_cast<int>(expected.size()), c.nPeriod);
    std::vector<int> twice = shifted;
    twice.insert(twice.end(), shifted.begin(), shifted.end());
    EXPECT_EQ(Play(seq, 10, 2 * c.nPeriod), twice);
  }
}

TEST(AnimPreview, RebuildingRestartsAtTheFirstFrame) {
  cAnimSequence seq;
  cEdAnime a = AnimeOfFrames({{4, 1}, {9, 1}});
  BuildAnimPreview(a, &seq);
  Play(seq, 0, 8);
  EXPECT_EQ(AnimPreviewCell(&seq, 0, 0), 9);
  BuildAnimPreview(a, &seq);
  EXPECT_EQ(AnimPreviewCell(&seq, 0, 0), 4);
}

TEST(AnimPreview, NoFramesShowsTheStartCellStill) {
  cAnimSequence seq;
  BuildAnimPreview(AnimeOfFrames({{4, 1}}), &seq);
  BuildAnimPreview(AnimeOfFrames({}), &seq);
  EXPECT_EQ(seq.SequenceCount(), 0);
  EXPECT_EQ(Play(seq, 7, 3), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(AnimPreviewCell(&seq, 7, 0), 7);
}

TEST(AnimPreview, FlyingMotionsAddTheFlyingOffset) {
  struct Case {
    int nRow, nExpected;
  };
  const Case cases[] = {{-1, 3}, {0, 3}, {1, 3}, {2, 8}, {3, 8}};
  for (const Case& c : cases) EXPECT_EQ(AnimPreviewBaseCell(3, c.nRow, 5), c.nExpected) << c.nRow;
}

TEST(AnimPreview, SampleRangesFollowTheGraphicKind) {
  struct Case {
    int nKind, nCount;
    ANIMSAMPLERANGES r;
  };
  // Kinds without a start cell only disable its field: its range, and so the cell, stay.
  const int kKept = ANIM_START_RANGE_KEPT;
  const Case cases[] = {
      {0, 5, {0, kKept, 1, 119, 1}}, {1, 5, {1, 19, 1, 119, 1}}, {2, 5, {0, kKept, 1, 119, 1}},
      {3, 5, {0, kKept, 1, 119, 1}}, {4, 3, {1, 239, 1, 2, 0}},  {4, 120, {1, 239, 1, 119, 0}},
      // One element or none would leave 1..0 or 1..-1: the range keeps the number 1.
      {4, 1, {1, 239, 1, 1, 0}},   {4, 0, {1, 239, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " count " << c.nCount);
    ANIMSAMPLERANGES r = AnimSampleRanges(c.nKind, c.nCount);
    EXPECT_EQ(r.bStartEnabled, c.r.bStartEnabled);
    EXPECT_EQ(r.nStartMax, c.r.nStartMax);
    EXPECT_EQ(r.nNoMin, c.r.nNoMin);
    EXPECT_EQ(r.nNoMax, c.r.nNoMax);
    EXPECT_EQ(r.bPickEnabled, c.r.bPickEnabled);
  }
}
