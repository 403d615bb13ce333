// The states of a stay on the stage: entry, fades, captions, menus and the end of
// the hero's death.
#include <string>

#include "common/hooks.h"
#include "common/report.h"
#include "game/data/globals.h"
#include "game/data/systemdata.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/input/input.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stageassets.h"
#include "game/play/scene/stageend.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfacedef.h"
#include "game/seam/surfaces.h"
#include "model/stage_settings.h"

namespace {

bool Fade(cStageScene& s, int bToBlack) { return s.Program().FadeStep(bToBlack, s.m_Context.nFadeLength); }

}  // namespace

// Handlers move the scene on by writing m_nState; the new state's handler runs on the next call.
// Set-up is the exception: after STAGE_INIT the switch below already runs FadeIn in the same call.
void cStageScene::Run() {
  if (m_nState == STAGE_INIT) {
    try {
      Init();
    } catch (const std::string& text) {
      ErrorLogLine(text.c_str());
      CloseMainWindow(CLOSE_POST);
      m_bInitFailed = 1;
    } catch (const char* lpText) {
      ErrorLogLine(lpText);
      CloseMainWindow(CLOSE_POST);
      m_bInitFailed = 1;
    }
    // The state leaves STAGE_INIT even when set-up failed, so Init is not tried again; the flag it
    // left set makes this and later calls return before the switch.
    m_nState = STAGE_FADEIN;
  }
  // A scene whose set-up failed is closing; fading in a stage never built would draw it.
  if (m_bInitFailed) return;
  switch (m_nState) {
    case STAGE_FADEIN: FadeIn(); break;
    case STAGE_STARTWAIT: StartWait(); break;
    case STAGE_PLAYFRAME: PlayFrame(); break;
    case STAGE_PAUSEMENU: PauseMenu(); break;
    case STAGE_STAGEEND: StageEndFrame(); break;
    case STAGE_RETRYMENU: RetryMenu(); break;
    case STAGE_GAMEOVER: GameOver(); break;
    case STAGE_EXIT: Exit(); break;
    default: break;
  }
}

void cStageScene::Init() {
  m_bInitFailed = 0;
  // All eight definitions are rewritten, so no path of an earlier stage stays in one. With three
  // backgrounds of which the second is a colour fill, 55 and 57 get image paths, while 56 and 58
  // to 62 get the empty string.
  for (int i = 0; i < 8; ++i) {
    DDSURFACEDEF& def = SurfaceDef[55 + i];
    const bool bImage = i < m_Settings.m_vBacks.Size() && !m_Settings.m_vBacks[static_cast<size_t>(i)].m_bFillColor;
    FormatBounded(def.szPath, sizeof def.szPath, "%s",
                  bImage ? m_Settings.m_vBacks[static_cast<size_t>(i)].m_strImage.GetStr() : "");
  }
  // Coming from another stage, the sheets, images, counters and the life already taken carry over,
  // and only the surfaces are made again. Any other way in loads everything and takes a life.
  if (m_Context.nPreviousKind != NEXT_STAGE) {
    if (!m_lpProgram->CreateStageSurfaces(0)) {
      CloseMainWindow(CLOSE_POST);
      m_bInitFailed = 1;
      return;
    }
    m_bAssetsMade = 1;
    BuildShotSheets();
    LoadCharaBitmaps();
    LoadSwordImages();
    LoadEffectImages();
    ResetStageCounters();
    UseLife(StoryData, m_Context.bTestPlay);
  } else if (!m_lpProgram->CreateStageSurfaces(1)) {
    CloseMainWindow(CLOSE_POST);
    m_bInitFailed = 1;
    return;
  }
  SetStage(0, 1);
  m_Cursor.Reset();
  // The menus take a step counter of 0 as their first frame, so it has to start from there.
  m_nStepCounter = 0;
}

void cStageScene::FadeIn() {
  DrawStage(*this, 0, 1, 0, 1);
  if (Fade(*this, 0)) m_nState = STAGE_STARTWAIT;
}

void cStageScene::StartWait() {
  DrawStage(*this, 0, 1, 0, 1);
  // Only a test play started by the editor skips the captions; either flag alone still shows them.
  if (!(m_Context.bStartedByEditor && m_Context.bTestPlay)) {
    // This start kind shows one caption of its own and does not ask the settings' caption
    // switches.
    if (m_Context.nStartKind == 4) {
      if (m_Clocks.NextCounterA() < 80) {
        DDBltFast(&sdBackBuffer, 256, 224, 128, 32, DDTableSurface(51), 0, 32, 1);
        return;
      }
    } else {
      // The ready caption follows on the frame the stage caption ends.
      if (m_Settings.m_bStageImage && m_Clocks.CounterA() < 80 && m_Clocks.NextCounterA() < 80) {
        DDBltFast(&sdBackBuffer, 256, 224, 128, 32, DDTableSurface(51), 0, 0, 1);
        DDDrawNumber(&sdBackBuffer, 384, 224, 32, 32, DDTableSurface(51), 0, 128, 1, StoryData.m_nStageNo, 0, 0);
        return;
      }
      if (m_Settings.m_bReadyImage && m_Clocks.NextCounterB() < 80) {
        DDBltFast(&sdBackBuffer, 280, 224, 80, 32, DDTableSurface(51), 160, 0, 1);
        return;
      }
    }
  }
  // Reached in the frame in which no caption is left to show. The stage is already drawn, so play
  // begins with the next call of Run.
  cPlayer& hero = Player().At(0);
  hero.m_Anim.Select(hero.m_bFlying ? 2 : 0, 1);
  m_Clocks.SetCounterA(0);
  m_nState = STAGE_PLAYFRAME;
}

