/*
 * Shows the title picture with the mode menu and, for "continue", the save list in its place. Init
 * collects the visible menu entries into m_anRows and paints them once onto a colour-keyed surface
 * that DrawTitle lays over the picture. Menu turns the cursor row back into an entry number and
 * Choose sets the game mode, prepares StoryData where needed and leaves, or switches to SlotList.
 * The save list works on its own cursor entry pushed above the menu's, so cancelling returns to
 * the menu as it was.
 */
#include "game/app/scenes/title.h"

#include <algorithm>

#include "common/hooks.h"
#include "game/app/palette.h"
#include "game/app/scenemanager.h"
#include "game/app/scenes/scenecommon.h"
#include "game/data/globals.h"
#include "game/play/draw/imagesource.h"
#include "game/play/input/input.h"
#include "game/seam/graphics.h"
#include "game/seam/program.h"
#include "game/seam/surfaces.h"
#include "game/seam/text.h"

namespace {
enum { ROW = 32, PICTURE_SURFACE = 47, MENU_PICTURE = 48 };

DDSURFACEDATA* MenuSurface() { return SceneImage(); }


// Game mode and the ranking switch of its System data slot.
void SetMode(int nMode) {
  // The ranking switch depends on the mode, so the two are set together here; the stage select and
  // the world map read both from SceneManager.
  SceneManager.m_nGameMode = nMode;
  SceneManager.m_bRanking = ModeRanking(nMode);
}

// Keeps the stored challenge progress if it loads. Otherwise it starts afresh, clearing the list
// before the loop so that it ends with one blank record per challenge world.
void StartChallenge() {
  if (StoryData.LoadChallenge()) return;
  StoryData.Init();
  StoryData.m_Worlds.clear();
  for (int i = 0; i < SystemData.m_nChallengeWorlds; ++i) StoryData.m_Worlds.push_back(cChallengeWorld());
}
}  // namespace

void StartNewGame() {
  StoryData.Init();
  // The world map's Init puts its marker on this cell.
  StoryData.m_nMapX = WorldMap.m_nStartX;
  StoryData.m_nMapY = WorldMap.m_nStartY;
  StoryData.m_nWorld = 0;
  SetStartLives(MODE_STORY);
}

cTitleScene::cTitleScene() : cScene(SCENE_TITLE) {
  // The order matters: m_nState 1 runs the first handler and 2 the second.
  SetHandlers({[this] { Menu(); }, [this] { SlotList(); }});
}

cTitleScene::~cTitleScene() {
  ReleaseSceneSurfaces(TitleSurfaces);
  ReleaseSceneImages();
}

void cTitleScene::Run() { RunMenu(Input.At(0), BUTTON_DECIDE | BUTTON_CANCEL); }

void cTitleScene::Init() {
  Program().Music(MUSIC_TITLE, 0);
  if (!CreateSceneSurfaces(TitleSurfaces)) return;
  Cursor.Reset();
  m_nRows = 0;
  // Maps shown rows to entry numbers. If only entries 0, 2 and 5 are shown, m_anRows starts 0, 2,
  // 5 and m_nRows is 3, so row 1 means entry 2.
  for (int c = 0; c < TITLE_MENU_ROWS; ++c)
    if (MenuItemShown(MENU_TITLE, c)) m_anRows[m_nRows++] = c;
  // With every entry switched off, "new game" is still offered, which keeps m_nRows at 1 or more
  // for the cursor grid and for the clamp in Menu.
  if (m_nRows == 0) m_anRows[m_nRows++] = TITLE_NEW;
  // A last choice no longer shown leaves the cursor on the first row.
  int nRow = 0;
  for (int r = 0; r < m_nRows; ++r)
    if (m_anRows[r] == SceneManager.m_nTitleChoice) nRow = r;
  Cursor.Top()->nValue[1] = nRow;
  m_nMenuX = TITLE_MENU_X;
  // Centres the strips, not the whole surface, which has 32 extra pixels on the left for the
  // cursor. Strips 200 wide give 288 - 100 = 188, so they run from 220 to 420 around the middle at
  // 320. The width is readable because the table surfaces were made above.
  if (SystemData.m_bTitlePicture) m_nMenuX = 288 - DDSurfaceWidth(TableSurface(MENU_PICTURE)) / 2;
  Cursor.MoveGrid(0, m_nMenuX, TITLE_MENU_Y, 0, ROW, 1, m_nRows);
  if (!BuildMenuSurface()) return;
  m_nSlotPhase = 0;
}

