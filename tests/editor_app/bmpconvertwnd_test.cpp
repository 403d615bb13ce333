// The bitmap converter window through its real dialog procedure, and its colour search
// against the system's own.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "common/files.h"
#include "editor/app/bmpconvertresid.h"
#include "editor/app/bmpconvertwnd.h"
#include "editor/app/editorservices.h"
#include "editor/core/bmpconvert.h"
#include "common/win/mesbox.h"
#include "tests/support/test_support.h"
#include "tests/support/win/boxsight.h"
#include "tests/support/win/windriver.h"

namespace {

uint32_t ConvWinNext(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

// 256 entries of the test's own making, some repeated, so equal distances occur.
std::vector<BYTE> ConvWinTable() {
  std::vector<BYTE> t(1024);
  uint32_t s = 99;
  for (int i = 0; i < 256; ++i) {
    for (int k = 0; k < 3; ++k) t[4 * i + k] = static_cast<BYTE>(ConvWinNext(s));
    t[4 * i + 3] = static_cast<BYTE>(i);  // the reserved byte goes in as the entry's flags
  }
  for (int i = 200; i < 256; i += 7) std::memcpy(&t[4 * i], &t[4 * (i - 150)], 3);
  std::memset(&t[4 * 40], 0, 3);
  std::memset(&t[4 * 41], 0, 3);
  return t;
}

TEST(BmpConvertWinTest, SearchEqualsTheSystemsNearestIndex) {
  std::vector<BYTE> table = ConvWinTable();
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  std::memcpy(lp->palPalEntry, table.data(), 1024);  // the table's bytes as entries, unchanged
  HPALETTE hPal = CreatePalette(lp);
  ASSERT_NE(nullptr, hPal);
  std::vector<std::vector<BYTE>> colours;
  for (int i = 0; i < 256; ++i) colours.push_back({table[4 * i], table[4 * i + 1], table[4 * i + 2]});
  for (int b = 0; b < 256; b += 15)
    for (int g = 0; g < 256; g += 15)
      for (int r = 0; r < 256; r += 15)
        colours.push_back({static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r)});
  for (const auto& c : colours) {
    COLORREF ref = c[0] | (c[1] << 8) | (c[2] << 16);
    ASSERT_EQ(static_cast<int>(GetNearestPaletteIndex(hPal, ref)), NearestTableEntry(table.data(), 256, c.data()))
        << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
  }
  DeleteObject(hPal);
}

// A project folder as current folder with the two palettes, read as the project load
// reads them; the editor palette is the reference one, so converted files name reference
// entries.
class BmpConvertWndTest : public ::testing::Test {
 protected:
  BmpConvertWndTest() {
    for (int i = 0; i < 256; ++i) {
      m_table[4 * i] = static_cast<BYTE>(i);
      m_table[4 * i + 1] = static_cast<BYTE>(255 - i);
      m_table[4 * i + 2] = static_cast<BYTE>(i / 2);
    }
    MakeFolder("bmp");
    MakeFolder("bmp\\plt");
    MakeFolder("bmp\\convert");
    MakeFolder("pics");
    const BYTE row[4] = {1, 0, 0, 0};
    WriteWholeFile("bmp\\plt\\Palette2.bmp", MakeBmpFile(1, 1, 8, m_table, 256, row, 4));
    WriteWholeFile("bmp\\plt\\Palette.bmp", MakeBmpFile(1, 1, 8, m_table, 256, row, 4));
    EXPECT_TRUE(EditorServices().LoadColourPalettes("bmp\\plt\\Palette.bmp", "bmp\\plt\\Palette2.bmp"));
    m_cfg.SetDefault();
    m_cfg.m_bConvTransparent = 0;
  }

  // A one-pixel file whose colour 1 is reference entry n.
  std::string Picture(int n) {
    BYTE t[1024] = {};
    std::memcpy(t + 4, m_table + 4 * n, 4);
    const BYTE row[4] = {1, 0, 0, 0};
    return MakeBmpFile(1, 1, 8, t, 256, row, 4);
  }

  static int Pixel(const std::string& file) { return file.size() > 1078 ? static_cast<BYTE>(file[1078]) : -1; }

  std::string Full(const char* lpName) { return m_dir.Path() + "\\" + lpName; }

  static void Drop(HWND hDlg, const std::vector<std::string>& paths) {
    size_t n = sizeof(DROPFILES) + 1;
    for (const auto& p : paths) n += p.size() + 1;
    HGLOBAL h = GlobalAlloc(GHND, n);
    char* lp = static_cast<char*>(GlobalLock(h));
    DROPFILES* df = reinterpret_cast<DROPFILES*>(lp);
    df->pFiles = sizeof(DROPFILES);
    char* at = lp + sizeof(DROPFILES);
    for (const auto& p : paths) {
      std::memcpy(at, p.c_str(), p.size() + 1);
      at += p.size() + 1;
    }
    GlobalUnlock(h);
    SendMessageA(hDlg, WM_DROPFILES, reinterpret_cast<WPARAM>(h), 0);
  }

