// The menu scenes on the null back end: real scene constructors from the table,
// keys pressed through the recorder, files in a temp folder, and the stand-ins of
// the rankings and replay services recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/scenemanager.h"
#include "game/data/globals.h"
#include "game/play/input/input.h"
#include "game/seam/null/recorder.h"
#include "tests/support/test_support.h"

namespace scenes_test {

// What the ranking and replay stand-ins answer.

enum { KEY_DECIDE = 'Z', KEY_CANCEL = 'X', KEY_B3 = 'C', KEY_B4 = 'V' };

class ScenesTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts kind nKind from the table and runs frames until it waits in its own
  // first state (the fade-in has finished).
  void Start(int nKind);
  // One frame with these keys held, then one with none.
  void Press(int nKey);
  void Frame(std::initializer_list<int> keys = {});
  // Frames until the running kind changes (at most n); the new kind.
  int RunUntilSwitch(int n = 40);

  cScene* Running() const { return SceneManager.Scene(SceneManager.m_nRunning); }
  int State() const { return Running() ? Running()->m_nState : -2; }
  std::vector<std::string> Calls(const std::string& prefix) const { return nullplatform::CallsStartingWith(prefix); }
  int Count(const std::string& call) const;
  void ClearCalls() { nullplatform::Recorder().vCalls.clear(); }

  // A stage file "<name>_543" that reads as a stage with a hero.
  void MakeStageFile(const std::string& name);
  void MakeFolder(const std::string& path);
  // A ranking file of the stage key whose first table holds one score; the score
  // first in the loaded rankings' first table.
  void StoreRanking(int nMode, const char* lpStage, int nScore);
  static int FirstRankScore() { return RankingSet.m_vTables.At(0).m_vEntries.At(0).m_nScore; }

  testing_support::InTempFolder m_folder;
  testing_support::ReportCapture m_report;
};

}  // namespace scenes_test
