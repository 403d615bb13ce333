// The chara window's pages "2" and "3" in a chara sheet, driven through their real
// procedures: what reaches the palette on OK, and the rules over the controls.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/win/windowlist.h"
#include "editor/behaviour/charapage2.h"
#include "editor/behaviour/charapage3.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "model/stage_document.h"
#include "tests/editor_behaviour_win/charahostresid.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

namespace {

// Bare first page at index 0, so that the two real pages sit at the indexes the tests use. It
// keeps its own working copy of the target record and attaches no controls.
class CharaHostFirstPage : public cDataPage<CharaHostFirstPage, cEdChara> {
 public:
  explicit CharaHostFirstPage(cDataWnd<cEdChara>* lpWnd) : cDataPage(IDD_CHARAHOST_FIRST, nullptr, lpWnd, 0) {
    SetData(lpWnd->TargetRecord());
  }
  void SetData(const cEdChara* lpRec) override {
    // A null record leaves m_Work as it was, and being handed m_Work itself skips the
    // self-assignment.
    if (lpRec && lpRec != &m_Work) m_Work = *lpRec;
  }

 protected:
  void AttachControls() override {}
};

// Sheet window that joins the bare page to the real display and ability pages. The fixture owns it
// and passes in the slot and window list it registers with.
class CharaHostWnd : public cDataWnd<cEdChara> {
 public:
  CharaHostWnd(cWindowList* lpList, cPropertySheet** lplpSlot) : cDataWnd(nullptr, lpList, lplpSlot) {}
  void Create() {
    // The order of these calls fixes the page indexes: Page(1) reaches the display page and
    // Page(2) the ability page. Adding a page in front would shift the tests' numbers.
    AddPage(new CharaHostFirstPage(this));
    AddPage(new cCharaDisplayPage(nullptr, this, 1));
    AddPage(new cCharaAbilityPage(nullptr, this, 2));
    ShowSheet("キャラデータ");
  }
};

// Five stage palette entries, computers showing a chara graphic; entry 3 is edited.
class CharaPagesTest : public ::testing::Test {
 protected:
  // m_stage is a reference to the current stage, so the tests edit shared data. Both the palette
  // and the bitmap list are copied before being replaced, for the destructor to put back.
  CharaPagesTest() : m_stage(GetCurrentStage()), m_savedBmps(Database.m_vBmpCharaExc) {
    m_savedPalette = m_stage.m_vPalCharas;
    // Index 0 is not filled in, so the usable entries run from 1 to 5.
    m_stage.m_vPalCharas.Reset(6);
    for (int i = 1; i < 6; ++i) {
      cEdChara& c = m_stage.m_vPalCharas[i];
      c.m_cControl = 1;
      c.m_cGraphicSrc = 1;
      // The graphic number equals the entry number, which lets a test tell from the page's text
      // which entry is showing.
      c.m_sGraphic = static_cast<int16_t>(i);
      c.m_cMark = 1;
      c.m_cView = 1;
    }
    Database.m_vBmpCharaExc.Reset(5);
  }
  // The sheet goes first, because the edit state points into the palette that is then overwritten.
  // This also covers tests that end with the sheet still open.
  ~CharaPagesTest() override {
    Close();
    m_stage.m_vPalCharas = m_savedPalette;
    Database.m_vBmpCharaExc = m_savedBmps;
  }

  cEdChara& Entry(int n) { return m_stage.m_vPalCharas[n]; }