  static void Click(HWND hDlg, WORD wId) {
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(wId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, wId)));
  }

  static std::vector<std::string> Rows(HWND hDlg) {
    HWND hList = GetDlgItem(hDlg, IDC_BMPCONV_LIST);
    std::vector<std::string> rows;
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buf[MAX_PATH * 2] = "";
      SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
      rows.push_back(buf);
    }
    return rows;
  }

  int Run(const std::function<void(HWND, cBmpConvertWnd&)>& act) {
    cBmpConvertWnd wnd(nullptr, nullptr, m_cfg);
    bool bOpened = false;
    int n = windriver::RunModal(&wnd, [&](HWND h) { act(h, wnd); }, &bOpened);
    EXPECT_TRUE(bOpened);
    return n;
  }

  testing_support::InTempFolder m_dir;
  testing_support::ReportCapture m_capture;
  BYTE m_table[1024] = {};
  cEdEditConfig m_cfg;
};

TEST_F(BmpConvertWndTest, DroppedFilesAndFolders) {
  testing_support::WriteFile("pics\\b.bmp", Picture(100));
  testing_support::WriteFile("pics\\c.bmp", Picture(100));
  testing_support::WriteFile("pics\\note.txt", "x");
  testing_support::WriteFile("A.BMP", Picture(100));
  testing_support::WriteFile("d.bmp", Picture(100));
  Run([&](HWND h, cBmpConvertWnd& wnd) {
    // An upper-case extension is no bitmap when dropped as a file.
    Drop(h, {Full("A.BMP"), Full("d.bmp"), Full("pics\\c.bmp")});
    EXPECT_EQ((std::vector<std::string>{".\\d.bmp", ".\\pics\\c.bmp"}), std::vector<std::string>(wnd.Files().begin(), wnd.Files().end()));
    // The folder adds what is not listed yet, once, however often it is dropped.
    Drop(h, {Full("pics")});
    Drop(h, {Full("pics"), Full("d.bmp")});
    cStringVector files = wnd.Files();
    std::sort(files.begin() + 2, files.end());
    EXPECT_EQ((std::vector<std::string>{".\\d.bmp", ".\\pics\\c.bmp", ".\\pics\\b.bmp"}), std::vector<std::string>(files.begin(), files.end()));
    std::vector<std::string> rows = Rows(h);
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(".\\d.bmp", rows[0]);
    Click(h, IDC_BMPCONV_CLEAR);
    EXPECT_TRUE(wnd.Files().empty());
    EXPECT_EQ(1u, Rows(h).size());  // the end row alone
  });
  EXPECT_TRUE(m_capture.Boxes().empty());
}

// A dropped path longer than a path buffer is taken whole: cut to fit, "x...x.bmpx.bmp"
// would name "x...x.bmp", another file, which the run would then overwrite.
TEST_F(BmpConvertWndTest, ALongDroppedPathIsNeverCutIntoAnotherFilesName) {
  const std::string folder = Full("pics") + "\\";
  ASSERT_LT(folder.size() + 4, static_cast<size_t>(MAX_PATH - 1));
  const std::string cut = folder + std::string(MAX_PATH - 1 - folder.size() - 4, 'x') + ".bmp";
  ASSERT_EQ(cut.size(), static_cast<size_t>(MAX_PATH - 1));
  const std::string dropped = cut + "x.bmp";
  Run([&](HWND h, cBmpConvertWnd& wnd) {
    Drop(h, {dropped});
    const std::vector<std::string> files(wnd.Files().begin(), wnd.Files().end());
    const std::string cutName = cut.substr(folder.size());
    for (const std::string& f : files)
      EXPECT_FALSE(f.size() >= cutName.size() && f.compare(f.size() - cutName.size(), cutName.size(), cutName) == 0)
          << f;
    EXPECT_EQ(files, (std::vector<std::string>{".\\pics\\" + dropped.substr(folder.size())}));
  });
}

// The rows change outside any command: the whole window is painted afresh, not only the
// rows the list box itself marks.
TEST_F(BmpConvertWndTest, ADropRepaintsTheWindow) {
  testing_support::WriteFile("d.bmp", Picture(100));
  Run([&](HWND h, cBmpConvertWnd&) {
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
    RECT r = {};
    ASSERT_FALSE(GetUpdateRect(h, &r, FALSE));
    Drop(h, {Full("d.bmp")});
    EXPECT_TRUE(GetUpdateRect(h, &r, FALSE));
  });
}

