/*
 * Shows the project's system record as a property sheet of six pages and saves it when the sheet
 * is applied. Each page's constructor ties record fields to control ids, and AddPageCtrls attaches
 * the controls once the window exists. A command goes through the page's OnCommand to
 * SysAfterCommand, which reruns the enable rules on the state of the controls and marks the sheet
 * as changed. Pages "1" and "2" answer PSN_APPLY by calling the sheet's Apply, which saves the
 * whole set of pages. When their windows are destroyed they also stop the test music and run the
 * owner's callback.
 */
#include "editor/databases/syssettingwnd.h"

#include <commctrl.h>

#include <new>
#include <vector>

#include "common/safewrite.h"
#include "common/win/mesbox.h"
#include "common/win/musicmanager.h"
#include "common/win/windowlist.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/controls/combosound.h"
#include "editor/core/projectload.h"
#include "editor/core/settingrules.h"
#include "editor/databases/dbpage.h"
#include "editor/databases/syssettingresid.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "model/settings_tables.h"

const char kFontPreviewText[] = "abc ABC あいう 剣弾魔龍";

namespace {

// In pixels. The preview control is resized to this and its canvas is set up with it, so both uses
// must stay the same.
enum { SYS_PREVIEW_W = 430, SYS_PREVIEW_H = 19 };

CTRLSETUP<int> SysCheckRow(WORD wId, int32_t* lpValue) {
  CTRLSETUP<int> s;
  s.Set(wId, lpValue);
  return s;
}

EDITVALSETUP<int> SysEditRow(WORD wId, int32_t* lpValue, int nMin, int nMax, WORD wSpin) {
  EDITVALSETUP<int> s;
  s.Set(wId, lpValue, nMin, nMax, wSpin, 1);
  return s;
}

int SysChecked(HWND hPage, int nId) { return IsDlgButtonChecked(hPage, nId) == BST_CHECKED; }

// What every page does with a message before its own answers; 1 when the message
// was the apply (pages "1" and "2" only) and the answer is set.
template <class TPage>
int SysSheetNotify(TPage* lpPage, HWND hWnd, LPARAM lParam, cSystemSettingWnd* lpSheet, int bApplies) {
  // The notification codes are negative numbers held as unsigned, hence the casts to UINT in the
  // comparisons below.
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!hdr) return 0;
  if (hdr->code == static_cast<UINT>(PSN_SETACTIVE)) {
    // The rules read the controls, so they wait until the page has been initialised.
    if (lpPage->IsInitialised()) lpPage->EnableRules();
    return 0;
  }
  if (bApplies && hdr->code == static_cast<UINT>(PSN_APPLY)) {
    // A failed write keeps the sheet open: nothing is taken for done.
    const int ok = lpSheet ? lpSheet->Apply() : 1;
    // A dialog procedure hands a notification's result back through DWLP_MSGRESULT, and the sheet
    // looks there only if the procedure returns TRUE. That is why 1 is returned even for a failed
    // save. Without a sheet there is nothing to save, and the answer is success.
    SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, ok ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
    return 1;
  }
  return 0;
}

// One group per record, in order; for tables built in loops.
template <class TCtrl>
void SysFillGroups(cCtrlGroupVector<TCtrl>* lpGroups, const std::vector<typename TCtrl::SETUP>& rows) {
  // Replaces whatever groups were there, so it has to run before AddCtrls attaches them. Sizing
  // the vector once also keeps the groups at fixed addresses while their setups are copied in.
  lpGroups->assign(rows.size(), cCtrlGroup<TCtrl>());
  for (size_t i = 0; i < rows.size(); ++i) lpGroups->At(static_cast<int>(i)).m_Setup = rows[i];
}

template <class T>
CTRLSETUP<T> SysFlagRow(int nId, T* lpValue) {
  CTRLSETUP<T> s;
  s.Set(static_cast<WORD>(nId), lpValue);
  return s;
}

// The answers of pages "3" to "6", which leave the apply to pages "1" and "2".
template <class TPage>
LRESULT SysPlainPageProc(TPage* lpPage, HWND hWnd, UINT uMsg, LPARAM lParam, LRESULT handled) {
  // The caller has already run DefaultProc, because its result arrives here as handled; this
  // switch only chooses the answer. A 0 leaves the message to the dialog manager, while WM_COMMAND
  // passes on what the default handling returned. The null sheet given to SysSheetNotify is never
  // used, since bApplies is 0.
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      lpPage->Close(0);
      return TRUE;
    case WM_NOTIFY:
      SysSheetNotify(lpPage, hWnd, lParam, nullptr, 0);
      break;
    case WM_COMMAND:
      return handled;
    case WM_PAINT:
      break;
    default:
      return 0;
  }
  return TRUE;
}

