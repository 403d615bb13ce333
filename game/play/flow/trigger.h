// Turning an event into started flows: which flows of a character start when a trigger
// fires, and the conditions they must meet.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"

class cEdCond;
class cRunningFlow;

// The bit of a trigger kind in a summary of flows' triggers; kinds past 62 share bit 63.
inline uint64_t TriggerBit(int nKind) { return uint64_t{1} << (nKind >= 0 && nKind < 63 ? nKind : 63); }
// The flows of that trigger that may start now, started; FireTrigger's part once a flow
// answers. The scene's current pointers are the caller's again afterwards.
void StartFlows(cStageScene& scene, cCharaBase& chara, int nKind);
// In line: most triggers find no flow, and the callers fire constant kinds whose bit then
// folds into one test. An unanswered kind changes nothing.
inline void FireTrigger(cStageScene& scene, cCharaBase& chara, int nKind) {
  if (chara.m_nFlowTriggers & TriggerBit(nKind)) StartFlows(scene, chara, nKind);
}
// Three triggers in order, as three FireTrigger calls; one test settles the common case
// of none answered.
inline void FireTriggers(cStageScene& scene, cCharaBase& chara, int nKind1, int nKind2, int nKind3) {
  if (chara.m_nFlowTriggers & (TriggerBit(nKind1) | TriggerBit(nKind2) | TriggerBit(nKind3))) {
    FireTrigger(scene, chara, nKind1);
    FireTrigger(scene, chara, nKind2);
    FireTrigger(scene, chara, nKind3);
  }
}
// Once per drawn frame, before the steps of the frame.
void ClearStepFlags(cCharaBase& chara);

bool CheckFlowConditions(cStageScene& scene, cRunningFlow& flow, cCharaBase& chara);
// Rule 0: all hold (an empty list holds); rule 1: one holds (an empty list does not).
bool CheckConditionList(cStageScene& scene, const cCheckedVector<cEdCond>& list, int nRule, cCharaBase& chara);
bool CheckCondition(cStageScene& scene, const cEdCond& cond, cCharaBase& chara);
// The status comparison of status conditions and of the scroll-sync state: the status
// operations provide it. Until they do it answers false.
bool StatusCondition(cStageScene& scene, const cEdCond& cond, cCharaBase& chara);
// Comparison codes 0 =, 1 !=, 2 >=, 3 <=, 4 >, 5 <; any other code is false.
bool CompareValue(int nCode, int nValue, int nConstant);
