/*
 * Fills two command dialogs by binding their controls straight to fields of the edited command.
 * Each constructor first makes sure the storage exists, then sets up groups of edits, checks and
 * combos that hold addresses into it; AttachControls hands those groups to the dialog base.
 * UpdateCtrlStates reads the present choices from the window, asks WarpStates or TargetStates what
 * they allow, and enables or disables the controls to match.
 */
#include "editor/behaviour/cmdwarp.h"

#include "editor/behaviour/cmdshotkit.h"
#include "editor/behaviour/cmdwarpresid.h"
#include "editor/core/cmdwarprules.h"

cCmdWarpDlg::cCmdWarpDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                         cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  cEdCommand& cmd = Command();
  if (m_Edit.bNew)
    SetNewWarpCommand(cmd);
  else
    EnsureCommandPart(cmd);
  // The rows below take addresses inside the move part, so a command that still has none must get
  // one before they are set up.
  if (!cmd.m_pMove) NewShared(cmd.m_pMove);
  cEdMove& m = *cmd.m_pMove;
  SetupGroups(&m_edits, {{IDC_WARP_DISTANCE, &m.m_sDistance, 0, 64, IDC_WARP_DISTANCE_SPIN, 1},
                         {IDC_WARP_DISTCLONE, &m.m_sDistancePerClone, -40, 40, IDC_WARP_DISTCLONE_SPIN, 1},
                         {IDC_WARP_X, &m.m_sTargetX, -640, 640, IDC_WARP_X_SPIN, 1},
                         {IDC_WARP_XDOTS, &m.m_sTargetXDots, -640, 640, IDC_WARP_XDOTS_SPIN, 1},
                         {IDC_WARP_Y, &m.m_sTargetY, -640, 640, IDC_WARP_Y_SPIN, 1},
                         {IDC_WARP_YDOTS, &m.m_sTargetYDots, -640, 640, IDC_WARP_YDOTS_SPIN, 1}});
  SetupGroups(&m_checks, {{IDC_WARP_MIRRORX, &m.m_bMirrorX}, {IDC_WARP_MIRRORY, &m.m_bMirrorY}});
  // The combos are given the addresses of these lists, which is why they are members and not
  // locals of the constructor.
  m_modes = ChoiceList(WarpSettingText);
  m_directions = ChoiceList(DirectionText);
  m_kinds = ChoiceList(WarpTargetTypeText);
  SetupGroups(&m_combos, {{IDC_WARP_MODE, &m.m_cSettingType, nullptr, &m_modes, 0, nullptr},
                          {IDC_WARP_DIRECTION, &m.m_cDirection, nullptr, &m_directions, 0, nullptr},
                          {IDC_WARP_COORDKIND, &m.m_cTargetType, nullptr, &m_kinds, 0, nullptr}});
}

cCmdWarpDlg::~cCmdWarpDlg() = default;

void cCmdWarpDlg::AttachControls() {
  AddCtrls(m_edits);
  AddCtrls(m_checks);
  AddCtrls(m_combos);
}

void cCmdWarpDlg::UpdateCtrlStates() {
  const WARPSTATES st = WarpStates(CmdComboPos(m_hWnd, IDC_WARP_MODE), CmdComboPos(m_hWnd, IDC_WARP_COORDKIND));
  // When the rule does not know the chosen positions, the controls keep the state they have.
  if (!st.bKnown) return;
  for (WORD id : {IDC_WARP_DIRECTION, IDC_WARP_DISTANCE, IDC_WARP_DISTCLONE}) EnableCtrl(id, st.bDirection);
  for (WORD id : {IDC_WARP_X, IDC_WARP_XDOTS, IDC_WARP_Y, IDC_WARP_YDOTS, IDC_WARP_COORDKIND})
    EnableCtrl(id, st.bTarget);
  // The mirror boxes take a check state from the rule as well, not just enabled or disabled.
  for (WORD id : {IDC_WARP_MIRRORX, IDC_WARP_MIRRORY}) {
    EnableCtrl(id, st.bMirror);
    CmdApplyCheck(m_hWnd, id, st.nMirrorCheck);
  }
}

cCmdTargetDlg::cCmdTargetDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                             cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  cEdCommand& cmd = Command();
  if (m_Edit.bNew) SetNewTargetCommand(cmd);
  // A short list is padded with zeros so that each index used below exists; a longer one is left
  // whole. This must come before data(), since growing the vector can move its storage.
  if (cmd.m_vParams.Size() < TGTPARAM_COUNT) cmd.m_vParams.resize(TGTPARAM_COUNT, 0);  // bound by address
  int32_t* p = cmd.m_vParams.data();
  SetupGroups(&m_edits, {{IDC_TARGET_FACTION, &p[TGTPARAM_FACTION], 0, 7, IDC_TARGET_FACTION_SPIN, 1},
                         {IDC_TARGET_ID, &p[TGTPARAM_ID], 0, 99, IDC_TARGET_ID_SPIN, 1}});
  SetupGroups(&m_checks, {{IDC_TARGET_ALLFACTIONS, &p[TGTPARAM_ALL_FACTIONS]},
                          {IDC_TARGET_NOTSELF, &p[TGTPARAM_NOT_SELF]},
                          {IDC_TARGET_NOTHITINVINCIBLE, &p[TGTPARAM_NOT_HIT_INVINCIBLE]},
                          {IDC_TARGET_NOTPASSINVINCIBLE, &p[TGTPARAM_NOT_PASS_INVINCIBLE]},
                          {IDC_TARGET_NOTBLOCK, &p[TGTPARAM_NOT_BLOCK]},
                          {IDC_TARGET_BYID, &p[TGTPARAM_BY_ID]}});
  m_targets = ChoiceList(TargetText);
  m_ranges = ChoiceList(TargetRangeText);
  SetupGroups(&m_combos, {{IDC_TARGET_TARGET, &p[TGTPARAM_TARGET], nullptr, &m_targets, 0, nullptr},
                          {IDC_TARGET_RANGE, &p[TGTPARAM_RANGE], nullptr, &m_ranges, 0, nullptr}});
}

cCmdTargetDlg::~cCmdTargetDlg() = default;

void cCmdTargetDlg::AttachControls() {
  AddCtrls(m_edits);
  AddCtrls(m_checks);
  AddCtrls(m_combos);
}

void cCmdTargetDlg::UpdateCtrlStates() {
  // Two of the boxes feed the rule along with the target combo, so the states follow a tick only
  // when this runs again after it.
  const TARGETSTATES st = TargetStates(CmdComboPos(m_hWnd, IDC_TARGET_TARGET),
                                       CmdCheckOf(m_hWnd, IDC_TARGET_ALLFACTIONS), CmdCheckOf(m_hWnd, IDC_TARGET_BYID));
  if (!st.bKnown) return;
  EnableCtrl(IDC_TARGET_RANGE, st.bRange);
  for (WORD id : {IDC_TARGET_ALLFACTIONS, IDC_TARGET_BYID, IDC_TARGET_NOTSELF, IDC_TARGET_NOTHITINVINCIBLE,
                  IDC_TARGET_NOTPASSINVINCIBLE, IDC_TARGET_NOTBLOCK})
    EnableCtrl(id, st.bChecks);
  EnableCtrl(IDC_TARGET_FACTION, st.bFaction);
  EnableCtrl(IDC_TARGET_ID, st.bId);
}
