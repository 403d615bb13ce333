/*
 * Lets the player walk the story map and start the stages on it. The top cursor entry holds the
 * marker's cell; after it changes, FindCurrent must look up the event and its active entry again,
 * since the other methods act on m_lpEntry. ComposeMap paints the visible cells onto a surface
 * when the view changes, and Draw copies that surface each frame and adds the marker, lives and
 * captions. Stages start from StageMenu, or straight from FadeIn when the marker already stands on
 * an uncleared one. StoryData carries the position to and from other scenes.
 */
#include "game/app/scenes/worldmap.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/hooks.h"
#include "common/numberformat.h"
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

int MapViewComposedX = -1, MapViewComposedY = -1;
int MapMarkerCounter = 0;

namespace {
enum { BACK_PICTURE = 54, CHIPS = 52, ICONS = 53, COMPOSED = 67 };
enum { RANK_WINDOW_W = 272, RANK_WINDOW_H = 352, RANK_WINDOW_X = 367, RANK_WINDOW_Y = 64 };
enum { MENU_Y = 260, MENU_CENTRE = 304, MENU_FIRST_TEXT = 10 };
enum { FACE_DOWN = 0, FACE_UP = 1, FACE_LEFT = 2, FACE_RIGHT = 3 };

DDSURFACEDATA* RankWindow() { return SceneImage(); }

bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < WorldMap.m_nWidth && y < WorldMap.m_nHeight; }

// The chip kind of a cell; null for a kind the map does not have.
const cEdMapChip* ChipAt(int x, int y) {
  // An empty map is turned away first, because the clamps below would turn any cell into 0, 0.
  if (WorldMap.m_nWidth <= 0 || WorldMap.m_nHeight <= 0) return nullptr;
  x = std::max(0, std::min(x, WorldMap.m_nWidth - 1));
  y = std::max(0, std::min(y, WorldMap.m_nHeight - 1));
  // Rows are a power of two apart in the grid: with a shift of 5, cell (3, 2) is at 2 * 32 + 3 =
  // 67. The index is still checked against the grid's real size.
  const int nIndex = (y << WorldMap.m_nPitchShift) + x;
  if (nIndex < 0 || nIndex >= WorldMap.m_vnGrid.Size()) return nullptr;
  const int nKind = WorldMap.m_vnGrid.At(nIndex);
  return nKind >= 0 && nKind < WorldMap.m_vChips.Size() ? &WorldMap.m_vChips.At(nKind) : nullptr;
}

// An index outside the list reads as 0, so an unknown world counts as not cleared and an unknown
// variable as 0.
int FlagAt(const cCheckedVector<int32_t, CLOSE_POST>& v, int n) { return n >= 0 && n < v.Size() ? v.At(n) : 0; }

bool Compare(int nValue, int nOperator, int nWith) {
  switch (nOperator) {
    case 0:
      return nValue == nWith;
    case 1:
      return nValue != nWith;
    case 2:
      return nValue >= nWith;
    case 3:
      return nValue <= nWith;
    case 4:
      return nValue > nWith;
    case 5:
      return nValue < nWith;
    // An unknown operator fails the condition, which keeps the entry inactive.
    default:
      return false;
  }
}
}  // namespace

cWorldMapScene::cWorldMapScene() : cScene(SCENE_WORLDMAP) {
  SetHandlers({[this] { Map(); }, [this] { StageMenu(); }});
}

cWorldMapScene::~cWorldMapScene() {
  ReleaseSceneSurfaces(WorldMapSurfaces);
  ReleaseSceneImages();
}

void cWorldMapScene::Run() { RunMenu(Input.At(0), BUTTON_1 | BUTTON_2 | BUTTON_3 | BUTTON_4); }

// Returns the first entry whose conditions all hold, so the order of the entries is their
// priority. Null means there is no event or none of its entries applies now.
cEdWorldEventEntry* cWorldMapScene::FindActiveEntry(cEdWorldEvent* lpEvent) {
  if (!lpEvent) return nullptr;
  for (cEdWorldEventEntry& e : lpEvent->m_vEntries) {
    // A needed world of 0 or less sets no condition, and neither does variable 0 below.
    if (e.m_nNeedWorld > 0 && !FlagAt(StoryData.m_anCleared, e.m_nNeedWorld)) continue;
    if (e.m_nVariable != 0 && !Compare(FlagAt(StoryData.m_anCommonVar, e.m_nVariable), e.m_nCompare, e.m_nVarValue))
      continue;
    if (StoryData.m_nTotalScore < e.m_nTotalScore) continue;
    return &e;
  }
  return nullptr;
}