// The answers of pages "1" and "2", which apply the sheet and tell it when its pages go;
// after() runs for every message the page keeps.
template <class TPage, class TAfter>
LRESULT SysApplyPageProc(TPage* lpPage, cSystemSettingWnd* lpSheet, HWND hWnd, UINT uMsg, LPARAM lParam,
                         LRESULT handled, TAfter after) {
  // WM_INITDIALOG, WM_CLOSE and an answered PSN_APPLY return before after() is reached, as do
  // messages of the default case. It therefore runs for WM_COMMAND, WM_PAINT, WM_DESTROY and the
  // other notifications, and must cope with a window that is being destroyed.
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      lpPage->Close(0);
      return TRUE;
    case WM_NOTIFY:
      if (SysSheetNotify(lpPage, hWnd, lParam, lpSheet, 1)) return TRUE;
      break;
    case WM_DESTROY:
      // A music test of page "3" ends with the sheet.
      EditorMusic().Stop();
      // Pages "1" and "2" both get here if both were created, so OnPagesClosed has to bear a
      // second call.
      if (lpSheet) lpSheet->OnPagesClosed();
      break;
    case WM_COMMAND:
    case WM_PAINT:
      break;
    default:
      return 0;
  }
  after();
  return uMsg == WM_COMMAND ? handled : TRUE;
}

// After a notification: the enable rules and Apply, for a change of a bound control only.
template <class TPage>
void SysAfterCommand(TPage* lpPage, WPARAM wParam) {
  // Edit controls send notifications while they are being filled at the start. Without the first
  // test these would count as changes by the user and mark the sheet as changed.
  if (!lpPage->IsInitialised() || !lpPage->GetControlCommand(wParam)) return;
  lpPage->EnableRules();
  SettingPageChanged(lpPage, lpPage->GetHwnd());
}

// The filter is a list of label and pattern pairs, each part ended by a NUL. The literal's own
// terminator after the last \0 gives the double NUL that closes the list.
const FILEPICKSPEC kSysSoundPick = {"wave\\", "効果音の選択", "WaveFile ( *.wav )\0*.wav\0", "wav"};

}  // namespace

// ---- page "1"

cSysGeneralPage::cSysGeneralPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec)
    : cSysPageBase(IDD_SYS_GENERAL, lpParent, lpList, rec) {
  SetupGroups(&m_text, {TextSetup(IDC_SYSG_TITLE, &rec.m_strTitle, 30, 1)});
  SetupGroups(&m_checks, {
                             SysCheckRow(IDC_SYSG_HIDE_ON_PAUSE, &rec.m_bHideObjectsOnPause),
                             SysCheckRow(IDC_SYSG_SYMBOL, &rec.m_bSymbolText),
                             SysCheckRow(IDC_SYSG_EVEN_SPACING, &rec.m_bEvenSpacing),
                             SysCheckRow(IDC_SYSG_DEATH_BY_COMMAND, &rec.m_bDeathEffectByCommand),
                             SysCheckRow(IDC_SYSG_CLEAR_1UP, &rec.m_bClear1Up),
                             SysCheckRow(IDC_SYSG_TEST_FLOWS, &rec.m_bTestFlowsAlways),
                             SysCheckRow(IDC_SYSG_REPLAY, &rec.m_bReplayKeys),
                             SysCheckRow(IDC_SYSG_INVINCIBLE, &rec.m_bInvincibleEffect),
                             SysCheckRow(IDC_SYSG_COLOUR_ANIME, &rec.m_bColourAnimation),
                             SysCheckRow(IDC_SYSG_COMPAT_SCROLL, &rec.m_bCompatAutoScroll),
                             SysCheckRow(IDC_SYSG_COMPAT_FLYER, &rec.m_bCompatGiantFlyer),
                             SysCheckRow(IDC_SYSG_COMPAT_FLOW, &rec.m_bCompatFlowCheck),
                         });
  SetupGroups(&m_edits, {
                            SysEditRow(IDC_SYSG_SCORE, &rec.m_nScorePer1Up, 1, 999999, IDC_SYSG_SCORE_SPIN),
                            SysEditRow(IDC_SYSG_SPEED, &rec.m_nInvincibleSpeed, 1, 32, IDC_SYSG_SPEED_SPIN),
                        });
  SetupGroups(&m_font, {ComboSetup<int>(IDC_SYSG_FONT, &rec.m_nFont, FontFaceChoices, 0)});
  BMPSETUP preview;
  preview.Set(IDC_SYSG_PREVIEW, SYS_PREVIEW_W, SYS_PREVIEW_H);
  // One setup makes one group, which Preview() relies on when it takes element 0.
  SetupGroups(&m_preview, {preview});
}

