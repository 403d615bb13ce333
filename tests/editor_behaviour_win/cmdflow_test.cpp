// The flow operation, stage clear, game wait and message dialogs through the opener table
// and their real procedures: new commands, the enable rules, the parallel flag a message
// stores, and a common variable renamed from the message dialog.
#include "editor/app/editormain.h"
#include "editor/behaviour/cmdflow.h"
#include "editor/behaviour/cmdflowresid.h"
#include "model/gvalinfo.h"
#include "model/project_paths.h"
#include "tests/editor_behaviour_win/cmdc_fixture.h"

using namespace cmdc_test;
using windriver::Click;
using windriver::Paste;
using windriver::Text;

namespace {

class CmdFlowDialogTest : public CmdDialogTest {};

using cmdtest::Params;

TEST_F(CmdFlowDialogTest, AFlowOperationNeedsAnIdOnlyForIdsAndRunsInParallel) {
  cEdCommand cmd = CommandOfKind(CMD_FLOW_OP);
  cmd.m_sTime = 9;
  RunKindDlg<cCmdFlowOpDlg>(cmd, 1, [](HWND h, cCmdFlowOpDlg&) {
    EXPECT_EQ("開始", ComboText(h, IDC_FLOWOP_OPERATION));
    EXPECT_EQ("このフロー", ComboText(h, IDC_FLOWOP_TARGET));
    EXPECT_EQ("-", ComboText(h, IDC_FLOWOP_ID));
    struct Step {
      int nTarget;
      bool bId;
    };
    EXPECT_FALSE(Enabled(h, IDC_FLOWOP_ID));
    for (const Step& s : {Step{2, true}, Step{1, false}, Step{2, true}}) {
      Choose(h, IDC_FLOWOP_TARGET, s.nTarget);
      EXPECT_EQ(s.bId, Enabled(h, IDC_FLOWOP_ID)) << s.nTarget;
    }
    Choose(h, IDC_FLOWOP_ID, 3);
    Click(h, IDC_OK);
  });
  EXPECT_EQ((std::vector<int>{0, 2, 3}), Params(cmd));
  EXPECT_EQ(0, cmd.m_sTime);
  EXPECT_EQ(1, cmd.m_bParallel);
}

TEST_F(CmdFlowDialogTest, AStageClearEnablesNumberAndPlaceByItsChoices) {
  cEdCommand cmd = CommandOfKind(CMD_STAGE_CLEAR);
  RunKindDlg<cCmdStageClearDlg>(cmd, 1, [](HWND h, cCmdStageClearDlg&) {
    EXPECT_EQ("1", Text(h, IDC_CLEAR_NUMBER));
    struct Step {
      WORD wId;
      int nValue;  // a combo position, or -1 to click the check box
      bool bNumber, bXY;
    };
    const std::vector<Step> steps = {
        {0, 0, false, false},  // as opened
        {IDC_CLEAR_TRANSITION, 1, true, false},
        {IDC_CLEAR_WORLDWARP, -1, true, true},
        {IDC_CLEAR_TRANSITION, 2, false, true},
        {IDC_CLEAR_WORLDWARP, -1, false, false},
    };
    for (const Step& s : steps) {
      if (s.wId == IDC_CLEAR_WORLDWARP) Toggle(h, s.wId);
      if (s.wId == IDC_CLEAR_TRANSITION) Choose(h, s.wId, s.nValue);
      EXPECT_EQ(s.bNumber, Enabled(h, IDC_CLEAR_NUMBER)) << s.wId << "/" << s.nValue;
      EXPECT_EQ(s.bXY, Enabled(h, IDC_CLEAR_X));
      EXPECT_EQ(s.bXY, Enabled(h, IDC_CLEAR_Y));
    }
    Click(h, IDC_OK);
  });
  EXPECT_EQ((std::vector<int>{2, 1, 0, 0, 0}), Params(cmd));
  EXPECT_EQ(0, cmd.m_bParallel);
}

TEST_F(CmdFlowDialogTest, AGameWaitStartsAtTwentyAndTakesZero) {
  cEdCommand cmd = CommandOfKind(CMD_GAME_WAIT);
  RunKindDlg<cCmdGameWaitDlg>(cmd, 1, [](HWND h, cCmdGameWaitDlg&) {
    EXPECT_EQ("20", Text(h, IDC_GAMEWAIT_TIME));
    Paste(h, IDC_GAMEWAIT_TIME, "0");
    Click(h, IDC_OK);
  });
  EXPECT_EQ(std::vector<int>{0}, Params(cmd));
}

// Display time and "一時停止" decide the parallel flag OK stores.
TEST_F(CmdFlowDialogTest, AMessageStopsItsFlowExactlyWhenItPauses) {
  struct Case {
    int nDuration;     // -1: as a new message opens
    int nClickPause;   // 1: click "一時停止" once
    bool bTime, bPause;
    int bPauseChecked;
    int nParallel;
  };
  const std::vector<Case> cases = {
      {-1, 0, false, false, 1, 0},  // until the key
      {1, 0, false, false, 0, 1},   // until the stage ends
      {2, 0, true, true, 1, 0},     // timed, the check kept from the key case
      {2, 1, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nDuration << "/" << c.nClickPause);
    cEdCommand cmd = CommandOfKind(CMD_MESSAGE);
    cmd.m_bParallel = static_cast<int8_t>(!c.nParallel);
    RunKindDlg<cCmdMessageDlg>(cmd, 1, [&](HWND h, cCmdMessageDlg&) {
      EXPECT_EQ("画面中央に表示", ComboText(h, IDC_MSG_POSITION));
      EXPECT_EQ("30", Text(h, IDC_MSG_TIME));
      EXPECT_TRUE(Checked(h, IDC_MSG_KEEPINSIDE));
      EXPECT_FALSE(Enabled(h, IDC_MSG_X));
      if (c.nDuration >= 0) Choose(h, IDC_MSG_DURATION, c.nDuration);
      if (c.nClickPause) Toggle(h, IDC_MSG_PAUSE);
      EXPECT_EQ(c.bTime, Enabled(h, IDC_MSG_TIME));
      EXPECT_EQ(c.bPause, Enabled(h, IDC_MSG_PAUSE));
      EXPECT_EQ(c.bPauseChecked, Checked(h, IDC_MSG_PAUSE));
      EXPECT_TRUE(Enabled(h, IDC_MSG_OFFX));
      Click(h, IDC_OK);
    });
    EXPECT_EQ(c.nParallel, cmd.m_bParallel);
    EXPECT_EQ(c.bPauseChecked, cmd.m_vParams[8]);
  }
}

TEST_F(CmdFlowDialogTest, MessagePositionsByScreenOrStageCoordinatesTakeCoordinates) {
  cEdCommand cmd = CommandOfKind(CMD_MESSAGE);
  RunKindDlg<cCmdMessageDlg>(cmd, 1, [](HWND h, cCmdMessageDlg&) {
    for (int pos = 0; pos <= 8; ++pos) {
      Choose(h, IDC_MSG_POSITION, pos);
      EXPECT_EQ(pos >= 7, Enabled(h, IDC_MSG_X)) << pos;
      EXPECT_EQ(pos >= 7, Enabled(h, IDC_MSG_Y)) << pos;
    }
    Click(h, IDC_CANCEL);
  });
}

// At most 29 lines of at most 39 characters, a double-byte character counted once: a
// longer line does not stay one line, a 30th line is not taken.
TEST_F(CmdFlowDialogTest, AMessageTextKeepsWithinItsLinesAndLineLength) {
  auto lines = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += i ? "\r\nabc" : "abc";
    return text;
  };
  std::string longLine;
  for (int i = 0; i < 45; ++i) longLine += "あ";
  struct Case {
    const char* lpName;
    std::vector<std::string> pastes;  // in order
    size_t nLines;                    // of the stored text
  };
  const std::vector<Case> cases = {
      {"long line", {longLine}, 2},
      {"29 lines", {lines(29)}, 29},
      {"a 30th line", {lines(29), lines(30)}, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    cEdCommand cmd = CommandOfKind(CMD_MESSAGE);
    RunKindDlg<cCmdMessageDlg>(cmd, 1, [&](HWND h, cCmdMessageDlg&) {
      for (const std::string& p : c.pastes) Paste(h, IDC_MSG_TEXT, p.c_str());
      Click(h, IDC_OK);
    });
    std::vector<std::string> stored;
    std::string text = cmd.m_strText.GetStr(), line;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == '\n') {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        stored.push_back(line);
        line.clear();
      } else {
        line += text[i];
      }
    }
    EXPECT_EQ(c.nLines, stored.size());
    for (const std::string& l : stored) EXPECT_LE(l.size(), 39u * 2) << l;  // two bytes per "あ"
  }
}

