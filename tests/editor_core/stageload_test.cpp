/*
 * Checks that loading a stage file is all or nothing: the caller's stage is replaced after a
 * complete read and otherwise keeps its content. The fixture writes one good file and one cut
 * short, and the tests load them into a stage with recognisable content. Two hooks are covered as
 * well: a runner that wraps the read and has the last word on its result, and a replaceable read
 * routine.
 */
#include "editor/core/stageload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::WriteFile;

namespace {

class StageLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeFolder("data\\stg4"));
    cEdStage st;
    st.m_strName.Set("in the file");
    st.SetSize(30, 20, 0, 0);
    st.m_vBlocks[st.CellIndex(4, 3)].m_sGraphic = 9;
    ASSERT_TRUE(st.Save(kGood));
    const std::string bytes = ReadFile(HostPath(kGood));
    // Cut in the layers: the settings read, the rest does not.
    WriteFile(HostPath(kDamaged), bytes.substr(0, bytes.size() / 2));
  }

  // A stage with content of its own, to see whether a load touched it.
  static void Prepare(cEdStage& st) {
    st.Init();
    st.m_strName.Set("before");
    st.m_vCharas[st.CellIndex(1, 1)].m_sGraphic = 5;
  }

  static constexpr const char* kGood = "data\\stg4\\good.stg4_543";
  static constexpr const char* kDamaged = "data\\stg4\\bad.stg4_543";
  // Members are built before SetUp runs, so both helpers are in place when the first file is
  // written.
  testing_support::InTempFolder m_dir;
  ReportCapture m_rc;
};

TEST_F(StageLoad, OnlyAWholeReadReplacesTheStage) {
  const struct {
    const char* lpPath;
    int bLoads;
  } cases[] = {{kGood, 1}, {kDamaged, 0}, {"data\\stg4\\none.stg4_543", 0}};
  for (const auto& c : cases) {
    cEdStage st;
    Prepare(st);
    EXPECT_EQ(LoadStageInto(st, c.lpPath), c.bLoads) << c.lpPath;
    if (c.bLoads) {
      EXPECT_STREQ(st.m_strName.GetStr(), "in the file");
      EXPECT_EQ(st.m_nWidth, 30);
      EXPECT_EQ(st.m_vBlocks[st.CellIndex(4, 3)].m_sGraphic, 9);
    } else {
      EXPECT_STREQ(st.m_strName.GetStr(), "before") << c.lpPath;
      // The width is still the one from Init. A 30 here would mean that settings read from the cut
      // file had reached the caller's stage.
      EXPECT_EQ(st.m_nWidth, 20) << c.lpPath;
      EXPECT_EQ(st.m_vCharas[st.CellIndex(1, 1)].m_sGraphic, 5) << c.lpPath;
    }
  }
}

// The runner decides: its result stands, whatever the read said.
TEST_F(StageLoad, TheRunnerRunsTheReadAndItsResultStands) {
  std::vector<int> reads;
  // Builds a runner that performs the real read, notes its result and then returns the forced one
  // instead.
  auto runner = [&reads](int forced) {
    return [&reads, forced](const std::function<int()>& read) {
      reads.push_back(read());
      return forced;
    };
  };
  cEdStage st;
  Prepare(st);
  // The read itself succeeds, as the last check confirms, yet the forced failure must leave the
  // stage as it was. This call comes first because the next one replaces the content.
  EXPECT_EQ(LoadStageInto(st, kGood, runner(STAGEREAD_FAILED)), 0);
  EXPECT_STREQ(st.m_strName.GetStr(), "before");
  EXPECT_EQ(LoadStageInto(st, kGood, runner(STAGEREAD_DONE)), 1);
  EXPECT_STREQ(st.m_strName.GetStr(), "in the file");
  EXPECT_EQ(reads, (std::vector<int>{STAGEREAD_DONE, STAGEREAD_DONE}));
}

int g_nReads = 0;
int CountingRead(cEdStage& stage, const char* lpPath) {
  ++g_nReads;
  // Passes on to the real load, so the good and the damaged file behave as usual while being
  // counted.
  return stage.Load(lpPath);
}

TEST_F(StageLoad, EveryLoadGoesThroughTheReadRoutine) {
  STAGEREADROUTINE old = SetStageReadRoutine(CountingRead);
  cEdStage st;
  LoadStageInto(st, kGood);
  LoadStageInto(st, kDamaged);
  SetStageReadRoutine(old);
  EXPECT_EQ(g_nReads, 2);
  // The setter returns the routine it replaces, so this call shows that the earlier one is back in
  // place.
  EXPECT_EQ(SetStageReadRoutine(nullptr), old);
}

}  // namespace
