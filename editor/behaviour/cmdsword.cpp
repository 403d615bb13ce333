/*
 * Runs the sword dialog and the three summon dialogs, which edit a command together with the shot
 * record attached to it. The constructors make sure that record exists and bind controls to its
 * fields by address. The summon dialogs share a base class: its constructor sets up the common
 * rows, then the derived one appends its own and fills the palette names. On a refresh the base
 * calls UpdateKindStates for the part that differs by kind. The states come from rule functions
 * fed with what the controls show at that moment, not with the stored command.
 */
#include "editor/behaviour/cmdsword.h"

#include <initializer_list>

#include "editor/behaviour/cmdshotkit.h"
#include "editor/behaviour/cmdswordresid.h"
#include "editor/controls/combosound.h"
#include "editor/core/editstate.h"
#include "model/database_set.h"

namespace {
// The two tables run in parallel with m_sFormationParam: index 1 is the second label, the second
// edit and m_sFormationParam[1]. Keep the order the same in all three.
const WORD kSummonFormationLabels[SHOT_PARAMS] = {IDC_SHOT_FLABEL1, IDC_SHOT_FLABEL2, IDC_SHOT_FLABEL3};
const WORD kSummonFormationEdits[SHOT_PARAMS] = {IDC_SHOT_FPARAM1, IDC_SHOT_FPARAM2, IDC_SHOT_FPARAM3};

// A kind's own rows after the shared ones; the groups are attached only later.
template <class TCtrl>
void AppendSummonGroups(cCtrlGroupVector<TCtrl>* lpGroups, std::initializer_list<typename TCtrl::SETUP> rows) {
  // push_back can move the groups already in the vector, so this belongs in constructors, before
  // AttachControls hands the groups on.
  for (const typename TCtrl::SETUP& row : rows) {
    cCtrlGroup<TCtrl> g;
    g.m_Setup = row;
    lpGroups->push_back(g);
  }
}
}  // namespace

// Sword ----------------------------------------------------------------------------

cCmdSwordDlg::cCmdSwordDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                           cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  cEdCommand& cmd = Command();
  // A new command is filled with sword defaults; an existing one keeps its values and is given the
  // command part if it lacks one.
  if (m_Edit.bNew)
    SetNewSwordCommand(cmd);
  else
    EnsureCommandPart(cmd);
  // The rows below bind to fields of the shot, so it has to exist before the reference is taken
  // and must not be replaced while the dialog is open.
  if (!cmd.m_pShot) NewShared(cmd.m_pShot);
  cEdShot& s = *cmd.m_pShot;

  SetupGroups(&m_intEdits, {{IDC_SHOT_POWER, &s.m_nPower, -999999, 999999, IDC_SHOT_POWER_SPIN, 1}});
  SetupGroups(&m_edits, {{IDC_SHOT_TIME, &cmd.m_sTime, 1, 9999, IDC_SHOT_TIME_SPIN, 1}});
  SetupGroups(&m_byteEdits, {{IDC_SHOT_FACTION, &s.m_cFaction, 0, 7, IDC_SHOT_FACTION_SPIN, 1},
                             {IDC_SHOT_IMPACT, &s.m_cImpact, -20, 20, IDC_SHOT_IMPACT_SPIN, 1},
                             {IDC_SHOT_Z, &s.m_cZ, 0, 7, IDC_SHOT_Z_SPIN, 1}});
  SetupGroups(&m_checks, {{IDC_SHOT_SAMEFACTION, &s.m_bSameFaction},
                          {IDC_SHOT_TRANSPARENT, &s.m_bTransparent},
                          {IDC_SHOT_PARALLEL, &cmd.m_bParallel},
                          {IDC_SHOT_OFFSCREEN, &cmd.m_bSoundOnScreen}});
  MakeNameList(&m_swordTypes, Database.m_vSwordType, nullptr, 0, 2, 0);
  m_sizes = ChoiceList(EnlargementText);
  // The sizes count from 1, so the first row stores 1; the type and the item source count from 0.
  // The item source takes its rows from a fixed text table, the other two from name lists.
  SetupGroups(&m_choices, {
      {IDC_SWORD_TYPE, &s.m_cMovement, nullptr, &m_swordTypes, 0, nullptr},
      {IDC_SHOT_SIZE, &s.m_cEnlargement, nullptr, &m_sizes, 1, nullptr},
      {IDC_SHOT_ITEMSOURCE, &s.m_cItemSource, ItemSourceTexts(GetEditState().nEditTarget), nullptr, 0, nullptr},
  });
  m_soundNames = NoneNameList(Database.m_vSound);
  m_animeNames = NoneNameList(Database.m_vAnime);
  m_effectNames = NoneNameList(Database.m_vEffect);
  // A negative palette means that the source names none; the item list then starts empty.
  // Otherwise it is filled here, so that the stored item has a row to select.
  const int palette = ItemSourcePalette(s.m_cItemSource);
  if (palette >= 0) MakeNameList(&m_itemNames, CmdPaletteItems(palette));
  // The three database lists store from 0 and the item list from 1, so the first item of a palette
  // is stored as 1.
  SetupGroups(&m_lists, {
      {IDC_SHOT_ANIME, &cmd.m_sAnime, nullptr, &m_animeNames, 0, nullptr},
      {IDC_SHOT_SOUND, &cmd.m_sSound, nullptr, &m_soundNames, 0, nullptr},
      {IDC_SHOT_EFFECT, &s.m_sEffect, nullptr, &m_effectNames, 0, nullptr},
      {IDC_SHOT_ITEM, &s.m_sItemIndex, nullptr, &m_itemNames, 1, nullptr},
  });
}

