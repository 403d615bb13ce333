// The stage settings sheet "ステージの設定": the basic page (name, size, scrolling, time,
// gravity, damage immunity, music, backgrounds, captions, ranking) and the two advanced
// pages (frame rate, hit levels, auto-vanish; hit ranges and their display). The pages
// are bound to the open stage and store into it when the sheet applies.
#pragma once

#include <functional>

#include "common/win/buttonctrl.h"
#include "common/win/dialogbase.h"
#include "common/win/propsheet.h"
#include "common/win/textedit.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pagesetups.h"
#include "editor/controls/pure/namelist.h"
#include "model/editconfig.h"
#include "model/stage_document.h"

class cStageBackDlg;
class cStageSettingWnd;
class cStageWnd;

// Resizes the stage's layers; 0 when it could not, the stage then being as it was.
// Tests replace it.
typedef int (*STAGERESIZER)(cEdStage& stage, int nWidth, int nHeight, int nAnchorX, int nAnchorY);
STAGERESIZER SetStageResizer(STAGERESIZER fn);

class cStageBasicPage : public cDlgBase<cStageBasicPage> {
 public:
  cStageBasicPage(DLG_CLASS* lpOwner, cStageSettingWnd* lpSheet, cEdStage& stage, cEdEditConfig& cfg);
  ~cStageBasicPage() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  void OnSetActive() { UpdateEnables(); }
  void UpdateEnables();
  void ShowMemory();
  void ShowHiddenWidths();
  // The size step of an apply, after every page has stored its controls: a size below a
  // screen is raised to it, and a changed size is applied when memory allows.
  void ApplySize();

  HWND BackWindow() const;
  cRecordListCtrl<cEdStageBack>& Backs() { return m_backs.m_Ctrl; }
  const cCheckedVector<cEdStageBack>& WorkBacks() const { return m_vWorkBacks; }

 private:
  int ValueOf(cCtrlGroupVector<cEditValCtrl<int>>& groups, WORD wId);

  cStageSettingWnd* m_lpSheet;
  cEdStage& m_stage;
  cEdEditConfig& m_cfg;
  int m_nNewWidth;
  int m_nNewHeight;
  cCheckedVector<cEdStageBack> m_vWorkBacks;
  cStageBackDlg* m_lpBackDlg = nullptr;
  cNameList m_vMusicNames;
  cCtrlGroup<CTRL_TEXT_CLASS> m_name;
  cCtrlGroupVector<cEditValCtrl<int>> m_ints;
  cCtrlGroupVector<cEditValCtrl<double>> m_reals;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cPlainCtrl> m_labels;
  cCtrlGroup<cRecordListCtrl<cEdStageBack>> m_backs;
  int m_bReady = 0;
};

class cStageAdvPage : public cDlgBase<cStageAdvPage> {
 public:
  cStageAdvPage(DLG_CLASS* lpOwner, cEdStage& stage);
  ~cStageAdvPage() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnSetActive() { UpdateEnables(); }
  void UpdateEnables();
  void Apply() { ControlsToData(); }

 private:
  cCtrlGroupVector<cEditValCtrl<int>> m_ints;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  int m_bReady = 0;
};

class cStageAdvPage2 : public cDlgBase<cStageAdvPage2> {
 public:
  cStageAdvPage2(DLG_CLASS* lpOwner, cEdStage& stage);
  ~cStageAdvPage2() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnSetActive() { UpdateEnables(); }
  void UpdateEnables();
  void Apply() { ControlsToData(); }

 private:
  cCtrlGroupVector<cEditValCtrl<int>> m_ints;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cPlainCtrl> m_rowLabels;
  int m_bReady = 0;
};

class cStageSettingWnd : public cPropertySheet {
 public:
  // lpfnClosed runs when the basic page's window goes, whichever button closed the sheet.
  cStageSettingWnd(DLG_CLASS* lpOwner, cWindowList* lpList, cPropertySheet** lplpSlot, cEdStage& stage,
                   cEdEditConfig& cfg, const char* lpConfigPath, std::function<void()> lpfnClosed);
  ~cStageSettingWnd() override;

  void Show();
  // Every page stores its controls, the editor configuration is saved, then the size
  // step runs: once per apply.
  void Apply();
  void OnBasicPageDestroyed();
  cWindowList* WindowList() const { return m_lpWindowList; }

  cStageBasicPage* Basic() { return m_lpBasic; }

 private:
  cEdStage& m_stage;
  cEdEditConfig& m_cfg;
  const char* m_lpConfigPath;
  std::function<void()> m_lpfnClosed;
  cStageBasicPage* m_lpBasic = nullptr;
  cStageAdvPage* m_lpAdv = nullptr;
  cStageAdvPage2* m_lpAdv2 = nullptr;
  int m_bTearingDown = 0;
};

// Opens the sheet over the stage window, replacing one still open; the stage window's
// creator slot. The sheet lives on modeless: null is returned.
DLG_CLASS* RunStageSettingWnd(cStageWnd& owner);
