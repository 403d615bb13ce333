// Pages 4 to 6 of the database window: bitmap effects with their frame list, and the
// character and screen effects whose five parameters follow the chosen kind.
#pragma once

#include <cstdint>

#include "common/win/bitmapctrl.h"
#include "editor/controls/editval.h"
#include "editor/core/effectkind.h"
#include "editor/databases/dbpage.h"
#include "editor/databases/effectframedlg.h"
#include "model/database_effect.h"

class cEffectPage : public cDatabasePage<cEffectPage, cEdEffect> {
 public:
  cEffectPage(cCheckedVector<cEdEffect>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList);

  void AttachPageCtrls();
  void OpenPage();
  int OnPageCommand(WORD wId, WORD wCode, WPARAM wParam);
  void UpdatePage();

  cRecordListCtrl<cEdEffectFrame>& Frames() { return m_frames.m_Ctrl; }
  // The open frame dialog, while one runs.
  cEffectFrameDlg* FrameDlg() const { return m_lpFrameDlg; }

 protected:
  void OnContextMenu(HWND hFrom, LPARAM lParam) override;

 private:
  cCtrlGroup<cRecordListCtrl<cEdEffectFrame>> m_frames;
  cCtrlGroupVector<cEditValCtrl<int>> m_values;
  cEffectFrameDlg* m_lpFrameDlg = nullptr;
};

// What the character-effect and screen-effect pages share: the kind combo, the note,
// the five parameters and the kind update.
template <class TPage, class T>
class cKindEffectPage : public cDatabasePage<TPage, T> {
 public:
  cKindEffectPage(int nPage, const EFFECTKINDTABLE& table, int bHasSample, cCheckedVector<T>* lpDatabase,
                  DLG_CLASS* lpParent, int nMode, cWindowList* lpList);

  void AttachPageCtrls();
  int OnPageCommand(WORD wId, WORD wCode, WPARAM wParam);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Labels, enables and ranges of the combo's kind; with bApplyDefaults the defaults of
  // a new kind.
  void KindUpdate(int bSetRanges, int bApplyDefaults);
  // Before another element is loaded: every value passes until the kind update.
  void WidenParamRanges();
  int RememberedKind() const { return m_nRemembered; }
  cEditValCtrl<int>& Param(int i) { return m_params.At(i).m_Ctrl; }

 protected:
  const EFFECTKINDTABLE& m_table;
  int m_bHasSample;
  int8_t m_nRemembered = EFFECT_KIND_NONE;
  cCheckedVector<cString> m_kindNames;
  cCtrlGroupVector<cComboCtrl<int>> m_kind;
  cCtrlGroupVector<cEditValCtrl<int>> m_params;
};

class cCharaEffectPage : public cKindEffectPage<cCharaEffectPage, cEdCharaEffect> {
 public:
  cCharaEffectPage(cCheckedVector<cEdCharaEffect>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList);

  void AttachPageCtrls();
  void OnPaint() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  cBitmapCtrl& Sample() { return m_sample.m_Ctrl; }

 private:
  cCtrlGroup<cBitmapCtrl> m_sample;
};

class cScrEffectPage : public cKindEffectPage<cScrEffectPage, cEdScrEffect> {
 public:
  cScrEffectPage(cCheckedVector<cEdScrEffect>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList);
};

// The effect page's "参照".
extern const FILEPICKSPEC EffectFilePick;

// The database window's makers of these pages, over the project's databases.
cDatabasePageOps* MakeEffectPage(DLG_CLASS* lpParent, cWindowList* lpList);
cDatabasePageOps* MakeCharaEffectPage(DLG_CLASS* lpParent, cWindowList* lpList);
cDatabasePageOps* MakeScrEffectPage(DLG_CLASS* lpParent, cWindowList* lpList);
