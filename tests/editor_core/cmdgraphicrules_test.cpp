// Enable states and ranges of the graphic, effect, picture, screen-colour and music
// command dialogs, and the code text's byte limit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/cmdgraphicrules.h"
#include "editor/core/cmdpicturerules.h"
#include "editor/core/cmdsoundrules.h"

namespace {

// nOwnBmps counts the database's elements with element 0 included, so the highest usable number is
// one less: 9 elements give 1 to 8.
struct GraphicCase {
  int nKind, nOwnBmps;
  GRAPHICCMDSTATES s;
};

TEST(GraphicCmdRulesTest, TheGraphicKindSetsRangesAndEnables) {
  // s: offset edit, offset range, number range, list button
  const std::vector<GraphicCase> cases = {
      {GRAPHIC_BLOCK, 9, {0, -999, 999, 1, 119, 1}},
      {GRAPHIC_CHARA, 9, {1, -19, 19, 1, 119, 1}},
      {GRAPHIC_ITEM, 9, {0, -999, 999, 1, 119, 1}},
      {GRAPHIC_SHOT, 9, {0, -999, 999, 1, 119, 1}},
      {GRAPHIC_OWN_BMP, 9, {1, -239, 239, 1, 8, 0}},
      {GRAPHIC_OWN_BMP, 2, {1, -239, 239, 1, 1, 0}},
      // Element 0 alone, or no database at all: the range still holds 1.
      {GRAPHIC_OWN_BMP, 1, {1, -239, 239, 1, 1, 0}},
      {GRAPHIC_OWN_BMP, 0, {1, -239, 239, 1, 1, 0}},
      {GRAPHIC_OWN_BMP, 500, {1, -239, 239, 1, 499, 0}},
  };
  for (const GraphicCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nKind << "/" << c.nOwnBmps);
    const GRAPHICCMDSTATES s = GraphicCmdStates(c.nKind, c.nOwnBmps);
    // Both structs are flattened into vectors in the same field order, so one comparison covers
    // all six values and a failure prints them together.
    EXPECT_EQ((std::vector<int>{s.bOffset, s.nOffsetMin, s.nOffsetMax, s.nNumberMin, s.nNumberMax, s.bList}),
              (std::vector<int>{c.s.bOffset, c.s.nOffsetMin, c.s.nOffsetMax, c.s.nNumberMin, c.s.nNumberMax,
                                c.s.bList}));
    // The range must not turn upside down. With 0 or 1 own bitmaps, count minus one would fall
    // below the minimum of 1, so the maximum is held at 1.
    EXPECT_LE(s.nNumberMin, s.nNumberMax);
  }
}

struct EffectCase {
  int nEffect, nPosition;
  EFFECTCMDSTATES s;
};

// Effect 0 is the erase and switches everything off whatever the position. For the other effects
// the coordinates open at positions 3 and 4, and the remaining controls stay on.
TEST(EffectCmdRulesTest, EraseDisablesThePlacementAndOnlyCoordinatesTakeXY) {
  // s: position, x/y, shift, scale, pause
  const std::vector<EffectCase> cases = {
      {0, 3, {0, 0, 0, 0, 0}}, {0, 0, {0, 0, 0, 0, 0}}, {1, 0, {1, 0, 1, 1, 1}}, {1, 1, {1, 0, 1, 1, 1}},
      {5, 2, {1, 0, 1, 1, 1}}, {5, 3, {1, 1, 1, 1, 1}}, {5, 4, {1, 1, 1, 1, 1}},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nEffect << "/" << c.nPosition);
    const EFFECTCMDSTATES s = EffectCmdStates(c.nEffect, c.nPosition);
    EXPECT_EQ((std::vector<int>{s.bPosition, s.bXY, s.bShift, s.bScale, s.bPause}),
              (std::vector<int>{c.s.bPosition, c.s.bXY, c.s.bShift, c.s.bScale, c.s.bPause}));
  }
}

// nPause in the expected states has three values: 1 forces the pause check on, 0 forces it off and
// -1 leaves the user's choice.
struct PictureCase {
  int nPicture, nPosition, nDuration;
  PICTURECMDSTATES s;
};

