/*
 * Runs the database pages for animations and animation sets, and the modal window that edits one
 * animation's frames. A page works on its buffer m_buf and hands the animation to edit to the
 * pattern window through lpAnimeToEdit, which must be set before that window is constructed. Both
 * pages share the helpers that bind, limit and draw the sample graphic. An animation set keeps its
 * sample in motion 0, and the page copies it to its own fields and back. After a command a page
 * rebuilds the shared preview, from which DrawPreview takes the cell of a step.
 */
#include "editor/databases/animepages.h"

#include <new>

#include "common/win/mesbox.h"
#include "common/win/windowlist.h"
#include "editor/app/graphicselect.h"
#include "editor/app/mapdraw.h"
#include "editor/core/animpreview.h"
#include "editor/databases/databasewnd.h"
#include "model/database_set.h"
#include "model/placeable_vocab.h"

// Must not be null when a cAnimePatternWnd is constructed: the constructor copies it to m_lpAnime
// and uses it at once. The animation has to stay in place until the window closes.
cEdAnime* lpAnimeToEdit = nullptr;

namespace {

// A 32 x 32 cell of the sample graphic, as the stage draws a character.
void DrawAnimeSample(cBitmapCtrl& preview, int nKind, int nNo, int nCell) {
  cDibBitmap& dib = preview.Canvas();
  if (!preview.GetHwnd()) return;
  // The canvas is cleared first, so nothing of the cell drawn before shows through.
  dib.Fill(0);
  cEdChara chara;
  chara.m_cGraphicSrc = static_cast<int8_t>(nKind);
  chara.m_sGraphic = static_cast<int16_t>(nNo);
  chara.m_sGraphicOffset = static_cast<int16_t>(nCell);
  // With the state flags at 0, the sample depends on the kind, number and cell alone.
  chara.m_cFacingRight = 0;
  chara.m_cInvincible = 0;
  chara.m_cBlock = 0;
  chara.m_cFlight = 0;
  chara.m_cMark = 0;
  DrawChara(&dib, 0, 0, chara, 0);
  preview.Present();
}

// The ranges of the number and start-cell fields for a kind; a start cell whose range is
// kept is not touched. Nothing shown changes.
void SetSampleRanges(cCtrlGroupVector<cEditValCtrl<int16_t>>& shorts, const ANIMSAMPLERANGES& r) {
  // The limits change without correcting the value shown; a caller that needs that calls Reclamp
  // afterwards, as UpdateSampleFields does.
  if (cCtrlGroup<cEditValCtrl<int16_t>>* start = FindCtrl(shorts, IDC_AN_SAMPLE_START))
    if (r.nStartMax != ANIM_START_RANGE_KEPT) start->m_Ctrl.SetRange(0, static_cast<int16_t>(r.nStartMax));
  if (cCtrlGroup<cEditValCtrl<int16_t>>* no = FindCtrl(shorts, IDC_AN_SAMPLE_NO))
    no->m_Ctrl.SetRange(static_cast<int16_t>(r.nNoMin), static_cast<int16_t>(r.nNoMax));
}

// Before an element is shown: its fields take the ranges of its own kind, not the ones
// they had, or a chara-specific bitmap's start cell 100 would show, and be stored, as 19.
void SetSampleRangesOf(cCtrlGroupVector<cEditValCtrl<int16_t>>& shorts, int nKind) {
  SetSampleRanges(shorts, AnimSampleRanges(nKind, Database.m_vBmpCharaExc.Size()));
}

// The number and start-cell fields after a change of kind: their ranges, the start cell
// and the picker enabled as the kind allows. A range change clamps what is shown; a
// start cell whose range is kept is not touched.
void UpdateSampleFields(DLG_CLASS* lpPage, cCtrlGroupVector<cEditValCtrl<int16_t>>& shorts, int nKind) {
  // The size of the chara-specific bitmap table is read anew at each call, so the limits are
  // worked out from its present length.
  const ANIMSAMPLERANGES r = AnimSampleRanges(nKind, Database.m_vBmpCharaExc.Size());
  lpPage->EnableCtrl(IDC_AN_SAMPLE_START, r.bStartEnabled);
  SetSampleRanges(shorts, r);
  cCtrlGroup<cEditValCtrl<int16_t>>* start = FindCtrl(shorts, IDC_AN_SAMPLE_START);
  // Reclamp must follow SetSampleRanges, or the value would be held to the limits of the former
  // kind. With a new maximum of 19, a start cell of 25 becomes 19.
  if (start && r.nStartMax != ANIM_START_RANGE_KEPT) start->m_Ctrl.Reclamp();
  if (cCtrlGroup<cEditValCtrl<int16_t>>* no = FindCtrl(shorts, IDC_AN_SAMPLE_NO)) no->m_Ctrl.Reclamp();
  lpPage->EnableCtrl(IDC_AN_PICK, r.bPickEnabled);
}

// "一覧": the picked number goes into the number field, stored like a typed one.
void PickSampleNumber(DLG_CLASS* lpPage, cCtrlGroupVector<cEditValCtrl<int16_t>>& shorts, int nKind) {
  int16_t picked = 0;
  // A 0 from the selection leaves the field alone, so the initial 0 in picked is not taken for a
  // choice.
  if (!SelectGraphicByKind(&picked, nKind, lpPage, lpPage->FindCtrl(IDC_AN_PICK))) return;
  cCtrlGroup<cEditValCtrl<int16_t>>* no = FindCtrl(shorts, IDC_AN_SAMPLE_NO);
  if (no) no->m_Ctrl.SetValue(picked);
}

// Binds the sample controls of either page to the storage named in b: the animation page passes
// fields of m_buf, the set page its own members. The control ids are the same on both pages, which
// lets the other helpers serve both.
void SetupSampleGroups(cCtrlGroupVector<cComboCtrl<int8_t>>* lpCombos,
                       cCtrlGroupVector<cEditValCtrl<int16_t>>* lpShorts, cCtrlGroup<cBitmapCtrl>* lpPreview,
                       const ANIMESAMPLEBINDING& b) {
  SetupGroups(lpCombos, {ComboSetup<int8_t>(IDC_AN_SAMPLE_KIND, b.lpKind, GraphicSrcText, 0)});
  // These limits are starting values; SetSampleRanges replaces them according to the kind.
  SetupGroups(lpShorts, {{IDC_AN_SAMPLE_NO, b.lpNo, 1, 119, IDC_AN_SAMPLE_NO_SPIN, 1},
                         {IDC_AN_SAMPLE_START, b.lpStart, 0, 19, IDC_AN_SAMPLE_START_SPIN, 1}});
  lpPreview->m_Setup.Set(IDC_AN_PREVIEW, 32, 32);
}

}  // namespace

