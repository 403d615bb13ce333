/*
 * Builds the edit dialogs for waiting, the movements, turning and jumping on one base class that
 * owns all the control groups. The base constructor prepares the command and adds the shared
 * blocks its caller asked for, then each derived constructor adds its own controls, bound by
 * pointer to fields of the same command. Because of those pointers, the command's parts must exist
 * before a control is added. When states are updated, the live combo and check values decide which
 * controls are enabled, and a check before storing can turn down a time-speed-distance setting.
 */
#include "editor/behaviour/cmdmove.h"

#include <list>
#include <utility>

#include "common/win/mesbox.h"
#include "editor/behaviour/cmdmoveresid.h"
#include "editor/controls/combosound.h"
#include "editor/core/cmdmove.h"
#include "model/behaviour_choices.h"
#include "model/database_set.h"

namespace {
// The choice tables as combo lists, made once for the program's life; a list never
// moves, since combos keep pointers to it.
const cNameList& MoveChoices(const char* const* lpTable) {
  // The search compares table addresses, not texts, so two tables with equal texts still get a
  // list each. A std::list is needed because its elements keep their address when another is
  // added; a vector would move them and leave earlier combos with dangling pointers.
  static std::list<std::pair<const char* const*, cNameList>> made;
  for (auto& e : made)
    if (e.first == lpTable) return e.second;
  made.push_back({lpTable, ChoiceList(lpTable)});
  // The reference must be to the stored element, since the pair built for the push is gone by now.
  return made.back().second;
}
}  // namespace

cCmdMoveDlg::cCmdMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                         cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre, int nBlocks)
    : cCmdDlg(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre), m_nBlocks(nBlocks) {
  // The setups below keep addresses inside this command, so it has to stay in place as long as the
  // dialog lives.
  cEdCommand& c = Command();
  // Defaults go only into a new command; an existing one keeps its values.
  if (m_Edit.bNew) WriteNewMoveCommandDefaults(&c);
  // A command from an old file or given its kind afterwards may have none: bound
  // fields must exist before the controls point at them.
  EnsureMoveParts(&c);
  // These three fields belong to the command itself, not to its movement part, so dialogs without
  // a movement can use the block too.
  if (nBlocks & BLOCK_TIME) {
    Add(m_checks, Check<int8_t>(IDC_CMD_PARALLEL, &c.m_bParallel));
    Add(m_edits, Edit<short>(IDC_CMD_TIME, &c.m_sTime, 1, 9999, IDC_CMD_TIME_SPIN));
    Add(m_edits, Edit<short>(IDC_CMD_TIMECLONE, &c.m_sTimePerClone, -500, 500, IDC_CMD_TIMECLONE_SPIN));
  }
  // The distance and speed edits added here are looked up by id in ShowRatio and CheckBeforeStore,
  // which use the result without a null test. Removing either edit means changing both methods.
  if (nBlocks & BLOCK_TSD) {
    cEdMove& m = Move();
    Add(m_choices, Combo<int8_t>(IDC_CMD_TSDMODE, &m.m_cTimeMode, &MoveChoices(TimeModeText)));
    Add(m_edits, Edit<short>(IDC_CMD_SPEED, &m.m_sSpeed, -200, 200, IDC_CMD_SPEED_SPIN));
    Add(m_edits, Edit<short>(IDC_CMD_SPEEDCLONE, &m.m_sSpeedPerClone, -200, 200, IDC_CMD_SPEEDCLONE_SPIN));
    // The smallest distance is 1, while the speed above may be negative or 0, so the sign of the
    // ratio comes from the speed.
    Add(m_edits, Edit<short>(IDC_CMD_DISTANCE, &m.m_sDistance, 1, 64, IDC_CMD_DISTANCE_SPIN));
    Add(m_edits, Edit<short>(IDC_CMD_DISTCLONE, &m.m_sDistancePerClone, -40, 40, IDC_CMD_DISTCLONE_SPIN));
    Add(m_choices, Combo<int8_t>(IDC_CMD_UNIT, &m.m_cDistanceUnit, &MoveChoices(DistanceUnitText)));
    // The two texts have no bound value. They are added so that ShowRatio can find them by id,
    // then show, hide and fill them.
    Add(m_texts, Plain(IDC_CMD_RATIO));
    Add(m_texts, Plain(IDC_CMD_RATIONOTE));
  }
  if (nBlocks & BLOCK_INERTIA) {
    cEdMove& m = Move();
    Add(m_checks, Check<int8_t>(IDC_CMD_INERTIA, &m.m_bInertia));
    Add(m_edits, Edit<short>(IDC_CMD_MAXSPEED, &m.m_sMaxSpeed, 0, 200, IDC_CMD_MAXSPEED_SPIN));
    // The step is given as 0.1 because the default of 1 would leave the spin only whole numbers in
    // a range of 0.0 to 9.9.
    Add(m_realEdits, Edit<double>(IDC_CMD_CORRECTION, &m.m_dTurnCorrection, 0.0, 9.9, IDC_CMD_CORRECTION_SPIN, 0.1));
  }
  if (nBlocks & BLOCK_ANIME) {
    Add(m_checks, Check<int8_t>(IDC_CMD_NOMOVEANIME, &Move().m_bNoMoveAnime));
    // The list is filled before the combo gets its address, and it is a member so that it lives as
    // long as the combo does.
    m_animeList = NoneNameList(Database.m_vAnime);
    Add(m_dbCombos, Combo<short>(IDC_CMD_ANIME, &c.m_sAnime, &m_animeList));
  }
}

