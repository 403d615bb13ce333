// A trackbar bound to an int, with an optional read-only partner edit that shows the
// trackbar's value.
#pragma once

#include <windows.h>

#include "common/win/ctrl.h"
#include "editor/controls/editval.h"

enum { CTRL_KIND_SLIDER = 10 };

struct SLIDERSETUP {
  WORD wId;
  int* lpValue;
  int nMin, nMax;
  int nPage, nLine;
  WORD wEditId;  // 0: no partner edit
  void Set(WORD id, int* value, int min, int max, int page, int line, WORD editId) {
    wId = id;
    lpValue = value;
    nMin = min;
    nMax = max;
    nPage = page;
    nLine = line;
    wEditId = editId;
  }
};

class cSliderCtrl : public CTRL_CLASS {
 public:
  typedef SLIDERSETUP SETUP;
  cSliderCtrl();
  void Attach(DLG_CLASS* lpOwner, const SLIDERSETUP* lpSetup);
  // The trackbar at the value, and the partner edit showing it within its limits.
  void SetValue(int nValue);

  void Enable(int bEnable) override;
  void DataToCtrl() override;
  void CtrlToData() override;
  // A scroll message of its own trackbar: the new position in the partner edit.
  int OnScroll(WPARAM wParam, LPARAM lParam) override;

 private:
  int* m_lpValue;
  int m_nMin, m_nMax, m_nPage, m_nLine;
  int m_nDecimals;
  cEditValCtrl<int> m_partner;
};
