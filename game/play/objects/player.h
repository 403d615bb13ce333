// The hero: a character driven by a player's input record, with the camera on it.
#pragma once

#include <cstdint>
#include <list>
#include <type_traits>
#include <vector>

#include "game/play/objects/charabase.h"
#include "model/behaviour_command.h"

class cInput;
class cStageScene;

// One entry of the hero's hit-area display.
struct HITAREA {
  int32_t nKind;     // HITAREA_*
  int32_t nMode;     // 0 hidden, 1 filled, 2 outline
  int32_t nColour;   // palette number
  int32_t x, y, nWidth, nHeight;
  int32_t nBlink;
};
enum { HITAREA_BLOCK = 0, HITAREA_BODY = 1, HITAREA_ITEM = 2, HITAREA_SHOT = 3 };
enum { FOOT_SPEED = 3 };

class cPlayer : public cCharaBase {
 public:
  cPlayer() = default;

  void OnScale(int nFactor) override;
  void UpdateHitRectX() override;
  void UpdateHitRectY() override;
  int SyncPosX(cStageScene& scene) override;
  int SyncPosY(cStageScene& scene) override;
  int MoveX(cStageScene& scene) override;
  int MoveY(cStageScene& scene) override;
  int Update(cStageScene& scene, int bDying) override;
  int Jump(cStageScene& scene, cRunningCommand& cmd) override;

  void Setup(cStageScene& scene, int nId, cEdChara& record, double dSpawnX, double dSpawnY);
  void GetBlockBox(const cStageScene& scene, int* lpOffX, int* lpOffY, int* lpWidth, int* lpHeight) const;
  void SetFlyKind(const cStageScene& scene, int nKind, int bApplyScale);
  void BuildHitAreaList(const cStageScene& scene);
  // The body, then the hit areas the stage settings show.
  void Draw(const cStageScene& scene, DDSURFACEDATA* lpSD, int bFrozen);
  // Ids of the items that stay which the hero is touching.
  std::list<int32_t> m_TouchedItems;
  // 0 all ran and the hero lives, 1 a command ended the stage, 2 the hero's HP is 0 or less.
  int RunItemEffects(cStageScene& scene, const cCheckedVector<cEdCommand>& effects);
  // The flow changes deferred while the hero's flows were stepped.
  void ApplyPendingItemCommands(cStageScene& scene);
  // The taken item rising above the hero for half a second.
  void ShowTakenItem(cStageScene& scene, int nGraphicKind, int nGraphic, int nThird);

  cInput* m_lpInput = nullptr;
  int32_t m_nJumpHold = 0;
  int32_t m_bJumpReady = 0;
  int32_t m_bJumpBlocked = 0;
  double m_dFootSpeed = 0;
  int32_t m_bJumpRun = 0;
  int32_t m_nLastFacing = 0;
  int32_t m_nFootKind = 0;
  double m_dFootValue = 0;
  int32_t m_nFootSteps = 0;
  int32_t m_nBlockItemWait = 0;
  int32_t m_nPrevBlock = -1;  // the block under the feet at the last step
  int32_t m_bBlankDirs = 0, m_bBlankButtons = 0;
  int32_t m_bNoJump = 0;
  int32_t m_nActionKind = 0;  // 3 speed factor, 4 left, 5 right; 0 none
  double m_dActionValue = 0;
  int32_t m_nActionSteps = 0;
  int32_t m_nApexSteps = 0;  // of a block's jump
  int32_t m_nStepCounter = 0;
  HITRECT m_ItemRect;
  std::vector<HITAREA> m_vHitAreas;
  std::vector<cEdCommand> m_vPendingItemCommands;
};

// The hero vector moves its elements when it grows; a move must keep the identity.
static_assert(std::is_nothrow_move_constructible<cPlayer>::value, "heroes must move without copying");
