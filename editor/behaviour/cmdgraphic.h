// The dialogs of command kinds 25 "グラフィックの変更", 26 "基本アニメセットの変更", 27
// "アニメの実行", 28 "エフェクトの実行", 29 "キャラエフェクトの実行" and 30
// "画面エフェクトの実行".
#pragma once

#include "common/win/bitmapctrl.h"
#include "editor/behaviour/cmdstatus.h"

class cCmdGraphicDlg : public cDlgBase<cCmdGraphicDlg, cCmdDlg> {
 public:
  cCmdGraphicDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                 CTRL_CLASS* lpAnchor, int bCentre);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void UpdateCtrlStates() override;
  // The graphic shown in edits 1036 and 1038 drawn into the 32 x 32 picture.
  void DrawPreview();
  cDibBitmap& PreviewCanvas() { return m_preview.m_Ctrl.Canvas(); }

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  cCtrlGroup<cBitmapCtrl> m_preview;
  int m_bPreview = 0;
  cNameList m_kinds;
};

// Kinds 26 and 27: one database combo.
class cCmdAnimeSetDlg : public cDlgBase<cCmdAnimeSetDlg, cCmdDlg> {
 public:
  cCmdAnimeSetDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                  CTRL_CLASS* lpAnchor, int bCentre);

 protected:
  void AttachControls() override { AddCtrls(m_combos); }

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cNameList m_sets;
};

class cCmdAnimeDlg : public cDlgBase<cCmdAnimeDlg, cCmdDlg> {
 public:
  cCmdAnimeDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
               CTRL_CLASS* lpAnchor, int bCentre);

 protected:
  void AttachControls() override { AddCtrls(m_combos); }

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cNameList m_animes;
};

class cCmdEffectDlg : public cDlgBase<cCmdEffectDlg, cCmdDlg> {
 public:
  cCmdEffectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                CTRL_CLASS* lpAnchor, int bCentre);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cNameList m_effects, m_positions;
};

// Kinds 29 and 30: an effect of a database, an execution type and the loop check.
class cCmdCharaEffectDlg : public cDlgBase<cCmdCharaEffectDlg, cCmdDlg> {
 public:
  cCmdCharaEffectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                     CTRL_CLASS* lpAnchor, int bCentre);

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cNameList m_effects, m_types;
};

class cCmdScrEffectDlg : public cDlgBase<cCmdScrEffectDlg, cCmdDlg> {
 public:
  cCmdScrEffectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                   CTRL_CLASS* lpAnchor, int bCentre);

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cNameList m_effects, m_types;
};

// A database pick list: lpFirst in place of element 0 (null: element nFirst is the first
// row), then "NNN name" rows numbered from nShift + element; never empty when lpFirst is
// given.
template <class T, int W>
cNameList CmdDatabaseList(const cCheckedVector<T, W>& db, const char* lpFirst, int nFirst, int nShift) {
  cNameList list;
  MakeNameList(&list, db, lpFirst, nFirst, 3, nShift);
  if (list.empty() && lpFirst) list.push_back(cString(lpFirst));
  return list;
}
