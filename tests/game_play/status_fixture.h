// A stage whose stage score and lives are the test's, with builders for status
// operations and conditions; the sight mask is made on the null surfaces.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "game/play/status/statusop.h"
#include "game/play/status/statusvalue.h"
#include "game/seam/null/recorder.h"
#include "game/seam/null/surfaces.h"
#include "model/behaviour_cond.h"
#include "tests/game_play/play_fixture.h"
#include "tests/support/test_support.h"

namespace play_test {

// The play sequence drawn independently: the nth value after seeding.
inline int PlayRandomAfter(uint32_t nSeed, int n) {
  uint32_t s = nSeed;
  int r = 0;
  for (int i = 0; i < n; ++i) {
    s = s * 214013u + 2531011u;
    r = static_cast<int>((s >> 16) & 0x7FFF);
  }
  return r;
}

class StatusTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    m_lpScene->m_lpScore = &m_nScore;
    m_lpScene->m_lpLives = &m_nLives;
  }

  // A status operation with the given parameters; every other one 0 (a constant 0).
  static cEdCommand Op(std::initializer_list<std::pair<int, int>> params) {
    cEdCommand c = MakeCommand(CMD_STATUS_OP);
    for (const auto& p : params) c.m_vParams[p.first] = p.second;
    return c;
  }
  // Operation nCode with constant a on status nIndex of object nObject.
  static cEdCommand OnStatus(int nObject, int nIndex, int nCode, int a) {
    return Op({{SOP_LEFT_OBJECT, nObject}, {SOP_LEFT_INDEX, nIndex}, {SOP_OPERATION, nCode}, {SOP_CONSTANT, a}});
  }
  static cEdCommand OnVariable(int nClass, int nNumber, int nCode, int a) {
    return Op({{SOP_LEFT_KIND, 1},
               {SOP_LEFT_CLASS, nClass},
               {SOP_LEFT_NUMBER, nNumber},
               {SOP_OPERATION, nCode},
               {SOP_CONSTANT, a}});
  }
  static cEdCommand OnSystem(int nIndex, int nCode, int a) { return OnStatus(STATUS_SYSTEM, nIndex, nCode, a); }

  // A status condition (kind 4) comparing status nIndex of object nObject with constant a.
  static cEdCond Cond(int nObject, int nIndex, int nCompare, int a) {
    cEdCond k;
    k.m_cKind = COND_STATUS;
    k.m_cLeftOwner = static_cast<int8_t>(nObject);
    k.m_cLeftIndex = static_cast<int8_t>(nIndex);
    k.m_cOperator = static_cast<int8_t>(nCompare);
    k.m_nValue = a;
    return k;
  }
  static cEdCond VarCond(int nClass, int nNumber, int nCompare, int a) {
    cEdCond k = Cond(0, 0, nCompare, a);
    k.m_cLeftOperand = 1;
    k.m_cLeftScope = static_cast<int8_t>(nClass);
    k.m_sNumber = static_cast<int16_t>(nNumber);
    return k;
  }

  void TearDown() override {
    PlayTest::TearDown();
    nullplatform::ResetSurfaces();
  }

  // The sight masks made since the set-up: each rebuild makes the mask surface anew.
  static int SightMasksBuilt() {
    return static_cast<int>(nullplatform::CallsStartingWith("DDCreateSurface(table65,").size());
  }

  bool NoReport() const { return m_Capture.Lines().empty() && m_Capture.CloseCalls() == 0; }
  // One checked-path report with that text, and the main window asked to close.
  void ExpectCheckedPath(const char* lpLine) const {
    EXPECT_TRUE(m_Capture.HasLineContaining(lpLine)) << lpLine;
    EXPECT_EQ(1, m_Capture.CloseCalls());
    EXPECT_EQ(CLOSE_POST, m_Capture.LastCloseWay());
  }

  testing_support::ReportCapture m_Capture;
  int32_t m_nScore = 0;
  int32_t m_nLives = 3;
};

// Comparison codes.
enum { CMP_EQ = 0, CMP_NE, CMP_GE, CMP_LE, CMP_GT, CMP_LT };

}  // namespace play_test