// --- the pattern window ---

cAnimePatternWnd::cAnimePatternWnd(WORD wTemplateId, DLG_CLASS* lpParent, int nMode, cWindowList* lpList,
                                   CTRL_CLASS* lpOwner, int bCentre)
    : cDlgBase(wTemplateId, lpParent, nMode, lpList, lpOwner, bCentre), m_lpAnime(lpAnimeToEdit), m_nMotionRow(-1) {
  // The row stays -1 when the set page has no window, and DrawPreview then applies no flying row.
  cAnimeSetPage* setPage = static_cast<cAnimeSetPage*>(cAnimeSetPage::Instance());
  if (setPage && setPage->GetHwnd()) m_nMotionRow = setPage->MotionRow();
  // The frame is added before the copy is made, so both lists have a row 0 for OnInitDialog to
  // select.
  if (m_lpAnime->m_vFrame.empty()) m_lpAnime->m_vFrame.push_back(cEdAnimeFrame());
  m_vWork = m_lpAnime->m_vFrame;
  // The list works with the animation's frames, the working copy and m_frame, the single record to
  // which the value and check controls below are bound.
  m_frames.m_Setup = MakeListSetup<cEdAnimeFrame>(IDC_AP_FRAMES, &m_lpAnime->m_vFrame, &m_vWork, &m_frame,
                                                  AnimeFrameRowText, FrameListSettings);
  SetupGroups(&m_values, {{IDC_AP_CELL, &m_frame.m_nFrame, 0, 299, IDC_AP_CELL_SPIN, 1},
                          {IDC_AP_TIME, &m_frame.m_nTime, 1, 9999, IDC_AP_TIME_SPIN, 1}});
  SetupGroups(&m_checks, {{IDC_AP_COMMAND, &m_frame.m_bCommand}});
  m_preview.m_Setup.Set(IDC_AP_PREVIEW, 32, 32);
}