cSysGeneralPage::~cSysGeneralPage() {
  // The list of attached controls is emptied first, while the group members that hold them still
  // exist, and only then is the window destroyed. The other pages' destructors keep the same
  // order.
  m_ctrls.clear();
  Destroy();
}

void cSysGeneralPage::AddPageCtrls() {
  AddCtrls(m_text);
  AddCtrls(m_checks);
  AddCtrls(m_edits);
  AddCtrls(m_font);
  // A dialog template is laid out in dialog units, which scale with the dialog font, so the
  // control's size in pixels is set here to match the canvas. SWP_NOMOVE makes the two zeros
  // meaningless and keeps the position from the template.
  SetWindowPos(GetDlgItem(m_hWnd, IDC_SYSG_PREVIEW), nullptr, 0, 0, SYS_PREVIEW_W, SYS_PREVIEW_H,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The preview is drawn by the page, not part of the data cycle.
  BindCtrls(m_preview);
}

void cSysGeneralPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cSysPageBase::OnInitDialog(wParam, lParam);
  // Has to follow the base call: PaintPreview returns without drawing until the page is
  // initialised and the font combo has a selection.
  PaintPreview();
}

void cSysGeneralPage::EnableRules() {
  // The boxes are read rather than the record, because the record does not take over the controls
  // until the sheet is applied.
  ApplySettingEnables(m_hWnd, SysGeneralEnables(SysChecked(m_hWnd, IDC_SYSG_CLEAR_1UP),
                                            SysChecked(m_hWnd, IDC_SYSG_INVINCIBLE)));
}

void cSysGeneralPage::PaintPreview() {
  if (!m_bInitialised || !m_hWnd) return;
  cBitmapCtrl& bmp = Preview();
  if (!bmp.GetHwnd()) return;
  const int sel = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_SYSG_FONT, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL gives -1 when nothing is selected. In that case, or past the end of the table,
  // the last preview stays as it was.
  if (sel < 0 || sel >= CountChoices(FontFaceChoices)) return;
  cDibBitmap& dib = bmp.Canvas();
  // Wipes the text of the previously chosen face, which would otherwise show through the
  // transparent text drawn below.
  dib.Fill(RGB(0, 0, 0));
  dib.CreateFont(FontFaceChoices[sel].GetStr(), 0, 16);
  dib.DrawText(0, 1, kFontPreviewText, RGB(255, 255, 255), TRANSPARENT);
  bmp.Present();
}

void cSysGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  SysAfterCommand(this, wParam);
}

LRESULT cSysGeneralPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The cast holds only while this page is used in a cSystemSettingWnd. PaintPreview as after() is
  // what redraws the sample when another font is picked: the combo's notification is a WM_COMMAND,
  // and by then CB_GETCURSEL gives the new row. It also restores the picture on WM_PAINT.
  return SysApplyPageProc(this, static_cast<cSystemSettingWnd*>(m_lpSheet), hWnd, uMsg, lParam,
                          DefaultProc(hWnd, uMsg, wParam, lParam), [this] { PaintPreview(); });
}

// ---- page "2"

