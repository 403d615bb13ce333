// Launching shots and swords (boxes, facing, range, slowing, giant factor) and drawing
// them through the recording back end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/play/draw/imagesource.h"
#include "game/seam/null/recorder.h"
#include "game/seam/null/surfaces.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"
#include "tests/game_play/shot_fixture.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;

// Launches shots and swords from one fixed user and compares the resulting boxes, motion, ids and
// blit calls with values worked out by hand. The fixtures build on one another: the first places
// an enemy-side user, the next adds two sword types of two frames, and the last adds named
// surfaces and a call recorder. Launched objects go into the shared m_List and tests hold
// references into it, so once the list is cleared or a shot ends, the list must be read again
// instead of an old reference. Drawing tests call UpdateScreenRect before Draw, so the stage
// position has become a screen position.
class LaunchTest : public ShotTest {
 protected:
  void SetUp() override {
    ShotTest::SetUp();
    m_lpUser = &AddUser(2, 300, 200, 0);
  }
  cChara* m_lpUser = nullptr;
};

// Launch takes the record by reference and writes the corrected factor back into it, so a caller
// that reuses the record sees 1 from then on. The 16-dot width shows that the correction comes
// before the sizes are scaled.
TEST_F(LaunchTest, GiantFactorZeroBecomesOneInTheCallersRecord) {
  cEdShot r = MakeShot(20);
  r.m_cEnlargement = 0;
  cShot& s = Launch(*m_lpUser, r, 2, 0);
  EXPECT_EQ(r.m_cEnlargement, 1);
  EXPECT_EQ(s.m_nWidth, 16);
  EXPECT_EQ(s.m_nDrawW, 16);
}

// The sign of vx decides, however small: -0.001 already turns the shot left. The user's own facing
// counts when vx is exactly 0.
TEST_F(LaunchTest, FacingFollowsTheLaunchVelocity) {
  const struct {
    double vx;
    int nUser, want;
  } rows[] = {{2, 0, 1}, {0, 1, 1}, {0, 0, 0}, {-2, 1, 0}, {-0.001, 1, 0}};
  for (const auto& c : rows) {
    m_lpUser->m_nFacing = c.nUser;
    cEdShot r = MakeShot(20);
    EXPECT_EQ(Launch(*m_lpUser, r, c.vx, 1).m_nFacing, c.want) << c.vx << " " << c.nUser;
  }
}

// The tile is 16 dots times the factor, and each box is centred in it after scaling. For the
// hero's 10 x 6 body at factor 2, the tile is 32 and the body 20 x 12, giving offsets (32 - 20) /
// 2 = 6 and (32 - 12) / 2 = 10.
TEST_F(LaunchTest, BoxesComeFromTheSettingsOfTheUsersSideCentredOnTheTile) {
  m_Settings.m_HeroShotShot = {10, 6};
  m_Settings.m_HeroShotChara = {8, 12};
  m_Settings.m_EnemyShotShot = {4, 4};
  m_Settings.m_EnemyShotChara = {14, 2};
  cPlayer& hero = AddPlayerAt(100, 100);
  cEdShot r = MakeShot(20);
  r.m_cEnlargement = 2;
  const struct {
    cCharaBase* lpUser;
    int body[4], hit[4];  // offset x, y, width, height, scaled by 2
  } rows[] = {{&hero, {6, 10, 20, 12}, {8, 4, 16, 24}}, {m_lpUser, {12, 12, 8, 8}, {2, 14, 28, 4}}};
  for (const auto& c : rows) {
    cShot& s = Launch(*c.lpUser, r, 2, 0, 500, 500);
    EXPECT_EQ(s.m_nDrawOffX, c.body[0]);
    EXPECT_EQ(s.m_nDrawOffY, c.body[1]);
    EXPECT_EQ(s.m_nWidth, c.body[2]);
    EXPECT_EQ(s.m_nHeight, c.body[3]);
    EXPECT_EQ(s.m_nHitOffX, c.hit[0]);
    EXPECT_EQ(s.m_nHitOffY, c.hit[1]);
    EXPECT_EQ(s.m_nHitW, c.hit[2]);
    EXPECT_EQ(s.m_nHitH, c.hit[3]);
    EXPECT_EQ(s.m_dHitLeft, 500 + c.hit[0]);
    // The bottom edge is inclusive, hence the - 1: for the hero 500 + 4 + 24 - 1 = 527.
    EXPECT_EQ(s.m_dHitBottom, 500 + c.hit[1] + c.hit[3] - 1);
    EXPECT_EQ(s.m_bIsShot, 1);
  }
}