cAnimePatternWnd::~cAnimePatternWnd() = default;

void cAnimePatternWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrl(&m_frames);
  AddCtrls(m_values);
  AddCtrls(m_checks);
  m_preview.m_Ctrl.Attach(this, &m_preview.m_Setup);
  ApplyCommandSet(&m_frames.m_Ctrl, FrameListSettings);
  // A row is made current before DataToControls fills the fields, which show m_frame.
  m_frames.m_Ctrl.SetCurSel(0, 1);
  DataToControls();
  // An animation set's motions run no commands.
  cDatabaseWnd* wnd = CurrentDatabaseWnd();
  if (wnd && wnd->CurrentPage() == DBPAGE_ANIMESET) EnableCtrl(IDC_AP_COMMAND, 0);
  // Set last: WndProc calls DrawPreview for messages that arrive during creation too, and until
  // now that call returned without using unfinished controls.
  m_bInitialised = 1;
  DrawPreview();
}

// OK and cancel return early, so the preview is not drawn for a window that has just been closed.
// Insert and delete act on the frame list here, and other commands go to RunListCycle.
void cAnimePatternWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  cRecordListCtrl<cEdAnimeFrame>& frames = m_frames.m_Ctrl;
  if (code == BN_CLICKED && id == IDC_AP_OK) {
    // The fields are read before closing, so that a value still being typed is included; cancel
    // skips this step.
    ControlsToData();
    Close(IDOK);
    return;
  }
  if (code == BN_CLICKED && id == IDC_AP_CANCEL) {
    Close(0);
    return;
  }
  if (code == BN_CLICKED && (id == IDC_AP_INSERT || id == IDC_AP_DELETE)) {
    // The other controls are updated when the list really changed, while the lists are refreshed
    // in either case.
    if (id == IDC_AP_INSERT ? frames.InsertNew() : frames.Delete(-1, 0)) UpdateControlsExcept(&frames);
    RefreshLists();
  } else {
    RunListCycle(this, &frames, wParam);
  }
  DrawPreview();
}

LRESULT cAnimePatternWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == m_frames.m_Ctrl.GetHwnd()) {
    // The message packs signed 16-bit screen coordinates. On a monitor left of the primary one x
    // can be negative: 0xFFF6 has to become -10, not 65526.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    m_frames.m_Ctrl.PopupAt(pt);
    return TRUE;
  }
  LRESULT result = cDlgBase::WndProc(hWnd, uMsg, wParam, lParam);
  // Drawing after the message has been handled picks up new field values; the destroy messages are
  // left out because the controls are going away.
  if (uMsg != WM_DESTROY && uMsg != WM_NCDESTROY) DrawPreview();
  return result;
}

void cAnimePatternWnd::DrawPreview() {
  if (!m_bInitialised) return;
  int flyShift = 0;
  cAnimeSetPage* setPage = static_cast<cAnimeSetPage*>(cAnimeSetPage::Instance());
  // The shift is read from the set page's control, so a number typed there counts before it is
  // stored. GetDlgItemInt gives 0 for text that is no number.
  if (setPage && setPage->GetHwnd()) flyShift = GetDlgItemInt(setPage->GetHwnd(), IDC_AS_FLY, nullptr, TRUE);
  cCtrlGroup<cEditValCtrl<int>>* cell = FindCtrl(m_values, IDC_AP_CELL);
  const int shown = cell ? cell->m_Ctrl.GetValue() : 0;
  // Row 2 or more: the flying motions, whose frames the game shifts.
  const int row = m_nMotionRow >= 2 ? 2 : -1;
  // The frame's cell counts from the sample's start cell: start 10 and cell 3 pass 13 to
  // AnimPreviewBaseCell.
  m_nPreviewCell = AnimPreviewBaseCell(m_lpAnime->m_sSampleStart + shown, row, flyShift);
  DrawAnimeSample(m_preview.m_Ctrl, m_lpAnime->m_cSampleKind, m_lpAnime->m_sSampleNo, m_nPreviewCell);
}

// --- the animation page ---

