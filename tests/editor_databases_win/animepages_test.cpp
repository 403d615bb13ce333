// The page pattern on the animation page, and the animation pages with the pattern window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/app/inputresid.h"
#include "editor/core/animpreview.h"
#include "editor/databases/animepages.h"
#include "tests/editor_databases_win/dbwnd_fixture.h"
#include "tests/support/win/windriver.h"

using windriver::ChooseItem;
using windriver::Click;
using windriver::Command;
using windriver::Paste;
using windriver::Rows;
using windriver::SelectRow;
using windriver::SelectRows;
using windriver::Text;

namespace {
using namespace dbwnd_test;

std::string Shown(HWND hDlg, WORD wId) { return Text(hDlg, wId); }

TEST_F(DatabaseWindow, TheCountDialogShowsTheListedCountAndKeepsTheFirstElements) {
  Database.m_vAnime.resize(120);
  for (int i = 0; i < 120; ++i) Database.m_vAnime.At(i).m_strName.Format("a%d", i);
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIME);
  // An empty string means the dialog is centred, so the start value must not be empty, or a check
  // that never ran would pass.
  std::string offered, centring = "not opened";
  // The dialog is worked from this callback, which has to be in place before the click that opens
  // it.
  windriver::cWhenOpen when([] { return FindDialog("データ数"); },
                            [&](HWND h) {
                              offered = Text(h, IDC_INPUT_EDIT);
                              centring = windriver::CentringFault(h, GetDlgItem(page, IDC_DB_COUNT));
                              Paste(h, IDC_INPUT_EDIT, "5");
                              Click(h, IDC_OK);
                            });
  Click(page, IDC_DB_COUNT);
  ASSERT_TRUE(when.Ran());
  // Element 0 is not listed, so 120 elements are offered as 119, and the 5 typed above leaves six
  // elements, 0 to 5.
  EXPECT_EQ(offered, "119");
  EXPECT_EQ(centring, "");  // centred on the button that opened it
  cCheckedVector<cEdAnime>& work = AnimePage()->Work();
  ASSERT_EQ(work.Size(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(work.At(i).m_strName.GetStr(), ("a" + std::to_string(i)).c_str());
  // Five rows and the dashed one; the database waits for the apply.
  EXPECT_EQ(Rows(page, IDC_DB_LIST_ANIME).size(), 6u);
  EXPECT_EQ(Database.m_vAnime.Size(), 120);
}

TEST_F(DatabaseWindow, ATypedNameShowsInItsRowAtOnce) {
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIME);
  // Row 1 stands for element 2, because the list starts at element 1.
  SelectRows(page, IDC_DB_LIST_ANIME, {1}, 1);
  Paste(page, IDC_DB_NAME, "typed");
  const std::vector<std::string> rows = Rows(page, IDC_DB_LIST_ANIME);
  ASSERT_GT(rows.size(), 2u);
  EXPECT_NE(rows[1].find("typed"), std::string::npos) << rows[1];
  // The row above must stay as it was: only the current element's row takes the typed text.
  EXPECT_EQ(rows[0].find("typed"), std::string::npos);
  EXPECT_STREQ(AnimePage()->Work().At(2).m_strName.GetStr(), "typed");
}

TEST_F(DatabaseWindow, ComingBackToAPageReloadsItsCurrentElement) {
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIME);
  SelectRows(page, IDC_DB_LIST_ANIME, {0}, 0);
  // Changes the working list without telling the page. The page edits a copy, its Buffer, which
  // therefore still holds the old name until the page is shown again.
  AnimePage()->Work().At(1).m_strName.Set("behind");
  EXPECT_STRNE(AnimePage()->Buffer().m_strName.GetStr(), "behind");
  ShowPage(DBPAGE_ANIMESET);
  ShowPage(DBPAGE_ANIME);
  EXPECT_STREQ(AnimePage()->Buffer().m_strName.GetStr(), "behind");
  EXPECT_EQ(Shown(page, IDC_DB_NAME), "behind");
}

