/*
 * Builds the character data window and runs its first page, and adapts the flow page to that
 * window. The first page binds its controls to fields of its own m_Work. A command copies the
 * controls into m_Work where the data is needed, lets ApplyInherit() work on it, shows the result
 * and then refreshes the condition list, enables and preview. The flow page is wrapped by a link
 * object that holds another copy and passes changes on to the window. Create() makes the pages,
 * and their order has to match the page enum of the header.
 */
#include "editor/behaviour/charadatawnd.h"

#include <new>

#include "editor/app/editorglobals.h"
#include "editor/app/mapdraw.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/charadataresid.h"
#include "editor/behaviour/charapage2.h"
#include "editor/behaviour/charapage3.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/behaviour/cond.h"
#include "editor/behaviour/flowlists.h"
#include "editor/behaviour/flowpage.h"
#include "editor/controls/namecombo.h"
#include "editor/controls/pagesetups.h"
#include "editor/core/charabasicrules.h"
#include "editor/core/pagelists.h"
#include "model/placeable_vocab.h"

namespace {

// The condition list's insert: Ctrl+I and the popup's "新規挿入".
enum { IDM_CB_COND_INSERT_KEY = 40033, IDM_CB_COND_INSERT_MENU = 40042 };

// The limits have the field's own type T, so they must fit it: 99 and 32 do for an int8_t, while
// the offsets of up to 640 need a short.
template <class T>
EDITVALSETUP<T> CharaEdit(WORD wId, T* lpValue, T tMin, T tMax, WORD wSpin) {
  EDITVALSETUP<T> s;
  s.Set(wId, lpValue, tMin, tMax, wSpin, 1);
  return s;
}

CTRLSETUP<int8_t> CharaCheck(WORD wId, int8_t* lpValue) {
  CTRLSETUP<int8_t> s;
  s.Set(wId, lpValue);
  return s;
}

}  // namespace

// ---- page "1"

cCharaBasicPage::cCharaBasicPage(DLG_CLASS* lpParent, cDataWnd<cEdChara>* lpWnd)
    : cDataPage(IDD_CHARA_BASIC, lpParent, lpWnd, 0) {
  // Nothing reaches the record before OK: a character without a flow gets its default
  // one in the flow page's copy.
  const cEdChara* target = lpWnd->TargetRecord();
  m_condRules = ChoiceList(CharaBasicLists(lpWnd->Target()).lpCondRules);
  // The groups are sized before SetData() runs, because FillSetups() reaches them by position:
  // At(3) of m_combos needs the four made here.
  m_combos.resize(4);
  m_entry.resize(1);
  m_bytes.resize(3);
  m_offsets.resize(4);
  m_checks.resize(4);
  m_inherit.resize(CHARA_BASIC_INHERIT_ROWS);
  SetData(target);
}

cCharaBasicPage::~cCharaBasicPage() = default;

