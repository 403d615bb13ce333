/*
 * Edits a shot command: the command's own timing, sound and animation, plus the shot part that
 * holds the look and behaviour of what is fired. The constructor makes sure that part exists and
 * ties a control to each field, grouped by the field's integer type. While the dialog is open, the
 * rules read the live controls: check boxes and the item source go through UpdateCtrlStates, the
 * formation and movement combos through their own refresh functions. Typed or picked graphic
 * numbers show in a small preview before they are stored.
 */
#include "editor/behaviour/cmdshot.h"

#include "editor/app/editorservices.h"
#include "editor/app/graphicselect.h"
#include "editor/behaviour/cmdshotkit.h"
#include "editor/behaviour/cmdshotresid.h"
#include "editor/controls/combosound.h"
#include "editor/core/editstate.h"
#include "model/database_set.h"

namespace {
// Label and edit arrays run in parallel: index i in both names the same parameter, which
// ApplyParamSlots relies on.
const WORD kShotFormationLabels[SHOT_PARAMS] = {IDC_SHOT_FLABEL1, IDC_SHOT_FLABEL2, IDC_SHOT_FLABEL3};
const WORD kShotFormationEdits[SHOT_PARAMS] = {IDC_SHOT_FPARAM1, IDC_SHOT_FPARAM2, IDC_SHOT_FPARAM3};
const WORD kShotMovementLabels[SHOT_PARAMS] = {IDC_SHOT_MLABEL1, IDC_SHOT_MLABEL2, IDC_SHOT_MLABEL3};
const WORD kShotMovementEdits[SHOT_PARAMS] = {IDC_SHOT_MPARAM1, IDC_SHOT_MPARAM2, IDC_SHOT_MPARAM3};
}  // namespace

