/*
 * Sets defaults, layout, upgrades and checks for the settings shared by shot, sword and summon
 * commands. Read applies Upgrade and then Adjust, while Write adjusts first, so a record is
 * checked before it is stored. Sword types are checked in cEdCommand::Adjust, and item and summon
 * references in cEdCommand::AdjustPaletteRef, because those depend on the command's kind.
 */
#include "model/behaviour_shot.h"

#include "model/behaviour_choices.h"

cEdShot::cEdShot() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdShot::Init() {
  Clear();
  m_bSameFaction = 1;
  m_bReverseRotation = 1;
  m_bMirrorX = 1;
  m_bMirrorY = 0;
  m_cEnlargement = 1;
}

void cEdShot::DefineFields(int v) {
  ClearFields();
  AddField(&m_cCount);
  AddField(&m_cFormation);
  AddField(m_sFormationParam, 3);
  AddField(&m_cDirection);
  AddField(&m_bAimAtTarget);
  AddField(&m_sAngle);
  AddField(&m_sAnglePerClone);
  if (v >= 158) AddField(&m_bReverseRotation);
  AddField(&m_sSpreadAngle);
  AddField(&m_bPositionByAngle);
  AddField(&m_cClones);
  AddField(&m_sOffsetX);
  AddField(&m_sOffsetXPerClone);
  AddField(&m_sOffsetY);
  AddField(&m_sOffsetYPerClone);
  AddField(&m_bMirrorX);
  AddField(&m_bMirrorY);
  AddField(&m_sGraphic);
  AddField(&m_cZ);
  AddField(&m_bTransparent);
  AddField(&m_bSameFaction);
  AddField(&m_cFaction);
  // The reserved members hold their place in the layout; leaving one out would misread the fields
  // after it.
  AddField(&m_cReservedA);
  AddField(&m_cEnlargement);
  AddField(&m_cReservedB);
  AddField(&m_cMovement);
  AddField(m_sMovementParam, 3);
  // Stored from version 211, yet Upgrade recomputes it below 212, so the value in a version 211
  // record is read and then replaced.
  if (v >= 211) AddField(&m_bScrollSync);
  AddField(&m_sSpeed);
  AddField(&m_sSpeedPerClone);
  if (v >= 213) {
    AddField(&m_bAccelOn);
    AddField(&m_sAccel);
    AddField(&m_sAccelPerClone);
  }
  // The range comes before its switch on disk.
  AddField(&m_sRange);
  AddField(&m_bRangeOn);
  AddField(&m_sRangePerClone);
  AddField(&m_bKeepAtEnd);
  AddField(&m_bLifetimeOn);
  AddField(&m_sLifetime);
  AddField(&m_sLifetimePerClone);
  AddField(&m_bThroughBlocks);
  AddField(&m_bThroughCharas);
  AddField(&m_bVanishByShot);
  AddField(&m_cVanishValue);
  AddField(&m_nPower);
  AddField(&m_sReservedC);
  AddField(&m_cImpact);
  AddField(&m_sEffect);
  AddField(&m_cItemSource);
  AddField(&m_sItemIndex);
  AddField(&m_cBlockSummonMode);
  AddField(&m_bFailOnPlayer);
  if (v >= 197) AddField(&m_bFailOnEnemy);
  AddField(&m_cSummonPalette);
  AddField(&m_sSummonIndex);
  AddField(&m_cFactionMode);
  AddField(&m_bNoScore);
  AddField(&m_bReverseFacing);
}

void cEdShot::Upgrade(int v) {
  if (v >= DATA_VERSION) return;
  if (v < 158) m_bReverseRotation = 0;
  // One switch served players and enemies alike.
  if (v < 197) m_bFailOnEnemy = m_bFailOnPlayer;
  // Homing shots always followed the scroll.
  if (v < 212) m_bScrollSync = (m_cMovement >= MOVEMENT_HOMING_FIRST && m_cMovement <= MOVEMENT_HOMING_LAST) ? 1 : 0;
  // Matches the three fields DefineFields adds at 213; older shots have no acceleration.
  if (v < 213) {
    m_bAccelOn = 0;
    m_sAccel = 0;
    m_sAccelPerClone = 0;
  }
}

// Zero or negative enlargement becomes 1. With 20 effects installed, 0 to 19 stay, while 20 or -1
// becomes 0; with no limits installed the effect number is left alone.
void cEdShot::Adjust() {
  if (m_cEnlargement <= 0) m_cEnlargement = 1;
  const cDatabaseLimits* db = GetDatabaseLimits();
  if (db && OutOfRange(m_sEffect, db->Size(DB_EFFECT))) m_sEffect = 0;
}

int cEdShot::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  Upgrade(DataReadVersion(fp));
  Adjust();
  return 1;
}

int cEdShot::Write(FILE* fp) {
  Adjust();
  return cFieldRecord::Write(fp);
}
