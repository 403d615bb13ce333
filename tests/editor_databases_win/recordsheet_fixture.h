// A project folder with data\, a record and a settings sheet opened over it, for the
// sheets that edit a project record in place and save it on OK or Apply.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

template <class TSheet, class TRecord>
class cRecordSheetTest : public ::testing::Test {
 protected:
  enum { APPLY_BUTTON = 0x3021 };

  void SetUp() override {
    std::filesystem::create_directory("data");
    rec.SetDefault();
  }
  void TearDown() override {
    if (holder) {
      holder->DestroyWindow();
      delete holder;
    }
  }
  void Open() {
    TSheet* s = new TSheet(nullptr, &list, rec, &holder, [this] { ++closed; });
    holder = s;
    sheet = s;
    s->Create();
    ASSERT_NE(s->GetHwnd(), nullptr);
    hSheet = s->GetHwnd();
    Pump();
  }
  // A message in the queue lets the window list find a sheet that has ended.
  void Pump() {
    if (hSheet) PostMessageA(hSheet, WM_NULL, 0, 0);
    windriver::PumpThrough(list);
  }
  void Press(int nButton) {
    SendMessageA(hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    Pump();
  }
  // Closed by OK, Cancel or the close box: the window list deleted it.
  bool Ended() { return holder == nullptr; }
  int ApplyEnabled() { return IsWindowEnabled(GetDlgItem(hSheet, APPLY_BUTTON)) != 0; }

  testing_support::InTempFolder folder;
  cWindowList list;
  TRecord rec;
  cPropertySheet* holder = nullptr;
  TSheet* sheet = nullptr;
  HWND hSheet = nullptr;
  int closed = 0;
};
