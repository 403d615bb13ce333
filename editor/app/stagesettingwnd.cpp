/*
 * Runs the stage settings as a property sheet of three pages whose controls are bound directly to
 * fields of the stage and the editor configuration. Nothing typed reaches those fields until the
 * basic page receives PSN_APPLY; it then calls the sheet's Apply, which stores all three pages,
 * saves the configuration and resizes the stage last. The size is the exception to direct binding:
 * it is edited in m_nNewWidth and m_nNewHeight, so that the stage's own size still describes its
 * cells until the resizer runs. When the basic page's window is destroyed, the sheet tells its
 * owner through a callback, unless the sheet object itself is being deleted.
 */
#include "editor/app/stagesettingwnd.h"

#include <commctrl.h>
#include <prsht.h>

#include <new>

#include "common/report.h"
#include "common/safewrite.h"
#include "common/win/mesbox.h"
#include "common/win/musicmanager.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/inputdlg.h"
#include "editor/app/stagebackdlg.h"
#include "editor/app/stagesettingresid.h"
#include "editor/app/stagewnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/pagelists.h"
#include "editor/core/stagesizing.h"
#include "editor/core/undohistory.h"
#include "editor/core/writefailure.h"
#include "model/database_set.h"
#include "model/stage_options.h"

namespace {

// ApplySize calls this without a null check; SetStageResizer keeps that valid by putting
// ResizeStageKeepingOld back when it is given null.
STAGERESIZER g_lpfnStageResizer = ResizeStageKeepingOld;

// Both tables run left, right, top, bottom, the order of m_nScrollLimit, of the hidden-width
// labels and of the hidden array in ShowHiddenWidths. One index serves them all, so reorder them
// only together.
const WORD kLimitChecks[4] = {IDC_SS_LIMIT_LEFT_ON, IDC_SS_LIMIT_RIGHT_ON, IDC_SS_LIMIT_TOP_ON,
                              IDC_SS_LIMIT_BOTTOM_ON};
const WORD kLimitEdits[4] = {IDC_SS_LIMIT_LEFT, IDC_SS_LIMIT_RIGHT, IDC_SS_LIMIT_TOP, IDC_SS_LIMIT_BOTTOM};

int IsStageCheckOn(HWND hDlg, WORD wId) { return IsDlgButtonChecked(hDlg, wId) == BST_CHECKED; }

// A null lParam yields 0, which equals none of the PSN_ codes tested by the callers.
UINT PageNotifyCode(LPARAM lParam) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  return hdr ? hdr->code : 0;
}

// Window procedure shared by the two advanced pages. PSN_APPLY is deliberately without a case
// here: the basic page answers it for the whole sheet, and a second answer would store everything
// twice. Only WM_COMMAND passes on what DefaultProc returned.
template <class TPage>
LRESULT AdvancedPageProc(TPage& page, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = page.DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_NOTIFY:
      if (PageNotifyCode(lParam) == PSN_SETACTIVE) page.OnSetActive();
      return TRUE;
  }
  return uMsg == WM_COMMAND ? handled : 0;
}

// The hit ranges of the second advanced page, in the order of its row labels.
struct STAGERANGEROW {
  // The ids of a row's controls in the dialog; wPos is 0 in rows that have no position combo.
  WORD wLabel, wWidth, wWidthSpin, wHeight, wHeightSpin, wPos;
  // Upper bound for both the width and the height; the lower bound is 1 in every row.
  int nMax;
  // A pointer to member, so the constant table can be applied to whichever stage the page is
  // given.
  STAGERANGE cEdStageSettings::*lpRange;
  int32_t* (*lpfnPos)(cEdStageSettings&);
  // Used only for the text that OnInitDialog appends to the row label, never written to the stage.
  // nDefPos must be -1 exactly where lpfnPos is null: one decides whether the label names a
  // position, the other whether a combo exists.
  int nDefWidth, nDefHeight, nDefPos;  // nDefPos -1: no position
};
// The positions are elements of arrays, which a pointer to member cannot name, hence one small
// function per element. Index 0 belongs to the walk rows and index 1 to the fly rows.
int32_t* HeroBlockWalkPos(cEdStageSettings& s) { return &s.m_nHeroBlockPos[0]; }
int32_t* HeroBlockFlyPos(cEdStageSettings& s) { return &s.m_nHeroBlockPos[1]; }
int32_t* HeroCharaWalkPos(cEdStageSettings& s) { return &s.m_nHeroCharaPos[0]; }
int32_t* HeroCharaFlyPos(cEdStageSettings& s) { return &s.m_nHeroCharaPos[1]; }
int32_t* EnemyBlockWalkPos(cEdStageSettings& s) { return &s.m_nEnemyBlockPos[0]; }
int32_t* EnemyBlockFlyPos(cEdStageSettings& s) { return &s.m_nEnemyBlockPos[1]; }
int32_t* EnemyCharaWalkPos(cEdStageSettings& s) { return &s.m_nEnemyCharaPos[0]; }
int32_t* EnemyCharaFlyPos(cEdStageSettings& s) { return &s.m_nEnemyCharaPos[1]; }