TEST_F(DatabaseWindow, TheGraphicKindSetsTheSampleRanges) {
  struct Case {
    int nKind;
    int nCharaExc;
    bool bStart, bPick;
    const char* lpNoAfter999;  // the number field after 999 is typed
    const char* lpStartAfter999;
  };
  // A typed 999 is pulled down to the highest value the kind allows. For kind 4 that follows the
  // number of bitmaps: three give 2, the last index, while a single one still gives 1. Kind 0 has
  // no start cell, hence no limit to check.
  const Case cases[] = {{1, 3, true, true, "119", "19"},
                        {4, 3, true, false, "2", "239"},
                        {4, 1, true, false, "1", "239"},
                        {0, 3, false, true, "119", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " bitmaps " << c.nCharaExc);
    // The count has to be set before the window opens, so that the page works with this case's
    // bitmaps from the start.
    Database.m_vBmpCharaExc.resize(static_cast<size_t>(c.nCharaExc));
    ASSERT_NE(Open(), nullptr);
    HWND page = ShowPage(DBPAGE_ANIME);
    ChooseItem(page, IDC_AN_SAMPLE_KIND, c.nKind);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, IDC_AN_SAMPLE_START)) != 0, c.bStart);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, IDC_AN_PICK)) != 0, c.bPick);
    Paste(page, IDC_AN_SAMPLE_NO, "999");
    EXPECT_EQ(Shown(page, IDC_AN_SAMPLE_NO), c.lpNoAfter999);
    if (c.lpStartAfter999) {
      Paste(page, IDC_AN_SAMPLE_START, "999");
      EXPECT_EQ(Shown(page, IDC_AN_SAMPLE_START), c.lpStartAfter999);
    }
    // No row was selected here: a freshly opened page is on its first row, element 1.
    EXPECT_EQ(AnimePage()->Work().At(1).m_cSampleKind, c.nKind);
    // Closes the window without applying, so that the next case can open its own.
    Press(PSBTN_CANCEL);
  }
}

// A start cell of a chara-specific bitmap outlives a change to a kind that has none: the
// field is only disabled, it shows the same cell when the kind comes back, and the file
// keeps it.
TEST_F(DatabaseWindow, AKindWithoutAStartCellKeepsTheCellInTheFile) {
  struct Case {
    const char* lpName;
    int nPage;
    WORD wList;
    int nPath;
  };
  const Case cases[] = {{"animation", DBPAGE_ANIME, IDC_DB_LIST_ANIME, PP_DB_ANIME},
                        {"animation set", DBPAGE_ANIMESET, IDC_DB_LIST_ANIMESET, PP_DB_ANIME_SET}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    // Three bitmaps make sample number 1 below a valid one, so the page has no reason to change it
    // on loading.
    Database.m_vBmpCharaExc.resize(3);
    // Row 0 of the animation list is element 1; of the set list, element 0's first motion.
    cEdAnime& sample = c.nPage == DBPAGE_ANIME ? Database.m_vAnime.At(1) : Database.m_vAnimeSet.At(0).m_vMotion.At(0);
    sample.m_cSampleKind = ANIM_KIND_CHARAEXC;
    sample.m_sSampleNo = 1;
    sample.m_sSampleStart = 100;
    ASSERT_NE(Open(), nullptr);
    HWND page = ShowPage(c.nPage);
    SelectRows(page, c.wList, {0}, 0);
    ASSERT_EQ(Shown(page, IDC_AN_SAMPLE_START), "100");
    std::vector<std::string> shown;
    // Leaves and re-enters the kind with a start cell, then ends on kind 0, so that the window is
    // closed while the field is disabled.
    for (int kind : {0, static_cast<int>(ANIM_KIND_CHARAEXC), 2, 3, 0}) {
      ChooseItem(page, IDC_AN_SAMPLE_KIND, kind);
      shown.push_back(Shown(page, IDC_AN_SAMPLE_START));
    }
    // One reading after each of the five changes: the field never blanks, not even while it is
    // disabled.
    EXPECT_EQ(shown, std::vector<std::string>(5, "100"));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_AN_SAMPLE_START)));
    // OK writes the files, and the check reads them back instead of looking at the database in
    // memory.
    Press(PSBTN_OK);
    ASSERT_EQ(CurrentDatabaseWnd(), nullptr);
    cCheckedVector<cEdAnime> anime;
    cCheckedVector<cEdAnimeSet> sets;
    if (c.nPage == DBPAGE_ANIME)
      anime = ReadDatabaseFile<cEdAnime>(c.nPath);
    else
      sets = ReadDatabaseFile<cEdAnimeSet>(c.nPath);
    const cEdAnime& stored = c.nPage == DBPAGE_ANIME ? anime.At(1) : sets.At(0).m_vMotion.At(0);
    // The kind did change to 0, so the 100 next to it was kept on purpose and not because the
    // whole record was left unwritten.
    EXPECT_EQ(stored.m_cSampleKind, 0);
    EXPECT_EQ(stored.m_sSampleStart, 100);
  }
}

