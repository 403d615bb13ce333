// Page "3" of the chara data window: abilities (HP, SP, body attack, defence,
// knock-back resistance, inertia), the action condition of a computer chara and its
// rewards.
#pragma once

#include "common/win/bitmapctrl.h"
#include "editor/behaviour/charapagekit.h"
#include "editor/behaviour/datawnd.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/namelist.h"

class cCharaAbilityPage : public cCharaWorkPage<cCharaAbilityPage> {
 public:
  cCharaAbilityPage(DLG_CLASS* lpParent, cDataWnd<cEdChara>* lpWnd, int nIndex = 2);

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  // The action-range and group rules, the computer-only groups and the inherit boxes
  // over what the controls show.
  void RunRules();
  void DrawPreview();
  cDibBitmap& PreviewCanvas() { return m_preview.m_Ctrl.Canvas(); }

 protected:
  void AttachControls() override;
  void AfterShow() override;
  void OnPageCommand(WORD wId, WORD wCode, LPARAM lParam) override;

 private:
  cNameList m_vEffects;
  cCtrlGroupVector<cEditValCtrl<int>> m_ints;
  cCtrlGroupVector<cEditValCtrl<int8_t>> m_editBytes;
  cCtrlGroupVector<cEditValCtrl<short>> m_editShorts;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_bytes;
  cCtrlGroupVector<cComboCtrl<short>> m_shorts;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroup<cBitmapCtrl> m_preview;
  int m_bPreview = 0;
  int m_bRuling = 0;  // a cleared box notifies again
};