// The row number is also the index into m_rowLabels, and twice the row number is the index of the
// width edit in m_ints. A new row needs its controls in the dialog resource, but no other change
// to the loops that use the table.
const STAGERANGEROW kStageRangeRows[] = {
    {12862, 1312, 1313, 11232, 11177, 1314, 32, &cEdStageSettings::m_HeroBlockWalk, HeroBlockWalkPos, 16, 24, 1},
    {12863, 1315, 1316, 11237, 11182, 1317, 32, &cEdStageSettings::m_HeroBlockFly, HeroBlockFlyPos, 16, 16, 0},
    {12860, 1270, 1271, 11224, 11169, 1286, 32, &cEdStageSettings::m_HeroCharaWalk, HeroCharaWalkPos, 16, 24, 1},
    {12861, 1304, 1305, 11230, 11175, 1306, 32, &cEdStageSettings::m_HeroCharaFly, HeroCharaFlyPos, 16, 16, 0},
    {1287, 1272, 1273, 11225, 11170, 0, 32, &cEdStageSettings::m_HeroItem, nullptr, 16, 16, -1},
    {1290, 1276, 1277, 11226, 11171, 0, 32, &cEdStageSettings::m_HeroShot, nullptr, 12, 8, -1},
    {1326, 1320, 1321, 11238, 11183, 1322, 32, &cEdStageSettings::m_EnemyBlockWalk, EnemyBlockWalkPos, 16, 24, 1},
    {1327, 1323, 1324, 11239, 11184, 1325, 32, &cEdStageSettings::m_EnemyBlockFly, EnemyBlockFlyPos, 16, 16, 0},
    {1291, 1280, 1281, 11227, 11172, 1310, 32, &cEdStageSettings::m_EnemyCharaWalk, EnemyCharaWalkPos, 12, 24, 1},
    {1308, 1307, 1309, 11231, 11176, 1311, 32, &cEdStageSettings::m_EnemyCharaFly, EnemyCharaFlyPos, 12, 16, 0},
    {1292, 1288, 1289, 11229, 11174, 0, 32, &cEdStageSettings::m_EnemyShot, nullptr, 30, 30, -1},
    {1293, 1282, 1283, 11228, 11173, 0, 32, &cEdStageSettings::m_ItemChara, nullptr, 28, 28, -1},
    {1300, 1284, 1285, 11233, 11178, 0, 16, &cEdStageSettings::m_HeroShotChara, nullptr, 16, 16, -1},
    {1301, 1294, 1295, 11234, 11179, 0, 16, &cEdStageSettings::m_HeroShotShot, nullptr, 16, 16, -1},
    {1302, 1296, 1297, 11235, 11180, 0, 16, &cEdStageSettings::m_EnemyShotChara, nullptr, 16, 16, -1},
    {1303, 1298, 1299, 11236, 11181, 0, 16, &cEdStageSettings::m_EnemyShotShot, nullptr, 16, 16, -1},
};

// Display combo, its colour combo, and their fields.
struct STAGERANGESHOW {
  // Entry 0 of the wShow combo disables the wColour combo; see cStageAdvPage2::UpdateEnables.
  WORD wShow, wColour;
  int32_t* (*lpfnShow)(cEdStageSettings&);
  int32_t* (*lpfnColour)(cEdStageSettings&);
};
// The array indexes do not follow the row order: the item row uses element 2 and the shot row,
// listed after it, element 1. The block row has fields of its own.
const STAGERANGESHOW kStageRangeShows[] = {
    {IDC_SB_BLOCK_SHOW, IDC_SB_BLOCK_COLOUR, [](cEdStageSettings& s) { return &s.m_nHeroBlockShow; },
     [](cEdStageSettings& s) { return &s.m_nHeroBlockColor; }},
    {IDC_SB_CHARA_SHOW, IDC_SB_CHARA_COLOUR, [](cEdStageSettings& s) { return &s.m_nHeroRangeShow[0]; },
     [](cEdStageSettings& s) { return &s.m_nHeroRangeColor[0]; }},
    {IDC_SB_ITEM_SHOW, IDC_SB_ITEM_COLOUR, [](cEdStageSettings& s) { return &s.m_nHeroRangeShow[2]; },
     [](cEdStageSettings& s) { return &s.m_nHeroRangeColor[2]; }},
    {IDC_SB_SHOT_SHOW, IDC_SB_SHOT_COLOUR, [](cEdStageSettings& s) { return &s.m_nHeroRangeShow[1]; },
     [](cEdStageSettings& s) { return &s.m_nHeroRangeColor[1]; }},
};

EDITVALSETUP<int> IntEdit(WORD wId, int32_t* lpValue, int nMin, int nMax, WORD wSpin) {
  EDITVALSETUP<int> s;
  s.Set(wId, lpValue, nMin, nMax, wSpin, 1);
  return s;
}
CTRLSETUP<int> Check(WORD wId, int32_t* lpValue) {
  CTRLSETUP<int> s;
  s.Set(wId, lpValue);
  return s;
}
BUTTONSETUP Plain(WORD wId) {
  BUTTONSETUP s;
  s.Set(wId);
  return s;
}

}  // namespace

