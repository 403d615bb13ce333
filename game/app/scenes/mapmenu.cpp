/*
 * Runs the menu as a set of states that share the global cursor stack. The main state turns the
 * chosen row into a state number, zeroes m_nSub and pushes a cursor entry for the sub-menu.
 * Saving, auto-save and the title question use m_nSub as their own step and pop that entry on the
 * way back to the main state. Buttons are handled before drawing, and a frame that takes a
 * decision returns without drawing the page. Leaving goes through Leave, after which Exit fades
 * out and completes the change.
 */
#include "game/app/scenes/mapmenu.h"

#include <algorithm>
#include <string>

#include "common/hooks.h"
#include "common/numberformat.h"
#include "common/wintypes.h"
#include "game/app/palette.h"
#include "game/app/scenemanager.h"
#include "game/app/scenes/scenecommon.h"
#include "game/data/globals.h"
#include "game/data/systemdata.h"
#include "game/play/draw/imagesource.h"
#include "game/play/input/input.h"
#include "game/seam/graphics.h"
#include "game/seam/program.h"
#include "game/seam/text.h"

namespace {
enum { SLOT_X = 152, SLOT_Y = 160 };
enum { STATE_MAIN = 1, STATE_SAVE = 2 };
enum { TEXT_SAVE = 12, TEXT_AUTO = 14, TEXT_NO_SLOT = 16, TEXT_TITLE = 17 };

void Blit16(int x, int y, int sx) { DDBltFast(&sdBackBuffer, x, y, 16, 16, TableSurface(MENU_SHEET), sx, 0, BLT_KEYED); }
}  // namespace

cWorldMapMenuScene::cWorldMapMenuScene() : cScene(SCENE_MAPMENU) {
  // SetHandlers puts FadeIn at index 0, so MainMenu is state 1 and the four items follow from 2 in
  // the order of the MAPMENU_ numbers. MainMenu computes states from this order.
  SetHandlers({[this] { MainMenu(); }, [this] { SaveMenu(); }, [this] { AutoSave(); }, [this] { Back(); },
               [this] { ToTitle(); }});
}

cWorldMapMenuScene::~cWorldMapMenuScene() { ReleaseSceneSurfaces(MenuSurfaces); }

void cWorldMapMenuScene::Run() { RunMenu(Input.At(0), BUTTON_1 | BUTTON_2); }

void cWorldMapMenuScene::Init() {
  Program().Music(MUSIC_WORLDMAP, 0);
  if (!CreateSceneSurfaces(MenuSurfaces)) return;
  m_nRows = 0;
  // Hidden items leave no gap: with only items 0 and 3 shown, m_anRows starts with 0, 3 and
  // m_nRows is 2.
  for (int i = 0; i < MAPMENU_ITEMS; ++i)
    if (MenuItemShown(MENU_MAP, i)) m_anRows[m_nRows++] = i;
  // One row must exist, because MainMenu clamps the cursor to m_nRows - 1 and indexes m_anRows
  // with it.
  if (m_nRows == 0) m_anRows[m_nRows++] = MAPMENU_SAVE;
  Cursor.Reset();
  Cursor.MoveGrid(0, MAPMENU_X, MAPMENU_Y, 0, SLOT_ROW, 1, m_nRows);
}

void cWorldMapMenuScene::DrawMain() {
  DDFillSurface(&sdBackBuffer, 16);
  int nChars = 0;
  // The longest text sets the frame's width, with one cell more because the texts start 16 pixels
  // in, right of the cursor.
  for (int r = 0; r < m_nRows; ++r) nChars = std::max(nChars, TextChars(MenuItemText(MENU_MAP, m_anRows[r])));
  DDDrawFrame(&sdBackBuffer, MAPMENU_X, MAPMENU_Y, (nChars + 1) * SLOT_ROW, m_nRows * SLOT_ROW, TableSurface(MENU_SKIN), 1, 240);
  for (int r = 0; r < m_nRows; ++r)
    FontDraw(FONT_MIDDLE, &sdBackBuffer, MAPMENU_X + 16, MAPMENU_Y + SLOT_ROW * r, MenuItemText(MENU_MAP, m_anRows[r]));
  if (SystemData.m_bStoryTotalScore && StoryData.m_nTotalScore > 0) {
    // A label of 6 characters and a score of 12345 give w = (6 + 5 + 1) * 16 = 192, so the window
    // starts at 320 - 96 = 224 and is centred.
    const int w = (TextChars(SystemText(TEXT_TOTAL)) + CountDigits(StoryData.m_nTotalScore) + 1) * 16;
    FontDrawWindow(FONT_MIDDLE, &sdBackBuffer, 320 - w / 2, 260, w, 16);
    FontDrawF(FONT_MIDDLE, &sdBackBuffer, 320 - w / 2, 260, "%s%d", SystemText(TEXT_TOTAL), StoryData.m_nTotalScore);
  }
  UpdateFlashColors(SystemData);
}