cCmdMoveDlg::~cCmdMoveDlg() = default;

// Passes on the groups that the constructors collected. A vector left empty by a dialog simply has
// no groups to add, so one method serves the whole family; a new group vector must be listed here
// too.
void cCmdMoveDlg::AttachControls() {
  AddCtrls(m_edits);
  AddCtrls(m_intEdits);
  AddCtrls(m_realEdits);
  AddCtrls(m_checks);
  AddCtrls(m_choices);
  AddCtrls(m_dbCombos);
  AddCtrls(m_paramCombos);
  AddCtrls(m_texts);
}

// Finds the combo by id and returns the data of its current row, so rules follow what is on screen
// and not the stored field. Only the choice and parameter combos are searched, not the database
// ones. An id that is in neither gives -1.
int cCmdMoveDlg::ComboValue(WORD wId) {
  for (auto& g : m_choices)
    if (g.m_Ctrl.GetId() == wId) return g.m_Ctrl.GetCurData();
  for (auto& g : m_paramCombos)
    if (g.m_Ctrl.GetId() == wId) return g.m_Ctrl.GetCurData();
  return -1;
}

// Gives 1 only for a fully checked box. An unchecked box, an indeterminate one and an id this
// dialog does not have all give 0.
int cCmdMoveDlg::Checked(WORD wId) {
  for (auto& g : m_checks)
    if (g.m_Ctrl.GetId() == wId) return g.m_Ctrl.GetCheck() == BST_CHECKED;
  return 0;
}

void cCmdMoveDlg::Enable(WORD wId, int bEnable) { EnableCtrl(wId, bEnable); }

// Shows or hides the ratio texts for the chosen mode, then writes the current ratio. It needs the
// time-speed-distance block, as both edits read below come from there.
void cCmdMoveDlg::ShowRatio() {
  const MOVETSDSTATES s = MoveTimeSpeedDistanceStates(ComboValue(IDC_CMD_TSDMODE));
  // Visibility is set before the early return, so that texts left from another mode are hidden as
  // well.
  for (WORD id : {IDC_CMD_RATIO, IDC_CMD_RATIONOTE})
    if (CTRL_CLASS* t = FindCtrl(id)) t->Show(s.bRatio);
  if (!s.bRatio) return;
  const int distance = ::FindCtrl(m_edits, IDC_CMD_DISTANCE)->m_Ctrl.GetValue();
  const int speed = ::FindCtrl(m_edits, IDC_CMD_SPEED)->m_Ctrl.GetValue();
  // The ratio is shown with two decimals, so 2.5 appears as 2.50. The text itself tells the user
  // that the clone values are left out, and indeed only the two base edits are read.
  if (CTRL_CLASS* t = FindCtrl(IDC_CMD_RATIO))
    t->SetTextF("距離(dot)÷速度　＝　%0.2lf (※分身は無視)", MoveRatio(distance, speed, ComboValue(IDC_CMD_UNIT)));
}

