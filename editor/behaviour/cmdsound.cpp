/*
 * Runs the dialogs for playing a sound, changing the music and entering code. The sound dialog
 * plays a sound as soon as it is chosen, while the music dialog has a trial button that works
 * through a replaceable pair of functions, g_BgmPreview. The code dialog cuts its text to the
 * storable length as it is typed, checks it before storing, and after OK stores exactly the text
 * that passed. In all three, OnCommand lets the base class act first and then makes sure that the
 * window still exists before using a control.
 */
#include "editor/behaviour/cmdsound.h"

#include "common/win/musicmanager.h"
#include "editor/app/editormain.h"
#include "editor/behaviour/cmdgraphic.h"
#include "editor/behaviour/cmdsoundresid.h"
#include "editor/behaviour/varrename.h"
#include "editor/controls/combosound.h"
#include "editor/core/cmdsoundrules.h"
#include "editor/core/exprcheck.h"
#include "editor/core/varrename.h"
#include "model/database_set.h"

namespace {

// Gives nonzero when the file was accepted and playback started; a file that cannot be set is not
// played.
int PlayEditorMusic(const char* lpPath) {
  cMusicManager& music = EditorMusic();
  return music.SetFile(0, lpPath) && music.Play(0, 0, 0, 0, 1);
}
void StopEditorMusic() { EditorMusic().Stop(); }

// One pair serves all music dialogs, so a replacement made through SetBgmPreview lasts until the
// next call.
BGMPREVIEW g_BgmPreview = {PlayEditorMusic, StopEditorMusic};

void StopBgmPreview() {
  if (g_BgmPreview.lpfnStop) g_BgmPreview.lpfnStop();
}

}  // namespace

// Hands back the former pair so that the caller can restore it. Either pointer may be null: a null
// stop function is skipped, and a null play function makes TrialPlay report a failure.
BGMPREVIEW SetBgmPreview(const BGMPREVIEW& preview) {
  const BGMPREVIEW old = g_BgmPreview;
  g_BgmPreview = preview;
  return old;
}

// Kind 34 ------------------------------------------------------------------------

cCmdSoundDlg::cCmdSoundDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                           cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  m_sounds = CmdDatabaseList(Database.m_vSound, nullptr, 1, 0);
  SetupGroups(&m_combos, {CmdComboRow<int>(IDC_CSN_SOUND, &Command().m_vParams.At(0), &m_sounds, 1)});
  // This flag is an int8_t field of the command itself, unlike the sound number, which is an int
  // parameter; hence the different row type.
  SetupGroups(&m_checks, {CmdCheckRow<int8_t>(IDC_CSN_OFFSCREEN, &Command().m_bSoundOnScreen)});
}

void cCmdSoundDlg::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_checks);
}

void cCmdSoundDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  cCmdDlg::OnCommand(wParam, lParam);
  // The sound plays on a change made by the user, not while the dialog is being filled.
  if (IsInitialised() && m_hWnd && LOWORD(wParam) == IDC_CSN_SOUND && HIWORD(wParam) == CBN_SELCHANGE)
    PlayComboSound(m_hWnd, m_combos, IDC_CSN_SOUND);
}

// Kind 35 ------------------------------------------------------------------------

cCmdBgmDlg::cCmdBgmDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                       cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  // The extra text adds a row for stopping the music, so a choice here need not name a piece.
  m_music = CmdDatabaseList(Database.m_vBgm, "BGMの停止", 0, 0);
  SetupGroups(&m_combos, {CmdComboRow<int>(IDC_CSN_BGM, &p[0], &m_music, 0)});
  SetupGroups(&m_checks, {CmdCheckRow<int>(IDC_CSN_LOOP, &p[1])});
  SetupGroups(&m_buttons, {CmdButtonRow(IDC_CSN_PLAY)});
}

void cCmdBgmDlg::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_checks);
  AddCtrls(m_buttons);
}

// Plays the piece now shown in the combo, which need not be the stored one.
void cCmdBgmDlg::TrialPlay() {
  cCtrlGroup<cComboCtrl<int>>* combo = FindCtrl(m_combos, IDC_CSN_BGM);
  if (!combo) return;
  const int n = combo->m_Ctrl.GetCurData();
  // The rule is given the database size because the shown number may have no entry behind it, as
  // with the stop row; At(n) below depends on this test.
  if (!BgmTrialPlays(n, Database.m_vBgm.Size())) return;
  if (!g_BgmPreview.lpfnPlay || !g_BgmPreview.lpfnPlay(Database.m_vBgm.At(n).m_strFile.GetStr()))
    ErrorMesBoxF("読み込み失敗！");
}

void cCmdBgmDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  // No music goes on once the dialog is closed, whichever way.
  if (wCode == BN_CLICKED && (wId == IDC_OK || wId == IDC_CANCEL)) StopBgmPreview();
  cCmdDlg::OnCommand(wParam, lParam);
  // The trial runs after the base call and needs a living window, since it reads the combo and may
  // open a message box.
  if (IsInitialised() && m_hWnd && wId == IDC_CSN_PLAY && wCode == BN_CLICKED) TrialPlay();
}

LRESULT cCmdBgmDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) StopBgmPreview();  // the close box is Cancel
  return cDlgBase::WndProc(hWnd, uMsg, wParam, lParam);
}

