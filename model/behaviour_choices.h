// Choices of the move and shot parameter records, and the labels and bounds of
// a shot's three formation and three movement parameters.
#pragma once

#include <cstdint>

// Parameter j of formation (or movement) i is row 3 * i + j; an empty label
// marks a slot the choice does not use.
struct ShotParamDescriptor {
  const char* lpLabel;
  int16_t nMin;
  int16_t nMax;
  int16_t nDefault;
};

enum {
  MOVE_DIRECTIONS = 13,  // 12 "入力方向": the direction the player is pressing
  SHOT_FORMATIONS = 6,
  SHOT_MOVEMENTS = 10,
  SHOT_PARAMS = 3,
  FORMATION_EXPLOSION = 4,
  MOVEMENT_HOMING_FIRST = 4,  // movements 4 to 7 home in on their target
  MOVEMENT_HOMING_LAST = 7,
};

extern const char* const StraightSettingText[2 + 1];
extern const char* const WarpSettingText[3 + 1];
extern const char* const DirectionText[MOVE_DIRECTIONS + 1];
extern const char* const StraightTargetTypeText[4 + 1];
extern const char* const WarpTargetTypeText[3 + 1];
extern const char* const RotationText[4 + 1];
extern const char* const FacingText[6 + 1];
extern const char* const TimeModeText[3 + 1];
extern const char* const CircleTimeModeText[2 + 1];
extern const char* const JumpTypeText[3 + 1];
extern const char* const DistanceUnitText[2 + 1];
extern const char* const FormationText[SHOT_FORMATIONS + 1];
extern const char* const MovementText[SHOT_MOVEMENTS + 1];
extern const char* const BlockSummonModeText[3 + 1];
extern const char* const SummonPaletteText[2 + 1];
extern const char* const SummonCommonOnlyText[1 + 1];
extern const char* const FactionModeText[3 + 1];
// Shot and state enlargement: value n shows entry n - 1.
extern const char* const EnlargementText[10 + 1];

// The row of DirectionText a held direction stands for (1..8: left, right, up,
// down, up-left, down-left, up-right, down-right); with none held, the way the
// chara faces ("右" or "左").
int GetDirectionCode(int nHeld, int bFacingRight);

extern const ShotParamDescriptor FormationParam[SHOT_FORMATIONS * SHOT_PARAMS];
extern const ShotParamDescriptor MovementParam[SHOT_MOVEMENTS * SHOT_PARAMS];
