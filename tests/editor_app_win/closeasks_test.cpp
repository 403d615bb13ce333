// Edits that a save writes, each made after a save, then the stage window closed: the
// close asks about them, and Yes writes them.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/win/resid.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/inputresid.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/varrename.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "model/palette_common.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/win/windriver.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;

namespace {

const char kCloseStage[] = "data\\stg4\\c01-1.stg4_543";
const char kCloseCommonPalette[] = "data\\CommonPalette.cplt4";
// Caption and text joined by "|", the form in which the box script lists a box; the whole string
// is compared, so a changed word or line break in the editor's question fails the test.
const std::string kCloseStageAsk = "保存確認|ステージが変更された可能性があります。\n保存しますか？";
const std::string kClosePaletteAsk = "保存確認|コモンパレットが変更された可能性があります。\n保存しますか？";

// Sent, not posted: the command has been handled when this returns, so callers can check the edit
// state on the next line.
void StageCommand(WORD wId) { SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, wId, 0); }

// An entry cut from one block palette, Ctrl+S, and the entry inserted as entry 1 of the
// other, each through the popup's commands after the right click that picks the entry.
void MoveBlockEntry(int nFrom, int nTo) {
  cPaletteWnd* from = cPaletteWnd::Slot(nFrom, PALETTE_BLOCK);
  cPaletteWnd* to = cPaletteWnd::Slot(nTo, PALETTE_BLOCK);
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  SendMessageA(from->GetHwnd(), WM_COMMAND, ID_PALETTE_RCLICK_MENU, 0);
  // x = 37 is 5 pixels into the second 32-pixel column, which picks entry 1, the one the test
  // names and the checks move.
  from->PickAt(32 + 5, 5);
  SendMessageA(from->GetHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
  SendMessageA(from->GetHwnd(), WM_COMMAND, ID_PALETTE_CUT, 0);
  ASSERT_EQ(GetEditState().bClipCut, 1);
  // The save stands between the cut and the insert, and both flags must be 0 after it, so a
  // question at the close can only come from the insert.
  StageCommand(ID_STAGE_SAVE_KEY);
  ASSERT_EQ(GetEditState().bStageModified, 0);
  ASSERT_EQ(GetEditState().bCommonPaletteModified, 0);
  to->PickAt(32 + 5, 5);
  SendMessageA(to->GetHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
  SendMessageA(to->GetHwnd(), WM_COMMAND, ID_PALETTE_INSERT_COPIED, 0);
}

// Entry 0 is included, so positions in the result match palette indices; the strings are copies
// and stay as they were when the palette is edited later.
std::vector<std::string> BlockNames(const cCheckedVector<cEdBlock>& v) {
  std::vector<std::string> names;
  for (const cEdBlock& b : v) names.push_back(b.m_strName.GetStr());
  return names;
}

// Taken down at the end of the scope, whatever the test did with it.
struct cEditorTakenDown {
  ~cEditorTakenDown() { editor_test::TakeDownEditor(); }
};

// Each case starts the editor on a project of its own, saves a known state, makes one edit and
// closes the stage window. The questions shown must match the case's list, and the files, loaded
// afresh, must hold the edit.
TEST(CloseAsks, EachEditAfterASaveIsAskedAboutAndYesSavesIt) {
  // What the files hold after Yes, against the names of the two block palettes at the
  // save before the edit.
  typedef std::function<void(const cEdStage& stage, const cEdCommonPalette& common,
                             const std::vector<std::string>& stageNames, const std::vector<std::string>& commonNames)>
      CHECK;
  const struct {
    const char* name;
    std::function<void()> edit;
    std::vector<std::string> asked;
    CHECK check;
  } cases[] = {
      {"a stage variable renamed",
       [] {
         // Set up before the call that opens the dialog, since RenameVariable returns its result
         // only once the name has been entered and OK clicked.
         windriver::cWhenOpen rename([] { return FindWindowA("#32770", "変数名の入力"); },
                                     [](HWND h) {
                                       windriver::Paste(h, IDC_INPUT_EDIT, "扉の鍵");
                                       windriver::Click(h, IDC_OK);
                                     });
         cNameList rows;
         EXPECT_EQ(RenameVariable(pCurStageWnd, nullptr, VAR_SCOPE_STAGE, 7, VARNAME_SAVE_NOW, &rows), 1);
         EXPECT_TRUE(rename.Ran());
       },
       {kCloseStageAsk},
       [](const cEdStage& stage, const cEdCommonPalette&, const std::vector<std::string>&,
          const std::vector<std::string>&) { EXPECT_STREQ(stage.m_vVarNames.At(7).m_strName.GetStr(), "扉の鍵"); }},
      {"a common entry cut, saved, inserted in the stage's palette",
       [] { MoveBlockEntry(PALETTE_COMMON, PALETTE_STAGE); },
       {kCloseStageAsk, kClosePaletteAsk},
       [](const cEdStage& stage, const cEdCommonPalette& common, std::vector<std::string> stageNames,
          std::vector<std::string> commonNames) {
         // The entry left the common palette's file and is entry 1 of the stage's.
         commonNames.erase(commonNames.begin() + 1);
         // The check takes the names by value, so it can edit its copies into the expected lists:
         // common {e0, moved, e2, e3} becomes {e0, e2, e3}, and the stage's old entry 1 moves to
         // 2.
         stageNames.insert(stageNames.begin() + 1, "moved from common");
         EXPECT_EQ(BlockNames(common.m_vBlocks), commonNames);
         EXPECT_EQ(BlockNames(stage.m_vPalBlocks), stageNames);
       }},
      {"a stage entry cut, saved, inserted in the common palette",
       [] { MoveBlockEntry(PALETTE_STAGE, PALETTE_COMMON); },
       {kCloseStageAsk, kClosePaletteAsk},
       [](const cEdStage& stage, const cEdCommonPalette& common, std::vector<std::string> stageNames,
          std::vector<std::string> commonNames) {
         stageNames.erase(stageNames.begin() + 1);
         commonNames.insert(commonNames.begin() + 1, "moved from stage");
         EXPECT_EQ(BlockNames(common.m_vBlocks), commonNames);
         EXPECT_EQ(BlockNames(stage.m_vPalBlocks), stageNames);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cProjectFolder project;
    // Declared after the project and before the box script, so the script goes first, then the
    // editor, and the project last.
    cEditorTakenDown takenDown;
    ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(project, kCloseStage));
    cBoxScript boxes;
    cEdStage& stage = GetCurrentStage();
    cEdCommonPalette& common = GetCommonPalette();
    ASSERT_GE(common.m_vBlocks.Size(), 4);
    // Room for a cut: a palette keeps an entry besides entry 0.
    if (stage.m_vPalBlocks.Size() < 4) stage.m_vPalBlocks.resize(4);
    common.m_vBlocks.At(1).m_strName = "moved from common";
    stage.m_vPalBlocks.At(1).m_strName = "moved from stage";
    // The names were put straight into the data, so the flag is set by hand to give the save a
    // change to write.
    GetEditState().bStageModified = 1;
    StageCommand(ID_STAGE_SAVE_KEY);
    // Taken after the save and before the edit, as the checks work out the expected lists from
    // this state.
    const std::vector<std::string> commonNames = BlockNames(common.m_vBlocks);
    const std::vector<std::string> stageNames = BlockNames(stage.m_vPalBlocks);
    ASSERT_EQ(GetEditState().bStageModified, 0);
    ASSERT_EQ(GetEditState().bCommonPaletteModified, 0);

    ASSERT_NO_FATAL_FAILURE(c.edit());
    // One Yes for each expected question: one for the rename, two for a moved entry.
    for (size_t i = 0; i < c.asked.size(); ++i) boxes.Answer(IDYES);
    // Boxes shown before the close are counted here and skipped below, so only the close's own
    // questions are compared.
    const size_t shownBefore = boxes.Boxes().size();
    SendMessageA(pCurStageWnd->GetHwnd(), WM_CLOSE, 0, 0);
    editor_test::PumpEditor();
    const std::vector<std::string>& shown = boxes.Boxes();
    const std::vector<std::string> asked(shown.begin() + static_cast<std::ptrdiff_t>(shownBefore), shown.end());
    // Order and number count too: the stage's question must come before the common palette's, with
    // no other box.
    EXPECT_EQ(asked, c.asked);
    EXPECT_FALSE(IsWindow(hMainWnd)) << "the editor goes";
    // Fresh objects read from disk: an edit that stayed in the editor's memory without being
    // written would fail here.
    cEdStage savedStage;
    ASSERT_TRUE(savedStage.Load(kCloseStage));
    cEdCommonPalette savedCommon;
    ASSERT_TRUE(savedCommon.Load(kCloseCommonPalette));
    c.check(savedStage, savedCommon, stageNames, commonNames);
  }
}

}  // namespace
