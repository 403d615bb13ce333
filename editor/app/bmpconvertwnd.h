// The bitmap converter "ビットマップ変換ツール": a list of input files (dropped, or
// picked in a file dialog), the colour settings, kept in the editor configuration as
// soon as they change, and the run that converts every listed file.
#pragma once

#include <string>

#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "common/win/textedit.h"
#include "editor/app/pathlistctrl.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "model/editconfig.h"

class cStageWnd;

class cBmpConvertWnd : public cDlgBase<cBmpConvertWnd> {
 public:
  cBmpConvertWnd(DLG_CLASS* lpOwner, cWindowList* lpList, cEdEditConfig& cfg);
  ~cBmpConvertWnd() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // Dropped paths: a folder gives its bitmap files, a file counts when its extension is
  // exactly "bmp"; paths that cannot be made relative are left out.
  void AddDropped(const cStringVector& paths);
  const cStringVector& Files() const { return m_vFiles; }

 private:
  void UpdateEnables();
  void AddFromDialog();
  void ChooseOutputFolder();
  void Run();

  cEdEditConfig& m_cfg;
  cStringVector m_vFiles;
  cCtrlGroup<cRecordListCtrl<std::string>> m_list;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroup<CTRL_TEXT_CLASS> m_folder;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  int m_bBusy = 0;
  int m_bReady = 0;
};

// Runs the converter modal over the stage window; the stage window's creator slot.
DLG_CLASS* RunBmpConvertWnd(cStageWnd& owner);
