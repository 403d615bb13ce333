// Where the values that status operations, status conditions and code reach live on a
// live stage, and how an operand is read. Shared by those three.
#pragma once

#include <cstdint>

class cCharaBase;
class cStageScene;

// The largest size of a variable or a point value; its negative the smallest.
const int kVarMax = 999999;

// A status field of a character: one of the three widths, and the range an operation
// keeps it in.
struct STATUSFIELD {
  int32_t* lp4 = nullptr;
  int16_t* lp2 = nullptr;
  int8_t* lp1 = nullptr;
  int nMin = 0;
  int nMax = 0;

  // Sign-extended from the field's width.
  int Get() const;
  // Stores a value that already lies in the field's range.
  void Set(int nValue);
  void Apply(int nOperand, int nCode);
  bool Compare(int nOperand, int nCode) const;
};

// Status nIndex (ST_HP..ST_SCORE) of the character; false for any other index.
bool CharaStatusField(cCharaBase& chara, int nIndex, STATUSFIELD& field);

// Variable nNumber of a class (0 common, 1 stage); null for another class. A number
// outside the list takes the checked path (report, close) and gives null with bFailed set.
int32_t* VariableSlot(cStageScene& scene, int nClass, int nNumber, bool& bFailed);
// Entry nNumber of the character's variable list, or the checked path and null.
int32_t* CharaVarSlot(cCharaBase& chara, int nNumber);

// System values by index.
enum { SYSVAL_TIME = 0, SYSVAL_SCROLL_X, SYSVAL_SCROLL_Y, SYSVAL_SCORE, SYSVAL_LIVES, SYSTEM_VALUES };
enum { LIVES_UNCOUNTED = 999999 };
// Where the value is stored; null for an index outside the table, or a score or lives
// count the stage has not been given.
int32_t* SystemValueSlot(cStageScene& scene, int nIndex);
// The range of an operation on the value; false for an index outside the table.
bool SystemValueRange(int nIndex, int* lpMin, int* lpMax);
// The stored value, 0 where there is none.
int SystemValue(cStageScene& scene, int nIndex);

// The character itself (object 0), its target (1), or null.
cCharaBase* StatusSubject(cCharaBase& chara, int nObject);

// How an operand is given: source (constant, random, status, variable) and its fields.
struct STATUSOPERAND {
  int nSource;
  int nConstant;
  int nRandA, nRandB;
  int nClass, nNumber;  // variable, and the character variable number of status 0
  int nObject, nIndex;  // status or system value
};

// False when the operand cannot be read (no target, the sight of a computer character,
// the checked path, an index outside the tables): the operation then does nothing and
// the condition fails.
bool ReadOperand(cStageScene& scene, const STATUSOPERAND& operand, cCharaBase& chara, int& nValue);
// A status of the character (0 the character variable nNumber) as an operand reads it:
// the sight of a character not steered by the player cannot be read, and reading the
// ease of stopping refreshes the character's braking from it.
bool ReadCharaStatus(const cStageScene& scene, cCharaBase& chara, int nIndex, int nNumber, int& nValue);
