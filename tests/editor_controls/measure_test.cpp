#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/editor_controls/list_page.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {
// Milliseconds per keystroke in the display-time field of a shown page over n shown
// elements: each keystroke stores the buffer and rebuilds every row.
double MsPerKeystroke(int nShown, int nKeys, std::string* lpLastRow) {
  cCheckedVector<cEdAnimeFrame> src;
  for (int i = 0; i <= nShown; ++i) src.push_back(Frame(i % 300, 1));
  cFramePage page(DatabaseListSettings, &src);
  page.Create(0, 1);
  HWND h = page.GetHwnd();
  SelectRows(h, IDC_L_LIST, {nShown / 2}, nShown / 2);
  HWND hTime = GetDlgItem(h, IDC_L_TIME);
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  // Keystrokes at the end of the text: a digit, then a backspace, and so on.
  for (int i = 0; i < nKeys; ++i) {
    SendMessageA(hTime, EM_SETSEL, 100, 100);
    SendMessageA(hTime, WM_CHAR, i % 2 ? '\b' : '7', 1);
    UpdateWindow(h);
  }
  QueryPerformanceCounter(&t1);
  *lpLastRow = Rows(h, IDC_L_LIST)[static_cast<size_t>(nShown / 2)];
  page.Close(0);
  return 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart) / nKeys;
}
}  // namespace

// The figure for the closing note: a numbered database list of 999 elements against one of 9.
TEST(ListMeasure, StoreBufferPerKeystrokeOn999Rows) {
  std::string row999, row9;
  double big = MsPerKeystroke(999, 21, &row999);
  double small = MsPerKeystroke(9, 21, &row9);
  std::printf("StoreBuffer per keystroke: 999 rows %.2f ms, 9 rows %.2f ms, ratio %.1f\n", big, small, big / small);
  RecordProperty("ms_per_keystroke_999", std::to_string(big));
  RecordProperty("ms_per_keystroke_9", std::to_string(small));
  // Each keystroke reached its element: the last one, a digit, made the time 17.
  EXPECT_EQ(row999, "500 200-17");
  EXPECT_EQ(row9, "5 5-17");
}
