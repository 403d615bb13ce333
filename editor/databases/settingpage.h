// What the settings sheets (project options, system settings) share: their pages'
// first showing, enables and Apply, the save of their record, their opening.
#pragma once

#include <functional>
#include <new>
#include <utility>

#include "common/safewrite.h"
#include "common/win/dialogbase.h"
#include "common/win/mesbox.h"
#include "common/win/propsheet.h"
#include "editor/core/settingrules.h"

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

// Each control of the list enabled or not, found by its id on the page.
void ApplySettingEnables(HWND hPage, const CTRLENABLES& list);
// Apply lit for a change on the page.
void SettingPageChanged(DLG_CLASS* lpPage, HWND hPage);
// bSaved as it stands, after a box naming the file when it is 0.
int SettingSaved(int bSaved, const char* lpPath);
// The sheet the holder still has, ended.
void EndHeldSheet(cPropertySheet*& holder);

// Every page's controls into rec, then rec to lpPath; 0 (after a box naming the file)
// when it was not written.
template <class TPages, class TRec>
int SaveSettingPages(const TPages& pages, TRec& rec, const char* lpPath) {
  for (int i = 0; i < pages.Size(); ++i) pages.At(i)->ControlsToData();
  return SettingSaved(SaveSafely(rec, lpPath), lpPath);
}

// A new sheet over rec in the holder, in the place of any it still has; the
// out-of-memory exit when it cannot be made.
template <class TSheet, class TRec>
void OpenSettingSheet(DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet*& holder, TRec& rec,
                      std::function<void()> onClosed) {
  EndHeldSheet(holder);
  TSheet* sheet = new (std::nothrow) TSheet(lpParent, lpList, rec, &holder, std::move(onClosed));
  if (!sheet) {
    OutOfMemoryExit();
    return;
  }
  holder = sheet;
  sheet->Create();
}