cCmdShotDlg::cCmdShotDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                         cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  cEdCommand& cmd = Command();
  if (m_Edit.bNew)
    SetNewShotCommand(cmd);
  else
    EnsureCommandPart(cmd);
  if (!cmd.m_pShot) NewShared(cmd.m_pShot);  // a kind the dialog was not made for
  // The rows below are given addresses inside cmd and this shot part. The part must therefore
  // exist by now and must not be replaced while the dialog is open.
  cEdShot& s = *cmd.m_pShot;

  // Power has a group of its own because its limit of 999999 does not fit a short, which ends at
  // 32767.
  SetupGroups(&m_intEdits, {{IDC_SHOT_POWER, &s.m_nPower, -999999, 999999, IDC_SHOT_POWER_SPIN, 1}});
  // The ranges of the six formation and movement parameters are just starting values;
  // ApplyParamSlots replaces them with those of the current choice.
  SetupGroups(&m_edits, {
      {IDC_SHOT_TIME, &cmd.m_sTime, 1, 9999, IDC_SHOT_TIME_SPIN, 1},
      {IDC_SHOT_TIMECLONE, &cmd.m_sTimePerClone, -500, 500, IDC_SHOT_TIMECLONE_SPIN, 1},
      {IDC_SHOT_GRAPHIC, &s.m_sGraphic, 1, 120, IDC_SHOT_GRAPHIC_SPIN, 1},
      {IDC_SHOT_FPARAM1, &s.m_sFormationParam[0], 0, 999, IDC_SHOT_FPARAM1_SPIN, 1},
      {IDC_SHOT_FPARAM2, &s.m_sFormationParam[1], 0, 999, IDC_SHOT_FPARAM2_SPIN, 1},
      {IDC_SHOT_FPARAM3, &s.m_sFormationParam[2], 0, 999, IDC_SHOT_FPARAM3_SPIN, 1},
      {IDC_SHOT_ANGLE, &s.m_sAngle, -7200, 7200, IDC_SHOT_ANGLE_SPIN, 1},
      {IDC_SHOT_ANGLECLONE, &s.m_sAnglePerClone, -7200, 7200, IDC_SHOT_ANGLECLONE_SPIN, 1},
      {IDC_SHOT_SPREAD, &s.m_sSpreadAngle, 0, 180, IDC_SHOT_SPREAD_SPIN, 1},
      {IDC_SHOT_OFFX, &s.m_sOffsetX, -640, 640, IDC_SHOT_OFFX_SPIN, 1},
      {IDC_SHOT_OFFXCLONE, &s.m_sOffsetXPerClone, -640, 640, IDC_SHOT_OFFXCLONE_SPIN, 1},
      {IDC_SHOT_OFFY, &s.m_sOffsetY, -640, 640, IDC_SHOT_OFFY_SPIN, 1},
      {IDC_SHOT_OFFYCLONE, &s.m_sOffsetYPerClone, -640, 640, IDC_SHOT_OFFYCLONE_SPIN, 1},
      {IDC_SHOT_MPARAM1, &s.m_sMovementParam[0], 0, 999, IDC_SHOT_MPARAM1_SPIN, 1},
      {IDC_SHOT_MPARAM2, &s.m_sMovementParam[1], 0, 999, IDC_SHOT_MPARAM2_SPIN, 1},
      {IDC_SHOT_MPARAM3, &s.m_sMovementParam[2], 0, 999, IDC_SHOT_MPARAM3_SPIN, 1},
      {IDC_SHOT_SPEED, &s.m_sSpeed, -200, 200, IDC_SHOT_SPEED_SPIN, 1},
      {IDC_SHOT_SPEEDCLONE, &s.m_sSpeedPerClone, -200, 200, IDC_SHOT_SPEEDCLONE_SPIN, 1},
      {IDC_SHOT_ACCEL, &s.m_sAccel, -200, 200, IDC_SHOT_ACCEL_SPIN, 1},
      {IDC_SHOT_ACCELCLONE, &s.m_sAccelPerClone, -200, 200, IDC_SHOT_ACCELCLONE_SPIN, 1},
      {IDC_SHOT_RANGE, &s.m_sRange, 0, 64, IDC_SHOT_RANGE_SPIN, 1},
      {IDC_SHOT_RANGECLONE, &s.m_sRangePerClone, -40, 40, IDC_SHOT_RANGECLONE_SPIN, 1},
      {IDC_SHOT_LIFE, &s.m_sLifetime, 1, 999, IDC_SHOT_LIFE_SPIN, 1},
      {IDC_SHOT_LIFECLONE, &s.m_sLifetimePerClone, -99, 99, IDC_SHOT_LIFECLONE_SPIN, 1},
  });
  // These fields are int8_t, so no range here may pass 127, the limit already used for the count.
  SetupGroups(&m_byteEdits, {
      {IDC_SHOT_Z, &s.m_cZ, 0, 7, IDC_SHOT_Z_SPIN, 1},
      {IDC_SHOT_COUNT, &s.m_cCount, 1, 127, IDC_SHOT_COUNT_SPIN, 1},
      {IDC_SHOT_CLONES, &s.m_cClones, 0, 20, IDC_SHOT_CLONES_SPIN, 1},
      {IDC_SHOT_FACTION, &s.m_cFaction, 0, 7, IDC_SHOT_FACTION_SPIN, 1},
      {IDC_SHOT_VANISH, &s.m_cVanishValue, 1, 9, IDC_SHOT_VANISH_SPIN, 1},
      {IDC_SHOT_IMPACT, &s.m_cImpact, -20, 20, IDC_SHOT_IMPACT_SPIN, 1},
  });
  SetupGroups(&m_checks, {
      {IDC_SHOT_PARALLEL, &cmd.m_bParallel},          {IDC_SHOT_TRANSPARENT, &s.m_bTransparent},
      {IDC_SHOT_AIM, &s.m_bAimAtTarget},              {IDC_SHOT_REVERSE, &s.m_bReverseRotation},
      {IDC_SHOT_BYANGLE, &s.m_bPositionByAngle},      {IDC_SHOT_MIRRORX, &s.m_bMirrorX},
      {IDC_SHOT_MIRRORY, &s.m_bMirrorY},              {IDC_SHOT_OFFSCREEN, &cmd.m_bSoundOnScreen},
      {IDC_SHOT_SAMEFACTION, &s.m_bSameFaction},      {IDC_SHOT_SCROLLSYNC, &s.m_bScrollSync},
      {IDC_SHOT_ACCELON, &s.m_bAccelOn},              {IDC_SHOT_RANGEON, &s.m_bRangeOn},
      {IDC_SHOT_KEEPATEND, &s.m_bKeepAtEnd},          {IDC_SHOT_LIFEON, &s.m_bLifetimeOn},
      {IDC_SHOT_VANISHBYSHOT, &s.m_bVanishByShot},    {IDC_SHOT_THROUGHBLOCKS, &s.m_bThroughBlocks},
      {IDC_SHOT_THROUGHCHARAS, &s.m_bThroughCharas},
  });

  m_formations = ChoiceList(FormationText);
  m_directions = ChoiceList(DirectionText);
  m_sizes = ChoiceList(EnlargementText);
  m_movements = ChoiceList(MovementText);
  // The wording of the item sources depends on what is being edited, so it is fetched for the
  // current target.
  const cString* sources = ItemSourceTexts(GetEditState().nEditTarget);
  // A row takes its texts either from a plain string array, as the item source does, or from a
  // name list, as the others do; the unused pointer is null.
  SetupGroups(&m_choices, {
      {IDC_SHOT_FORMATION, &s.m_cFormation, nullptr, &m_formations, 0, nullptr},
      {IDC_SHOT_DIRECTION, &s.m_cDirection, nullptr, &m_directions, 0, nullptr},
      {IDC_SHOT_SIZE, &s.m_cEnlargement, nullptr, &m_sizes, 1, nullptr},
      {IDC_SHOT_MOVEMENT, &s.m_cMovement, nullptr, &m_movements, 0, nullptr},
      {IDC_SHOT_ITEMSOURCE, &s.m_cItemSource, sources, nullptr, 0, nullptr},
  });

  m_effectNames = NoneNameList(Database.m_vEffect);
  m_animeNames = NoneNameList(Database.m_vAnime);
  m_soundNames = NoneNameList(Database.m_vSound);
  // A negative palette means that the stored source has no item list. The names then stay empty
  // until UpdateCtrlStates meets a source that has one.
  const int palette = ItemSourcePalette(s.m_cItemSource);
  if (palette >= 0) MakeNameList(&m_itemNames, CmdPaletteItems(palette));
  SetupGroups(&m_lists, {
      {IDC_SHOT_ANIME, &cmd.m_sAnime, nullptr, &m_animeNames, 0, nullptr},
      {IDC_SHOT_SOUND, &cmd.m_sSound, nullptr, &m_soundNames, 0, nullptr},
      {IDC_SHOT_EFFECT, &s.m_sEffect, nullptr, &m_effectNames, 0, nullptr},
      {IDC_SHOT_ITEM, &s.m_sItemIndex, nullptr, &m_itemNames, 1, nullptr},
  });
  SetupGroups(&m_preview, {{IDC_SHOT_PREVIEW, 16, 16}});
  SetupGroups(&m_labels, {{IDC_SHOT_FLABEL1}, {IDC_SHOT_FLABEL2}, {IDC_SHOT_FLABEL3},
                          {IDC_SHOT_MLABEL1}, {IDC_SHOT_MLABEL2}, {IDC_SHOT_MLABEL3}});
  SetupGroups(&m_buttons, {{IDC_SHOT_GRAPHIC_LIST}});
}