  // Fills the edit state before any page is built, so pages that read it during creation find the
  // chosen entry. Call Close before opening again: m_sheet is simply overwritten here.
  HWND Open(int nEntry = 3) {
    EditState& st = GetEditState();
    st.nEditTarget = EDIT_TARGET_STAGE_PALETTE;
    st.nPickedIndex = nEntry;
    st.lpEditChara = &Entry(nEntry);
    m_sheet = new CharaHostWnd(&m_windows, &m_slot);
    m_slot = m_sheet;
    m_sheet->Create();
    return m_sheet->GetHwnd();
  }
  // Does nothing when no sheet is open, so the destructor may call it after a test already has.
  // The window is destroyed while its C++ object still exists, and only then is the object
  // deleted.
  void Close() {
    if (!m_sheet) return;
    m_sheet->DestroyWindow();
    delete m_sheet;
    m_sheet = nullptr;
    m_slot = nullptr;
  }
  // Selects the page before asking for its handle, since a property sheet creates a page's dialog
  // when it is first shown. The index is zero-based, one less than the page's caption number.
  HWND Page(int n) {
    SendMessageA(m_sheet->GetHwnd(), PSM_SETCURSEL, static_cast<WPARAM>(n), 0);
    return reinterpret_cast<HWND>(SendMessageA(m_sheet->GetHwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  // SendMessage returns after the press has been handled, so the palette can be checked on the
  // next line.
  void Press(int nButton) { SendMessageA(m_sheet->GetHwnd(), PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0); }
  // An id that is not on the page gives a null handle and so reads as false, just like a disabled
  // control.
  static bool On(HWND hPage, int nId) { return IsWindowEnabled(GetDlgItem(hPage, nId)) != 0; }
  // Uses the 32-bit range message, which fills both ints through pointers and keeps negative
  // limits such as -239.
  static std::pair<int, int> SpinRange(HWND hPage, int nSpin) {
    int lo = 0, hi = 0;
    SendMessageA(GetDlgItem(hPage, nSpin), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo),
                 reinterpret_cast<LPARAM>(&hi));
    return {lo, hi};
  }

  testing_support::InTempFolder m_dir;
  testing_support::ReportCapture m_capture;
  cEdStage& m_stage;
  cCheckedVector<cEdChara> m_savedPalette;
  cCheckedVector<cEdBmpCharaExc> m_savedBmps;
  // Built before the constructor body replaces the palette, and destroyed after the destructor
  // body has restored it.
  cStagePaletteScope m_scope{GetCurrentStage()};
  cWindowList m_windows;
  // The window receives this member's address, so it must outlive the sheet; closing in the
  // destructor body ensures that.
  cPropertySheet* m_slot = nullptr;
  CharaHostWnd* m_sheet = nullptr;
};

TEST_F(CharaPagesTest, ChangesOnTheLaterPagesAreWrittenByOkWhereTheyWereMade) {
  struct {
    const char* what;
    int nPage;
    int nButton;
    int bWritten;
  } cases[] = {
      {"OK on page 2", 1, PSBTN_OK, 1},
      {"Cancel on page 2", 1, PSBTN_CANCEL, 0},
      {"OK on page 3", 2, PSBTN_OK, 1},
      {"Apply on page 3", 2, PSBTN_APPLYNOW, 1},
  };
  for (const auto& c : cases) {
    // Entry 2 is never edited here, so copying it wipes what the previous case wrote.
    Entry(3) = Entry(2);
    Entry(3).m_nHP = 10;
    // A full copy, so that the Cancel case proves no field changed, not just the ones touched
    // below.
    const cEdChara before = Entry(3);
    Open();
    HWND page = Page(c.nPage);
    if (c.nPage == 1) {
      windriver::ChooseItem(page, IDC_CD_FLIGHT, 2);
      // The list position is zero-based while the stored size starts at 1, so position 9 is
      // expected back as 10.
      windriver::ChooseItem(page, IDC_CD_GIANT, 9);  // "×100"
      windriver::ChooseItem(page, IDC_CD_INVINCIBLE_EFFECT, 9);
      windriver::SetCheck(page, IDC_CD_SCROLL_SYNC, BST_CHECKED);
    } else {
      SetDlgItemTextA(page, IDC_CA_HP, "0");  // below the least: stored as 1
      // Setting the text alone does not imitate a user leaving the field; this gives the page its
      // chance to take and limit the number.
      windriver::KillFocus(page, IDC_CA_HP);
      SetDlgItemTextA(page, IDC_CA_BODY_POWER, "-120");
      windriver::KillFocus(page, IDC_CA_BODY_POWER);
      windriver::ChooseItem(page, IDC_CA_BODY_RANGE, 3);
    }
    Press(c.nButton);
    const cEdChara& got = Entry(3);
    if (!c.bWritten) {
      EXPECT_TRUE(got == before) << c.what;
    } else if (c.nPage == 1) {
      EXPECT_EQ(got.m_cFlight, 2) << c.what;
      EXPECT_EQ(got.m_cGiant, 10) << c.what;
      EXPECT_EQ(got.m_cInvincibleEffect, 9) << c.what;
      EXPECT_EQ(got.m_cScrollSync, 1) << c.what;
    } else {
      EXPECT_EQ(got.m_nHP, 1) << c.what;
      EXPECT_EQ(got.m_nBodyHitPower, -120) << c.what;
      EXPECT_EQ(got.m_cBodyHitRange, 3) << c.what;
    }
    Close();
  }
}

// Stored size is list position plus one, checked in both directions: 10 shows at position 9, and
// choosing position 0 stores 1. The first two cases cover both ends, the third a middle value.
TEST_F(CharaPagesTest, GiantSizesStoreOneToTen) {
  struct {
    int nStored, nPos, nNewPos, nNewStored;
  } cases[] = {{10, 9, 0, 1}, {1, 0, 9, 10}, {4, 3, 4, 5}};
  for (const auto& c : cases) {
    Entry(3).m_cGiant = static_cast<int8_t>(c.nStored);
    Open();
    HWND page = Page(1);
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_CD_GIANT, CB_GETCURSEL, 0, 0), c.nPos) << c.nStored;
    windriver::ChooseItem(page, IDC_CD_GIANT, c.nNewPos);
    Press(PSBTN_OK);
    EXPECT_EQ(Entry(3).m_cGiant, c.nNewStored) << c.nNewPos;
    Close();
  }
}

TEST_F(CharaPagesTest, LookingAtAPageChangesNothing) {
  Entry(3).m_cGraphicSrc = 4;
  Entry(3).m_sGraphic = 9;  // outside the five bitmaps: shown clamped, yet no edit
  Open();
  HWND sheet = m_sheet->GetHwnd();
  // Page 1 comes round twice, so returning to an existing page is covered as well as creating it.
  for (int n : {1, 2, 1}) {
    Page(n);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, 0x3021))) << "Apply after showing page " << n;
  }
  HWND page = Page(2);
  // A real edit must light the button, which shows that the checks above were watching a control
  // that can change.
  windriver::ChooseItem(page, IDC_CA_ACTIVE_RULE, 1);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, 0x3021)));
}

