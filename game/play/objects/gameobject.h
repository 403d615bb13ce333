// The root of everything that moves on the stage: position, box, sprite and velocities,
// and the motion every play object shares (axis clamps, gravity, friction, screen tests).
#pragma once

#include <cstdint>

#include "common/animsequence.h"

class cEdVanishArea;
class cRunningCommand;
class cStageScene;

// A hit rectangle: stage dots, with offsets and sizes relative to the box (scaled) and
// their unscaled bases.
struct HITRECT {
  double dLeft = 0, dTop = 0, dRight = 0, dBottom = 0;
  int32_t nOffX = 0, nOffY = 0, nWidth = 0, nHeight = 0;
  int32_t nBaseOffX = 0, nBaseOffY = 0, nBaseWidth = 0, nBaseHeight = 0;

  // Offsets and sizes, and the bases the same.
  void Set(int nOffX, int nOffY, int nWidth, int nHeight);
  void Scale(int nFactor);
  // Inline: every clamp of a box brings two or three of them up to date.
  void UpdateX(int xi) {
    dLeft = xi + nOffX;
    dRight = dLeft + nWidth - 1;
  }
  void UpdateY(int yi) {
    dTop = yi + nOffY;
    dBottom = dTop + nHeight - 1;
  }
};

// Move kinds: the record's "飛行" choice.
enum { FLY_OFF = 0, FLY_THROUGH = 1, FLY_SOLID = 2, FLY_DEADLY = 3 };
enum { CONTACT_PASS = 0, CONTACT_SOLID = 1, CONTACT_DIES = 2 };
enum { AXIS_X = 0, AXIS_Y = 1 };

class cGameObject {
 public:
  cGameObject() = default;
  cGameObject(const cGameObject&) = default;
  cGameObject& operator=(const cGameObject&) = default;

  // The virtual slots, in table order.
  virtual ~cGameObject();                                                  // 0
  virtual void CopyObject(const cGameObject& other);                       // 1
  virtual void SetScale(cStageScene& scene, int nNew, int nOld);     // 2
  virtual void OnScale(int nFactor) {}                                     // 3
  virtual void ShiftYForScale(cStageScene& scene, int nNew, int nOld) {}  // 4
  virtual void UpdateHitRectX() {}                                         // 5
  virtual void UpdateHitRectY() {}                                         // 6
  virtual void MoveCenterTo(cStageScene& scene, double x, double y) {}                         // 7
  virtual void MoveCenterToAndStop(cStageScene& scene, double x, double y, cRunningCommand* lpCmd) {}  // 8
  virtual void MoveCenterXTo(cStageScene& scene, double x) {}                                  // 9
  virtual void MoveCenterXToAndStop(cStageScene& scene, double x, cRunningCommand* lpCmd) {}   // 10
  virtual void MoveCenterYTo(cStageScene& scene, double y) {}                                  // 11
  virtual void MoveCenterYToAndStop(cStageScene& scene, double y, cRunningCommand* lpCmd) {}   // 12

  void Init(int nId, int nOperation, int nPlayerNo, int nFaction, int nGraphic, const int* const* lpTable,
            int nSequence, int nOffX, int nOffY, int nWidth, int nHeight, int nDrawWidth, int nDrawHeight,
            int nFacing, int nMoveKind, int nClone);
  void SetMoveKind(int nKind);
  void ShiftForScale(cStageScene& scene, int nNew, int nOld);
  void ShiftXForScale(const cStageScene& scene, int nNew, int nOld);

  // Contact codes: see motion.cpp.
  int ClampAxisX(const cStageScene& scene, int nMode);
  int ClampAxisY(const cStageScene& scene, int nMode);
  int ApplyVelocityX(const cStageScene& scene, int nMode);
  int ApplyVelocityY(const cStageScene& scene, int nMode);
  void ApplyGravity(const cStageScene& scene);
  void ApplyFriction(double& dVelocity, int bOn) const;

  void UpdateScreenRect(const cStageScene& scene);
  void UpdateObjectScreenRect(const cStageScene& scene);
  bool IsOnScreen(const cStageScene& scene) const;
  bool IsInActionRange(const cStageScene& scene, int bUnlimitedX, int bUnlimitedY) const;
  bool IsInsideStage(const cStageScene& scene, int nMode) const;
  bool IsOutOfRange(const cStageScene& scene, const cEdVanishArea& area) const;
  bool BoxOverlaps(double dLeft, double dTop, double dRight, double dBottom) const;
  int GetFacingSign() const { return m_nFacing == 1 ? 1 : -1; }
  // The sprite's centre on the screen.
  int ScreenCentreX() const { return m_nScrLeft + m_nDrawW / 2; }
  int ScreenCentreY() const { return m_nScrTop + m_nDrawH / 2; }

  int32_t m_nId = 0;
  int32_t m_nFacing = 0;  // 1 right, 0 left
  int16_t m_sClone = 0;
  int32_t m_nGraphic = 0;
  cAnimSequence m_Anim;
  int32_t m_nScrLeft = 0, m_nScrTop = 0, m_nScrRight = 0, m_nScrBottom = 0;
  int32_t m_nDrawOffX = 0, m_nDrawOffY = 0, m_nDrawW = 0, m_nDrawH = 0;
  int32_t m_nBaseDrawOffX = 0, m_nBaseDrawOffY = 0, m_nBaseDrawW = 0, m_nBaseDrawH = 0;
  int32_t m_nOperation = 0;
  int32_t m_nPlayerNo = 0;
  int32_t m_nFaction = 0;
  double m_dX = 0, m_dY = 0, m_dRight = 0, m_dBottom = 0;
  int32_t m_nCellLeft = 0, m_nCellTop = 0, m_nCellRight = 0, m_nCellBottom = 0;
  double m_dVX = 0, m_dVY = 0;
  double m_dPushX = 0, m_dPushY = 0;
  double m_dFriction = 0;
  int32_t m_bFrictionX = 0, m_bFrictionY = 0;
  int32_t m_bScrollSync = 0;
  int32_t m_nWidth = 0, m_nHeight = 0, m_nBaseWidth = 0, m_nBaseHeight = 0;
  int32_t m_bFlying = 0;
  int8_t m_cBlockContact = 0;
  int32_t m_bPresent = 0;
  int32_t m_bOnScreen = 0;
  int8_t m_bMetOnce = 0;
};