// Binds the controls to addresses inside m_Work. It runs again for each SetData(), since the item
// lists depend on the record and the inherit flags are elements of a resizable container, which
// may move when another record is assigned.
void cCharaBasicPage::FillSetups() {
  cEdChara& c = m_Work;
  const CHARABASICLISTS lists = CharaBasicLists(m_lpWnd->Target());
  m_name.m_Setup.Set(IDC_CB_NAME, &c.m_strName, 20, 0);
  m_combos.At(0).m_Setup.Set(IDC_CB_INHERIT_SRC, &c.m_cInheritSrc, lists.lpInheritSources, 0);
  m_combos.At(1).m_Setup.Set(IDC_CB_CONTROL, &c.m_cControl, lists.lpControls, 0);
  m_combos.At(2).m_Setup.Set(IDC_CB_PLAYER, &c.m_cPlayerNo, lists.lpPlayers, 0);
  m_combos.At(3).m_Setup.Set(IDC_CB_JUDGE, &c.m_cCondRule, nullptr, 0);
  // Set() got no text table for this combo; its rows come from m_condRules, which the constructor
  // filled and which must live as long as the control.
  m_combos.At(3).m_Setup.lpItemList = &m_condRules;
  m_entry.At(0).m_Setup.Set(IDC_CB_INHERIT_ENTRY, &c.m_sInheritIdx, nullptr, PALETTE_NAME_OFFSET);
  m_entry.At(0).m_Setup.lpItemList = &m_vEntryNames;
  m_bytes.At(0).m_Setup = CharaEdit<int8_t>(IDC_CB_SIDE, &c.m_cSide, 0, 7, IDC_CB_SIDE_SPIN);
  m_bytes.At(1).m_Setup = CharaEdit<int8_t>(IDC_CB_ID, &c.m_cCharaId, 0, 99, IDC_CB_ID_SPIN);
  m_bytes.At(2).m_Setup = CharaEdit<int8_t>(IDC_CB_COPIES, &c.m_cCopies, 0, 32, IDC_CB_COPIES_SPIN);
  m_offsets.At(0).m_Setup = CharaEdit<short>(IDC_CB_OFFSET_X, &c.m_sOffsetX, -640, 640, IDC_CB_OFFSET_X_SPIN);
  m_offsets.At(1).m_Setup = CharaEdit<short>(IDC_CB_STEP_X, &c.m_sCopyStepX, -640, 640, IDC_CB_STEP_X_SPIN);
  m_offsets.At(2).m_Setup = CharaEdit<short>(IDC_CB_OFFSET_Y, &c.m_sOffsetY, -640, 640, IDC_CB_OFFSET_Y_SPIN);
  m_offsets.At(3).m_Setup = CharaEdit<short>(IDC_CB_STEP_Y, &c.m_sCopyStepY, -640, 640, IDC_CB_STEP_Y_SPIN);
  m_checks.At(0).m_Setup = CharaCheck(IDC_CB_ONCE, &c.m_cLatch);
  m_checks.At(1).m_Setup = CharaCheck(IDC_CB_FACING, &c.m_cFacingRight);
  m_checks.At(2).m_Setup = CharaCheck(IDC_CB_MIRROR_X, &c.m_cMirrorX);
  m_checks.At(3).m_Setup = CharaCheck(IDC_CB_MIRROR_Y, &c.m_cMirrorY);
  // A record with fewer flags is padded with 0, meaning not inherited. This has to precede the
  // loop, which keeps the addresses of the elements: a later resize could leave the check boxes
  // pointing at old storage.
  if (c.m_bbInherit.Size() < CHARA_GROUPS) c.m_bbInherit.resize(CHARA_GROUPS, 0);
  for (int i = 0; i < CHARA_BASIC_INHERIT_ROWS; ++i) {
    const CHARABASICINHERITROW& row = CharaBasicInheritRows[i];
    // The flags are bytes of the record; a check box reads and writes one byte.
    m_inherit.At(i).m_Setup =
        CharaCheck(row.wCheck, reinterpret_cast<int8_t*>(&c.m_bbInherit[static_cast<size_t>(row.nFlag)]));
  }
  m_conds.m_Setup = ConditionListSetup(IDC_CB_CONDS, &c.m_vCond, CondRowText);
  m_preview.m_Setup.Set(IDC_CB_PREVIEW, 32, 32);
  // The entries of the palette the record inherits from.
  if (cCheckedVector<cEdChara>* pal = CharaPalette(c.m_cInheritSrc))
    MakeNameList(&m_vEntryNames, *pal);
  else
    m_vEntryNames.clear();
}

// A null record keeps the present m_Work but still binds the controls again. While m_bReady is 0,
// as for the constructor's call, the set-ups are filled and nothing is attached yet.
void cCharaBasicPage::SetData(const cEdChara* lpRec) {
  if (lpRec) m_Work = *lpRec;
  FillSetups();
  if (!m_bReady) return;
  // Bound again to the same fields; the lists and combos refill.
  m_bReady = 0;
  // Emptied first because AttachControls() registers the whole set of controls again; without this
  // they would be listed twice.
  this->m_ctrls.clear();
  AttachControls();
  m_bReady = 1;
}