// Kind 36 ------------------------------------------------------------------------

cCmdCodeDlg::cCmdCodeDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                         cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  // The edit holds what will be stored: a longer text (from a file) shows cut on a whole
  // character, and so does a longer paste (KeepFirstBytes), instead of being cut on OK unseen.
  m_strEdit.Set(CodeTextCut(Command().m_strText.GetStr()).c_str());
  // Variable names are loaded per scope into two lists, which the combos show and Rename() later
  // passes on together with the matching scope.
  MakeVariableRows(&m_commonRows, VariableNames(VAR_SCOPE_COMMON), VAR_SCOPE_COMMON);
  MakeVariableRows(&m_stageRows, VariableNames(VAR_SCOPE_STAGE), VAR_SCOPE_STAGE);
  // Read whole, so that a change past the limit (in bytes) is seen and cut; the line rule
  // of the text control would refuse it whole instead.
  TEXTSETUP code = TextSetup(IDC_CSN_CODE, &m_strEdit, DLG_ITEM_TEXT_SIZE, 0);
  code.nLineLen = DLG_ITEM_TEXT_SIZE;
  SetupGroups(&m_texts, {code});
  // These combos are tied to members of the dialog instead of the command, as they serve to look
  // up and rename variables.
  SetupGroups(&m_varCombos, {
      CmdComboRow<short>(IDC_CSN_COMMONVAR, &m_sCommonVar, &m_commonRows, 1),
      CmdComboRow<short>(IDC_CSN_STAGEVAR, &m_sStageVar, &m_stageRows, 1),
  });
  SetupGroups(&m_buttons, {CmdButtonRow(IDC_CSN_COMMONRENAME), CmdButtonRow(IDC_CSN_STAGERENAME)});
}

void cCmdCodeDlg::AttachControls() {
  AddCtrls(m_texts);
  AddCtrls(m_varCombos);
  AddCtrls(m_buttons);
}

// Returning 0 refuses the store, also when the text control is missing. The text is cut before it
// is checked, so the expression judged is the one kept in m_strChecked, not a longer one whose end
// would be lost afterwards.
int cCmdCodeDlg::CheckBeforeStore() {
  cCtrlGroup<CTRL_TEXT_CLASS>* edit = FindCtrl(m_texts, IDC_CSN_CODE);
  if (!edit) return 0;
  cString text;
  edit->m_Ctrl.GetValue(&text);
  const std::string cut = CodeTextCut(text.GetStr());
  if (!CheckExpression(cut.c_str(), 0)) return 0;
  m_strChecked.Set(cut.c_str());
  return 1;
}

// Runs on EN_UPDATE, which an edit control sends before it redraws, so the surplus is gone before
// it shows.
void cCmdCodeDlg::KeepFirstBytes() {
  cCtrlGroup<CTRL_TEXT_CLASS>* edit = FindCtrl(m_texts, IDC_CSN_CODE);
  HWND hEdit = edit ? edit->m_Ctrl.GetHwnd() : nullptr;
  if (!hEdit) return;
  cString text;
  edit->m_Ctrl.GetValue(&text);
  const std::string cut = CodeTextCut(text.GetStr());
  // Leaves a text that already fits untouched. It also ends the work if setting the cut text
  // brings another notification, because a cut text has nothing more to lose.
  if (cut == text.GetStr()) return;
  DWORD dwStart = 0, dwEnd = 0;
  // The selection is read before the text is replaced, since setting a new text resets it.
  SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
  edit->m_Ctrl.SetValue(cString(cut.c_str()));
  // The caret stays where the change left it, or at the end when that was cut away.
  SendMessageA(hEdit, EM_SETSEL, dwStart, dwEnd);
}

// The button is passed along with its combo and may be null when it is not found. VARNAME_SAVE_NOW
// is fixed here, so both scopes are renamed in the same mode.
void cCmdCodeDlg::Rename(WORD wCombo, WORD wButton, int nScope, cNameList* lpRows) {
  cCtrlGroup<cButtonCtrl>* button = FindCtrl(m_buttons, wButton);
  RenameComboVariable(this, m_varCombos, wCombo, button ? &button->m_Ctrl : nullptr, nScope, VARNAME_SAVE_NOW, lpRows);
}

void cCmdCodeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  cCmdDlg::OnCommand(wParam, lParam);
  // What the check passed is the stored text; the name combos' choices are never stored.
  if (wId == IDC_OK && wCode == BN_CLICKED && GetResult()) Command().m_strText = m_strChecked;
  // After OK or Cancel the window may be gone, so the steps that use controls stop here; the
  // stored text above needs no window.
  if (!IsInitialised() || !m_hWnd) return;
  if (wId == IDC_CSN_CODE && wCode == EN_UPDATE) KeepFirstBytes();
  if (wCode != BN_CLICKED) return;
  if (wId == IDC_CSN_COMMONRENAME) Rename(IDC_CSN_COMMONVAR, IDC_CSN_COMMONRENAME, VAR_SCOPE_COMMON, &m_commonRows);
  if (wId == IDC_CSN_STAGERENAME) Rename(IDC_CSN_STAGEVAR, IDC_CSN_STAGERENAME, VAR_SCOPE_STAGE, &m_stageRows);
}
