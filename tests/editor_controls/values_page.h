// A test page whose binding tables a test fills before opening it.
#pragma once

#include <cstdint>

#include "common/win/bitmapctrl.h"
#include "common/win/buttonctrl.h"
#include "common/win/dialogbase.h"
#include "common/win/resid.h"
#include "common/win/textedit.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/slider.h"
#include "tests/editor_controls/test_ids.h"

// A page of edit values whose binding tables the test fills before opening it.
class cValuesPage : public cDlgBase<cValuesPage> {
 public:
  cValuesPage() : cDlgBase(IDD_TEST_VALUES, nullptr, 0, nullptr) {}
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    // The base class goes first, then the groups are added from tables that must already be
    // filled. Groups a test leaves alone are added empty.
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrls(ints);
    AddCtrls(shorts);
    AddCtrls(reals);
    AddCtrls(chars);
    AddCtrls(uchars);
    AddCtrls(combos);
    AddCtrls(wideCombos);
    AddCtrls(checks);
    AddCtrls(buttons);
    AddCtrls(texts);
    AddCtrls(bitmaps);
    AddCtrls(sliders);
    // Set last, so the page counts as initialised only once all its groups are added.
    m_bInitialised = 1;
  }
  // The command is first offered to AcceptCommand and then to the base class. Control contents are
  // copied to the bound variables only if GetControlCommand recognises the command.
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    if (GetControlCommand(wParam)) ControlsToData();
  }
  // One group per value type, as each control writes through a pointer of that type. The variables
  // belong to the test and must outlive the page.
  cCtrlGroupVector<cEditValCtrl<int>> ints;
  cCtrlGroupVector<cEditValCtrl<short>> shorts;
  cCtrlGroupVector<cEditValCtrl<double>> reals;
  cCtrlGroupVector<cEditValCtrl<int8_t>> chars;
  cCtrlGroupVector<cEditValCtrl<uint8_t>> uchars;
  cCtrlGroupVector<cComboCtrl<int8_t>> combos;
  cCtrlGroupVector<cComboCtrl<int>> wideCombos;
  cCtrlGroupVector<cCheckCtrl<int>> checks;
  cCtrlGroupVector<cButtonCtrl> buttons;
  cCtrlGroupVector<CTRL_TEXT_CLASS> texts;
  cCtrlGroupVector<cBitmapCtrl> bitmaps;
  cCtrlGroupVector<cSliderCtrl> sliders;
};
