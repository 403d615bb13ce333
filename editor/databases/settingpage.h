// What the pages of the settings sheets (project options, system settings) do on
// their first showing.
#pragma once

#include "common/win/dialogbase.h"

// A settings page hides its template's placeholder picture, binds its groups, shows
// its record and applies its enable rules, and only then counts as initialised, so
// the notices the filling sends light no Apply. TPage names its groups in
// AddPageCtrls() and has EnableRules().
template <class TPage>
class cSettingPage : public cDlgBase<TPage> {
 public:
  cSettingPage(WORD wTemplateId, WORD wPictureId, DLG_CLASS* lpParent, cWindowList* lpList)
      : cDlgBase<TPage>(wTemplateId, lpParent, 2, lpList), m_wPictureId(wPictureId) {}

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(this->m_hWnd, m_wPictureId), SW_HIDE);
    TPage* self = static_cast<TPage*>(this);
    self->AddPageCtrls();
    this->DataToControls();
    self->EnableRules();
    m_bInitialised = 1;
  }

  int IsInitialised() const { return m_bInitialised; }

 protected:
  int m_bInitialised = 0;

 private:
  WORD m_wPictureId;
};
