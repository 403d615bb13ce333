// One drawn frame of the live stage, layer by layer.
#include "game/play/draw/imagesource.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stageassets.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "model/stage_settings.h"
#include "model/system_record.h"

namespace {

enum { Z_LAYERS = 8, SURF_SHOT_SHEET_MIRRORED = 64 };

void RebuildLostShotSheets() {
  DDSURFACEDATA* a = DDTableSurface(SURF_SHOT_SHEET);
  DDSURFACEDATA* b = DDTableSurface(SURF_SHOT_SHEET_MIRRORED);
  if (!DDIsSurfaceRecreated(a) && !DDIsSurfaceRecreated(b)) return;
  BuildShotSheets();
  DDClearSurfaceRecreated(a);
  DDClearSurfaceRecreated(b);
}

// nZ < 0 draws every object of the group whatever its Z.
void DrawItems(int nZ, int bFrozen) {
  for (cItem& item : ItemList) {
    if (nZ >= 0 && item.m_Def.m_cZ != nZ) continue;
    if (item.m_bHeld || !item.IsOnScreen()) continue;
    item.UpdateObjectScreenRect();
    item.Draw(&sdBackBuffer, bFrozen);
  }
}

void DrawCharas(int nZ, int bFrozen) {
  // The drawing removes those whose death has played out. It may run inside a step (a
  // pause command's loop), whose walk it then joins.
  const cCharaWalk walk(*StageScene);
  for (auto it = CharaList.begin(); it != CharaList.end();) {
    if ((nZ >= 0 && it->m_Def.m_cZ != nZ) || it->m_bRemoveRequest) {
      ++it;
      continue;
    }
    it = DrawChara(*it, bFrozen) ? StageScene->EraseChara(&*it) : std::next(it);
  }
}

void DrawShots(int nZ, int bFrozen) {
  for (cShot& shot : StageScene->m_Shots) {
    if (nZ >= 0 && shot.m_Rec.m_cZ != nZ) continue;
    if (!shot.IsOnScreen()) continue;
    shot.UpdateObjectScreenRect();
    shot.Draw(&sdBackBuffer, bFrozen);
  }
}

void DrawObjects(int bFrozen) {
  if (!StageScene->m_Settings.m_bZOrder) {
    DrawHero(bFrozen);
    DrawItems(-1, bFrozen);
    DrawCharas(-1, bFrozen);
    DrawShots(-1, bFrozen);
    return;
  }
  for (int z = 0; z < Z_LAYERS; ++z) {
    if (!Player.empty() && Player[0].m_Def.m_cZ == z) DrawHero(bFrozen);
    DrawItems(z, bFrozen);
    DrawCharas(z, bFrozen);
    DrawShots(z, bFrozen);
  }
}

}  // namespace

void DrawHero(int bFrozen) {
  if (Player.empty()) return;
  cPlayer& hero = Player[0];
  hero.UpdateScreenRect();
  if (hero.m_bDead) {
    // The scene restarts the stage or changes state here: the hero is not touched after.
    if (hero.DrawDead(&sdBackBuffer, bFrozen)) StageScene->EndHeroDeath();
    return;
  }
  hero.Draw(&sdBackBuffer, bFrozen);
}

int DrawChara(cChara& chara, int bFrozen) {
  if (chara.m_bDead) return chara.DrawDead(&sdBackBuffer, bFrozen);
  if (!chara.IsOnScreen()) {
    if (chara.m_bActing) chara.GetAnimValue(bFrozen);
    return 0;
  }
  chara.Draw(&sdBackBuffer, bFrozen);
  chara.DrawHeldItemIcon(&sdBackBuffer);
  if (!chara.m_Def.m_cTransparent) {
    chara.DrawHpGauge(&sdBackBuffer);
    chara.DrawSpGauge(&sdBackBuffer);
  }
  return 0;
}

void DrawPictures(int nKey, int bFrozen) {
  std::list<cPictureObject>& pictures = StageScene->m_Pictures;
  for (auto it = pictures.begin(); it != pictures.end();) {
    if ((it->m_bInFront ? 1 : 0) != nKey || !it->Draw(&sdBackBuffer, it->m_lpSurface, bFrozen)) {
      ++it;
      continue;
    }
    if (it->m_lpSurface) DDRemoveSurface(&PictureSurfaces, &PictureSurfaceDefs, it->m_lpSurface);
    it = pictures.erase(it);
  }
}

void DrawStage(int bDuringPlay, int bFrozen, int bStatus, int bCaption) {
  cStageScene& s = *StageScene;
  RebuildLostShotSheets();
  if (s.m_ScreenEffect.m_sEffect) DDUseVirBackBuffer(1);
  StepBackgrounds();
  DrawBackgrounds(0);
  if (!bDuringPlay && s.m_nState == STAGE_PAUSEMENU && s.m_System.m_bHideObjectsOnPause) {
    DrawBackgrounds(1);
    DrawScreenColour(s.m_ScreenColour, bFrozen, s.Program().BasePalette(), s.Program().ShownPalette());
    return;
  }
  DrawPictures(0, bFrozen);
  DrawCells(0);
  DrawObjects(bFrozen);
  DrawBackgrounds(1);
  DrawCells(1);
  if (!Player.empty() && !Player[0].m_bDead) Player[0].DrawSightMask(&sdBackBuffer);
  DrawPictures(1, bFrozen);
  DrawEffects(bFrozen);
  DrawMessages(bFrozen);
  DrawScreenEffect(bFrozen);
  DrawStatusWindow();
  DrawTime(bStatus);
  if (bCaption) DrawCaptionLine(s.m_Context.bTestPlay, s.m_Context.bStartedByEditor);
  s.Program().CycleColours();
  DrawScreenColour(s.m_ScreenColour, bFrozen, s.Program().BasePalette(), s.Program().ShownPalette());
}