bool cWorldMapScene::IsCleared(const cEdWorldEventEntry* lpEntry) {
  return lpEntry && FlagAt(StoryData.m_anCleared, lpEntry->m_nWorld) != 0;
}

bool cWorldMapScene::CanPass(const cEdWorldEventEntry* lpEntry) {
  return lpEntry && (lpEntry->m_bPassable || IsCleared(lpEntry));
}

// These read the top cursor entry, so they give the map cell just while the map's own entry is on
// top: OpenMenu calls them before its push, and LeaveMenu pops before it looks up the cell.
int cWorldMapScene::MarkerX() const { return Cursor.Top()->nValue[0]; }
int cWorldMapScene::MarkerY() const { return Cursor.Top()->nValue[1]; }

void cWorldMapScene::FindCurrent() {
  m_lpEvent = WorldMap.FindEvent(MarkerX(), MarkerY());
  m_lpEntry = FindActiveEntry(m_lpEvent);
}

// True also guarantees that m_lpEntry is not null, which callers rely on before using it.
bool cWorldMapScene::IsStageEntry() const { return m_lpEntry && m_lpEntry->m_nType == WORLD_EVENT_WORLD; }

void cWorldMapScene::Init() {
  Program().Music(MUSIC_WORLDMAP, 0);
  // The project's background goes into the surface table before the surfaces are made from it.
  FormatBounded(SurfaceDef[BACK_PICTURE].szPath, sizeof SurfaceDef[BACK_PICTURE].szPath, "%s",
                WorldMap.m_strBackImage.GetStr());
  if (!CreateSceneSurfaces(WorldMapSurfaces)) return;
  Cursor.Reset();
  CURSORENTRY& c = *Cursor.Top();
  c.nValue[0] = StoryData.m_nMapX;
  c.nValue[1] = StoryData.m_nMapY;
  c.nValue[2] = MAP_MARKER_X;
  c.nValue[3] = MAP_MARKER_Y;
  // The marker stays at column 9, row 7 of the view, so the view starts that far before its cell.
  // Cell (4, 10) gives view (-5, 3); negative values are valid and show the area outside the map.
  m_nViewX = c.nValue[0] - 9;
  m_nViewY = c.nValue[1] - 7;
  m_nFacing = StoryData.m_nMapDir;
  FindCurrent();
  // Gives LeaveMenu a cell to return to even if the marker has not moved yet.
  m_PrevCursor = c;
  ReleaseSceneImages();
  // The ranking window has to exist before ChooseStageCell below, which draws into it.
  if (!AddSceneImage(RANK_WINDOW_W, RANK_WINDOW_H, 1)) return;
  DrawRankingWindow();
  if (IsStageEntry()) ChooseStageCell();
  // Saves on the way back from a stage, not when the map is entered from the title or a menu.
  if (StoryData.m_bAutoSave && SceneManager.m_nPrevious == SCENE_STAGE) StoryData.Save(StoryData.m_nSlot);
  // Composed without comparing views: the surfaces have just been made, and the remembered view
  // could match by chance from an earlier visit.
  ComposeMap();
  m_nPhase = 0;
}

void cWorldMapScene::DrawRankingWindow() {
  if (DDSURFACEDATA* lpWindow = RankWindow())
    DrawRanking(RankingSet, lpWindow, 0, 0, StoryData.m_nRankGenre, -1, SceneManager.m_nGameMode);
}