cSysModePage::cSysModePage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec)
    : cSysPageBase(IDD_SYS_MODE, lpParent, lpList, rec) {
  SetupGroups(&m_checks, {
                             SysCheckRow(IDC_SYSM_INF0, &rec.m_vnInfiniteLives.At(MODE_STORY)),
                             SysCheckRow(IDC_SYSM_INF1, &rec.m_vnInfiniteLives.At(MODE_CHALLENGE)),
                             SysCheckRow(IDC_SYSM_INF2, &rec.m_vnInfiniteLives.At(MODE_FREE)),
                             SysCheckRow(IDC_SYSM_SHARE, &rec.m_bStoryShareLives),
                             SysCheckRow(IDC_SYSM_TO_MAP, &rec.m_bStoryDeathToMap),
                             SysCheckRow(IDC_SYSM_MAP_LIVES, &rec.m_bStoryMapLives),
                             SysCheckRow(IDC_SYSM_HIGH0, &rec.m_bStoryHighScore),
                             SysCheckRow(IDC_SYSM_TOTAL0, &rec.m_bStoryTotalScore),
                             SysCheckRow(IDC_SYSM_RESET0, &rec.m_bStoryResetCommon),
                             SysCheckRow(IDC_SYSM_RETRY0, &rec.m_bStoryClearedRetry),
                             SysCheckRow(IDC_SYSM_RANK0, &rec.m_vRankings.At(MODE_STORY).m_bRanking),
                             SysCheckRow(IDC_SYSM_ALL_WORLDS, &rec.m_bChallengeAllWorlds),
                             SysCheckRow(IDC_SYSM_HIGH1, &rec.m_bChallengeHighScore),
                             SysCheckRow(IDC_SYSM_TOTAL1, &rec.m_bChallengeTotalScore),
                             SysCheckRow(IDC_SYSM_RESET1, &rec.m_bChallengeResetCommon),
                             SysCheckRow(IDC_SYSM_RETRY1, &rec.m_bChallengeClearedRetry),
                             SysCheckRow(IDC_SYSM_RANK1, &rec.m_vRankings.At(MODE_CHALLENGE).m_bRanking),
                             SysCheckRow(IDC_SYSM_RESET2, &rec.m_bFreeResetCommon),
                             SysCheckRow(IDC_SYSM_RANK2, &rec.m_vRankings.At(MODE_FREE).m_bRanking),
                             SysCheckRow(IDC_SYSM_TEST_RESET, &rec.m_bTestResetCommon),
                         });
  // The ranking columns are bytes in the record, not ints, so they need a vector of their own. It
  // is flat, with one run of COLUMNS boxes per mode: column 2 of mode 1 is element COLUMNS + 2.
  m_columns.assign(3 * cEdRankingSetting::COLUMNS, cCtrlGroup<cCheckCtrl<uint8_t>>());
  for (int m = 0; m < 3; ++m)
    for (int c = 0; c < cEdRankingSetting::COLUMNS; ++c) {
      CTRLSETUP<uint8_t>& s = m_columns.At(m * cEdRankingSetting::COLUMNS + c).m_Setup;
      s.Set(static_cast<WORD>(kSysModeIds[m].nColumns[c]), &rec.m_vRankings.At(m).m_bbColumn.At(c));
    }
  SetupGroups(&m_edits, {
                            SysEditRow(IDC_SYSM_LIVES0, &rec.m_vnLives.At(MODE_STORY), 1, 99, IDC_SYSM_LIVES0_SPIN),
                            SysEditRow(IDC_SYSM_LIVES1, &rec.m_vnLives.At(MODE_CHALLENGE), 1, 99,
                                       IDC_SYSM_LIVES1_SPIN),
                            SysEditRow(IDC_SYSM_LIVES2, &rec.m_vnLives.At(MODE_FREE), 1, 99, IDC_SYSM_LIVES2_SPIN),
                            SysEditRow(IDC_SYSM_WORLDS, &rec.m_nChallengeWorlds, 1, 99, IDC_SYSM_WORLDS_SPIN),
                        });
}

cSysModePage::~cSysModePage() {
  m_ctrls.clear();
  Destroy();
}

void cSysModePage::AddPageCtrls() {
  AddCtrls(m_checks);
  AddCtrls(m_columns);
  AddCtrls(m_edits);
}

void cSysModePage::EnableRules() {
  SYSMODEVALUES v = {};
  for (int m = 0; m < 3; ++m) {
    v.bInfinite[m] = SysChecked(m_hWnd, kSysModeIds[m].nInfinite);
    v.bRankingOn[m] = SysChecked(m_hWnd, kSysModeIds[m].nRankingOn);
  }
  v.bShareLives = SysChecked(m_hWnd, IDC_SYS_SHARE_LIVES);
  // These boxes are cleared in the window only; the record follows at the next apply.
  // CheckDlgButton sends no click notification, so this does not lead back into OnCommand. As
  // EnableRules also runs when the page becomes active, boxes can be cleared then too, without a
  // click.
  for (int id : SysModeClears(v)) CheckDlgButton(m_hWnd, id, BST_UNCHECKED);
  ApplySettingEnables(m_hWnd, SysModeEnables(v));
}

void cSysModePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  SysAfterCommand(this, wParam);
}

LRESULT cSysModePage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Nothing here is drawn by hand, so there is no work left for after().
  return SysApplyPageProc(this, static_cast<cSystemSettingWnd*>(m_lpSheet), hWnd, uMsg, lParam,
                          DefaultProc(hWnd, uMsg, wParam, lParam), [] {});
}

// ---- page "3"