void cWorldMapMenuScene::ActiveCursor() {
  const CURSORENTRY& c = *Cursor.Top();
  Blit16(c.nValue[2], c.nValue[3], 64);
}

void cWorldMapMenuScene::FadeIn() {
  DrawMain();
  // Drawn at the first row, since no moves are read during the fade.
  Blit16(MAPMENU_X, MAPMENU_Y, 64);
  if (SceneFadeIn()) m_nState = STATE_MAIN;
}

void cWorldMapMenuScene::MainMenu() {
  cInput& in = Input.At(0);
  Cursor.MoveGrid(in.m_wDirs, MAPMENU_X, MAPMENU_Y, 0, SLOT_ROW, 1, m_nRows);
  PlayCursorSound(in, 2);
  if (in.m_wButtons & BUTTON_1) {
    Program().Sound(1);
    const int r = std::max(0, std::min(Cursor.Top()->nValue[1], m_nRows - 1));
    // Item to state: MAPMENU_TITLE is 3 and gives state 5, ToTitle.
    m_nState = m_anRows[r] + 2;
    m_nSub = 0;
    // The sub-menu works on its own entry, so the row chosen here is still there after its Pop.
    Cursor.Push(0);
    return;
  }
  if (in.m_wButtons & BUTTON_2) {
    Program().Sound(2);
    m_nState = 2 + MAPMENU_BACK;
    return;
  }
  DrawMain();
  ActiveCursor();
}

void cWorldMapMenuScene::DrawSlots() {
  DDFillSurface(&sdBackBuffer, 16);
  DrawSaveSlotList(&sdBackBuffer, SLOT_X, SLOT_Y, SaveSlots, m_nSlotFirst, m_nSlotRows);
}

void cWorldMapMenuScene::DrawChoice(int nFirstText, int y, bool bCursor) {
  DrawMenuWindow(&sdBackBuffer, GetMenuWindowLeft(320, nFirstText, bCursor ? 2 : 1, bCursor ? 1 : 0), y, nFirstText,
                 bCursor ? 2 : 1, bCursor ? 1 : 0);
}

// Step 0 prepares the list, step 1 picks a slot, and step 2 asks for confirmation with a second
// cursor entry on top of the list's.
void cWorldMapMenuScene::SaveMenu() {
  cInput& in = Input.At(0);
  if (m_nSub == 0) {
    *Cursor.Top() = CURSORENTRY{};
    // A story without a slot has -1 and starts on the first one.
    Cursor.Top()->nValue[1] = std::max(0, static_cast<int>(StoryData.m_nSlot));
    LoadSaveSlotList(SaveSlots);
    m_nSlotRows = std::min(SaveSlots.Size(), static_cast<int>(SLOT_ROWS_SHOWN));
    // Puts the current slot on top unless that would leave empty rows at the end: with 20 slots, 8
    // rows and slot 15 the first row is min(15, 12) = 12.
    m_nSlotFirst = std::min(Cursor.Top()->nValue[1], std::max(0, SaveSlots.Size() - m_nSlotRows));
    m_nSub = 1;
  }
  if (m_nSub == 1) {
    Cursor.MoveList(in.m_wDirs, 1, &m_nSlotFirst, SLOT_Y, SLOT_ROW, SLOT_X, m_nSlotRows, SaveSlots.Size(), 0);
    PlayCursorSound(in, 3);
    if (in.m_wButtons & BUTTON_1) {
      Program().Sound(1);
      Cursor.Push(0);
      // The question starts on its second row, so pressing button 1 at once does not overwrite a
      // slot.
      Cursor.Top()->nValue[1] = 1;
      m_nSub = 2;
      return;
    }
    if (in.m_wButtons & BUTTON_2) {
      Program().Sound(2);
      Cursor.Pop(1);
      m_nState = STATE_MAIN;
      m_nSub = 0;
      return;
    }
    DrawSlots();
    ActiveCursor();
    return;
  }
  const int x = GetMenuWindowLeft(320, TEXT_SAVE, 2, 1);
  Cursor.MoveGrid(in.m_wDirs, x, 400, 0, SLOT_ROW, 1, 2);
  PlayCursorSound(in, 2);
  if (in.m_wButtons & (BUTTON_1 | BUTTON_2)) {
    if (!(in.m_wButtons & BUTTON_1)) {
      Program().Sound(2);
    } else if (Cursor.Top()->nValue[1] == 0) {
      const int nOldSlot = StoryData.m_nSlot;
      // The top entry belongs to the question; the one below holds the chosen slot.
      StoryData.m_nSlot = Cursor.Below()->nValue[1];
      if (StoryData.Save(StoryData.m_nSlot)) {
        Program().Sound(5);
      } else {
        // A failed save leaves the player where they were: no new slot to auto-save to.
        StoryData.m_nSlot = nOldSlot;
        Program().Sound(3);
        ShowMessageBox("セーブできませんでした！", "エラー", MB_OK);
      }
    } else {
      Program().Sound(1);
    }
    // Both answers and a failed save return to the slot list, which is read again to show what is
    // now stored.
    Cursor.Pop(1);
    m_nSub = 1;
    LoadSaveSlotList(SaveSlots);
    return;
  }
  DrawSlots();
  DrawChoice(TEXT_SAVE, 400, true);
  const CURSORENTRY& list = *Cursor.Below();
  Blit16(list.nValue[2], list.nValue[3], 80);
  ActiveCursor();
}

