// The key-condition dialog through its real procedure: what a new element shows, the
// longest time following the shortest, "1～∞", the judge, and OK against Cancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/behaviour/keycond.h"
#include "editor/behaviour/keycondresid.h"
#include "tests/support/win/windriver.h"

using windriver::ChooseItem;
using windriver::Click;
using windriver::Paste;
using windriver::SetCheck;
using windriver::Text;

namespace {

// Entry i is the combo for element i of m_vKeys, so the order matters. The ids do not run in step
// with it: 1107 is element 9 and 1090 is element 10. Sorting them would make the OK test read
// choices from the wrong elements.
const WORD kKeyCombos[KEY_STATES] = {1089, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1107,
                                     1090, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106};

// Runs the dialog modally on lpKey and calls act with its window while it is open; act has to end
// the dialog itself when the result matters. The check of opened makes a dialog that never
// appeared fail here, instead of leaving the caller's captured variables at their initial values.
int RunKeyCond(cEdKeyCond* lpKey, const std::function<void(HWND)>& act) {
  KEYCONDREF ref;
  ref.lpKeyCond = lpKey;
  cKeyCondDlg dlg(IDD_KEYCOND, nullptr, 1, ref, nullptr, nullptr, 0);
  bool opened = false;
  const int result = windriver::RunModal(&dlg, act, &opened);
  EXPECT_TRUE(opened);
  return result;
}

bool KeyCondEnabled(HWND h, WORD wId) { return IsWindowEnabled(GetDlgItem(h, wId)) != FALSE; }

TEST(KeyCondDlg, NewElementShowsNothingRequired) {
  cEdKeyCond key;
  key.m_sPressMin = key.m_sPressMax = 1;
  std::string shown[KEY_STATES];
  // Starts as true, the opposite of what is expected, so the check below cannot pass unless the
  // dialog was really looked at.
  bool bitmapVisible = true;
  RunKeyCond(&key, [&](HWND h) {
    for (int i = 0; i < KEY_STATES; ++i) shown[i] = Text(h, kKeyCombos[i]);
    bitmapVisible = IsWindowVisible(GetDlgItem(h, IDC_KEYCOND_BITMAP)) != FALSE;
  });
  for (int i = 0; i < KEY_STATES; ++i) EXPECT_EQ(shown[i], "--") << i;
  EXPECT_FALSE(bitmapVisible);
}

TEST(KeyCondDlg, LongestTimeFollowsShortest) {
  // The longest time moves only when the typed shortest passes it: 30 lifts 10 to 30 but leaves 50
  // alone, and 999 lifts an equal pair 5, 5 to 999, 999.
  struct Case {
    short nMin, nMax;
    const char* lpTypedMin;
    const char* lpShownMax;
    short nStoredMin, nStoredMax;
  } cases[] = {
      {1, 10, "30", "30", 30, 30},
      {1, 50, "30", "50", 30, 50},
      {5, 5, "999", "999", 999, 999},
  };
  for (const Case& c : cases) {
    cEdKeyCond key;
    key.m_sPressMin = c.nMin;
    key.m_sPressMax = c.nMax;
    std::string shownMax;
    const int result = RunKeyCond(&key, [&](HWND h) {
      Paste(h, IDC_KEYCOND_MIN, c.lpTypedMin);
      // Read before OK, so the longest time must already follow while typing and not first when
      // the values are stored.
      shownMax = Text(h, IDC_KEYCOND_MAX);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownMax, c.lpShownMax) << c.lpTypedMin;
    EXPECT_EQ(key.m_sPressMin, c.nStoredMin);
    EXPECT_EQ(key.m_sPressMax, c.nStoredMax);
  }
}

TEST(KeyCondDlg, EndlessDisablesTheTimesAndKeepsThem) {
  for (int bEndlessAtStart : {0, 1}) {
    cEdKeyCond key;
    key.m_sPressMin = 4;
    key.m_sPressMax = 8;
    key.m_bNoUpperBound = static_cast<int8_t>(bEndlessAtStart);
    bool atStart[2], checked[2], unchecked[2];
    RunKeyCond(&key, [&](HWND h) {
      atStart[0] = KeyCondEnabled(h, IDC_KEYCOND_MIN), atStart[1] = KeyCondEnabled(h, IDC_KEYCOND_MAX);
      // When the element starts endless this repeats the state it has. Unchecking and checking
      // again then takes both starts through the same two changes, and the last one leaves 1 to be
      // stored.
      SetCheck(h, IDC_KEYCOND_ENDLESS, BST_CHECKED);
      checked[0] = KeyCondEnabled(h, IDC_KEYCOND_MIN), checked[1] = KeyCondEnabled(h, IDC_KEYCOND_MAX);
      SetCheck(h, IDC_KEYCOND_ENDLESS, BST_UNCHECKED);
      unchecked[0] = KeyCondEnabled(h, IDC_KEYCOND_MIN), unchecked[1] = KeyCondEnabled(h, IDC_KEYCOND_MAX);
      SetCheck(h, IDC_KEYCOND_ENDLESS, BST_CHECKED);
      Click(h, IDC_OK);
    });
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(atStart[i], !bEndlessAtStart) << i;
      EXPECT_FALSE(checked[i]) << i;
      EXPECT_TRUE(unchecked[i]) << i;
    }
    EXPECT_EQ(key.m_bNoUpperBound, 1);
    // The times were disabled when OK was pressed, yet 4 and 8 must come back unchanged and not as
    // zero.
    EXPECT_EQ(key.m_sPressMin, 4);
    EXPECT_EQ(key.m_sPressMax, 8);
  }
}

// Every field changed, then OK or Cancel.
void ChangeEveryKeyCondField(HWND h) {
  // Rows 1 and 2 alternate, so two neighbouring combos that were swapped would store the wrong
  // values. The row number is also the value expected in m_vKeys.
  for (int i = 0; i < KEY_STATES; ++i) ChooseItem(h, kKeyCombos[i], 1 + i % 2);
  SetCheck(h, IDC_KEYCOND_RELATIVE, BST_CHECKED);
  Paste(h, IDC_KEYCOND_MIN, "12");
  Paste(h, IDC_KEYCOND_MAX, "40");
  ChooseItem(h, IDC_KEYCOND_RULE, 2);
}

TEST(KeyCondDlg, OkStoresEveryFieldCancelAndCloseNone) {
  struct Case {
    const char* lpHow;
    WORD wButton;  // 0: the close box
    int nResult;
    bool bStored;
  } cases[] = {{"OK", IDC_OK, IDOK, true}, {"Cancel", IDC_CANCEL, 0, false}, {"close box", 0, 0, false}};
  for (const Case& c : cases) {
    cEdKeyCond key;
    key.m_sPressMin = 2;
    key.m_sPressMax = 3;
    // A copy taken before the dialog runs; comparing whole elements afterwards catches a field
    // written too early, before OK.
    const cEdKeyCond before = key;
    const int result = RunKeyCond(&key, [&](HWND h) {
      ChangeEveryKeyCondField(h);
      if (c.wButton)
        Click(h, c.wButton);
      else
        SendMessageA(h, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(result, c.nResult) << c.lpHow;
    if (!c.bStored) {
      EXPECT_TRUE(key == before) << c.lpHow;
      continue;
    }
    for (int i = 0; i < KEY_STATES; ++i) EXPECT_EQ(key.m_vKeys.At(i), 1 + i % 2) << i;
    EXPECT_EQ(key.m_bFacingRelative, 1);
    EXPECT_EQ(key.m_sPressMin, 12);
    EXPECT_EQ(key.m_sPressMax, 40);
    EXPECT_EQ(key.m_cKeyRule, 2);
  }
}

}  // namespace
