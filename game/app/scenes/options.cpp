/*
 * Shows the option page and edits its values directly in OptionData. The page is painted into an
 * off-screen image that is copied to the back buffer each frame, so a changed value must be
 * followed by DrawWork to become visible. Options selects a row; for an item with a range it keeps
 * a pointer, the old value and the limits, then lets Edit run until the player confirms or
 * cancels. Both ways out lead through Exit, which restarts the music and saves the file.
 */
#include "game/app/scenes/options.h"

#include <algorithm>

#include "common/cstring.h"
#include "common/hooks.h"
#include "common/numberformat.h"
#include "game/app/palette.h"
#include "game/app/scenemanager.h"
#include "game/app/scenes/scenecommon.h"
#include "game/data/globals.h"
#include "game/data/surfacedefs.h"
#include "game/play/draw/imagesource.h"
#include "game/play/input/input.h"
#include "game/seam/graphics.h"
#include "game/seam/program.h"
#include "game/seam/surfaces.h"
#include "game/seam/text.h"
#include "model/project_paths.h"

const int OptionVolumeTable[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
const char* const OptionEntryKindTexts[4] = {"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）",
                                             "自動登録（登録名固定）"};

namespace {
enum { VALUE_CURSOR_X = 192 };
// Highest value of each item, indexed by the item numbers OPTION_COLOUR to OPTION_KIND; the lowest
// is 0.
const int kMaximum[4] = {OPTION_COLOURS - 1, 1, OPTION_VOLUMES - 1, OPTION_ENTRY_KINDS - 1};

int32_t* ValueOf(int nItem) {
  switch (nItem) {
    case OPTION_COLOUR:
      return &OptionData.m_nColour;
    case OPTION_BGM:
      return &OptionData.m_bBgm;
    case OPTION_SE:
      return &OptionData.m_nVolume;
    case OPTION_KIND:
      return &OptionData.m_nEntryKind;
    default:
      // The name and back rows have no number to edit, so callers must not dereference the result
      // for them.
      return nullptr;
  }
}

int Clamp(int v, int nMax) { return std::max(0, std::min(v, nMax)); }
}  // namespace

cOptionScene::cOptionScene() : cScene(SCENE_OPTIONS) {
  SetHandlers({[this] { Options(); }});
}

cOptionScene::~cOptionScene() {
  ReleaseSceneSurfaces(OptionSurfaces);
  ReleaseSceneImages();
}

void cOptionScene::Run() { RunMenu(Input.At(0), BUTTON_1 | BUTTON_2); }

void cOptionScene::Apply(int nItem) {
  // The clamp protects only the lookup; the value in OptionData stays as it is.
  if (nItem == OPTION_COLOUR) LoadHbtPalette(Clamp(OptionData.m_nColour, OPTION_COLOURS - 1));
  if (nItem == OPTION_SE) Program().SetSoundEffectVolume(OptionVolumeTable[Clamp(OptionData.m_nVolume, OPTION_VOLUMES - 1)]);
}

void cOptionScene::Init() {
  Program().Music(MUSIC_OPTIONS, 0);
  if (!CreateSceneSurfaces(OptionSurfaces)) return;
  Cursor.Reset();
  m_nItems = 0;
  // Rows are the items by their place in the list, whatever their texts say.
  for (int i = 0; i < OPTION_ITEMS; ++i)
    if (MenuItemShown(MENU_OPTIONS, i)) m_anItems[m_nItems++] = i;
  if (m_nItems == 0) m_anItems[m_nItems++] = OPTION_COLOUR;
  Cursor.MoveGrid(0, OPTION_ROW_X, OPTION_ROW_Y, 0, OPTION_ROW, 1, m_nItems);
  ReleaseSceneImages();
  if (!AddSceneImage(640, 480, 0)) return;
  DrawWork();
}

void cOptionScene::DrawWork() {
  DDSURFACEDATA* lpWork = SceneImage();
  if (!lpWork) return;
  FontDrawWindow(FONT_MIDDLE, lpWork, 1, 1, 638, 478);
  const char* lpTitle = MenuItemText(MENU_TITLE, TITLE_OPTIONS);
  // Each character counts as 32 pixels: a title of 5 starts at 320 - 5 * 16 = 240.
  FontDraw(FONT_LARGE, lpWork, 320 - TextChars(lpTitle) * 16, 32, lpTitle);
  for (int r = 0; r < m_nItems; ++r) {
    const int nItem = m_anItems[r];
    const int y = OPTION_ROW_Y + OPTION_ROW * r;
    FontDraw(FONT_MIDDLE, lpWork, 64, y, MenuItemText(MENU_OPTIONS, nItem));
    cString value;
    switch (nItem) {
      case OPTION_COLOUR:
      case OPTION_SE:
        FormatNumber(&value, *ValueOf(nItem), 0, 0, 0);
        break;
      case OPTION_BGM:
        value.Set(OptionData.m_bBgm ? "ON" : "OFF");
        break;
      case OPTION_KIND:
        value.Set(OptionEntryKindTexts[Clamp(OptionData.m_nEntryKind, OPTION_ENTRY_KINDS - 1)]);
        break;
      case OPTION_NAME:
        value = OptionData.m_strName;
        break;
      default:
        // The back row has a label but no value to draw.
        continue;
    }
    FontDraw(FONT_MIDDLE, lpWork, OPTION_VALUE_X, y, value.GetStr());
  }
}

void cOptionScene::ShowWork() {
  ShowWorkSurface(SceneImage(), [this] { DrawWork(); });
}

void cOptionScene::FadeIn() {
  if (DDGetDisplayInfo().nBpp == 8) DrawWork();
  ShowWork();
  if (SceneFadeIn()) m_nState = 1;
}

void cOptionScene::Options() {
  cInput& in = Input.At(0);
  if (m_nSub == 0) {
    *Cursor.Top() = CURSORENTRY{};
    m_nSub = 1;
  }
  if (m_nSub == 2) {
    Edit();
    return;
  }
  Cursor.MoveGrid(in.m_wDirs, OPTION_ROW_X, OPTION_ROW_Y, 0, OPTION_ROW, 1, m_nItems);
  PlayCursorSound(in, 2);
  const CURSORENTRY& c = *Cursor.Top();
  if (in.m_wButtons & BUTTON_1) {
    Program().Sound(1);
    m_nEdit = m_anItems[std::max(0, std::min(c.nValue[1], m_nItems - 1))];
    // Relies on the item order: the numbers up to OPTION_KIND are the ones ValueOf and kMaximum
    // cover.
    if (m_nEdit <= OPTION_KIND) {
      m_lpValue = ValueOf(m_nEdit);
      m_nOldValue = *m_lpValue;
      m_nMin = 0;
      m_nMax = kMaximum[m_nEdit];
      Cursor.Push(0);
      m_nSub = 2;
    } else if (m_nEdit == OPTION_NAME) {
      Program().NameEntry(nullptr);
      // The name may have changed, and the page image still shows the old one.
      DrawWork();
    } else {
      Leave(SCENE_TITLE);
    }
    return;
  }
  if (in.m_wButtons & BUTTON_2) {
    Program().Sound(2);
    Leave(SCENE_TITLE);
    return;
  }
  ShowWork();
  DDBltFast(&sdBackBuffer, c.nValue[2], c.nValue[3], 16, 16, TableSurface(MENU_SHEET), 64, 0, BLT_KEYED);
}

void cOptionScene::Edit() {
  cInput& in = Input.At(0);
  int v = *m_lpValue;
  if (in.m_wDirs & DIR_UP)
    ++v;
  else if (in.m_wDirs & DIR_DOWN)
    --v;
  // Values wrap at both ends: music at 1 stepped up becomes 2, exceeds the maximum of 1 and turns
  // to 0. A stored value outside the range is also brought inside on the first frame, without a
  // key.
  if (v < m_nMin) v = m_nMax;
  if (v > m_nMax) v = m_nMin;
  if (v != *m_lpValue) {
    *m_lpValue = v;
    // Applied at every step, so the player sees the palette or hears the volume while still
    // choosing.
    Apply(m_nEdit);
    DrawWork();
  }
  PlayCursorSound(in, 2);
  if (in.m_wButtons & BUTTON_1) {
    Program().Sound(1);
    Cursor.Pop(1);
    m_nSub = 1;
    return;
  }
  if (in.m_wButtons & BUTTON_2) {
    Program().Sound(2);
    *m_lpValue = m_nOldValue;
    // The steps made so far already took effect, so the old value has to be applied again, not
    // just stored.
    Apply(m_nEdit);
    Cursor.Pop(1);
    m_nSub = 1;
    DrawWork();
    return;
  }
  ShowWork();
  const CURSORENTRY& row = *Cursor.Below();
  // The selected row keeps a cursor from the entry below, while the active one stands beside the
  // value.
  DDBltFast(&sdBackBuffer, row.nValue[2], row.nValue[3], 16, 16, TableSurface(MENU_SHEET), 80, 0, BLT_KEYED);
  DDBltFast(&sdBackBuffer, VALUE_CURSOR_X, row.nValue[3], 16, 16, TableSurface(MENU_SHEET), 64, 0, BLT_KEYED);
}

void cOptionScene::Exit() {
  if (!SceneFadeOut()) return;
  DDFillSurface(&sdBackBuffer, 16);
  // Apply does nothing for the music switch; it takes effect here.
  Program().RestartMusic(OptionData.m_bBgm == 1);
  SaveOptionFile(OptionData, ProjectPaths[PP_USER_OPTION]);
  Cursor.Reset();
  FinishExit();
  m_nState = -1;
}
