// The world map's two palettes: "マップチップパレット", the map-chip kinds five to a
// row, a click choosing the chip the pen draws; "イベントパレット", the event templates
// with the three placing options.
#pragma once

#include <windows.h>

#include "common/win/bitmapctrl.h"
#include "common/win/buttonctrl.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "editor/app/placement.h"
#include "editor/controls/combo.h"
#include "editor/controls/recordlist.h"
#include "editor/core/worldmapedit.h"

class cWorldMapWnd;

class cMapChipPaletteWnd : public cDlgBase<cMapChipPaletteWnd> {
 public:
  cMapChipPaletteWnd(cWorldMapWnd* lpMapWnd, cWindowList* lpList, cEdWorldMap& map);
  ~cMapChipPaletteWnd() override;

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  // A click at a canvas pixel: that slot's kind becomes the 1 x 1 brush.
  void Choose(int x, int y);
  cBitmapCtrl& View() { return m_view.m_Ctrl; }

 private:
  void OnSize();

  cEdWorldMap& m_map;
  cWorldMapEdit& m_edit;
  cWindowPlacement m_placement;
  cCtrlGroup<cBitmapCtrl> m_view;
  int m_nFirstRow = 0;
  int m_nViewW = 0, m_nViewH = 0;
};

class cEventPaletteWnd : public cDlgBase<cEventPaletteWnd> {
 public:
  cEventPaletteWnd(cWorldMapWnd* lpMapWnd, DLG_CLASS* lpStage, cWindowList* lpList, cEdWorldMap& map);
  ~cEventPaletteWnd() override;

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The list's current row becomes the brush, or no row stops placing.
  void Sync();
  // The map window's refresh: rows again, the selection kept.
  void Refresh();
  // The template of the current row edited in the event dialog; 1 on OK.
  int EditCurrent();
  cRecordListCtrl<cEdWorldEvent>& List() { return m_list.m_Ctrl; }

 private:
  void AfterClipboardCommand(WORD wId);

  cEdWorldMap& m_map;
  cWorldMapEdit& m_edit;
  cWindowPlacement m_placement;
  cCtrlGroup<cRecordListCtrl<cEdWorldEvent>> m_list;
  cCtrlGroupVector<cCheckCtrl<int32_t>> m_checks;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
};