TEST_F(BmpConvertWndTest, RunsOverwriteInPlaceOrWriteToTheFolder) {
  testing_support::WriteFile("pics\\b.bmp", Picture(100));
  testing_support::WriteFile("pics\\c.bmp", Picture(0));
  // The colour tables are those the project load read: their files are not read again.
  ASSERT_TRUE(RemoveFile("bmp\\plt\\Palette.bmp"));
  ASSERT_TRUE(RemoveFile("bmp\\plt\\Palette2.bmp"));
  Run([&](HWND h, cBmpConvertWnd&) {
    // An empty list does nothing at all.
    Click(h, IDC_BMPCONV_RUN);
    EXPECT_TRUE(m_capture.Boxes().empty());
    Drop(h, {Full("pics")});
    Click(h, IDC_BMPCONV_RUN);
  });
  EXPECT_EQ(100, Pixel(testing_support::ReadFile("bmp\\convert\\b.bmp")));
  EXPECT_EQ(52, Pixel(testing_support::ReadFile("bmp\\convert\\c.bmp")));
  EXPECT_EQ(Picture(100), testing_support::ReadFile("pics\\b.bmp"));  // the input as it was
  EXPECT_EQ((std::vector<std::string>{"変換完了！|変換完了"}), m_capture.Boxes());

  // The overwrite check is kept in the configuration at once and greys the folder.
  Run([&](HWND h, cBmpConvertWnd&) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_BMPCONV_FOLDER)));
    SendDlgItemMessageA(h, IDC_BMPCONV_OVERWRITE, BM_SETCHECK, BST_CHECKED, 0);
    Click(h, IDC_BMPCONV_OVERWRITE);
    EXPECT_EQ(1, m_cfg.m_bConvOverwrite);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_BMPCONV_FOLDER)));
    Drop(h, {Full("pics\\b.bmp")});
    Click(h, IDC_BMPCONV_RUN);
  });
  EXPECT_EQ(100, Pixel(testing_support::ReadFile("pics\\b.bmp")));
}

TEST_F(BmpConvertWndTest, AnAllFailedRunStillSaysDone) {
  testing_support::WriteFile("pics\\b.bmp", "not a bitmap");
  m_cfg.m_strConvOutput.Set("nofolder");
  Run([&](HWND h, cBmpConvertWnd&) {
    Drop(h, {Full("pics\\b.bmp")});
    Click(h, IDC_BMPCONV_RUN);
  });
  EXPECT_EQ((std::vector<std::string>{"エラー|.\\pics\\b.bmp のロードに失敗！", "変換完了！|変換完了"}), m_capture.Boxes());
}

// The box that ends a run, shown for real from the run button's command and read back
// from the screen while it is open.
TEST_F(BmpConvertWndTest, TheDoneBoxShowsItsText) {
  testing_support::WriteFile("pics\\b.bmp", Picture(100));
  boxsight::cBoxSight sight("変換完了！");
  Run([&](HWND h, cBmpConvertWnd&) {
    Drop(h, {Full("pics\\b.bmp")});
    Click(h, IDC_BMPCONV_RUN);
  });
  ASSERT_EQ(1u, sight.Seen().size());
  EXPECT_EQ("変換完了", sight.Seen()[0].text);
  EXPECT_TRUE(sight.Seen()[0].Readable()) << "ink " << sight.Seen()[0].nInk << ", paper " << sight.Seen()[0].nPaper;
}

// The reading tells a box that has not painted from one that has: read as it is activated,
// before its first paint, the same box shows no text.
TEST_F(BmpConvertWndTest, ABoxReadBeforeItPaintsShowsNoText) {
  boxsight::cBoxSight sight("変換完了！", true);
  MesBox(nullptr, "変換完了", "変換完了！", MB_OK);
  ASSERT_EQ(1u, sight.Seen().size());
  EXPECT_FALSE(sight.Seen()[0].Readable()) << "ink " << sight.Seen()[0].nInk << ", paper " << sight.Seen()[0].nPaper;
}

TEST_F(BmpConvertWndTest, SettingsGoStraightIntoTheConfiguration) {
  Run([&](HWND h, cBmpConvertWnd&) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_BMPCONV_TRANS_COLOUR)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_BMPCONV_LINE_FROM)));
    SendDlgItemMessageA(h, IDC_BMPCONV_LINE, BM_SETCHECK, BST_CHECKED, 0);
    Click(h, IDC_BMPCONV_LINE);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_BMPCONV_LINE_FROM)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_BMPCONV_LINE_TO)));
    SetDlgItemTextA(h, IDC_BMPCONV_LINE_TO, "12");
    SetDlgItemTextA(h, IDC_BMPCONV_FOLDER, "bmp\\out");
  });
  EXPECT_EQ(1, m_cfg.m_bConvLineColour);
  EXPECT_EQ(12, m_cfg.m_nConvLineTo);
  EXPECT_STREQ("bmp\\out", m_cfg.m_strConvOutput.GetStr());
}

}  // namespace

namespace {

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT set to
// the BMP to write, for the documentation's picture of the converter with two files.
TEST_F(BmpConvertWndTest, DISABLED_Screenshot) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  testing_support::WriteFile("pics\\title.bmp", Picture(100));
  testing_support::WriteFile("pics\\enemy.bmp", Picture(100));
  m_cfg.m_bConvTransparent = 1;
  Run([&](HWND h, cBmpConvertWnd&) {
    Drop(h, {Full("pics\\title.bmp"), Full("pics\\enemy.bmp")});
    SetWindowPos(h, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    for (int i = 0; i < 10; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      Sleep(50);
    }
    EXPECT_TRUE(windriver::SaveWindowBmp(h, path));
  });
}

}  // namespace