cCmdSwordDlg::~cCmdSwordDlg() = default;

void cCmdSwordDlg::AttachControls() {
  AddCtrls(m_intEdits);
  AddCtrls(m_edits);
  AddCtrls(m_byteEdits);
  AddCtrls(m_checks);
  AddCtrls(m_choices);
  AddCtrls(m_lists);
}

// Reads the check and the combo straight from the window, so the states follow a change that has
// not been stored yet.
void cCmdSwordDlg::UpdateCtrlStates() {
  const SWORDSTATES st = SwordStates(CmdCheckOf(m_hWnd, IDC_SHOT_SAMEFACTION), CmdComboPos(m_hWnd, IDC_SHOT_ITEMSOURCE));
  EnableCtrl(IDC_SHOT_FACTION, st.bFaction);
  EnableCtrl(IDC_SHOT_ITEM, st.bItem);
  // Without a palette the item combo keeps its former rows and is governed by the enable state
  // alone.
  if (st.nItemPalette >= 0) RebuildPaletteCombo(m_lists, IDC_SHOT_ITEM, &m_itemNames, CmdPaletteItems(st.nItemPalette));
  // The time is taken from the sword type on the first refresh and after that just when the type
  // changes. Doing it on every refresh would overwrite a time typed by hand.
  if (!m_bInitialised) RefreshSwordTime();
}

// Puts the time of the chosen sword type into the time edit, over whatever it holds. With no type
// selected the position is negative and type 0 is used.
void cCmdSwordDlg::RefreshSwordTime() {
  const int type = CmdComboPos(m_hWnd, IDC_SWORD_TYPE);
  if (cCtrlGroup<cEditValCtrl<short>>* g = FindCtrl(m_edits, IDC_SHOT_TIME))
    g->m_Ctrl.SetValue(static_cast<short>(Database.GetSwordTime(type < 0 ? 0 : type)));
}

void cCmdSwordDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  cCmdDlg::OnCommand(wParam, lParam);
  // The ids of OK and Cancel are tested before any member, so after the base handler has dealt
  // with those buttons nothing of the dialog is read. m_bInitialised keeps out the selection
  // changes made while the dialog is being set up.
  if (wId == IDC_OK || wId == IDC_CANCEL || !m_hWnd || !m_bInitialised || wCode != CBN_SELCHANGE) return;
  if (wId == IDC_SHOT_SOUND) PlayComboSound(m_hWnd, m_lists, IDC_SHOT_SOUND);
  if (wId == IDC_SWORD_TYPE) RefreshSwordTime();
}

