// The rest of the dialog kit: one-byte and floating edits at their edges, the slider and
// its partner edit, showing by id, binding one list group and the sub-dialog links.
#include <gtest/gtest.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "editor/controls/lookup.h"
#include "editor/controls/namecombo.h"
#include "editor/controls/pagesetups.h"
#include "tests/editor_controls/list_page.h"
#include "tests/editor_controls/test_ids.h"
#include "tests/editor_controls/values_page.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

TEST(EditValueEdges, FloatingAndOneByteFields) {
  // A lone minus stays while typing in a floating field that may go below zero.
  {
    double d = 1.0;
    cValuesPage page;
    // The minimum of -10 is what lets the minus stand; the 9.9 at the top is the limit tried next.
    SetupGroups(&page.reals, {{IDC_V_REAL, &d, -10.0, 9.9, IDC_V_REAL_SPIN, 0.1}});
    page.Create(0, 0);
    SetDlgItemTextA(page.GetHwnd(), IDC_V_REAL, "");
    Type(page.GetHwnd(), IDC_V_REAL, "-");
    EXPECT_EQ(Text(page.GetHwnd(), IDC_V_REAL), "-");
    // A value over the maximum is shown as the maximum.
    page.reals.At(0).m_Ctrl.SetValue(12.0);
    EXPECT_EQ(Text(page.GetHwnd(), IDC_V_REAL), "9.9");
    page.ControlsToData();
    // The limited value is stored, not the 12.0 that was passed in.
    EXPECT_DOUBLE_EQ(d, 9.9);
    page.Close(0);
  }
  // Pasted text loses the characters that do not belong to a number, so 1a2 becomes 12, and the
  // value is held to the field's range: 300 becomes 255 and, without a sign, -5 becomes 0.
  struct {
    const char* lpName;
    const char* lpPasted;
    int bUnsigned;
    const char* lpShown;
    int nStored;
  } cases[] = {
      {"unsigned char -5", "-5", 1, "0", 0},
      {"unsigned char 300", "300", 1, "255", 255},
      {"char 1a2", "1a2", 0, "12", 12},
      {"char -1a2", "-1a2", 0, "-12", -12},
  };
  for (const auto& c : cases) {
    // Both start at 7, which no case expects, so a field that was never written is noticed.
    int8_t ch = 7;
    uint8_t uch = 7;
    cValuesPage page;
    SetupGroups(&page.chars, {{IDC_V_CHAR, &ch, -128, 127, 0, 1}});
    SetupGroups(&page.uchars, {{IDC_V_UCHAR, &uch, 0, 255, 0, 1}});
    page.Create(0, 0);
    const WORD id = c.bUnsigned ? IDC_V_UCHAR : IDC_V_CHAR;
    Paste(page.GetHwnd(), id, c.lpPasted);
    EXPECT_EQ(Text(page.GetHwnd(), id), c.lpShown) << c.lpName;
    page.ControlsToData();
    // Widened to int, so a failure prints numbers and not characters.
    EXPECT_EQ(c.bUnsigned ? static_cast<int>(uch) : static_cast<int>(ch), c.nStored) << c.lpName;
    page.Close(0);
  }
}

