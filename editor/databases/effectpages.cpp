/*
 * Implements three database pages that edit one element at a time in the page's buffer m_buf. The
 * effect page keeps a list of frames inside that buffer and hands frame changes on to the outer
 * list. The other two share a template in which the chosen kind decides labels, ranges and
 * defaults of five parameters, and the character page adds a colour sample. Loading another
 * element on these needs the ranges widened before it and KindUpdate after it.
 */
#include "editor/databases/effectpages.h"

#include <new>

#include "common/win/dib.h"
#include "editor/controls/listresid.h"
#include "editor/databases/effectresid.h"
#include "model/database_set.h"

// The filter is a description and a pattern, each ended by a null; the literal's own terminator
// supplies the second null that closes the list.
const FILEPICKSPEC EffectFilePick = {"bmp\\effect\\", "ビットマップの選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};

namespace {
// In the order of Param(i), which KindUpdate walks with the same index. The ids have a gap (1168,
// then 1170), so they cannot be counted up from the first.
const WORD kKindLabelIds[EFFECT_PARAMS] = {IDC_KIND_LABEL1, IDC_KIND_LABEL2, IDC_KIND_LABEL3, IDC_KIND_LABEL4,
                                           IDC_KIND_LABEL5};
}  // namespace

// --- effect page ---

cEffectPage::cEffectPage(cCheckedVector<cEdEffect>* lpDatabase, DLG_CLASS* lpParent, int nMode, cWindowList* lpList)
    : Base(DBPAGE_EFFECT, lpDatabase, lpParent, nMode, lpList) {
  SetupGroups(&m_texts, {TextSetup(IDC_DB_NAME, &m_buf.m_strName, 12, 1),
                         TextSetup(IDC_DB_PATH, &m_buf.m_strFile, MAX_PATH, 0)});
  SetupGroups(&m_checks, {{IDC_DB_SAMEASFILE, &m_buf.m_bSameAsFile}, {IDC_EFFECT_ALLOW_GIANT, &m_buf.m_bAllowGiant}});
  SetupGroups(&m_buttons, {{IDC_DB_NEW},
                           {IDC_DB_CLEAR},
                           {IDC_DB_COUNT},
                           {IDC_DB_BROWSE},
                           {IDC_EFFECT_INSERT},
                           {IDC_EFFECT_EDIT},
                           {IDC_EFFECT_DELETE}});
  SetupGroups(&m_values, {{IDC_EFFECT_WIDTH, &m_buf.m_nWidth, 1, 640, IDC_EFFECT_WIDTH_SPIN, 1},
                          {IDC_EFFECT_HEIGHT, &m_buf.m_nHeight, 1, 480, IDC_EFFECT_HEIGHT_SPIN, 1}});
  // The list works directly on the buffer's vector, so a frame inserted or deleted changes m_buf
  // at once.
  m_frames.m_Setup = MakeListSetup<cEdEffectFrame>(IDC_EFFECT_FRAMES, nullptr, &m_buf.m_vFrame, nullptr,
                                                   EffectFrameRowText, FrameListSettings);
}

void cEffectPage::AttachPageCtrls() {
  AddCtrl(&m_frames);
  AddCtrls(m_values);
  ApplyCommandSet(&m_frames.m_Ctrl, FrameListSettings);
}

void cEffectPage::OpenPage() { m_frames.m_Ctrl.SetCurSel(0, 1); }

// Returns 0 for browsing, a moved selection and commands the frame list does not take; these leave
// before StoreInnerChange. Otherwise the result of the frame operation is both stored and
// returned.
int cEffectPage::OnPageCommand(WORD wId, WORD wCode, WPARAM wParam) {
  cRecordListCtrl<cEdEffectFrame>& frames = m_frames.m_Ctrl;
  int result = 0;
  if (wCode == BN_CLICKED && wId == IDC_DB_BROWSE) {
    PickFileInto(this, IDC_DB_PATH, EffectFilePick);
    return 0;
  }
  if (wId == IDC_EFFECT_FRAMES && wCode == LBN_SELCHANGE) {
    frames.OnSelChange();
    return 0;
  }
  // A double click on a row takes the same path as the edit button.
  if (wCode == BN_CLICKED && wId == IDC_EFFECT_INSERT)
    result = frames.InsertAndEdit(m_lpFrameDlg, IDD_EFFECT_FRAME, m_lpWindowList, EDITWND_LEAVE, 1);
  else if ((wCode == BN_CLICKED && wId == IDC_EFFECT_EDIT) || (wId == IDC_EFFECT_FRAMES && wCode == LBN_DBLCLK))
    result = frames.EditCurrent(m_lpFrameDlg, IDD_EFFECT_FRAME, m_lpWindowList, EDITWND_LEAVE, 1);
  else if (wCode == BN_CLICKED && wId == IDC_EFFECT_DELETE)
    result = frames.Delete(-1, 0);
  else if (!ListCommand(&frames, wParam))
    return 0;
  else
    result = 1;
  // The frames live in the edit buffer: the working copy takes them with the element.
  StoreInnerChange(&m_list.m_Ctrl, result);
  return result;
}

void cEffectPage::UpdatePage() { ApplyNameRule(this, IDC_DB_PATH); }

void cEffectPage::OnContextMenu(HWND hFrom, LPARAM lParam) {
  if (hFrom == m_frames.m_Ctrl.GetHwnd() && m_frames.m_Ctrl.GetPopupMenu()) {
    // Screen coordinates are signed: on a monitor left of the primary one, 0xFF38 means x = -200,
    // and without the cast it would become 65336.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    m_frames.m_Ctrl.PopupAt(pt);
    return;
  }
  Base::OnContextMenu(hFrom, lParam);
}

// --- kind pages ---

template <class TPage, class T>
cKindEffectPage<TPage, T>::cKindEffectPage(int nPage, const EFFECTKINDTABLE& table, int bHasSample,
                                           cCheckedVector<T>* lpDatabase, DLG_CLASS* lpParent, int nMode,
                                           cWindowList* lpList)
    : cDatabasePage<TPage, T>(nPage, lpDatabase, lpParent, nMode, lpList), m_table(table), m_bHasSample(bHasSample) {
  for (int k = 0; k < table.nKinds; ++k) m_kindNames.push_back(table.lpNames[k]);
  COMBOSETUP<int> kind = ComboSetup<int>(IDC_KIND_COMBO, &this->m_buf.m_nKind, nullptr, 1);
  // The combo gets the address of the name list, so the names live in a member and not in a local
  // of this constructor.
  kind.lpItemList = &m_kindNames;
  SetupGroups(&m_kind, {kind});
  // Set up wide rather than from 0: a stored negative parameter (screen positions) must
  // show as it is until the kind update gives the ranges.
  int* p = this->m_buf.m_nParam;
  const int lo = EFFECT_PARAM_WIDE_MIN, hi = EFFECT_PARAM_WIDE_MAX;
  SetupGroups(&m_params, {{IDC_KIND_PARAM1, &p[0], lo, hi, IDC_KIND_PARAM1_SPIN, 1},
                          {IDC_KIND_PARAM2, &p[1], lo, hi, IDC_KIND_PARAM2_SPIN, 1},
                          {IDC_KIND_PARAM3, &p[2], lo, hi, IDC_KIND_PARAM3_SPIN, 1},
                          {IDC_KIND_PARAM4, &p[3], lo, hi, IDC_KIND_PARAM4_SPIN, 1},
                          {IDC_KIND_PARAM5, &p[4], lo, hi, IDC_KIND_PARAM5_SPIN, 1}});
}

template <class TPage, class T>
void cKindEffectPage<TPage, T>::AttachPageCtrls() {
  this->AddCtrls(m_kind);
  this->AddCtrls(m_params);
}

template <class TPage, class T>
int cKindEffectPage<TPage, T>::OnPageCommand(WORD wId, WORD, WPARAM) {
  // The notification code is not looked at. Commands that arrive before the page is initialised
  // are passed over; OnInitDialog makes the first update itself.
  if (wId == IDC_KIND_COMBO && this->m_bInitialised) KindUpdate(1, 1);
  return 0;
}

template <class TPage, class T>
void cKindEffectPage<TPage, T>::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The base goes first: KindUpdate needs the page's window and reads the kind from the combo.
  cDatabasePage<TPage, T>::OnInitDialog(wParam, lParam);
  this->Showing([this] { KindUpdate(1, 1); });
}

