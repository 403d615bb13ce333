// Status operations ("ステータスの操作") and their arithmetic: one value of the game,
// combined with an operand by a fixed rule and clamped to the value's range. The
// matching comparison of status conditions is StatusCondition (trigger.h).
#pragma once

#include <cstdint>

class cCharaBase;
class cEdCommand;
class cStageScene;

// Operation codes: "＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％".
enum { STATUSOP_SET = 0, STATUSOP_ADD, STATUSOP_SUB, STATUSOP_MUL, STATUSOP_DIV, STATUSOP_MOD, STATUSOP_PERCENT };

// Parameter positions of the command.
enum {
  SOP_LEFT_KIND = 0,  // 0 status, 1 variable
  SOP_LEFT_CLASS,
  SOP_LEFT_NUMBER,  // also the character variable number of status 0
  SOP_LEFT_OBJECT,  // 0 self, 1 target, 2 system
  SOP_LEFT_INDEX,
  SOP_OPERATION,
  SOP_SOURCE,  // 0 constant, 1 random, 2 status, 3 variable
  SOP_CONSTANT,
  SOP_RAND_A,
  SOP_RAND_B,
  SOP_RIGHT_CLASS,
  SOP_RIGHT_NUMBER,
  SOP_RIGHT_OBJECT,
  SOP_RIGHT_INDEX,
  SOP_PERCENT,
  SOP_HPSP_MODE,  // 0 as given, 1 percent of the maximum, 2 percent of the current value
  SOP_GAUGE,
  SOP_SKIP_INVINCIBLE,
};

// Left objects and sources.
enum { STATUS_SELF = 0, STATUS_TARGET = 1, STATUS_SYSTEM = 2 };
enum { OPERAND_CONSTANT = 0, OPERAND_RANDOM, OPERAND_STATUS, OPERAND_VARIABLE };

// Statuses of a character by index.
enum {
  ST_CHARA_VAR = 0,
  ST_HP,
  ST_SP,
  ST_MAX_HP,
  ST_MAX_SP,
  ST_CHARA_ID,
  ST_Z,
  ST_MARK,
  ST_SIGHT,
  ST_POWER,
  ST_IMPACT,
  ST_DEFENCE,
  ST_RESISTANCE,
  ST_STOPPING,
  ST_SCORE,
  ST_STATUSES
};

// The command's operation on the character that runs it (for an item, the hero).
void StatusOperation(cStageScene& scene, cCharaBase& chara, const cEdCommand& command);

// base x n / 100, rounded half away from zero, from the exact 64-bit product; results
// beyond 32 bits saturate.
int PercentOf(int nBase, int n);

// The operation on a field of that width. The operand is first cut to the width; a
// divisor of 0 changes nothing; the result is clamped to nMin..nMax.
void ApplyStatusOp(int32_t& nValue, int nOperand, int nCode, int nMin, int nMax);
void ApplyStatusOp(int16_t& sValue, int nOperand, int nCode, int nMin, int nMax);
void ApplyStatusOp(int8_t& cValue, int nOperand, int nCode, int nMin, int nMax);

// The value (first) against the operand cut to the value's width, by comparison code.
bool CompareStatus(int32_t nValue, int nOperand, int nCode);
bool CompareStatus(int16_t sValue, int nOperand, int nCode);
bool CompareStatus(int8_t cValue, int nOperand, int nCode);
