// The stage settings sheet's three pages through their real dialog procedures, inside a
// real property sheet: what each page stores, greys and shows, and what an apply does.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/win/musicmanager.h"
#include "editor/app/editormain.h"
#include "editor/app/inputdlg.h"
#include "editor/app/stagesettingresid.h"
#include "editor/core/editstate.h"
#include "model/database_set.h"
#include "tests/editor_app/stagesheet_fixture.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// The resizer is a plain function pointer, so what it sees and how it should answer are kept in
// globals. The fixture resets them for each test.
int g_sheetResizes = 0;
// Zero makes the resizer fail without touching the stage.
int g_sheetResizeWorks = 1;
bool g_sheetProgressShown = false;

// Stands in for the sheet's resizer but still changes the stage through SetSize. It counts a call
// before trying, so a failed resize counts too, and notes whether the progress window was up at
// that moment.
int RecordingResizer(cEdStage& stage, int w, int h, int ax, int ay) {
  ++g_sheetResizes;
  g_sheetProgressShown = ShownProgressWnd() != nullptr;
  return g_sheetResizeWorks ? stage.SetSize(w, h, ax, ay) : 0;
}

class StageSheetTest : public stagesheet::SheetTest {
 protected:
  StageSheetTest() : m_oldResizer(SetStageResizer(RecordingResizer)) {
    g_sheetResizes = 0;
    g_sheetResizeWorks = 1;
    g_sheetProgressShown = false;
  }
  ~StageSheetTest() override {
    // The sheet is closed while the recording resizer is still installed. Several tests have
    // closed it already, so Close has to stand a second call.
    Close();
    SetStageResizer(m_oldResizer);
  }
  bool Enabled(HWND hPage, WORD wId) { return IsWindowEnabled(GetDlgItem(hPage, wId)) != 0; }
  // A control counts as visible only if its parents are too, so the page asked about must be the
  // one on show.
  bool Visible(HWND hPage, WORD wId) { return IsWindowVisible(GetDlgItem(hPage, wId)) != 0; }

  STAGERESIZER m_oldResizer;
};

TEST_F(StageSheetTest, ASizeBelowAScreenIsRaisedToItOnApply) {
  struct Case {
    const char *width, *height;
    // The smallest stage is 20 x 15 blocks. Each case goes below it on one side only, which shows
    // that the other side is kept as typed.
    int w, h;
  } cases[] = {{"5", "30", 20, 30}, {"100", "3", 100, 15}};
  for (const Case& c : cases) {
    // The previous round left the stage at its new size. Init brings back 20 x 15, so each round
    // really resizes once.
    m_stage.Init();
    g_sheetResizes = 0;
    Open();
    HWND page = Page(0);
    Paste(page, IDC_SS_WIDTH, c.width);
    Paste(page, IDC_SS_HEIGHT, c.height);
    PressApply();
    EXPECT_EQ(m_stage.m_nWidth, c.w) << c.width;
    EXPECT_EQ(m_stage.m_nHeight, c.h) << c.width;
    EXPECT_EQ(g_sheetResizes, 1);
    EXPECT_TRUE(g_sheetProgressShown) << "the resize runs under the progress window";
    EXPECT_EQ(ShownProgressWnd(), nullptr);
    Close();
  }
  EXPECT_TRUE(m_capture.Boxes().empty());
}

TEST_F(StageSheetTest, AnUnchangedSizeStoresTheRestWithoutResizing) {
  Open();
  char caption[64] = "";
  GetWindowTextA(m_sheet->GetHwnd(), caption, sizeof caption);
  EXPECT_STREQ(caption, "ステージの設定");
  HWND page = Page(0);
  Paste(page, IDC_SS_NAME, "forest");
  // The width already is 20. Typing it again changes the field but not the size, so the apply
  // stores the other settings and does not call the resizer.
  Paste(page, IDC_SS_WIDTH, "20");
  SetCheck(page, IDC_SS_MUSIC_LOOP, BST_CHECKED);
  PressApply();
  EXPECT_STREQ(m_stage.m_strName.GetStr(), "forest");
  EXPECT_EQ(m_stage.m_bLoopMusic, 1);
  EXPECT_EQ(g_sheetResizes, 0);
  EXPECT_TRUE(m_capture.Boxes().empty());
}

