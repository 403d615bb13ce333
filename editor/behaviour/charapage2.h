// Page "2" of the chara data window: how the chara is drawn (graphic, animation set,
// depth, transparency, chara effects, mark) and its state (direction, flight,
// invincibility, block, giant size, auto-scroll, vision).
#pragma once

#include "common/win/bitmapctrl.h"
#include "common/win/buttonctrl.h"
#include "editor/behaviour/charapagekit.h"
#include "editor/behaviour/datawnd.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/namelist.h"

class cCharaDisplayPage : public cCharaWorkPage<cCharaDisplayPage> {
 public:
  cCharaDisplayPage(DLG_CLASS* lpParent, cDataWnd<cEdChara>* lpWnd, int nIndex = 1);

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  // The rules run over what the controls show: ranges, enables, previews.
  void RunRules();
  // The previews: the working chara with the values shown, facing left and right.
  void DrawPreviews();
  cDibBitmap& PreviewCanvas(int n) { return (n ? m_preview2 : m_preview1).m_Ctrl.Canvas(); }

 protected:
  void AttachControls() override;
  void AfterShow() override;
  void OnPageCommand(WORD wId, WORD wCode, LPARAM lParam) override;

 private:
  cEdChara ShownChara();
  void PickGraphic();
  void PickMark();

  cNameList m_vAnimeSets, m_vCharaEffects, m_vExecModes;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_bytes;
  cCtrlGroupVector<cComboCtrl<short>> m_shorts;
  cCtrlGroupVector<cEditValCtrl<short>> m_editShorts;
  cCtrlGroupVector<cEditValCtrl<int8_t>> m_editBytes;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  cCtrlGroup<cBitmapCtrl> m_preview1, m_preview2;
  int m_bPreview = 0;
  int m_bRuling = 0;  // a re-clamped value notifies again
};
