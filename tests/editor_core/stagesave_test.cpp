#include "editor/core/stagesave.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "model/stage_files.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::WriteFile;

namespace {

std::string g_chosen;
int g_asked = 0;

// The save dialog answers with g_chosen (cancelled when empty).
class ChooseUI : public cStageFileUI {
 public:
  int OpenFileDialog(std::string&, const FILEDIALOGSPEC&) override { return 0; }
  int SaveFileDialog(std::string& path, const FILEDIALOGSPEC&) override {
    ++g_asked;
    path = g_chosen;
    return g_chosen.empty() ? 0 : 1;
  }
  int ReadStage(const char*) override { return 0; }
};

int SaveWith(int* lpModified) {
  ChooseUI ui;
  int& m = GetEditState().bStageModified;
  m = *lpModified;
  const int saved = SaveStage(1, ui);
  *lpModified = m;
  return saved;
}


class StageSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeFolder("data\\stg4"));
    ASSERT_TRUE(MakeFolder("data\\work"));
    GetCurrentStage().Init();
    SetNoStage();
  }
  void TearDown() override {
    GetCurrentStage().Init();
    SetNoStage();
  }
  static cEdChara Player(int graphic) {
    cEdChara c;
    c.m_sGraphic = static_cast<int16_t>(graphic);
    c.m_cControl = 0;
    return c;
  }
  static std::string Read(const char* lpPath) { return ReadFile(HostPath(lpPath)); }

  testing_support::InTempFolder m_dir;
  ReportCapture m_rc;
};

int g_failWrites = 0;
int FailingWriter(cFieldRecord& rec, const char* lpPath) {
  ++g_failWrites;
  rec.Save(lpPath);
  const std::string all = ReadFile(HostPath(lpPath));
  WriteFile(HostPath(lpPath), all.substr(0, all.size() / 3));
  return 0;
}

TEST_F(StageSave, AFailedWriteKeepsTheModifiedStateAndThePreviousFile) {
  const char* kPath = "data\\stg4\\w.stg4_543";
  cEdStage& st = GetCurrentStage();
  st.m_strName.Set("ステージ一");
  st.m_vCharas[st.CellIndex(2, 2)] = Player(4);
  SetStageFile(kPath, 0);
  int modified = 1;
  ASSERT_TRUE(SaveWith(&modified));
  EXPECT_EQ(modified, 0);
  const std::string before = Read(kPath);

  st.m_strName.Set("edited");
  modified = 1;
  STAGEFILEWRITER old = SetStageFileWriter(FailingWriter);
  EXPECT_FALSE(SaveWith(&modified));
  SetStageFileWriter(old);
  EXPECT_EQ(g_failWrites, 1);
  EXPECT_EQ(modified, 1);
  EXPECT_STREQ(st.m_strName.GetStr(), "edited");
  EXPECT_EQ(Read(kPath), before);
  EXPECT_FALSE(PathExists("data\\work\\w.stg4_543"));
  cEdStage r;
  ASSERT_TRUE(r.Load(kPath));
  EXPECT_STREQ(r.m_strName.GetStr(), "ステージ一");
  EXPECT_EQ(m_rc.Boxes().back(), "エラー|ステージファイル data\\stg4\\w.stg4_543 の保存に失敗しました！");
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), kPath);
}

TEST_F(StageSave, WarnsKeepsOnePlayerAndAsksForANewName) {
  cEdStage& st = GetCurrentStage();
  SetNewStage();  // no stage file yet
  int modified = 1;
  g_chosen.clear();
  EXPECT_FALSE(SaveWith(&modified));  // the name dialog cancelled
  EXPECT_EQ(modified, 1);
  EXPECT_TRUE(GetStageState().strStagePath.IsEmpty());

  g_chosen = "data\\stg4\\new.stg4_543";
  g_asked = 0;
  ASSERT_TRUE(SaveWith(&modified));
  EXPECT_EQ(g_asked, 1);
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), g_chosen.c_str());
  EXPECT_EQ(GetStageState().bStageLoaded, 1);
  EXPECT_EQ(m_rc.Boxes().back(), "警告|まだプレイヤーが配置されていないので遊ぶことはできません！");
  const size_t boxes = m_rc.Boxes().size();

  st.m_vCharas[1] = Player(2);
  st.m_vCharas[2] = Player(3);
  modified = 0;  // unmodified: nothing written, but one player kept
  ASSERT_TRUE(SaveWith(&modified));
  EXPECT_EQ(st.m_vCharas[1].m_sGraphic, 0);
  cEdStage r;
  ASSERT_TRUE(r.Load(g_chosen.c_str()));
  EXPECT_FALSE(r.GetPlayerPos());
  modified = 1;
  ASSERT_TRUE(SaveWith(&modified));
  ASSERT_TRUE(r.Load(g_chosen.c_str()));
  EXPECT_EQ(r.m_vCharas[2].m_sGraphic, 3);
  EXPECT_EQ(g_asked, 1);  // the numbered file is kept from then on
  EXPECT_EQ(m_rc.Boxes().size(), boxes);
}

}  // namespace