TEST_F(StageSheetTest, TheNoWaitSwitchGreysTheRankingChecksAndKeepsThem) {
  // An alternating pattern, so checks that were cleared, all set or shifted by one would be
  // noticed.
  const int ranking[5] = {1, 0, 1, 0, 1};
  m_stage.m_vRanking.clear();
  for (int r : ranking) m_stage.m_vRanking.push_back(r);
  m_stage.m_bNoClearWait = 0;
  Open();
  HWND page = Page(0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Enabled(page, static_cast<WORD>(IDC_SS_RANK_FIRST + i))) << i;
    EXPECT_TRUE(Visible(page, static_cast<WORD>(IDC_SS_RANK_FIRST + i))) << i;
  }
  SetCheck(page, IDC_SS_NO_CLEAR_WAIT, BST_CHECKED);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Enabled(page, static_cast<WORD>(IDC_SS_RANK_FIRST + i))) << i;
  PressApply();
  EXPECT_EQ(m_stage.m_bNoClearWait, 1);
  // The greyed checks are still stored with their own values: greying only tells that they have no
  // effect while the switch is on.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m_stage.m_vRanking.At(i), ranking[i]) << i;
  SetCheck(page, IDC_SS_NO_CLEAR_WAIT, BST_UNCHECKED);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Enabled(page, static_cast<WORD>(IDC_SS_RANK_FIRST + i))) << i;
}

TEST_F(StageSheetTest, ARefusedGrowthShowsItsBoxOnce) {
  // 1 MiB free, too little for a stage 100 blocks wide. The refusal comes before the resizer is
  // called, so its count stays at zero.
  stagesheet::FreeBytes() = 1 << 20;
  Open();
  HWND page = Page(0);
  Paste(page, IDC_SS_WIDTH, "100");
  PressApply();
  EXPECT_EQ(m_capture.Boxes(), std::vector<std::string>{"エラー|メモリ不足により、サイズの変更に失敗しました！"});
  EXPECT_EQ(m_stage.m_nWidth, 20);
  EXPECT_EQ(g_sheetResizes, 0);
  // Shrinking never asks for memory.
  Paste(page, IDC_SS_WIDTH, "20");
  Paste(page, IDC_SS_HEIGHT, "15");
  PressApply();
  EXPECT_EQ(m_capture.Boxes().size(), 1u);
}

TEST_F(StageSheetTest, AFailedResizeKeepsTheStageAndTheEditorGoesOn) {
  // Here memory suffices and the resizer itself fails, which gives another message than the
  // refused growth. The stage keeps its width, the progress window is taken down and the sheet
  // stays open.
  g_sheetResizeWorks = 0;
  Open();
  HWND page = Page(0);
  Paste(page, IDC_SS_WIDTH, "40");
  PressApply();
  EXPECT_EQ(m_capture.Boxes(), std::vector<std::string>{"エラー|サイズの変更に失敗しました！"});
  EXPECT_EQ(m_stage.m_nWidth, 20);
  EXPECT_EQ(m_capture.CloseCalls(), 0);
  EXPECT_TRUE(IsWindow(m_sheet->GetHwnd()));
  EXPECT_EQ(ShownProgressWnd(), nullptr);
  EXPECT_EQ(m_nClosed, 0);
}

