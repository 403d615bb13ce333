// The expression language bound to the stage being played: its characters, common and
// stage variables, system values, scroll axes and random sequence.
#pragma once

#include "game/expr/exprstore.h"

class cCharaBase;
class cStageScene;

// Works on the scene it is given; a language character is a cCharaBase.
class cStageStore : public cExprStore {
 public:
  explicit cStageStore(cStageScene& scene) : m_Scene(scene) {}
  int VarCount(int nClass) override;
  int GetVar(int nClass, int nNumber) override;
  void SetVar(int nClass, int nNumber, int nValue) override;
  ExprChara* Target(ExprChara* lpChara) override;
  ExprChara* Hero() override;
  int CharaVarCount(ExprChara* lpChara) override;
  int GetCharaVar(ExprChara* lpChara, int nNumber) override;
  void SetCharaVar(ExprChara* lpChara, int nNumber, int nValue) override;
  int GetStatus(ExprChara* lpChara, int nName) override;
  void SetStatus(ExprChara* lpChara, int nName, int nValue) override;
  int IsPlayerOperated(ExprChara* lpChara) override;
  void SetSightRadius(ExprChara* lpChara, int nDots) override;
  void RebuildSightMask() override;
  void StartHpGauge(ExprChara* lpChara, int nChange) override;
  void StartSpGauge(ExprChara* lpChara, int nChange) override;
  void SetDeathCheck() override;
  int GetSystem(int nIndex) override;
  void SetSystem(int nIndex, int nValue) override;
  void SetAutoScroll(int nAxis, int nSpeed) override;
  int Random() override;

 private:
  cStageScene& m_Scene;
};

// The text of "コードの実行" run for the character on the scene: 1 when it ran without
// error.
int RunCode(cStageScene& scene, const char* lpText, cCharaBase* lpChara);