// Call it when IsStageEntry holds. m_Chosen remembers the cell, so Map loads the score and ranking
// again when the marker reaches another stage cell and not on every frame.
void cWorldMapScene::ChooseStageCell() {
  m_Chosen = *Cursor.Top();
  StoryData.SetStageFile(m_lpEntry->m_strStage.GetStr());
  m_nTally = StoryData.GetStageBestScore(StoryData.m_strStage.GetStr());
  if (!SceneManager.m_bRanking) return;
  LoadRanking(RankingSet, SceneManager.m_nGameMode, StoryData.m_strStage.GetStr());
  StoryData.StepRankGenre(GAME_STORY, 0);
  DrawRankingWindow();
}

// Needs a loaded stage and a current stage entry, because it takes the path from LoadedStagePath
// and the world number from m_lpEntry.
void cWorldMapScene::PrepareStageStart() {
  StoryData.SetStageFile(LoadedStagePath.GetStr());
  StoryData.m_nStageNo = m_lpEntry->m_nWorld;
  StoryData.m_nSeriesNo = 1;
  // With shared lives the stage continues with the story's count plus the one in play: 2 left
  // start it with 3. Otherwise each stage starts with the mode's own count.
  if (SystemData.m_bStoryShareLives)
    StoryData.m_nStartLife = ModeInfiniteLives(GAME_STORY) ? INFINITE_LIVES : StoryData.m_nLife + 1;
  else
    StoryData.m_nStartLife = ModeLives(GAME_STORY);
  StoryData.m_lpMapEvent = m_lpEvent;
}

void cWorldMapScene::FadeIn() {
  if (m_bClosing) return;
  if (DDGetDisplayInfo().nBpp == 8) DrawRankingWindow();
  // On a step back the caption and ranking stay hidden, as the marker may be about to leave this
  // cell.
  Draw(!StoryData.m_bMapStepBack);
  if (!SceneFadeIn()) return;
  if (IsStageEntry()) {
    // Back from a stage that asked for a step back: the flag is used up once, and if the stage is
    // still uncleared the marker returns to the stored cell. The view, current entry and composed
    // map must follow it.
    if (StoryData.m_bMapStepBack) {
      StoryData.m_bMapStepBack = 0;
      if (!IsCleared(m_lpEntry)) {
        CURSORENTRY& c = *Cursor.Top();
        c.nValue[0] = StoryData.m_nMapBackX;
        c.nValue[1] = StoryData.m_nMapBackY;
        m_nViewX = c.nValue[0] - 9;
        m_nViewY = c.nValue[1] - 7;
        FindCurrent();
        ComposeMap();
      }
    } else if (!IsCleared(m_lpEntry)) {
      if (!LoadStageForPlay(m_lpEntry->m_strStage.GetStr())) {
        // The frames until the close arrives must not try (and box) again.
        m_bClosing = true;
        CloseMainWindow(CLOSE_POST);
        return;
      }
      PrepareStageStart();
      // No move led here, so this cell itself becomes the one to step back to.
      StoryData.m_nMapBackX = MarkerX();
      StoryData.m_nMapBackY = MarkerY();
      m_nPhase = 0;
      Leave(SCENE_STAGE);
      return;
    }
  }
  m_nState = 1;
}

void cWorldMapScene::RankingButtons() {
  const cInput& in = Input.At(0);
  if (in.m_wButtons & BUTTON_3) {
    if (ModeRanking(GAME_STORY)) {
      Program().Sound(6);
      StoryData.m_bRankView = !StoryData.m_bRankView;
    } else {
      StoryData.m_bRankView = 0;
    }
    DrawRankingWindow();
  }
  // Tested separately from button 3, so both act when pressed in the same frame.
  if ((in.m_wButtons & BUTTON_4) && ModeRanking(GAME_STORY) && CountRankGenres(GAME_STORY) >= 2) {
    Program().Sound(6);
    StoryData.StepRankGenre(GAME_STORY, 1);
    DrawRankingWindow();
  }
}

// The cell is stored before the push, while the map's cursor entry is still on top.
void cWorldMapScene::OpenMenu() {
  StoryData.m_nMapX = MarkerX();
  StoryData.m_nMapY = MarkerY();
  Cursor.Push(1);
  m_nPhase = 0;
  m_nState = 2;
}

