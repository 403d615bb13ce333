// An item lying on the stage or held by a character.
#pragma once

#include <cstdint>

#include "game/play/objects/gameobject.h"
#include "model/placeable_item.h"

struct DDSURFACEDATA;

class cItem : public cGameObject {
 public:
  cItem() = default;

  void ShiftYForScale(cStageScene& scene, int nNew, int nOld) override;

  void Setup(cStageScene& scene, int nId, cEdItem& record, int bHeld);
  void PlaceAtCell(cStageScene& scene, int nCol, int nRow);
  void Draw(DDSURFACEDATA* lpSD, int bFrozen);

  cEdItem m_Def;
  int32_t m_bHeld = 0;
  int32_t m_nLifeTime = 2147483647;  // steps; 2147483647 never runs out
};
