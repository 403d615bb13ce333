// The item's own command chooser "コマンド" and its openers: item numbering, where kind 1
// is "フローの変更" and kinds 2 to 21 reuse the flow dialogs of kinds 17 to 36. Also the
// dialog of that one item-only kind.
#pragma once

#include "common/win/buttonctrl.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/behaviour/cmdopeners.h"
#include "editor/controls/combo.h"
#include "editor/core/cmdkinds.h"
#include "editor/core/editstate.h"

enum { ITEM_CHOOSER_KINDS = 21 };  // entries that open a dialog; the rest are never shown

// The template of item kind k's dialog (0 when it has none).
WORD ItemCmdTemplate(int nItemKind);

// As OpenCmdDlg, but only while an item data window is the active editor: the dialog
// anchors to that window's command list. Without one nothing opens and the result is 0,
// so a command just inserted for it goes again.
template <class T>
int OpenItemCmdDlg(DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpOwner,
                   const CMDEDITDATA& edit, CTRL_CLASS* lpListAnchor) {
  if (!GetEditState().lpItemDataWnd) return 0;
  return OpenCmdDlg<T>(lppSlot, wTemplate, lpList, lpOwner, edit, lpListAnchor);
}

// Indexed by item kind.
extern const CMDOPENER ItemCmdOpeners[ITEM_CMD_KINDS];
// The opener of the item kind run, or 0 when the kind has none.
int OpenItemCmdKind(int nItemKind, DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpOwner,
                    const CMDEDITDATA& edit, CTRL_CLASS* lpListAnchor);

class cItemCmdSelectDlg : public cDlgBase<cItemCmdSelectDlg> {
 public:
  // Template 216; the owner is the item's effect page, the anchor its command list.
  cItemCmdSelectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                    CTRL_CLASS* lpAnchor, int bCentre);
  ~cItemCmdSelectDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  const CMDBUTTONDATA& Entry(int nKind) { return m_vButtons.At(nKind); }
  // The dialog of an item kind while it runs; null otherwise.
  DLG_CLASS* Slot(int nKind) { return m_apSlots[nKind >= 0 && nKind < CMD_CHOOSER_ENTRIES ? nKind : 0]; }

 private:
  CMDEDITDATA m_Edit;
  cCheckedVector<CMDBUTTONDATA> m_vButtons;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  DLG_CLASS* m_apSlots[CMD_CHOOSER_ENTRIES] = {};
};

// "フローの変更": an operation, a flow ID and the flows the command carries.
class cItemFlowChangeDlg : public cCmdDlgOf<cItemFlowChangeDlg> {
 public:
  cItemFlowChangeDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                     CTRL_CLASS* lpAnchor, int bCentre);
  ~cItemFlowChangeDlg() override;
  void UpdateCtrlStates() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The flow data page while "フローの設定" runs it; null otherwise.
  DLG_CLASS* FlowPage() { return m_lpFlowPage; }

 protected:
  void AttachControls() override;

 private:
  // "フローの設定": the command's flows in the modal flow data page, this dialog waiting.
  void EditFlows();

  DLG_CLASS* m_lpFlowPage = nullptr;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
};