cSysSoundPage::cSysSoundPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec)
    : cSysPageBase(IDD_SYS_SOUND, lpParent, lpList, rec) {
  // Built before the combos, which keep a pointer to it. It is a member so that it lasts as long
  // as they do, and it holds the music names as they were when the page was made.
  MakeNameList(&m_vMusicNames, Database.m_vBgm, "なし", 0, 3, 0);
  std::vector<CTRLSETUP<uint8_t>> flags;
  // Each stock row adds two boxes, and the loop boxes of the scenes follow them, so scene i is at
  // 2 * SYS_STOCK_ROWS + i in m_flags. They can share one vector because all these flags are
  // bytes.
  for (int i = 0; i < SYS_STOCK_ROWS; ++i) {
    flags.push_back(SysFlagRow(kSysStockIds[i].nStock, &rec.m_bbStock.At(i)));
    flags.push_back(SysFlagRow(kSysStockIds[i].nReset, &rec.m_bbResetOnDeath.At(i)));
  }
  for (int i = 0; i < SYS_SCENES; ++i) flags.push_back(SysFlagRow(kSysMusicIds[i].nLoop, &rec.m_bbMusicLoop.At(i)));
  SysFillGroups(&m_flags, flags);

  std::vector<COMBOSETUP<int>> combos = {ComboSetup<int>(IDC_SYSS_FORMAT, &rec.m_nBitmapFormat, BitmapFormatChoices, 0)};
  for (int i = 0; i < SYS_SCENES; ++i) {
    COMBOSETUP<int> c = ComboSetup<int>(static_cast<WORD>(kSysMusicIds[i].nCombo), &rec.m_vnMusic.At(i), nullptr, 0);
    // Takes the place of the fixed choice table, passed as nullptr above, since the music names
    // depend on the project.
    c.lpItemList = &m_vMusicNames;
    combos.push_back(c);
  }
  SysFillGroups(&m_combos, combos);

  // The order red, green, blue has to match that of kSysColourIds and kSysColourSpinIds, which are
  // read with the same index.
  uint8_t* colour[3] = {&rec.m_byTransR, &rec.m_byTransG, &rec.m_byTransB};
  std::vector<EDITVALSETUP<uint8_t>> colours(3);
  for (int k = 0; k < 3; ++k)
    colours[k].Set(static_cast<WORD>(kSysColourIds[k]), colour[k], 0, 255, static_cast<WORD>(kSysColourSpinIds[k]), 1);
  SysFillGroups(&m_colours, colours);

  std::vector<TEXTSETUP> sounds;
  for (int i = 0; i < SYS_SOUNDS; ++i)
    sounds.push_back(TextSetup(static_cast<WORD>(kSysSoundIds[i].nEdit), &rec.m_vstrSounds.At(i), MAX_PATH, 0));
  SysFillGroups(&m_sounds, sounds);
}

cSysSoundPage::~cSysSoundPage() {
  m_ctrls.clear();
  Destroy();
}

void cSysSoundPage::AddPageCtrls() {
  AddCtrls(m_flags);
  AddCtrls(m_combos);
  AddCtrls(m_colours);
  AddCtrls(m_sounds);
}

void cSysSoundPage::EnableRules() {
  // With no selection this is -1, and it goes to SysSoundEnables as it is.
  const int format = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_SYSS_FORMAT, CB_GETCURSEL, 0, 0));
  unsigned char stock[SYS_STOCK_ROWS];
  for (int i = 0; i < SYS_STOCK_ROWS; ++i) stock[i] = SysChecked(m_hWnd, kSysStockIds[i].nStock) ? 1 : 0;
  ApplySettingEnables(m_hWnd, SysSoundEnables(format, stock));
}

void cSysSoundPage::PlaySoundRow(int nRow) {
  // The text comes from the edit control, so a sound can be tried before the sheet is applied. An
  // empty row does nothing and shows no box.
  cString typed;
  GetDlgItemString(m_hWnd, kSysSoundIds[nRow].nEdit, &typed, DLG_ITEM_TEXT_SIZE);
  if (typed.IsEmpty()) return;
  // A path cut to fit would play another file.
  char path[MAX_PATH] = {};
  // MAX_PATH is 260, so a Size() of 259 still passes and 260 does not. A text that is too long is
  // never given to the player; the || below stops at !fits and shows the same box as a file that
  // fails to load.
  const bool fits = typed.Size() < sizeof path;
  if (fits) FormatBounded(path, sizeof path, "%s", typed.GetStr());
  if (!fits || !PlaySoundPreviewFile(m_hWnd, path)) ErrorMesBoxF("読み込み失敗！");
}