namespace {
enum { MENU_Y = 272, MENU_ROW = 16 };
// The pause menu is as wide as its three rows in both of its forms.
int MenuLeft(int nFirst, int nRows) { return GetMenuWindowLeft(320, nFirst, nFirst == 19 ? 3 : nRows, 1); }
}  // namespace

// The first frame of a menu puts its cursor on the given row.
void cStageScene::PlaceMenuCursor(int nFirst, int nRows, int nRow) {
  // Column and row are set directly, then MoveGrid is called without a direction on the same grid
  // that MenuInput uses, so both agree on rows and position.
  m_Cursor.Top()->nValue[0] = 0;
  m_Cursor.Top()->nValue[1] = nRow;
  m_Cursor.MoveGrid(0, MenuLeft(nFirst, nRows), MENU_Y, 0, MENU_ROW, 1, nRows);
}

// Returns the chosen row, -2 for cancel or -1 while nothing is chosen. The cursor moves before the
// buttons are tested, so a direction and decide in one frame choose the new row; decide wins over
// cancel.
int cStageScene::MenuInput(int nFirst, int nRows) {
  cInput& in = Input.At(0);
  in.LatchButtons(0);
  in.KeyRepeat();
  m_Cursor.MoveGrid(in.m_wDirs, MenuLeft(nFirst, nRows), MENU_Y, 0, MENU_ROW, 1, nRows);
  m_lpProgram->CursorSound(in.m_wDirs, 2, 0);
  if (in.m_wButtons & BUTTON_DECIDE) return m_Cursor.Top()->nValue[1];
  if (in.m_wButtons & BUTTON_CANCEL) return -2;
  return -1;
}

// The stage is drawn again below the window each frame, which wipes the cursor's previous place;
// the cursor comes last to lie on top.
void cStageScene::DrawMenu(int nFirst, int nRows) {
  DrawStage(*this, 0, 1, 0, 1);
  DrawMenuWindow(&sdBackBuffer, MenuLeft(nFirst, nRows), MENU_Y, nFirst, nRows, 1);
  const CURSORENTRY& c = *m_Cursor.Top();
  DDBltFast(&sdBackBuffer, c.nValue[2], c.nValue[3], 16, 16, DDTableSurface(49), 64, 0, 1);
}

// Row 0 leaves the stage, row 1 and cancel go back to the saved state, and row 2 starts the stage
// again. Row 2 can be reached only when a retry is allowed, because the cursor's grid has just two
// rows otherwise.
void cStageScene::PauseMenu() {
  if (m_lpProgram->ReplaySaveKeys()) return;
  const int nMode = m_Context.nGameMode;
  bool bRetry = false;
  // The two tables count differently: for stage number 3, mode 0 reads entry 3 of m_anCleared and
  // mode 1 reads entry 2 of m_Worlds. The system switch is tested first, so the table is not
  // touched when retries are off.
  if (nMode == 0)
    bRetry = m_System.m_bStoryClearedRetry && StoryData.m_anCleared.At(StoryData.m_nStageNo) != 0;
  else if (nMode == 1)
    bRetry = m_System.m_bChallengeClearedRetry && StoryData.m_Worlds.At(StoryData.m_nStageNo - 1).m_bCleared != 0;
  else if (nMode == 2)
    bRetry = true;
  const int nRows = bRetry ? 3 : 2;
  if (m_nStepCounter == 0) {
    // The cursor starts on the row that resumes play, so pressing decide at once does not leave
    // the stage.
    PlaceMenuCursor(19, nRows, 1);
    m_nStepCounter = 1;
  }
  const int nPick = MenuInput(19, nRows);
  if (nPick == 0) {
    m_lpProgram->Sound(1);
    m_nState = STAGE_EXIT;
    if (m_Context.bTestPlay) {
      CloseMainWindow(CLOSE_POST);
    } else {
      m_Context.nNextScene = NEXT_TITLE;
      m_Context.nTitleRow = m_Context.nStartKind;
      m_nStepCounter = 0;
    }
  } else if (nPick == 1) {
    m_lpProgram->Sound(1);
    m_bInputLatch = 1;
    m_nState = m_nSavedState;
    // The menu used the step counter for itself, so the interrupted state gets its own value back.
    m_nStepCounter = m_nSavedStepCounter;
  } else if (nPick == 2) {
    m_lpProgram->Sound(1);
    m_bInputLatch = 1;
    // The story data goes back before SetStage, so the stage is set up from the restored values.
    StoryData.RestoreStageState(1, m_Context.nGameMode, m_Context.bTestPlay);
    SetStage(1, 0);
    m_nStepCounter = 0;
    m_nState = STAGE_STARTWAIT;
  } else if (nPick == -2) {
    m_lpProgram->Sound(2);
    m_bInputLatch = 1;
    m_nState = m_nSavedState;
    m_nStepCounter = bRetry ? m_nSavedStepCounter : 0;
  } else {
    DrawMenu(19, nRows);
  }
}