// Returns the resizer that was in force, so a caller can put it back later. Null selects
// ResizeStageKeepingOld.
STAGERESIZER SetStageResizer(STAGERESIZER fn) {
  STAGERESIZER old = g_lpfnStageResizer;
  g_lpfnStageResizer = fn ? fn : ResizeStageKeepingOld;
  return old;
}

// ---- basic page

cStageBasicPage::cStageBasicPage(DLG_CLASS* lpOwner, cStageSettingWnd* lpSheet, cEdStage& stage, cEdEditConfig& cfg)
    : cDlgBase(IDD_STAGESET_BASIC, lpOwner, 2, nullptr),
      m_lpSheet(lpSheet),
      m_stage(stage),
      m_cfg(cfg),
      m_nNewWidth(stage.m_nWidth),
      m_nNewHeight(stage.m_nHeight) {
  while (stage.m_vRanking.Size() < STAGE_RANKING_ITEMS) stage.m_vRanking.push_back(0);
  m_name.m_Setup = TextSetup(IDC_SS_NAME, &stage.m_strName, 30, 1);
  // Width and height go to the page's own copies, while the other edits write straight into the
  // stage. The limit ranges leave at least 20 columns and 15 rows at either end: 0 to 19 and 492
  // to 511 across, 0 to 14 and 497 to 511 down.
  SetupGroups(&m_ints, {IntEdit(IDC_SS_WIDTH, &m_nNewWidth, 1, 512, IDC_SS_WIDTH_SPIN),
                        IntEdit(IDC_SS_HEIGHT, &m_nNewHeight, 1, 512, IDC_SS_HEIGHT_SPIN),
                        IntEdit(IDC_SS_LIMIT_LEFT, &stage.m_nScrollLimit[0], 0, 492, IDC_SS_LIMIT_LEFT_SPIN),
                        IntEdit(IDC_SS_LIMIT_RIGHT, &stage.m_nScrollLimit[1], 19, 511, IDC_SS_LIMIT_RIGHT_SPIN),
                        IntEdit(IDC_SS_LIMIT_TOP, &stage.m_nScrollLimit[2], 0, 497, IDC_SS_LIMIT_TOP_SPIN),
                        IntEdit(IDC_SS_LIMIT_BOTTOM, &stage.m_nScrollLimit[3], 14, 511, IDC_SS_LIMIT_BOTTOM_SPIN),
                        IntEdit(IDC_SS_AUTO_X, &stage.m_nAutoScrollX, -480, 480, IDC_SS_AUTO_X_SPIN),
                        IntEdit(IDC_SS_AUTO_Y, &stage.m_nAutoScrollY, -480, 480, IDC_SS_AUTO_Y_SPIN),
                        IntEdit(IDC_SS_TIME, &stage.m_nTimeLimit, 1, 999, IDC_SS_TIME_SPIN),
                        IntEdit(IDC_SS_WARN, &stage.m_nWarningTime, 0, 999, IDC_SS_WARN_SPIN),
                        IntEdit(IDC_SS_HERO_HIT, &stage.m_nHeroInvincibleHit, 0, 9999, IDC_SS_HERO_HIT_SPIN),
                        IntEdit(IDC_SS_HERO_SAME, &stage.m_nHeroInvincibleSame, 1, 9999, IDC_SS_HERO_SAME_SPIN),
                        IntEdit(IDC_SS_ENEMY_HIT, &stage.m_nEnemyInvincibleHit, 0, 9999, IDC_SS_ENEMY_HIT_SPIN),
                        IntEdit(IDC_SS_ENEMY_SAME, &stage.m_nEnemyInvincibleSame, 1, 9999, IDC_SS_ENEMY_SAME_SPIN)});
  EDITVALSETUP<double> gravity;
  gravity.Set(IDC_SS_GRAVITY, &stage.m_dGravity, 0.1, 1.0, IDC_SS_GRAVITY_SPIN, 0.1);
  SetupGroups(&m_reals, {gravity});
  // The rank checks keep the addresses of vector elements. The loop at the top of the constructor
  // must therefore have padded m_vRanking first, since growing it later could move the elements
  // away from under the checks.
  SetupGroups(&m_checks,
              {Check(IDC_SS_LIMIT_LEFT_ON, &stage.m_bScrollLimit[0]), Check(IDC_SS_LIMIT_RIGHT_ON, &stage.m_bScrollLimit[1]),
               Check(IDC_SS_LIMIT_TOP_ON, &stage.m_bScrollLimit[2]),
               Check(IDC_SS_LIMIT_BOTTOM_ON, &stage.m_bScrollLimit[3]), Check(IDC_SS_TIME_ON, &stage.m_bTimeLimit),
               Check(IDC_SS_STATUS_WINDOW, &stage.m_bStatusWindow), Check(IDC_SS_MUSIC_LOOP, &stage.m_bLoopMusic),
               Check(IDC_SS_MUSIC_KEEP, &stage.m_bKeepMusic), Check(IDC_SS_NO_CLEAR_WAIT, &stage.m_bNoClearWait),
               Check(IDC_SS_TAKE_STATUS, &stage.m_bTakeStatus), Check(IDC_SS_STORE_STATUS, &stage.m_bStoreStatus),
               Check(IDC_SS_CAPTION_STAGE, &stage.m_bStageImage), Check(IDC_SS_CAPTION_READY, &stage.m_bReadyImage),
               Check(IDC_SS_CAPTION_CLEAR, &stage.m_bClearImage),
               Check(IDC_SS_CAPTION_GAMEOVER, &stage.m_bGameOverImage),
               Check(IDC_SS_RANK_FIRST + 0, &stage.m_vRanking.At(0)), Check(IDC_SS_RANK_FIRST + 1, &stage.m_vRanking.At(1)),
               Check(IDC_SS_RANK_FIRST + 2, &stage.m_vRanking.At(2)), Check(IDC_SS_RANK_FIRST + 3, &stage.m_vRanking.At(3)),
               Check(IDC_SS_RANK_FIRST + 4, &stage.m_vRanking.At(4))});
  MakeNameList(&m_vMusicNames, Database.m_vBgm, "なし", 0, 3, 0);
  // The setup is made without items and then pointed at m_vMusicNames. That list is a member
  // because the combo refers to it instead of to a temporary.
  COMBOSETUP<int> music = ComboSetup<int>(IDC_SS_MUSIC, &stage.m_nMusic, nullptr, 0);
  music.lpItemList = &m_vMusicNames;
  // The two anchor combos are bound to the editor configuration, not the stage, so the choice is
  // saved with the editor's settings and offered again for another stage.
  SetupGroups(&m_combos,
              {ComboSetup<int>(IDC_SS_ANCHOR_X, &cfg.m_nResizeX, StageSettingLists.lpAnchorsX, 0),
               ComboSetup<int>(IDC_SS_ANCHOR_Y, &cfg.m_nResizeY, StageSettingLists.lpAnchorsY, 0),
               ComboSetup<int>(IDC_SS_SCROLL_X, &stage.m_nScrollModeX, StageSettingLists.lpScrollModes, 0),
               ComboSetup<int>(IDC_SS_SCROLL_Y, &stage.m_nScrollModeY, StageSettingLists.lpScrollModes, 0), music});
  SetupGroups(&m_labels, {Plain(IDC_SS_MEMORY), Plain(IDC_SS_UNDO_NOTE), Plain(IDC_SS_HIDDEN_FIRST + 0),
                          Plain(IDC_SS_HIDDEN_FIRST + 1), Plain(IDC_SS_HIDDEN_FIRST + 2),
                          Plain(IDC_SS_HIDDEN_FIRST + 3)});
  // The list takes both the stage's backgrounds and a separate work vector. The background dialog
  // binds to elements of the work vector, so its OK alone does not touch the stage.
  m_backs.m_Setup = MakeListSetup<cEdStageBack>(IDC_STAGEBACK_LIST, &stage.m_vBacks, &m_vWorkBacks, nullptr,
                                                StageBackRowText, StageBackListSettings);
}