void cCharaBasicPage::AttachControls() {
  AddCtrl(&m_name);
  AddCtrls(m_combos);
  AddCtrls(m_entry);
  AddCtrls(m_bytes);
  AddCtrls(m_offsets);
  AddCtrls(m_checks);
  AddCtrls(m_inherit);
  AddCtrl(&m_conds);
  AddCtrl(&m_preview);
  cRecordListCtrl<cEdCond>& list = m_conds.m_Ctrl;
  ApplyCommandSet(&list, ConditionListSettings);
  // Takes up the condition clip that OnPageDestroy() of an earlier page left, so that conditions
  // copied in one window can be pasted in the next.
  list.LoadClip(SharedAppearanceCondClip());
  list.SetCurSel(0, 1);
}

void cCharaBasicPage::AfterShow() {
  m_conds.m_Ctrl.Redraw();
  if (m_conds.m_Ctrl.GetCurSel() == -1) m_conds.m_Ctrl.SetCurSel(0, 1);
  UpdateEnables();
  DrawPreview();
}

// Asks CharaBasicEnabled() about each control by its id, for the window's target and the present
// m_Work. Values still standing in the controls do not count until ControlsToData() has taken
// them.
void cCharaBasicPage::UpdateEnables() {
  const int target = m_lpWnd->Target();
  // An id that the dialog has no control for is passed over.
  auto apply = [&](WORD wId) {
    if (HWND h = GetDlgItem(m_hWnd, wId)) EnableWindow(h, CharaBasicEnabled(wId, target, m_Work) ? TRUE : FALSE);
  };
  apply(IDC_CB_INHERIT_SRC);
  apply(IDC_CB_INHERIT_ENTRY);
  apply(IDC_CB_PLAYER);
  for (const CHARABASICINHERITROW& row : CharaBasicInheritRows) {
    apply(row.wCheck);
    // The id list of a row ends with a 0.
    for (const uint16_t* id = row.wCtrls; *id; ++id) {
      apply(*id);
      // An edit's spin goes with it.
      if (*id == IDC_CB_SIDE) apply(IDC_CB_SIDE_SPIN);
    }
  }
  // Spins follow their edits.
  const WORD kSpins[][2] = {{IDC_CB_SIDE, IDC_CB_SIDE_SPIN},         {IDC_CB_ID, IDC_CB_ID_SPIN},
                            {IDC_CB_COPIES, IDC_CB_COPIES_SPIN},     {IDC_CB_OFFSET_X, IDC_CB_OFFSET_X_SPIN},
                            {IDC_CB_STEP_X, IDC_CB_STEP_X_SPIN},     {IDC_CB_OFFSET_Y, IDC_CB_OFFSET_Y_SPIN},
                            {IDC_CB_STEP_Y, IDC_CB_STEP_Y_SPIN}};
  // The edit's id is asked about and the spin's window is switched: the answer for IDC_CB_ID sets
  // IDC_CB_ID_SPIN. As this runs last, it also decides the side spin that the loop above has
  // already touched.
  for (const auto& pair : kSpins)
    if (HWND h = GetDlgItem(m_hWnd, pair[1])) EnableWindow(h, CharaBasicEnabled(pair[0], target, m_Work) ? TRUE : FALSE);
}

// Filling the controls can raise the same notifications as typing does; m_bShowing marks them as
// the page's own. The flag ends at 0, not at its earlier value.
void cCharaBasicPage::ShowQuietly() {
  m_bShowing = 1;
  DataToControls();
  m_bShowing = 0;
}

// The order matters: the controls are read first, so that values typed but not yet taken survive,
// then inheritance changes m_Work, and then the result is shown. Without the first step the
// display would put older values over the user's.
void cCharaBasicPage::ApplyInheritNow() {
  ControlsToData();
  m_Work.ApplyInherit();
  ShowQuietly();
}

void cCharaBasicPage::OnInheritSourceChanged() {
  ControlsToData();
  cCtrlGroup<cComboCtrl<short>>* entry = FindCtrl(m_entry, IDC_CB_INHERIT_ENTRY);
  cCheckedVector<cEdChara>* pal = CharaPalette(m_Work.m_cInheritSrc);
  // Both tests are needed: the source may stand for no inheritance, or it may name a palette that
  // cannot be had. Either way the link is dropped and the entry combo is emptied.
  if (!HasInheritSource(m_Work.m_cInheritSrc) || !pal) {
    // Every flag of every page goes with the link.
    DropInherit(m_Work);
    m_vEntryNames.clear();
    if (entry) entry->m_Ctrl.SetItemList(&m_vEntryNames);
  } else {
    SetComboNames(m_entry, IDC_CB_INHERIT_ENTRY, &m_vEntryNames, *pal);
    // Entry 0 cannot be inherited from. With a palette of Size() 5 the indexes 1 to 4 stay, while
    // 0 or 5, perhaps left from a longer palette, becomes 1.
    if (m_Work.m_sInheritIdx < 1 || m_Work.m_sInheritIdx >= pal->Size()) m_Work.m_sInheritIdx = 1;
  }
  m_Work.ApplyInherit();
  ShowQuietly();
}