// Applies the rules of the blocks this dialog was built with. The block test matters for more than
// speed: the circle dialog has a mode combo under the same id but other choices, and must not be
// judged by these rules.
void cCmdMoveDlg::UpdateCtrlStates() {
  if (m_nBlocks & BLOCK_TSD) {
    const MOVETSDSTATES s = MoveTimeSpeedDistanceStates(ComboValue(IDC_CMD_TSDMODE));
    for (WORD id : {IDC_CMD_TIME, IDC_CMD_TIMECLONE}) Enable(id, s.bTime);
    for (WORD id : {IDC_CMD_SPEED, IDC_CMD_SPEEDCLONE}) Enable(id, s.bSpeed);
    for (WORD id : {IDC_CMD_DISTANCE, IDC_CMD_DISTCLONE, IDC_CMD_UNIT}) Enable(id, s.bDistance);
    ShowRatio();
  }
  // Both inertia values follow the one check box and are disabled while it is off.
  if (m_nBlocks & BLOCK_INERTIA) {
    const int on = Checked(IDC_CMD_INERTIA);
    Enable(IDC_CMD_MAXSPEED, on);
    Enable(IDC_CMD_CORRECTION, on);
  }
  if (m_nBlocks & BLOCK_ANIME) Enable(IDC_CMD_ANIME, Checked(IDC_CMD_NOMOVEANIME));
}

// Returns 1 when the values may be stored, and 0 after telling the user what to change. The values
// come from the controls, so the bound fields need not be up to date.
int cCmdMoveDlg::CheckBeforeStore() {
  // Without the block there are no distance and speed edits to look up, so this return must stay
  // ahead of the searches.
  if (!(m_nBlocks & BLOCK_TSD)) return 1;
  const int distance = ::FindCtrl(m_edits, IDC_CMD_DISTANCE)->m_Ctrl.GetValue();
  const int speed = ::FindCtrl(m_edits, IDC_CMD_SPEED)->m_Ctrl.GetValue();
  if (MoveRatioAccepted(ComboValue(IDC_CMD_TSDMODE), distance, speed, ComboValue(IDC_CMD_UNIT))) return 1;
  // The message asks for a ratio of at least 0.10 or at most -0.10: 0.05 lies in the forbidden
  // gap, while -0.10 is just allowed.
  ErrorMesBoxF("「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
  return 0;
}

// Kinds 1 and 8 --------------------------------------------------------------------

cCmdWaitDlg::cCmdWaitDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                         cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, BLOCK_TIME) {}

// With the time block alone, as for waiting, the base has no states to update and no ratio to
// check.
cCmdMoveDisableDlg::cCmdMoveDisableDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                       cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, BLOCK_TIME) {}

// Kind 2 ------------------------------------------------------------------------------