void cStageScene::StageEndFrame() {
  const int nState = StageEnd(*this, m_nStepCounter);
  if (nState == STAGE_EXIT) {
    m_Context.nNextScene = m_End.NextScene();
    // A negative title row means that the stage end has no wish about it, and the context keeps
    // the row it had.
    if (m_End.TitleRow() >= 0) m_Context.nTitleRow = m_End.TitleRow();
  }
  m_nState = nState;
}

void cStageScene::RetryMenu() {
  if (m_lpProgram->ReplaySaveKeys()) return;
  if (m_nStepCounter == 0) {
    PlaceMenuCursor(22, 2, 0);
    m_nStepCounter = 1;
  }
  const int nPick = MenuInput(22, 2);
  // Cancel is not an answer here: -2 falls through to the drawing branch like -1, and the menu
  // stays until a row is chosen.
  if (nPick == 0) {
    m_lpProgram->Sound(1);
    // No restore is needed before this, since EndHeroDeath restored the story data before it
    // opened the menu.
    SetStage(1, 0);
    m_nState = STAGE_STARTWAIT;
  } else if (nPick == 1) {
    m_lpProgram->Sound(1);
    StoryData.m_bMapStepBack = 1;
    m_Context.nNextScene = NEXT_WORLD_MAP;
    m_Context.nTitleRow = m_Context.nStartKind;
    m_nStepCounter = 0;
    m_nState = STAGE_EXIT;
  } else {
    DrawMenu(22, 2);
  }
}

void cStageScene::GameOver() {
  if (CheckPauseKey()) {
    // PauseMenu places its cursor only when it finds the counter at 0.
    m_nStepCounter = 0;
    m_nState = STAGE_PAUSEMENU;
    return;
  }
  if (m_lpProgram->ReplaySaveKeys()) return;
  cInput& in = Input.At(0);
  in.LatchButtons(0);
  if (in.m_wButtons & BUTTON_DECIDE) {
    m_lpProgram->Sound(1);
    m_nState = STAGE_EXIT;
    m_Context.nNextScene = NEXT_TITLE;
    return;
  }
  DrawStage(*this, 0, 1, 0, 1);
  if (m_Settings.m_bGameOverImage) DDBltFast(&sdBackBuffer, 248, 224, 144, 32, DDTableSurface(51), 0, 96, 1);
}

void cStageScene::Exit() {
  DrawStage(*this, 0, 1, 0, 1);
  // The stage is drawn and faded once per call until the fade is done; what follows runs once, on
  // the last frame.
  if (!Fade(*this, 1)) return;
  DDFillSurface(&sdBackBuffer, 16);
  // Free play from the title goes round its stage again; the game ends only when the
  // stage file can no longer be read.
  if (m_Context.nStartKind == 3 && !StoryData.m_bSeries && !m_lpProgram->NewGameFromStageFile())
    CloseMainWindow(CLOSE_POST);
  m_Context.nFrameRate = 60;
  m_Context.bLeave = 1;
  // Should this scene run again, it starts with a full Init.
  m_nState = STAGE_INIT;
}

void cStageScene::EndHeroDeath() {
  // This start kind takes no life, so it can reach neither the game over nor the retry menu from
  // here.
  if (m_Context.nStartKind == 4) {
    StoryData.RestoreStageState(1, m_Context.nGameMode, m_Context.bTestPlay);
    SetStage(1, 1);
    m_nState = STAGE_STARTWAIT;
    return;
  }
  // The life is taken before anything is restored; when none is left, the story data stays as the
  // death left it.
  if (!UseLife(StoryData, m_Context.bTestPlay)) {
    m_nState = STAGE_GAMEOVER;
    return;
  }
  if (m_Settings.m_bTakeStatus) StoryData.ResetStockAfterDeath();
  StoryData.RestoreStageState(0, m_Context.nGameMode, m_Context.bTestPlay);
  // The retry menu opens over the stage as it stands; SetStage waits until the player has chosen
  // to try again.
  if (m_Context.nGameMode == 0 && m_System.m_bStoryDeathToMap) {
    m_nStepCounter = 0;
    m_nState = STAGE_RETRYMENU;
  } else {
    SetStage(1, 0);
    m_nState = STAGE_STARTWAIT;
  }
}
