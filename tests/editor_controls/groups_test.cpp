/*
 * Checks how setup rows become control groups and how those groups trade values with real dialog
 * controls. Each test fills a group vector of a test page, creates the page so that the windows
 * attach, and then compares the control, the bound variable and any captured error reports. Setups
 * hold addresses of local variables, which therefore stand before the page and outlive it. Covered
 * are lookup by id, bitmap sizes, text limits, combo positions, check boxes and the difference
 * between binding and adding.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/editor_controls/values_page.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

TEST(Groups, SetupGroupsFillsOneGroupPerRowInOrder) {
  int a = 0, b = 0;
  cCtrlGroupVector<cEditValCtrl<int>> v;
  // Each row reads id, variable, minimum, maximum, spin id and step; the return value is the
  // number of groups made.
  EXPECT_EQ(SetupGroups(&v, {{11, &a, 0, 9, 12, 1}, {13, &b, -5, 5, 0, 2}}), 2);
  ASSERT_EQ(v.Size(), 2);
  EXPECT_EQ(v.At(0).m_Setup.wId, 11);
  EXPECT_EQ(v.At(0).m_Setup.lpValue, &a);
  EXPECT_EQ(v.At(1).m_Setup.tMin, -5);
  EXPECT_EQ(v.At(1).m_Setup.tStep, 2);
  // No dialog has been created, so the control has no window yet.
  EXPECT_EQ(v.At(1).m_Ctrl.GetHwnd(), nullptr);
}

TEST(Groups, TheFirstOfTwoGroupsWithOneIdIsFoundAndTakesTheNotification) {
  int a = 0, b = 0;
  cValuesPage page;
  SetupGroups(&page.ints, {{IDC_V_INT, &a, 0, 50, 0, 1}, {IDC_V_INT, &b, 0, 10, 0, 1}});
  page.Create(0, 0);
  HWND h = page.GetHwnd();
  EXPECT_EQ(cValuesPage::FindCtrl(page.ints, IDC_V_INT), &page.ints.At(0));
  // Cleared so that the typed 30 stands alone and tests the range of the first group, 0 to 50.
  SetDlgItemTextA(h, IDC_V_INT, "");
  Type(h, IDC_V_INT, "30");
  EXPECT_EQ(Text(h, IDC_V_INT), "30");  // the second group would have held it at 10
  page.Close(0);
}

// A failed lookup returns null, shows one report and asks the main window to close. The two
// lookups here therefore leave two boxes and two close calls.
TEST(Groups, AMissingIdIsReportedAndClosesTheMainWindow) {
  testing_support::ReportCapture capture;
  testing_support::cErrorLogOn log;
  int a = 0;
  cValuesPage page;
  SetupGroups(&page.ints, {{IDC_V_INT, &a, 0, 50, 0, 1}});
  page.Create(0, 0);
  EXPECT_EQ(cValuesPage::FindCtrl(page.ints, 9999), nullptr);
  EXPECT_EQ(cValuesPage::EnableCtrl(page.ints, 9999, 0), nullptr);
  ASSERT_EQ(capture.Boxes().size(), 2u);
  EXPECT_EQ(capture.Boxes()[0], "エラー|コントロールID 【9999】 が見つかりません！");
  EXPECT_EQ(capture.CloseCalls(), 2);
  EXPECT_EQ(capture.LastCloseWay(), CLOSE_DESTROY);
  // The failed EnableCtrl must not fall back on the only control there is.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page.GetHwnd(), IDC_V_INT)));
  page.Close(0);
}

TEST(Groups, BitmapControlSizes) {
  cValuesPage page;
  // Rows give id, width and height. A width of 0 keeps the control's own size in both directions,
  // so the 20 has no effect.
  SetupGroups(&page.bitmaps, {{IDC_V_BITMAP, 32, 32}, {IDC_V_BITMAP2, 0, 20}});
  page.Create(0, 0);
  HWND hBig = GetDlgItem(page.GetHwnd(), IDC_V_BITMAP), hKept = GetDlgItem(page.GetHwnd(), IDC_V_BITMAP2);
  RECT rc;
  GetWindowRect(hBig, &rc);
  EXPECT_EQ(rc.right - rc.left, 32);
  EXPECT_EQ(rc.bottom - rc.top, 32);
  cBitmapCtrl& big = page.bitmaps.At(0).m_Ctrl;
  EXPECT_EQ(big.Canvas().GetWidth(), 32);
  EXPECT_EQ(big.Canvas().GetHeight(), 32);
  EXPECT_EQ(big.Canvas().GetBitCount(), 32);
  RECT client;
  GetClientRect(hKept, &client);
  // The kept control must be wider than 32, or the next checks could not tell its own size from
  // the first group's.
  ASSERT_GT(client.right, 32);
  cBitmapCtrl& kept = page.bitmaps.At(1).m_Ctrl;
  EXPECT_EQ(kept.Canvas().GetWidth(), client.right);
  EXPECT_EQ(kept.Canvas().GetHeight(), client.bottom);
  EXPECT_NE(big.GetWindowDC(), nullptr);
  page.Close(0);
}

// The text is twelve two-byte characters, 24 bytes. Flag 1 counts characters: 12 * 2 + 1 = 25
// holds them all. Flag 0 counts bytes: 12 + 1 = 13 leaves room for six characters.
TEST(Groups, TextGroupReadsNamesByTheLimitFlag) {
  struct Case {
    int flag;
    int readLimit;
    const char* stored;
  } cases[] = {{1, 25, "あいうえおかきくけこさし"}, {0, 13, "あいうえおか"}};
  for (const Case& c : cases) {
    cString name;
    cValuesPage page;
    SetupGroups(&page.texts, {TextSetup(IDC_V_TEXT, &name, 12, c.flag)});
    page.Create(0, 0);
    CTRL_TEXT_CLASS& text = page.texts.At(0).m_Ctrl;
    EXPECT_EQ(text.ReadLimit(), c.readLimit);
    text.SetValue("あいうえおかきくけこさし");
    text.CtrlToData();
    EXPECT_STREQ(name.GetStr(), c.stored) << c.flag;
    page.Close(0);
  }
}

namespace {
const cString kFive[] = {"a", "b", "c", "d", "e", ""};
}

// With offset 2 a position is the value minus 2: value 4 shows position 2, and choosing position 4
// stores 6.
TEST(Combo, OffsetPositionsAndNoSelection) {
  int value = 4;
  cValuesPage page;
  SetupGroups(&page.wideCombos, {ComboSetup(IDC_V_COMBO2, &value, kFive, 2)});
  page.Create(0, 0);
  HWND h = page.GetHwnd(), hCombo = GetDlgItem(h, IDC_V_COMBO2);
  cComboCtrl<int>& combo = page.wideCombos.At(0).m_Ctrl;
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 5);
  page.DataToControls();
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 2);
  ChooseItem(h, IDC_V_COMBO2, 0);
  EXPECT_EQ(value, 2);
  ChooseItem(h, IDC_V_COMBO2, 4);
  EXPECT_EQ(value, 6);
  EXPECT_EQ(combo.DataToPos(1), -1);
  // DataToPos only subtracts and does not check the end: 7 - 2 = 5, although the last position is
  // 4. The box then shows no selection.
  EXPECT_EQ(combo.DataToPos(7), 5);
  for (int outside : {1, 7}) {
    value = outside;
    combo.DataToCtrl();
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), -1) << outside;
  }
  combo.CtrlToData();
  EXPECT_EQ(value, 1);  // offset - 1
  page.Close(0);
}

TEST(Combo, ShorterItemListAndSetMin) {
  int value = 6;
  cCheckedVector<cString> two = {"x", "y"};
  cValuesPage page;
  SetupGroups(&page.wideCombos, {ComboSetup(IDC_V_COMBO2, &value, kFive, 2)});
  page.Create(0, 0);
  HWND hCombo = GetDlgItem(page.GetHwnd(), IDC_V_COMBO2);
  cComboCtrl<int>& combo = page.wideCombos.At(0).m_Ctrl;
  combo.DataToCtrl();
  ASSERT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 4);
  combo.SetItemList(&two);
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 0);  // position 4 is gone: the first item
  // Value 3 is position 1 with offset 2, which the two-item list still has.
  combo.SetCurData(3);
  combo.SetItemList(&two);
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 1);  // a selection inside the items stays
  value = 1;
  // The value 1 lies below the new minimum and is raised to 3; the items themselves stay.
  combo.SetMin(3);
  EXPECT_EQ(combo.GetOffset(), 3);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 2);
  page.Close(0);
}

TEST(Combo, ConversionTable) {
  testing_support::ReportCapture capture;
  testing_support::cErrorLogOn log;
  int8_t value = 7;
  cComboConvTable<int8_t> table = {3, 7, 9};
  cValuesPage page;
  // The offset 100 plays no part in converting once a table is set: the table's index is the
  // position, so 7 shows position 1.
  COMBOSETUP<int8_t> s = ComboSetup<int8_t>(IDC_V_COMBO, &value, kFive, 100);
  s.lpConvTable = &table;
  SetupGroups(&page.combos, {s});
  page.Create(0, 0);
  HWND hCombo = GetDlgItem(page.GetHwnd(), IDC_V_COMBO);
  cComboCtrl<int8_t>& combo = page.combos.At(0).m_Ctrl;
  combo.DataToCtrl();
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 1);
  // 5 is not in the table, so nothing is selected.
  value = 5;
  combo.DataToCtrl();
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), -1);
  SendMessageA(hCombo, CB_SETCURSEL, 2, 0);
  combo.CtrlToData();
  EXPECT_EQ(value, 9);
  SendMessageA(hCombo, CB_SETCURSEL, 4, 0);  // a fifth text, no fifth table entry
  combo.CtrlToData();
  EXPECT_EQ(value, -1);
  capture.Boxes();
  // Both calls refuse to work with a table: they report and leave the selection at 4 and the
  // offset at 100.
  combo.Adjust();
  combo.SetMin(5);
  EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 4);
  EXPECT_EQ(combo.GetOffset(), 100);
  // The failed search for value 5 adds no box; only the position without an entry and the two
  // refused calls do.
  EXPECT_EQ(capture.Boxes(), (std::vector<std::string>{"エラー|コンボボックスのPosToDataに失敗！",
                                                      "エラー|Adjust Err 変換テーブルポインタには未対応です",
                                                      "エラー|SetMin Err 変換テーブルポインタには未対応です"}));
  page.Close(0);
}

TEST(Check, StoresTheBoxStateAndShowsTheFieldUnchanged) {
  int value = 0;
  cValuesPage page;
  SetupGroups(&page.checks, {{IDC_V_CHECK, &value}});
  page.Create(0, 0);
  HWND h = page.GetHwnd(), hBox = GetDlgItem(h, IDC_V_CHECK);
  SetCheck(h, IDC_V_CHECK, BST_CHECKED);
  EXPECT_EQ(value, 1);
  SetCheck(h, IDC_V_CHECK, BST_UNCHECKED);
  EXPECT_EQ(value, 0);
  // 2 is the value of BST_INDETERMINATE, so the box shows its third state and the field is not
  // forced to 0 or 1.
  value = 2;
  page.checks.At(0).m_Ctrl.DataToCtrl();
  EXPECT_EQ(SendMessageA(hBox, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  page.checks.At(0).m_Ctrl.SetCheck(1);
  EXPECT_EQ(page.checks.At(0).m_Ctrl.GetCheck(), 1);
  EXPECT_EQ(value, 2);  // SetCheck leaves the field alone
  page.Close(0);
}

// BindCtrls gives the controls their windows but leaves the page's control list alone; AddCtrls
// does both. Only a listed control makes GetControlCommand answer with its id.
TEST(Groups, BindCtrlsAttachesWithoutJoiningTheDataCycle) {
  int a = 3;
  cValuesPage page;
  SetupGroups(&page.ints, {{IDC_V_INT, &a, 0, 50, 0, 1}});
  page.Create(0, 0);
  int before = page.Controls().Size();
  cCtrlGroupVector<cButtonCtrl> bound;
  SetupGroups(&bound, {{IDC_V_BUTTON}, {IDC_OK}});
  EXPECT_EQ(page.BindCtrls(bound), 2);
  EXPECT_EQ(page.Controls().Size(), before);
  EXPECT_EQ(bound.At(0).m_Ctrl.GetHwnd(), GetDlgItem(page.GetHwnd(), IDC_V_BUTTON));
  EXPECT_EQ(bound.At(1).m_Ctrl.GetKind(), CTRL_KIND_BUTTON);
  // A click of a bound-only button is no data change of the page.
  EXPECT_EQ(page.GetControlCommand(MAKEWPARAM(IDC_V_BUTTON, BN_CLICKED)), 0);
  // A second group for the same button, so the two calls can be compared on one window.
  cCtrlGroupVector<cButtonCtrl> added;
  SetupGroups(&added, {{IDC_V_BUTTON}});
  EXPECT_EQ(page.AddCtrls(added), 1);
  EXPECT_EQ(page.Controls().Size(), before + 1);
  EXPECT_EQ(page.GetControlCommand(MAKEWPARAM(IDC_V_BUTTON, BN_CLICKED)), IDC_V_BUTTON);
  page.Close(0);
}