cCmdLineMoveDlg::cCmdLineMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                 cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, BLOCKS_MOVE) {
  // The base constructor has already made sure that the movement part exists, so the reference can
  // be taken here.
  cEdMove& m = Move();
  // This combo, the direction, the target type and the two target checks are the five inputs of
  // UpdateCtrlStates below; a change to their ids must be made there too.
  Add(m_choices, Combo<int8_t>(IDC_CMD_DIRMODE, &m.m_cSettingType, &MoveChoices(StraightSettingText)));
  Add(m_choices, Combo<int8_t>(IDC_CMD_DIRECTION, &m.m_cDirection, &MoveChoices(DirectionText)));
  Add(m_checks, Check<int8_t>(IDC_CMD_REVERSE, &m.m_bInvertOnTurn));
  Add(m_choices, Combo<int8_t>(IDC_CMD_TARGETTYPE, &m.m_cTargetType, &MoveChoices(StraightTargetTypeText)));
  Add(m_checks, Check<int8_t>(IDC_CMD_TARGETXON, &m.m_bTargetXOn));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETX, &m.m_sTargetX, -640, 640, IDC_CMD_TARGETX_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETXDOT, &m.m_sTargetXDots, -640, 640, IDC_CMD_TARGETXDOT_SPIN));
  Add(m_checks, Check<int8_t>(IDC_CMD_FLIPX, &m.m_bMirrorX));
  Add(m_checks, Check<int8_t>(IDC_CMD_TARGETYON, &m.m_bTargetYOn));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETY, &m.m_sTargetY, -640, 640, IDC_CMD_TARGETY_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETYDOT, &m.m_sTargetYDots, -640, 640, IDC_CMD_TARGETYDOT_SPIN));
  Add(m_checks, Check<int8_t>(IDC_CMD_FLIPY, &m.m_bMirrorY));
  Add(m_checks, Check<int8_t>(IDC_CMD_STOP, &m.m_bStopAtTarget));
  Add(m_checks, Check<int8_t>(IDC_CMD_NOJITTER, &m.m_bNoJitter));
  // No state rule touches the two angle edits, so they stay enabled in every setting type.
  Add(m_edits, Edit<short>(IDC_CMD_ANGLE, &m.m_sAngle, -7200, 7200, IDC_CMD_ANGLE_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_ANGLECLONE, &m.m_sAnglePerClone, -7200, 7200, IDC_CMD_ANGLECLONE_SPIN));
  Add(m_checks, Check<int8_t>(IDC_CMD_MIRROR, &m.m_bReverseRotation));
  Add(m_checks, Check<int8_t>(IDC_CMD_NOHORZ, &m.m_bNoHorizontal));
  Add(m_checks, Check<int8_t>(IDC_CMD_NOVERT, &m.m_bNoVertical));
  Add(m_checks, Check<int8_t>(IDC_CMD_KEEPFACING, &m.m_bKeepFacing));
}

// Collects the five deciding values from the controls, lets LineMoveStates work out the result and
// spreads it over the controls. The rules for a combination of settings belong in that function,
// not here.
void cCmdLineMoveDlg::UpdateCtrlStates() {
  LINEMOVEINPUT in;
  in.nDirMode = ComboValue(IDC_CMD_DIRMODE);
  in.nDirection = ComboValue(IDC_CMD_DIRECTION);
  in.nTargetType = ComboValue(IDC_CMD_TARGETTYPE);
  in.bTargetX = Checked(IDC_CMD_TARGETXON);
  in.bTargetY = Checked(IDC_CMD_TARGETYON);
  const LINEMOVESTATES s = LineMoveStates(in);
  Enable(IDC_CMD_DIRECTION, s.bDirection);
  Enable(IDC_CMD_REVERSE, s.bReverse);
  Enable(IDC_CMD_TARGETTYPE, s.bTargetType);
  Enable(IDC_CMD_TARGETXON, s.bTargetXOn);
  Enable(IDC_CMD_TARGETYON, s.bTargetYOn);
  // The target and its dot edit share one flag, so they are switched as a pair; the Y pair below
  // works alike.
  Enable(IDC_CMD_TARGETX, s.bTargetX);
  Enable(IDC_CMD_TARGETXDOT, s.bTargetX);
  Enable(IDC_CMD_FLIPX, s.bFlipX);
  Enable(IDC_CMD_TARGETY, s.bTargetY);
  Enable(IDC_CMD_TARGETYDOT, s.bTargetY);
  Enable(IDC_CMD_FLIPY, s.bFlipY);
  Enable(IDC_CMD_STOP, s.bStop);
  Enable(IDC_CMD_NOJITTER, s.bNoJitter);
  Enable(IDC_CMD_MIRROR, s.bMirror);
  // Disabling a box does not uncheck it, so the flips are cleared explicitly. The lookups need no
  // null test because the constructor adds both boxes.
  if (s.bClearFlips)
    for (WORD id : {IDC_CMD_FLIPX, IDC_CMD_FLIPY}) ::FindCtrl(m_checks, id)->m_Ctrl.SetCheck(BST_UNCHECKED);
  // The base handles the time, speed, distance, inertia and animation controls, none of which is
  // set above.
  cCmdMoveDlg::UpdateCtrlStates();
}

