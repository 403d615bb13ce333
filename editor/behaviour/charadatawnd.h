// The character data window "キャラデータ" and its first page "1": inheritance, name,
// control, faction, ID, appearance conditions, facing and the clones' start offsets.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/win/bitmapctrl.h"
#include "common/win/textedit.h"
#include "editor/behaviour/datawnd.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/namelist.h"
#include "model/placeable_chara.h"

class cCharaDataWnd;
class cCharaFlowLink;
class cFlowDataPage;

// The pages of the window, in tab order.
enum { CHARA_BASIC_PAGE = 0, CHARA_DISPLAY_PAGE = 1, CHARA_ABILITY_PAGE = 2, CHARA_FLOW_PAGE = 3 };

class cCharaBasicPage : public cDataPage<cCharaBasicPage, cEdChara> {
 public:
  cCharaBasicPage(DLG_CLASS* lpParent, cDataWnd<cEdChara>* lpWnd);
  ~cCharaBasicPage() override;

  void SetData(const cEdChara* lpRec) override;
  LRESULT OnPageNotify(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  cBitmapCtrl& Preview() { return m_preview.m_Ctrl; }
  // The page's enable rules applied to its controls.
  void UpdateEnables();

 protected:
  void AttachControls() override;
  void AfterShow() override;
  void OnPageCommand(WORD wId, WORD wCode, LPARAM lParam) override;
  void OnPageDestroy() override;
  void OnPageContextMenu(WPARAM wParam, LPARAM lParam) override { m_conds.m_Ctrl.OnContextMenu(wParam, lParam); }

 private:
  void FillSetups();
  void OnInheritSourceChanged();
  void ApplyInheritNow();
  void ShowQuietly();
  void OnInheritBox(int nFlag);
  void DrawPreview();

  cNameList m_condRules;  // the model's table is of plain texts
  cNameList m_vEntryNames;
  cCtrlGroup<CTRL_TEXT_CLASS> m_name;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cCtrlGroupVector<cComboCtrl<short>> m_entry;
  cCtrlGroupVector<cEditValCtrl<int8_t>> m_bytes;
  cCtrlGroupVector<cEditValCtrl<short>> m_offsets;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_inherit;
  cCtrlGroup<cRecordListCtrl<cEdCond>> m_conds;
  cCtrlGroup<cBitmapCtrl> m_preview;
};

class cCharaDataWnd : public cDataWnd<cEdChara> {
 public:
  cCharaDataWnd(DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet** lplpSlot);
  ~cCharaDataWnd() override;

  // Builds the pages and shows the sheet at the remembered page.
  void Create();
  cCharaBasicPage* BasicPage() { return m_lpBasic; }
  cFlowDataPage* FlowPage();

 protected:
  void OnClosed() override;

 private:
  cCharaBasicPage* m_lpBasic = nullptr;
  cCharaFlowLink* m_lpFlows = nullptr;
};

// The opener of the palette windows and the stage cells: the window on the edit target.
cPropertySheet* RunCharaDataWnd(DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpSlot);
