// The command lists' row texts read the open project as it is at each redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/app/editormain.h"
#include "editor/behaviour/cmdsummaryrows.h"
#include "editor/core/currentstage.h"
#include "editor/core/projectload.h"
#include "model/database_set.h"
#include "model/palette_common.h"

namespace {

// Puts back what the test changes in the editor's project.
class cRowsProjectScope {
 public:
  // Copies the five lists by value before the test touches them. The scope has to be the first
  // object in the test, because it keeps whatever the lists hold at the moment it is built.
  cRowsProjectScope()
      : m_sound(Database.m_vSound), m_common(GetCommonPalette().m_vItems), m_stage(GetCurrentStage().m_vPalItems),
        m_stageNames(GetCurrentStage().m_vVarNames), m_names(EditorProject().vCommonVarNames) {}
  // Assigns the whole lists back, so their sizes return along with the names. Being a destructor,
  // it also runs when the test body is left early.
  ~cRowsProjectScope() {
    Database.m_vSound = m_sound;
    GetCommonPalette().m_vItems = m_common;
    GetCurrentStage().m_vPalItems = m_stage;
    GetCurrentStage().m_vVarNames = m_stageNames;
    EditorProject().vCommonVarNames = m_names;
  }

 private:
  cCheckedVector<cEdSound> m_sound;
  cCheckedVector<cEdItem> m_common, m_stage;
  cVarNameList m_stageNames, m_names;
};

// Builds a command from plain integers. The numbering and the kind are narrowed to int8_t, so both
// must lie within -128..127. The parameters are cleared first, so that the row depends on the
// given values and not on what a new command holds.
cEdCommand RowsCmd(int nNumbering, int nKind, std::vector<int> params) {
  cEdCommand c;
  c.m_cNumbering = static_cast<int8_t>(nNumbering);
  c.m_cKind = static_cast<int8_t>(nKind);
  c.m_vParams.clear();
  for (int p : params) c.m_vParams.push_back(p);
  return c;
}

TEST(CmdSummaryRowsTest, ListsReadTheOpenProject) {
  cRowsProjectScope scope;
  // Every list is sized before At() reaches into it: two sounds make index 1, the one named here,
  // the last valid index.
  Database.m_vSound.resize(2);
  Database.m_vSound.At(1).m_strName = "鐘の音";
  GetCommonPalette().m_vItems.resize(2);
  GetCommonPalette().m_vItems.At(1).m_strName = "共通の鍵";
  GetCurrentStage().m_vPalItems.resize(3);
  GetCurrentStage().m_vPalItems.At(2).m_strName = "面の薬";
  GetCurrentStage().m_vVarNames.resize(255);
  GetCurrentStage().m_vVarNames.At(1).m_strName = "扉";
  EditorProject().vCommonVarNames.resize(256);
  EditorProject().vCommonVarNames.At(2).m_strName = "得点";

  struct Case {
    const char* lpWhat;
    cEdCommand cmd;
    bool bItemList;
    const char* lpLine;
  };
  // A kind number means something only together with its numbering: the sound row is kind 34 under
  // numbering 0 and kind 19 under numbering 1, with the same text. For items the first parameter
  // picks the palette and the second the entry, so {0, 1} gives common entry 1 and {1, 2} gives
  // stage entry 2.
  const std::vector<Case> cases = {
      {"sound", RowsCmd(0, 34, {1}), false, "0 ◆ 効果音の再生 ◆ 鐘の音"},
      {"common item", RowsCmd(0, 24, {0, 1}), false, "0 ◆ アイテムの取得 ◆ 「001 共通の鍵」"},
      {"stage item", RowsCmd(0, 24, {1, 2}), false, "0 ◆ アイテムの取得 ◆ 「002 面の薬」"},
      {"common and stage variables", RowsCmd(0, 22, {1, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}), false,
       "0 ◆ ステータスの操作 ◆ 「002 得点」を ＝ 「001 扉」"},
      {"item flow change", RowsCmd(1, 1, {0, 0}), true, "0 ◆ フローの変更 ◆"},
      {"item sound", RowsCmd(1, 19, {1}), true, "0 ◆ 効果音の再生 ◆ 鐘の音"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    // The row starts with text in it, so a function that appended instead of replacing would fail
    // the comparison.
    cString row = "old";
    if (c.bItemList)
      ItemCommandRowText(&row, 0, c.cmd);
    else
      FlowCommandRowText(&row, 0, c.cmd);
    EXPECT_STREQ(c.lpLine, row.GetStr());
  }

  // A rename shows at the next redraw.
  EditorProject().vCommonVarNames.At(2).m_strName = "残機";
  // The command is the unchanged one from the table and only the project's name differs, so the
  // new text must come from reading the list again.
  cString row;
  FlowCommandRowText(&row, 0, cases[3].cmd);
  EXPECT_STREQ("0 ◆ ステータスの操作 ◆ 「002 残機」を ＝ 「001 扉」", row.GetStr());
}

}  // namespace
