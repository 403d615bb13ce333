/*
 * Gives the menu scenes their shared services: fades, surfaces, menu texts, lives and stage
 * loading. Lookups by number answer an index outside the system data with 0, false or an empty
 * text, so short lists need no check by the caller. When a surface cannot be created the game is
 * told to close and false comes back, on which a scene's Init should stop. The scene images live
 * in one shared vector, which ReleaseSceneImages empties.
 */
#include "game/app/scenes/scenecommon.h"

#include <string>

#include "common/hooks.h"
#include "common/report.h"
#include "common/sjis.h"
#include "game/app/palette.h"
#include "game/app/scenemanager.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/data/surfacedefs.h"
#include "game/data/systemdata.h"
#include "game/play/input/input.h"
#include "game/seam/graphics.h"
#include "game/seam/program.h"
#include "game/seam/surfaces.h"

cCursorStack Cursor;

namespace {
// The fades turn through 90 degrees.
double FadeStep() {
  // A length of 0 or less counts as 1, which avoids a division by zero and fades in a single step.
  // A length of 30 gives 3 degrees a step.
  const int n = SceneManager.m_nFadeLength > 0 ? SceneManager.m_nFadeLength : 1;
  return 90.0 / n;
}

const cCheckedVector<cEdMenuItem>& MenuList(int nList) {
  switch (nList) {
    case MENU_MAP:
      return SystemData.m_vMapMenu;
    case MENU_OPTIONS:
      return SystemData.m_vOptionMenu;
    // MENU_TITLE and unknown list numbers both end here.
    default:
      return SystemData.m_vTitleMenu;
  }
}

int IntAt(const cIntList& list, int n) { return n >= 0 && n < list.Size() ? list.At(n) : 0; }
}  // namespace

bool SceneFadeIn() { return DDFadeIn(CurrentPalette, 0, 255, 0, 0, 0, FadeStep(), LoadedPalette, 0); }
bool SceneFadeOut() { return DDFadeOut(CurrentPalette, 0, 255, 0, 0, 0, FadeStep(), LoadedPalette, 0); }

bool CreateSceneSurfaces(const SURFACELIST& list) {
  if (DDCreateTableSurfaces(DDTableSurface(0), list.lpIndex, list.nCount)) return true;
  CloseMainWindow(CLOSE_POST);
  return false;
}

void ReleaseSceneSurfaces(const SURFACELIST& list) {
  for (int k = 0; k < list.nCount; ++k) DDReleaseSurface(DDTableSurface(list.lpIndex[k]));
}

DDSURFACEDATA* TableSurface(int nIndex) { return DDTableSurface(nIndex); }

void PlayCursorSound(const cInput& input, int nAxes) { Program().CursorSound(input.m_wDirs, nAxes, 0); }

const char* SystemText(int n) {
  const cStringList& terms = SystemData.m_vstrTerms;
  return n >= 0 && n < terms.Size() ? terms.At(n).GetStr() : "";
}

bool MenuItemShown(int nList, int nItem) {
  const auto& items = MenuList(nList);
  return nItem >= 0 && nItem < items.Size() && items.At(nItem).m_bEnable != 0;
}

const char* MenuItemText(int nList, int nItem) {
  const auto& items = MenuList(nList);
  // Unlike MenuItemShown this ignores m_bEnable, so the option page can take its heading from a
  // title row that is switched off.
  return nItem >= 0 && nItem < items.Size() ? items.At(nItem).m_strText.GetStr() : "";
}

int ModeLives(int nMode) { return IntAt(SystemData.m_vnLives, nMode); }
int ModeInfiniteLives(int nMode) { return IntAt(SystemData.m_vnInfiniteLives, nMode); }

void SetStartLives(int nMode) {
  if (ModeInfiniteLives(nMode)) {
    StoryData.m_nStartLife = StoryData.m_nLife = INFINITE_LIVES;
  } else {
    StoryData.m_nStartLife = ModeLives(nMode);
    // The life in play is already taken off: a mode with 3 lives starts with m_nStartLife 3 and
    // m_nLife 2.
    StoryData.m_nLife = StoryData.m_nStartLife - 1;
  }
}
int ModeRanking(int nMode) {
  const auto& r = SystemData.m_vRankings;
  return nMode >= 0 && nMode < r.Size() ? r.At(nMode).m_bRanking : 0;
}

void StageFileErrorBox(const char* lpName) {
  const std::string text = std::string("ステージファイル ") + (lpName ? lpName : "") + " が読み込めません！";
  // Under a running display the box may not be readable; the report keeps its text.
  ReportF("%s", text.c_str());
  ShowErrorBox(text.c_str());
}

int TextChars(const char* lpText) { return CountTextChars(lpText ? lpText : ""); }

bool LoadStageForPlay(const char* lpName, int nErrorSound) {
  if (LoadStageFile(lpName, 1, &StageStart)) return true;
  // The game is closing, and the file may well be good.
  if (StageLoadAbandoned()) return false;
  if (nErrorSound) Program().Sound(nErrorSound);
  StageFileErrorBox(lpName);
  return false;
}

void ReleaseSceneImages() {
  // The surfaces are released before the vector shrinks, and the definitions are cleared with them
  // so that both lists stay in step.
  DDReleaseSurfaceVector(&SceneSurfaces);
  DDResizeSurfaceVector(&SceneSurfaces, 0);
  SceneSurfaceDefs.clear();
}

DDSURFACEDATA* SceneImage() {
  return DDSurfaceVectorSize(&SceneSurfaces) > 0 ? DDSurfaceVectorAt(&SceneSurfaces, 0) : nullptr;
}

bool AddSceneImage(int nWidth, int nHeight, int bColorKey) {
  if (DDAddSurface(&SceneSurfaces, &SceneSurfaceDefs, nWidth, nHeight, bColorKey, 0, 0, 0)) return true;
  CloseMainWindow(CLOSE_POST);
  return false;
}

void ShowWorkSurface(DDSURFACEDATA* lpWork, const std::function<void()>& redraw) {
  if (!lpWork) return;
  // A recreated surface no longer holds its picture, so it is painted again before the copy;
  // clearing the mark keeps this to once per loss.
  if (DDIsSurfaceRecreated(lpWork)) {
    redraw();
    DDClearSurfaceRecreated(lpWork);
  }
  DDBltFast(&sdBackBuffer, 0, 0, 640, 480, lpWork, 0, 0, 0);
}
