/*
 * Shows which chara groups the current stage uses, as check boxes bound to the m_nGroups array. A
 * paint leads to Refresh, which recounts the groups from the placed charas and pushes the array
 * into the boxes. Shortcut commands and the space key are passed to the stage window. The window's
 * place comes from the editor configuration on construction and goes back to it on WM_DESTROY.
 */
#include "editor/app/groupwnd.h"

#include <cstdio>

#include "common/report.h"
#include "common/safewrite.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/writefailure.h"
#include "model/editconfig.h"

// Group 0 has the base id, groups 1 to 40 the forty ids just below it and groups 41 up the ids
// just above: g = 1 gives base - 40, g = 40 base - 1, g = 41 base + 1. The two offsets differ so
// that no other group lands on the base id.
WORD GroupBoxId(int g) {
  if (g == 0) return IDC_GROUP_BOX_0;
  return static_cast<WORD>(g <= 40 ? IDC_GROUP_BOX_0 - 41 + g : IDC_GROUP_BOX_0 - 40 + g);
}

DLG_CLASS* MakeGroupWindow(cStageWnd& owner, int, int bShow) {
  cCharaGroupWnd* w = new cCharaGroupWnd(IDD_CHARAGROUP, &owner, 1, &EditorWindows());
  w->Create(0, bShow);
  return w;
}

cCharaGroupWnd::cCharaGroupWnd(WORD wTemplateId, cStageWnd* lpStage, int nMode, cWindowList* lpList)
    : cDlgBase<cCharaGroupWnd>(wTemplateId, lpStage, nMode, lpList),
      m_lpStage(lpStage),
      m_placement(*this, EditConfig().m_WndPos[WND_TOOL]) {
  SetLayout(0, 0, 0, 0, 640, 480, 0, 0, 0, 0, 0, 0);
  const cWindowPos& pos = EditConfig().m_WndPos[WND_TOOL];
  if (pos.m_bSaved) {
    SetSavedPos(pos.m_nX, pos.m_nY);
  } else if (lpStage) {
    // With no saved place the window opens 8 dots right of the stage window's corner and 80 above
    // it.
    const POINT at = lpStage->GetWindowPos();
    SetSavedPos(at.x + 8, at.y - 80);
  }
  m_boxes.resize(GROUP_NUMBERS);
  // Each box keeps the address of its element, so m_nGroups has to stay a member that lives as
  // long as the boxes.
  for (int g = 0; g < GROUP_NUMBERS; ++g) m_boxes.At(g).m_Setup.Set(GroupBoxId(g), &m_nGroups[g]);
}

// Destroyed here, while this class's WndProc and m_placement still exist, so that WM_DESTROY can
// store the placement.
cCharaGroupWnd::~cCharaGroupWnd() { Destroy(); }

void cCharaGroupWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_boxes);
  AddAccelerator(m_hWnd, IDA_STAGE_KEYS);
  for (int g = 0; g < GROUP_NUMBERS; ++g) {
    char text[8];
    FormatBounded(text, sizeof text, "%d", g);
    SetDlgItemTextA(m_hWnd, GroupBoxId(g), text);
  }
  DataToControls();
  m_bInitialised = 1;
}

void cCharaGroupWnd::Refresh() {
  // A paint can come before OnInitDialog has attached the boxes, or when there is no window.
  if (!m_bInitialised || !m_hWnd) return;
  MarkCharaGroups(GetCurrentStage().m_vCharas, m_nGroups);
  DataToControls();
}

void cCharaGroupWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand();
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case ID_STAGE_NEW_KEY:
    case ID_STAGE_OPEN_KEY:
    case ID_STAGE_SAVE_KEY:
    case ID_STAGE_TESTPLAY_KEY:
    case ID_STAGE_REDO_KEY:
    case ID_STAGE_UNDO_KEY:
    case ID_STAGE_TESTGAME_KEY:
      // Only the command id is passed on; the notification code and lParam are dropped. Being sent
      // rather than posted, the command is finished when this returns.
      if (m_lpStage && m_lpStage->GetHwnd()) SendMessageA(m_lpStage->GetHwnd(), WM_COMMAND, LOWORD(wParam), 0);
      break;
  }
}

LRESULT cCharaGroupWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_DESTROY: {
      // Stored before the save, so that the file written next holds the final place.
      m_placement.Store(hWnd);
      SaveSettingsOrNote(EditConfig(), kEditConfigPath);
      return 1;
    }
    case WM_CLOSE:
      return 1;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && m_lpStage && m_lpStage->GetHwnd())
        SendMessageA(m_lpStage->GetHwnd(), WM_KEYDOWN, VK_SPACE, 0);
      return 1;
  }
  return result ? 1 : 0;
}