TEST(PictureCmdRulesTest, ThePictureAndDisplayTimeSetEnablesAndThePause) {
  // s: position, x/y, shift, scale, front, duration, time, pause, pause forced to
  const std::vector<PictureCase> cases = {
      {1, 0, PICTURE_UNTIL_KEY, {1, 0, 1, 1, 1, 1, 0, 0, 1}},
      {1, 3, PICTURE_UNTIL_STAGE_END, {1, 1, 1, 1, 1, 1, 0, 0, 0}},
      {1, 4, PICTURE_FOR_TIME, {1, 1, 1, 1, 1, 1, 1, 1, -1}},
      {7, 2, PICTURE_FOR_TIME, {1, 0, 1, 1, 1, 1, 1, 1, -1}},
      // Erasing: nothing of the placement is used; the time and the pause still follow the
      // display time.
      {0, 3, PICTURE_FOR_TIME, {0, 0, 0, 0, 0, 0, 1, 1, -1}},
      {0, 3, PICTURE_UNTIL_KEY, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {0, 1, PICTURE_UNTIL_STAGE_END, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // Two independent rules meet here: the picture number and position decide the placement
  // controls, the display time decides time and pause. 0/3 with PICTURE_FOR_TIME shows the split,
  // as the placement is off but time and pause are on.
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nPicture << "/" << c.nPosition << "/" << c.nDuration);
    const PICTURECMDSTATES s = PictureCmdStates(c.nPicture, c.nPosition, c.nDuration);
    EXPECT_EQ((std::vector<int>{s.bPosition, s.bXY, s.bShift, s.bScale, s.bFront, s.bDuration, s.bTime, s.bPause,
                                s.nPause}),
              (std::vector<int>{c.s.bPosition, c.s.bXY, c.s.bShift, c.s.bScale, c.s.bFront, c.s.bDuration,
                                c.s.bTime, c.s.bPause, c.s.nPause}));
  }
}

TEST(ScreenColourRulesTest, RestoreClearsTheFlashAndTheCountFollowsIt) {
  // nFlash uses -1 for "leave the check as it is" and 0 for "clear it". While restoring, the count
  // edit is off even if bFlash comes in as 1, because the flash itself is being cleared.
  const struct {
    int bRestore, bFlash;
    SCREENCOLOURSTATES s;  // sliders, flash check, flash forced to, count edit
  } cases[] = {
      {0, 0, {1, 1, -1, 0}},
      {0, 1, {1, 1, -1, 1}},
      {1, 0, {0, 0, 0, 0}},
      {1, 1, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bRestore << "/" << c.bFlash);
    const SCREENCOLOURSTATES s = ScreenColourStates(c.bRestore, c.bFlash);
    EXPECT_EQ((std::vector<int>{s.bSliders, s.bFlash, s.nFlash, s.bFlashCount}),
              (std::vector<int>{c.s.bSliders, c.s.bFlash, c.s.nFlash, c.s.bFlashCount}));
  }
  // The first argument lands in the lowest byte and the third in the highest, the order of a
  // Windows COLORREF: 0x12, 0x34, 0x56 become 0x563412.
  EXPECT_EQ(ScreenColourPreview(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(ScreenColourPreview(255, 0, 0), 0x0000FFu);
  EXPECT_EQ(ScreenColourPreview(0, 0, 255), 0xFF0000u);
  // Components outside 0 to 255 are clamped before packing: 300 becomes 255 and -5 becomes 0.
  // Without the clamp, the surplus bits would spill into the neighbouring components.
  EXPECT_EQ(ScreenColourPreview(300, -5, 0), 0x0000FFu);
}

TEST(BgmCmdRulesTest, OnlyAnExistingMusicBeyondStopPlays) {
  // A number plays when it is at least 1 and below the element count, since element 0 is the stop
  // entry: with 5 elements 4 plays and 5 does not, and with 1 element nothing can play.
  const struct {
    int nNumber, nElements, bPlays;
  } cases[] = {{0, 5, 0}, {1, 5, 1}, {4, 5, 1}, {5, 5, 0}, {-1, 5, 0}, {1, 1, 0}, {1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nNumber << "/" << c.nElements);
    EXPECT_EQ(BgmTrialPlays(c.nNumber, c.nElements), c.bPlays);
  }
}

TEST(CodeTextTest, CutAtOneHundredBytesOnAWholeCharacter) {
  const std::string kanji = "変";  // two bytes in the program's code page
  // The byte counts below hold only if the compiler stores this literal as two bytes. In UTF-8 it
  // would take three, so the test stops here instead of reporting misleading cut positions.
  ASSERT_EQ(kanji.size(), 2u);
  const std::string a98(98, 'a'), a99(99, 'a'), a100(100, 'a');
  // The limit is in bytes, but a character is kept whole or dropped whole. In the last row 60 + 21
  // * 2 = 102 bytes, so one character goes and exactly 100 bytes remain.
  const struct {
    std::string text, stored;
  } cases[] = {
      {"hp = hp + 10", "hp = hp + 10"},
      {"", ""},
      {a100, a100},
      {a100 + "b", a100},
      {a98 + kanji, a98 + kanji},
      {a98 + kanji + "c", a98 + kanji},
      {a99 + kanji, a99},  // the character would end at byte 101
      {a99 + kanji + kanji, a99},
      {std::string(60, 'x') + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji +
           kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji,
       std::string(60, 'x') + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji +
           kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CodeTextCut(c.text.c_str()), c.stored);
  }
  // A null pointer counts as empty text.
  EXPECT_EQ(CodeTextCut(nullptr), "");
}

}  // namespace
