/*
 * Edits the parameters of the graphic, animation, effect, chara effect and screen effect commands.
 * The constructors write defaults for a new command and then bind control groups straight to
 * elements of its parameter vector, which the base constructor has already sized. The graphic
 * dialog adds a live preview drawn from the controls, so it shows choices that are not stored yet.
 * The effect dialog derives the command's parallel flag once OK has stored the values.
 */
#include "editor/behaviour/cmdgraphic.h"

#include "editor/app/graphicselect.h"
#include "editor/app/mapdraw.h"
#include "editor/behaviour/cmdgraphicresid.h"
#include "editor/core/cmdgraphicrules.h"
#include "model/behaviour_vocab.h"
#include "model/database_set.h"
#include "model/placeable_vocab.h"

namespace {

cNameList GraphicKindList() {
  cNameList list;
  // The table must end with an empty text, as nothing else stops the loop.
  for (int i = 0; GraphicSrcText[i].IsNotEmpty(); ++i) list.push_back(GraphicSrcText[i]);
  return list;
}

}  // namespace

// Kind 25 ------------------------------------------------------------------------

cCmdGraphicDlg::cCmdGraphicDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                               cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  // Defaults are written before data() is taken, because a resize after that could leave the bound
  // pointers invalid. The same order holds in the other constructors.
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  m_kinds = GraphicKindList();
  SetupGroups(&m_combos, {CmdComboRow<int>(IDC_CGR_KIND, &p[0], &m_kinds, 0)});
  // These ranges are only the starting ones; UpdateCtrlStates replaces them with limits that
  // depend on the chosen kind.
  SetupGroups(&m_edits, {
      CmdEditRow<int>(IDC_CGR_NUMBER, &p[1], 1, 119, IDC_CGR_NUMBER_SPIN),
      CmdEditRow<int>(IDC_CGR_OFFSET, &p[2], -999, 999, IDC_CGR_OFFSET_SPIN),
  });
  SetupGroups(&m_buttons, {CmdButtonRow(IDC_CGR_LIST)});
  m_preview.m_Setup.Set(IDC_CGR_PREVIEW, 32, 32);
}

void cCmdGraphicDlg::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_edits);
  AddCtrls(m_buttons);
  // The preview is a single control outside the group vectors, so it is attached on its own. The
  // result is kept because DrawPreview must do nothing when attaching failed.
  m_bPreview = m_preview.m_Ctrl.Attach(this, &m_preview.m_Setup);
}

void cCmdGraphicDlg::UpdateCtrlStates() {
  cCtrlGroup<cComboCtrl<int>>* kind = FindCtrl(m_combos, IDC_CGR_KIND);
  cCtrlGroup<cEditValCtrl<int>>* number = FindCtrl(m_edits, IDC_CGR_NUMBER);
  cCtrlGroup<cEditValCtrl<int>>* offset = FindCtrl(m_edits, IDC_CGR_OFFSET);
  if (!kind || !number || !offset) return;
  // The limits depend on the chosen kind and also on how many elements m_vBmpCharaExc holds, so
  // they are worked out anew on each refresh.
  const GRAPHICCMDSTATES s = GraphicCmdStates(kind->m_Ctrl.GetCurData(), Database.m_vBmpCharaExc.Size());
  offset->m_Ctrl.Enable(s.bOffset);
  // A range change re-clamps what the edit shows; the offset edit keeps its range while off.
  if (s.bOffset) {
    offset->m_Ctrl.SetRange(s.nOffsetMin, s.nOffsetMax);
    offset->m_Ctrl.SetValue(offset->m_Ctrl.GetValue());
  }
  number->m_Ctrl.SetRange(s.nNumberMin, s.nNumberMax);
  // Writing the value back applies the new range: a shown 119 drops to the new maximum if that is
  // lower.
  number->m_Ctrl.SetValue(number->m_Ctrl.GetValue());
  EnableCtrl(m_buttons, IDC_CGR_LIST, s.bList);
  // Drawn last, so the picture uses the number and offset after they were fitted to their ranges.
  DrawPreview();
}

