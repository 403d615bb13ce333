// Settings of "ショット", "ソード" and the three summon commands.
#pragma once

#include <cstdint>

#include "model/behaviour_limits.h"
#include "model/record.h"

class cEdShot : public cFieldRecord {
 public:
  int8_t m_cCount = 0;            // shots fired, or objects summoned
  int8_t m_cFormation = 0;        // FormationText
  int16_t m_sFormationParam[3] = {};  // labelled by FormationParam
  int8_t m_cDirection = 0;        // DirectionText
  int8_t m_bAimAtTarget = 0;
  int16_t m_sAngle = 0;
  int16_t m_sAnglePerClone = 0;
  int8_t m_bReverseRotation = 0;  // "使用者が右向きなら逆回転"
  int16_t m_sSpreadAngle = 0;
  int8_t m_bPositionByAngle = 0;
  int8_t m_cClones = 0;
  int16_t m_sOffsetX = 0;
  int16_t m_sOffsetXPerClone = 0;
  int16_t m_sOffsetY = 0;
  int16_t m_sOffsetYPerClone = 0;
  int8_t m_bMirrorX = 0;
  int8_t m_bMirrorY = 0;
  int16_t m_sGraphic = 0;
  int8_t m_cZ = 0;
  int8_t m_bTransparent = 0;
  int8_t m_bSameFaction = 0;      // "使用者と同じ"
  int8_t m_cFaction = 0;
  int8_t m_cReservedA = 0;        // stored, copied and compared; nothing sets it
  int8_t m_cEnlargement = 0;      // 1..10, EnlargementText entry n - 1
  int8_t m_cReservedB = 0;
  int8_t m_cMovement = 0;         // MovementText; "ソード": the sword type
  int16_t m_sMovementParam[3] = {};   // labelled by MovementParam
  int8_t m_bScrollSync = 0;
  int16_t m_sSpeed = 0;
  int16_t m_sSpeedPerClone = 0;
  int8_t m_bAccelOn = 0;
  int16_t m_sAccel = 0;
  int16_t m_sAccelPerClone = 0;
  int8_t m_bRangeOn = 0;          // summons: lifetime on
  int16_t m_sRange = 0;           // hbl; summons: lifetime in tenths of a second
  int16_t m_sRangePerClone = 0;
  int8_t m_bKeepAtEnd = 0;
  int8_t m_bLifetimeOn = 0;
  int16_t m_sLifetime = 0;
  int16_t m_sLifetimePerClone = 0;
  int8_t m_bThroughBlocks = 0;
  int8_t m_bThroughCharas = 0;
  int8_t m_bVanishByShot = 0;
  int8_t m_cVanishValue = 0;
  int32_t m_nPower = 0;
  int16_t m_sReservedC = 0;
  int8_t m_cImpact = 0;           // hbl
  int16_t m_sEffect = 0;          // effect database, 0 none
  int8_t m_cItemSource = 0;       // 0 none, 1 common palette, 2 stage palette
  int16_t m_sItemIndex = 0;
  int8_t m_cBlockSummonMode = 0;  // BlockSummonModeText
  int8_t m_cSummonPalette = 0;    // PALETTE_COMMON or PALETTE_STAGE
  int16_t m_sSummonIndex = 0;
  int8_t m_cFactionMode = 0;      // FactionModeText
  int8_t m_bFailOnPlayer = 0;
  int8_t m_bFailOnEnemy = 0;
  int8_t m_bNoScore = 0;
  int8_t m_bReverseFacing = 0;

  cEdShot();
  cEdShot(const cEdShot&) = default;
  cEdShot& operator=(const cEdShot&) = default;

  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  void Upgrade(int nVersion);
  // Enlargement of 0 or less becomes 1; an effect outside the effect database
  // (when one is installed, see SetDatabaseLimits) becomes 0.
  void Adjust();

  int Compare(const cEdShot& other) const { return cFieldRecord::Compare(other); }
  bool operator==(const cEdShot& other) const { return Compare(other) != 0; }
  bool operator!=(const cEdShot& other) const { return !(*this == other); }
};