TEST_F(DatabaseWindow, ThePatternOfAnAnimationReachesTheGameAfterOk) {
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIME);
  SelectRows(page, IDC_DB_LIST_ANIME, {0}, 0);
  bool othersDisabled = false;
  windriver::cWhenOpen when([] { return FindDialog("アニメパターン"); },
                            [&](HWND h) {
                              // Taken while the pattern window is open, since the sheet is enabled
                              // again once that window has closed.
                              othersDisabled = !IsWindowEnabled(Sheet());
                              SelectRows(h, IDC_AP_FRAMES, {0}, 0);
                              Paste(h, IDC_AP_TIME, "37");
                              Click(h, IDC_AP_OK);
                            });
  Click(page, IDC_AN_EDIT_PATTERN);
  ASSERT_TRUE(when.Ran());
  EXPECT_TRUE(othersDisabled);
  EXPECT_TRUE(IsWindowEnabled(Sheet()));
  // OK in the pattern window reaches only the working list of the page; the files wait for the OK
  // of the database window below.
  EXPECT_EQ(AnimePage()->Work().At(1).m_vFrame.At(0).m_nTime, 37);
  Press(PSBTN_OK);
  ASSERT_EQ(CurrentDatabaseWnd(), nullptr);
  // The game's own load of the ten files takes the change without a box.
  cDatabaseSet game;
  ASSERT_EQ(game.LoadForPlay(), 1);
  EXPECT_TRUE(m_boxes.Boxes().empty());
  EXPECT_EQ(game.m_vAnime.At(1).m_vFrame.At(0).m_nTime, 37);
  // The animation sets were not edited, but are loaded along with the rest and must keep their
  // count.
  EXPECT_EQ(game.m_vAnimeSet.Size(), Database.m_vAnimeSet.Size());
}

// The preview's frame on the animation-set page for a motion of 99 frames, timed against
// the 16.7 ms a frame has at 60 frames a second.
TEST_F(DatabaseWindow, AFrameOfTheSetPreviewFitsWellInsideItsTime) {
  cEdAnime& stand = Database.m_vAnimeSet.At(0).m_vMotion.At(0);
  stand.m_vFrame.assign(99, cEdAnimeFrame());
  // The cells change from frame to frame, so the preview does not show one picture all the time.
  for (int i = 0; i < 99; ++i) stand.m_vFrame.At(i).m_nFrame = i % 8;
  stand.m_cSampleKind = 1;
  stand.m_sSampleNo = 1;
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIMESET);
  windriver::SelectRow(page, IDC_AN_MOTIONS, 0);
  // Makes sure that the preview holds the long motion; with a short or empty sequence the timing
  // below would prove nothing.
  ASSERT_EQ(SharedAnimPreview().Sequences().At(0).Size(), 100);
  const int kFrames = 2000;
  // Processor time: other work on the machine stretches the clock's time, not the frame's work.
  const double t0 = testing_support::ThreadCpuMs();
  // One call is too short to time by itself, so the mean of 2000 is taken.
  for (int i = 0; i < kFrames; ++i) CurrentDatabaseWnd()->OnFrame(1);
  const double ms = (testing_support::ThreadCpuMs() - t0) / kFrames;
  // The part of a frame's time that one call uses: 0.5 would be about 8.3 ms.
  const double share = ms / (1000.0 / 60.0);
  std::printf("OnFrame, page 0, 99-frame motion: %.4f ms, %.2f%% of a 60 fps frame\n", ms, 100.0 * share);
  // The property is a whole number, so it is kept in hundredths of a percent: a share of 0.0123 is
  // recorded as 123.
  RecordProperty("share_of_frame_percent", static_cast<int>(share * 10000));
  EXPECT_LT(share, 0.5);
}

