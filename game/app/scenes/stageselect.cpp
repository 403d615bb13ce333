/*
 * Runs the challenge world list on top of one full-screen work picture that is drawn once and then
 * copied to the back buffer each frame. Init restores the cursor and scroll kept in SceneManager,
 * picks the world under the cursor and draws the picture; Select redraws it when a direction or
 * ranking button changes what it shows. The counts from Recount feed both the cursor move and the
 * drawing, so they are refreshed around each MoveList call. Starting a world loads its stage file
 * first, then fills StoryData from the loaded path and leaves for the stage.
 */
#include "game/app/scenes/stageselect.h"

#include <algorithm>
#include <cstdio>

#include "common/hooks.h"
#include "common/report.h"
#include "game/app/palette.h"
#include "game/app/scenemanager.h"
#include "game/app/scenes/scenecommon.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/data/systemdata.h"
#include "game/play/draw/imagesource.h"
#include "game/play/input/input.h"
#include "game/seam/graphics.h"
#include "game/seam/program.h"
#include "game/seam/surfaces.h"
#include "game/seam/text.h"
#include "model/project_paths.h"

namespace {
enum { RANK_X = 292, RANK_Y = 108 };
enum { TEXT_WORLD = 0, TEXT_HIGH = 3 };
}  // namespace

// Call it after a successful load: the path comes from LoadedStagePath, not from the name that was
// asked for, and the two can differ because the load searches numbered files.
void StartChallengeStage(int nWorld) {
  StoryData.SetStageFile(LoadedStagePath.GetStr());
  StoryData.m_nStageNo = nWorld;
  StoryData.m_nSeriesNo = 1;
  SetStartLives(GAME_CHALLENGE);
  StoryData.m_bSeries = 1;
}

std::string ChallengeWorldFile(int nWorld) {
  char name[MAX_PATH];
  // World 3 gives "03-1" and world 12 gives "12-1" between the stage path and the extension; the
  // number is one-based.
  FormatBounded(name, sizeof name, "%s%02d-1.%s", ProjectPaths[PP_STAGE_C], nWorld, ProjectExtensions[EXT_STAGE]);
  return name;
}

cStageSelectScene::cStageSelectScene() : cScene(SCENE_STAGESELECT) {
  SetHandlers({[this] { Select(); }});
}

cStageSelectScene::~cStageSelectScene() {
  ReleaseSceneSurfaces(StageSelectSurfaces);
  ReleaseSceneImages();
}

void cStageSelectScene::Run() { RunMenu(Input.At(0), BUTTON_1 | BUTTON_2 | BUTTON_3 | BUTTON_4); }

void cStageSelectScene::Recount() {
  m_nWorlds = SystemData.m_bChallengeAllWorlds ? SystemData.m_nChallengeWorlds : StoryData.m_nOpenWorlds;
  m_nWorlds = std::max(0, m_nWorlds);
  // Rows left below the scroll position, capped at ten: 13 worlds with m_nFirst 5 show 8 rows. A
  // scroll position past the end gives 0 instead of a negative count.
  m_nShown = std::max(0, std::min(m_nWorlds - m_nFirst, static_cast<int>(SELECT_ROWS_SHOWN)));
}

// Takes a one-based world number. The stage file is set first because the ranking is looked up by
// the path now held in StoryData.
void cStageSelectScene::ChooseWorld(int nWorld) {
  StoryData.SetStageFile(ChallengeWorldFile(nWorld).c_str());
  if (SceneManager.m_bRanking) LoadRanking(RankingSet, SceneManager.m_nGameMode, StoryData.m_strStage.GetStr());
}

void cStageSelectScene::Init() {
  Program().Music(MUSIC_STAGESELECT, 0);
  if (!CreateSceneSurfaces(StageSelectSurfaces)) return;
  Cursor.Reset();
  m_nFirst = SceneManager.m_nSelectStage;
  // MoveList needs the row counts as arguments and gets m_nFirst by pointer, so the counts are
  // taken before it and again after it, when the scroll position may have changed.
  Recount();
  Cursor.Top()->nValue[1] = SceneManager.m_nSelectWorld;
  Cursor.MoveList(0, 1, &m_nFirst, SELECT_ROW_Y, SELECT_ROW, SELECT_ROW_X, m_nShown, m_nWorlds, 0);
  Recount();
  // nValue[1] is the zero-based index in the whole list, not the row on screen, so adding 1 gives
  // the world number without m_nFirst.
  ChooseWorld(Cursor.Top()->nValue[1] + 1);
  // The image list is emptied first so that SceneImage, which returns its first surface, finds the
  // picture added next.
  ReleaseSceneImages();
  if (!AddSceneImage(640, 480, 0)) return;
  DrawWork();
}

