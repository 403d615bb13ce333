// What a stage's end decides: the stage to play next, the result's ranking places and
// where the game goes after the stage-end screen.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "common/cstring.h"
#include "game/data/ranking.h"

class cStageEndData {
 public:
  // Written by the stage-clear command: the series stage to play next (0 none).
  int NextStage() const { return m_nNextStage; }
  void SetNextStage(int n) { m_nNextStage = n; }

  // The result's place in each ranking table, -1 where it does not enter it (or for a
  // table that does not exist).
  int RankPlace(int nTable) const { return nTable >= 0 && nTable < RANK_TABLES ? m_anRankPlace[nTable] : -1; }
  void SetRankPlace(int nTable, int nPlace) {
    if (nTable >= 0 && nTable < RANK_TABLES) m_anRankPlace[nTable] = nPlace;
  }
  int RankValue(int nTable) const { return nTable >= 0 && nTable < RANK_TABLES ? m_anRankValue[nTable] : 0; }
  void SetRankValue(int nTable, int32_t nValue) {
    if (nTable >= 0 && nTable < RANK_TABLES) m_anRankValue[nTable] = nValue;
  }
  // Both tables whole, for the result screen.
  const int32_t* RankPlaces() const { return m_anRankPlace; }
  const int32_t* RankValues() const { return m_anRankValue; }
  // Some place is set: the stage end registers the result.
  bool Ranked() const {
    return std::any_of(std::begin(m_anRankPlace), std::end(m_anRankPlace), [](int32_t p) { return p != -1; });
  }
  // No place, nothing registered: a stage just finished.
  void ClearRanks() {
    std::fill(std::begin(m_anRankPlace), std::end(m_anRankPlace), -1);
    m_bRegistered = 0;
  }
  bool Registered() const { return m_bRegistered != 0; }
  void SetRegistered(bool b) { m_bRegistered = b ? 1 : 0; }
  // The name the result is registered under; the name entry writes it.
  cString& RankName() { return m_strRankName; }

  // What the stage end asks of the scene: the next scene kind, and the title row to show
  // when the game was cleared (-1: leave it).
  int NextScene() const { return m_nNextScene; }
  void SetNextScene(int n) { m_nNextScene = n; }
  int TitleRow() const { return m_nTitleRow; }
  void SetTitleRow(int n) { m_nTitleRow = n; }

 private:
  int32_t m_nNextStage = 0;
  int32_t m_anRankPlace[RANK_TABLES] = {-1, -1, -1, -1, -1};
  int32_t m_anRankValue[RANK_TABLES] = {};
  cString m_strRankName;
  int32_t m_bRegistered = 0;
  int32_t m_nNextScene = 0;
  int32_t m_nTitleRow = -1;
};
