/*
 * Gives move settings their defaults, their stored layout and their version fixes. Read applies
 * Upgrade before Adjust, so fields that an old file lacks take their old behaviour instead of the
 * defaults from Init.
 */
#include "model/behaviour_move.h"

cEdMove::cEdMove() {
  UseLayout(DATA_VERSION);
  Init();
}

void cEdMove::Init() {
  Clear();
  m_sSpeed = 10;
  m_bTargetXOn = 1;
  m_bTargetYOn = 1;
  m_bStopAtTarget = 1;
  m_bReverseRotation = 1;
  m_bMirrorX = 1;
  m_bMirrorY = 0;
  m_bInvertOnTurn = 1;
  m_dTurnCorrection = 1.0;
}

// Call order is the order on disk, so a later field sits under a version test at its own place. A
// version 158 record has m_bReverseRotation but not yet m_cDistanceUnit or m_bKeepFacing.
void cEdMove::DefineFields(int v) {
  ClearFields();
  AddField(&m_cSettingType);
  AddField(&m_cDirection);
  AddField(&m_sAngle);
  AddField(&m_sAnglePerClone);
  if (v >= 158) AddField(&m_bReverseRotation);
  AddField(&m_bTargetXOn);
  AddField(&m_bTargetYOn);
  AddField(&m_sTargetX);
  AddField(&m_sTargetY);
  AddField(&m_sTargetXDots);
  AddField(&m_sTargetYDots);
  AddField(&m_cTargetType);
  AddField(&m_bStopAtTarget);
  AddField(&m_bNoHorizontal);
  AddField(&m_bNoVertical);
  AddField(&m_bMirrorX);
  AddField(&m_bMirrorY);
  AddField(&m_bInvertOnTurn);
  AddField(&m_bNoJitter);
  if (v >= 162) AddField(&m_bKeepFacing);
  AddField(&m_cTimeMode);
  AddField(&m_sSpeed);
  AddField(&m_sSpeedPerClone);
  AddField(&m_sDistance);
  AddField(&m_sDistancePerClone);
  if (v >= 159) AddField(&m_cDistanceUnit);
  AddField(&m_sRadius);
  AddField(&m_sRadiusPerClone);
  AddField(&m_bInertia);
  AddField(&m_sMaxSpeed);
  AddField(&m_dTurnCorrection);
  if (v >= 162) AddField(&m_bNoMoveAnime);
}

// Each test repeats the version at which DefineFields adds the field: a version 160 record keeps
// its stored rotation and unit, and only the last two switches are cleared.
void cEdMove::Upgrade(int v) {
  if (v >= DATA_VERSION) return;
  // Older files lack these; they behaved as off, whatever a new move defaults to.
  if (v < 158) m_bReverseRotation = 0;
  if (v < 159) m_cDistanceUnit = 0;
  if (v < 162) {
    m_bKeepFacing = 0;
    m_bNoMoveAnime = 0;
  }
}

int cEdMove::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  Upgrade(DataReadVersion(fp));
  Adjust();
  return 1;
}

int cEdMove::Write(FILE* fp) {
  Adjust();
  return cFieldRecord::Write(fp);
}
