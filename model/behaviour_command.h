// One step of a flow or of an item's command list: a kind, its integer
// parameters, optional move and shot settings, common fields and nested flows.
#pragma once

#include <cstdint>
#include <memory>

#include "common/checked.h"
#include "common/cstring.h"
#include "model/behaviour_flow.h"
#include "model/behaviour_limits.h"
#include "model/behaviour_move.h"
#include "model/behaviour_shot.h"
#include "model/behaviour_vocab.h"
#include "model/record.h"

// Replaces what the pointer holds by a new default record; returns 1.
template <class T>
int NewShared(std::shared_ptr<T>& p) {
  p = std::make_shared<T>();
  return 1;
}

class cEdCommand : public cFieldRecord {
 public:
  int8_t m_cNumbering = 0;           // CMD_NUMBERING_CHARA, or any other value: the item numbering
  int8_t m_cKind = 0;                // row of that numbering's table
  cCheckedVector<int32_t> m_vParams; // as many as the kind's row says
  cString m_strText;                 // "メッセージ" text, "コードの実行" expression
  std::shared_ptr<cEdMove> m_pMove;  // owned alone: copies never share it
  std::shared_ptr<cEdShot> m_pShot;
  int16_t m_sTime = 0;               // tenths of a second
  int16_t m_sTimePerClone = 0;
  int8_t m_bParallel = 0;            // runs alongside the commands after it
  int16_t m_sSound = 0;              // sound-effect database, 0 none
  int8_t m_bSoundOnScreen = 0;       // no sound while the user is off screen
  int16_t m_sAnime = 0;              // animation database, 0 none
  cCheckedVector<cEdFlow> m_vFlows;  // flows the item command "フローの変更" adds or changes

  cEdCommand();
  // Deep: the copy gets move and shot objects of its own.
  cEdCommand(const cEdCommand& other);
  cEdCommand& operator=(const cEdCommand& other);
  ~cEdCommand() override;

  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  // The upgrades for a command stored by version nVersion (below the current one).
  void Upgrade(int nVersion);
  // Database references (against the installed database limits, if any), the
  // parameter count, the parameter objects the kind needs, then the nested flows.
  void Adjust();
  void AdjustPaletteRef(const PALETTECOUNTS& palettes);

  // The character kind this command stands for in either numbering (-1: the
  // item flow change, or a kind outside the tables).
  int CharaKind() const;

  int Compare(const cEdCommand& other) const;
  bool operator==(const cEdCommand& other) const { return Compare(other) != 0; }
  bool operator!=(const cEdCommand& other) const { return !(*this == other); }

 private:
  void PadParams(int nCount);
  void InsertParam(int nPos, int nLength, int32_t nValue);
};
