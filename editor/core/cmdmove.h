// Rules of the movement, wait, turn and jump command dialogs as functions of the values
// their controls show: what a new command starts with, which controls are usable, and
// the distance-to-speed check of OK.
#pragma once

class cEdCommand;

// Time-speed-distance modes ("時間と速度を指定", "時間と距離を指定", "速度と距離を指定").
enum { MOVE_TIME_SPEED = 0, MOVE_TIME_DISTANCE = 1, MOVE_SPEED_DISTANCE = 2 };
enum { MOVE_UNIT_HBL = 0, MOVE_UNIT_DOT = 1 };
enum { MOVE_DIR_BY_DIRECTION = 0, MOVE_DIR_BY_TARGET = 1 };
enum { MOVE_DIRECTION_INPUT = 12 };
enum { JUMP_TYPE_BY_INERTIA = 2 };

// Distance over speed in dots per unit of speed: 0 when the speed is 0.
double MoveRatio(int nDistance, int nSpeed, int nUnit);
// At least 0.1 or at most -0.1.
int IsMoveRatioValid(double dRatio);
// What OK asks of the block: only mode 2 is checked.
int MoveRatioAccepted(int nMode, int nDistance, int nSpeed, int nUnit);

// A command of a kind that carries move settings gets default ones when it has none;
// 1 when it got them.
int EnsureMoveParts(cEdCommand* lpCmd);
// The defaults a new command of kinds 1 to 10 (flow numbering) gets from its dialog,
// move settings included; other kinds are left as they are. Returns 1 for a kind it knows.
int WriteNewMoveCommandDefaults(cEdCommand* lpCmd);

// Which controls of the time-speed-distance block are usable in a mode.
struct MOVETSDSTATES {
  bool bTime;      // 1113, 1115
  bool bSpeed;     // 1118, 1120
  bool bDistance;  // 1122, 11240, 1131
  bool bRatio;     // texts 1440, 1441 shown
};
MOVETSDSTATES MoveTimeSpeedDistanceStates(int nMode);

// The circle's two modes ("時間を指定", "速度を指定"): time or angle step.
struct MOVECIRCLESTATES {
  bool bTime;
  bool bSpeed;
};
MOVECIRCLESTATES MoveCircleStates(int nMode);

// The straight movement's direction group, from its combos and target checks.
struct LINEMOVEINPUT {
  int nDirMode;
  int nDirection;
  int nTargetType;
  bool bTargetX;
  bool bTargetY;
};
struct LINEMOVESTATES {
  bool bDirection, bReverse;                 // 1128, 1398
  bool bTargetType, bTargetXOn, bTargetYOn;  // 1129, 1397, 1149
  bool bTargetX, bFlipX;                     // 1135 and 1137, 1144
  bool bTargetY, bFlipY;                     // 1388 and 1390, 1145
  bool bStop, bNoJitter, bMirror;            // 1146, 1147, 1150
  bool bClearFlips;                          // absolute and screen targets uncheck 1144 and 1145
};
LINEMOVESTATES LineMoveStates(const LINEMOVEINPUT& in);

// The jump's speed limits and lowest height are usable only for the inertia type.
bool JumpInertiaControlsEnabled(int nJumpType);
