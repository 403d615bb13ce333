// The event dialog "イベント": one world-map event's name and its pages, each page
// with its appearance conditions, graphic, type and, for a world, its number, name,
// start stage and clear rules. Used for placed events and palette templates alike.
#pragma once

#include <windows.h>

#include "common/win/bitmapctrl.h"
#include "common/win/buttonctrl.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "common/win/textedit.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/recordlist.h"
#include "model/gvalinfo.h"
#include "model/worldmap.h"

class cWorldEventDlg : public cDlgBase<cWorldEventDlg> {
 public:
  cWorldEventDlg(DLG_CLASS* lpOwner, cWindowList* lpList, cEdWorldEvent* lpSource, cVarNameList& names,
                 int nGraphics);
  ~cWorldEventDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  void UpdateEnabling();
  const cEdWorldEvent& Working() const { return m_work; }

 private:
  void BuildVariableItems();
  void PageToControls();
  void ControlsToPage();
  void DrawPreview();
  void Rename();
  void Browse();

  cEdWorldEvent* m_lpSource;
  cVarNameList& m_names;
  cEdWorldEvent m_work;
  cCheckedVector<cEdWorldEventEntry> m_vPages;
  cEdWorldEventEntry m_page;
  cCheckedVector<cString> m_vGraphicItems;
  cCheckedVector<cString> m_vVariableItems;
  cCtrlGroup<cRecordListCtrl<cEdWorldEventEntry>> m_list;
  cCtrlGroupVector<cEditValCtrl<int>> m_values;
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_texts;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cButtonCtrl> m_buttons;  // what the name input is placed on
  HBITMAP m_hPreview = nullptr;
  int m_bReady = 0;
};

// The map window's event editor: the dialog run modal on the event with the other
// windows disabled; 1 on OK.
int RunWorldEventDlg(DLG_CLASS* lpOwner, cEdWorldEvent& ev);