cCmdShotDlg::~cCmdShotDlg() = default;

void cCmdShotDlg::AttachControls() {
  AddCtrls(m_intEdits);
  AddCtrls(m_edits);
  AddCtrls(m_byteEdits);
  AddCtrls(m_checks);
  AddCtrls(m_choices);
  AddCtrls(m_lists);
  AddCtrls(m_preview);
  AddCtrls(m_labels);
  AddCtrls(m_buttons);
}

// Reads the check boxes and the item source from the window, because the command's fields still
// hold the old values until OK.
void cCmdShotDlg::UpdateCtrlStates() {
  const HWND h = m_hWnd;
  const SHOTSTATES st = ShotStates({CmdCheckOf(h, IDC_SHOT_SAMEFACTION), CmdCheckOf(h, IDC_SHOT_ACCELON),
                                    CmdCheckOf(h, IDC_SHOT_RANGEON), CmdCheckOf(h, IDC_SHOT_LIFEON),
                                    CmdCheckOf(h, IDC_SHOT_VANISHBYSHOT), CmdComboPos(h, IDC_SHOT_ITEMSOURCE)});
  EnableCtrl(IDC_SHOT_FACTION, st.bFaction);
  for (WORD id : {IDC_SHOT_ACCEL, IDC_SHOT_ACCELCLONE}) EnableCtrl(id, st.bAccel);
  for (WORD id : {IDC_SHOT_RANGE, IDC_SHOT_RANGECLONE, IDC_SHOT_KEEPATEND}) EnableCtrl(id, st.bRange);
  for (WORD id : {IDC_SHOT_LIFE, IDC_SHOT_LIFECLONE}) EnableCtrl(id, st.bLifetime);
  EnableCtrl(IDC_SHOT_VANISH, st.bVanishValue);
  EnableCtrl(IDC_SHOT_ITEM, st.bItem);
  // Names come from the palette of the chosen source. The entry number is carried over and held
  // inside the new list, which may be shorter.
  if (st.nItemPalette >= 0) RebuildPaletteCombo(m_lists, IDC_SHOT_ITEM, &m_itemNames, CmdPaletteItems(st.nItemPalette));
  // The first run is the opening one: the parameter groups show the stored choices.
  if (!m_bInitialised) {
    // Later changes of these two combos arrive through OnCommand. Refreshing them on each run
    // would set the parameter edits up again whenever an unrelated box is ticked.
    RefreshFormation();
    RefreshMovement();
  }
}

