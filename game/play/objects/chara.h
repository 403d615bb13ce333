// A character other than the hero: enemies, allies, block characters and summons.
#pragma once

#include <cstdint>

#include "game/play/objects/charabase.h"
#include "game/play/objects/item.h"

// Final: the live list holds characters by value, so a call through one needs no table.
class cChara final : public cCharaBase {
 public:
  cChara() = default;

  void OnScale(int nFactor) override;
  void UpdateHitRectX() override;
  void UpdateHitRectY() override;
  cItem* GetHeldItem() override { return &m_HeldItem; }
  int SyncPosX(cStageScene& scene) override;
  int SyncPosY(cStageScene& scene) override;
  int MoveX(cStageScene& scene) override;
  int MoveY(cStageScene& scene) override;
  int Update(cStageScene& scene, int bDying) override;
  int Jump(cStageScene& scene, cRunningCommand& cmd) override;

  void Setup(cStageScene& scene, int nId, cEdChara& record, const cItem* lpItem, double dCentreX, double dCentreY,
             int nClone);
  // The range half of the action gate over the stage's group flags, after the screen rectangle
  // of this step is made; the step prologue (stageprologue.cpp) then decides who acts.
  void CheckActionRange(const cStageScene& scene, cCheckedVector<int8_t, CLOSE_POST>& groups);
  // The held item's blinking icon above the character.
  void DrawHeldItemIcon(const cStageScene& scene, DDSURFACEDATA* lpSD);

  int32_t m_bInRange = 0;
  int32_t m_bActing = 0;
  cItem m_HeldItem;
  int32_t m_nBlink = 0;
  int32_t m_bUnlimitedX = 0, m_bUnlimitedY = 0;
  int32_t m_bActedOnce = 0;
};