// Summons --------------------------------------------------------------------------

cCmdSummonDlg::cCmdSummonDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                             cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre,
                             void (*lpfnNewCommand)(cEdCommand&))
    : cCmdDlg(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  // The function that fills a new command comes in as a parameter because a virtual call from this
  // constructor would not reach the derived class.
  cEdCommand& cmd = Command();
  if (m_Edit.bNew)
    lpfnNewCommand(cmd);
  else
    EnsureCommandPart(cmd);
  if (!cmd.m_pShot) NewShared(cmd.m_pShot);
  cEdShot& s = *cmd.m_pShot;

  // What the three formation parameters mean depends on the formation, so RefreshFormation adjusts
  // these edits and their labels later. The time per clone may be negative, down to -500, while
  // the time itself starts at 1.
  SetupGroups(&m_edits, {
      {IDC_SHOT_TIME, &cmd.m_sTime, 1, 9999, IDC_SHOT_TIME_SPIN, 1},
      {IDC_SHOT_TIMECLONE, &cmd.m_sTimePerClone, -500, 500, IDC_SHOT_TIMECLONE_SPIN, 1},
      {IDC_SHOT_FPARAM1, &s.m_sFormationParam[0], 0, 999, IDC_SHOT_FPARAM1_SPIN, 1},
      {IDC_SHOT_FPARAM2, &s.m_sFormationParam[1], 0, 999, IDC_SHOT_FPARAM2_SPIN, 1},
      {IDC_SHOT_FPARAM3, &s.m_sFormationParam[2], 0, 999, IDC_SHOT_FPARAM3_SPIN, 1},
      {IDC_SHOT_OFFX, &s.m_sOffsetX, -640, 640, IDC_SHOT_OFFX_SPIN, 1},
      {IDC_SHOT_OFFY, &s.m_sOffsetY, -640, 640, IDC_SHOT_OFFY_SPIN, 1},
  });
  // 127 is the most a signed byte can hold, and at least one is summoned.
  SetupGroups(&m_byteEdits, {{IDC_SHOT_COUNT, &s.m_cCount, 1, 127, IDC_SHOT_COUNT_SPIN, 1}});
  SetupGroups(&m_checks, {{IDC_SHOT_PARALLEL, &cmd.m_bParallel},
                          {IDC_SHOT_MIRRORX, &s.m_bMirrorX},
                          {IDC_SHOT_MIRRORY, &s.m_bMirrorY},
                          {IDC_SHOT_OFFSCREEN, &cmd.m_bSoundOnScreen}});
  m_formations = ChoiceList(FormationText);
  m_directions = ChoiceList(DirectionText);
  m_sources = ChoiceList(SummonSourceTexts(GetEditState().nEditTarget));
  // These rows point at member lists, which therefore have to live as long as the controls.
  SetupGroups(&m_choices, {{IDC_SHOT_FORMATION, &s.m_cFormation, nullptr, &m_formations, 0, nullptr},
                           {IDC_SHOT_DIRECTION, &s.m_cDirection, nullptr, &m_directions, 0, nullptr},
                           {IDC_SUMMON_SOURCE, &s.m_cSummonPalette, nullptr, &m_sources, 0, nullptr}});
  m_soundNames = NoneNameList(Database.m_vSound);
  m_animeNames = NoneNameList(Database.m_vAnime);
  // m_paletteNames is filled by the kind's constructor, from the palette of its kind.
  SetupGroups(&m_lists, {{IDC_SHOT_ANIME, &cmd.m_sAnime, nullptr, &m_animeNames, 0, nullptr},
                         {IDC_SHOT_SOUND, &cmd.m_sSound, nullptr, &m_soundNames, 0, nullptr},
                         {IDC_SUMMON_INDEX, &s.m_sSummonIndex, nullptr, &m_paletteNames, 1, nullptr}});
  // Labels need just their ids here; RefreshFormation deals with them once a formation is known.
  SetupGroups(&m_labels, {{IDC_SHOT_FLABEL1}, {IDC_SHOT_FLABEL2}, {IDC_SHOT_FLABEL3}});
}