// With the flag off the record's faction 6 is used; with it on the user's faction 1 replaces it,
// in the shot's copy of the record as well, so later readers of either field agree.
TEST_F(LaunchTest, SameFactionAndOwner) {
  cEdShot r = MakeShot(20);
  r.m_cFaction = 6;
  r.m_bSameFaction = 0;
  EXPECT_EQ(Launch(*m_lpUser, r, 2, 0).m_nFaction, 6);
  r.m_bSameFaction = 1;
  cShot& s = Launch(*m_lpUser, r, 2, 0);
  EXPECT_EQ(s.m_nFaction, 1);
  EXPECT_EQ(s.m_Rec.m_cFaction, 1);
  EXPECT_EQ(s.m_nOwnerId, 2);
  EXPECT_EQ(s.m_nOperation, 1);
}

// Range 1 hbl with a 16-dot body leaves no distance: a slow shot flies one frame (S steps)
// at its speed, a fast one stands that frame; then it ends, or rests for good.
TEST_F(LaunchTest, ARangeNoLongerThanTheBody) {
  SetLevel(12);  // S = 2, 30 dots a step at most
  const struct {
    int nSpeed, bKeep;
    double dMoved;
    bool bEnds;
  } rows[] = {{10, 0, 1.0, true}, {160, 0, 16.0, true}, {200, 0, 0.0, true}, {200, 1, 0.0, false},
              {10, 1, 1.0, false}};
  for (const auto& c : rows) {
    SCOPED_TRACE(testing::Message() << c.nSpeed << " keep " << c.bKeep);
    // Each row starts from an empty list, because the size checks below count the shots of this
    // row alone.
    m_List.clear();
    cEdShot r = MakeShot(c.nSpeed);
    r.m_bRangeOn = 1;
    r.m_bKeepAtEnd = static_cast<int8_t>(c.bKeep);
    cShot& s = Launch(*m_lpUser, r, c.nSpeed * 0.1, 0, 600, 600, 1);
    EXPECT_EQ(s.m_nRange, 2);
    StepShots(0);
    StepShots(0);
    // Stops here if the shot is already gone, since front() on an empty list is undefined.
    ASSERT_EQ(m_List.size(), 1u);
    EXPECT_DOUBLE_EQ(m_List.front().m_dX - 600, c.dMoved);
    // Ten further steps are well past the two-step range, so a kept shot must still be at the same
    // place and the others must have left.
    for (int i = 0; i < 10; ++i) StepShots(0);
    EXPECT_EQ(m_List.empty(), c.bEnds);
    if (!c.bEnds) {
      EXPECT_DOUBLE_EQ(m_List.front().m_dX - 600, c.dMoved);
    }
  }
}

// Two half-blocks are 32 dots; less the 16-dot body, 16 remain, flown as 8 in each of two steps.
// On the diagonal the wanted 8 and 8 show that the distance is shared between the axes by their
// sum, not measured along the path.
TEST_F(LaunchTest, AShotFasterThanItsRangeIsSlowedToCoverItInOneFrame) {
  SetLevel(12);  // S = 2
  const double d = 40 * 0.7071067811865476;
  const struct {
    double vx, vy, wantX, wantY;
  } rows[] = {{40, 0, 16, 0}, {d, d, 8, 8}, {0, -40, 0, -16}};
  for (const auto& c : rows) {
    m_List.clear();
    cEdShot r = MakeShot(400);
    r.m_bRangeOn = 1;
    cShot& s = Launch(*m_lpUser, r, c.vx, c.vy, 600, 600, 2);
    EXPECT_EQ(s.m_nRange, 2);
    StepShots(0);
    StepShots(0);
    ASSERT_EQ(m_List.size(), 1u);
    EXPECT_NEAR(m_List.front().m_dX - 600, c.wantX, 1e-9);
    EXPECT_NEAR(m_List.front().m_dY - 600, c.wantY, 1e-9);
    // The range of two steps is used up, so the third step removes the shot.
    StepShots(0);
    EXPECT_TRUE(m_List.empty());
  }
}

