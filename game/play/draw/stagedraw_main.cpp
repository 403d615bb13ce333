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
  // One recreated surface is enough to rebuild both sheets. Clearing both marks afterwards keeps
  // the rebuild from running again every frame.
  if (!DDIsSurfaceRecreated(a) && !DDIsSurfaceRecreated(b)) return;
  BuildShotSheets();
  DDClearSurfaceRecreated(a);
  DDClearSurfaceRecreated(b);
}

// nZ < 0 draws every object of the group whatever its Z.
void DrawItems(cStageScene& scene, int nZ, int bFrozen) {
  for (cItem& item : scene.ItemList()) {
    if (nZ >= 0 && item.m_Def.m_cZ != nZ) continue;
    if (item.m_bHeld || !item.IsOnScreen(scene)) continue;
    item.UpdateObjectScreenRect(scene);
    item.Draw(&sdBackBuffer, bFrozen);
  }
}

void DrawCharas(cStageScene& scene, int nZ, int bFrozen) {
  // The drawing removes those whose death has played out. It may run inside a step (a
  // pause command's loop), whose walk it then joins.
  const cCharaWalk walk(scene);
  for (auto it = scene.CharaList().begin(); it != scene.CharaList().end();) {
    // A character with a removal request is neither drawn nor erased here; it stays in the list
    // for other code to take out.
    if ((nZ >= 0 && it->m_Def.m_cZ != nZ) || it->m_bRemoveRequest) {
      ++it;
      continue;
    }
    it = DrawChara(scene, *it, bFrozen) ? scene.EraseChara(&*it) : std::next(it);
  }
}

void DrawShots(cStageScene& scene, int nZ, int bFrozen) {
  for (cShot& shot : scene.Live().Shots()) {
    if (nZ >= 0 && shot.m_Rec.m_cZ != nZ) continue;
    if (!shot.IsOnScreen(scene)) continue;
    shot.UpdateObjectScreenRect(scene);
    shot.Draw(&sdBackBuffer, bFrozen);
  }
}

void DrawObjects(cStageScene& scene, int bFrozen) {
  // Without Z order, each group covers the one before it, with shots on top. With it, the same
  // order repeats inside each layer, and an object whose Z lies outside 0 to 7 is not drawn.
  if (!scene.m_Settings.m_bZOrder) {
    DrawHero(scene, bFrozen);
    DrawItems(scene, -1, bFrozen);
    DrawCharas(scene, -1, bFrozen);
    DrawShots(scene, -1, bFrozen);
    return;
  }
  for (int z = 0; z < Z_LAYERS; ++z) {
    // The player list is asked again for each layer, since DrawHero can make the scene restart or
    // change state.
    if (!scene.Player().empty() && scene.Player()[0].m_Def.m_cZ == z) DrawHero(scene, bFrozen);
    DrawItems(scene, z, bFrozen);
    DrawCharas(scene, z, bFrozen);
    DrawShots(scene, z, bFrozen);
  }
}

}  // namespace

void DrawHero(cStageScene& scene, int bFrozen) {
  if (scene.Player().empty()) return;
  cPlayer& hero = scene.Player()[0];
  hero.UpdateScreenRect(scene);
  if (hero.m_bDead) {
    // The scene restarts the stage or changes state here: the hero is not touched after.
    if (hero.DrawDead(scene, &sdBackBuffer, bFrozen)) scene.EndHeroDeath();
    return;
  }
  hero.Draw(scene, &sdBackBuffer, bFrozen);
}

// Returns nonzero once a death has played out, which tells DrawCharas to erase the character.
// Death is tested before visibility, so a body off the screen still finishes dying.
int DrawChara(const cStageScene& scene, cChara& chara, int bFrozen) {
  if (chara.m_bDead) return chara.DrawDead(scene, &sdBackBuffer, bFrozen);
  if (!chara.IsOnScreen(scene)) {
    if (chara.m_bActing) chara.GetAnimValue(bFrozen);
    return 0;
  }
  chara.Draw(scene, &sdBackBuffer, bFrozen);
  chara.DrawHeldItemIcon(scene, &sdBackBuffer);
  if (!chara.m_Def.m_cTransparent) {
    chara.DrawHpGauge(&sdBackBuffer);
    chara.DrawSpGauge(&sdBackBuffer);
  }
  return 0;
}

void DrawPictures(cStageScene& scene, int nKey, int bFrozen) {
  std::list<cPictureObject>& pictures = scene.Live().Pictures();
  for (auto it = pictures.begin(); it != pictures.end();) {
    // The layer test comes first, so Draw runs only in the picture's own pass. With both passes
    // made, a picture is drawn once per frame, not twice.
    if ((it->m_bInFront ? 1 : 0) != nKey || !it->Draw(scene, &sdBackBuffer, it->m_lpSurface, bFrozen)) {
      ++it;
      continue;
    }
    // The surface must be released before the erase, which destroys the object holding its
    // pointer.
    if (it->m_lpSurface) DDRemoveSurface(&PictureSurfaces, &PictureSurfaceDefs, it->m_lpSurface);
    it = pictures.erase(it);
  }
}

// Later calls cover earlier ones, so their order is the layering. Drawing also advances animations
// and effects, so a second call in one frame would run them at double speed. Backgrounds and
// colour cycling take no bFrozen and move on frozen frames too.
void DrawStage(cStageScene& s, int bDuringPlay, int bFrozen, int bStatus, int bCaption) {
  RebuildLostShotSheets();
  // Switched before the first draw, so that the whole frame goes to the same buffer.
  if (s.m_ScreenEffect.m_sEffect) DDUseVirBackBuffer(1);
  StepBackgrounds(s);
  DrawBackgrounds(s, 0);
  if (!bDuringPlay && s.m_nState == STAGE_PAUSEMENU && s.m_System.m_bHideObjectsOnPause) {
    DrawBackgrounds(s, 1);
    DrawScreenColour(s.m_ScreenColour, bFrozen, s.Program().BasePalette(), s.Program().ShownPalette());
    return;
  }
  DrawPictures(s, 0, bFrozen);
  DrawCells(s, 0);
  DrawObjects(s, bFrozen);
  DrawBackgrounds(s, 1);
  DrawCells(s, 1);
  // The player is checked again because drawing the objects may have ended the hero's death.
  if (!s.Player().empty() && !s.Player()[0].m_bDead) s.Player()[0].DrawSightMask(&sdBackBuffer);
  DrawPictures(s, 1, bFrozen);
  DrawEffects(s, bFrozen);
  DrawMessages(s, bFrozen);
  // Only what is drawn so far is transformed; the status window, time and caption follow and stay
  // undistorted.
  DrawScreenEffect(s, bFrozen);
  DrawStatusWindow(s);
  DrawTime(s, bStatus);
  if (bCaption) DrawCaptionLine(s.m_Context.bTestPlay, s.m_Context.bStartedByEditor);
  s.Program().CycleColours();
  // Comes last so that the colour also covers the status window and the caption.
  DrawScreenColour(s.m_ScreenColour, bFrozen, s.Program().BasePalette(), s.Program().ShownPalette());
}
