/*
 * Drives edit fields in a real dialog by keys, pastes, spin notifications and focus changes, then
 * compares the text shown with the variable bound to the field. Each test fills a binding table,
 * creates the page, sends input and closes it. The two results are checked apart because they may
 * differ on purpose: a half-typed number can stay on screen while the variable already holds a
 * value inside the range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "tests/editor_controls/values_page.h"
#include "tests/editor_controls/test_ids.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {
// Targets for the bindings, one per value type. Declare it before the page, so that it is
// destroyed after the page that points into it.
struct Values {
  int n = 0;
  short s = 0;
  double d = 0;
  int8_t c = 0;
  uint8_t uc = 0;
};

// Opens a page with one int field bound to v->n in [min, max], spin step given.
struct IntPage {
  // The table is filled before Create, since the controls are attached while the dialog
  // initialises.
  IntPage(Values* v, int min, int max, int step = 1) {
    SetupGroups(&page.ints, {{IDC_V_INT, &v->n, min, max, IDC_V_INT_SPIN, step}});
    page.Create(0, 0);
    h = page.GetHwnd();
  }
  ~IntPage() { page.Close(0); }
  cValuesPage page;
  HWND h = nullptr;
};

// Returns the start of the selection, which is the caret position when nothing is selected.
DWORD Caret(HWND hDlg, WORD wId) {
  DWORD start = 0, end = 0;
  SendMessageA(GetDlgItem(hDlg, wId), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start;
}
}  // namespace

// An entry above the maximum is cut at once: 500 becomes 119. One below the minimum waits if more
// digits could bring it into range: "1" in 10..99 stays on screen while 10 is stored. A negative
// entry under a positive minimum cannot get there, so -5 in 5..99 turns into 5 straight away.
TEST(EditValue, TypingAndPastingInAnIntegerField) {
  struct Case {
    const char* name;
    int min, max;
    bool paste;
    const char* input;
    const char* shown;
    int stored;
  } cases[] = {
      {"a letter is swallowed", 0, 999, false, "12a3", "123", 123},
      {"a pasted letter is filtered", 0, 999, true, "12a3", "123", 123},
      {"a lone minus shows and reads 0", -10, 119, false, "-", "-", 0},
      {"minus then 5", -10, 119, false, "-5", "-5", -5},
      {"minus zero stays as typed", -10, 119, false, "-0", "-0", 0},
      {"500 is held at the maximum", 0, 119, false, "500", "119", 119},
      {"a pasted 1.5 reads 1", 0, 119, true, "1.5", "1", 1},
      {"a point is refused at the keyboard", 0, 999, false, "1.5", "15", 15},
      {"a first digit below the minimum waits as typed, stored at the minimum", 10, 99, false, "1", "1", 10},
      {"40 typed key by key into 16..207", 16, 207, false, "40", "40", 40},
      {"a negative entry under a negative maximum waits too", -300, -20, false, "-5", "-5", -20},
      {"but one below a positive minimum goes to it", 5, 99, false, "-5", "5", 5},
      {"a pasted number past int reads the type's end, then the maximum", 0, 5000, true, "99999999999", "5000",
       5000},
      {"and the least int when negative", -5000, 5000, true, "-99999999999", "-5000", -5000},
  };
  for (const Case& c : cases) {
    Values v;
    // Starts from the minimum when that is positive, otherwise from 0.
    v.n = c.min > 0 ? c.min : 0;
    IntPage p(&v, c.min, c.max);
    if (!c.paste) {
      // Emptied first, so the typed keys make up the whole text and do not join the starting
      // value.
      SetDlgItemTextA(p.h, IDC_V_INT, "");
      Type(p.h, IDC_V_INT, c.input);
    } else {
      Paste(p.h, IDC_V_INT, c.input);
    }
    EXPECT_EQ(Text(p.h, IDC_V_INT), c.shown) << c.name;
    EXPECT_EQ(v.n, c.stored) << c.name;
  }
}

// "12" fits, and the 3 makes 123, which is replaced by "99". The caret must then stand at 2,
// behind the last digit; if it jumped to the front, the next key would land before the number.
TEST(EditValue, AClampedEntryKeepsTheCaretWhereItWas) {
  Values v;
  v.n = 10;
  IntPage p(&v, 10, 99);
  SetDlgItemTextA(p.h, IDC_V_INT, "");
  Type(p.h, IDC_V_INT, "123");
  EXPECT_EQ(Text(p.h, IDC_V_INT), "99");
  EXPECT_EQ(Caret(p.h, IDC_V_INT), 2u);
}

// 4 could still grow into 40, so it is left alone while typing. Losing the focus ends the wait and
// puts the minimum on screen.
TEST(EditValue, APartialEntryIsClampedOnLeaving) {
  Values v;
  v.n = 16;
  IntPage p(&v, 16, 207);
  SetDlgItemTextA(p.h, IDC_V_INT, "");
  Type(p.h, IDC_V_INT, "4");
  EXPECT_EQ(Text(p.h, IDC_V_INT), "4");
  KillFocus(p.h, IDC_V_INT);
  EXPECT_EQ(Text(p.h, IDC_V_INT), "16");
  EXPECT_EQ(v.n, 16);
}

// Two limits act in turn: 99999 is first held to 32767, the end of short, and then to the field's
// maximum of 100. Without the first, the number could wrap on its way into the short.
TEST(EditValue, ShortFieldAndSmallTypes) {
  struct Case {
    const char* name;
    short max;
    const char* pasted;
    const char* shown;
    short stored;
  } cases[] = {{"99999 reads the short's end", 32767, "99999", "32767", 32767},
               {"and shows a lower maximum", 100, "99999", "100", 100}};
  for (const Case& c : cases) {
    Values v;
    cValuesPage page;
    SetupGroups(&page.shorts, {{IDC_V_SHORT, &v.s, 0, c.max, 0, 1}});
    page.Create(0, 0);
    Paste(page.GetHwnd(), IDC_V_SHORT, c.pasted);
    EXPECT_EQ(Text(page.GetHwnd(), IDC_V_SHORT), c.shown) << c.name;
    EXPECT_EQ(v.s, c.stored) << c.name;
    page.Close(0);
  }
  Values v;
  cValuesPage page;
  SetupGroups(&page.chars, {{IDC_V_CHAR, &v.c, -128, 127, 0, 1}});
  SetupGroups(&page.uchars, {{IDC_V_UCHAR, &v.uc, 0, 255, 0, 1}});
  page.Create(0, 0);
  // Both numbers lie outside their 8-bit types and must stop at the end, -128 and 255, instead of
  // wrapping.
  Paste(page.GetHwnd(), IDC_V_CHAR, "-300");
  Paste(page.GetHwnd(), IDC_V_UCHAR, "300");
  EXPECT_EQ(v.c, -128);
  EXPECT_EQ(v.uc, 255);
  page.Close(0);
}

TEST(EditValue, ClearedFieldLeftShowsTheMinimumOrZero) {
  struct Case {
    int min, max;
    const char* shown;
    int stored;
  } cases[] = {{5, 50, "5", 5}, {-5, 50, "0", 0}};
  for (const Case& c : cases) {
    Values v;
    v.n = 20;
    IntPage p(&v, c.min, c.max);
    Paste(p.h, IDC_V_INT, "");
    EXPECT_EQ(Text(p.h, IDC_V_INT), "") << "an empty field stays empty while focused";
    KillFocus(p.h, IDC_V_INT);
    EXPECT_EQ(Text(p.h, IDC_V_INT), c.shown);
    p.page.ControlsToData();
    EXPECT_EQ(v.n, c.stored);
  }
}

TEST(EditValue, FullWidthInputBecomesDigits) {
  // Static, so the lambda below can read it without a capture and each step can swap the text the
  // reader delivers.
  static const char* s_result = nullptr;
  testing_support::cScopedHook<cEditValBase::ImeResultReader> ime(
      cEditValBase::SetImeResultReader, [](HWND, char* buf, int size) {
        // The reader hands over raw bytes with their count, cut to the buffer size and without a
        // terminator.
        int n = static_cast<int>(std::strlen(s_result));
        if (n > size) n = size;
        std::memcpy(buf, s_result, static_cast<size_t>(n));
        return n;
      });
  Values v;
  IntPage p(&v, -100, 999);
  HWND hEdit = GetDlgItem(p.h, IDC_V_INT);
  SetDlgItemTextA(p.h, IDC_V_INT, "");
  s_result = "１２Ａ";
  // The result 0 shows that the field handled the message itself; the full-width letter is dropped
  // and the digits arrive as plain ones.
  EXPECT_EQ(SendMessageA(hEdit, WM_IME_COMPOSITION, 0, GCS_RESULTSTR), 0);
  EXPECT_EQ(Text(p.h, IDC_V_INT), "12");
  SetDlgItemTextA(p.h, IDC_V_INT, "");
  s_result = "－３あ";
  SendMessageA(hEdit, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  EXPECT_EQ(Text(p.h, IDC_V_INT), "-3");
  EXPECT_EQ(v.n, -3);
}

// The step of 0.1 sets one decimal, so 1.0 shows as "1.0". Typing 1.26 stores 1.3 at once but
// leaves the text alone until the focus goes. Two spin steps then add 0.2 to reach 1.5.
TEST(EditValue, RealFieldKeepsTypingAndRoundsOnLeaving) {
  Values v;
  v.d = 1.0;
  cValuesPage page;
  SetupGroups(&page.reals, {{IDC_V_REAL, &v.d, 0.0, 100.0, IDC_V_REAL_SPIN, 0.1}});
  page.Create(0, 0);
  HWND h = page.GetHwnd();
  EXPECT_EQ(Text(h, IDC_V_REAL), "1.0");
  SetDlgItemTextA(h, IDC_V_REAL, "");
  Type(h, IDC_V_REAL, "1.26");
  EXPECT_EQ(Text(h, IDC_V_REAL), "1.26");
  EXPECT_DOUBLE_EQ(v.d, 1.3);
  KillFocus(h, IDC_V_REAL);
  EXPECT_EQ(Text(h, IDC_V_REAL), "1.3");
  Spin(h, IDC_V_REAL_SPIN, 2);
  EXPECT_EQ(Text(h, IDC_V_REAL), "1.5");
  page.Close(0);
}

// The new value is the old one plus delta times step, held to the range: 115 + 10 shows 119, and 3
// - 3 in 1..9 shows 1.
TEST(EditValue, SpinStepsAreHeldInsideTheRange) {
  struct Case {
    int value, step, delta, min, max;
    const char* shown;
  } cases[] = {{115, 10, 1, 0, 119, "119"}, {5, 10, -1, 0, 119, "0"}, {50, 10, 1, 0, 119, "60"}, {3, 1, -3, 1, 9, "1"}};
  for (const Case& c : cases) {
    Values v;
    v.n = c.value;
    IntPage p(&v, c.min, c.max, c.step);
    Spin(p.h, IDC_V_INT_SPIN, c.delta);
    EXPECT_EQ(Text(p.h, IDC_V_INT), c.shown) << c.value << "+" << c.delta;
    p.page.ControlsToData();
    EXPECT_EQ(std::to_string(v.n), c.shown);
  }
  // A notification from another control is not the field's.
  Values v;
  v.n = 5;
  IntPage p(&v, 0, 119, 10);
  Spin(p.h, IDC_V_SHORT_SPIN, 1);
  EXPECT_EQ(Text(p.h, IDC_V_INT), "5");
}

TEST(EditValue, AttachTakesOverTheStylesAndEnableReachesTheSpin) {
  Values v;
  IntPage p(&v, 0, 119);
  HWND hEdit = GetDlgItem(p.h, IDC_V_INT), hSpin = GetDlgItem(p.h, IDC_V_INT_SPIN);
  // ES_NUMBER would block the minus and the point at the keyboard, and UDS_SETBUDDYINT would let
  // the spin write its own number into the field, past the range and text rules.
  EXPECT_FALSE(GetWindowLongPtrA(hEdit, GWL_STYLE) & ES_NUMBER);
  EXPECT_FALSE(GetWindowLongPtrA(hSpin, GWL_STYLE) & UDS_SETBUDDYINT);
  // The property stores an untyped pointer, so the comparison is made with the address of the
  // cEditValBase part.
  EXPECT_EQ(GetPropA(hEdit, "CTRL_EDITVAL_CLASS"), static_cast<cEditValBase*>(&p.page.ints.At(0).m_Ctrl));
  int lo = -1, hi = -1;
  SendMessageA(hSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 119);
  ASSERT_NE(cValuesPage::EnableCtrl(p.page.ints, IDC_V_INT, 0), nullptr);
  EXPECT_FALSE(IsWindowEnabled(hEdit));
  EXPECT_FALSE(IsWindowEnabled(hSpin));
  cValuesPage::EnableCtrl(p.page.ints, IDC_V_INT, 1);
  EXPECT_TRUE(IsWindowEnabled(hEdit));
  EXPECT_TRUE(IsWindowEnabled(hSpin));
  // A range changed after attaching must reach the spin as well, or its limits would no longer
  // agree with the field's.
  p.page.ints.At(0).m_Ctrl.SetRange(-5, 5);
  SendMessageA(hSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(lo, -5);
  EXPECT_EQ(hi, 5);
}
