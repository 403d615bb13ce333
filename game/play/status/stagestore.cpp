#include "game/play/status/stagestore.h"

#include <vector>

#include "game/expr/expr.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "game/play/scene/stagescene.h"
#include "game/play/status/statusop.h"
#include "game/play/status/statusvalue.h"

namespace {

cCharaBase* Chara(ExprChara* p) { return reinterpret_cast<cCharaBase*>(p); }
ExprChara* Handle(cCharaBase* p) { return reinterpret_cast<ExprChara*>(p); }

// The evaluator has checked the number against the count before it asks.
std::vector<int32_t>& List(int nClass) {
  cStageScene& sc = *StageScene;
  if (nClass == EXPR_COMMON) return sc.m_vCommonVars;
  return sc.m_vStageVars;
}

// The language's names in its table order, from "hp" on, as status indices.
const int kStatusOfName[EXPR_NAMES - EXPR_HP] = {ST_HP,    ST_SP,    ST_MAX_HP, ST_MAX_SP,  ST_CHARA_ID,
                                                 ST_Z,     ST_MARK,  ST_SIGHT,  ST_POWER,   ST_IMPACT,
                                                 ST_DEFENCE, ST_RESISTANCE, ST_STOPPING, ST_SCORE};

bool Field(ExprChara* p, int nName, STATUSFIELD& f) {
  return nName >= EXPR_HP && nName < EXPR_NAMES && CharaStatusField(*Chara(p), kStatusOfName[nName - EXPR_HP], f);
}

}  // namespace

int cStageStore::VarCount(int nClass) {
  return nClass == EXPR_COMMON || nClass == EXPR_STAGE ? static_cast<int>(List(nClass).size()) : 0;
}
int cStageStore::GetVar(int nClass, int nNumber) { return List(nClass)[nNumber]; }
void cStageStore::SetVar(int nClass, int nNumber, int nValue) { List(nClass)[nNumber] = nValue; }

ExprChara* cStageStore::Target(ExprChara* p) { return Handle(Chara(p)->m_lpTarget); }
ExprChara* cStageStore::Hero() { return Player.empty() ? nullptr : Handle(&Player[0]); }

int cStageStore::CharaVarCount(ExprChara* p) { return Chara(p)->m_vVars.Size(); }
int cStageStore::GetCharaVar(ExprChara* p, int nNumber) { return Chara(p)->m_vVars[nNumber]; }
void cStageStore::SetCharaVar(ExprChara* p, int nNumber, int nValue) { Chara(p)->m_vVars[nNumber] = nValue; }

int cStageStore::GetStatus(ExprChara* p, int nName) {
  STATUSFIELD f;
  return Field(p, nName, f) ? f.Get() : 0;
}

void cStageStore::SetStatus(ExprChara* p, int nName, int nValue) {
  STATUSFIELD f;
  if (Field(p, nName, f)) f.Set(nValue);
}

int cStageStore::IsPlayerOperated(ExprChara* p) { return Chara(p)->IsPlayerOperated() ? 1 : 0; }
void cStageStore::SetSightRadius(ExprChara* p, int nDots) { Chara(p)->m_nSight = nDots; }
void cStageStore::RebuildSightMask() { StageScene->BuildSightMask(); }
void cStageStore::StartHpGauge(ExprChara* p, int nChange) { Chara(p)->StartHpGauge(nChange); }
void cStageStore::StartSpGauge(ExprChara* p, int nChange) { Chara(p)->StartSpGauge(nChange); }
void cStageStore::SetDeathCheck() { StageScene->bDeathCheck = 1; }

int cStageStore::GetSystem(int nIndex) { return SystemValue(nIndex); }

void cStageStore::SetSystem(int nIndex, int nValue) {
  if (int32_t* p = SystemValueSlot(nIndex)) *p = nValue;
}

void cStageStore::SetAutoScroll(int nAxis, int nSpeed) {
  cStageScene& sc = *StageScene;
  if (nAxis == 0 || nAxis == 1) sc.SetAutoScroll(nAxis, sc.m_bAutoScroll[nAxis], nSpeed);
}

int cStageStore::Random() { return NextRandom(); }

int RunCode(const char* lpText, cCharaBase* lpChara) {
  if (!StageScene) return 0;
  cStageStore store;
  return RunCode(lpText, Handle(lpChara), store);
}
