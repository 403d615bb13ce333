// The stage window: menu, toolbar, status bar and the map view with its scroll bars,
// the mouse tools on the map, its commands, and the palette and group windows beside it.
#pragma once

#include <windows.h>

#include <memory>

#include "common/win/dialog.h"
#include "common/win/bitmapctrl.h"
#include "common/win/dialogbase.h"
#include "editor/app/maphold.h"
#include "editor/app/placement.h"
#include "editor/core/editstate.h"
#include "editor/core/maptools.h"

// The windows beside the stage window, in the order they are made.
enum {
  SIDEWND_COMMON_BLOCK = 0,
  SIDEWND_STAGE_BLOCK,
  SIDEWND_COMMON_CHARA,
  SIDEWND_STAGE_CHARA,
  SIDEWND_GROUP,
  SIDEWND_COMMON_ITEM,
  SIDEWND_STAGE_ITEM,
  SIDEWND_COUNT
};
// Windows the commands open.
enum {
  SUBWND_STAGE_SETTINGS = 0,
  SUBWND_DATABASE,
  SUBWND_SYSTEM,
  SUBWND_PRJOPTION,
  SUBWND_WORLDMAP,
  SUBWND_STAGE_OPTIONS,
  SUBWND_EDIT_OPTIONS,
  SUBWND_BMPCONVERT,
  SUBWND_COUNT
};

class cStageWnd;
class cPropertySheet;
// Makes window nSlot for the stage window, created (shown when bShow) or already run
// to its end (then null). The windows come from the modules that build them; an
// empty slot opens nothing.
typedef DLG_CLASS* (*SIDEWNDCREATOR)(cStageWnd& owner, int nSlot, int bShow);
typedef DLG_CLASS* (*SUBWNDCREATOR)(cStageWnd& owner);
SIDEWNDCREATOR* SideWindowCreators();  // SIDEWND_COUNT slots
SUBWNDCREATOR* SubWindowCreators();    // SUBWND_COUNT slots

// Shift at the moment of the call; tests replace the source.
int IsShiftDown();
typedef int (*SHIFTSOURCE)();
SHIFTSOURCE SetShiftSource(SHIFTSOURCE fn);

class cStageWnd : public cDlgBase<cStageWnd>, public cLayerView {
 public:
  cStageWnd(WORD wTemplateId, DLG_CLASS* lpParent, int nMode, cWindowList* lpList);
  ~cStageWnd() override;
  // The window that owns this one once it is created (the frame window, which is no dialog).
  void SetOwnerWindow(HWND hOwner) { m_hParent = hOwner; }

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnFrame() override;
  void OnPaint() override;
  void OnLayerApplied(int nLayer, int nPenMode) override;

  // Side windows.
  void CreatePaletteWindows();
  void ShowPaletteWindows();
  void HidePaletteWindows();
  void ShowPalettesOfLayer(int nLayer);
  void MinimizeAll();
  void RepaintPalettes();
  void PaintPalettes();
  DLG_CLASS* SideWindow(int nSlot) const { return m_lpSide[nSlot]; }
  DLG_CLASS* SubWindow(int nSlot) const { return m_lpSub[nSlot]; }
  // The modeless stage settings sheet, null when none is open; emptied by the window
  // list when the sheet closes.
  cPropertySheet*& SettingSheet() { return m_lpSettingSheet; }

  // Menu and toolbar state.
  void UpdateFileMenu();
  void UpdateToolbar();
  void UpdateViewMenu();
  void UpdateLayerMenu();
  void UpdateLayerButtons();
  void UpdateUndoButtons();
  void UpdateUndoMenu();
  int CheckMenu(WORD wId, int bCheck);

  // The cell under a point of the view; a point outside the view is clamped into
  // it and the cell into the stage. 1 when the cursor cell was set.
  int PointToCell(POINT pt);
  void PushUndo(int nFlags);
  void ResetUndo();
  void AllocUndo();

  // File commands and test play.
  int ConfirmSave();
  // Every way out of the editor: the open windows with unsaved work of their own (the
  // world map), then the stage and the common palette. 0 when the user cancelled.
  int ConfirmLeave();
  int LoadStage();
  int SaveStage(int bOverwrite);
  void TestPlay(int nMode);
  // The game reported the end of its test play, or its process ended without a word.
  void OnGameEnded();
  void OnGameProcessEnded();

  // Refresh after other editors.
  void OnBlockEdited();
  void OnCharaEdited();
  void OnItemEdited();
  void OnStageSettingsChanged();
  void OnWorldMapClosed();
  void OnDatabaseClosed();
  void Revalidate();
  void OnPrjOptionClosed();

  // Drawing.
  void UpdateTitle();
  void DrawCursorFrame(cDibBitmap& dib);
  void DrawLinePreview(cDibBitmap& dib);
  void DrawRectPreview(cDibBitmap& dib);
  void DrawRangeFrame(cDibBitmap& dib);
  void DrawPenCell(cDibBitmap& dib, int vx, int vy, int n);

  int IsMinimized() const { return m_bMinimized; }
  void SetMinimized(int b) { m_bMinimized = b; }
  int ScrollX() const { return m_nScrollX; }
  int ScrollY() const { return m_nScrollY; }
  cMapTools& Tools() { return m_tools; }
  cBitmapCtrl& View() { return m_view.m_Ctrl; }
  int ViewWidth() const { return m_nViewW; }
  int ViewHeight() const { return m_nViewH; }
  void OnKey(int nKey);
  void OnWheel(int nDelta);

  class cToolHost;
  class cFileUI;
  class cGameHost;

 private:
  void OnSize();
  void OnMapMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  void ToMapTools(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // The mouse went to hNewHolder while this window held it for a drag.
  void OnHoldLost(HWND hNewHolder);
  void CentreOnPlayer();
  void CreateBars();
  void ReadScrollPositions();
  void SetToolbarState(int nCommand, int bEnabled, int bChecked);
  void EnableMenu(int nCommand, int bEnable);
  void RunSubWindow(int nSlot, int bHideOthers);
  void GiveBackHidden();
  void NewStage();
  void CloseStage();
  void SaveCommand(int bOverwrite);
  void UndoCommand(int bRedo);
  void ClearCommand(int nFlags, const char* lpQuestion);
  void TogglePaletteView(int bCommon);
  void AfterStageReplaced(int bModified);
  void CloseEditorsOfGoneCells();
  void OnDataEdited(int nLayer);

  std::unique_ptr<cToolHost> m_lpToolHost;
  std::unique_ptr<cFileUI> m_lpFileUI;
  std::unique_ptr<cGameHost> m_lpGameHost;
  cMapTools m_tools;
  cCtrlGroup<cBitmapCtrl> m_view;
  DLG_CLASS* m_lpSide[SIDEWND_COUNT] = {};
  DLG_CLASS* m_lpSub[SUBWND_COUNT] = {};
  cPropertySheet* m_lpSettingSheet = nullptr;
  int m_nScrollX = 0, m_nScrollY = 0;
  int m_nViewW = 0, m_nViewH = 0;
  int m_bMinimized = 0;
  cMapHold m_hold;
  cWindowPlacement m_placement;
};