template <class TPage, class T>
void cKindEffectPage<TPage, T>::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // Commands that load another element: the reselect step.
  const int reselect = (id == this->m_info.wList && code == LBN_SELCHANGE) ||
                       (id == IDC_DB_COUNT && code == BN_CLICKED) || id == ID_LIST1_PASTE ||
                       id == ID_LIST1_MENU_PASTE;
  // Read once before the base handles the command, so that widening and the kind update happen
  // both or not at all, even if the flag changes in between.
  const int initialised = this->m_bInitialised;
  // Must come before the base loads the element. If the old kind allowed 0 to 255, a stored -40 of
  // the next element would otherwise meet that range.
  if (reselect && initialised) WidenParamRanges();
  cDatabasePage<TPage, T>::OnCommand(wParam, lParam);
  // No defaults here: the parameters just loaded belong to the element and must not be replaced.
  if (reselect && initialised) this->Showing([this] { KindUpdate(1, 0); });
}

template <class TPage, class T>
void cKindEffectPage<TPage, T>::WidenParamRanges() {
  for (int i = 0; i < m_params.Size(); ++i) Param(i).SetRange(EFFECT_PARAM_WIDE_MIN, EFFECT_PARAM_WIDE_MAX);
}

// Reads the kind from the combo, lets EffectKindUpdate work out the view and applies it to the
// controls. Without a window it does nothing.
template <class TPage, class T>
void cKindEffectPage<TPage, T>::KindUpdate(int bSetRanges, int bApplyDefaults) {
  HWND hPage = this->GetHwnd();
  if (!hPage) return;
  // m_nRemembered goes in by address, so the kind it holds carries over from one update to the
  // next.
  const EFFECTKINDVIEW view =
      EffectKindUpdate(m_table, m_kind.At(0).m_Ctrl.GetCurData(), bApplyDefaults, &m_nRemembered, m_bHasSample);
  SetDlgItemTextA(hPage, IDC_KIND_NOTE, view.strNote.GetStr());
  for (int i = 0; i < EFFECT_PARAMS; ++i) {
    cEditValCtrl<int>& edit = Param(i);
    SetDlgItemTextA(hPage, kKindLabelIds[i], view.param[i].strLabel.GetStr());
    edit.Enable(view.param[i].bEnabled);
    if (bSetRanges) {
      edit.SetRange(view.param[i].nMin, view.param[i].nMax);
      // Setting the value again passes the number already shown through the range just given.
      edit.SetValue(edit.GetValue());
    }
  }
  ShowWindow(GetDlgItem(hPage, IDC_KIND_SAMPLE), view.bShowSample ? SW_SHOW : SW_HIDE);
  if (view.bShowSample) this->OnPaint();
  // Defaults come after the ranges, because a default of the new kind may lie outside the range of
  // the old one.
  if (view.bSetDefaults)
    for (int i = 0; i < EFFECT_PARAMS; ++i) Param(i).SetValue(view.nDefault[i]);
}