// Needs m_nRows and m_anRows filled, since they decide the size of the surface.
bool cTitleScene::BuildMenuSurface() {
  ReleaseSceneImages();
  int nWidth = 0;
  if (SystemData.m_bTitlePicture) {
    nWidth = DDSurfaceWidth(TableSurface(MENU_PICTURE)) + 32;
  } else {
    int nChars = 0;
    for (int r = 0; r < m_nRows; ++r) nChars = std::max(nChars, TextChars(MenuItemText(MENU_TITLE, m_anRows[r])));
    // Room for the cursor on the left, the longest text and 2 spare pixels: 6 characters need 32 *
    // 6 + 34 = 226.
    nWidth = 32 * nChars + 34;
  }
  if (!AddSceneImage(nWidth, ROW * m_nRows + 2, 1)) return false;
  DrawMenuSurface();
  return true;
}

void cTitleScene::DrawMenuSurface() {
  DDSURFACEDATA* lpMenu = MenuSurface();
  if (!lpMenu) return;
  if (SystemData.m_bTitlePicture) {
    DDFillSurface(lpMenu, 0);
    DDSURFACEDATA* lpStrips = TableSurface(MENU_PICTURE);
    // The strip is picked by entry number and placed by shown row: entry 5 on row 2 is copied from
    // y 160 to y 64.
    for (int r = 0; r < m_nRows; ++r)
      DDBltFast(lpMenu, 32, ROW * r, DDSurfaceWidth(lpStrips), ROW, lpStrips, 0, ROW * m_anRows[r], 0);
    return;
  }
  DDDrawFrame(lpMenu, 1, 1, DDSurfaceWidth(lpMenu) - 2, DDSurfaceHeight(lpMenu) - 2, TableSurface(MENU_SKIN), 1, 240);
  for (int r = 0; r < m_nRows; ++r) FontDraw(FONT_LARGE, lpMenu, 32, ROW * r, MenuItemText(MENU_TITLE, m_anRows[r]));
}

void cTitleScene::DrawTitle(bool bMenu) {
  DDBltFast(&sdBackBuffer, 0, 0, 640, 480, TableSurface(PICTURE_SURFACE), 0, 0, 0);
  if (bMenu) {
    DDSURFACEDATA* lpMenu = MenuSurface();
    // A re-made surface has lost its picture, so it is painted again; clearing the mark afterwards
    // keeps this from repeating every frame.
    if (lpMenu && DDIsSurfaceRecreated(lpMenu)) {
      DrawMenuSurface();
      DDClearSurfaceRecreated(lpMenu);
    }
    if (lpMenu)
      DDBltFast(&sdBackBuffer, m_nMenuX, TITLE_MENU_Y, DDSurfaceWidth(lpMenu), DDSurfaceHeight(lpMenu), lpMenu, 0, 0,
                BLT_KEYED);
  }
  UpdateFlashColors(SystemData);
}

void cTitleScene::FadeIn() {
  if (DDGetDisplayInfo().nBpp == 8) DrawMenuSurface();
  DrawTitle(true);
  if (SceneFadeIn()) m_nState = 1;
}

void cTitleScene::Menu() {
  cInput& in = Input.At(0);
  Cursor.MoveGrid(in.m_wDirs, m_nMenuX, TITLE_MENU_Y, 0, ROW, 1, m_nRows);
  PlayCursorSound(in, 2);
  const CURSORENTRY& c = *Cursor.Top();
  // Without a decision the frame is drawn and the menu goes on. On a decision nothing is drawn
  // here, as the scene may be about to change.
  if (!(in.m_wButtons & BUTTON_DECIDE)) {
    DrawTitle(true);
    DDBltFast(&sdBackBuffer, c.nValue[2], c.nValue[3], 32, 32, TableSurface(MENU_SHEET), 0, 0, BLT_KEYED);
    return;
  }
  Program().Sound(1);
  // The row is clamped before it indexes m_anRows, so a cursor value outside the menu picks the
  // nearest entry.
  const int nChoice = m_anRows[std::max(0, std::min(c.nValue[1], m_nRows - 1))];
  // Stored as an entry number, not a row, so Init finds it again even if other entries are shown
  // by then.
  SceneManager.m_nTitleChoice = nChoice;
  Choose(nChoice);
}