void cWorldMapScene::Map() {
  cInput& in = Input.At(0);
  if (in.m_wDirs & (DIR_LEFT | DIR_RIGHT | DIR_UP | DIR_DOWN)) {
    CURSORENTRY& c = *Cursor.Top();
    // The cell before the move is kept twice: in StoryData for a step back after the stage, and in
    // m_PrevCursor for a refused move or a cancelled menu.
    StoryData.m_nMapBackX = c.nValue[0];
    StoryData.m_nMapBackY = c.nValue[1];
    m_PrevCursor = c;
    int x = c.nValue[0], y = c.nValue[1];
    // One cell along one axis per move. With several directions held, left wins over right, then
    // up, then down.
    if (in.m_wDirs & DIR_LEFT) {
      m_nFacing = FACE_LEFT;
      --x;
    } else if (in.m_wDirs & DIR_RIGHT) {
      m_nFacing = FACE_RIGHT;
      ++x;
    } else if (in.m_wDirs & DIR_UP) {
      m_nFacing = FACE_UP;
      --y;
    } else {
      m_nFacing = FACE_DOWN;
      ++y;
    }
    // At the border the target falls back to the current cell: with a width of 20, x 20 becomes
    // 19.
    x = std::max(0, std::min(x, WorldMap.m_nWidth - 1));
    y = std::max(0, std::min(y, WorldMap.m_nHeight - 1));
    cEdWorldEventEntry* lpEntry = FindActiveEntry(WorldMap.FindEvent(x, y));
    const cEdMapChip* lpChip = ChipAt(x, y);
    // An active entry decides alone, so a stage on an impassable chip can be entered. Without one
    // the chip decides, and a cell with no chip kind is open.
    const bool bRefused = lpEntry ? lpEntry->m_nType == WORLD_EVENT_WALL : lpChip && lpChip->m_bImpassable;
    if (bRefused) {
      // The marker stays but keeps its new facing; StoryData.m_nMapDir changes just on a real
      // move.
      c = m_PrevCursor;
    } else {
      c.nValue[0] = x;
      c.nValue[1] = y;
      m_nViewX = x - 9;
      m_nViewY = y - 7;
      StoryData.m_nMapDir = m_nFacing;
      if (m_nViewX != MapViewComposedX || m_nViewY != MapViewComposedY) ComposeMap();
    }
    c.nValue[2] = MAP_MARKER_X;
    c.nValue[3] = MAP_MARKER_Y;
  }
  PlayCursorSound(in, 3);
  FindCurrent();
  if (IsStageEntry()) {
    const CURSORENTRY& c = *Cursor.Top();
    if (c.nValue[0] != m_Chosen.nValue[0] || c.nValue[1] != m_Chosen.nValue[1]) ChooseStageCell();
    // A stage that blocks the way opens its menu as soon as the marker steps on it. One that can
    // be passed waits for button 1, and a cleared one that may not be replayed does not open.
    if (!CanPass(m_lpEntry)) {
      OpenMenu();
      return;
    }
    if ((in.m_wButtons & BUTTON_1) && !(IsCleared(m_lpEntry) && !m_lpEntry->m_bReplayable)) {
      OpenMenu();
      return;
    }
    RankingButtons();
  }
  if (in.m_wButtons & BUTTON_2) {
    Program().Sound(4);
    StoryData.m_nMapX = MarkerX();
    StoryData.m_nMapY = MarkerY();
    m_nPhase = 0;
    Leave(SCENE_MAPMENU);
    return;
  }
  Draw(true);
}

int cWorldMapScene::StageMenuLeft() const { return GetMenuWindowLeft(MENU_CENTRE, MENU_FIRST_TEXT, 2, 1); }