TEST_F(StageSheetTest, OneApplyReadsTheAnchorsSavesThemAndResizesWithThem) {
  // A mark in the top left cell, whose new place shows on which sides the stage grew.
  m_stage.m_vBlocks.At(m_stage.CellIndex(0, 0)).m_sGraphic = 7;
  Open();
  HWND page = Page(0);
  ChooseItem(page, IDC_SS_ANCHOR_X, 1);
  ChooseItem(page, IDC_SS_ANCHOR_Y, 1);
  Paste(page, IDC_SS_WIDTH, "40");
  Paste(page, IDC_SS_HEIGHT, "25");
  PressApply();
  // Loaded from the file instead of read from the sheet's object, which proves that the apply
  // wrote the anchors to disk.
  cEdEditConfig saved;
  ASSERT_TRUE(saved.Load("e_data\\EditConfig.dat"));
  EXPECT_EQ(saved.m_nResizeX, 1);
  EXPECT_EQ(saved.m_nResizeY, 1);
  EXPECT_EQ(g_sheetResizes, 1);
  // From 20 x 15 to 40 x 25 the stage gains 20 columns and 10 rows. With both anchors at 1 they go
  // in before the old cells, so cell (0, 0) moves to (20, 10).
  EXPECT_EQ(m_stage.m_vBlocks.At(m_stage.CellIndex(20, 10)).m_sGraphic, 7) << "grown on the left and the top";
}

TEST_F(StageSheetTest, HiddenWidthsFollowTheLimitsButNotTheSize) {
  Open();
  HWND page = Page(0);
  Paste(page, IDC_SS_WIDTH, "40");
  SetCheck(page, IDC_SS_LIMIT_LEFT_ON, BST_CHECKED);
  Paste(page, IDC_SS_LIMIT_LEFT, "5");
  SetCheck(page, IDC_SS_LIMIT_RIGHT_ON, BST_CHECKED);
  Paste(page, IDC_SS_LIMIT_RIGHT, "30");
  EXPECT_EQ(Text(page, IDC_SS_HIDDEN_FIRST + 0), "隠れる幅 5(bl)");
  // The right limit is a column counted from 0: of 40 columns, those from 31 to 39 are hidden,
  // which is 40 - 1 - 30 = 9.
  EXPECT_EQ(Text(page, IDC_SS_HIDDEN_FIRST + 1), "隠れる幅 9(bl)");
  EXPECT_TRUE(Visible(page, IDC_SS_HIDDEN_FIRST + 0));
  EXPECT_TRUE(Enabled(page, IDC_SS_LIMIT_LEFT));
  Paste(page, IDC_SS_WIDTH, "50");
  // A new width alone leaves the note as it was. It is worked out again when a limit changes, as
  // the next check box does: 50 - 1 - 30 = 19.
  EXPECT_EQ(Text(page, IDC_SS_HIDDEN_FIRST + 1), "隠れる幅 9(bl)");
  SetCheck(page, IDC_SS_LIMIT_LEFT_ON, BST_UNCHECKED);
  EXPECT_FALSE(Visible(page, IDC_SS_HIDDEN_FIRST + 0));
  EXPECT_FALSE(Enabled(page, IDC_SS_LIMIT_LEFT));
  EXPECT_TRUE(Visible(page, IDC_SS_HIDDEN_FIRST + 1));
  EXPECT_EQ(Text(page, IDC_SS_HIDDEN_FIRST + 1), "隠れる幅 19(bl)") << "recomputed with the width now typed";
}

TEST_F(StageSheetTest, TheMemoryNoteCountsPastFourGigabytes) {
  m_stage.m_nUndoCount = 30;
  // Gives the shared history room for five steps, so the test can see that opening the sheet and
  // showing the figures does not release them.
  GetEditState().Undo.Alloc(5, m_stage.m_nPitch, m_stage.m_nHeight);
  Open();
  EXPECT_EQ(GetEditState().Undo.Capacity(), 5) << "the figures free nothing";
  HWND page = Page(0);
  Paste(page, IDC_SS_WIDTH, "512");
  Paste(page, IDC_SS_HEIGHT, "512");
  // The second figure lies past 4194304 KB, where a byte count of 32 bits would wrap round, so the
  // sums have to be made in 64 bits.
  EXPECT_EQ(Text(page, IDC_SS_MEMORY), "  1163776 KB\r\n  8389673 KB\r\n");
  EXPECT_EQ(Text(page, IDC_SS_UNDO_NOTE), "※元に戻せる回数 30 → 12");
  Paste(page, IDC_SS_WIDTH, "20");
  Paste(page, IDC_SS_HEIGHT, "15");
  // At 20 x 15 all 30 steps fit again, and the note disappears instead of showing an unchanged
  // number.
  EXPECT_EQ(Text(page, IDC_SS_UNDO_NOTE), "");
}

