/*
 * Sets up an item, puts it on a stage cell and holds its foot in place when the giant factor
 * changes. Setup must come first, because PlaceAtCell uses the definition and base offsets it
 * stores. For an item that is not held, Setup goes through the shared SetScale, which calls back
 * into ShiftYForScale here.
 */
#include "game/play/objects/item.h"

#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

namespace {
// Two pictures, a quarter second each, for ever.
const int kBlink[] = {0, 15, 0, 1, 15, 0, ANIMSEQ_LOOP, 0, 0};
const int* const kItemTable[] = {kBlink, nullptr};
}  // namespace

void cItem::ShiftYForScale(cStageScene& scene, int nNew, int nOld) {
  if (nNew == nOld) return;
  // Keeps the picture's bottom still: with height 20 and offset 6, factor 2 lifts the box by 26
  // and the picture's top by 32, just what the picture gains.
  m_dY -= (nNew - nOld) * (m_nBaseHeight + m_nBaseDrawOffY);
  ClampAxisY(scene, 2);
}

void cItem::Setup(cStageScene& scene, int nId, cEdItem& record, int bHeld) {
  // This also changes the caller's record; a factor of 0 would scale every size to nothing.
  if (record.m_cGiant == 0) record.m_cGiant = 1;
  m_Def = record;
  const STAGERANGE& r = scene.m_Settings.m_ItemChara;
  Init(nId, 0, 0, 0, m_Def.m_sGraphic, kItemTable, 0, 16 - r.w / 2, 16 - r.h / 2, r.w, r.h, 32, 32, 0, FLY_THROUGH,
       0);
  m_bScrollSync = 0;
  m_bHeld = bHeld;
  if (bHeld)
    m_bPresent = 1;
  else
    SetScale(scene, m_Def.m_cGiant, 1);
}

void cItem::PlaceAtCell(cStageScene& scene, int nCol, int nRow) {
  m_dX = (nCol + scene.m_Scroll[0].Margin()) * 32 + m_nBaseDrawOffX + 0.5;
  m_dY = (nRow + scene.m_Scroll[1].Margin()) * 32 + m_nBaseDrawOffY;
  ShiftForScale(scene, m_Def.m_cGiant, 1);
  // Needed even after the shift, which returns before its own clamps when the factor is 1.
  ClampAxisX(scene, 2);
  ClampAxisY(scene, 2);
}