void cWorldMapScene::StageMenu() {
  cInput& in = Input.At(0);
  // The stage is loaded once, as the menu opens. A failed load still leaves the menu up, but its
  // start row then merely closes it.
  if (m_nPhase == 0) {
    Program().Sound(1);
    m_bStageLoaded = LoadStageForPlay(m_lpEntry->m_strStage.GetStr());
    // The cursor begins on the second row, so pressing decide straight away closes the menu
    // instead of starting the stage.
    Cursor.Top()->nValue[1] = 1;
    m_nPhase = 1;
  }
  const int x = StageMenuLeft();
  Cursor.MoveGrid(in.m_wDirs, x, MENU_Y, 0, 16, 1, 2);
  PlayCursorSound(in, 2);
  if (in.m_wButtons & BUTTON_1) {
    Program().Sound(1);
    if (Cursor.Top()->nValue[1] == 0 && m_bStageLoaded) {
      StoryData.m_nMapDir = m_nFacing;
      PrepareStageStart();
      m_nPhase = 0;
      Leave(SCENE_STAGE);
      return;
    }
    LeaveMenu();
    return;
  }
  if (in.m_wButtons & BUTTON_2) {
    Program().Sound(2);
    LeaveMenu();
    return;
  }
  RankingButtons();
  Draw(true);
  DrawMenuWindow(&sdBackBuffer, x, MENU_Y, MENU_FIRST_TEXT, 2, 1);
  const CURSORENTRY& c = *Cursor.Top();
  DDBltFast(&sdBackBuffer, c.nValue[2], c.nValue[3], 16, 16, TableSurface(MENU_SHEET), 64, 0, BLT_KEYED);
}

void cWorldMapScene::LeaveMenu() {
  // The pop comes first so that the top entry is the map's again, both for the restore and for
  // FindCurrent.
  Cursor.Pop(1);
  // An uncleared stage that blocks the way cannot be stood on without playing it.
  if (!CanPass(m_lpEntry)) {
    // The player is put back where the last move came from.
    *Cursor.Top() = m_PrevCursor;
    m_nViewX = m_PrevCursor.nValue[0] - 9;
    m_nViewY = m_PrevCursor.nValue[1] - 7;
    FindCurrent();
    if (m_nViewX != MapViewComposedX || m_nViewY != MapViewComposedY) ComposeMap();
  }
  m_nPhase = 0;
  m_nState = 1;
}

void cWorldMapScene::Exit() {
  // The map is drawn again on each fade step, before the fade is applied.
  Draw(true);
  if (!SceneFadeOut()) return;
  DDFillSurface(&sdBackBuffer, 16);
  Cursor.Reset();
  FinishExit();
}

// Paints in layers: background colour, background picture, chips, then event icons. It must run
// again when the view moves or the surface is new.
void cWorldMapScene::ComposeMap() {
  DDSURFACEDATA* lpMap = TableSurface(COMPOSED);
  DDFillSurface(lpMap, WorldMap.m_nBackColour);
  if (WorldMap.m_bBackImage) {
    // A view that starts before the map shifts the picture instead of reading from a negative
    // position: view x -5 copies from 0 to 5 * CELL, while view x 3 copies from 3 * CELL to 0.
    const int sx = m_nViewX >= 0 ? CELL * m_nViewX : 0, dx = m_nViewX >= 0 ? 0 : -CELL * m_nViewX;
    const int sy = m_nViewY >= 0 ? CELL * m_nViewY : 0, dy = m_nViewY >= 0 ? 0 : -CELL * m_nViewY;
    DDBltFast(lpMap, dx, dy, 640, 480, TableSurface(BACK_PICTURE), sx, sy, 0);
  }
  for (int row = 0; row < MAP_VIEW_ROWS; ++row) {
    for (int col = 0; col < MAP_VIEW_COLUMNS; ++col) {
      const int x = m_nViewX + col, y = m_nViewY + row;
      // ChipAt clamps to the border, so without this test the edge chips would be repeated outside
      // the map.
      if (!Inside(x, y)) continue;
      const cEdMapChip* lpChip = ChipAt(x, y);
      if (!lpChip) continue;
      // The chip sheet has five chips per row: graphic 13 lies in column 3, row 2.
      const int p = lpChip->m_nGraphic;
      DDBltFast(lpMap, CELL * col, CELL * row, CELL, CELL, TableSurface(CHIPS), p % 5 * CELL, p / 5 * CELL, BLT_KEYED);
    }
  }
  for (cEdWorldEvent& ev : WorldMap.m_vEvents) {
    const int col = ev.m_nX - m_nViewX, row = ev.m_nY - m_nViewY;
    if (col < 0 || row < 0 || col >= MAP_VIEW_COLUMNS || row >= MAP_VIEW_ROWS) continue;
    // The icon follows the conditions of the moment, so an event with no active entry is not
    // drawn. Cleared entries use the second column of the icon sheet.
    const cEdWorldEventEntry* lpEntry = FindActiveEntry(&ev);
    if (!lpEntry) continue;
    DDBltFast(lpMap, CELL * col, CELL * row, CELL, CELL, TableSurface(ICONS), IsCleared(lpEntry) ? CELL : 0,
              CELL * lpEntry->m_nGraphic, BLT_KEYED);
  }
  MapViewComposedX = m_nViewX;
  MapViewComposedY = m_nViewY;
}

