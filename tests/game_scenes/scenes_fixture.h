// The menu scenes on the null back end: real scene constructors from the table,
// keys pressed through the recorder, files in a temp folder, and the stand-ins of
// the rankings and replay services recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hooks.h"
#include "game/app/scenemanager.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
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
  // The same of the current data version, but without its end marker.
  void MakeDamagedStageFile(const std::string& name);
  void MakeFolder(const std::string& path);
  // A ranking file of the stage key whose first table holds one score; the score
  // first in the loaded rankings' first table.
  void StoreRanking(int nMode, const char* lpStage, int nScore);
  static int FirstRankScore() { return RankingSet.m_vTables.At(0).m_vEntries.At(0).m_nScore; }

  testing_support::InTempFolder m_folder;
  testing_support::ReportCapture m_report;
};

// Stage reads that fail, and one that gives a stage without a hero.
int ReadNothing(cGameStage& stage, const char* lpPath);
int ReadStageWithoutHero(cGameStage& stage, const char* lpPath);

// The error box recorded among the calls, as "ErrorBox(text)", so that its order with
// the sounds shows; for the scope's life.
class cErrorBoxRecording {
 public:
  cErrorBoxRecording();
  ~cErrorBoxRecording() { SetErrorBoxHook(m_old); }
  cErrorBoxRecording(const cErrorBoxRecording&) = delete;
  cErrorBoxRecording& operator=(const cErrorBoxRecording&) = delete;
  // The recorded sound requests and error boxes, in order.
  static std::vector<std::string> SoundsAndBoxes();

 private:
  ErrorBoxHook m_old;
};

}  // namespace scenes_test