cAnimePage::cAnimePage(DLG_CLASS* lpParent, int nMode, cWindowList* lpList)
    : Base(DBPAGE_ANIME, &Database.m_vAnime, lpParent, nMode, lpList) {
  // The controls write straight into m_buf, so this page needs no copying between fields and
  // buffer as the set page does.
  SetupSampleGroups(&m_combos, &m_shorts, &m_preview, {&m_buf.m_cSampleKind, &m_buf.m_sSampleNo, &m_buf.m_sSampleStart});
  SetupGroups(&m_pageButtons, {{IDC_AN_PICK}, {IDC_AN_EDIT_PATTERN}});
}

void cAnimePage::AttachPageCtrls() {
  AddCtrls(m_combos);
  AddCtrls(m_shorts);
  AddCtrls(m_pageButtons);
  // The preview is attached with its own setup, separately from the groups that go through
  // AddCtrls.
  m_preview.m_Ctrl.Attach(this, &m_preview.m_Setup);
}

int cAnimePage::OnPageCommand(WORD id, WORD code, WPARAM) {
  if (code != BN_CLICKED) return 0;
  if (id == IDC_AN_PICK) {
    PickSampleNumber(this, m_shorts, m_buf.m_cSampleKind);
  } else if (id == IDC_AN_EDIT_PATTERN && m_list.m_Ctrl.GetCurIndex() != -1) {
    // The assignment has to precede the construction below, where the pointer is read. It points
    // to the page's buffer, which outlives the modal window.
    lpAnimeToEdit = &m_buf;
    // The listed windows stay disabled while the modal loop runs, and EnableAll(1) must follow
    // once the pattern window is released.
    if (m_lpWindowList) m_lpWindowList->EnableAll(0);
    m_lpPatternWnd = new (std::nothrow)
        cAnimePatternWnd(IDD_ANIME_PATTERN, this, 1, m_lpWindowList, FindCtrl(IDC_AN_EDIT_PATTERN), 1);
    // The nothrow form of new gives null instead of throwing, so the result is checked before
    // DoModal.
    if (!m_lpPatternWnd) {
      OutOfMemoryExit();
    } else {
      m_lpPatternWnd->DoModal(0);
      ReleaseWindow(m_lpPatternWnd);
    }
    if (m_lpWindowList) m_lpWindowList->EnableAll(1);
  }
  return 0;
}

void cAnimePage::UpdatePage() {
  cCtrlGroup<cComboCtrl<int8_t>>* kind = FindCtrl(m_combos, IDC_AN_SAMPLE_KIND);
  // The kind shown in the combo decides; the buffer's kind stands in if the combo's group is not
  // found.
  UpdateSampleFields(this, m_shorts, kind ? kind->m_Ctrl.GetCurData() : m_buf.m_cSampleKind);
}

// The fields are bound to m_buf itself, so just their limits have to be adjusted to the element's
// kind.
void cAnimePage::BufferToFields() { SetSampleRangesOf(m_shorts, m_buf.m_cSampleKind); }

void cAnimePage::AfterCommand(WPARAM) {
  if (!m_bInitialised) return;
  // The preview object is shared, so it is built again from this page's buffer before DrawPreview
  // steps through it.
  BuildAnimPreview(m_buf, &SharedAnimPreview());
}

void cAnimePage::DrawPreview(int nStep) {
  if (!m_bInitialised) return;
  // A plain animation has no motion row and no flying shift, hence -1 and 0.
  int base = AnimPreviewBaseCell(m_buf.m_sSampleStart, -1, 0);
  m_nPreviewCell = AnimPreviewCell(&SharedAnimPreview(), base, nStep);
  DrawAnimeSample(m_preview.m_Ctrl, m_buf.m_cSampleKind, m_buf.m_sSampleNo, m_nPreviewCell);
}

// --- the animation-set page ---

namespace {
// A set read with fewer than the four motions (a damaged file) gets the missing ones, so
// that the page's motion list and sample always have them.
void CompleteMotions(cCheckedVector<cEdAnimeSet>& sets) {
  // A set with two motions gets numbers 2 and 3, named from the same positions in
  // AnimeSetMotionName; a set that already has four or more is left as it is.
  for (cEdAnimeSet& set : sets)
    for (int m = set.m_vMotion.Size(); m < ANIME_SET_MOTIONS; ++m) {
      set.m_vMotion.push_back(cEdAnime());
      set.m_vMotion.back().m_strName.Set(AnimeSetMotionName[m]);
    }
}
}  // namespace