// Kinds 3 to 7 ------------------------------------------------------------------------

cCmdTurnBackMoveDlg::cCmdTurnBackMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                         cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, BLOCKS_MOVE) {}

// Leaves out the time-speed-distance block and adds a mode combo and speed edits of its own under
// the same ids, with a different choice table and a range of -180 to 180. Adding that block as
// well would give two controls for one id.
cCmdCircleMoveDlg::cCmdCircleMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                     cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, BLOCK_TIME | BLOCK_ANIME) {
  cEdMove& m = Move();
  Add(m_choices, Combo<int8_t>(IDC_CMD_ROTATION, &m.m_cDirection, &MoveChoices(RotationText)));
  Add(m_checks, Check<int8_t>(IDC_CMD_FLIPX, &m.m_bMirrorX));
  Add(m_checks, Check<int8_t>(IDC_CMD_FLIPY, &m.m_bMirrorY));
  // The id that line movement binds to stopping at the target is bound to the no-horizontal field
  // here, as in the rush and homing dialogs. The meaning of an id depends on the dialog.
  Add(m_checks, Check<int8_t>(IDC_CMD_STOP, &m.m_bNoHorizontal));
  Add(m_checks, Check<int8_t>(IDC_CMD_NOVERT, &m.m_bNoVertical));
  Add(m_checks, Check<int8_t>(IDC_CMD_KEEPFACING, &m.m_bKeepFacing));
  Add(m_choices, Combo<int8_t>(IDC_CMD_TSDMODE, &m.m_cTimeMode, &MoveChoices(CircleTimeModeText)));
  Add(m_edits, Edit<short>(IDC_CMD_SPEED, &m.m_sSpeed, -180, 180, IDC_CMD_SPEED_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_SPEEDCLONE, &m.m_sSpeedPerClone, -180, 180, IDC_CMD_SPEEDCLONE_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_START, &m.m_sAngle, -7200, 7200, IDC_CMD_START_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_STARTCLONE, &m.m_sAnglePerClone, -7200, 7200, IDC_CMD_STARTCLONE_SPIN));
  // The end value is kept in the distance field. That is another reason to leave out the shared
  // block, whose ratio check would read this field's control as a distance.
  Add(m_edits, Edit<short>(IDC_CMD_END, &m.m_sDistance, -7200, 7200, IDC_CMD_END_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_ENDCLONE, &m.m_sDistancePerClone, -7200, 7200, IDC_CMD_ENDCLONE_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_RADIUS, &m.m_sRadius, 0, 20, IDC_CMD_RADIUS_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_RADIUSCLONE, &m.m_sRadiusPerClone, -20, 20, IDC_CMD_RADIUSCLONE_SPIN));
}

// Time and speed follow the circle's own mode. The base call then adds only the animation rule, as
// the block test skips the rest, so it cannot undo what was set here.
void cCmdCircleMoveDlg::UpdateCtrlStates() {
  const MOVECIRCLESTATES s = MoveCircleStates(ComboValue(IDC_CMD_TSDMODE));
  for (WORD id : {IDC_CMD_TIME, IDC_CMD_TIMECLONE}) Enable(id, s.bTime);
  for (WORD id : {IDC_CMD_SPEED, IDC_CMD_SPEEDCLONE}) Enable(id, s.bSpeed);
  cCmdMoveDlg::UpdateCtrlStates();
}

