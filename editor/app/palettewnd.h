// The six palette windows beside the stage window: the entries of the common or the
// stage palette of one kind as a grid of eight a row, where the pen is picked, the pen
// and right-click modes chosen and the palette's length changed.
#pragma once

#include <windows.h>

#include "common/win/bitmapctrl.h"
#include "common/win/dialogbase.h"
#include "editor/app/placement.h"
#include "editor/core/paletteedit.h"
#include "model/placeable_palette.h"

class cPropertySheet;
class cStageWnd;
class cEdBlock;
class cEdChara;
class cEdItem;

class cPaletteWnd : public cDlgBase<cPaletteWnd>, public cPaletteEntries {
 public:
  // entries: the palette's vectors, of which the one of nKind is shown; nPalette is
  // PALETTE_COMMON or PALETTE_STAGE, nKind PALETTE_BLOCK, _CHARA or _ITEM.
  cPaletteWnd(WORD wTemplateId, cStageWnd* lpStage, int nMode, cWindowList* lpList, const PALETTEVECTORS& entries,
              int nPalette, int nKind);
  ~cPaletteWnd() override;

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnRButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  int GetCount() const;
  int TopRow() const { return m_nTop; }
  // The client height (bars included) that shows every row, as last worked out.
  int MaxClientHeight() const { return m_nMaxClientH; }
  cBitmapCtrl& Canvas() { return m_canvas.m_Ctrl; }

  // The entry under a point of the canvas, or under the mouse.
  int IndexAt(int x, int y) const;
  int IndexAtMouse() const { return IndexAt(m_mouse.x, m_mouse.y); }
  // A cell of an entry becomes the pick of this palette; past the last entry nothing.
  void PickAt(int x, int y);
  void PickAtMouse() { PickAt(m_mouse.x, m_mouse.y); }
  void ApplyPick() override;

  void UpdateMaxHeight();
  void Relayout() override;
  // The twin's toolbar shows the pen mode or the right-click mode.
  void SetPenButtons(int nMode);
  void SetRightClickButtons(int nMode);
  // The palette made nShown + 1 entries long, and everything that shows it brought up to date.
  void ApplyCount(int nShown);
  // The count dialog (entry 0 not counted), then the count it gives.
  void ChangeCount();
  // The data-move dialog on this palette, then everything that shows it.
  void MovePaletteEntries();

  // The window of a palette and kind while it lives, else null.
  static cPaletteWnd* Slot(int nPalette, int nKind);

  // The data window of this kind on the record the editing record names, kept in this
  // window's slot (a cell's window lives in the stage palette's). 0 when none opened.
  int OpenDataEditor() override;
  cPropertySheet* DataWindow() const { return m_lpDataWnd; }
  // A data window this window keeps on a placed cell that the stage no longer has is
  // deleted unwritten. 1 when one was.
  int CloseEditorOfGoneCell();

 private:
  void OnSize();
  // The window's rectangle on the screen, or where it is to stand before it is made.
  RECT PlacedRect() const;
  void SetButtons(const int* lpCommands, int nCount, int nChecked);
  void DrawEntries(cDibBitmap& dib);
  void DrawFrameAt(cDibBitmap& dib, int nIndex);
  void RepaintStage() override;
  void RepaintPalette() override { OnPaint(); }
  void ShowPopupMenu();

  static cPaletteWnd* s_lpSlots[2][3];

  cStageWnd* m_lpStage;
  int m_nTop = 0;
  int m_nPalette;
  int m_nEntryKind;
  PALETTEVECTORS m_entries;
  cWindowPos* m_lpPos;
  cWindowPlacement m_placement;
  cPropertySheet* m_lpDataWnd = nullptr;
  HMENU m_hPopupRoot = nullptr;
  HMENU m_hPopup = nullptr;
  cCtrlGroup<cBitmapCtrl> m_canvas;
  int m_nMaxClientH = 0;
  int m_bCreated = 0;
};

// The palette and kind of a side-window slot of the stage window.
void PaletteOfSideSlot(int nSlot, int* lpPalette, int* lpKind);
// The stage window's side windows: the six palettes and the group window.
void RegisterSideWindows();
// The pen buttons of the two palette windows of a layer (a layer switch).
void SetPaletteButtonsOfLayer(int nLayer, int nPenMode);