cAnimeSetPage::cAnimeSetPage(DLG_CLASS* lpParent, int nMode, cWindowList* lpList)
    : Base(DBPAGE_ANIMESET, &Database.m_vAnimeSet, lpParent, nMode, lpList) {
  // Both the database's sets and the working copies are completed before SetCurrent, because the
  // page reads motion 0 of its buffer without checking that it exists.
  CompleteMotions(Database.m_vAnimeSet);
  CompleteMotions(m_vWork);
  SetCurrent();
  // Unlike the pattern window's list, this one gets no separate original and no edit record: it
  // works directly on the buffer's motions.
  m_motions.m_Setup =
      MakeListSetup<cEdAnime>(IDC_AN_MOTIONS, nullptr, &m_buf.m_vMotion, nullptr, MotionRowText, MotionListSettings);
  SetupGroups(&m_values, {{IDC_AS_FLY, &m_buf.m_nFlyShift, 0, 999, IDC_AS_FLY_SPIN, 1},
                          {IDC_AS_INVINCIBLE, &m_buf.m_nInvincibleShift, 0, 999, IDC_AS_INVINCIBLE_SPIN, 1},
                          {IDC_AS_BLOCK, &m_buf.m_nBlockShift, 0, 999, IDC_AS_BLOCK_SPIN, 1}});
  // The sample is stored inside a vector element, whose address can change, so the controls are
  // bound to members of the page. BufferToFields and FieldsToBuffer carry the values across.
  SetupSampleGroups(&m_combos, &m_shorts, &m_preview, {&m_cSampleKind, &m_sSampleNo, &m_sSampleStart});
  SetupGroups(&m_pageButtons, {{IDC_AN_PICK}, {IDC_AN_EDIT_MOTION}});
}

void cAnimeSetPage::AttachPageCtrls() {
  AddCtrl(&m_motions);
  AddCtrls(m_values);
  AddCtrls(m_combos);
  AddCtrls(m_shorts);
  AddCtrls(m_pageButtons);
  m_preview.m_Ctrl.Attach(this, &m_preview.m_Setup);
}

// Starts on row 0, so that a motion is selected for the preview and for EditPattern.
void cAnimeSetPage::OpenPage() { m_motions.m_Ctrl.SetCurSel(0, 1); }

void cAnimeSetPage::BufferToFields() {
  const cEdAnime& stand = m_buf.m_vMotion.At(0);
  m_cSampleKind = stand.m_cSampleKind;
  m_sSampleNo = stand.m_sSampleNo;
  m_sSampleStart = stand.m_sSampleStart;
  // Runs after the copy, since the limits depend on the kind just loaded.
  SetSampleRangesOf(m_shorts, m_cSampleKind);
}

// Writes the sample to motion 0 alone; another motion receives it when EditPattern opens it.
void cAnimeSetPage::FieldsToBuffer() {
  cEdAnime& stand = m_buf.m_vMotion.At(0);
  stand.m_cSampleKind = m_cSampleKind;
  stand.m_sSampleNo = m_sSampleNo;
  stand.m_sSampleStart = m_sSampleStart;
}

// Gives -1 while the page has no window, as the list control cannot be asked then. The pattern
// window treats rows 2 and up as flying motions.
int cAnimeSetPage::MotionRow() { return GetHwnd() ? m_motions.m_Ctrl.GetCurSel() : -1; }

void cAnimeSetPage::EditPattern() {
  const int row = m_motions.m_Ctrl.GetCurSel();
  // With no row selected or a row past the end there is nothing to edit, and At is not reached.
  if (row < 0 || row >= m_buf.m_vMotion.Size()) return;
  // The reference and the pointer made from it lead into m_buf.m_vMotion, so that vector must not
  // be resized while the pattern window is open.
  cEdAnime& motion = m_buf.m_vMotion.At(row);
  const cEdAnime& stand = m_buf.m_vMotion.At(0);
  lpAnimeToEdit = &motion;
  // The motion takes the sample of "立ち" first, and keeps it whatever the pattern window
  // ends with.
  motion.m_cSampleKind = stand.m_cSampleKind;
  // For row 0 both names refer to the same element, and the copy changes nothing.
  motion.m_sSampleNo = stand.m_sSampleNo;
  motion.m_sSampleStart = stand.m_sSampleStart;
  // A nonzero result means the buffer is stored in the page's list at once, without waiting for
  // another element to be selected.
  if (m_motions.m_Ctrl.EditCurrent(m_lpPatternWnd, IDD_ANIME_PATTERN, m_lpWindowList, EDITWND_LEAVE, 1))
    m_list.m_Ctrl.StoreBuffer();
}