// The value is brought into the range 0 to 100 before it is shown, so 150 puts both the trackbar
// and the partner edit at 100. Both are right as soon as the page is created, with no separate
// call to fill them.
TEST(Slider, PackedRangeAndThePartnerEditWithinItsLimits) {
  struct {
    int nValue;
    int nPos;
    const char* lpPartner;
  } cases[] = {{40, 40, "40"}, {150, 100, "100"}, {0, 0, "0"}};
  for (const auto& c : cases) {
    int v = c.nValue;
    cValuesPage page;
    SLIDERSETUP s;
    // After the id and variable come minimum, maximum, page step, line step and the partner's id,
    // as the range and size checks below confirm.
    s.Set(IDC_V_SLIDER, &v, 0, 100, 10, 1, IDC_V_SLIDER_EDIT);
    SetupGroups(&page.sliders, {s});
    page.Create(0, 0);
    HWND h = page.GetHwnd();
    HWND hBar = GetDlgItem(h, IDC_V_SLIDER);
    EXPECT_EQ(SendMessageA(hBar, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageA(hBar, TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(SendMessageA(hBar, TBM_GETPAGESIZE, 0, 0), 10);
    EXPECT_EQ(SendMessageA(hBar, TBM_GETLINESIZE, 0, 0), 1);
    EXPECT_EQ(SendMessageA(hBar, TBM_GETPOS, 0, 0), c.nPos) << c.nValue;
    EXPECT_EQ(Text(h, IDC_V_SLIDER_EDIT), c.lpPartner) << c.nValue;
    EXPECT_EQ(page.sliders.At(0).m_Ctrl.GetKind(), CTRL_KIND_SLIDER);
    page.Close(0);
  }
}

TEST(Slider, MovingTheTrackbarShowsInThePartnerAndStores) {
  int v = 20;
  cValuesPage page;
  SLIDERSETUP s;
  s.Set(IDC_V_SLIDER, &v, 0, 100, 10, 1, IDC_V_SLIDER_EDIT);
  SetupGroups(&page.sliders, {s});
  page.Create(0, 0);
  HWND h = page.GetHwnd();
  HWND hBar = GetDlgItem(h, IDC_V_SLIDER);
  SendMessageA(hBar, TBM_SETPOS, TRUE, 70);
  // Setting the position by message does not notify the parent, so the scroll message a user's
  // drag would cause is sent by hand.
  SendMessageA(h, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 70), reinterpret_cast<LPARAM>(hBar));
  EXPECT_EQ(Text(h, IDC_V_SLIDER_EDIT), "70");
  EXPECT_EQ(v, 20);  // stored only by the data cycle
  page.ControlsToData();
  EXPECT_EQ(v, 70);
  // A scroll message of another window is not the slider's.
  SendMessageA(hBar, TBM_SETPOS, TRUE, 30);
  // The message names no trackbar, so the partner keeps 70 although the bar already stands at 30.
  SendMessageA(h, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 30), 0);
  EXPECT_EQ(Text(h, IDC_V_SLIDER_EDIT), "70");
  // Disabling by id takes the partner along.
  EnableCtrl(page.sliders, IDC_V_SLIDER, 0);
  EXPECT_FALSE(IsWindowEnabled(hBar));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_V_SLIDER_EDIT)));
  page.Close(0);
}

TEST(Lookup, ShowCtrlHidesAndShowsByIdAndGivesTheControl) {
  cValuesPage page;
  SetupGroups(&page.buttons, {{IDC_OK}, {IDC_V_BUTTON}});
  page.Create(0, 0);
  HWND hButton = GetDlgItem(page.GetHwnd(), IDC_V_BUTTON);
  // The style bit is read because IsWindowVisible also depends on the parent being shown.
  ASSERT_TRUE(GetWindowLongA(hButton, GWL_STYLE) & WS_VISIBLE);
  // The result is the control inside the second group, not the group itself.
  EXPECT_EQ(ShowCtrl(page.buttons, IDC_V_BUTTON, 0), &page.buttons.At(1).m_Ctrl);
  EXPECT_FALSE(GetWindowLongA(hButton, GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(page.GetHwnd(), IDC_OK), GWL_STYLE) & WS_VISIBLE);
  ShowCtrl(page.buttons, IDC_V_BUTTON, 1);
  EXPECT_TRUE(GetWindowLongA(hButton, GWL_STYLE) & WS_VISIBLE);
  page.Close(0);
}