// The gain of 0.05 a step is split by the direction of launch: (3, 4) has length 5, giving 0.05 x
// 3 / 5 = 0.03 and 0.05 x 4 / 5 = 0.04. A shot launched at rest has no direction and gets no push,
// which also keeps a division by zero out. The addend per clone does not show in these values.
TEST_F(LaunchTest, AccelerationIsSplitAlongTheLaunchVelocity) {
  cEdShot r = MakeShot(20);
  r.m_bAccelOn = 1;
  r.m_sAccel = 30;
  r.m_sAccelPerClone = 6;
  // 30 tenths: 3 dots a frame gained per second; S = 1, so 3 / 60 a step along the launch.
  const struct {
    double vx, vy, ax, ay;
  } rows[] = {{3, 4, 0.03, 0.04}, {-2, 0, -0.05, 0}, {0, 5, 0, 0.05}, {0, 0, 0, 0}};
  for (const auto& c : rows) {
    cShot& s = Launch(*m_lpUser, r, c.vx, c.vy);
    EXPECT_NEAR(s.m_dPushX, c.ax, 1e-15);
    EXPECT_NEAR(s.m_dPushY, c.ay, 1e-15);
    EXPECT_EQ(s.m_bAccelOn, 1);
  }
}

class SwordTest : public LaunchTest {
 protected:
  // The two frames differ in size and source position, so a test can tell from a width or a blit
  // which one was used.
  void SetUp() override {
    LaunchTest::SetUp();
    Database.m_vSwordType.Reset(2);
    for (int t = 0; t < 2; ++t) {
      auto& v = Database.m_vSwordType[t].m_vPos;
      v.Reset(2);
      v[0].m_nWidth = 20, v[0].m_nHeight = 10, v[0].m_nSrcX = 40, v[0].m_nSrcY = 8, v[0].m_nTime = 1;
      v[1].m_nWidth = 30, v[1].m_nHeight = 12, v[1].m_nSrcX = 70, v[1].m_nSrcY = 0, v[1].m_nTime = 1;
    }
  }
  // Launches straight into m_List and takes the next object id, as the scene's own launch does.
  // The sword is copied into the list, so the reference returned is to the list's element and not
  // to the local one.
  cShot& Sword(int nType, int nGiant) {
    cEdShot r = MakeShot(0, nType);
    r.m_cEnlargement = static_cast<int8_t>(nGiant);
    SHOTLAUNCH l;
    cShot s;
    s.Launch(*m_lpScene, m_lpScene->m_nNextObjectId++, *m_lpUser, CMD_SWORD, r, l);
    m_List.push_back(s);
    return m_List.back();
  }
};

TEST_F(SwordTest, BoxesComeFromTheFirstFrame) {
  for (int g = 1; g <= 2; ++g) {
    cShot& s = Sword(1, g);
    EXPECT_EQ(s.m_bIsShot, 0);
    EXPECT_EQ(s.m_nWidth, 20 * g);
    EXPECT_EQ(s.m_nHeight, 10 * g);
    EXPECT_EQ(s.m_nHitW, 20 * g);
    EXPECT_EQ(s.m_nHitH, 10 * g);
    EXPECT_EQ(s.m_nHitOffX, 0);
    EXPECT_EQ(s.m_nDrawOffX, 0);
  }
}

// The user at screen (300, 200), 32 x 32, view at (320, 320): its box is stage (620, 520)
// to (651, 551).
TEST_F(SwordTest, PositionsByKindAndMirroredOffsets) {
  const struct {
    int nKind, nFacing, bMirrorX, nOffX, nOffY;
    double x, y;
    int nSwordFacing;
  } rows[] = {
      {0, 0, 1, 0, 0, 600, 531, 0},   {0, 1, 1, 0, 0, 652, 531, 1},  {1, 0, 1, 0, 0, 652, 531, 1},
      {1, 1, 1, 0, 0, 600, 531, 0},   {2, 0, 1, 0, 0, 626, 510, 0},  {3, 1, 1, 0, 0, 626, 552, 1},
      {0, 1, 1, 4, 3, 648, 534, 1},   {0, 1, 0, 4, 3, 656, 534, 1},  {0, 0, 1, 4, 3, 604, 534, 0},
  };
  for (const auto& c : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " facing " << c.nFacing << " mirror " << c.bMirrorX);
    // Changes the shared frame in place, so each row must set all four fields or it would inherit
    // those of the row before.
    auto& f = Database.m_vSwordType[0].m_vPos[0];
    f.m_nDir = c.nKind;
    f.m_bMirrorX = c.bMirrorX;
    f.m_nX = c.nOffX;
    f.m_nY = c.nOffY;
    m_lpUser->m_nFacing = c.nFacing;
    m_List.clear();
    cShot& s = Sword(0, 1);
    // The position is read after one step. The 20 x 10 sword of kind 0 facing left stands at 620 -
    // 20 = 600 and 520 + 16 - 5 = 531. Kind 1 swaps the side and the facing, kind 2 sits above the
    // user and kind 3 below. The x offset 4 is subtracted when facing right with mirroring (652 -
    // 4 = 648) and added otherwise; the y offset is never mirrored.
    EXPECT_EQ(s.StepSword(*m_lpScene), 0);
    EXPECT_EQ(s.m_dX, c.x);
    EXPECT_EQ(s.m_dY, c.y);
    EXPECT_EQ(s.m_nFacing, c.nSwordFacing);
  }
}