// Uses all shared blocks. Unlike line movement it has no checks that switch the targets on, and it
// needs no state rules of its own, so its target edits stay enabled.
cCmdRushMoveDlg::cCmdRushMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                 cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, BLOCKS_MOVE) {
  cEdMove& m = Move();
  Add(m_edits, Edit<short>(IDC_CMD_TARGETX, &m.m_sTargetX, -640, 640, IDC_CMD_TARGETX_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETXDOT, &m.m_sTargetXDots, -640, 640, IDC_CMD_TARGETXDOT_SPIN));
  Add(m_checks, Check<int8_t>(IDC_CMD_FLIPX, &m.m_bMirrorX));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETY, &m.m_sTargetY, -640, 640, IDC_CMD_TARGETY_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETYDOT, &m.m_sTargetYDots, -640, 640, IDC_CMD_TARGETYDOT_SPIN));
  Add(m_checks, Check<int8_t>(IDC_CMD_FLIPY, &m.m_bMirrorY));
  Add(m_edits, Edit<short>(IDC_CMD_ANGLE, &m.m_sAngle, -7200, 7200, IDC_CMD_ANGLE_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_ANGLECLONE, &m.m_sAnglePerClone, -7200, 7200, IDC_CMD_ANGLECLONE_SPIN));
  Add(m_checks, Check<int8_t>(IDC_CMD_MIRROR, &m.m_bReverseRotation));
  Add(m_checks, Check<int8_t>(IDC_CMD_STOP, &m.m_bNoHorizontal));
  Add(m_checks, Check<int8_t>(IDC_CMD_NOVERT, &m.m_bNoVertical));
  Add(m_checks, Check<int8_t>(IDC_CMD_KEEPFACING, &m.m_bKeepFacing));
}

cCmdHomingMoveDlg::cCmdHomingMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                     cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, BLOCKS_MOVE) {
  cEdMove& m = Move();
  // The radius fields hold the inaccuracy for this kind. Both edits take 0 to 10, so here the
  // clone value cannot be negative, whereas the circle allows -20 to 20.
  Add(m_edits, Edit<short>(IDC_CMD_INACCURACY, &m.m_sRadius, 0, 10, IDC_CMD_INACCURACY_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_INACCURACYCLONE, &m.m_sRadiusPerClone, 0, 10, IDC_CMD_INACCURACYCLONE_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETX, &m.m_sTargetX, -640, 640, IDC_CMD_TARGETX_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETXDOT, &m.m_sTargetXDots, -640, 640, IDC_CMD_TARGETXDOT_SPIN));
  Add(m_checks, Check<int8_t>(IDC_CMD_FLIPX, &m.m_bMirrorX));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETY, &m.m_sTargetY, -640, 640, IDC_CMD_TARGETY_SPIN));
  Add(m_edits, Edit<short>(IDC_CMD_TARGETYDOT, &m.m_sTargetYDots, -640, 640, IDC_CMD_TARGETYDOT_SPIN));
  Add(m_checks, Check<int8_t>(IDC_CMD_FLIPY, &m.m_bMirrorY));
  Add(m_checks, Check<int8_t>(IDC_CMD_NOJITTER, &m.m_bNoJitter));
  Add(m_checks, Check<int8_t>(IDC_CMD_STOP, &m.m_bNoHorizontal));
  Add(m_checks, Check<int8_t>(IDC_CMD_NOVERT, &m.m_bNoVertical));
  Add(m_checks, Check<int8_t>(IDC_CMD_KEEPFACING, &m.m_bKeepFacing));
}

cCmdAvoidMoveDlg::cCmdAvoidMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                   cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, BLOCKS_MOVE) {
  cEdMove& m = Move();
  // The table is the one line movement uses, so MoveChoices gives both dialogs the same list.
  Add(m_choices, Combo<int8_t>(IDC_CMD_DIRECTION, &m.m_cDirection, &MoveChoices(DirectionText)));
  Add(m_checks, Check<int8_t>(IDC_CMD_KEEPFACING, &m.m_bKeepFacing));
}

// Kinds 9 and 10 ------------------------------------------------------------------------

