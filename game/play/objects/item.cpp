#include "game/play/objects/item.h"

#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

namespace {
// Two pictures, a quarter second each, for ever.
const int kBlink[] = {0, 15, 0, 1, 15, 0, ANIMSEQ_LOOP, 0, 0};
const int* const kItemTable[] = {kBlink, nullptr};
}  // namespace

void cItem::ShiftYForScale(int nNew, int nOld) {
  if (nNew == nOld) return;
  m_dY -= (nNew - nOld) * (m_nBaseHeight + m_nBaseDrawOffY);
  ClampAxisY(*StageScene, 2);
}

void cItem::Setup(int nId, cEdItem& record, int bHeld) {
  if (record.m_cGiant == 0) record.m_cGiant = 1;
  m_Def = record;
  const STAGERANGE& r = StageScene->m_Settings.m_ItemChara;
  Init(nId, 0, 0, 0, m_Def.m_sGraphic, kItemTable, 0, 16 - r.w / 2, 16 - r.h / 2, r.w, r.h, 32, 32, 0, FLY_THROUGH,
       0);
  m_bScrollSync = 0;
  m_bHeld = bHeld;
  if (bHeld)
    m_bPresent = 1;
  else
    SetScale(m_Def.m_cGiant, 1);
}

void cItem::PlaceAtCell(int nCol, int nRow) {
  const cStageScene& sc = *StageScene;
  m_dX = (nCol + sc.m_Scroll[0].m_nMargin) * 32 + m_nBaseDrawOffX + 0.5;
  m_dY = (nRow + sc.m_Scroll[1].m_nMargin) * 32 + m_nBaseDrawOffY;
  ShiftForScale(m_Def.m_cGiant, 1);
  ClampAxisX(*StageScene, 2);
  ClampAxisY(*StageScene, 2);
}