// The history's steps still undo the stage unless OK or Apply really resized it.
TEST_F(StageSheetTest, TheHistoryIsFreedOnlyByARealResize) {
  // nFree is the free memory reported while the sheet is open, nCapacity the steps the history
  // should still have room for afterwards: 4 when kept, 0 when freed.
  struct {
    const char* lpName;
    const char* lpWidth;  // null: closed without an apply
    unsigned long long nFree;
    int nCapacity;
  } const cases[] = {
      {"cancelled", nullptr, 8ULL << 30, 4},
      {"applied, the size unchanged", "20", 8ULL << 30, 4},
      {"applied, the growth refused", "100", 1 << 20, 4},
      {"applied, resized", "40", 8ULL << 30, 0},
      // One byte short of two snapshots of 40 x 15 but for what the history holds.
      {"applied, the growth fitting once the history is freed", "40", 4364160 - 1, 0},
  };
  for (const auto& c : cases) {
    m_stage.Init();
    // The history is set up with plenty of memory. The case's own figure follows only after the
    // push, so it affects nothing but the sheet.
    stagesheet::FreeBytes() = 8ULL << 30;
    cUndoHistory& undo = GetEditState().Undo;
    ASSERT_EQ(undo.Alloc(4, m_stage.m_nPitch, m_stage.m_nHeight), 4);
    for (int i = 0; i < m_stage.CellCount(); ++i) m_stage.m_vBlocks.At(i).m_sGraphic = 3;
    ASSERT_TRUE(undo.Push(LAYER_FLAG_BLOCK, m_stage));
    stagesheet::FreeBytes() = c.nFree;
    Open();
    HWND page = Page(0);
    // Typed in the cancelled case too, so editing a field without an apply is also shown to leave
    // the history alone.
    Paste(page, IDC_SS_HEIGHT, "15");
    if (c.lpWidth) Paste(page, IDC_SS_WIDTH, c.lpWidth);
    // The limit shown counts the history as free, as the resize would free it.
    const std::string figures = Text(page, IDC_SS_MEMORY);
    char limit[32];
    // Right-aligned in nine places, so a figure of seven digits such as 8389673 gets two spaces in
    // front.
    snprintf(limit, sizeof limit, "%9llu KB\r\n",
             (cUndoHistory::GetSnapshotSize(20, 15) + c.nFree + undo.HeldBytes()) / 1024);
    // The note has two lines. The limit is the second, which begins two characters after the start
    // of the first line break.
    EXPECT_EQ(figures.substr(figures.find("\r\n") + 2), limit) << c.lpName;
    if (c.lpWidth) PressApply();
    Close();
    EXPECT_EQ(undo.Capacity(), c.nCapacity) << c.lpName;
    // The one step pushed before the sheet opened must survive along with the capacity, or go with
    // it.
    EXPECT_EQ(undo.UndoCount(), c.nCapacity ? 1 : 0) << c.lpName;
  }
  // The history belongs to the whole process and would carry over into the next test.
  GetEditState().Undo.Free();
}

// Each line of a label's text as wide as it is drawn, against the label's width, and the
// lines' height against its height.
void ExpectLabelShowsWhole(HWND label) {
  char buf[256] = {};
  GetWindowTextA(label, buf, sizeof buf);
  std::string text = buf;
  // Removes the carriage return of each line break and closes the last line as well, so the loop
  // below finds each line by its '\n'. "a\r\nb" becomes "a\nb\n", two lines. An empty text stays
  // empty and measures nothing.
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  if (!text.empty() && text.back() != '\n') text += '\n';
  RECT rc;
  GetClientRect(label, &rc);
  HDC dc = GetDC(label);
  // A device context from GetDC starts with the system font. Measuring needs the label's own, and
  // the old one is put back before the context is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
  int height = 0;
  size_t from = 0;
  for (size_t to; (to = text.find('\n', from)) != std::string::npos; from = to + 1) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str() + from, static_cast<int>(to - from), &size);
    EXPECT_LE(size.cx, rc.right) << text.substr(from, to - from);
    height += size.cy;
  }
  EXPECT_LE(height, rc.bottom) << buf;
  SelectObject(dc, old);
  ReleaseDC(label, dc);
}