void cCharaBasicPage::OnInheritBox(int nFlag) {
  ControlsToData();
  // The box is bound to this very byte, so after ControlsToData() it holds the new tick. Ticking
  // fetches the entry's values at once; clearing leaves the present values in place as the
  // character's own.
  if (m_Work.m_bbInherit[static_cast<size_t>(nFlag)]) {
    m_Work.ApplyInherit();
    ShowQuietly();
  }
}

// Whatever the command was, the list, enables and preview are refreshed at the end, so a case has
// to do no more than bring m_Work or the list up to date.
void cCharaBasicPage::OnPageCommand(WORD wId, WORD wCode, LPARAM lParam) {
  cRecordListCtrl<cEdCond>& list = m_conds.m_Ctrl;
  switch (wId) {
    case IDC_CB_INHERIT_SRC:
      if (wCode == CBN_SELCHANGE) OnInheritSourceChanged();
      break;
    case IDC_CB_INHERIT_ENTRY:
      if (wCode == CBN_SELCHANGE) ApplyInheritNow();
      break;
    case IDC_CB_CONTROL:
    case IDC_CB_FACING:
      // The new value must be in m_Work before the enables and the preview below the switch are
      // worked out from it.
      ControlsToData();
      break;
    case IDC_CB_COND_INSERT:
      if (wCode == BN_CLICKED) InsertCondInChooser(&list, m_lpWnd->WindowList());
      break;
    // No test of wCode here: Windows sends 1 for an accelerator and 0 for a menu item, and both
    // are meant to insert.
    case IDM_CB_COND_INSERT_KEY:
    case IDM_CB_COND_INSERT_MENU:
      InsertCondInChooser(&list, m_lpWnd->WindowList());
      break;
    case IDC_CB_COND_EDIT:
      if (wCode == BN_CLICKED) EditCondInChooser(&list, m_lpWnd->WindowList());
      break;
    case IDC_CB_CONDS:
      if (wCode == LBN_DBLCLK) EditCondInChooser(&list, m_lpWnd->WindowList());
      break;
    case IDC_CB_COND_DELETE:
      if (wCode == BN_CLICKED) list.Delete(-1, 0);
      break;
    default:
      for (const CHARABASICINHERITROW& row : CharaBasicInheritRows)
        if (wId == row.wCheck && wCode == BN_CLICKED) OnInheritBox(row.nFlag);
      // A control's notification carries its window handle in lParam; 0 means a menu or
      // accelerator, and just those are offered to the clip commands.
      if (lParam == 0) RunAppearanceClipCommand(&list, MAKEWPARAM(wId, wCode));
      break;
  }
  list.Redraw();
  UpdateEnables();
  DrawPreview();
}

LRESULT cCharaBasicPage::OnPageNotify(WPARAM, LPARAM) { return 0; }

// Draws m_Work and not the controls' contents, so an edit shows up after ControlsToData() has
// taken it. Without a bitmap window there is nothing to draw into.
void cCharaBasicPage::DrawPreview() {
  cBitmapCtrl& bmp = m_preview.m_Ctrl;
  if (!bmp.GetHwnd()) return;
  cDibBitmap& dib = bmp.Canvas();
  dib.Fill(RGB(0, 0, 0));
  DrawChara(&dib, 0, 0, m_Work, 0);
  bmp.Present();
}

void cCharaBasicPage::OnPaint() { DrawPreview(); }

// Hands the list's clip back to the shared one; AttachControls() loads it for the next page.
void cCharaBasicPage::OnPageDestroy() { SharedAppearanceCondClip() = m_conds.m_Ctrl.Clip(); }

