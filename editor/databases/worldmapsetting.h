// The settings dialog "ワールドマップの設定": the map's size, the start cell, the
// background colour with its swatch and the background image.
#pragma once

#include <windows.h>

#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "common/win/textedit.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "model/worldmap.h"

class cWorldMapSettingDlg : public cDlgBase<cWorldMapSettingDlg> {
 public:
  cWorldMapSettingDlg(DLG_CLASS* lpOwner, cWindowList* lpList, cEdWorldMap& map);
  ~cWorldMapSettingDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The colour of the typed index into the swatch; the RGB drawn.
  COLORREF DrawSwatch();

 private:
  void Browse();

  DLG_CLASS* m_lpOwner;
  cEdWorldMap& m_map;
  int m_nWidth, m_nHeight;
  cCtrlGroupVector<cEditValCtrl<int>> m_values;
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_texts;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  HBITMAP m_hSwatch = nullptr;
};

// The map window's settings editor: modal; 1 on OK with the new size set.
int RunWorldMapSettingDlg(DLG_CLASS* lpOwner);
