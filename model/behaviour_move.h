// Settings of the move commands and of "ワープ". Amounts come in pairs of a
// value and a per-clone amount ("＋分身値×").
#pragma once

#include <cstdint>

#include "model/record.h"

class cEdMove : public cFieldRecord {
 public:
  int8_t m_cSettingType = 0;     // straight: StraightSettingText; warp: WarpSettingText
  int8_t m_cDirection = 0;       // DirectionText; circle: RotationText
  int16_t m_sAngle = 0;          // circle: start angle
  int16_t m_sAnglePerClone = 0;
  int8_t m_bReverseRotation = 0; // "右向き配置なら逆回転"
  int8_t m_bTargetXOn = 0;
  int8_t m_bTargetYOn = 0;
  int16_t m_sTargetX = 0;        // bl; charge and homing: offset from the target
  int16_t m_sTargetY = 0;
  int16_t m_sTargetXDots = 0;
  int16_t m_sTargetYDots = 0;
  int8_t m_cTargetType = 0;      // StraightTargetTypeText / WarpTargetTypeText
  int8_t m_bStopAtTarget = 0;
  int8_t m_bNoHorizontal = 0;
  int8_t m_bNoVertical = 0;
  int8_t m_bMirrorX = 0;
  int8_t m_bMirrorY = 0;
  int8_t m_bInvertOnTurn = 0;
  int8_t m_bNoJitter = 0;
  int8_t m_bKeepFacing = 0;
  int8_t m_cTimeMode = 0;        // TimeModeText; circle: CircleTimeModeText
  int16_t m_sSpeed = 0;          // circle: angle step
  int16_t m_sSpeedPerClone = 0;
  int16_t m_sDistance = 0;       // circle: end angle; warp: hbl
  int16_t m_sDistancePerClone = 0;
  int8_t m_cDistanceUnit = 0;    // 0 hbl, 1 dot
  int16_t m_sRadius = 0;         // circle: radius (hbl); homing: inaccuracy
  int16_t m_sRadiusPerClone = 0;
  int8_t m_bInertia = 0;
  int16_t m_sMaxSpeed = 0;
  double m_dTurnCorrection = 0;
  int8_t m_bNoMoveAnime = 0;

  cEdMove();
  cEdMove(const cEdMove&) = default;
  cEdMove& operator=(const cEdMove&) = default;

  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  void Upgrade(int nVersion);
  void Adjust() {}

  int Compare(const cEdMove& other) const { return cFieldRecord::Compare(other); }
  bool operator==(const cEdMove& other) const { return Compare(other) != 0; }
  bool operator!=(const cEdMove& other) const { return !(*this == other); }
};
