// A flow: a trigger, basic conditions and key conditions that decide when it
// starts, and the commands it runs; and the key condition that tests the keys.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "model/behaviour_cond.h"
#include "model/behaviour_limits.h"
#include "model/behaviour_vocab.h"
#include "model/record.h"

class cEdCommand;

class cEdKeyCond : public cFieldRecord {
 public:
  cCheckedVector<char> m_vKeys;  // KEY_STATES entries: 0 "--", 1 "押", 2 "離"
  int8_t m_bFacingRelative = 0;  // "→" is the front, "←" the back
  int16_t m_sPressMin = 0;       // held time of a pressed key, in frames
  int16_t m_sPressMax = 0;
  int8_t m_bNoUpperBound = 0;    // "1～∞"
  int8_t m_cKeyRule = 0;         // 0 all keys, 1 at least one, 2 exactly one

  cEdKeyCond();
  cEdKeyCond(const cEdKeyCond&) = default;
  cEdKeyCond& operator=(const cEdKeyCond&) = default;

  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  void Adjust() {}

  int Compare(const cEdKeyCond& other) const;
  bool operator==(const cEdKeyCond& other) const { return Compare(other) != 0; }
  bool operator!=(const cEdKeyCond& other) const { return !(*this == other); }
};

enum { TRIGGER_ALWAYS = 0, KEY_LENIENCY_DEFAULT = 3 };

class cEdFlow : public cFieldRecord {
 public:
  int8_t m_cId = 0;            // 0 "-", 1..26 "A".."Z"
  int8_t m_cGroup = 0;         // 0 "-", 1..26 "a".."z"; only with "常時"
  int8_t m_bTestPlayOnly = 0;  // "テストプレイ専用"
  cCheckedVector<cEdCond> m_vConds;
  int8_t m_cCondRule = 0;      // 0 all conditions, 1 at least one
  int8_t m_bLatch = 0;         // once held, holds from then on
  int8_t m_cTrigger = 0;       // TriggerText
  int8_t m_cKeyLeniency = 0;   // 0..10
  int8_t m_bHoldRepeat = 0;
  cCheckedVector<cEdKeyCond> m_vKeyConds;
  cCheckedVector<cEdCommand> m_vCommands;

  cEdFlow();
  cEdFlow(const cEdFlow& other);
  cEdFlow& operator=(const cEdFlow& other);
  ~cEdFlow() override;

  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  // The upgrades for a flow stored by version nVersion (below the current one).
  void Upgrade(int nVersion);
  // Database references of every command (see cEdCommand::Adjust).
  void Adjust();
  void AdjustPaletteRef(const PALETTECOUNTS& palettes);

  int Compare(const cEdFlow& other) const;
  bool operator==(const cEdFlow& other) const { return Compare(other) != 0; }
  bool operator!=(const cEdFlow& other) const { return !(*this == other); }
};

// Commands hold flows of their own; both records come together.
#include "model/behaviour_command.h"

// Drops every flow marked for test play only; the others keep their order.
void RemoveTestPlayFlows(cCheckedVector<cEdFlow>& flows);
// As above while bDropTestFlows is set (the readers of charas and commands).
void DropTestFlowsOnRead(cCheckedVector<cEdFlow>& flows);
