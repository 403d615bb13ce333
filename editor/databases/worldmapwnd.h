// The world-map editor "ワールドマップ": the map view with its pen and chip pick, the
// event context menu, undo, save with its prompt, and the palette beside it.
#pragma once

#include <windows.h>

#include "common/cursorstack.h"
#include "common/win/bitmapctrl.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "editor/app/maphold.h"
#include "editor/app/placement.h"
#include "editor/core/worldmapedit.h"
#include "model/worldmap.h"

class cStageWnd;
class cMapChipPaletteWnd;
class cEventPaletteWnd;

// "data\WorldMap.dat".
extern const char kWorldMapPath[];

// The modal editor the map opens on an event: 1 on OK.
typedef int (*WORLDEVENTEDITOR)(DLG_CLASS* lpOwner, cEdWorldEvent& ev);

class cWorldMapWnd : public cDlgBase<cWorldMapWnd> {
 public:
  cWorldMapWnd(cStageWnd* lpStage, cWindowList* lpList, cEdWorldMap& map);
  ~cWorldMapWnd() override;

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnFrame() override;
  void OnPaint() override;

  // 1 when the window may close: nothing to save, saved, or "いいえ".
  int SavePrompt();
  int QueryEnd() override { return SavePrompt(); }
  // 1 when the file was written; a failure is shown and the edits stay.
  int Save();
  void PushUndo();
  void SetMode(int nMode);
  void OpenMapChipPalette();
  void OpenEventPalette();
  void RefreshPalette();
  void ShowWindows();
  void HideWindows();
  void EnableWindows(int bEnable);
  void UpdateUndoStates();
  void UpdateModeChecks();

  // The cursor from a view pixel (client pixel minus the view's origin).
  void SetCursorFromView(int px, int py);
  void OnMouse(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // The right release of the context menu: the current event, the items' states and
  // the cursor stack pushed; the menu shown then is the caller's.
  void PrepareContextMenu();
  // The mouse outside the view during a pick: a right press cancels it, a release
  // finishes it. 1 when the view needs painting.
  int FollowPickOutside(int px, int py, int bRightPressed, int bRightReleased, int bRightHeld);

  int CursorX() const { return m_cursor.Top()->nValue[0]; }
  int CursorY() const { return m_cursor.Top()->nValue[1]; }
  int ScrollX() const { return m_nScrollX; }
  int ScrollY() const { return m_nScrollY; }
  HMENU Popup() const { return m_hPopup; }
  cBitmapCtrl& View() { return m_view.m_Ctrl; }
  cCursorStack& Cursor() { return m_cursor; }
  cMapChipPaletteWnd* ChipPalette() const { return m_lpChipPalette; }
  cEventPaletteWnd* EventPalette() const { return m_lpEventPalette; }

  static WORLDEVENTEDITOR SetEventEditor(WORLDEVENTEDITOR fn);
  static int EditEvent(DLG_CLASS* lpOwner, cEdWorldEvent& ev);

 private:
  void OnSize();
  void ReadScrollPositions();
  void Pen(UINT uMsg, WPARAM wParam);
  void Pick(UINT uMsg);
  void PenEvent(int x, int y, int bPress);
  void Settings();
  void ContextCommand(int nId);
  void SetToolbarCheck(int nCommand, int bChecked);
  void SetToolbarEnable(int nCommand, int bEnable);
  void DrawEvents(cDibBitmap& dib, int nCols, int nRows);
  void DrawCursor(cDibBitmap& dib);

  cStageWnd* m_lpStage;
  cEdWorldMap& m_map;
  cWorldMapEdit& m_edit;
  cMapChipPaletteWnd* m_lpChipPalette = nullptr;
  cEventPaletteWnd* m_lpEventPalette = nullptr;
  cCtrlGroup<cBitmapCtrl> m_view;
  cCursorStack m_cursor;
  cEdWorldEvent m_work;
  HMENU m_hPopupRoot = nullptr;
  HMENU m_hPopup = nullptr;
  int m_nScrollX = 0, m_nScrollY = 0;
  int m_nViewW = 0, m_nViewH = 0;
  cMapHold m_hold;
  cWindowPlacement m_placement;
};

// The stage window's creator slot: Reset, then the window made modeless over the
// stage window with the others hidden and disabled.
DLG_CLASS* RunWorldMapWnd(cStageWnd& owner);