void cCmdGraphicDlg::DrawPreview() {
  if (!m_bPreview) return;
  cCtrlGroup<cComboCtrl<int>>* kind = FindCtrl(m_combos, IDC_CGR_KIND);
  cCtrlGroup<cEditValCtrl<int>>* number = FindCtrl(m_edits, IDC_CGR_NUMBER);
  cCtrlGroup<cEditValCtrl<int>>* offset = FindCtrl(m_edits, IDC_CGR_OFFSET);
  if (!kind || !number || !offset) return;
  cDibBitmap& dib = PreviewCanvas();
  // The canvas is kept between calls, so the previous picture is cleared first.
  dib.Fill(0);
  // A temporary record carries the three shown values to DrawChara, and its other fields keep
  // their defaults. The command itself is not touched, so Cancel has nothing to undo here.
  cEdChara chara;
  chara.m_cGraphicSrc = static_cast<int8_t>(kind->m_Ctrl.GetCurData());
  chara.m_sGraphic = static_cast<int16_t>(number->m_Ctrl.GetValue());
  chara.m_sGraphicOffset = static_cast<int16_t>(offset->m_Ctrl.GetValue());
  DrawChara(&dib, 0, 0, chara, 0);
  m_preview.m_Ctrl.Present();
}

void cCmdGraphicDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  cCmdDlg::OnCommand(wParam, lParam);
  // The base call handles OK and Cancel and may have closed the dialog, so the window is checked
  // before the picker opens over it.
  if (!IsInitialised() || !m_hWnd) return;
  if (LOWORD(wParam) != IDC_CGR_LIST || HIWORD(wParam) != BN_CLICKED) return;
  cCtrlGroup<cComboCtrl<int>>* kind = FindCtrl(m_combos, IDC_CGR_KIND);
  cCtrlGroup<cEditValCtrl<int>>* number = FindCtrl(m_edits, IDC_CGR_NUMBER);
  cCtrlGroup<cButtonCtrl>* button = FindCtrl(m_buttons, IDC_CGR_LIST);
  if (!kind || !number) return;
  int16_t picked = 0;
  // A zero result leaves the number as it was. The picker chooses from the kind shown in the
  // combo, which may differ from the stored p[0].
  if (SelectGraphicByKind(&picked, kind->m_Ctrl.GetCurData(), this, button ? &button->m_Ctrl : nullptr)) {
    number->m_Ctrl.SetValue(picked);
    DrawPreview();
  }
}

LRESULT cCmdGraphicDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = cDlgBase::WndProc(hWnd, uMsg, wParam, lParam);
  // The base handles WM_PAINT first, so the preview is drawn after its painting. Before
  // initialisation the controls hold no values to draw.
  if (uMsg == WM_PAINT && IsInitialised()) DrawPreview();
  return result;
}

// Kinds 26 and 27 --------------------------------------------------------------------

cCmdAnimeSetDlg::cCmdAnimeSetDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                 cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  // Element 0 is a set like the others, shown as "001".
  m_sets = CmdDatabaseList(Database.m_vAnimeSet, nullptr, 0, 1);
  SetupGroups(&m_combos, {CmdComboRow<int>(IDC_CGR_ANIMESET, &Command().m_vParams.At(0), &m_sets, 0)});
}

cCmdAnimeDlg::cCmdAnimeDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                           cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  m_animes = CmdDatabaseList(Database.m_vAnime, nullptr, 1, 0);
  // The list and the combo row both get 1 as their starting point here, while the animation set
  // dialog uses 0 for both. Change them together, or the picked row and the stored number drift
  // apart.
  SetupGroups(&m_combos, {CmdComboRow<int>(IDC_CGR_ANIME, &Command().m_vParams.At(0), &m_animes, 1)});
}

// Kind 28 ------------------------------------------------------------------------