cCmdSummonDlg::~cCmdSummonDlg() = default;

// The derived constructors append to these same vectors, so their rows are attached here too and
// they need no AttachControls of their own for them.
void cCmdSummonDlg::AttachControls() {
  AddCtrls(m_edits);
  AddCtrls(m_byteEdits);
  AddCtrls(m_checks);
  AddCtrls(m_choices);
  AddCtrls(m_lists);
  AddCtrls(m_labels);
}

// The part that differs by kind is worked out on each refresh, the formation just on the first;
// later OnCommand applies it when the formation changes.
void cCmdSummonDlg::UpdateCtrlStates() {
  UpdateKindStates();
  if (!m_bInitialised) RefreshFormation();
}

// Passes the slots for the chosen formation to the labels and edits, which are matched by their
// place in the two id tables.
void cCmdSummonDlg::RefreshFormation() {
  ApplyParamSlots(m_formation.Apply(CmdComboPos(m_hWnd, IDC_SHOT_FORMATION)), m_labels, m_edits,
                  kSummonFormationLabels, kSummonFormationEdits);
}

void cCmdSummonDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  cCmdDlg::OnCommand(wParam, lParam);
  if (wId == IDC_OK || wId == IDC_CANCEL || !m_hWnd || !m_bInitialised || wCode != CBN_SELCHANGE) return;
  if (wId == IDC_SHOT_SOUND) PlayComboSound(m_hWnd, m_lists, IDC_SHOT_SOUND);
  // Needed here because UpdateCtrlStates leaves the formation alone once the dialog is
  // initialised.
  if (wId == IDC_SHOT_FORMATION) RefreshFormation();
}

cCmdBlockSummonDlg::cCmdBlockSummonDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                       cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, SetNewBlockSummonCommand) {
  // The base constructor has run by now, so the shot exists and a new command already has its
  // block defaults.
  cEdShot& s = Shot();
  AppendSummonGroups(&m_checks, {{IDC_SUMMON_FAILONPLAYER, &s.m_bFailOnPlayer},
                                 {IDC_SUMMON_FAILONENEMY, &s.m_bFailOnEnemy}});
  m_modes = ChoiceList(BlockSummonModeText);
  AppendSummonGroups(&m_choices, {{IDC_SUMMON_MODE, &s.m_cBlockSummonMode, nullptr, &m_modes, 0, nullptr}});
  // m_paletteNames is empty until this point, though the base has already bound the index combo to
  // its address. A negative palette leaves it empty.
  const int palette = SummonSourcePalette(s.m_cSummonPalette);
  if (palette >= 0) MakeNameList(&m_paletteNames, CmdPaletteBlocks(palette));
}

// The mode decides whether a block is placed. If not, the source, the index and both fail checks
// are turned off together, as they concern placing alone.
void cCmdBlockSummonDlg::UpdateKindStates() {
  const BLOCKSUMMONSTATES st =
      BlockSummonStates(CmdComboPos(m_hWnd, IDC_SUMMON_MODE), CmdComboPos(m_hWnd, IDC_SUMMON_SOURCE));
  for (WORD id : {IDC_SUMMON_SOURCE, IDC_SUMMON_INDEX, IDC_SUMMON_FAILONPLAYER, IDC_SUMMON_FAILONENEMY})
    EnableCtrl(id, st.bPlace);
  // The list is rebuilt in place, and just when the rules name a palette; otherwise the combo
  // keeps its rows.
  if (st.nNamePalette >= 0) RebuildPaletteCombo(m_lists, IDC_SUMMON_INDEX, &m_paletteNames, CmdPaletteBlocks(st.nNamePalette));
}