// --- character effects ---

cCharaEffectPage::cCharaEffectPage(cCheckedVector<cEdCharaEffect>* lpDatabase, DLG_CLASS* lpParent, int nMode,
                                   cWindowList* lpList)
    : cKindEffectPage(DBPAGE_CHARAEFFECT, CharaEffectKindTable(), 1, lpDatabase, lpParent, nMode, lpList) {
  m_sample.m_Setup.Set(IDC_KIND_SAMPLE, 32, 32);
}

void cCharaEffectPage::AttachPageCtrls() {
  // This method hides the template's, so without the explicit call the combo and the parameters
  // would not be attached.
  cKindEffectPage::AttachPageCtrls();
  AddCtrl(&m_sample);
}

void cCharaEffectPage::OnPaint() {
  cBitmapCtrl& ctrl = m_sample.m_Ctrl;
  cDibBitmap& canvas = ctrl.Canvas();
  const RGBQUAD* palette = GetDibPalette();
  // WndProc calls this after almost any message, including those that arrive before the controls
  // and the canvas exist, hence the long list of checks.
  if (!m_bInitialised || !ctrl.GetHwnd() || !IsWindow(ctrl.GetHwnd()) || !canvas.GetDC() || !palette) return;
  // The sample follows the fourth parameter. An RGBQUAD starts with its blue byte, followed by
  // green and red, so this address gives the three colour bytes in that order.
  canvas.FillRGB(&palette[ColourSampleIndex(Param(3).GetValue())].rgbBlue);
  ctrl.Present();
}

LRESULT cCharaEffectPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = cKindEffectPage::WndProc(hWnd, uMsg, wParam, lParam);
  // Repainting after each message keeps the sample in step with the parameter without a handler of
  // its own. The two destroy messages are left out because the page's windows are going away.
  if (uMsg != WM_DESTROY && uMsg != WM_NCDESTROY) OnPaint();
  return result;
}

// --- screen effects ---

cScrEffectPage::cScrEffectPage(cCheckedVector<cEdScrEffect>* lpDatabase, DLG_CLASS* lpParent, int nMode,
                               cWindowList* lpList)
    : cKindEffectPage(DBPAGE_SCREFFECT, ScrEffectKindTable(), 0, lpDatabase, lpParent, nMode, lpList) {}

// The template's methods are defined in this source file, so both uses are instantiated here; a
// third kind page needs its own line or it will not link.
template class cKindEffectPage<cCharaEffectPage, cEdCharaEffect>;
template class cKindEffectPage<cScrEffectPage, cEdScrEffect>;

// Like the two makers below, gives null when memory runs out, so the caller has to check the
// result.
cDatabasePageOps* MakeEffectPage(DLG_CLASS* lpParent, cWindowList* lpList) {
  return new (std::nothrow) cEffectPage(&Database.m_vEffect, lpParent, 2, lpList);
}

cDatabasePageOps* MakeCharaEffectPage(DLG_CLASS* lpParent, cWindowList* lpList) {
  return new (std::nothrow) cCharaEffectPage(&Database.m_vCharaEffect, lpParent, 2, lpList);
}

cDatabasePageOps* MakeScrEffectPage(DLG_CLASS* lpParent, cWindowList* lpList) {
  return new (std::nothrow) cScrEffectPage(&Database.m_vScrEffect, lpParent, 2, lpList);
}