cStageBasicPage::~cStageBasicPage() {
  // The dialog's controls point into the work list, so it goes while that list still exists.
  delete m_lpBackDlg;
  // The control groups are members of this class and are destroyed before the base class
  // destructor runs; emptying m_ctrls here leaves it no pointers to them.
  m_ctrls.clear();
}

void cStageBasicPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrl(&m_name);
  AddCtrls(m_ints);
  AddCtrls(m_reals);
  AddCtrls(m_checks);
  AddCtrls(m_combos);
  AddCtrls(m_labels);
  AddCtrl(&m_backs);
  ApplyCommandSet(&m_backs.m_Ctrl, StageBackListSettings);
  OnSetActive();
  m_backs.m_Ctrl.SetCurSel(0, 1);
  // The three calls below read the controls, not the stage, so the controls must be filled first.
  DataToControls();
  ShowMemory();
  ShowHiddenWidths();
  UpdateEnables();
  // Set last: the edits send change notices while they are being filled, and until this flag is
  // set OnCommand neither recomputes the figures nor reports a change to the sheet.
  m_bReady = 1;
  m_bInitialised = 1;
}

// Reads the control instead of the bound field, so the figures follow the typing before anything
// is applied. An id that is not in the groups gives 0.
int cStageBasicPage::ValueOf(cCtrlGroupVector<cEditValCtrl<int>>& groups, WORD wId) {
  cCtrlGroup<cEditValCtrl<int>>* g = FindCtrl(groups, wId);
  return g ? g->m_Ctrl.GetClampedValue() : 0;
}

void cStageBasicPage::UpdateEnables() {
  if (!m_hWnd) return;
  for (int i = 0; i < 4; ++i) {
    // Each limit check governs its edit and its hidden-width label together: the edit is disabled,
    // while the label disappears altogether.
    const int on = IsStageCheckOn(m_hWnd, kLimitChecks[i]);
    EnableCtrl(m_ints, kLimitEdits[i], on);
    ShowWindow(GetDlgItem(m_hWnd, IDC_SS_HIDDEN_FIRST + i), on ? SW_SHOW : SW_HIDE);
  }
  const int timed = IsStageCheckOn(m_hWnd, IDC_SS_TIME_ON);
  EnableCtrl(m_ints, IDC_SS_TIME, timed);
  EnableCtrl(m_ints, IDC_SS_WARN, timed);
  // The rank items are offered only while the no-clear-wait check is off.
  const int ranked = !IsStageCheckOn(m_hWnd, IDC_SS_NO_CLEAR_WAIT);
  for (int i = 0; i < STAGE_RANKING_ITEMS; ++i) EnableCtrl(m_checks, static_cast<WORD>(IDC_SS_RANK_FIRST + i), ranked);
}