TEST_F(DatabaseWindow, ASetWithMissingMotionsOpensWithFour) {
  struct Case {
    int nStored;
    size_t nRows;
  };
  // A set is filled up to four motions, but one with more is not cut: five stay five.
  const Case cases[] = {{0, 4}, {2, 4}, {5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStored);
    Database.m_vAnimeSet.At(0).m_vMotion.resize(static_cast<size_t>(c.nStored));
    for (int m = 0; m < c.nStored; ++m) Database.m_vAnimeSet.At(0).m_vMotion.At(m).m_strName.Format("m%d", m);
    ASSERT_NE(Open(), nullptr);
    HWND page = ShowPage(DBPAGE_ANIMESET);
    const std::vector<std::string> rows = Rows(page, IDC_AN_MOTIONS);
    ASSERT_EQ(rows.size(), c.nRows);
    if (c.nStored == 2) {
      // rfind with position 0 tests whether the row begins with the text. The stored motion keeps
      // its name, and a motion that was added gets a default one.
      EXPECT_EQ(rows[1].rfind("m1", 0), 0u);
      EXPECT_EQ(rows[3].rfind("飛行移動", 0), 0u);
    }
    Paste(page, IDC_AN_SAMPLE_START, "3");
    // Even the set stored with no motion has a motion 0 to write to, since the missing ones are
    // added to the working list and not just shown as rows.
    EXPECT_EQ(AnimeSetPage()->Work().At(0).m_vMotion.At(0).m_sSampleStart, 3);
    Press(PSBTN_CANCEL);
  }
}

TEST_F(DatabaseWindow, ThePickedGraphicIsStoredLikeATypedNumber) {
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIME);
  SelectRows(page, IDC_DB_LIST_ANIME, {0}, 0);
  ChooseItem(page, IDC_AN_SAMPLE_KIND, 1);
  // The cell at (40, 100) is column 1, row 3: number 18.
  windriver::cWhenOpen when([] { return FindDialog("グラフィック"); },
                            [](HWND h) {
                              // SendMessageA returns only when the window has handled the message,
                              // so the press finds the move already done. The press itself is the
                              // pick; no button follows.
                              SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(40, 100));
                              SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 100));
                            });
  Click(page, IDC_AN_PICK);
  ASSERT_TRUE(when.Ran());
  EXPECT_EQ(Shown(page, IDC_AN_SAMPLE_NO), "18");
  // The number must arrive in the working list too; filling only the field would lose it.
  EXPECT_EQ(AnimePage()->Work().At(1).m_sSampleNo, 18);
}

// The pattern window on a motion of an animation set, ended by one of its buttons.
class PatternWindow : public DatabaseWindow {
 protected:
  // The base class goes first, as the changes below are made to the database it leaves. Motions 0
  // and 2 get samples that differ in kind, number and start cell, so a sample taken over from one
  // to the other can be recognised.
  void SetUp() override {
    DatabaseWindow::SetUp();
    cEdAnimeSet& set = Database.m_vAnimeSet.At(0);
    cEdAnime& stand = set.m_vMotion.At(0);
    stand.m_cSampleKind = 1;
    stand.m_sSampleNo = 2;
    stand.m_sSampleStart = 0;
    cEdAnime& fly = set.m_vMotion.At(2);
    fly.m_cSampleKind = 3;
    fly.m_sSampleNo = 7;
    fly.m_sSampleStart = 5;
    fly.m_vFrame.assign(2, cEdAnimeFrame());
    fly.m_vFrame.At(1).m_nFrame = 3;
    set.m_nFlyShift = 4;
  }
  // Edits motion nRow; act works the open pattern window.
  void EditMotion(int nRow, const std::function<void(HWND)>& act) {
    // The database window must be open already. The page is brought to the front and the row
    // selected first, because the button opens the pattern of the current motion.
    HWND page = ShowPage(DBPAGE_ANIMESET);
    SelectRow(page, IDC_AN_MOTIONS, nRow);
    windriver::cWhenOpen when([] { return FindDialog("アニメパターン"); }, act);
    Click(page, IDC_AN_EDIT_MOTION);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(when.Ran());
  }
};