cCmdEffectDlg::cCmdEffectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                             cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  m_effects = CmdDatabaseList(Database.m_vEffect, "エフェクトの消去", 0, 0);
  m_positions = ChoiceList(EffectPositionText);
  // Slots 0 to 7 are spread over three groups: the combos take 0 and 1, the edits 2 to 6 and the
  // check box 7. OnCommand reads slot 7 again by its number, so moving the pause box means
  // changing it there too.
  SetupGroups(&m_combos, {
      CmdComboRow<int>(IDC_CGR_EFFECT, &p[0], &m_effects, 0),
      CmdComboRow<int>(IDC_CGR_POSITION, &p[1], &m_positions, 0),
  });
  SetupGroups(&m_edits, {
      CmdEditRow<int>(IDC_CGR_X, &p[2], 0, 511, IDC_CGR_X_SPIN),
      CmdEditRow<int>(IDC_CGR_Y, &p[3], 0, 511, IDC_CGR_Y_SPIN),
      CmdEditRow<int>(IDC_CGR_SHIFTX, &p[4], -999, 999, IDC_CGR_SHIFTX_SPIN),
      CmdEditRow<int>(IDC_CGR_SHIFTY, &p[5], -999, 999, IDC_CGR_SHIFTY_SPIN),
      CmdEditRow<int>(IDC_CGR_SCALE, &p[6], 1, 1000, IDC_CGR_SCALE_SPIN),
  });
  SetupGroups(&m_checks, {CmdCheckRow<int>(IDC_CGR_PAUSE, &p[7])});
}

void cCmdEffectDlg::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_edits);
  AddCtrls(m_checks);
}

void cCmdEffectDlg::UpdateCtrlStates() {
  cCtrlGroup<cComboCtrl<int>>* effect = FindCtrl(m_combos, IDC_CGR_EFFECT);
  cCtrlGroup<cComboCtrl<int>>* position = FindCtrl(m_combos, IDC_CGR_POSITION);
  if (!effect || !position) return;
  // Position and effect are judged together, so changing either combo refreshes all the dependent
  // fields. X and Y share one state and the two shifts another, which keeps each pair usable or
  // greyed as a whole.
  const EFFECTCMDSTATES s = EffectCmdStates(effect->m_Ctrl.GetCurData(), position->m_Ctrl.GetCurData());
  position->m_Ctrl.Enable(s.bPosition);
  EnableCtrl(m_edits, IDC_CGR_X, s.bXY);
  EnableCtrl(m_edits, IDC_CGR_Y, s.bXY);
  EnableCtrl(m_edits, IDC_CGR_SHIFTX, s.bShift);
  EnableCtrl(m_edits, IDC_CGR_SHIFTY, s.bShift);
  EnableCtrl(m_edits, IDC_CGR_SCALE, s.bScale);
  EnableCtrl(m_checks, IDC_CGR_PAUSE, s.bPause);
}

void cCmdEffectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int bOk = LOWORD(wParam) == IDC_OK && HIWORD(wParam) == BN_CLICKED;
  cCmdDlg::OnCommand(wParam, lParam);
  // The flow waits for an effect that pauses it.
  if (bOk && GetResult()) Command().m_bParallel = Command().m_vParams.At(7) ? 0 : 1;
}

// Kinds 29 and 30 --------------------------------------------------------------------

cCmdCharaEffectDlg::cCmdCharaEffectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                       cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  m_effects = CmdDatabaseList(Database.m_vCharaEffect, "なし", 0, 0);
  m_types = ChoiceList(ExecModeText);
  // The combos take slots 0 and 1 and the loop box slot 2, the same layout as in the screen effect
  // dialog below.
  SetupGroups(&m_combos, {
      CmdComboRow<int>(IDC_CGR_CHARAEFFECT, &p[0], &m_effects, 0),
      CmdComboRow<int>(IDC_CGR_EXECTYPE, &p[1], &m_types, 0),
  });
  SetupGroups(&m_checks, {CmdCheckRow<int>(IDC_CGR_LOOP, &p[2])});
}

void cCmdCharaEffectDlg::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_checks);
}

// Differs from the chara effect dialog in the database list and the id of the effect combo; slots,
// execution types and loop box match, so a change to the layout of one usually concerns the other.
cCmdScrEffectDlg::cCmdScrEffectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                   cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  m_effects = CmdDatabaseList(Database.m_vScrEffect, "なし", 0, 0);
  m_types = ChoiceList(ExecModeText);
  SetupGroups(&m_combos, {
      CmdComboRow<int>(IDC_CGR_SCREFFECT, &p[0], &m_effects, 0),
      CmdComboRow<int>(IDC_CGR_EXECTYPE, &p[1], &m_types, 0),
  });
  SetupGroups(&m_checks, {CmdCheckRow<int>(IDC_CGR_LOOP, &p[2])});
}

// Both groups must be added before the base loads the values, which it does right after this call.
void cCmdScrEffectDlg::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_checks);
}