void cStageBasicPage::ShowMemory() {
  // Only figures: the undo history stays until a resize really happens, and what it
  // holds counts as free, since that resize frees it.
  const int w = ValueOf(m_ints, IDC_SS_WIDTH), h = ValueOf(m_ints, IDC_SS_HEIGHT);
  STAGEMEMORYTEXTS texts;
  // Compares the typed size with the stage's present one. The free memory comes from the same call
  // as in ApplySize, so the text shown and the later decision rest on the same measure.
  StageMemoryTexts(&texts, w, h, m_stage.m_nWidth, m_stage.m_nHeight, GetUndoFreeMemoryWithout(GetEditState().Undo),
                   m_stage.m_nUndoCount);
  SetDlgItemTextA(m_hWnd, IDC_SS_MEMORY, texts.strFigures.GetStr());
  SetDlgItemTextA(m_hWnd, IDC_SS_UNDO_NOTE, texts.strNote.GetStr());
}

void cStageBasicPage::ShowHiddenWidths() {
  int hidden[4];
  // All four widths are computed, including those of limits that are switched off; UpdateEnables
  // hides their labels.
  StageHiddenWidths(hidden, ValueOf(m_ints, IDC_SS_WIDTH), ValueOf(m_ints, IDC_SS_HEIGHT),
                    ValueOf(m_ints, IDC_SS_LIMIT_LEFT), ValueOf(m_ints, IDC_SS_LIMIT_RIGHT),
                    ValueOf(m_ints, IDC_SS_LIMIT_TOP), ValueOf(m_ints, IDC_SS_LIMIT_BOTTOM));
  for (int i = 0; i < 4; ++i) {
    char text[64];
    FormatBounded(text, sizeof text, "隠れる幅 %d(bl)", hidden[i]);
    SetDlgItemTextA(m_hWnd, IDC_SS_HIDDEN_FIRST + i, text);
  }
}

// Carries out the size change once the controls have been stored. The steps go from harmless to
// irreversible: an unchanged size or a lack of memory returns with the undo history intact, and
// only then is the history given up and the resizer called.
void cStageBasicPage::ApplySize() {
  // This may alter both numbers, so it comes before the comparison: a size that is raised back to
  // the stage's present one counts as no change and keeps the undo history.
  RaiseToScreenSize(&m_nNewWidth, &m_nNewHeight);
  if (m_nNewWidth == m_stage.m_nWidth && m_nNewHeight == m_stage.m_nHeight) return;
  // The history this resize frees counts as free.
  if (!StageResizeFits(m_nNewWidth, m_nNewHeight, m_stage.m_nWidth, m_stage.m_nHeight,
                       GetUndoFreeMemoryWithout(GetEditState().Undo))) {
    // Only the size is refused; the other settings were already stored by cStageSettingWnd::Apply.
    ErrorMesBoxF("メモリ不足により、サイズの変更に失敗しました！");
    return;
  }
  // Snapshots of the old size undo nothing on the new one; their memory goes to the
  // resize, and the stage window makes the history anew when the sheet closes.
  GetEditState().Undo.Free();
  ShowProgress(this, m_lpSheet ? m_lpSheet->WindowList() : nullptr, "サイズを変更しています...",
               "ステージサイズの変更", this, 1, 1);
  // The result is held until the progress window has been closed, so that window goes away on
  // success and failure alike and does not stay up behind the error box.
  const int ok = g_lpfnStageResizer(m_stage, m_nNewWidth, m_nNewHeight, m_cfg.m_nResizeX, m_cfg.m_nResizeY);
  CloseProgressWnd();
  // The stage is as it was: the editor goes on with it.
  if (!ok) ErrorMesBoxF("サイズの変更に失敗しました！");
}

HWND cStageBasicPage::BackWindow() const { return m_lpBackDlg ? m_lpBackDlg->GetHwnd() : nullptr; }

void cStageBasicPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  cRecordListCtrl<cEdStageBack>& list = m_backs.m_Ctrl;
  switch (wId) {
    case IDC_SS_MUSIC_PLAY:
      if (wCode == BN_CLICKED) {
        cCtrlGroup<cComboCtrl<int>>* g = FindCtrl(m_combos, IDC_SS_MUSIC);
        // Takes the entry now selected in the combo, not the stored m_nMusic, so a piece can be
        // heard before it is applied. Entry 0 and numbers beyond the database are ignored.
        const int b = g ? g->m_Ctrl.GetCurData() : 0;
        if (b > 0 && b < Database.m_vBgm.Size()) {
          cMusicManager& music = EditorMusic();
          // Play is tried only when SetFile succeeded; either failure ends in the same message.
          if (!music.SetFile(0, Database.m_vBgm.At(b).m_strFile.GetStr()) || !music.Play(0, 0, 1, 0, 1))
            ErrorMesBoxF("読み込み失敗！");
        }
      }
      break;
    case IDC_STAGEBACK_INSERT:
      // Insert, edit and double click share the one dialog pointer m_lpBackDlg, which the page's
      // destructor deletes.
      if (wCode == BN_CLICKED) list.InsertAndEdit(m_lpBackDlg, IDD_STAGEBACK, nullptr, EDITWND_LEAVE, 1);
      break;
    case IDC_STAGEBACK_EDIT:
      if (wCode == BN_CLICKED) list.EditCurrent(m_lpBackDlg, IDD_STAGEBACK, nullptr, EDITWND_LEAVE, 1);
      break;
    case IDC_STAGEBACK_DELETE:
      if (wCode == BN_CLICKED) list.Delete(-1, 0);
      break;
    case IDC_STAGEBACK_LIST:
      if (wCode == LBN_SELCHANGE) list.OnSelChange();
      if (wCode == LBN_DBLCLK) list.EditCurrent(m_lpBackDlg, IDD_STAGEBACK, nullptr, EDITWND_LEAVE, 1);
      break;
    case IDC_SS_LIMIT_LEFT_ON:
    case IDC_SS_LIMIT_RIGHT_ON:
    case IDC_SS_LIMIT_TOP_ON:
    case IDC_SS_LIMIT_BOTTOM_ON:
    case IDC_SS_LIMIT_LEFT:
    case IDC_SS_LIMIT_RIGHT:
    case IDC_SS_LIMIT_TOP:
    case IDC_SS_LIMIT_BOTTOM:
      if (m_bReady) ShowHiddenWidths();
      break;
    case IDC_SS_WIDTH:
    case IDC_SS_HEIGHT:
      if (m_bReady) ShowMemory();
      break;
  }
  // Ids without a registered control, such as those of the list's menu, cannot change a check and
  // are skipped.
  if (m_bReady && FindCtrl(wId)) UpdateEnables();
  // The menu handler gets the command only when the accelerator handler did not take it, so one
  // command is not carried out twice.
  if (!list.OnAccelCommand(wParam)) list.OnMenuCommand(wParam);
  list.Redraw();
  if (m_bReady) TellSheetChanged(m_hWnd, wParam, lParam);
}

LRESULT cStageBasicPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CONTEXTMENU:
      // For WM_CONTEXTMENU, wParam is the window that was clicked; clicks elsewhere on the page
      // fall through without a menu.
      if (reinterpret_cast<HWND>(wParam) == m_backs.m_Ctrl.GetHwnd()) {
        // The screen coordinates are signed 16-bit values, negative on a monitor left of or above
        // the primary one. Without the cast to short, an x of 0xFFF6 would be read as 65526
        // instead of -10.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        m_backs.m_Ctrl.PopupAt(pt);
        return TRUE;
      }
      break;
    case WM_DESTROY:
      // Music started with the play button would otherwise go on after the page is gone.
      EditorMusic().Stop();
      if (m_lpSheet) m_lpSheet->OnBasicPageDestroyed();
      return TRUE;
    case WM_CLOSE:
      Close(0);
      return TRUE;
    case WM_NOTIFY:
      switch (PageNotifyCode(lParam)) {
        case PSN_APPLY:
          // The system sends PSN_APPLY to each page it has created. Handling it on this page alone
          // makes Apply run once for the three.
          if (m_lpSheet) m_lpSheet->Apply();
          // Set on each apply, without comparing old and new values.
          GetEditState().bStageModified = 1;
          break;
        case PSN_SETACTIVE:
          OnSetActive();
          break;
      }
      return TRUE;
  }
  // Only the result of a command is passed on; for other messages 0 leaves the default handling to
  // the dialog manager.
  return uMsg == WM_COMMAND ? handled : 0;
}

// ---- advanced page

cStageAdvPage::cStageAdvPage(DLG_CLASS* lpOwner, cEdStage& stage) : cDlgBase(IDD_STAGESET_ADV, lpOwner, 2, nullptr) {
  // The frame rate takes slot 0 of the edits and two single checks take slots 0 and 1 of the
  // checks; the vanish controls follow, four to an area. Both vectors get their final size before
  // any setup is filled in.
  m_ints.resize(1 + 4 * STAGE_VANISH_AREAS);
  m_ints.At(0).m_Setup = IntEdit(IDC_SA_FRAMERATE, &stage.m_nFrameRate, 30, 120, IDC_SA_FRAMERATE_SPIN);
  m_checks.resize(2 + 4 * STAGE_VANISH_AREAS);
  m_checks.At(0).m_Setup = Check(IDC_SA_ZORDER, &stage.m_bZOrder);
  m_checks.At(1).m_Setup = Check(IDC_SA_NO_DAMAGE_OFF, &stage.m_bNoDamageOffScreen);
  // k counts through the sides of all areas: k / 4 is the area and k % 4 the side. For k = 6 that
  // is side 2 of area 1, stored in m_ints 7 and m_checks 8. The margin, spin and check ids must
  // each run consecutively in the resource, since k is added to the first one.
  for (int k = 0; k < 4 * STAGE_VANISH_AREAS; ++k) {
    cEdVanishArea& area = stage.m_Vanish[k / 4];
    m_ints.At(1 + k).m_Setup = IntEdit(static_cast<WORD>(IDC_SA_VANISH_MARGIN_FIRST + k), &area.m_nMargin[k % 4], 0, 99,
                                       static_cast<WORD>(IDC_SA_VANISH_SPIN_FIRST + k));
    m_checks.At(2 + k).m_Setup = Check(static_cast<WORD>(IDC_SA_VANISH_ON_FIRST + k), &area.m_bOn[k % 4]);
  }
  SetupGroups(&m_combos,
              {ComboSetup<int>(IDC_SA_LEVEL, &stage.m_nLevel, StageSettingLists.lpLevels, STAGE_LEVEL_OFFSET),
               ComboSetup<int>(IDC_SA_PRECISION, &stage.m_nShotPrecision, StageSettingLists.lpShotPrecisions, 0)});
}

