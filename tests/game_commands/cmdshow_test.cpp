// Messages, effects, pictures, backgrounds, sounds, music and code.
#include "tests/game_commands/cmd_fixture.h"

#include "model/behaviour_command.h"
#include "game/data/sequences.h"
#include "model/database_set.h"
#include "game/seam/surfacedef.h"
#include "tests/support/boxroute.h"

namespace play_test {
namespace {

class ShowTest : public CommandTest {
 protected:
  // A message held until the key, with a pause.
  static cEdCommand KeyMessage(const char* lpText) {
    // Parameter 6 is the mode (0 waits for the key), 7 the time in tenths of a second and 8 the
    // pause. The time of 30 has no effect here, as the key ends the message.
    cEdCommand m = WithParams(CMD_MESSAGE, {0, 0, 0, 0, 0, 1, 0, 30, 1, 0});
    m.m_strText.Set(lpText);
    return m;
  }
};

TEST_F(ShowTest, TwoPausingMessagesContinueOneConversation) {
  cChara& c = WithFlow({KeyMessage("a"), KeyMessage("b")});
  Frame(c);
  Frame(c);
  // Each message takes a step of its own, hence two frames and two pauses.
  ASSERT_EQ(2u, m_lpProgram->Pauses.size());
  for (const auto& p : m_lpProgram->Pauses) {
    EXPECT_EQ(PAUSE_MESSAGE, p.nKind);
    EXPECT_EQ(1, p.bKeyWait);
    EXPECT_EQ(0, p.nCount);
    EXPECT_EQ(1, p.nMessages);  // its own window, taken off afterwards
  }
  // Only the first message of a conversation has frames left to open its window. The second finds
  // it open, and the sound is requested once for both.
  EXPECT_EQ(10, m_lpProgram->Pauses[0].nFramesLeft);  // chain 0 opens
  EXPECT_EQ(0, m_lpProgram->Pauses[1].nFramesLeft);   // chain 1
  EXPECT_EQ(1u, nullplatform::CallsStartingWith("RequestSound(11)").size());
  EXPECT_TRUE(m_lpScene->Live().Messages().empty());
  // The surface must go together with the window, or surfaces would pile up over a conversation.
  EXPECT_TRUE(MessageSurfaces.empty());
}

TEST_F(ShowTest, MessageModesAndTheirPauses) {
  struct {
    int nMode, bPause;
    size_t nPauses;
    int bKeyWait, nCount;
    // A timed pause counts 7 tenths x 6 = 42 frames, a key pause counts none. A message that
    // pauses takes its window off afterwards; one that does not pause leaves it in the list.
    size_t nLeft;  // windows left in the list
  } cases[] = {{2, 1, 1, 0, 42, 0}, {2, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 1, 1, 1, 0, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.nMode * 10 + k.bPause);
    m_lpProgram->Pauses.clear();
    m_lpScene->Live().Messages().clear();
    cChara& c = AddChara(MakeChara());
    Run(c, WithParams(CMD_MESSAGE, {4, 0, 0, 0, 0, 1, k.nMode, 7, k.bPause, 0}));
    ASSERT_EQ(k.nPauses, m_lpProgram->Pauses.size());
    if (k.nPauses) {
      EXPECT_EQ(k.bKeyWait, m_lpProgram->Pauses[0].bKeyWait);
      EXPECT_EQ(k.nCount, m_lpProgram->Pauses[0].nCount);
    }
    EXPECT_EQ(k.nLeft, m_lpScene->Live().Messages().size());
  }
  // Nothing is shown while the game is closing.
  m_lpScene->Live().Messages().clear();
  // The same timed message without a pause left one window in the table above, so the empty list
  // here comes from the quit flag alone.
  m_lpScene->m_bQuit = 1;
  Run(AddChara(MakeChara()), WithParams(CMD_MESSAGE, {0, 0, 0, 0, 0, 1, 2, 7, 0, 0}));
  EXPECT_TRUE(m_lpScene->Live().Messages().empty());
}

TEST_F(ShowTest, PlaceObjectByPosition) {
  // A scroll other than zero on both axes, so that a position which leaves it out or mixes up the
  // axes gives a wrong number.
  m_lpScene->m_Scroll[0].MoveTo(400);
  m_lpScene->m_Scroll[1].MoveTo(96);
  cPlayer& hero = AddHero(MakeChara());
  hero.m_nScrLeft = 100;
  hero.m_nScrTop = 50;
  hero.m_nDrawW = hero.m_nDrawH = 32;
  cChara& c = AddChara(MakeChara());
  c.m_nScrLeft = 10;
  c.m_nScrTop = 20;
  c.m_nDrawW = 64;
  c.m_nDrawH = 32;
  // Position 0 centres on the 640 x 480 screen: width 32 gives 320 - 16 = 304, and an odd 7 is
  // halved to 3. Position 1 centres on the character (10 + 64 / 2 - 8) and 2 on the hero. Position
  // 3 takes a block of the screen, 2 x 32 = 64 plus the scroll. Position 4 takes a block of the
  // stage, so it adds the margin of 10 blocks and no scroll: 12 x 32 = 384. The offsets are added
  // last.
  struct {
    int nPosition, w, h, bx, by, ox, oy;
    double x, y;
  } cases[] = {
      {0, Magnify(64, 50), Magnify(32, 50), 3, 3, 5, -7, 400 + 304 + 5, 96 + 232 - 7},
      {0, 7, 5, 0, 0, 0, 0, 400 + 320 - 3, 96 + 240 - 2},
      {1, 16, 16, 0, 0, 1, 2, 1 + (10 + 32 + 400 - 8), 2 + (20 + 16 + 96 - 8)},
      {2, 16, 16, 0, 0, 0, 0, 100 + 16 + 400 - 8, 50 + 16 + 96 - 8},
      {3, 16, 16, 2, 3, 1, 1, 400 + 64 + 1, 96 + 96 + 1},
      {4, 16, 16, 2, 3, 1, 1, (2 + 10) * 32 + 1, (3 + 10) * 32 + 1},
  };
  for (const auto& k : cases) {
    const PLAYPOINT p = PlaceObject(*StageScene, k.w, k.h, c, k.nPosition, k.bx, k.by, k.ox, k.oy);
    EXPECT_DOUBLE_EQ(k.x, p.x) << k.nPosition;
    EXPECT_DOUBLE_EQ(k.y, p.y) << k.nPosition;
  }
  EXPECT_EQ(2, Magnify(3, 50));   // 1.5 rounds away from zero
  // 1.49 rounds down to 1, just under the half.
  EXPECT_EQ(1, Magnify(1, 149));
  EXPECT_EQ(640, Magnify(64, 1000));
}

TEST_F(ShowTest, EffectsAreMagnifiedPlacedAndMayHoldTheGame) {
  cEdEffect e;
  e.m_nWidth = 64;
  e.m_nHeight = 32;
  cEdEffectFrame f1, f2;
  f1.m_nTime = 2;
  f2.m_nTime = 3;
  e.m_vFrame = {f1, f2};
  Database.m_vEffect.push_back(e);
  const int n = Database.m_vEffect.Size() - 1;
  // The table needs a place for the new effect's number, hence n + 1 entries.
  EffectSequenceTable.Reset(n + 1);
  cChara& c = AddChara(MakeChara());
  Run(c, WithParams(CMD_RUN_EFFECT, {n, 0, 0, 0, 4, 6, 50, 0}));
  ASSERT_EQ(1u, m_lpScene->Live().Effects().size());
  const cEffectObject& o = m_lpScene->Live().Effects().back();
  EXPECT_EQ(32, o.m_nWidth);
  EXPECT_EQ(16, o.m_nHeight);
  // 320 is the scroll at the start, the margin of 10 blocks x 32. The effect is centred by its
  // size after magnifying: 320 - 32 / 2 = 304, and 240 - 16 / 2 = 232 below.
  EXPECT_DOUBLE_EQ(320 + 304 + 4, o.m_dX);
  EXPECT_DOUBLE_EQ(320 + 232 + 6, o.m_dY);
  EXPECT_TRUE(m_lpProgram->Pauses.empty());
  Run(c, WithParams(CMD_RUN_EFFECT, {n, 0, 0, 0, 0, 0, 100, 1}));
  ASSERT_EQ(1u, m_lpProgram->Pauses.size());
  EXPECT_EQ(PAUSE_EFFECT, m_lpProgram->Pauses[0].nKind);
  EXPECT_EQ(30, m_lpProgram->Pauses[0].nCount);  // (2 + 3) x 6 frames
  // Effect 0 is no effect but the request to remove the running ones.
  Run(c, WithParams(CMD_RUN_EFFECT, {0}));
  EXPECT_TRUE(m_lpScene->Live().Effects().empty());
  EffectSequenceTable.clear();
}

TEST_F(ShowTest, PicturesLoadPlaceAndClear) {
  cEdPicture pic;
  pic.m_strFile.Set("pic.bmp");
  cEdPicture missing;
  missing.m_strFile.Set("gone.bmp");
  // Entry 0 stays empty because picture number 0 means "remove all", so the usable numbers here
  // are 1 and 2.
  Database.m_vPicture = {cEdPicture(), pic, missing};
  nullplatform::SurfaceAnswers().nFileWidth = 100;
  nullplatform::SurfaceAnswers().nFileHeight = 40;
  nullplatform::SurfaceAnswers().MissingFiles = {"gone.bmp"};
  cChara& c = AddChara(MakeChara());
  Run(c, WithParams(CMD_SHOW_PICTURE, {1, 3, 1, 1, 0, 0, 1, 50, 1, 0, 0}));
  ASSERT_EQ(1u, m_lpScene->Live().Pictures().size());
  EXPECT_EQ(1u, PictureSurfaces.size());
  const cPictureObject& o = m_lpScene->Live().Pictures().back();
  // The 100 x 40 file at 50 percent.
  EXPECT_EQ(50, o.m_nWidth);
  EXPECT_EQ(20, o.m_nHeight);
  // Block 1 of the screen is 32 pixels past the scroll of 320.
  EXPECT_DOUBLE_EQ(320 + 32, o.m_dX);
  EXPECT_EQ(1, o.m_bInFront);

  // A pausing picture is shown during the pause only.
  Run(c, WithParams(CMD_SHOW_PICTURE, {1, 0, 0, 0, 0, 0, 0, 100, 2, 5, 1}));
  ASSERT_EQ(1u, m_lpProgram->Pauses.size());
  EXPECT_EQ(PAUSE_PICTURE, m_lpProgram->Pauses[0].nKind);
  // 5 tenths x 6 frames.
  EXPECT_EQ(30, m_lpProgram->Pauses[0].nCount);
  // The earlier picture and the pausing one. Afterwards the pausing one is gone with its surface
  // and its surface definition, and the earlier one is untouched.
  EXPECT_EQ(2, m_lpProgram->Pauses[0].nPictures);
  EXPECT_EQ(1u, m_lpScene->Live().Pictures().size());
  EXPECT_EQ(1u, PictureSurfaces.size());
  EXPECT_EQ(1u, PictureSurfaceDefs.size());

  // A missing file: one box, the line logged, the close; nothing added.
  Run(c, WithParams(CMD_SHOW_PICTURE, {2, 0, 0, 0, 0, 0, 0, 100, 1, 0, 0}));
  EXPECT_EQ(std::vector<std::string>{"エラー|gone.bmp 読み込み失敗！"}, m_Report.Boxes());
  EXPECT_TRUE(m_Report.HasLineContaining("gone.bmp 読み込み失敗！"));
  EXPECT_EQ(1, m_Report.CloseCalls());
  EXPECT_EQ(1u, m_lpScene->Live().Pictures().size());
  EXPECT_EQ(1u, PictureSurfaces.size());

  // Picture 0 removes every picture and its surface.
  Run(c, WithParams(CMD_SHOW_PICTURE, {0}));
  EXPECT_TRUE(m_lpScene->Live().Pictures().empty());
  EXPECT_TRUE(PictureSurfaces.empty());
  EXPECT_TRUE(PictureSurfaceDefs.empty());
}

// The box of a missing picture is the error box, owned by the active window; over a
// full-screen display it takes the display's route, where the player sees it.
TEST_F(ShowTest, AMissingPictureShowsTheErrorBoxOverAFullScreenDisplayToo) {
  cEdPicture missing;
  missing.m_strFile.Set("gone.bmp");
  Database.m_vPicture = {cEdPicture(), missing};
  nullplatform::SurfaceAnswers().MissingFiles = {"gone.bmp"};
  cChara& c = AddChara(MakeChara());
  const cEdCommand show = WithParams(CMD_SHOW_PICTURE, {1, 0, 0, 0, 0, 0, 0, 100, 1, 0, 0});
  {
    // Each capture lives only in its own block, so the two runs of the same command are seen by
    // different routes.
    testing_support::BoxRouteCapture route;
    Run(c, show);
    EXPECT_EQ(std::vector<std::string>{"エラー|gone.bmp 読み込み失敗！"}, route.Boxes());
  }
  {
    testing_support::ErrorBoxCapture errors;
    Run(c, show);
    EXPECT_EQ(std::vector<std::string>{"gone.bmp 読み込み失敗！"}, errors.Boxes());
  }
  // Neither box reached the ordinary message box, yet each run still asked for the close.
  EXPECT_TRUE(m_Report.Boxes().empty());
  EXPECT_EQ(2, m_Report.CloseCalls());
  EXPECT_TRUE(m_lpScene->Live().Pictures().empty());
}

// A picture's name longer than a path may be is no file: cut to fit, "x...x.bmpx.bmp" would
// show "x...x.bmp", another picture.
TEST_F(ShowTest, APictureNameLongerThanAPathIsNeverCutIntoAnother) {
  // The part up to the first ".bmp" has DD_PATH_SIZE - 1 characters, the longest name that fits
  // with its terminator. A plain cut would therefore end exactly on a valid picture name. No file
  // is listed as missing here, so the failure comes from the length.
  const std::string name = std::string(DD_PATH_SIZE - 1 - 4, 'x') + ".bmp" + "x.bmp";
  cEdPicture longName;
  longName.m_strFile.Set(name.c_str());
  Database.m_vPicture = {cEdPicture(), longName};
  cChara& c = AddChara(MakeChara());
  Run(c, WithParams(CMD_SHOW_PICTURE, {1, 0, 0, 0, 0, 0, 0, 100, 1, 0, 0}));
  EXPECT_EQ(std::vector<std::string>{"エラー|" + name + " 読み込み失敗！"}, m_Report.Boxes());
  EXPECT_EQ(1, m_Report.CloseCalls());
  EXPECT_TRUE(m_lpScene->Live().Pictures().empty());
  EXPECT_TRUE(PictureSurfaces.empty());
}

TEST_F(ShowTest, BackgroundsSoundMusicColourAndCode) {
  // One flag per background, while the command counts from 1: numbers 0 and 3 lie outside and
  // change nothing. Operation 0 shows, 1 hides and 2 toggles. The rows build on each other, so
  // their order matters: {1, 0} becomes {1, 1}, {0, 1}, {1, 1} and then {1, 0} again.
  m_lpScene->m_vBackShown = {1, 0};
  cChara& c = AddChara(MakeChara());
  struct {
    int nBack, nOp;
    std::vector<int32_t> shown;
  } backs[] = {{0, 0, {1, 0}}, {3, 0, {1, 0}}, {2, 0, {1, 1}}, {1, 1, {0, 1}}, {1, 2, {1, 1}}, {2, 2, {1, 0}}};
  for (const auto& k : backs) {
    Run(c, WithParams(CMD_CHANGE_BACK, {k.nBack, k.nOp}));
    EXPECT_EQ(k.shown, m_lpScene->m_vBackShown) << k.nBack << " " << k.nOp;
  }
  nullplatform::ResetRecorder();
  // Cleared first, so that the 1 found afterwards must come from the command's second parameter.
  StoryData.m_bBgmLoop = 0;
  Run(c, WithParams(CMD_PLAY_BGM, {7, 1}));
  EXPECT_EQ(std::vector<std::string>{"RequestMusic(4,7)"}, nullplatform::CallsStartingWith("RequestMusic"));
  EXPECT_EQ(1, StoryData.m_bBgmLoop);
  Run(c, WithParams(CMD_SCREEN_COLOUR, {255, 0, 0, 40, 0, 5, 0, 1}));
  const cScreenColour& colour = m_lpScene->m_ScreenColour;
  EXPECT_EQ(1, colour.bActive);
  EXPECT_EQ(255, colour.byRed);
  EXPECT_EQ(40, colour.nStrength);
  EXPECT_EQ(30, colour.nFrames);  // 5 tenths
  EXPECT_EQ(1, colour.nFlashCount);

  // Of the three runs only the first is heard: off screen but not muted. The second is muted off
  // screen, and the third has sound 0, which requests nothing even on screen. Sound 3 is requested
  // as 19, that is 16 higher.
  c.m_bOnScreen = 0;
  cEdCommand sound = WithParams(CMD_PLAY_SOUND, {3});
  sound.m_bSoundOnScreen = 0;
  Run(c, sound);
  sound.m_bSoundOnScreen = 1;  // muted off screen
  Run(c, sound);
  c.m_bOnScreen = 1;
  Run(c, WithParams(CMD_PLAY_SOUND, {0}));
  EXPECT_EQ(std::vector<std::string>{"RequestSound(19)"}, nullplatform::CallsStartingWith("RequestSound"));

  cEdCommand code = MakeCommand(CMD_RUN_CODE);
  // C3 names the common variable with index 3.
  code.m_strText.Set("C3 = 41 + 1");
  Run(c, code);
  EXPECT_EQ(42, m_vCommon[3]);
}

TEST_F(ShowTest, GraphicAnimationAndEffectRunners) {
  cChara& c = AddChara(MakeChara());
  Run(c, WithParams(CMD_CHANGE_GRAPHIC, {2, 17, 3}));
  EXPECT_EQ(2, c.m_Def.m_cGraphicSrc);
  EXPECT_EQ(17, c.m_Def.m_sGraphic);
  // The graphic in use must change along with the definition, or the character would keep its old
  // picture.
  EXPECT_EQ(17, c.m_nGraphic);
  EXPECT_EQ(3, c.m_Def.m_sGraphicOffset);

  cEdAnime a;
  cEdAnimeFrame fr;
  fr.m_nTime = 2;
  a.m_vFrame = {fr, fr};
  Database.m_vAnime.push_back(a);
  const int nAnime = Database.m_vAnime.Size() - 1;
  // Run in a flow and not through Run, because the entry must carry the serial of the flow that
  // started it.
  cChara& f = WithFlow({WithParams(CMD_RUN_ANIME, {nAnime})});
  c.m_Schedule.clear();
  Frame(f);
  ASSERT_FALSE(f.m_Schedule.empty());
  EXPECT_EQ(f.m_vFlows[0].m_nSerial, f.m_Schedule.front().nSerial);
  // Two frames of 2 tenths each: (2 + 2) x 6 = 24.
  EXPECT_EQ(24, f.m_Schedule.front().nCount);
}

}  // namespace
}  // namespace play_test
