/*
 * Lets the expression language read and change a running scene through opaque character handles. A
 * call is turned back into a cCharaBase or a scene variable list and then acts directly on live
 * data, so a write is visible to the game at once. Named statuses take a longer path: the name is
 * mapped to a status index, and CharaStatusField finds the field behind it. RunCode builds a store
 * around the scene for a single run of a text.
 */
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

// This cast and the one in Handle must stay exact inverses, since a handle is nothing but the
// object's address under another type.
cCharaBase* Chara(ExprChara* p) { return reinterpret_cast<cCharaBase*>(p); }
ExprChara* Handle(cCharaBase* p) { return reinterpret_cast<ExprChara*>(p); }

// The evaluator has checked the number against the count before it asks.
std::vector<int32_t>& List(cStageScene& scene, int nClass) {
  // Every class other than EXPR_COMMON ends at the stage list, which is why VarCount tests the
  // class itself and answers 0 for unknown ones.
  if (nClass == EXPR_COMMON) return scene.m_vCommonVars;
  return scene.m_vStageVars;
}

// The language's names in its table order, from "hp" on, as status indices.
const int kStatusOfName[EXPR_NAMES - EXPR_HP] = {ST_HP,    ST_SP,    ST_MAX_HP, ST_MAX_SP,  ST_CHARA_ID,
                                                 ST_Z,     ST_MARK,  ST_SIGHT,  ST_POWER,   ST_IMPACT,
                                                 ST_DEFENCE, ST_RESISTANCE, ST_STOPPING, ST_SCORE};

// The range test has to come before the table lookup, because nName - EXPR_HP is used as an index
// unchecked. EXPR_HP gives entry 0, ST_HP.
bool Field(ExprChara* p, int nName, STATUSFIELD& f) {
  return nName >= EXPR_HP && nName < EXPR_NAMES && CharaStatusField(*Chara(p), kStatusOfName[nName - EXPR_HP], f);
}

}  // namespace

int cStageStore::VarCount(int nClass) {
  return nClass == EXPR_COMMON || nClass == EXPR_STAGE ? static_cast<int>(List(m_Scene, nClass).size()) : 0;
}
int cStageStore::GetVar(int nClass, int nNumber) { return List(m_Scene, nClass)[nNumber]; }
void cStageStore::SetVar(int nClass, int nNumber, int nValue) { List(m_Scene, nClass)[nNumber] = nValue; }

ExprChara* cStageStore::Target(ExprChara* p) { return Handle(Chara(p)->m_lpTarget); }
// The hero is the first entry of the player list, and null while that list is empty.
ExprChara* cStageStore::Hero() { return m_Scene.Player().empty() ? nullptr : Handle(&m_Scene.Player()[0]); }

int cStageStore::CharaVarCount(ExprChara* p) { return Chara(p)->m_vVars.Size(); }
int cStageStore::GetCharaVar(ExprChara* p, int nNumber) { return Chara(p)->m_vVars[nNumber]; }
void cStageStore::SetCharaVar(ExprChara* p, int nNumber, int nValue) { Chara(p)->m_vVars[nNumber] = nValue; }

int cStageStore::GetStatus(ExprChara* p, int nName) {
  STATUSFIELD f;
  return Field(p, nName, f) ? f.Get() : 0;
}

// The value is stored without clamping to the field's range; a name that is not a status changes
// nothing.
void cStageStore::SetStatus(ExprChara* p, int nName, int nValue) {
  STATUSFIELD f;
  if (Field(p, nName, f)) f.Set(nValue);
}

int cStageStore::IsPlayerOperated(ExprChara* p) { return Chara(p)->IsPlayerOperated() ? 1 : 0; }
void cStageStore::SetSightRadius(ExprChara* p, int nDots) { Chara(p)->m_nSight = nDots; }
void cStageStore::RebuildSightMask() { m_Scene.BuildSightMask(); }
void cStageStore::StartHpGauge(ExprChara* p, int nChange) { Chara(p)->StartHpGauge(nChange); }
void cStageStore::StartSpGauge(ExprChara* p, int nChange) { Chara(p)->StartSpGauge(nChange); }
void cStageStore::SetDeathCheck() { m_Scene.bDeathCheck = 1; }

int cStageStore::GetSystem(int nIndex) { return SystemValue(m_Scene, nIndex); }

void cStageStore::SetSystem(int nIndex, int nValue) {
  // Values without a slot, such as a score the scene has not been given, are skipped silently.
  if (int32_t* p = SystemValueSlot(m_Scene, nIndex)) *p = nValue;
}

void cStageStore::SetAutoScroll(int nAxis, int nSpeed) {
  // The axis also indexes m_Scroll, so any number but 0 and 1 is dropped first.
  if (nAxis == 0 || nAxis == 1) m_Scene.SetAutoScroll(nAxis, m_Scene.m_Scroll[nAxis].AutoScroll(), nSpeed);
}

int cStageStore::Random() { return NextRandom(); }

int RunCode(cStageScene& scene, const char* lpText, cCharaBase* lpChara) {
  cStageStore store(scene);
  return RunCode(lpText, Handle(lpChara), store);
}