void cWorldMapScene::Draw(bool bShowInfo) {
  DDBltFast(&sdBackBuffer, 0, 0, 640, 480, TableSurface(COMPOSED), 0, 0, 0);
  // Counts from 1 to 80 and starts again at 1; frames 41 to 80 use the second picture, 32 pixels
  // to the right.
  MapMarkerCounter = MapMarkerCounter % 80 + 1;
  // Sheet positions in the order of the FACE values: down, up, left, right.
  static const int kMarker[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
  const int f = m_nFacing >= 0 && m_nFacing < 4 ? m_nFacing : 0;
  const int sx = kMarker[f][0] + (MapMarkerCounter > 40 ? 32 : 0);
  DDBltFast(&sdBackBuffer, MAP_MARKER_X, MAP_MARKER_Y, 32, 32, TableSurface(MENU_SHEET), sx, kMarker[f][1], BLT_KEYED);
  if (SystemData.m_bStoryMapLives) {
    const int nLife = StoryData.m_nLife;
    const int n = nLife == INFINITE_LIVES ? 1 : CountDigits(nLife);
    // Keeps the right edge at 621 for any number of digits. With 2 digits the box starts at 573
    // and is 48 wide: the icon takes 16 and the number starts at 589.
    const int x = 605 - 16 * n;
    FontDrawWindow(FONT_MIDDLE, &sdBackBuffer, x, 17, (n + 1) * 16, 20);
    DDBltFast(&sdBackBuffer, x, 19, 16, 16, TableSurface(MENU_SHEET), 0, 48, BLT_KEYED);
    if (nLife == INFINITE_LIVES)
      FontDraw(FONT_MIDDLE, &sdBackBuffer, 621 - 16 * n, 19, "∞");
    else
      FontDrawF(FONT_MIDDLE, &sdBackBuffer, 621 - 16 * n, 19, "%d", nLife);
  }
  if (!bShowInfo || !IsStageEntry()) return;
  if (ModeRanking(GAME_STORY) && StoryData.m_bRankView) {
    DDSURFACEDATA* lpWindow = RankWindow();
    // A re-made window is drawn again before it is shown, and its mark cleared so that this
    // happens once.
    if (lpWindow && DDIsSurfaceRecreated(lpWindow)) {
      DrawRankingWindow();
      DDClearSurfaceRecreated(lpWindow);
    }
    if (lpWindow)
      DDBltFast(&sdBackBuffer, RANK_WINDOW_X, RANK_WINDOW_Y, RANK_WINDOW_W, RANK_WINDOW_H, lpWindow, 0, 0, 0);
  }
  const bool bTally = SystemData.m_bStoryHighScore && m_nTally > 0;
  // The lowest line stays at 204: the caption stands there alone, or moves up to 184 when the
  // score takes that place.
  const int y = bTally ? 184 : 204;
  const char* lpCaption = m_lpEntry->m_strWorldName.GetStr();
  const int c = TextChars(lpCaption);
  DrawFontWindow(FONT_MIDDLE, &sdBackBuffer, MENU_CENTRE - c * 8, y, c * 16, 16, lpCaption);
  if (bTally) {
    const std::string text = std::string(SystemText(2)) + std::to_string(m_nTally);
    // Width of caption and digits at 16 pixels each, so that half of it centres the box on
    // MENU_CENTRE.
    const int w = (TextChars(SystemText(2)) + CountDigits(m_nTally)) * 16;
    DrawFontWindow(FONT_MIDDLE, &sdBackBuffer, MENU_CENTRE - w / 2, y + 20, w, 16, text.c_str());
  }
}