// ---- page "4": the flow data page, which keeps its own copy and asks its host

class cCharaFlowLink : public cDataPageLink<cEdChara>, public cFlowPageHost {
 public:
  // m_Work is filled before the page is made, because the page receives this object as its host
  // and can ask for FlowPageChara(). The page may be null when memory runs out; Create() tests for
  // that.
  cCharaFlowLink(cCharaDataWnd* lpWnd, DLG_CLASS* lpParent) : m_lpWnd(lpWnd) {
    if (const cEdChara* target = lpWnd->TargetRecord()) m_Work = *target;
    m_lpPage = new (std::nothrow) cFlowDataPage(IDD_FLOWDATA, lpParent, 2, nullptr, this);
  }
  // The link owns the flow page, so the page lives exactly as long as the link.
  ~cCharaFlowLink() override { delete m_lpPage; }
  cFlowDataPage* FlowPage() { return m_lpPage; }

  void SetData(const cEdChara* lpRec) override {
    if (lpRec) m_Work = *lpRec;
    if (m_lpPage) m_lpPage->SetData(&m_Work);
  }
  void Receive(const cEdChara& rec) override { SetData(&rec); }
  DLG_CLASS* Dialog() override { return m_lpPage; }

  cEdChara* FlowPageChara() override { return &m_Work; }
  // The page's edits come back here. The link's copy is replaced first, then the window is told,
  // with this page's tab position, 3, as the origin.
  void OnFlowPageLeft(const cEdChara& chara) override {
    m_Work = chara;
    m_lpWnd->Propagate(chara, CHARA_FLOW_PAGE);
  }
  // The controls are read first, so that the window steps with the edited character and not with
  // the one last loaded. If StepWith() returns null, the page stays on its present record.
  void OnFlowPageStep(int nStep) override {
    m_lpPage->ControlsToData();
    if (cEdChara* next = m_lpWnd->StepWith(m_lpPage->Working(), nStep)) SetData(next);
  }
  int FlowPagePaletteIndex() override { return m_lpWnd->Index(); }

 private:
  cCharaDataWnd* m_lpWnd;
  cFlowDataPage* m_lpPage = nullptr;
};

// ---- the window

cCharaDataWnd::cCharaDataWnd(DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet** lplpSlot)
    : cDataWnd(lpParent, lpList, lplpSlot) {
  SetActiveDataWnd(GetEditState(), this);
}

cCharaDataWnd::~cCharaDataWnd() = default;

void cCharaDataWnd::Create() {
  m_lpBasic = AddNewPage<cCharaBasicPage>(m_lpParent, this);
  if (!m_lpBasic) return;
  cCharaDisplayPage* display = new (std::nothrow) cCharaDisplayPage(m_lpParent, this, 1);
  cCharaAbilityPage* ability = new (std::nothrow) cCharaAbilityPage(m_lpParent, this, 2);
  cCharaFlowLink* flows = new (std::nothrow) cCharaFlowLink(this, m_lpParent);
  // Tested together before any of the three is added to the sheet: until then they still belong to
  // this method and can be deleted here. Deleting a null pointer does nothing, so it need not be
  // known which one failed.
  if (!display || !ability || !flows || !flows->FlowPage()) {
    delete display;
    delete ability;
    delete flows;
    OutOfMemoryExit();
    return;
  }
  // The order of these calls gives the tab positions 1, 2 and 3; CHARA_FLOW_PAGE is used as an
  // index by the flow link, so a new page must not shift it unnoticed.
  AddPage(display);
  AddPage(ability);
  m_lpFlows = flows;
  AddPage(flows);
  ShowSheet("キャラデータ");
}

// Null until Create() has got as far as adding the flow page.
cFlowDataPage* cCharaDataWnd::FlowPage() { return m_lpFlows ? m_lpFlows->FlowPage() : nullptr; }

// Lets the stage window, if there is one, react to the edited character.
void cCharaDataWnd::OnClosed() {
  if (pCurStageWnd) pCurStageWnd->OnCharaEdited();
}

cPropertySheet* RunCharaDataWnd(DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpSlot) {
  return MakeDataWnd<cCharaDataWnd>(owner, lpList, lplpSlot);
}
