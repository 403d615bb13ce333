// The stage settings sheet opened on a scratch stage in a scratch folder, the way the
// stage window opens it, with what a test watches: the close callback, the boxes,
// the free memory the page plans with and the stage resizer.
#pragma once

#include <windows.h>
#include <prsht.h>

#include <string>

#include "common/win/windowlist.h"
#include "editor/app/stagesettingwnd.h"
#include "editor/core/undohistory.h"
#include "model/editconfig.h"
#include "model/stage_document.h"
#include "tests/support/test_support.h"

namespace stagesheet {

inline unsigned long long& FreeBytes() {
  static unsigned long long n = 8ULL << 30;
  return n;
}
inline unsigned long long FreeBytesSource() { return FreeBytes(); }

class SheetTest : public ::testing::Test {
 protected:
  SheetTest() : m_oldFree(SetFreeMemorySource(FreeBytesSource)) {
    FreeBytes() = 8ULL << 30;
    CreateDirectoryA("e_data", nullptr);
    m_stage.Init();
  }
  ~SheetTest() override {
    Close();
    SetFreeMemorySource(m_oldFree);
  }

  // The sheet open on the basic page; its window.
  HWND Open() {
    m_sheet = new cStageSettingWnd(nullptr, &m_windows, &m_slot, m_stage, m_cfg, "e_data\\EditConfig.dat",
                                   [this] { ++m_nClosed; });
    m_slot = m_sheet;
    m_sheet->Show();
    return m_sheet->GetHwnd();
  }
  // The sheet's window gone, as the window list ends it after OK or Cancel.
  void Close() {
    if (!m_slot) return;
    m_sheet->DestroyWindow();
    delete m_sheet;
    m_slot = nullptr;
    m_sheet = nullptr;
  }
  HWND Page(int n) {
    SendMessageA(m_sheet->GetHwnd(), PSM_SETCURSEL, static_cast<WPARAM>(n), 0);
    return reinterpret_cast<HWND>(SendMessageA(m_sheet->GetHwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  void PressApply() { SendMessageA(m_sheet->GetHwnd(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0); }
  bool ApplyEnabled() { return IsWindowEnabled(GetDlgItem(m_sheet->GetHwnd(), 0x3021)) != 0; }

  testing_support::InTempFolder m_dir;
  testing_support::ReportCapture m_capture;
  FREEMEMORYSOURCE m_oldFree;
  cWindowList m_windows;
  cPropertySheet* m_slot = nullptr;
  cStageSettingWnd* m_sheet = nullptr;
  cEdStage m_stage;
  cEdEditConfig m_cfg;
  int m_nClosed = 0;
};

}  // namespace stagesheet