void cStageSelectScene::DrawWork() {
  DDSURFACEDATA* lpWork = SceneImage();
  if (!lpWork) return;
  FontDrawWindow(FONT_MIDDLE, lpWork, 1, 1, 638, 478);
  const char* lpTitle = MenuItemText(MENU_TITLE, TITLE_CHALLENGE);
  // Large characters are 32 pixels wide, so half the title is 16 per character: 5 characters start
  // at 320 - 80 = 240.
  FontDraw(FONT_LARGE, lpWork, 320 - TextChars(lpTitle) * 16, 32, lpTitle);
  if (SystemData.m_bChallengeTotalScore && StoryData.m_nTotalScore > 0) {
    const std::string text = std::string(SystemText(TEXT_TOTAL)) + std::to_string(StoryData.m_nTotalScore);
    FontDraw(FONT_MIDDLE, lpWork, 320 - TextChars(text.c_str()) * 8, 88, text.c_str());
  }
  if (!StoryData.m_bRankView && SystemData.m_bChallengeHighScore)
    FontDrawF(FONT_LARGE, lpWork, 32, 128, "         %s", SystemText(TEXT_HIGH));
  // Length of the world caption in characters; it places the columns to the right. With 5
  // characters the caption and a two-digit number run from 64 to 288, the cleared mark sits at (5
  // + 4) * 32 = 288 and the score at 5 * 32 + 192 = 352.
  const int c = TextChars(SystemText(TEXT_WORLD));
  for (int r = 0; r < m_nShown; ++r) {
    const int nWorld = m_nFirst + r + 1;
    const int y = SELECT_ROW_Y + SELECT_ROW * r;
    FontDrawF(FONT_LARGE, lpWork, 64, y, "%s%d", SystemText(TEXT_WORLD), nWorld);
    // The list length does not come from m_Worlds, so a row may have no record yet; it then gets
    // no mark and a score of 0.
    const bool bKnown = nWorld - 1 < StoryData.m_Worlds.Size();
    if (bKnown && StoryData.m_Worlds.At(nWorld - 1).m_bCleared)
      DDBltFast(lpWork, (c + 4) * 32, y, 32, 32, TableSurface(MENU_SHEET), 96, 0, BLT_KEYED);
    if (SystemData.m_bChallengeHighScore)
      FontDrawF(FONT_LARGE, lpWork, c * 32 + 192, y, "%d", bKnown ? StoryData.m_Worlds.At(nWorld - 1).m_nBest : 0);
  }
  // Drawn last, so the ranking lies over whatever the rows have put in its place.
  if (ModeRanking(GAME_CHALLENGE) && StoryData.m_bRankView)
    DrawRanking(RankingSet, lpWork, RANK_X, RANK_Y, StoryData.m_nRankGenre, -1, SceneManager.m_nGameMode);
}

void cStageSelectScene::ShowWork() {
  ShowWorkSurface(SceneImage(), [this] { DrawWork(); });
}

void cStageSelectScene::FadeIn() {
  // In 8-bit modes the picture is drawn anew on every fade step; at other depths the existing one
  // is reused.
  if (DDGetDisplayInfo().nBpp == 8) DrawWork();
  ShowWork();
  UpdateFlashColors(SystemData);
  if (SceneFadeIn()) m_nState = 1;
}

void cStageSelectScene::Select() {
  cInput& in = Input.At(0);
  Recount();
  Cursor.MoveList(in.m_wDirs, 1, &m_nFirst, SELECT_ROW_Y, SELECT_ROW, SELECT_ROW_X, m_nShown, m_nWorlds, 0);
  Recount();
  PlayCursorSound(in, 3);
  const int nRow = Cursor.Top()->nValue[1];
  // A held direction reloads the choice and redraws, even when the cursor could not move any
  // further.
  if (in.m_wDirs != 0) {
    ChooseWorld(nRow + 1);
    DrawWork();
  }
  if (in.m_wButtons & BUTTON_1) {
    const std::string name = ChallengeWorldFile(nRow + 1);
    if (m_nWorlds <= 0) {
      Program().Sound(3);
      return;
    }
    // The loader plays sound 3 itself on failure, so the decide sound waits until the load has
    // succeeded.
    if (!LoadStageForPlay(name.c_str(), 3)) return;
    Program().Sound(1);
    StartChallengeStage(nRow + 1);
    // Remembered for the next Init, which puts the cursor and the scroll back here on return from
    // the stage.
    SceneManager.m_nSelectWorld = nRow;
    SceneManager.m_nSelectStage = m_nFirst;
    Leave(SCENE_STAGE);
    return;
  }
  if (in.m_wButtons & BUTTON_2) {
    Program().Sound(2);
    Leave(SCENE_TITLE);
    return;
  }
  // Button 3 takes precedence: pressed together with button 4, it toggles the ranking view and the
  // genre stays. Where the mode has no ranking, the view is forced off.
  if (in.m_wButtons & BUTTON_3) {
    if (ModeRanking(GAME_CHALLENGE)) {
      Program().Sound(6);
      StoryData.m_bRankView = !StoryData.m_bRankView;
      DrawWork();
    } else {
      StoryData.m_bRankView = 0;
    }
  } else if ((in.m_wButtons & BUTTON_4) && ModeRanking(GAME_CHALLENGE) && CountRankGenres(GAME_CHALLENGE) >= 2) {
    Program().Sound(6);
    StoryData.StepRankGenre(GAME_CHALLENGE, 1);
    DrawWork();
  }
  ShowWork();
  // The cursor goes straight to the back buffer after the picture, so moving it leaves no trace in
  // the work surface.
  const CURSORENTRY& c = *Cursor.Top();
  DDBltFast(&sdBackBuffer, c.nValue[2], c.nValue[3], 32, 32, TableSurface(MENU_SHEET), 0, 0, BLT_KEYED);
}

void cStageSelectScene::Exit() {
  // Returns early on each call until the fade has finished; the clean-up below then runs once.
  if (!SceneFadeOut()) return;
  DDFillSurface(&sdBackBuffer, 16);
  Cursor.Reset();
  FinishExit();
  m_nState = -1;
}