void cTitleScene::Choose(int nChoice) {
  switch (nChoice) {
    case TITLE_NEW:
      SetMode(GAME_STORY);
      StartNewGame();
      Leave(SCENE_WORLDMAP);
      break;
    case TITLE_CONTINUE:
      SetMode(GAME_STORY);
      // A separate cursor entry for the save list leaves the menu's row untouched below it. Phase
      // 0 makes SlotList set itself up on its first frame.
      Cursor.Push(0);
      m_nSlotPhase = 0;
      m_nState = 2;
      break;
    case TITLE_CHALLENGE:
      SetMode(GAME_CHALLENGE);
      StartChallenge();
      Leave(SCENE_STAGESELECT);
      break;
    case TITLE_FREE:
      SetMode(GAME_FREE);
      // If no stage is chosen the scene does not leave, and the menu carries on; the replay entry
      // works the same way.
      if (Program().StageFileDialog()) Leave(SCENE_STAGE);
      break;
    case TITLE_REPLAY:
      SetMode(GAME_REPLAY);
      if (Program().OpenReplay()) Leave(SCENE_STAGE);
      break;
    case TITLE_OPTIONS:
      Leave(SCENE_OPTIONS);
      break;
    case TITLE_QUIT:
      CloseMainWindow(CLOSE_POST);
      break;
    default:
      break;
  }
}

void cTitleScene::SlotList() {
  cInput& in = Input.At(0);
  // Runs once per opening: the cursor and scroll start at the top and the slots are read, so later
  // frames need not read them again.
  if (m_nSlotPhase == 0) {
    *Cursor.Top() = CURSORENTRY{};
    m_nSlotScroll = 0;
    m_nSlotPhase = 1;
    LoadSaveSlotList(SaveSlots);
  }
  m_nSlotRows = std::min(SaveSlots.Size(), static_cast<int>(SLOT_ROWS_SHOWN));
  Cursor.MoveList(in.m_wDirs, 1, &m_nSlotScroll, TITLE_SLOT_Y, SLOT_ROW, TITLE_SLOT_X, m_nSlotRows, SaveSlots.Size(),
                  0);
  PlayCursorSound(in, 3);
  const int nSlot = Cursor.Top()->nValue[1];
  if (in.m_wButtons & BUTTON_DECIDE) {
    // The range check also covers an empty list. LoadSlot is then tried just for slots in use,
    // because the || below stops at the first true part.
    const bool bUsed = nSlot >= 0 && nSlot < SaveSlots.Size() && SaveSlots.At(nSlot).m_bUsed;
    // A save that no longer reads keeps the list open like an empty slot.
    if (!bUsed || !StoryData.LoadSlot(nSlot)) {
      Program().Sound(3);
      return;
    }
    Program().Sound(1);
    // The pushed cursor entry is not popped here; Exit resets the whole stack.
    Leave(SCENE_WORLDMAP);
    return;
  }
  if (in.m_wButtons & BUTTON_CANCEL) {
    Program().Sound(2);
    // Back to the menu's own cursor entry; phase 0 makes the next opening read the slots again.
    Cursor.Pop(1);
    m_nState = 1;
    m_nSlotPhase = 0;
    return;
  }
  // The menu is left out because the save list takes its place over the picture.
  DrawTitle(false);
  DrawSaveSlotList(&sdBackBuffer, TITLE_SLOT_X, TITLE_SLOT_Y, SaveSlots, m_nSlotScroll, m_nSlotRows);
  const CURSORENTRY& c = *Cursor.Top();
  DDBltFast(&sdBackBuffer, c.nValue[2], c.nValue[3], 16, 16, TableSurface(MENU_SHEET), 64, 0, BLT_KEYED);
}

void cTitleScene::Exit() {
  if (!SceneFadeOut()) return;
  DDFillSurface(&sdBackBuffer, 16);
  Cursor.Reset();
  FinishExit();
}
