// One condition: a single test that a flow or the condition list of a block,
// character or item requires to hold. Which fields matter depends on the kind.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "model/behaviour_condvocab.h"
#include "model/record.h"

class cEdCond : public cFieldRecord {
 public:
  int8_t m_cKind = 0;          // COND_*
  int32_t m_nValue = 0;        // the constant compared with; kind 7: the distance in hbl
  int32_t m_nRandMin = 0;      // kind 4, right operand "乱数"
  int32_t m_nRandMax = 0;
  int8_t m_cLeftOwner = 0;     // 0 the owner side, 1 its target, 2 the system
  int8_t m_cLeftIndex = 0;     // status, state or situation row
  int8_t m_cLeftOperand = 0;   // kind 4: 0 "ステータス", 1 "変数"
  int8_t m_cLeftScope = 0;     // 0 "コモン変数", 1 "ステージ変数"
  int16_t m_sNumber = 0;       // variable number, character variable 1..8 or the state value
  int8_t m_cRightOperand = 0;  // kind 4: 0 "定数", 1 "乱数", 2 "ステータス", 3 "変数"
  int8_t m_cRightOwner = 0;
  int8_t m_cRightIndex = 0;
  int8_t m_cRightScope = 0;
  int16_t m_sRightNumber = 0;
  int8_t m_cOperator = 0;      // comparison; kind 6 "なら"/"でないなら"; kind 7 "以内"/"外"
  int8_t m_cPercent = 0;       // kind 4: the right operand is a percentage
  int8_t m_cDirection = 0;     // kind 7: how the distance is measured

  cEdCond();
  cEdCond(const cEdCond&) = default;
  cEdCond& operator=(const cEdCond&) = default;

  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  // Fix-up pass shared with the owners' passes; a condition needs none.
  void Adjust() {}
  // The upgrades for a condition stored by version nVersion (below the current one).
  void Upgrade(int nVersion);

  int Compare(const cEdCond& other) const { return cFieldRecord::Compare(other); }
  bool operator==(const cEdCond& other) const { return Compare(other) != 0; }
  bool operator!=(const cEdCond& other) const { return !(*this == other); }
};
