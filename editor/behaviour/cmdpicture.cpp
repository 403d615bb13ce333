/*
 * Runs the dialogs that edit a command's numbered parameters for showing a picture, tinting the
 * screen and changing the background. A constructor fills in defaults for a new command, then ties
 * combos, edits, check boxes and sliders to slots of Command().m_vParams; AttachControls hands
 * those groups to the dialog. In the picture and colour dialogs UpdateCtrlStates reads what the
 * controls show, asks a rule function which of them apply together, and enables or forces them to
 * match. After OK the picture dialog also derives the command's parallel flag from a stored
 * parameter.
 */
#include "editor/behaviour/cmdpicture.h"

#include <commctrl.h>

#include "editor/behaviour/cmdgraphic.h"
#include "editor/behaviour/cmdpictureresid.h"
#include "editor/core/cmdpicturerules.h"
#include "model/behaviour_vocab.h"
#include "model/database_set.h"

// Kind 31 ------------------------------------------------------------------------

cCmdPictureDlg::cCmdPictureDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                               cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  // Defaults go in before the parameter address is taken below, since filling them could move the
  // vector's storage. The rows are given addresses into that storage, so m_vParams must not be
  // resized while the dialog lives.
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  m_pictures = CmdDatabaseList(Database.m_vPicture, "ピクチャーの消去", 0, 0);
  m_positions = ChoiceList(EffectPositionText);
  m_durations = ChoiceList(PictureDurationText);
  // The slot numbers are the stored layout, not the order on screen: 0, 1 and 8 are combos, 2 to
  // 5, 7 and 9 are numbers, 6 and 10 are check boxes. Renumbering a slot here would make existing
  // commands show the wrong values.
  SetupGroups(&m_combos, {
      CmdComboRow<int>(IDC_CPI_PICTURE, &p[0], &m_pictures, 0),
      CmdComboRow<int>(IDC_CPI_POSITION, &p[1], &m_positions, 0),
      CmdComboRow<int>(IDC_CPI_DURATION, &p[8], &m_durations, 0),
  });
  SetupGroups(&m_edits, {
      CmdEditRow<int>(IDC_CPI_X, &p[2], 0, 511, IDC_CPI_X_SPIN),
      CmdEditRow<int>(IDC_CPI_Y, &p[3], 0, 511, IDC_CPI_Y_SPIN),
      CmdEditRow<int>(IDC_CPI_SHIFTX, &p[4], -999, 999, IDC_CPI_SHIFTX_SPIN),
      CmdEditRow<int>(IDC_CPI_SHIFTY, &p[5], -999, 999, IDC_CPI_SHIFTY_SPIN),
      CmdEditRow<int>(IDC_CPI_SCALE, &p[7], 1, 1000, IDC_CPI_SCALE_SPIN),
      CmdEditRow<int>(IDC_CPI_TIME, &p[9], 1, 9999, IDC_CPI_TIME_SPIN),
  });
  SetupGroups(&m_checks, {
      CmdCheckRow<int>(IDC_CPI_FRONT, &p[6]),
      CmdCheckRow<int>(IDC_CPI_PAUSE, &p[10]),
  });
}

void cCmdPictureDlg::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_edits);
  AddCtrls(m_checks);
}

// Works from the choices now shown in the picture, position and duration combos rather than from
// the stored parameters, so the dialog follows a change before OK.
void cCmdPictureDlg::UpdateCtrlStates() {
  cCtrlGroup<cComboCtrl<int>>* picture = FindCtrl(m_combos, IDC_CPI_PICTURE);
  cCtrlGroup<cComboCtrl<int>>* position = FindCtrl(m_combos, IDC_CPI_POSITION);
  cCtrlGroup<cComboCtrl<int>>* duration = FindCtrl(m_combos, IDC_CPI_DURATION);
  cCtrlGroup<cCheckCtrl<int>>* pause = FindCtrl(m_checks, IDC_CPI_PAUSE);
  if (!picture || !position || !duration || !pause) return;
  const PICTURECMDSTATES s = PictureCmdStates(picture->m_Ctrl.GetCurData(), position->m_Ctrl.GetCurData(),
                                              duration->m_Ctrl.GetCurData());
  position->m_Ctrl.Enable(s.bPosition);
  EnableCtrl(m_edits, IDC_CPI_X, s.bXY);
  EnableCtrl(m_edits, IDC_CPI_Y, s.bXY);
  EnableCtrl(m_edits, IDC_CPI_SHIFTX, s.bShift);
  EnableCtrl(m_edits, IDC_CPI_SHIFTY, s.bShift);
  EnableCtrl(m_edits, IDC_CPI_SCALE, s.bScale);
  EnableCtrl(m_checks, IDC_CPI_FRONT, s.bFront);
  duration->m_Ctrl.Enable(s.bDuration);
  EnableCtrl(m_edits, IDC_CPI_TIME, s.bTime);
  pause->m_Ctrl.Enable(s.bPause);
  // A negative nPause leaves the tick as the user set it; otherwise the rule forces the box to
  // that state, even when it has just been disabled.
  if (s.nPause >= 0) pause->m_Ctrl.SetCheck(s.nPause);
}

void cCmdPictureDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int bOk = LOWORD(wParam) == IDC_OK && HIWORD(wParam) == BN_CLICKED;
  // The base class handles OK first, so the result and slot 10 read below are up to date. With the
  // pause box ticked slot 10 is nonzero and m_bParallel becomes 0; unticked it becomes 1.
  cCmdDlg::OnCommand(wParam, lParam);
  // A picture that pauses the flow makes the command sequential.
  if (bOk && GetResult()) Command().m_bParallel = Command().m_vParams.At(10) ? 0 : 1;
}

