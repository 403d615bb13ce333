// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT_DIR set
// to a folder, for the documentation's pictures of the key-condition dialog, the
// condition chooser and the seven condition kind pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/behaviour/keycond.h"
#include "editor/behaviour/keycondresid.h"
#include "tests/editor_behaviour_win/condrun.h"

TEST(CondScreenshot, DISABLED_KeyConditionChooserAndKindPages) {
  ASSERT_NE(std::getenv("KORVANE_SHOT_DIR"), nullptr);
  cEdKeyCond key;
  key.m_sPressMin = 1;
  key.m_sPressMax = 5;
  key.m_vKeys.At(1) = 1;
  key.m_vKeys.At(11) = 1;
  KEYCONDREF ref;
  ref.lpKeyCond = &key;
  cKeyCondDlg keyDlg(IDD_KEYCOND, nullptr, 1, ref, nullptr, nullptr, 0);
  bool saved = false;
  windriver::RunModal(&keyDlg, [&](HWND h) { saved = windriver::Shoot(h, "keycond.bmp"); });
  EXPECT_TRUE(saved);

  condtest::cOpenEditor editor(ACTIVE_EDITOR_CHARA);
  cEdCond chooser;
  saved = false;
  condtest::RunCond(&chooser, 1, 1, 0, [&](HWND h) { saved = windriver::Shoot(h, "cond_select.bmp"); }, nullptr);
  EXPECT_TRUE(saved);
  const char* const names[] = {"", "cond_common_var", "cond_stage_var", "cond_chara_var", "cond_status",
                               "cond_status2", "cond_status3", "cond_distance"};
  for (int kind = 1; kind < COND_KINDS; ++kind) {
    cEdCond cond;
    saved = false;
    const WORD button = static_cast<WORD>(IDC_COND_KIND1 + kind - 1);
    condtest::RunCond(&cond, 1, 1, kind, [button](HWND h) { windriver::Click(h, button); }, [&](HWND h) {
      saved = windriver::Shoot(h, std::string(names[kind]) + ".bmp");
      windriver::Click(h, IDC_CANCEL);
    });
    EXPECT_TRUE(saved) << kind;
  }
}