cStageAdvPage::~cStageAdvPage() { m_ctrls.clear(); }

void cStageAdvPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_ints);
  AddCtrls(m_checks);
  AddCtrls(m_combos);
  OnSetActive();
  DataToControls();
  // Reads the checks, so it has to follow DataToControls.
  UpdateEnables();
  m_bReady = 1;
  m_bInitialised = 1;
}

void cStageAdvPage::UpdateEnables() {
  if (!m_hWnd) return;
  // A margin can be edited only while the check with the same k is on.
  for (int k = 0; k < 4 * STAGE_VANISH_AREAS; ++k)
    EnableCtrl(m_ints, static_cast<WORD>(IDC_SA_VANISH_MARGIN_FIRST + k),
               IsStageCheckOn(m_hWnd, static_cast<WORD>(IDC_SA_VANISH_ON_FIRST + k)));
}

void cStageAdvPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  if (m_bReady && FindCtrl(LOWORD(wParam))) UpdateEnables();
  // The controls' own notices while the page fills them change nothing.
  if (m_bReady) TellSheetChanged(m_hWnd, wParam, lParam);
}

LRESULT cStageAdvPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return AdvancedPageProc(*this, hWnd, uMsg, wParam, lParam);
}

// ---- advanced page 2

cStageAdvPage2::cStageAdvPage2(DLG_CLASS* lpOwner, cEdStage& stage)
    : cDlgBase(IDD_STAGESET_ADV2, lpOwner, 2, nullptr) {
  const int nRows = static_cast<int>(sizeof kStageRangeRows / sizeof kStageRangeRows[0]);
  // Row i owns edits 2 * i for the width and 2 * i + 1 for the height, so row 4 uses 8 and 9.
  m_ints.resize(2 * nRows);
  m_rowLabels.resize(nRows);
  for (int i = 0; i < nRows; ++i) {
    const STAGERANGEROW& r = kStageRangeRows[i];
    STAGERANGE& range = stage.*r.lpRange;
    m_ints.At(2 * i).m_Setup = IntEdit(r.wWidth, &range.w, 1, r.nMax, r.wWidthSpin);
    m_ints.At(2 * i + 1).m_Setup = IntEdit(r.wHeight, &range.h, 1, r.nMax, r.wHeightSpin);
    m_rowLabels.At(i).m_Setup = Plain(r.wLabel);
    // Only rows with a position add a combo, so a combo's index is not its row number. The eight
    // position combos come first, followed by the four display and colour pairs. The vector may
    // grow here because its controls are not added to the dialog until OnInitDialog.
    if (r.lpfnPos) {
      m_combos.push_back(cCtrlGroup<cComboCtrl<int>>());
      m_combos.At(m_combos.Size() - 1).m_Setup =
          ComboSetup<int>(r.wPos, r.lpfnPos(stage), StageSettingLists.lpRangePositions, 0);
    }
  }
  for (const STAGERANGESHOW& s : kStageRangeShows) {
    m_combos.push_back(cCtrlGroup<cComboCtrl<int>>());
    m_combos.At(m_combos.Size() - 1).m_Setup =
        ComboSetup<int>(s.wShow, s.lpfnShow(stage), StageSettingLists.lpRangeDisplays, 0);
    m_combos.push_back(cCtrlGroup<cComboCtrl<int>>());
    m_combos.At(m_combos.Size() - 1).m_Setup =
        ComboSetup<int>(s.wColour, s.lpfnColour(stage), StageSettingLists.lpRangeColours, 0);
  }
}

cStageAdvPage2::~cStageAdvPage2() { m_ctrls.clear(); }

void cStageAdvPage2::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_ints);
  AddCtrls(m_combos);
  AddCtrls(m_rowLabels);
  OnSetActive();
  DataToControls();
  UpdateEnables();
  // Appends the default values to each label text taken from the dialog. The first row gets "
  // (16,24,...)" with the short name of position 1, and the fifth, which has no position, gets "
  // (16,16)". Each run appends again to the text it finds, so this belongs in the initialisation
  // only.
  for (int i = 0; i < m_rowLabels.Size(); ++i) {
    const STAGERANGEROW& r = kStageRangeRows[i];
    cString label;
    m_rowLabels.At(i).m_Ctrl.GetText(&label);
    cString text;
    if (r.nDefPos >= 0)
      text.Format("%s (%d,%d,%s)", label.GetStr(), r.nDefWidth, r.nDefHeight,
                  StageSettingLists.lpRangePositionsShort[r.nDefPos].GetStr());
    else
      text.Format("%s (%d,%d)", label.GetStr(), r.nDefWidth, r.nDefHeight);
    m_rowLabels.At(i).m_Ctrl.SetText(text.GetStr());
  }
  m_bReady = 1;
  m_bInitialised = 1;
}

