// The three records only the game keeps inside its story data: a player's status
// carried to the next stage, the best score of a stage, a challenge world's result.
#pragma once

#include <cstdint>
#include <cstdio>

#include "model/placeable_chara.h"
#include "model/record.h"

class cStockEntry : public cFieldRecord {
 public:
  int32_t m_nHP = 0;  // current, not maximum
  int32_t m_nSP = 0;
  int32_t m_nRestTime = 0;
  int32_t m_nLife = 0;
  int32_t m_nBgm = 0;
  cEdChara m_Chara;  // the player's properties; stored after the five ints

  cStockEntry();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
};

class cStageBestScore : public cFieldRecord {
 public:
  int32_t m_nBest = 0;
  cString m_strKey;  // the stage key of the story data

  cStageBestScore();
  void DefineFields(int nVersion) override;
};

class cChallengeWorld : public cFieldRecord {
 public:
  int32_t m_bCleared = 0;
  int32_t m_nBest = 0;

  cChallengeWorld();
  void DefineFields(int nVersion) override;
};