cCmdTurnDlg::cCmdTurnDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                         CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, BLOCK_TIME) {
  cEdCommand& c = Command();
  // The combo is bound to the address of the first parameter, so the parameter vector must not be
  // resized while the dialog is open.
  Add(m_paramCombos, Combo<int>(IDC_CMD_FACING, &c.m_vParams.At(0), &MoveChoices(FacingText)));
  // The animation block is not requested, so this dialog fills the list and adds the combo itself.
  // There is no check box tied to it, and the combo stays enabled.
  m_animeList = NoneNameList(Database.m_vAnime);
  m_soundList = NoneNameList(Database.m_vSound);
  Add(m_dbCombos, Combo<short>(IDC_CMD_ANIME, &c.m_sAnime, &m_animeList));
  Add(m_dbCombos, Combo<short>(IDC_CMD_SOUND, &c.m_sSound, &m_soundList));
}

void cCmdTurnDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  cCmdMoveDlg::OnCommand(wParam, lParam);
  // Plays the sound just picked. Windows sends this notification for a choice by the user, not for
  // a selection set by the program, so filling the combo stays silent. The window is tested after
  // the base call, which may have handled a command that ended it.
  if (LOWORD(wParam) == IDC_CMD_SOUND && HIWORD(wParam) == CBN_SELCHANGE && m_hWnd)
    PlayComboSound(m_hWnd, m_dbCombos, IDC_CMD_SOUND);
}

// Asks for no shared block at all: a jump has no time fields, and its numbers live in parameters 0
// to 4 of the command.
cCmdJumpDlg::cCmdJumpDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                         CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, 0) {
  cEdCommand& c = Command();
  cCheckedVector<int32_t>& p = c.m_vParams;
  Add(m_paramCombos, Combo<int>(IDC_CMD_JUMPTYPE, &p.At(0), &MoveChoices(JumpTypeText)));
  // Parameters 1 and 2 are the high pair of speed and height, 3 and 4 the low pair. A speed may be
  // 0, but a height is at least 1.
  Add(m_intEdits, Edit<int>(IDC_CMD_HIGHSPEED, &p.At(1), 0, 200, IDC_CMD_HIGHSPEED_SPIN));
  Add(m_intEdits, Edit<int>(IDC_CMD_HIGHHEIGHT, &p.At(2), 1, 20, IDC_CMD_HIGHHEIGHT_SPIN));
  Add(m_intEdits, Edit<int>(IDC_CMD_LOWSPEED, &p.At(3), 0, 200, IDC_CMD_LOWSPEED_SPIN));
  Add(m_intEdits, Edit<int>(IDC_CMD_LOWHEIGHT, &p.At(4), 1, 20, IDC_CMD_LOWHEIGHT_SPIN));
  m_animeList = NoneNameList(Database.m_vAnime);
  m_soundList = NoneNameList(Database.m_vSound);
  Add(m_dbCombos, Combo<short>(IDC_CMD_ANIME, &c.m_sAnime, &m_animeList));
  Add(m_dbCombos, Combo<short>(IDC_CMD_SOUND, &c.m_sSound, &m_soundList));
  Add(m_checks, Check<int8_t>(IDC_CMD_OFFSCREEN, &c.m_bSoundOnScreen));
}

void cCmdJumpDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  cCmdMoveDlg::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_CMD_SOUND && HIWORD(wParam) == CBN_SELCHANGE && m_hWnd)
    PlayComboSound(m_hWnd, m_dbCombos, IDC_CMD_SOUND);
}

// The high height is not in the list, so it can be edited for every jump type. The jump type is a
// parameter combo, which ComboValue reaches in its second search. With no shared blocks, the base
// has no rules to run.
void cCmdJumpDlg::UpdateCtrlStates() {
  const bool on = JumpInertiaControlsEnabled(ComboValue(IDC_CMD_JUMPTYPE));
  for (WORD id : {IDC_CMD_HIGHSPEED, IDC_CMD_LOWSPEED, IDC_CMD_LOWHEIGHT}) Enable(id, on);
}
