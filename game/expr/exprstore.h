// What an expression reads and writes. The live stage binds it to its characters,
// variables and scroll axes; a checker binds it to scratch values; tests to fakes.
#pragma once

// A character of the binding, never looked into here.
struct ExprChara;

// Character names, in the order of the language's table.
enum eExprName {
  EXPR_V1 = 0,  // EXPR_V1 + k is character variable k + 1
  EXPR_V8 = 7,
  EXPR_HP = 8,
  EXPR_SP,
  EXPR_MHP,
  EXPR_MSP,
  EXPR_CID,
  EXPR_Z,
  EXPR_MARK,
  EXPR_SIGHT,
  EXPR_POWER,
  EXPR_IMP,
  EXPR_DEF,
  EXPR_IMPD,
  EXPR_STOP,
  EXPR_GETSC,
  EXPR_NAMES
};

// System values, in the order of the language's table.
enum eExprSystem { EXPR_TIME = 0, EXPR_SCRLX, EXPR_SCRLY, EXPR_SCORE, EXPR_LIFE, EXPR_SYSTEMS };

enum { EXPR_COMMON = 0, EXPR_STAGE = 1 };  // variable classes
enum { EXPR_LIVES_UNCOUNTED = 999999 };

class cExprStore {
 public:
  virtual ~cExprStore() = default;

  // Common (class 0) and stage (class 1) variables; numbers are checked here against
  // the count before any read or write.
  virtual int VarCount(int nClass) = 0;
  virtual int GetVar(int nClass, int nNumber) = 0;
  virtual void SetVar(int nClass, int nNumber, int nValue) = 0;

  // The executing character's target, and the hero; null when there is none.
  virtual ExprChara* Target(ExprChara* lpChara) = 0;
  virtual ExprChara* Hero() = 0;

  // The character's variable list (entry 0 is not reachable from the language).
  virtual int CharaVarCount(ExprChara* lpChara) = 0;
  virtual int GetCharaVar(ExprChara* lpChara, int nNumber) = 0;
  virtual void SetCharaVar(ExprChara* lpChara, int nNumber, int nValue) = 0;
  // Names EXPR_HP..EXPR_GETSC; the value is already clamped into the name's range.
  virtual int GetStatus(ExprChara* lpChara, int nName) = 0;
  virtual void SetStatus(ExprChara* lpChara, int nName, int nValue) = 0;

  // Operator choice 0: the player steers the character.
  virtual int IsPlayerOperated(ExprChara* lpChara) = 0;
  virtual void SetSightRadius(ExprChara* lpChara, int nDots) = 0;
  virtual void RebuildSightMask() = 0;
  virtual void StartHpGauge(ExprChara* lpChara, int nChange) = 0;
  virtual void StartSpGauge(ExprChara* lpChara, int nChange) = 0;
  virtual void SetDeathCheck() = 0;

  // System values as stored ("score" is the stage score; lives may hold
  // EXPR_LIVES_UNCOUNTED).
  virtual int GetSystem(int nIndex) = 0;
  virtual void SetSystem(int nIndex, int nValue) = 0;
  // Axis 0 horizontal, 1 vertical; the binding applies the axis's own switch.
  virtual void SetAutoScroll(int nAxis, int nSpeed) = 0;

  // The next value (0..32767) of the play's one random sequence.
  virtual int Random() = 0;
};