// A large machine's free memory still shows whole, "KB" and all, beside its caption and
// the size fields.
TEST_F(StageSheetTest, TheMemoryFiguresFitTheirLabel) {
  // 1 TiB is 1073741824 KB. The limit adds the 1065 KB of the open stage's own snapshot, which
  // gives the ten-digit figure below.
  stagesheet::FreeBytes() = 1ULL << 40;
  Open();
  HWND page = Page(0);
  Paste(page, IDC_SS_WIDTH, "512");
  Paste(page, IDC_SS_HEIGHT, "512");
  EXPECT_EQ(Text(page, IDC_SS_MEMORY), "  1163776 KB\r\n1073742889 KB\r\n");
  ExpectLabelShowsWhole(GetDlgItem(page, IDC_SS_MEMORY));
  int captions = 0;
  for (HWND h = GetWindow(page, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    char text[64] = {};
    GetWindowTextA(h, text, sizeof text);
    const std::string t = text;
    // Comparing with rfind at position 0 tests how the text begins, so a caption is found whatever
    // follows the word.
    if (t.rfind("横幅", 0) == 0 || t.rfind("縦幅", 0) == 0 || t.rfind("消費メモリ", 0) == 0) {
      ExpectLabelShowsWhole(h);
      ++captions;
    }
  }
  // Without the count, a caption whose wording changed would simply be skipped and the test would
  // still pass.
  EXPECT_EQ(captions, 3);
}

TEST_F(StageSheetTest, ClosingTellsTheStageWindowOnceWhicheverButton) {
  for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
    m_nClosed = 0;
    m_stage.m_strName = "old";
    Open();
    Paste(Page(0), IDC_SS_NAME, "new");
    SendMessageA(m_sheet->GetHwnd(), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    // Pressing either button does not report the close yet. The report comes when the sheet is
    // taken down, and only once.
    EXPECT_EQ(m_nClosed, 0);
    Close();
    EXPECT_EQ(m_nClosed, 1) << button;
    EXPECT_STREQ(m_stage.m_strName.GetStr(), button == PSBTN_OK ? "new" : "old");
  }
}

TEST_F(StageSheetTest, PlayingTheMusicPreviewAndTheApplyButton) {
  // The database is shared by the whole process, so the music list is copied here and put back at
  // the end.
  const cCheckedVector<cEdBgm> oldBgm = Database.m_vBgm;
  Database.m_vBgm.resize(2);
  Database.m_vBgm.At(1).m_strName = "tune";
  Database.m_vBgm.At(1).m_strFile = "bgm\\missing.mid";
  static char ogg[1][MUSIC_OGG_NAME_SIZE] = {"bgm\\Free.ogg"};
  static char midi[1][MUSIC_MIDI_NAME_SIZE] = {"bgm\\Free.mid"};
  EditorMusic().Init(1, ogg, midi, 1);  // may say that the Ogg library is missing
  // Counted after the music is initialised, because that may already have shown a box of its own.
  const size_t nBefore = m_capture.Boxes().size();
  Open();
  HWND page = Page(0);
  EXPECT_EQ(SendDlgItemMessageA(page, IDC_SS_MUSIC, CB_GETCOUNT, 0, 0), 2);
  EXPECT_FALSE(ApplyEnabled());
  // Opening and closing a combo's list changes nothing.
  for (WORD code : {CBN_DROPDOWN, CBN_CLOSEUP}) windriver::Command(page, IDC_SS_MUSIC, code);
  EXPECT_FALSE(ApplyEnabled());
  Click(page, IDC_SS_MUSIC_PLAY);
  EXPECT_EQ(m_capture.Boxes().size(), nBefore) << "\"なし\" plays nothing";
  // Pressing the play button does enable Apply, although nothing was played or changed.
  EXPECT_TRUE(ApplyEnabled());
  ChooseItem(page, IDC_SS_MUSIC, 1);
  Click(page, IDC_SS_MUSIC_PLAY);
  // The second row names a file that does not exist, so exactly one more box appears, and it shows
  // that the chosen row was the one played.
  ASSERT_EQ(m_capture.Boxes().size(), nBefore + 1);
  EXPECT_EQ(m_capture.Boxes().back(), "エラー|読み込み失敗！");
  Close();
  EditorMusic().Exit();
  Database.m_vBgm = oldBgm;
}

TEST_F(StageSheetTest, AGreyedMarginIsStoredLikeTheOthers) {
  m_stage.m_Vanish[0].m_bOn[0] = 1;
  m_stage.m_Vanish[4].m_bOn[3] = 1;
  Open();
  HWND page = Page(1);
  // The first and the last of the margins, by way of the array indexes [0][0] and [4][3]. Their
  // ids are 19 apart, which is 4 * 4 + 3. The pointers lead into the stage and are read after the
  // apply.
  struct Case {
    WORD wCheck, wMargin;
    const char* typed;
    int32_t* lpOn;
    int32_t* lpMargin;
  } cases[] = {{1434, 11223, "7", &m_stage.m_Vanish[0].m_bOn[0], &m_stage.m_Vanish[0].m_nMargin[0]},
               {1453, 11242, "99", &m_stage.m_Vanish[4].m_bOn[3], &m_stage.m_Vanish[4].m_nMargin[3]}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Enabled(page, c.wMargin)) << c.wMargin;
    SetCheck(page, c.wCheck, BST_UNCHECKED);
    EXPECT_FALSE(Enabled(page, c.wMargin)) << c.wMargin;
    // Typed while the field is greyed: messages still reach a disabled control, and the apply must
    // store its text even so.
    Paste(page, c.wMargin, c.typed);
  }
  PressApply();
  for (const Case& c : cases) {
    EXPECT_EQ(*c.lpOn, 0) << c.wCheck;
    EXPECT_EQ(*c.lpMargin, std::stoi(c.typed)) << c.wMargin;
  }
}