void cSysSoundPage::PlayMusicRow(int nRow) {
  // The combo's present choice is used, not the record's, so a change that has not been applied
  // can be heard.
  cCtrlGroup<cComboCtrl<int>>* g = FindCtrl(m_combos, static_cast<WORD>(kSysMusicIds[nRow].nCombo));
  const int n = g ? g->m_Ctrl.GetCurData() : 0;
  // Only 1 to Size() - 1 can play: with five entries in the database, 1 to 4. The value 0, which a
  // missing combo also gives, and a number beyond the list both end here without a box.
  if (n <= 0 || n >= Database.m_vBgm.Size()) return;
  cMusicManager& music = EditorMusic();
  // Play is tried only if the file was accepted, and a failure of either shows the box. The music
  // goes on when another page is opened; it is stopped when page "1" or "2" is destroyed.
  if (!music.SetFile(0, Database.m_vBgm.At(n).m_strFile.GetStr()) || !music.Play(0, 0, 1, 0, 1))
    ErrorMesBoxF("読み込み失敗！");
}

void cSysSoundPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  if (m_bInitialised && HIWORD(wParam) == BN_CLICKED) {
    for (int i = 0; i < SYS_SOUNDS; ++i) {
      // The row's path edit, not the button, is the target of the pick.
      if (id == kSysSoundIds[i].nBrowse) PickFileInto(this, static_cast<WORD>(kSysSoundIds[i].nEdit), kSysSoundPick);
      if (id == kSysSoundIds[i].nPlay) PlaySoundRow(i);
    }
    for (int i = 0; i < SYS_SCENES; ++i)
      if (id == kSysMusicIds[i].nPlay) PlayMusicRow(i);
  }
  // The browse and play buttons are not among the controls added by AddPageCtrls, so clicking one
  // does not itself count as a change of the settings.
  SysAfterCommand(this, wParam);
}

LRESULT cSysSoundPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SysPlainPageProc(this, hWnd, uMsg, lParam, DefaultProc(hWnd, uMsg, wParam, lParam));
}

// ---- page "4"

cSysMenuPage::cSysMenuPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec)
    : cSysPageBase(IDD_SYS_MENU, lpParent, lpList, rec) {
  std::vector<CTRLSETUP<int>> checks;
  std::vector<TEXTSETUP> texts;
  std::vector<EDITVALSETUP<int>> digits;
  for (int i = 0; i < SYS_STATUS_ITEMS; ++i) {
    const SYSSTATUSIDS& ids = kSysStatusIds[i];
    cEdStatusItem& item = rec.m_vStatusItems.At(i);
    checks.push_back(SysFlagRow(ids.nShow, &item.m_bShow));
    checks.push_back(SysFlagRow(ids.nSymbol, &item.m_bSymbol));
    // An id of 0 means that the item has no such control. Such a row adds two boxes instead of
    // three and shifts those after it, so a place in m_checks cannot be worked out from the item's
    // number alone.
    if (ids.nNumber) checks.push_back(SysFlagRow(ids.nNumber, &item.m_bNumber));
    texts.push_back(TextSetup(static_cast<WORD>(ids.nText), &item.m_strText, 5, 1));
    // The same holds for the digit count: only items with an id get an edit, and the upper limit
    // is the item's own.
    if (ids.nDigits) {
      EDITVALSETUP<int> d;
      d.Set(static_cast<WORD>(ids.nDigits), &item.m_nDigits, 1, ids.nDigitsMax, static_cast<WORD>(ids.nDigitsSpin), 1);
      digits.push_back(d);
    }
  }
  // Title menu, world-map menu, option menu: the entries in table order.
  cCheckedVector<cEdMenuItem>* menus[3] = {&rec.m_vTitleMenu, &rec.m_vMapMenu, &rec.m_vOptionMenu};
  const int counts[3] = {SYS_TITLE_MENU, SYS_MAP_MENU, SYS_OPTION_MENU};
  // kSysMenuIds is one table for the three menus, so row keeps counting while i starts again at 0
  // for each. The first world-map entry has i = 0 but row = SYS_TITLE_MENU. EnableRules reads the
  // boxes through the same table.
  int row = 0;
  for (int m = 0; m < 3; ++m)
    for (int i = 0; i < counts[m]; ++i, ++row) {
      cCheckedVector<cEdMenuItem>* menu = menus[m];
      checks.push_back(SysFlagRow(kSysMenuIds[row].nCheck, &menu->At(i).m_bEnable));
      texts.push_back(TextSetup(static_cast<WORD>(kSysMenuIds[row].nText), &menu->At(i).m_strText, 8, 1));
    }
  checks.push_back(SysFlagRow(IDC_SYSU_TITLE_PICTURE, &rec.m_bTitlePicture));
  SysFillGroups(&m_checks, checks);
  SysFillGroups(&m_texts, texts);
  SysFillGroups(&m_digits, digits);
}