// A rename survives Cancel. Common names reach data\GValInfo.dat at once; stage names go
// with the stage file, so no file is written for them here.
TEST_F(CmdFlowDialogTest, ARenameFromAMessageOutlivesCancel) {
  cVarNameList& common = EditorProject().vCommonVarNames;
  cVarNameList& stage = GetCurrentStage().m_vVarNames;
  const cVarNameList commonBefore = common, stageBefore = stage;
  common.resize(COMMON_VARIABLES);
  stage.resize(255);
  for (auto* names : {&common, &stage})
    for (int i = 0; i < names->Size(); ++i) (*names)[i].m_strName = "";
  struct Case {
    WORD wCombo, wButton;
    cVarNameList* lpNames;
    bool bFile;
  };
  for (const Case& c : {Case{IDC_MSG_STAGEVAR, IDC_MSG_STAGERENAME, &stage, false},
                        Case{IDC_MSG_COMMONVAR, IDC_MSG_COMMONRENAME, &common, true}}) {
    SCOPED_TRACE(c.wCombo);
    cEdCommand cmd = CommandOfKind(CMD_MESSAGE);
    int shown = 0;
    const int result = RunKindDlg<cCmdMessageDlg>(cmd, 1, [&](HWND h, cCmdMessageDlg&) {
      EXPECT_EQ("001 ", ComboText(h, c.wCombo));
      Choose(h, c.wCombo, 2);  // variable 3
      windriver::cWhenOpen input([] { return FindWindowA("#32770", "変数名の入力"); }, [&](HWND w) {
        ++shown;
        SetDlgItemTextA(w, 1003, "score");
        Click(w, IDC_OK);
      });
      Click(h, c.wButton);
      EXPECT_EQ("003 score", ComboText(h, c.wCombo));
      Click(h, IDC_CANCEL);
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, shown);
    EXPECT_STREQ("score", (*c.lpNames)[3].m_strName.GetStr());
    EXPECT_EQ(0, cmd.m_vParams[0]);  // the reference combos are not the command's
    cVarNameList stored;
    EXPECT_EQ(c.bFile, LoadVarNameList(stored, ProjectPaths[PP_GVAL_INFO]) == 1);
    if (c.bFile) {
      ASSERT_GT(stored.Size(), 3);
      EXPECT_STREQ("score", stored[3].m_strName.GetStr());
    }
  }
  common = commonBefore;
  stage = stageBefore;
}

}  // namespace