TEST_F(StageSheetTest, LevelAndPrecisionStoreTheirValues) {
  // Starts at a value other than the expected 0, so the last case proves that a zero is really
  // written.
  m_stage.m_nShotPrecision = 3;
  Open();
  HWND page = Page(1);
  struct Case {
    WORD wCombo;
    int pos;
    int32_t* lpField;
    int want;
  } cases[] = {{IDC_SA_LEVEL, 0, &m_stage.m_nLevel, 1},
               {IDC_SA_LEVEL, 18, &m_stage.m_nLevel, 19},
               {IDC_SA_PRECISION, 0, &m_stage.m_nShotPrecision, 0}};
  for (const Case& c : cases) {
    ChooseItem(page, c.wCombo, c.pos);
    PressApply();
    EXPECT_EQ(*c.lpField, c.want) << c.wCombo << " row " << c.pos;
  }
}

TEST_F(StageSheetTest, NotShownGreysTheColourBesideIt) {
  Open();
  HWND page = Page(2);
  // Each combo box beside the colour it controls. Row 0 hides the range and greys the colour, row
  // 2 makes the colour usable again.
  const WORD pairs[][2] = {{IDC_SB_BLOCK_SHOW, IDC_SB_BLOCK_COLOUR},
                           {IDC_SB_CHARA_SHOW, IDC_SB_CHARA_COLOUR},
                           {IDC_SB_ITEM_SHOW, IDC_SB_ITEM_COLOUR},
                           {IDC_SB_SHOT_SHOW, IDC_SB_SHOT_COLOUR}};
  for (const auto& p : pairs) {
    ChooseItem(page, p[0], 0);
    EXPECT_FALSE(Enabled(page, p[1])) << p[0];
    ChooseItem(page, p[0], 2);
    EXPECT_TRUE(Enabled(page, p[1])) << p[0];
  }
  ChooseItem(page, IDC_SB_ITEM_SHOW, 0);
  ChooseItem(page, IDC_SB_SHOT_SHOW, 1);
  PressApply();
  // The stage keeps these in another order than the list above: the item's setting is at index 2
  // and the shot's at index 1.
  EXPECT_EQ(m_stage.m_nHeroRangeShow[2], 0);
  EXPECT_EQ(m_stage.m_nHeroRangeShow[1], 1);
}