TEST_F(PatternWindow, TheFlyingMotionTakesTheStandingSampleFirstAndKeepsItOnCancel) {
  ASSERT_NE(Open(), nullptr);
  int row = -1;
  EditMotion(2, [&](HWND h) {
    cAnimePatternWnd* wnd = static_cast<cAnimePatternWnd*>(cAnimePatternWnd::Instance());
    row = wnd->MotionRow();
    Paste(h, IDC_AP_TIME, "9");
    Click(h, IDC_AP_CANCEL);
  });
  EXPECT_EQ(row, 2);
  const cEdAnime& fly = AnimeSetPage()->Work().At(0).m_vMotion.At(2);
  // The sample 3, 7, 5 from SetUp has become the standing motion's 1, 2, 0. That happens before
  // the pattern window is worked, so its Cancel does not take it back.
  EXPECT_EQ(fly.m_cSampleKind, 1);
  EXPECT_EQ(fly.m_sSampleNo, 2);
  EXPECT_EQ(fly.m_sSampleStart, 0);
  // Cancel left the frames.
  ASSERT_EQ(fly.m_vFrame.Size(), 2);
  // The 9 typed into the window is gone with Cancel.
  EXPECT_EQ(fly.m_vFrame.At(0).m_nTime, 1);
  EXPECT_EQ(fly.m_vFrame.At(1).m_nFrame, 3);
}

TEST_F(PatternWindow, OkWritesEveryFrameBackAtOnce) {
  ASSERT_NE(Open(), nullptr);
  EditMotion(2, [&](HWND h) {
    SelectRows(h, IDC_AP_FRAMES, {0}, 0);
    Paste(h, IDC_AP_TIME, "9");
    // Insert puts the new frame before the selected one and selects it, so the 12 goes to the new
    // frame 0, while the old first frame moves to 1 with its time of 9 and the old second one to
    // 2.
    Click(h, IDC_AP_INSERT);
    Paste(h, IDC_AP_CELL, "12");
    // Nothing reaches the motion before OK.
    EXPECT_EQ(AnimeSetPage()->Buffer().m_vMotion.At(2).m_vFrame.Size(), 2);
    Click(h, IDC_AP_OK);
  });
  const cEdAnime& fly = AnimeSetPage()->Work().At(0).m_vMotion.At(2);
  ASSERT_EQ(fly.m_vFrame.Size(), 3);
  EXPECT_EQ(fly.m_vFrame.At(0).m_nFrame, 12);
  EXPECT_EQ(fly.m_vFrame.At(1).m_nTime, 9);
  EXPECT_EQ(fly.m_vFrame.At(2).m_nFrame, 3);
  // The motion row counts the frames.
  EXPECT_NE(Rows(AnimeSetPage()->GetHwnd(), IDC_AN_MOTIONS)[2].find("×3"), std::string::npos);
}

TEST_F(PatternWindow, TheFlyingOffsetMovesThePreviewOfTheFlyingMotionsOnly) {
  struct Case {
    int nRow;
    int nCell;  // with the start cell 2 and the flying offset 4
  };
  // Rows 2 and 3 are the flying motions: 2 + 4 = 6. The start cell is typed once and serves all
  // four rows, so motion 2 does not count from the 5 that SetUp gave it.
  const Case cases[] = {{0, 2}, {1, 2}, {2, 6}, {3, 6}};
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIMESET);
  Paste(page, IDC_AN_SAMPLE_START, "2");
  Paste(page, IDC_AS_FLY, "4");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nRow);
    SelectRow(page, IDC_AN_MOTIONS, c.nRow);
    // A still preview: the motion's own frames are left out.
    SharedAnimPreview().Set(cAnimSeqList());
    AnimeSetPage()->DrawPreview(0);
    EXPECT_EQ(AnimeSetPage()->PreviewCell(), c.nCell);
    // The pattern window of the motion shows its frame cell on the same base.
    int shown = -1;
    windriver::cWhenOpen when([] { return FindDialog("アニメパターン"); },
                              [&](HWND h) {
                                Paste(h, IDC_AP_CELL, "1");
                                // Read before Cancel, while the pattern window still exists.
                                shown = static_cast<cAnimePatternWnd*>(cAnimePatternWnd::Instance())->PreviewCell();
                                Click(h, IDC_AP_CANCEL);
                              });
    Click(page, IDC_AN_EDIT_MOTION);
    ASSERT_TRUE(when.Ran());
    // Frame cell 1 is added to the same base: 3 for the motions on the ground, 7 for the flying
    // ones.
    EXPECT_EQ(shown, c.nCell + 1);
  }
}

}  // namespace