TEST_F(CharaPagesTest, StepsKeepEachEntrysEditsUntilOk) {
  Open(3);
  HWND page = Page(1);
  windriver::ChooseItem(page, IDC_CD_FLIGHT, 1);
  // The step reloads the same page window with entry 4, so the handle stays in use. Entry 3's
  // flight choice of 1 has to survive until OK.
  windriver::Click(page, IDC_CHARA_NEXT);
  EXPECT_EQ(windriver::Text(page, IDC_CHARA_NO), "No.4");
  EXPECT_EQ(windriver::Text(page, IDC_CD_GRAPHIC_NO), "4");
  windriver::ChooseItem(page, IDC_CD_FLIGHT, 3);
  // The step was made on the other page, yet this edit must land in entry 4: the pages share one
  // current entry.
  page = Page(2);
  windriver::SetCheck(page, IDC_CA_HOLD_ITEM, BST_UNCHECKED);
  Press(PSBTN_OK);
  EXPECT_EQ(Entry(3).m_cFlight, 1);
  EXPECT_EQ(Entry(4).m_cFlight, 3);
  EXPECT_EQ(Entry(4).m_cHoldItem, 0);
}

// Control value 0 is the player. The flight and HP checks make sure the rule disables only the
// listed controls, not the whole page.
TEST_F(CharaPagesTest, APlayerHasNoBlockVisionOrActionCondition) {
  for (int control : {0, 1}) {
    Entry(3).m_cControl = static_cast<int8_t>(control);
    Open();
    HWND display = Page(1);
    for (int id : {IDC_CD_BLOCK, IDC_CD_VIEW, IDC_CD_VIEW_RANGE})
      EXPECT_EQ(On(display, id), control == 1) << "control " << control << " id " << id;
    EXPECT_TRUE(On(display, IDC_CD_FLIGHT)) << control;
    HWND ability = Page(2);
    for (int id : {IDC_CA_ACTIVE_RANGE, IDC_CA_ACTIVE_RULE, IDC_CA_GROUPED, IDC_CA_SCORE, IDC_CA_HOLD_ITEM})
      EXPECT_EQ(On(ability, id), control == 1) << "control " << control << " id " << id;
    EXPECT_TRUE(On(ability, IDC_CA_HP)) << control;
    Close();
  }
}