cSysMenuPage::~cSysMenuPage() {
  m_ctrls.clear();
  Destroy();
}

void cSysMenuPage::AddPageCtrls() {
  AddCtrls(m_checks);
  AddCtrls(m_texts);
  AddCtrls(m_digits);
}

void cSysMenuPage::EnableRules() {
  // menu[] runs across the three menus in the order of kSysMenuIds, while show[] and symbol[] are
  // indexed by status item.
  int show[SYS_STATUS_ITEMS], symbol[SYS_STATUS_ITEMS], menu[SYS_MENU_ENTRIES];
  for (int i = 0; i < SYS_STATUS_ITEMS; ++i) {
    show[i] = SysChecked(m_hWnd, kSysStatusIds[i].nShow);
    symbol[i] = SysChecked(m_hWnd, kSysStatusIds[i].nSymbol);
  }
  for (int i = 0; i < SYS_MENU_ENTRIES; ++i) menu[i] = SysChecked(m_hWnd, kSysMenuIds[i].nCheck);
  ApplySettingEnables(m_hWnd, SysMenuEnables(show, symbol, menu));
}

void cSysMenuPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  SysAfterCommand(this, wParam);
}

LRESULT cSysMenuPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SysPlainPageProc(this, hWnd, uMsg, lParam, DefaultProc(hWnd, uMsg, wParam, lParam));
}

// ---- page "5"

cSysTermPage::cSysTermPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec)
    : cSysPageBase(IDD_SYS_TERM, lpParent, lpList, rec) {
  std::vector<TEXTSETUP> texts;
  // A term's index picks both its text in the record and its row in kSysTermIds, so the two must
  // be kept in the same order. Each row also brings its own length limit.
  for (int i = 0; i < SYS_TERMS; ++i)
    texts.push_back(TextSetup(static_cast<WORD>(kSysTermIds[i].nEdit), &rec.m_vstrTerms.At(i), kSysTermIds[i].nMax, 1));
  SysFillGroups(&m_texts, texts);
}

cSysTermPage::~cSysTermPage() {
  m_ctrls.clear();
  Destroy();
}

void cSysTermPage::AddPageCtrls() {
  AddCtrls(m_texts);
}

void cSysTermPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  SysAfterCommand(this, wParam);
}

LRESULT cSysTermPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SysPlainPageProc(this, hWnd, uMsg, lParam, DefaultProc(hWnd, uMsg, wParam, lParam));
}

// ---- page "6"

cSysIniPage::cSysIniPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec)
    : cSysPageBase(IDD_SYS_INI, lpParent, lpList, rec) {
  std::vector<TEXTSETUP> texts;
  std::vector<EDITVALSETUP<int>> numbers;
  // Every option adds its key to texts, and its default to either texts or numbers. With three
  // options of which one has a text default, texts gets 3 + 1 = 4 rows and numbers gets 2. Both
  // kinds use the control nDefault, so it must be bound just once.
  for (int i = 0; i < SYS_INI_OPTIONS; ++i) {
    const SYSINIIDS& ids = kSysIniIds[i];
    cEdIniOption& opt = rec.m_vIniOptions.At(i);
    texts.push_back(TextSetup(static_cast<WORD>(ids.nKey), &opt.m_strKey, 64, 0));
    if (opt.m_bTextValue) {
      texts.push_back(TextSetup(static_cast<WORD>(ids.nDefault), &opt.m_strDefault, MAX_PATH, 0));
    } else {
      EDITVALSETUP<int> n;
      n.Set(static_cast<WORD>(ids.nDefault), &opt.m_nDefault, 0, 99, static_cast<WORD>(ids.nSpin), 1);
      numbers.push_back(n);
    }
  }
  SysFillGroups(&m_texts, texts);
  SysFillGroups(&m_numbers, numbers);
}

cSysIniPage::~cSysIniPage() {
  m_ctrls.clear();
  Destroy();
}

void cSysIniPage::AddPageCtrls() {
  // A text default has no use for the spin beside it.
  for (int i = 0; i < SYS_INI_OPTIONS; ++i)
    if (kSysIniIds[i].nSpin && m_rec.m_vIniOptions.At(i).m_bTextValue)
      ShowWindow(GetDlgItem(m_hWnd, kSysIniIds[i].nSpin), SW_HIDE);
  // The loop above tests the same m_bTextValue as the constructor did. The flag must not change in
  // between, or a number could lose its spin.
  AddCtrls(m_texts);
  AddCtrls(m_numbers);
}

void cSysIniPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  SysAfterCommand(this, wParam);
}

