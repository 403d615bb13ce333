/*
 * Drives the new-stage dialog against a fake target that turns each step of stage work into a
 * string, so the steps and their order can be compared with no project or stage behind them. A
 * Choices object holds the values the dialog opens with and takes back what OK stores. RunDialog
 * runs the dialog modal while a lambda works its controls, then the tests check the result, the
 * choices, the recorded calls and, through a ReportCapture, the boxes. The fake's flags decide
 * whether a stage counts as open and whether the template and the palette file can be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/editor_app/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {
using driver::ChoosePalette;
using driver::Click;
using driver::SetText;

// Records the stage work the dialog asks for.
class cFakeTarget : public cNewStageTarget {
 public:
  // Not recorded, like the two browse methods, so the call lists hold only steps that do something
  // to a stage or the progress window.
  int IsStageOpen() override { return bStageOpen; }
  void ShowProgress(const char* t, const char* c) override { calls.push_back(std::string("progress:") + t + "|" + c); }
  void CloseProgress() override { calls.push_back("close-progress"); }
  void ResetUndo() override { calls.push_back("reset-undo"); }
  // Recorded before the answer is given, so a load that fails is in the list as well.
  int LoadTemplate(const char* p) override {
    calls.push_back(std::string("load:") + p);
    return bTemplateFound;
  }
  void InitDefault() override { calls.push_back("default"); }
  int ReadPaletteFile(const char* f) override {
    calls.push_back(std::string("read-palette:") + f);
    return bPaletteRead;
  }
  // The source number and the file are both recorded: the common palette with no file chosen gives
  // "palette:2:".
  int ApplyPalette(int n, const char* f) override {
    calls.push_back("palette:" + std::to_string(n) + ":" + f);
    return 1;
  }
  void Adjust() override { calls.push_back("adjust"); }
  void Finish() override { calls.push_back("finish"); }
  // Stands in for the file dialog: it fills in a fixed path and returns 1, as if the user had
  // chosen a file.
  int BrowseTemplate(cString* p) override {
    *p = "data\\stg4\\stage.stg4_543";
    return 1;
  }
  int BrowsePaletteFile(cString* p) override {
    *p = "data\\plt4\\a.plt4";
    return 1;
  }
  // Set by a test before the run. A nonzero bStageOpen brings the confirmation; a zero in either
  // of the others makes that read fail.
  int bStageOpen = 0, bTemplateFound = 1, bPaletteRead = 1;
  std::vector<std::string> calls;
};

// Owns the values behind the pointers that Get hands out, so it has to outlive the dialog.
struct Choices {
  cString base, paletteFile;
  int palette = 0;
  NEWSTAGECHOICES Get() { return {&base, &palette, &paletteFile}; }
};

// Runs the dialog modal on the fake target; act works its controls once it is open.
int RunDialog(Choices* c, cFakeTarget* t, const std::function<void(HWND)>& act) {
  int result = driver::RunDialog(c->Get(), t, act);
  EXPECT_NE(driver::g_hSeen, nullptr) << "the dialog never opened";
  return result;
}
}  // namespace

TEST(NewStageDialog, OpensWithThePreviousChoices) {
  Choices c;
  c.base = "data\\stg4\\old.stg4_543";
  c.palette = NEWSTAGE_PALETTE_FILE;
  c.paletteFile = "x.plt4";
  cFakeTarget t;
  std::string base, file;
  // The -1 values cannot come from an enabled check or a count, so a lambda that never ran does
  // not look like a result.
  int sel = -1, fileEnabled = -1, browseEnabled = -1, count = 0;
  std::vector<int> enabledBySource;
  RunDialog(&c, &t, [&](HWND h) {
    char buf[300];
    GetDlgItemTextA(h, IDC_NEWSTAGE_BASE, buf, sizeof buf);
    base = buf;
    GetDlgItemTextA(h, IDC_NEWSTAGE_PALETTE_FILE, buf, sizeof buf);
    file = buf;
    HWND hCombo = GetDlgItem(h, IDC_NEWSTAGE_PALETTE);
    sel = static_cast<int>(SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
    count = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    fileEnabled = IsWindowEnabled(GetDlgItem(h, IDC_NEWSTAGE_PALETTE_FILE));
    browseEnabled = IsWindowEnabled(GetDlgItem(h, IDC_NEWSTAGE_PALETTE_BROWSE));
    // The palette file and its button follow the source on every change.
    for (int n : {0, 1, 2, 3}) {
      ChoosePalette(h, n);
      // IsWindowEnabled promises only a nonzero value, so it is turned into 0 or 1 for the
      // comparison.
      enabledBySource.push_back(IsWindowEnabled(GetDlgItem(h, IDC_NEWSTAGE_PALETTE_FILE)) ? 1 : 0);
    }
    // These changes are made only to be cancelled; the last two checks show that they do not reach
    // the choices.
    ChoosePalette(h, NEWSTAGE_PALETTE_EMPTY);
    SetText(h, IDC_NEWSTAGE_BASE, "data\\stg4\\other.stg4_543");
    Click(h, IDC_CANCEL);
  });
  EXPECT_EQ(base, "data\\stg4\\old.stg4_543");
  EXPECT_EQ(file, "x.plt4");
  EXPECT_EQ(sel, 3);
  EXPECT_EQ(count, 4);
  EXPECT_TRUE(fileEnabled);
  EXPECT_TRUE(browseEnabled);
  EXPECT_EQ(enabledBySource, (std::vector<int>{0, 0, 0, 1}));
  EXPECT_TRUE(t.calls.empty());  // cancelled: nothing made
  // Nor is anything chosen kept: the choices are stored by OK.
  EXPECT_EQ(c.palette, NEWSTAGE_PALETTE_FILE);
  EXPECT_STREQ(c.base.GetStr(), "data\\stg4\\old.stg4_543");
}

TEST(NewStageDialog, CreatesFromATemplateStage) {
  testing_support::ReportCapture capture;
  Choices c;
  cFakeTarget t;
  int result = RunDialog(&c, &t, [](HWND h) {
    // The fake's path goes into the edit box, and from there OK stores it in the choices and
    // passes it to the load.
    Click(h, IDC_NEWSTAGE_BASE_BROWSE);
    ChoosePalette(h, NEWSTAGE_PALETTE_COMMON);
    Click(h, IDC_OK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(c.base.GetStr(), "data\\stg4\\stage.stg4_543");
  EXPECT_EQ(c.palette, NEWSTAGE_PALETTE_COMMON);
  // The order matters: undo is reset only once the template is loaded, the palette is in place
  // before the adjustment, and the progress window closes last.
  EXPECT_EQ(t.calls, (std::vector<std::string>{"progress:ステージを作成しています...|ステージの新規作成",
                                               "load:data\\stg4\\stage.stg4_543", "reset-undo", "palette:2:",
                                               "adjust", "finish", "close-progress"}));
  EXPECT_TRUE(capture.Boxes().empty());
}

TEST(NewStageDialog, CreatesFromDefaultsAndAsksBeforeReplacingAStage) {
  testing_support::ReportCapture capture;
  Choices c;
  c.base = "old";
  cFakeTarget t;
  // Makes the dialog ask before it does anything, even before it shows the progress window.
  t.bStageOpen = 1;
  int result = RunDialog(&c, &t, [](HWND h) {
    SetText(h, IDC_NEWSTAGE_BASE, "");
    ChoosePalette(h, NEWSTAGE_PALETTE_TEMPLATE);
    Click(h, IDC_OK);
  });
  // The recording box answers OK, not Yes: the current stage is kept.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(capture.Boxes(), (std::vector<std::string>{"新規作成の確認|現在のステージは破棄されます。\n新規作成しますか？\n"}));
  EXPECT_TRUE(t.calls.empty());

  // Takes over from the capture's box to answer Yes; the earlier hook is put back after the run.
  MessageBoxHook old = SetMessageBoxHook([](const char*, const char*, unsigned) { return IDYES; });
  result = RunDialog(&c, &t, [](HWND h) {
    SetText(h, IDC_NEWSTAGE_BASE, "");
    Click(h, IDC_OK);
  });
  SetMessageBoxHook(old);
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(c.base.GetStr(), "");
  // No palette step is asked for, as the new stage keeps the palette it was made with.
  EXPECT_EQ(t.calls, (std::vector<std::string>{"progress:ステージを作成しています...|ステージの新規作成", "default",
                                               "reset-undo", "adjust", "finish", "close-progress"}));
}

TEST(NewStageDialog, MissingFilesEndWithZero) {
  testing_support::ReportCapture capture;
  testing_support::TempDir dir;
  Choices c;
  c.base = "none.stg4_1";
  c.palette = NEWSTAGE_PALETTE_FILE;
  c.paletteFile = dir.File("missing.plt4").c_str();
  cFakeTarget t;
  // Both files are missing, but only the palette file is reported: its check fails before the
  // template is loaded, so the calls are just the progress window opening and closing.
  EXPECT_EQ(RunDialog(&c, &t, [](HWND h) { Click(h, IDC_OK); }), 0);
  // The palette file is checked before the stage is touched.
  EXPECT_EQ(t.calls.size(), 2u);
  EXPECT_EQ(t.calls.back(), "close-progress");
  ASSERT_EQ(capture.Boxes().size(), 1u);
  EXPECT_EQ(capture.Boxes()[0], "エラー|ステージパレットファイル " + dir.File("missing.plt4") + " が見つかりません！");

  std::string plt = dir.File("p.plt4");
  // Now the palette file exists and the fake reads it without complaint, so the run gets as far as
  // the template, which fails.
  testing_support::WriteFile(plt, "x");
  c.paletteFile = plt.c_str();
  t.calls.clear();
  t.bTemplateFound = 0;
  EXPECT_EQ(RunDialog(&c, &t, [](HWND h) { Click(h, IDC_OK); }), 0);
  EXPECT_EQ(t.calls.back(), "close-progress");
  EXPECT_EQ(capture.Boxes().back(), "エラー|ステージファイル none.stg4_1 が見つかりません！");
  // The open stage's undo history stays with it.
  EXPECT_EQ(std::count(t.calls.begin(), t.calls.end(), "reset-undo"), 0);

  // A palette file that exists but cannot be read is read before the stage is touched:
  // a box, and the open stage stays.
  t.calls.clear();
  t.bTemplateFound = 1;
  t.bPaletteRead = 0;
  EXPECT_EQ(RunDialog(&c, &t, [&](HWND h) { Click(h, IDC_OK); }), 0);
  // The first entry is compared with itself, as only the rest matters: the palette file was read,
  // and neither a load nor an undo reset followed.
  EXPECT_EQ(t.calls, (std::vector<std::string>{t.calls[0], "read-palette:" + plt, "close-progress"}));
  EXPECT_EQ(capture.Boxes().back(), "エラー|ステージパレットファイル " + plt + " の読み込みに失敗しました！");
  EXPECT_EQ(capture.CloseCalls(), 0);
}