// Follows one offset through two changes of kind. 200 fits the first range, stays out of use while
// the block kind disables the field, and is cut to 19 under the chara kind, before OK is pressed.
TEST_F(CharaPagesTest, TheGraphicKindSetsRangesAndThePicker) {
  Entry(3).m_cGraphicSrc = 4;
  Entry(3).m_sGraphic = 3;
  Entry(3).m_sGraphicOffset = 200;
  Open();
  HWND page = Page(1);
  // Five chara bitmaps: numbers 1 to 4, offsets -239 to 239, no picker.
  EXPECT_EQ(SpinRange(page, IDC_CD_GRAPHIC_NO_SPIN), std::make_pair(1, 4));
  EXPECT_EQ(SpinRange(page, IDC_CD_OFFSET_SPIN), std::make_pair(-239, 239));
  EXPECT_FALSE(On(page, IDC_CD_GRAPHIC_LIST));
  EXPECT_TRUE(On(page, IDC_CD_OFFSET));
  windriver::ChooseItem(page, IDC_CD_GRAPHIC_KIND, 0);  // "ブロック"
  EXPECT_FALSE(On(page, IDC_CD_OFFSET));
  EXPECT_TRUE(On(page, IDC_CD_GRAPHIC_LIST));
  EXPECT_EQ(SpinRange(page, IDC_CD_GRAPHIC_NO_SPIN), std::make_pair(1, 119));
  windriver::ChooseItem(page, IDC_CD_GRAPHIC_KIND, 1);  // "キャラ": the offset re-clamped
  EXPECT_TRUE(On(page, IDC_CD_OFFSET));
  EXPECT_EQ(windriver::Text(page, IDC_CD_OFFSET), "19");
  Press(PSBTN_OK);
  EXPECT_EQ(Entry(3).m_cGraphicSrc, 1);
  EXPECT_EQ(Entry(3).m_sGraphicOffset, 19);
}

TEST_F(CharaPagesTest, OneOwnBitmapStillOffersNumberOne) {
  // With one bitmap, the usual upper limit of count minus one would be 0, below the lower limit of
  // 1. The range is expected to stay at 1 to 1.
  Database.m_vBmpCharaExc.Reset(1);
  Entry(3).m_cGraphicSrc = 4;
  Entry(3).m_sGraphic = 1;
  Open();
  HWND page = Page(1);
  EXPECT_EQ(SpinRange(page, IDC_CD_GRAPHIC_NO_SPIN), std::make_pair(1, 1));
  EXPECT_EQ(windriver::Text(page, IDC_CD_GRAPHIC_NO), "1");
}

TEST_F(CharaPagesTest, MarkAndVisionRules) {
  Open();
  HWND page = Page(1);
  struct {
    WORD wCombo;
    int nPos;
    int nOff1, nOff2;
    int bOn;
  } cases[] = {
      {IDC_CD_MARK, 0, IDC_CD_MARK_NO, IDC_CD_MARK_LIST, 0},
      {IDC_CD_MARK, 2, IDC_CD_MARK_NO, IDC_CD_MARK_LIST, 1},
      {IDC_CD_VIEW, 0, IDC_CD_VIEW_RANGE, IDC_CD_VIEW_RANGE_SPIN, 0},
      {IDC_CD_VIEW, 4, IDC_CD_VIEW_RANGE, IDC_CD_VIEW_RANGE_SPIN, 1},
  };
  // Position 0 comes before the non-zero one for both combos, so the second case proves the
  // controls come back after being disabled. Nothing is committed; the fixture discards the edits.
  for (const auto& c : cases) {
    windriver::ChooseItem(page, c.wCombo, c.nPos);
    EXPECT_EQ(On(page, c.nOff1), c.bOn != 0) << c.wCombo << "/" << c.nPos;
    EXPECT_EQ(On(page, c.nOff2), c.bOn != 0) << c.wCombo << "/" << c.nPos;
  }
}