LRESULT cSysIniPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SysPlainPageProc(this, hWnd, uMsg, lParam, DefaultProc(hWnd, uMsg, wParam, lParam));
}

// ---- the sheet

cSystemSettingWnd::cSystemSettingWnd(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec,
                                     cPropertySheet** lplpHolder, std::function<void()> onClosed)
    : cPropertySheet(1, lpParent, lpList), m_rec(rec), m_lpGeneral(nullptr), m_lpMode(nullptr), m_lpSound(nullptr),
      m_lpMenu(nullptr), m_lpTerm(nullptr), m_lpIni(nullptr), m_onClosed(std::move(onClosed)) {
  // The pages stay null until Create has run, and so do the results of the page accessors.
  Register(lplpHolder);
}

cSystemSettingWnd::~cSystemSettingWnd() {
  // m_pages holds the same pointers that are deleted below, so it is emptied first and the base
  // class is not left with freed pages. The sheet owns its pages. Deleting a null one does
  // nothing, which covers a sheet whose Create never ran or ran out of memory.
  m_pages.clear();
  delete m_lpIni;
  m_lpIni = nullptr;
  delete m_lpTerm;
  m_lpTerm = nullptr;
  delete m_lpMenu;
  m_lpMenu = nullptr;
  delete m_lpSound;
  m_lpSound = nullptr;
  delete m_lpMode;
  m_lpMode = nullptr;
  delete m_lpGeneral;
  m_lpGeneral = nullptr;
}

void cSystemSettingWnd::Create() {
  // With std::nothrow a failed allocation of the page object gives null instead of an exception,
  // so one test after the six lines covers them all.
  m_lpGeneral = new (std::nothrow) cSysGeneralPage(m_lpParent, m_lpWindowList, m_rec);
  m_lpMode = new (std::nothrow) cSysModePage(m_lpParent, m_lpWindowList, m_rec);
  m_lpSound = new (std::nothrow) cSysSoundPage(m_lpParent, m_lpWindowList, m_rec);
  m_lpMenu = new (std::nothrow) cSysMenuPage(m_lpParent, m_lpWindowList, m_rec);
  m_lpTerm = new (std::nothrow) cSysTermPage(m_lpParent, m_lpWindowList, m_rec);
  m_lpIni = new (std::nothrow) cSysIniPage(m_lpParent, m_lpWindowList, m_rec);
  // Tested before anything is added, so m_pages never holds a null page. If the exit call returns,
  // the pages that were made stay in their members and go with the sheet.
  if (!m_lpGeneral || !m_lpMode || !m_lpSound || !m_lpMenu || !m_lpTerm || !m_lpIni) {
    OutOfMemoryExit();
    return;
  }
  // The order in which pages are added is the order of the sheet, "1" to "6".
  m_pages.push_back(m_lpGeneral);
  m_pages.push_back(m_lpMode);
  m_pages.push_back(m_lpSound);
  m_pages.push_back(m_lpMenu);
  m_pages.push_back(m_lpTerm);
  m_pages.push_back(m_lpIni);
  Show();
  // The title can be set only once Show has made the window, and is skipped if there is none.
  if (m_hSheet) SetWindowTextA(m_hSheet, "システムの設定");
}

int cSystemSettingWnd::Apply() { return SaveSettingPages(m_pages, m_rec, ProjectPaths[PP_SYSTEM]); }

void cSystemSettingWnd::OnPagesClosed() {
  // Each page that was shown tells its going; the stage window hears of the close once.
  std::function<void()> closed = std::move(m_onClosed);
  // A moved-from std::function is not sure to be empty, so it is cleared explicitly; a second call
  // then finds nothing to run. This is done before the callback, so a call made from inside it
  // does nothing either.
  m_onClosed = nullptr;
  if (closed) closed();
}

cPropertySheet*& SystemSettingHolder() {
  // A single slot for the whole program, returned by reference so that the code that registers or
  // closes the sheet can write to it.
  static cPropertySheet* s_lpSystemSheet = nullptr;
  return s_lpSystemSheet;
}

DLG_CLASS* RunSystemSettingWnd(cStageWnd& owner) {
  // The stage window has hidden and disabled the others before.
  cWindowList& list = EditorWindows();
  // The callback keeps a reference to owner, so the stage window must outlive the sheet. The
  // record is passed by reference as well, so applying changes the project's own copy.
  OpenSettingSheet<cSystemSettingWnd>(&owner, &list, SystemSettingHolder(), EditorProject().System,
                                      [&owner] { owner.Revalidate(); });
  // The sheet is not handed back here; it is found through SystemSettingHolder.
  return nullptr;
}
