// Statuses and states that status conditions and the status commands read and
// set, with the ranges the editor allows for each.
#pragma once

// One status row.
struct StatusDescriptor {
  const char* lpName;
  int nMin;        // the range the status can hold
  int nMax;
  int nInputMin;   // the range the editor allows when a number is typed
  int nInputMax;
  int bPercentInCond;  // "％で指定" offered in a status condition
  int bPercentInOp;    // "％で指定" offered in "ステータスの操作"
};

// One state row: a stored value v shows choice v - nOffset.
struct StateDescriptor {
  const char* lpName;
  int nMin;
  int nMax;
  int nOffset;
  const char* const* lpChoices;  // closed by an empty text
};

enum {
  CHARA_STATUSES = 15,  // row 0 "キャラ変数" stands for the eight character variables
  SYSTEM_STATUSES = 5,
  CHARA_STATES = 7,
  SYSTEM_STATES = 2,
  STATUS_CHARA_VAR = 0,
};

// Each table is closed by a row with an empty name.
extern const StatusDescriptor CharaStatus[CHARA_STATUSES + 1];
extern const StatusDescriptor SystemStatus[SYSTEM_STATUSES + 1];
extern const StateDescriptor CharaState[CHARA_STATES + 1];
extern const StateDescriptor SystemState[SYSTEM_STATES + 1];