TEST_F(StageSheetTest, HitRangesAreStoredWithinTheirRows) {
  Open();
  HWND page = Page(2);
  // Limits belong to the single field: 32 is stored as typed in one width, while 40 is cut to 16
  // in another.
  struct Case {
    WORD wEdit;
    const char* typed;
    int32_t* lpField;
    int want;
  } cases[] = {{1312, "20", &m_stage.m_HeroBlockWalk.w, 20},  {11237, "10", &m_stage.m_HeroBlockFly.h, 10},
               {1288, "32", &m_stage.m_EnemyShot.w, 32},      {1298, "40", &m_stage.m_EnemyShotShot.w, 16},
               {11228, "6", &m_stage.m_ItemChara.h, 6}};
  // All fields are filled before a single apply, so a value stored in another case's field would
  // show.
  for (const Case& c : cases) Paste(page, c.wEdit, c.typed);
  ChooseItem(page, 1310, 0);
  PressApply();
  for (const Case& c : cases) EXPECT_EQ(*c.lpField, c.want) << c.wEdit;
  EXPECT_EQ(m_stage.m_nEnemyCharaPos[0], 0);
}

TEST_F(StageSheetTest, AReopenedSheetShowsEachDefaultOnce) {
  const struct {
    WORD wLabel;
    const char* text;
  } labels[] = {{12862, "歩行時：対ブロック (16,24,下)"}, {12863, "飛行時：対ブロック (16,16,中)"},
                {1290, "対ショット (12,8)"},            {1292, "対ショット (30,30)"},
                {1308, "飛行時：対キャラ (12,16,中)"},   {1303, "対ショット (16,16)"}};
  // The default is added to a label's caption when the sheet opens. The second round shows that
  // the addition starts from the plain caption again and does not pile up.
  for (int round = 0; round < 2; ++round) {
    Open();
    HWND page = Page(2);
    for (const auto& l : labels) EXPECT_EQ(Text(page, l.wLabel), l.text) << "round " << round;
    Close();
  }
}

// Not part of the suite: the three pages for the documentation, written as
// stage_settings_<n>.bmp into the folder in KORVANE_SHOT_DIR.
TEST_F(StageSheetTest, DISABLED_Screenshots) {
  const char* dir = std::getenv("KORVANE_SHOT_DIR");
  ASSERT_NE(dir, nullptr);
  const cCheckedVector<cEdBgm> oldBgm = Database.m_vBgm;
  // Row 0 is left without a name; the two named tunes follow it, and the stage uses the first of
  // them.
  Database.m_vBgm.resize(3);
  Database.m_vBgm.At(1).m_strName = "草原のテーマ";
  Database.m_vBgm.At(2).m_strName = "ボス戦";
  m_stage.m_strName = "はじまりの草原";
  m_stage.m_nMusic = 1;
  m_stage.m_bScrollLimit[0] = 1;
  m_stage.m_nScrollLimit[0] = 2;
  m_stage.m_vBacks.clear();
  cEdStageBack sky, hills;
  sky.m_bFillColor = 1;
  sky.m_nColor = 120;
  sky.m_bShowFromStart = 1;
  hills.m_strImage = "bmp\\back\\hills.bmp";
  m_stage.m_vBacks = {sky, hills};
  Open();
  HWND sheet = m_sheet->GetHwnd();
  for (int n = 0; n < 3; ++n) {
    // Brings the page to the front; the picture is taken of the whole sheet with whichever page is
    // on show.
    Page(n);
    SetWindowPos(sheet, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    for (int i = 0; i < 10; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      Sleep(50);
    }
    // The files are numbered from 1, so page 0 goes to stage_settings_1.bmp.
    const std::string path = std::string(dir) + "\\stage_settings_" + std::to_string(n + 1) + ".bmp";
    EXPECT_TRUE(SaveWindowBmp(sheet, path.c_str())) << path;
  }
  Close();
  Database.m_vBgm = oldBgm;
}

}  // namespace