cCmdCharaSummonDlg::cCmdCharaSummonDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                       cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, SetNewCharaSummonCommand) {
  cEdShot& s = Shot();
  // The lifetime is kept in the shot's m_sRange and its switch in m_bRangeOn, so code that reads
  // either field must go by the command's kind.
  AppendSummonGroups(&m_edits, {{IDC_SHOT_LIFE, &s.m_sRange, 1, 9999, IDC_SHOT_LIFE_SPIN, 1}});
  // 8: one more faction than shots and swords have.
  AppendSummonGroups(&m_byteEdits, {{IDC_SHOT_FACTION, &s.m_cFaction, 0, 8, IDC_SHOT_FACTION_SPIN, 1}});
  AppendSummonGroups(&m_checks, {{IDC_SHOT_LIFEON, &s.m_bRangeOn},
                                 {IDC_SUMMON_REVERSEFACING, &s.m_bReverseFacing},
                                 {IDC_SUMMON_NOSCORE, &s.m_bNoScore}});
  m_modes = ChoiceList(FactionModeText);
  AppendSummonGroups(&m_choices, {{IDC_SUMMON_FACTIONRULE, &s.m_cFactionMode, nullptr, &m_modes, 0, nullptr}});
  const int palette = SummonSourcePalette(s.m_cSummonPalette);
  // The base leaves the names to each kind because the same palette number leads to characters
  // here, but to blocks or items in the other two.
  if (palette >= 0) MakeNameList(&m_paletteNames, CmdPaletteCharas(palette));
}

// The source picks the names, the lifetime check governs the lifetime edit, and the faction rule
// governs the faction edit. The three are passed to one rule function so they are judged from the
// same moment.
void cCmdCharaSummonDlg::UpdateKindStates() {
  const CHARASUMMONSTATES st = CharaSummonStates(CmdComboPos(m_hWnd, IDC_SUMMON_SOURCE),
                                                 CmdCheckOf(m_hWnd, IDC_SHOT_LIFEON),
                                                 CmdComboPos(m_hWnd, IDC_SUMMON_FACTIONRULE));
  if (st.nNamePalette >= 0) RebuildPaletteCombo(m_lists, IDC_SUMMON_INDEX, &m_paletteNames, CmdPaletteCharas(st.nNamePalette));
  EnableCtrl(IDC_SHOT_LIFE, st.bLifetime);
  EnableCtrl(IDC_SHOT_FACTION, st.bFaction);
}

cCmdItemSummonDlg::cCmdItemSummonDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                     cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre, SetNewItemSummonCommand) {
  cEdShot& s = Shot();
  // As with characters, the lifetime goes into m_sRange, from 1 to 9999, with m_bRangeOn as its
  // switch.
  AppendSummonGroups(&m_edits, {{IDC_SHOT_LIFE, &s.m_sRange, 1, 9999, IDC_SHOT_LIFE_SPIN, 1}});
  AppendSummonGroups(&m_checks, {{IDC_SHOT_LIFEON, &s.m_bRangeOn}});
  const int palette = SummonSourcePalette(s.m_cSummonPalette);
  if (palette >= 0) MakeNameList(&m_paletteNames, CmdPaletteItems(palette));
}

// Items have no faction rule, so the source and the lifetime check are all that counts here.
void cCmdItemSummonDlg::UpdateKindStates() {
  const ITEMSUMMONSTATES st =
      ItemSummonStates(CmdComboPos(m_hWnd, IDC_SUMMON_SOURCE), CmdCheckOf(m_hWnd, IDC_SHOT_LIFEON));
  if (st.nNamePalette >= 0) RebuildPaletteCombo(m_lists, IDC_SUMMON_INDEX, &m_paletteNames, CmdPaletteItems(st.nNamePalette));
  EnableCtrl(IDC_SHOT_LIFE, st.bLifetime);
}