TEST_F(CharaPagesTest, WholeRangeClearsTheGroupWhichFollowsItsBoxOtherwise) {
  Entry(3).m_cGrouped = 1;
  Entry(3).m_sGroupNo = 5;
  Open();
  HWND page = Page(2);
  EXPECT_TRUE(On(page, IDC_CA_GROUP_NO));
  windriver::ChooseItem(page, IDC_CA_ACTIVE_RANGE, 3);  // "全範囲"
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_CA_GROUPED), BST_UNCHECKED);
  EXPECT_FALSE(On(page, IDC_CA_GROUPED));
  EXPECT_FALSE(On(page, IDC_CA_GROUP_NO));
  // Leaving the whole range frees the box but does not tick it again, so the group number stays
  // disabled until the box is checked by hand.
  windriver::ChooseItem(page, IDC_CA_ACTIVE_RANGE, 1);
  EXPECT_TRUE(On(page, IDC_CA_GROUPED));
  EXPECT_FALSE(On(page, IDC_CA_GROUP_NO));
  windriver::SetCheck(page, IDC_CA_GROUPED, BST_CHECKED);
  EXPECT_TRUE(On(page, IDC_CA_GROUP_NO));
  // Chosen again with the box ticked, so the stored 0 comes from the clearing and not from a box
  // that was already empty.
  windriver::ChooseItem(page, IDC_CA_ACTIVE_RANGE, 3);
  Press(PSBTN_OK);
  EXPECT_EQ(Entry(3).m_cActiveRange, 3);
  EXPECT_EQ(Entry(3).m_cGrouped, 0);
}

// Ticking a box disables its control, and OK stores both the flag and the linked entry's value:
// flight 3 or score 700. nFlag is the index in m_bbInherit belonging to that box.
TEST_F(CharaPagesTest, AnInheritBoxTakesItsGroupFromTheLinkedEntry) {
  Entry(1).m_cFlight = 3;
  Entry(1).m_nScore = 700;
  struct {
    int nPage;
    WORD wBox, wCtrl;
    int nFlag;
  } cases[] = {
      {1, IDC_CD_INH_FLIGHT, IDC_CD_FLIGHT, 17},
      {2, IDC_CA_INH_SCORE, IDC_CA_SCORE, 34},
  };
  for (const auto& c : cases) {
    Entry(3) = Entry(2);
    // The link is set before Open, so the pages load with it in place and the box can be ticked.
    Entry(3).m_cInheritSrc = LINK_STAGE;
    Entry(3).m_sInheritIdx = 1;
    Open();
    HWND page = Page(c.nPage);
    EXPECT_TRUE(On(page, c.wBox)) << c.wBox;
    windriver::SetCheck(page, c.wBox, BST_CHECKED);
    EXPECT_FALSE(On(page, c.wCtrl)) << c.wBox;
    Press(PSBTN_OK);
    EXPECT_EQ(Entry(3).m_bbInherit[c.nFlag], 1) << c.wBox;
    if (c.nPage == 1)
      EXPECT_EQ(Entry(3).m_cFlight, 3);
    else
      EXPECT_EQ(Entry(3).m_nScore, 700);
    Close();
  }
  // Without a link the boxes cannot be set.
  Entry(3).m_cInheritSrc = LINK_NONE;
  Open();
  EXPECT_FALSE(On(Page(1), IDC_CD_INH_GRAPHIC));
  EXPECT_FALSE(On(Page(2), IDC_CA_INH_HP));
}

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT_DIR set
// to a folder, for the documentation's pictures of pages "2" and "3".
TEST_F(CharaPagesTest, DISABLED_Screenshots) {
  const char* dir = std::getenv("KORVANE_SHOT_DIR");
  // Stops before a sheet is opened, and before a null pointer could reach std::string.
  ASSERT_NE(dir, nullptr);
  Open();
  const struct {
    int nPage;
    const char* lpName;
  } shots[] = {{1, "chara_page2"}, {2, "chara_page3"}};
  for (const auto& s : shots) {
    Page(s.nPage);
    HWND h = m_sheet->GetHwnd();
    SetWindowPos(h, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // Ten rounds of draining messages, forcing a repaint and waiting 50 ms give the page about
    // half a second to finish drawing before it is captured.
    for (int i = 0; i < 10; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      Sleep(50);
    }
    EXPECT_TRUE(windriver::SaveWindowBmp(h, (std::string(dir) + "\\" + s.lpName + ".bmp").c_str()));
  }
}

}  // namespace