int cAnimeSetPage::OnPageCommand(WORD id, WORD code, WPARAM) {
  if (id == IDC_AN_MOTIONS && code == LBN_SELCHANGE) {
    m_motions.m_Ctrl.OnSelChange();
  } else if ((id == IDC_AN_EDIT_MOTION && code == BN_CLICKED) || (id == IDC_AN_MOTIONS && code == LBN_DBLCLK)) {
    EditPattern();
  } else if (id == IDC_AN_PICK && code == BN_CLICKED) {
    PickSampleNumber(this, m_shorts, m_buf.m_vMotion.At(0).m_cSampleKind);
  }
  return 0;
}

void cAnimeSetPage::UpdatePage() {
  cCtrlGroup<cComboCtrl<int8_t>>* kind = FindCtrl(m_combos, IDC_AN_SAMPLE_KIND);
  UpdateSampleFields(this, m_shorts, kind ? kind->m_Ctrl.GetCurData() : m_buf.m_vMotion.At(0).m_cSampleKind);
  // The sample is drawn at step 0 right away, so a new kind is visible at once.
  DrawPreview(0);
}

void cAnimeSetPage::AfterCommand(WPARAM) {
  if (!m_bInitialised) return;
  const int row = m_motions.m_Ctrl.GetCurSel();
  // The frames come from the selected motion, though the graphic comes from motion 0. Without a
  // valid row the shared preview keeps what it had.
  if (row >= 0 && row < m_buf.m_vMotion.Size()) BuildAnimPreview(m_buf.m_vMotion.At(row), &SharedAnimPreview());
}

// Handles two messages that concern the whole database window: its closing and the sheet's request
// to apply. Setting lpHandled marks the message as dealt with, and for others the method returns 0
// and leaves the flag alone.
LRESULT cAnimeSetPage::OnPageMessage(UINT uMsg, WPARAM, LPARAM lParam, int* lpHandled) {
  if (uMsg == WM_DESTROY) {
    OnDatabaseWndClosed();
    *lpHandled = 1;
    return TRUE;
  }
  if (uMsg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY) {
    cDatabaseWnd* wnd = CurrentDatabaseWnd();
    // A failed save keeps the sheet open with its working copies.
    const int ok = wnd ? wnd->ApplyAll() : 1;
    // A property sheet reads a page's answer from DWLP_MSGRESULT; the TRUE returned below merely
    // says that an answer was set.
    SetWindowLongPtrA(GetHwnd(), DWLP_MSGRESULT, ok ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
    *lpHandled = 1;
    return TRUE;
  }
  return 0;
}

LRESULT cAnimeSetPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = Base::WndProc(hWnd, uMsg, wParam, lParam);
  if (uMsg != WM_DESTROY && uMsg != WM_NCDESTROY) DrawPreview(0);
  return result;
}

void cAnimeSetPage::DrawPreview(int nStep) {
  if (!m_bInitialised || !GetHwnd()) return;
  const cEdAnime& stand = m_buf.m_vMotion.At(0);
  // Start cell, kind and number come from motion 0 whichever row is selected; the row and the
  // flying shift go into the base cell.
  const int base = AnimPreviewBaseCell(stand.m_sSampleStart, m_motions.m_Ctrl.GetCurSel(), m_buf.m_nFlyShift);
  m_nPreviewCell = AnimPreviewCell(&SharedAnimPreview(), base, nStep);
  DrawAnimeSample(m_preview.m_Ctrl, stand.m_cSampleKind, stand.m_sSampleNo, m_nPreviewCell);
}

// Returns null when memory runs out, so the caller has to check the result; the same holds for
// MakeAnimePage.
cDatabasePageOps* MakeAnimeSetPage(DLG_CLASS* lpParent, cWindowList* lpList) {
  return new (std::nothrow) cAnimeSetPage(lpParent, 2, lpList);
}

cDatabasePageOps* MakeAnimePage(DLG_CLASS* lpParent, cWindowList* lpList) {
  return new (std::nothrow) cAnimePage(lpParent, 2, lpList);
}