void cWorldMapMenuScene::AutoSave() {
  cInput& in = Input.At(0);
  if (m_nSub == 0) {
    *Cursor.Top() = CURSORENTRY{};
    // The cursor starts on the present setting: row 0 is on, row 1 is off.
    Cursor.Top()->nValue[1] = StoryData.m_bAutoSave ? 0 : 1;
    // Without a slot there is nothing to save to, so step 2 only shows a notice that either button
    // closes.
    m_nSub = StoryData.m_nSlot == -1 ? 2 : 1;
  }
  if (m_nSub == 1) {
    const int x = GetMenuWindowLeft(320, TEXT_AUTO, 2, 1);
    Cursor.MoveGrid(in.m_wDirs, x, 224, 0, SLOT_ROW, 1, 2);
    PlayCursorSound(in, 2);
    if (in.m_wButtons & BUTTON_1) {
      Program().Sound(1);
      if (Cursor.Top()->nValue[1] == 0) {
        // Auto-save is only switched on by a save that worked.
        if (StoryData.Save(StoryData.m_nSlot)) {
          StoryData.m_bAutoSave = 1;
        } else {
          Program().Sound(3);
          ShowMessageBox("セーブできませんでした！", "エラー", MB_OK);
        }
      } else {
        StoryData.m_bAutoSave = 0;
      }
    } else if (in.m_wButtons & BUTTON_2) {
      Program().Sound(2);
    } else {
      DrawMain();
      DrawChoice(TEXT_AUTO, 224, true);
      ActiveCursor();
      return;
    }
    Cursor.Pop(1);
    m_nState = STATE_MAIN;
    return;
  }
  if (in.m_wButtons & (BUTTON_1 | BUTTON_2)) {
    Program().Sound(in.m_wButtons & BUTTON_1 ? 1 : 2);
    Cursor.Pop(1);
    m_nState = STATE_MAIN;
    return;
  }
  DrawMain();
  DrawChoice(TEXT_NO_SLOT, 232, false);
}

void cWorldMapMenuScene::Back() { Leave(SCENE_WORLDMAP); }

void cWorldMapMenuScene::ToTitle() {
  cInput& in = Input.At(0);
  if (m_nSub == 0) {
    *Cursor.Top() = CURSORENTRY{};
    // Starts on the row that returns to the menu; going to the title takes a deliberate move to
    // row 0.
    Cursor.Top()->nValue[1] = 1;
    m_nSub = 1;
  }
  const int x = GetMenuWindowLeft(320, TEXT_TITLE, 2, 1);
  Cursor.MoveGrid(in.m_wDirs, x, 224, 0, SLOT_ROW, 1, 2);
  PlayCursorSound(in, 2);
  if (in.m_wButtons & BUTTON_1) {
    Program().Sound(1);
    if (Cursor.Top()->nValue[1] == 0) {
      Leave(SCENE_TITLE);
    } else {
      Cursor.Pop(1);
      m_nState = STATE_MAIN;
    }
    return;
  }
  if (in.m_wButtons & BUTTON_2) {
    Program().Sound(2);
    Cursor.Pop(1);
    m_nState = STATE_MAIN;
    return;
  }
  DrawMain();
  DrawChoice(TEXT_TITLE, 224, true);
  ActiveCursor();
}

void cWorldMapMenuScene::Exit() {
  if (!SceneFadeOut()) return;
  DDFillSurface(&sdBackBuffer, 16);
  FinishExit();
  // With -1, RunMenu would call Init again if this object ran once more.
  m_nState = -1;
}
