// The flow data page: a character's flows with, for the selected flow, its trigger, ID,
// group, conditions, key conditions and commands. Page "4" of the character window, or
// the modal "フローデータ" over the flows an item's "フローの変更" command carries.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/win/bitmapctrl.h"
#include "common/win/buttonctrl.h"
#include "common/win/dialogbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/namelist.h"
#include "editor/controls/recordlist.h"
#include "editor/behaviour/flowpageresid.h"
#include "editor/core/flowpagerules.h"
#include "model/placeable_chara.h"

class cWindowList;

// The nested-flow request: the flows of the item command being edited, its operation
// (0 "追加", 1 "変更", 2 "削除") and its ID (0 "全て削除", 1..26 "A".."Z").
struct FLOWEDITDATA {
  cCheckedVector<cEdFlow>* lpFlows = nullptr;  // null while no nested edit runs
  int nOperation = 0;
  int nId = 0;
};
// The one request the item command dialog fills before it opens the page.
FLOWEDITDATA& FlowEditRequest();

// What a window that carries the page as its page "4" gives it. The page keeps its own
// working character; the host hands it in (SetData) and takes it back when left.
class cFlowPageHost {
 public:
  virtual ~cFlowPageHost() = default;
  // The character the page edits when it is built (the window's working copy).
  virtual cEdChara* FlowPageChara() = 0;
  // The page was left (PSN_KILLACTIVE) with its flows stored into lpChara: the other
  // pages take it over.
  virtual void OnFlowPageLeft(const cEdChara& chara) = 0;
  // "←" (-1) or "→" (+1): the host moves to the neighbouring palette entry and loads
  // it into the page with SetData.
  virtual void OnFlowPageStep(int nStep) = 0;
  // The palette index shown as "No.%d" (edit targets 1 and 2).
  virtual int FlowPagePaletteIndex() = 0;
};

class cFlowDataPage : public cDlgBase<cFlowDataPage> {
 public:
  // nWindowMode 2: a sheet page; 1: the stand-alone dialog. The page's mode comes from
  // the edit state (ChooseFlowPageMode). In character mode the host's character is
  // loaded (the edit state's target character without a host); in item-command mode
  // the request's flows (FlowEditRequest() when lpRequest is null).
  cFlowDataPage(WORD wTemplate, DLG_CLASS* lpParent, int nWindowMode, cWindowList* lpList,
                cFlowPageHost* lpHost = nullptr, FLOWEDITDATA* lpRequest = nullptr);
  ~cFlowDataPage() override;

  // Loads a character (character mode; a flowless one gets one default flow first) or
  // the request's flows (item-command mode; lpChara unused).
  void SetData(cEdChara* lpChara);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  int Mode() const { return m_nMode; }
  // The page's working character: in character mode what the host takes back.
  cEdChara& Working() { return m_Chara; }
  const cEdFlow& CurrentFlow() const { return m_CurFlow; }
  cCheckedVector<cEdFlow>& WorkFlows() { return m_vWorkFlows; }

 private:
  void BuildSetups();
  void AttachAll();
  void ShowData();
  void UpdateEnableStates();
  void OnTriggerChanged();
  void StepBack() { Step(-1); }
  void StepForward() { Step(1); }
  void Step(int nStep);
  // The handler of the first of the page's bindings ("←", "→", the trigger) that the
  // command matches; 1 when one ran.
  int RunBinding(WPARAM wParam);
  void StoreCurrentFlow();
  void RedrawLists();
  void Changed();
  void OnFlowSelected();
  void OnInheritClicked();
  int OnListCommand(WORD wId, WORD wCode);
  int InsertCondition();
  int EditCondition();
  int EditKeyCondition();
  int EditCommand();
  void InsertFlow();
  void DeleteFlow();
  void OnOk();
  void OnSetActive();
  void OnKillActive();
  void PaintPreview();
  void ShowNumber();

  int m_nMode = FLOWPAGE_NOTHING;
  cFlowPageHost* m_lpHost;
  FLOWEDITDATA* m_lpRequest;
  cEdChara m_Chara;
  cCheckedVector<cEdFlow> m_vWorkFlows;
  cEdFlow m_CurFlow;
  int m_bInitialised = 0;
  int m_bShowing = 0;  // controls are being filled: their notices change nothing

  cCtrlGroup<cRecordListCtrl<cEdFlow>> m_flows;
  cCtrlGroup<cRecordListCtrl<cEdCond>> m_conds;
  cCtrlGroup<cRecordListCtrl<cEdKeyCond>> m_keys;
  cCtrlGroup<cRecordListCtrl<cEdCommand>> m_cmds;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cEditValCtrl<int8_t>> m_edits;
  cCtrlGroupVector<cBitmapCtrl> m_preview;
  cNameList m_ids, m_groups, m_triggers, m_rules;
};