void cStageAdvPage2::UpdateEnables() {
  if (!m_hWnd) return;
  for (const STAGERANGESHOW& s : kStageRangeShows) {
    // Selection 0 turns the colour combo off. Without a selection the message returns CB_ERR,
    // which is -1, and the colour combo stays enabled.
    const LRESULT shown = SendDlgItemMessageA(m_hWnd, s.wShow, CB_GETCURSEL, 0, 0);
    EnableCtrl(m_combos, s.wColour, shown != 0);
  }
}

void cStageAdvPage2::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  if (m_bReady && FindCtrl(LOWORD(wParam))) UpdateEnables();
  // The controls' own notices while the page fills them change nothing.
  if (m_bReady) TellSheetChanged(m_hWnd, wParam, lParam);
}

LRESULT cStageAdvPage2::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return AdvancedPageProc(*this, hWnd, uMsg, wParam, lParam);
}

// ---- the sheet

cStageSettingWnd::cStageSettingWnd(DLG_CLASS* lpOwner, cWindowList* lpList, cPropertySheet** lplpSlot, cEdStage& stage,
                                   cEdEditConfig& cfg, const char* lpConfigPath, std::function<void()> lpfnClosed)
    : cPropertySheet(1, lpOwner, lpList),
      m_stage(stage),
      m_cfg(cfg),
      m_lpConfigPath(lpConfigPath),
      m_lpfnClosed(std::move(lpfnClosed)) {
  Register(lplpSlot);
}

cStageSettingWnd::~cStageSettingWnd() {
  // A sheet deleted while open (its owner going) tells nobody.
  m_bTearingDown = 1;
  // The window goes before the pages: destroying it sends WM_DESTROY to the basic page, which
  // still calls back into this sheet. The flag set above keeps that call from reaching the owner.
  DestroyWindow();
  m_pages.clear();
  // The sheet owns the three pages; m_pages only lists them and is emptied before they are
  // deleted.
  delete m_lpBasic;
  delete m_lpAdv;
  delete m_lpAdv2;
}

void cStageSettingWnd::Show() {
  // The pages get the sheet's parent as their owner. The nothrow form returns null on failure, so
  // one test after the three allocations covers them all.
  m_lpBasic = new (std::nothrow) cStageBasicPage(m_lpParent, this, m_stage, m_cfg);
  m_lpAdv = new (std::nothrow) cStageAdvPage(m_lpParent, m_stage);
  m_lpAdv2 = new (std::nothrow) cStageAdvPage2(m_lpParent, m_stage);
  if (!m_lpBasic || !m_lpAdv || !m_lpAdv2) {
    OutOfMemoryExit();
    return;
  }
  // The list must be complete before cPropertySheet::Show is called below.
  m_pages.push_back(m_lpBasic);
  m_pages.push_back(m_lpAdv);
  m_pages.push_back(m_lpAdv2);
  cPropertySheet::Show();
  // Without a sheet window there is nothing to title.
  if (m_hSheet) SetWindowTextA(m_hSheet, "ステージの設定");
}

// The order matters. ControlsToData stores the new size in the page and the anchors in the
// configuration, and ApplySize reads both, so it comes last. The configuration is saved before the
// resize, so a failed resize loses neither the anchors nor the other settings.
void cStageSettingWnd::Apply() {
  m_lpBasic->ControlsToData();
  m_lpAdv->Apply();
  m_lpAdv2->Apply();
  SaveSettingsOrTell(m_cfg, m_lpConfigPath);
  m_lpBasic->ApplySize();
}

// Reached from the basic page's WM_DESTROY. The callback may be empty, in which case nobody is
// told.
void cStageSettingWnd::OnBasicPageDestroyed() {
  if (!m_bTearingDown && m_lpfnClosed) m_lpfnClosed();
}

DLG_CLASS* RunStageSettingWnd(cStageWnd& owner) {
  cPropertySheet*& slot = owner.SettingSheet();
  // Gives up the sheet already in the slot before another is made for the same stage window.
  ReleaseWindow(slot);
  cStageWnd* lpOwner = &owner;
  cStageSettingWnd* lpSheet =
      new (std::nothrow) cStageSettingWnd(&owner, &EditorWindows(), &slot, GetCurrentStage(), EditConfig(),
                                          kEditConfigPath, [lpOwner] { lpOwner->OnStageSettingsChanged(); });
  if (!lpSheet) {
    OutOfMemoryExit();
    return nullptr;
  }
  // The slot is filled before Show, so the owner can reach the sheet while its pages are being
  // created.
  slot = lpSheet;
  lpSheet->Show();
  // Null is returned on success as well; the sheet is reached through the owner's slot, not
  // through this result.
  return nullptr;
}