// Shows what the chosen formation allows: the aim box may be enabled and forced, the position box
// is just enabled or disabled, and the three parameters get their labels and ranges. Apply() is
// passed nothing but the new position, so what it knows of the former choice lives in m_formation;
// hence the member, not a local.
void cCmdShotDlg::RefreshFormation() {
  const int f = CmdComboPos(m_hWnd, IDC_SHOT_FORMATION);
  const FORMATIONCHECKS c = ShotFormationChecks(f);
  EnableCtrl(IDC_SHOT_AIM, c.bAimEnabled);
  CmdApplyCheck(m_hWnd, IDC_SHOT_AIM, c.nAimCheck);
  EnableCtrl(IDC_SHOT_BYANGLE, c.bPositionByAngleEnabled);
  ApplyParamSlots(m_formation.Apply(f), m_labels, m_edits, kShotFormationLabels, kShotFormationEdits);
}

void cCmdShotDlg::RefreshMovement() {
  ApplyParamSlots(m_movement.Apply(CmdComboPos(m_hWnd, IDC_SHOT_MOVEMENT)), m_labels, m_edits,
                  kShotMovementLabels, kShotMovementEdits);
}

// The picked number goes into the edit, not into the command, so Cancel still drops it. When
// SelectGraphic returns 0 the edit is left alone.
void cCmdShotDlg::PickGraphic() {
  int16_t picked = 0;
  cCtrlGroup<cButtonCtrl>* button = FindCtrl(m_buttons, IDC_SHOT_GRAPHIC_LIST);
  if (!SelectGraphic(&picked, 3, this, button ? &button->m_Ctrl : nullptr)) return;
  if (cCtrlGroup<cEditValCtrl<short>>* g = FindCtrl(m_edits, IDC_SHOT_GRAPHIC)) g->m_Ctrl.SetValue(picked);
}

void cCmdShotDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  cCmdDlg::OnCommand(wParam, lParam);
  // The base call may have closed the dialog, so OK, Cancel and a lost window end here before a
  // control is touched. Notifications sent while the dialog is being set up are dropped too.
  if (wId == IDC_OK || wId == IDC_CANCEL || !m_hWnd || !m_bInitialised) return;
  switch (wId) {
    case IDC_SHOT_SOUND:
      if (wCode == CBN_SELCHANGE) PlayComboSound(m_hWnd, m_lists, IDC_SHOT_SOUND);
      break;
    case IDC_SHOT_GRAPHIC_LIST:
      if (wCode == BN_CLICKED) PickGraphic();
      break;
    case IDC_SHOT_FORMATION:
      // The refresh waits for CBN_SELCHANGE; other notifications of the combo, such as opening its
      // list, do not change the choice.
      if (wCode == CBN_SELCHANGE) RefreshFormation();
      break;
    case IDC_SHOT_MOVEMENT:
      if (wCode == CBN_SELCHANGE) RefreshMovement();
      break;
  }
}

void cCmdShotDlg::OnPaint() {
  // Preview() takes element 0 of the group, so an empty group has to be ruled out before it is
  // called.
  if (!m_bInitialised || m_preview.Size() == 0) return;
  cBitmapCtrl& ctrl = Preview();
  cDibBitmap& canvas = ctrl.Canvas();
  if (!ctrl.GetHwnd() || !canvas.GetDC()) return;
  // Black goes on first, so a missing sheet or a negative number leaves an empty square instead of
  // the former graphic.
  canvas.Fill(RGB(0, 0, 0));
  cCtrlGroup<cEditValCtrl<short>>* g = FindCtrl(m_edits, IDC_SHOT_GRAPHIC);
  const int n = g ? g->m_Ctrl.GetValue() : 0;
  cCheckedVector<cDibBitmap>& bitmaps = EditorBitmaps();
  // The sheet holds 30 graphics per column; columns are 32 pixels apart and rows 16. Number 47
  // lies in column 47 / 30 = 1 and row 47 % 30 = 17, so the copy starts at x 32, y 272. The top
  // number 120 gives x 128, y 0.
  if (EBMP_SHOT < bitmaps.Size() && bitmaps.At(EBMP_SHOT).GetDC() && n >= 0)
    canvas.Blt(0, 0, 16, 16, &bitmaps.At(EBMP_SHOT), (n / 30) * 32, (n % 30) * 16, 1);
  ctrl.Present();
}