// The slot starts out pointing at a page, so the test can see that Set empties it. The link keeps
// the slot's address, so the slot must live as long as the link is used.
TEST(Lookup, SubDialogLinkStoresItsFieldsAndEmptiesTheSlot) {
  cValuesPage other;
  DLG_CLASS* slot = &other;
  cSubDlgLinks links(2);
  links.At(0).Set(1040, 233, &slot, 4);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(links.At(0).nButtonId, 1040);
  EXPECT_EQ(links.At(0).nDialogId, 233);
  EXPECT_EQ(links.At(0).lplpSlot, &slot);
  EXPECT_EQ(links.At(0).nParam, 4);
  links.At(1).Set(1041, 234, nullptr, 0);  // no slot: nothing to empty
  EXPECT_EQ(links.At(1).lplpSlot, nullptr);
  EXPECT_EQ(links.At(1).nButtonId, 1041);
}

// A list already on the page can be pointed at other vectors by a new setup and BindCtrl. The
// working copy is loaded again, from three frames to five, and the rows go from four to six with
// the end row.
TEST(Lookup, BindCtrlPointsAListAtNewVectorsWithoutListingItTwice) {
  cCheckedVector<cEdAnimeFrame> first = Frames(3), second = Frames(5);
  cFramePage page(FrameListSettings, &first);
  page.Create(0, 0);
  const int listed = page.Controls().Size();
  EXPECT_EQ(Rows(page.GetHwnd(), IDC_L_LIST).size(), 4u);  // three and the end row
  page.list.m_Setup = MakeListSetup<cEdAnimeFrame>(IDC_L_LIST, &second, &page.work, &page.buf, AnimeFrameRowText,
                                                   FrameListSettings);
  BindCtrl(&page, &page.list);
  // An equal count shows that the list was not entered a second time, which would make it take
  // part twice in the data cycle.
  EXPECT_EQ(page.Controls().Size(), listed);
  EXPECT_EQ(page.work.Size(), 5);
  EXPECT_EQ(Rows(page.GetHwnd(), IDC_L_LIST).size(), 6u);
  page.Close(0);
}

TEST(Combo, SetMinRaisesTheValueAndKeepsTheRow) {
  short value = 3;
  const cString kTen[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""};
  cValuesPage page;
  // A group vector of its own, because the page's combo groups hold one-byte and int values and
  // not short.
  cCtrlGroupVector<cComboCtrl<short>> combos;
  COMBOSETUP<short> s;
  s.Set(IDC_V_COMBO, &value, kTen, 1);
  SetupGroups(&combos, {s});
  page.Create(0, 0);
  // Joined after the page was created, so the value is shown only by the DataToControls call that
  // follows.
  page.AddCtrls(combos);
  page.DataToControls();
  HWND hCombo = GetDlgItem(page.GetHwnd(), IDC_V_COMBO);
  ASSERT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 2);
  // The value 3 rises to the new minimum 5, but the selection is not worked out again: row 2
  // stays, though value 5 with offset 5 is position 0.
  combos.At(0).m_Ctrl.SetMin(5);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(combos.At(0).m_Ctrl.GetOffset(), 5);
  page.Close(0);
}

TEST(Combo, SetComboNamesFillsTheRowsFromThePalette) {
  cCheckedVector<cEdAnime> palette(4);
  const char* names[] = {"", "スライム", "こうもり", "ゴースト"};
  for (int i = 0; i < 4; ++i) palette.At(i).m_strName = names[i];
  int value = 2;
  // Declared before the page, so the names outlive the combo that shows them.
  cNameList list;
  cValuesPage page;
  // No items are given here; the rows come from SetComboNames once the window exists.
  SetupGroups(&page.wideCombos, {ComboSetup<int>(IDC_V_COMBO2, &value, nullptr, 1)});
  page.Create(0, 0);
  SetComboNames(page.wideCombos, IDC_V_COMBO2, &list, palette);
  HWND hCombo = GetDlgItem(page.GetHwnd(), IDC_V_COMBO2);
  // Element 0 of the palette gets no row, so four elements give three rows and row 2 is element 3,
  // shown with a three-digit number before its name.
  ASSERT_EQ(SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 3);
  char row[64];
  SendMessageA(hCombo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(row));
  EXPECT_STREQ(row, "003 ゴースト");
  page.wideCombos.At(0).m_Ctrl.DataToCtrl();
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 1);  // value 2 with the first row standing for 1
  page.Close(0);
}