// Kind 32 ------------------------------------------------------------------------

namespace {
// Red, green and blue run from 0 to 255 in pages of 30, strength from 0 to 100 in pages of 10; the
// lower end is fixed at 0 here.
SLIDERSETUP ColourSlider(WORD wId, int* lpValue, int nMax, int nPage, WORD wEdit) {
  SLIDERSETUP s;
  s.Set(wId, lpValue, 0, nMax, nPage, 1, wEdit);
  return s;
}
}  // namespace

cCmdScreenColorDlg::cCmdScreenColorDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                       cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  SetupGroups(&m_sliders, {
      ColourSlider(IDC_CPI_RED, &p[0], 255, 30, IDC_CPI_RED_EDIT),
      ColourSlider(IDC_CPI_GREEN, &p[1], 255, 30, IDC_CPI_GREEN_EDIT),
      ColourSlider(IDC_CPI_BLUE, &p[2], 255, 30, IDC_CPI_BLUE_EDIT),
      ColourSlider(IDC_CPI_STRENGTH, &p[3], 100, 10, IDC_CPI_STRENGTH_EDIT),
  });
  SetupGroups(&m_edits, {
      CmdEditRow<int>(IDC_CPI_CHANGETIME, &p[5], 0, 999, IDC_CPI_CHANGETIME_SPIN),
      CmdEditRow<int>(IDC_CPI_FLASHCOUNT, &p[7], 1, 99, IDC_CPI_FLASHCOUNT_SPIN),
  });
  SetupGroups(&m_checks, {
      CmdCheckRow<int>(IDC_CPI_RESTORE, &p[4]),
      CmdCheckRow<int>(IDC_CPI_FLASH, &p[6]),
  });
  m_preview.m_Setup.Set(IDC_CPI_COLOUR, 32, 32);
}

void cCmdScreenColorDlg::AttachControls() {
  AddCtrls(m_sliders);
  AddCtrls(m_edits);
  AddCtrls(m_checks);
  // The attach result is kept because DrawPreview must not touch the canvas without it.
  m_bPreview = m_preview.m_Ctrl.Attach(this, &m_preview.m_Setup);
}

// Asks the trackbar itself, so a drag shows in the preview before anything is stored. A missing
// control, or one without a window, counts as 0.
int cCmdScreenColorDlg::SliderPos(WORD wId) {
  CTRL_CLASS* c = FindCtrl(wId);
  return c && c->GetHwnd() ? static_cast<int>(SendMessageA(c->GetHwnd(), TBM_GETPOS, 0, 0)) : 0;
}

void cCmdScreenColorDlg::UpdateCtrlStates() {
  cCtrlGroup<cCheckCtrl<int>>* restore = FindCtrl(m_checks, IDC_CPI_RESTORE);
  cCtrlGroup<cCheckCtrl<int>>* flash = FindCtrl(m_checks, IDC_CPI_FLASH);
  if (!restore || !flash) return;
  const SCREENCOLOURSTATES s = ScreenColourStates(restore->m_Ctrl.GetCheck(), flash->m_Ctrl.GetCheck());
  for (WORD id : {IDC_CPI_RED, IDC_CPI_GREEN, IDC_CPI_BLUE, IDC_CPI_STRENGTH}) EnableCtrl(m_sliders, id, s.bSliders);
  flash->m_Ctrl.Enable(s.bFlash);
  // As with the pause box of the picture dialog, a negative value means that the rule has no say
  // in the tick.
  if (s.nFlash >= 0) flash->m_Ctrl.SetCheck(s.nFlash);
  EnableCtrl(m_edits, IDC_CPI_FLASHCOUNT, s.bFlashCount);
  DrawPreview();
}

void cCmdScreenColorDlg::DrawPreview() {
  if (!m_bPreview) return;
  // Strength takes no part: the sample shows the plain mix of the three colours even when the
  // strength slider stands at 0.
  PreviewCanvas().Fill(ScreenColourPreview(SliderPos(IDC_CPI_RED), SliderPos(IDC_CPI_GREEN), SliderPos(IDC_CPI_BLUE)));
  m_preview.m_Ctrl.Present();
}

LRESULT cCmdScreenColorDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The base procedure goes first, so that its painting does not cover the sample and a scroll has
  // been dealt with before the position is read.
  const LRESULT result = cDlgBase::WndProc(hWnd, uMsg, wParam, lParam);
  // The preview follows a moving slider as well as every repaint.
  if ((uMsg == WM_PAINT || uMsg == WM_HSCROLL) && IsInitialised()) DrawPreview();
  return result;
}

// Kind 33 ------------------------------------------------------------------------

cCmdBackDlg::cCmdBackDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                         cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  m_actions = ChoiceList(BackDisplayText);
  // Neither control depends on the other, so this dialog needs no UpdateCtrlStates. The number
  // runs from 1 to 8, without a zero for "none".
  SetupGroups(&m_edits, {CmdEditRow<int>(IDC_CPI_BACKNO, &p[0], 1, 8, IDC_CPI_BACKNO_SPIN)});
  SetupGroups(&m_combos, {CmdComboRow<int>(IDC_CPI_BACKACTION, &p[1], &m_actions, 0)});
}

void cCmdBackDlg::AttachControls() {
  AddCtrls(m_edits);
  AddCtrls(m_combos);
}