// StepSword returns 0 while the sword lives and 1 when it ends. Frame 0 covers steps 1 to 6 and
// frame 1 steps 7 to 13, so the fourteenth call ends it.
TEST_F(SwordTest, FramesLastTheirTimeAndTheLastOneEnds) {
  cShot& s = Sword(0, 1);  // S = 1: 6 steps a tenth, shown while the count is 6 or less
  int nSteps = 0;
  std::vector<int> frames;
  // The limit of 100 keeps a sword that never ends from hanging the test.
  while (s.StepSword(*m_lpScene) == 0 && nSteps < 100) {
    ++nSteps;
    frames.push_back(s.m_nSwordFrame);
  }
  EXPECT_EQ(nSteps, 13);
  EXPECT_EQ(frames[5], 0);
  EXPECT_EQ(frames[6], 1);
  EXPECT_EQ(s.m_nWidth, 30);  // the second frame's size from its first step
  // Without its user the sword ends.
  cShot& t = Sword(0, 1);
  t.m_nOwnerId = 99;
  EXPECT_EQ(t.StepSword(*m_lpScene), 1);
}

// LaunchSword puts the sword in the scene's live list, not in m_List, and takes its id from the
// scene's counter: 5 is used and 6 is left for the next object.
TEST_F(SwordTest, TheSwordCommandsSwordJoinsTheScenesList) {
  cEdShot r = MakeShot(0, 1);
  r.m_cEnlargement = 2;
  m_lpScene->m_nNextObjectId = 5;
  LaunchSword(*m_lpScene, *m_lpUser, r, 20, 10);
  ASSERT_EQ(m_lpScene->Live().Shots().size(), 1u);
  const cShot& s = m_lpScene->Live().Shots().front();
  EXPECT_EQ(s.m_nId, 5);
  EXPECT_EQ(m_lpScene->m_nNextObjectId, 6);
  EXPECT_EQ(s.IsSword(), 1);
  EXPECT_EQ(s.m_nWidth, 40);
  EXPECT_EQ(s.m_nOwnerId, 2);
}

class ShotDrawTest : public SwordTest {
 protected:
  // The recorder is reset after the base set-up, so calls made there do not count. The surface
  // names appear in the recorded text and so show which surface a sword was drawn from.
  void SetUp() override {
    SwordTest::SetUp();
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    DDResizeSurfaceVector(&SwordSurfaces, 8);
    for (int i = 0; i < 8; ++i) DDSurfaceVectorAt(&SwordSurfaces, i)->strName = "sword" + std::to_string(i);
  }
  // Undoes the set-up in reverse order, so no surface or recorded call reaches the next test.
  void TearDown() override {
    DDResizeSurfaceVector(&SwordSurfaces, 0);
    nullplatform::ResetSurfaces();
    nullplatform::ResetRecorder();
    SwordTest::TearDown();
  }
};

// Stage 600 less the view's 320 gives screen 280. Left-facing shots read table20 and right-facing
// ones table21, except that a stretched right-facing shot reads table39 on back end 0. Factor 2
// stretches the 16-dot cell to 32.
TEST_F(ShotDrawTest, TheShotsCellAndImage) {
  const struct {
    int nGraphic, nFacing, nGiant, nBackEnd;
    const char* lpWant;
  } rows[] = {
      {0, 0, 1, 1, "DDBltFast(back,280,280,16,16,table20,0,0,1)"},
      {31, 1, 1, 1, "DDBltFast(back,280,280,16,16,table21,32,16,1)"},
      {65, 0, 1, 1, "DDBltFast(back,280,280,16,16,table20,64,80,1)"},
      {31, 1, 2, 1, "DDBltStretch(back,280,280,32,32,table21,32,16,16,16,1)"},
      {31, 1, 2, 0, "DDBltStretch(back,280,280,32,32,table39,32,16,16,16,1)"},
      {31, 0, 1, 0, "DDBltFast(back,280,280,16,16,table20,32,16,1)"},
  };
  for (const auto& c : rows) {
    nullplatform::ResetRecorder();
    nullplatform::Recorder().Display.nBackEnd = c.nBackEnd;
    cEdShot r = MakeShot(20);
    r.m_sGraphic = static_cast<int16_t>(c.nGraphic);
    r.m_cEnlargement = static_cast<int8_t>(c.nGiant);
    cShot& s = Launch(*m_lpUser, r, c.nFacing ? 1 : -1, 0, 600, 600);
    s.UpdateScreenRect(*m_lpScene);
    s.Draw(&sdBackBuffer, 1);
    // Comparing with a list of one string also proves that nothing else was blitted.
    EXPECT_EQ(CallsStartingWith("DDBlt"), std::vector<std::string>{c.lpWant}) << c.nGraphic;
  }
}

// A draw with second argument 0 advances the animation: seven draws show the first cell and the
// eighth the next. The ninth passes 1 and repeats the same cell.
TEST_F(ShotDrawTest, TheAnimationAdvancesOncePerDrawnFrame) {
  cEdShot r = MakeShot(20);
  r.m_sGraphic = 31;
  cShot& s = Launch(*m_lpUser, r, -1, 0, 600, 600);
  s.UpdateScreenRect(*m_lpScene);
  for (int i = 0; i < 8; ++i) s.Draw(&sdBackBuffer, 0);
  s.Draw(&sdBackBuffer, 1);
  const auto blits = CallsStartingWith("DDBltFast");
  ASSERT_EQ(blits.size(), 9u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(blits[i], "DDBltFast(back,280,280,16,16,table20,32,16,1)") << i;
  // Value 1 of the shot sequence: the cell at (48, 16).
  EXPECT_EQ(blits[7], "DDBltFast(back,280,280,16,16,table20,48,16,1)");
  EXPECT_EQ(blits[8], blits[7]);
}

TEST_F(ShotDrawTest, ATransparentShotIsNotDrawnButStillHitsBlocks) {
  cEdShot r = MakeShot(20);
  r.m_bTransparent = 1;
  cShot& s = Launch(*m_lpUser, r, 1, 0, 600, 600);
  s.UpdateScreenRect(*m_lpScene);
  s.Draw(&sdBackBuffer, 0);
  EXPECT_TRUE(CallsStartingWith("DDBlt").empty());
  EXPECT_EQ(s.HitsBlock(*m_lpScene), 0);
  // 600 / 32 is 18, the cell from 576 to 607, which holds the shot's top-left corner.
  Block(600 / 32, 600 / 32);
  EXPECT_EQ(s.HitsBlock(*m_lpScene), 1);
}

// The screen x is 300 + 32 = 332 at either size, while y follows the scaled height: 216 - 5 = 211
// plain and 216 - 10 = 206 doubled. The source stays 20 x 10 at (40, 8), but the stretched sword
// reads surface 7 instead of 5.
TEST_F(ShotDrawTest, SwordFramesPlainAndStretched) {
  m_lpUser->m_nFacing = 1;
  for (int g = 1; g <= 2; ++g) {
    nullplatform::ResetRecorder();
    m_List.clear();
    cShot& s = Sword(1, g);
    ASSERT_EQ(s.StepSword(*m_lpScene), 0);
    s.UpdateScreenRect(*m_lpScene);
    s.Draw(&sdBackBuffer, 0);
    // In front of the user facing right: screen x 332, centred on y 216.
    const std::string want = g == 1 ? "DDBltFast(back,332,211,20,10,sword5,40,8,1)"
                                    : "DDBltStretch(back,332,206,40,20,sword7,40,8,20,10,1)";
    EXPECT_EQ(CallsStartingWith("DDBlt"), std::vector<std::string>{want});
  }
}

}  // namespace
}  // namespace play_test
