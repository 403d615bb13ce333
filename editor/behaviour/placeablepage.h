// What the block page and the item's first page share: the inherit link and its boxes,
// the name, the appearance conditions with their clipboard, the graphic and the mark
// with their previews and pickers, and the handler table that keeps the enable states
// and previews in step with the data.
#pragma once

#include <windows.h>

#include "common/win/bitmapctrl.h"
#include "common/win/buttonctrl.h"
#include "common/win/textedit.h"
#include "editor/app/graphicselect.h"
#include "editor/behaviour/blockitemresid.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/behaviour/cond.h"
#include "editor/behaviour/datawnd.h"
#include "editor/behaviour/flowlists.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/lookup.h"
#include "editor/controls/namecombo.h"
#include "editor/core/blockitemrules.h"
#include "model/database_set.h"

// One inherit box: its check box, the flag it binds and the controls it greys out
// (ended by 0).
struct PAGEINHERITBOX {
  WORD wCheck;
  int nFlag;
  const WORD* lpControls;
};
// The block page (flags 0 to 10), the item's first page (0 to 7) and second page (8 to 12).
enum { BLOCK_INHERIT_BOXES = 11, ITEM_BASIC_INHERIT_BOXES = 8, ITEM_EFFECT_INHERIT_BOXES = 5 };
extern const PAGEINHERITBOX BlockInheritBoxes[BLOCK_INHERIT_BOXES];
extern const PAGEINHERITBOX ItemBasicInheritBoxes[ITEM_BASIC_INHERIT_BOXES];
extern const PAGEINHERITBOX ItemEffectInheritBoxes[ITEM_EFFECT_INHERIT_BOXES];

// "「距離条件」の貼り付けはできません！" when wId is a paste of the condition list and the
// shared clipboard holds a distance condition: the paste is refused. 1 when refused.
int RefuseDistancePaste(WORD wId);

// The line a combo of the page shows (CB_ERR when none), before the page stores it.
int PageComboPos(HWND hDlg, WORD wId);

// Greys out (or brings back) the controls of one inherit box.
void EnableInheritControls(DLG_CLASS* lpDlg, const PAGEINHERITBOX& box, int bEnable);

// The item command clipboard: used by item pages only, so commands do not travel between
// items and the flows of characters.
cCheckedVector<cEdCommand>& SharedItemCommandClip();
// Cut, copy and paste of the item command list through that clipboard; every pasted
// command has its palette references clamped. 0 when the id is not the list's.
int RunItemCommandClip(cRecordListCtrl<cEdCommand>* lpList, WPARAM wParam);

// The graphic number a record may bring before the graphic rule gives its range.
enum { PLACEABLE_LOAD_MAX = 9999 };

template <class TPage, class T>
class cPlaceablePage : public cDataPage<TPage, T> {
 public:
  typedef cDataPage<TPage, T> Base;

  cPlaceablePage(WORD wTemplate, DLG_CLASS* lpParent, cDataWnd<T>* lpWnd, const PAGEINHERITBOX* lpBoxes, int nBoxes)
      : Base(wTemplate, lpParent, lpWnd, 0), m_lpBoxes(lpBoxes), m_nBoxes(nBoxes) {
    T& w = this->m_Work;
    NormaliseFlags(w);
    m_conds.m_Setup = ConditionListSetup(IDC_BI_CONDS, &w.m_vCond, CondRowText);
    SetupGroups(&m_name, {TextSetup(IDC_BI_NAME, &w.m_strName, 20, 0)});
    SetupGroups(&m_previews, {BmpSetup(IDC_BI_PREVIEW), BmpSetup(IDC_BI_PREVIEW2)});
    SetupGroups(&m_buttons, {{IDC_BI_COND_INSERT},
                             {IDC_BI_COND_EDIT},
                             {IDC_BI_COND_DELETE},
                             {IDC_BI_GRAPHIC_PICK},
                             {IDC_BI_MARK_PICK}});
  }

  cRecordListCtrl<cEdCond>& Conditions() { return m_conds.m_Ctrl; }
  cBitmapCtrl& Preview(int n) { return m_previews.At(n).m_Ctrl; }

  void SetData(const T* lpRec) override {
    if (!lpRec) return;
    this->m_Work = *lpRec;
    NormaliseFlags(this->m_Work);
    m_nLastAction = BLOCK_ACTION_UNKNOWN;
    BuildInheritNames();
    if (this->IsReady()) BindCtrl(this, &m_conds);
  }

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = Base::WndProc(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_PAINT && this->IsReady()) DrawPreviews();
    return result;
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Refused before anything else: no paste, and the sheet is not told of a change.
    if (this->IsReady() && RefuseDistancePaste(LOWORD(wParam))) return;
    Base::OnCommand(wParam, lParam);
    // The dialog base holds the lists' drawing until they are refreshed, also for the
    // notifications the page ignores while it shows data.
    this->RefreshLists();
  }

  // Every handler of the table that is not a button, in table order.
  void RunHandlers() { Self()->RunPageHandlers(0); }

  void EnableInheritGroup(int nBox) {
    if (nBox < 0 || nBox >= m_nBoxes) return;
    const int checked = IsDlgButtonChecked(this->m_hWnd, m_lpBoxes[nBox].wCheck) == BST_CHECKED;
    EnableInheritControls(this, m_lpBoxes[nBox], !checked);
  }

  void ApplyInheritNow() {
    this->ControlsToData();
    this->m_Work.ApplyInherit();
    this->DataToControls();
  }

 protected:
  TPage* Self() { return static_cast<TPage*>(this); }
  static BMPSETUP BmpSetup(WORD wId) {
    BMPSETUP s;
    s.Set(wId, 32, 32);
    return s;
  }
  static void NormaliseFlags(T& rec) {
    if (rec.m_bbInherit.Size() == static_cast<int>(T::GROUPS)) return;
    cInheritFlags flags(T::GROUPS, 0);
    for (int i = 0; i < rec.m_bbInherit.Size() && i < static_cast<int>(T::GROUPS); ++i) flags[i] = rec.m_bbInherit[i];
    rec.m_bbInherit = flags;
  }

  void OnPageCommand(WORD wId, WORD wCode, LPARAM) override {
    if (!OnConditionCommand(wId, wCode) && !OnInheritBoxClicked(wId, wCode)) {
      const bool button = wId == IDC_BI_GRAPHIC_PICK || wId == IDC_BI_MARK_PICK;
      const bool edit = wId == IDC_BI_GRAPHIC || wId == IDC_BI_FRAME || wId == IDC_BI_MARK_NO;
      if ((button && wCode == BN_CLICKED) || (edit && wCode == EN_CHANGE) || (!button && !edit && wCode == CBN_SELCHANGE))
        Self()->RunHandler(wId, 0);
    }
    if (RunAppearanceClipCommand(&Conditions(), MAKEWPARAM(wId, wCode))) Conditions().Redraw();
    this->RefreshLists();
  }

  // The combos both pages open with, at 0 to 4: the inherit source, the condition rule,
  // the graphic source, the transparency and the mark, from the target's lists.
  template <class TCombos, class TLists>
  void SetupSharedCombos(TCombos& combos, const TLists& lists) {
    T& w = this->m_Work;
    m_condRules = ChoiceList(lists.lpCondRules);
    combos.At(0).m_Setup.Set(IDC_BI_INHERIT_SRC, &w.m_cInheritSrc, lists.lpInheritSources, 0);
    combos.At(1).m_Setup.Set(IDC_BI_COND_RULE, &w.m_cCondRule, nullptr, 0);
    combos.At(1).m_Setup.lpItemList = &m_condRules;
    combos.At(2).m_Setup.Set(IDC_BI_GRAPHIC_SRC, &w.m_cGraphicSrc, lists.lpGraphicSources, 0);
    combos.At(3).m_Setup.Set(IDC_BI_TRANSPARENT, &w.m_cTransparent, lists.lpTransparent, 0);
    combos.At(4).m_Setup.Set(IDC_BI_MARK, &w.m_cMark, lists.lpMarks, 0);
  }

  // The handlers both pages have; 0 when wId is none of them.
  template <class TEdits, class TCombo16>
  int RunSharedHandler(WORD wId, TEdits& edits, TCombo16& idxCombos, int bAlsoClearAll) {
    switch (wId) {
      case IDC_BI_INHERIT_SRC: OnInheritSourceChanged(idxCombos, bAlsoClearAll); return 1;
      case IDC_BI_INHERIT_IDX: ApplyInheritNow(); return 1;
      case IDC_BI_GRAPHIC_SRC: OnGraphicSourceChanged(edits); return 1;
      case IDC_BI_GRAPHIC:
      case IDC_BI_FRAME:
      case IDC_BI_MARK_NO: DrawPreviews(); return 1;
      case IDC_BI_GRAPHIC_PICK: PickGraphic(edits); return 1;
      case IDC_BI_MARK: OnMarkDisplayChanged(edits); return 1;
      case IDC_BI_MARK_PICK: PickMark(edits); return 1;
    }
    return 0;
  }

  // The inherit boxes, name, list, previews and buttons; the derived page adds its own.
  void AttachCommon() {
    this->AddCtrls(m_name);
    this->AddCtrl(&m_conds);
    this->AddCtrls(m_previews);
    this->AddCtrls(m_buttons);
    ApplyExplicitIds(&m_conds.m_Ctrl, ItemCommandListIds);
    const int target = this->m_lpWnd->Target();
    if (target == EDIT_TARGET_COMMON_PALETTE || target == EDIT_TARGET_PROJECT_DEFAULT) {
      EnableWindow(GetDlgItem(this->m_hWnd, IDC_BI_INHERIT_SRC), FALSE);
      EnableWindow(GetDlgItem(this->m_hWnd, IDC_BI_INHERIT_IDX), FALSE);
    }
  }

  void AfterShow() override {
    // What the rules below write into the controls is the data shown, no edit.
    const int showing = this->m_bShowing;
    this->m_bShowing = 1;
    m_conds.m_Ctrl.FillRows();
    m_conds.m_Ctrl.ResetSel(0, 1);
    m_conds.m_Ctrl.Redraw();
    for (int i = 0; i < m_nBoxes; ++i) EnableInheritGroup(i);
    m_nLastAction = BLOCK_ACTION_UNKNOWN;
    RunHandlers();
    this->m_bShowing = showing;
    DrawPreviews();
  }

  // The list of combo 1269: entries of the palette the source names.
  void BuildInheritNames() {
    const int src = this->m_Work.m_cInheritSrc;
    const cCheckedVector<T>* pal = src == LINK_COMMON || src == LINK_STAGE ? PaletteOf<T>(src) : nullptr;
    if (pal)
      MakeNameList(&m_inheritNames, *pal);
    else
      m_inheritNames.clear();
  }

  int BoxOfCheck(WORD wId) const {
    for (int i = 0; i < m_nBoxes; ++i)
      if (m_lpBoxes[i].wCheck == wId) return i;
    return -1;
  }

  // "継承しない": no index, every box of the page clear and disabled, every group usable;
  // a palette: the index list of that palette and the boxes usable. Then the link is
  // applied (with no source that stores the cleared flags).
  template <class TCombo16>
  void OnInheritSourceChanged(TCombo16& idxCombos, int bAlsoClearAll) {
    const int src = SourceShown();
    HWND h = this->m_hWnd;
    EnableWindow(GetDlgItem(h, IDC_BI_INHERIT_IDX), src != LINK_NONE);
    if (src == LINK_NONE) {
      for (int i = 0; i < m_nBoxes; ++i) {
        CheckDlgButton(h, m_lpBoxes[i].wCheck, BST_UNCHECKED);
        EnableWindow(GetDlgItem(h, m_lpBoxes[i].wCheck), FALSE);
        EnableInheritControls(this, m_lpBoxes[i], 1);
      }
      if (bAlsoClearAll) this->m_Work.m_bbInherit.SetAll(0);
      Self()->RunPageHandlers(IDC_BI_INHERIT_SRC);
    } else {
      for (int i = 0; i < m_nBoxes; ++i) EnableWindow(GetDlgItem(h, m_lpBoxes[i].wCheck), TRUE);
      this->m_Work.m_cInheritSrc = static_cast<int8_t>(src);
      BuildInheritNames();
      if (cCtrlGroup<cComboCtrl<short>>* g = ::FindCtrl(idxCombos, IDC_BI_INHERIT_IDX))
        g->m_Ctrl.SetItemList(&m_inheritNames);
    }
    ApplyInheritNow();
    if (src == LINK_NONE) this->m_Work.m_bbInherit.SetAll(0);
  }
  int SourceShown() const {
    return static_cast<int>(SendDlgItemMessageA(this->m_hWnd, IDC_BI_INHERIT_SRC, CB_GETCURSEL, 0, 0));
  }

  // The graphic row by its source; only while the source can be changed.
  void OnGraphicSourceChanged(cCtrlGroupVector<cEditValCtrl<short>>& edits) {
    HWND h = this->m_hWnd;
    if (IsWindowEnabled(GetDlgItem(h, IDC_BI_GRAPHIC_SRC))) {
      const int src = static_cast<int>(SendDlgItemMessageA(h, IDC_BI_GRAPHIC_SRC, CB_GETCURSEL, 0, 0));
      const GRAPHICRULE r = GraphicSourceRule(src, Database.m_vBmpCharaExc.Size());
      if (cEditValCtrl<short>* frame = &::FindCtrl(edits, IDC_BI_FRAME)->m_Ctrl) {
        frame->SetRange(static_cast<short>(r.nFrameMin), static_cast<short>(r.nFrameMax));
        frame->Reclamp();
        frame->Enable(r.bFrameEnabled);
      }
      if (cEditValCtrl<short>* index = &::FindCtrl(edits, IDC_BI_GRAPHIC)->m_Ctrl) {
        index->SetRange(static_cast<short>(r.nIndexMin), static_cast<short>(r.nIndexMax));
        index->Reclamp();
      }
      EnableWindow(GetDlgItem(h, IDC_BI_GRAPHIC_PICK), r.bPickEnabled);
    }
    DrawPreviews();
  }

  void OnMarkDisplayChanged(cCtrlGroupVector<cEditValCtrl<short>>& edits) {
    HWND h = this->m_hWnd;
    if (IsWindowEnabled(GetDlgItem(h, IDC_BI_MARK))) {
      const int shown = SendDlgItemMessageA(h, IDC_BI_MARK, CB_GETCURSEL, 0, 0) > 0;
      ::FindCtrl(edits, IDC_BI_MARK_NO)->m_Ctrl.Enable(shown);
      EnableWindow(GetDlgItem(h, IDC_BI_MARK_PICK), shown);
    }
    DrawPreviews();
  }

  void PickGraphic(cCtrlGroupVector<cEditValCtrl<short>>& edits) {
    const int kind = static_cast<int>(SendDlgItemMessageA(this->m_hWnd, IDC_BI_GRAPHIC_SRC, CB_GETCURSEL, 0, 0));
    int16_t picked = 0;
    cEditValCtrl<short>& index = ::FindCtrl(edits, IDC_BI_GRAPHIC)->m_Ctrl;
    if (SelectGraphicByKind(&picked, kind, this, &index)) index.SetValue(picked);
  }
  void PickMark(cCtrlGroupVector<cEditValCtrl<short>>& edits) {
    int16_t picked = 0;
    cEditValCtrl<short>& mark = ::FindCtrl(edits, IDC_BI_MARK_NO)->m_Ctrl;
    if (SelectGraphic(&picked, 4, this, &mark)) mark.SetValue(picked);
  }

  // The condition list's own commands; 1 when one ran.
  int OnConditionCommand(WORD wId, WORD wCode) {
    cRecordListCtrl<cEdCond>& list = m_conds.m_Ctrl;
    if (wId == IDC_BI_CONDS) {
      if (wCode == LBN_SELCHANGE) list.OnSelChange();
      if (wCode == LBN_DBLCLK) EditCondInChooser(&list, this->m_lpWindowList);
      return wCode == LBN_SELCHANGE || wCode == LBN_DBLCLK;
    }
    if (wId == IDC_BI_COND_EDIT && wCode == BN_CLICKED) return EditCondInChooser(&list, this->m_lpWindowList), 1;
    if ((wId == IDC_BI_COND_INSERT && wCode == BN_CLICKED) || IsPageInsertId(ItemCommandListIds, wId))
      return InsertCondInChooser(&list, this->m_lpWindowList), 1;
    if (wId == IDC_BI_COND_DELETE && wCode == BN_CLICKED) {
      if (list.GetCurIndex() != -1) list.Delete(list.GetCur(), 0);
      return 1;
    }
    return 0;
  }

  // A click on one of the page's inherit boxes: a box now set copies its group at once.
  int OnInheritBoxClicked(WORD wId, WORD wCode) {
    const int box = BoxOfCheck(wId);
    if (box < 0 || wCode != BN_CLICKED) return 0;
    if (IsDlgButtonChecked(this->m_hWnd, wId) == BST_CHECKED) ApplyInheritNow();
    EnableInheritGroup(box);
    RunHandlers();
    return 1;
  }

  void DrawPreviews() {
    for (int i = 0; i < m_previews.Size(); ++i) Self()->DrawPreview(m_previews.At(i).m_Ctrl);
  }

  void OnPageDestroy() override {}
  void OnPageContextMenu(WPARAM wParam, LPARAM lParam) override { m_conds.m_Ctrl.OnContextMenu(wParam, lParam); }

  const PAGEINHERITBOX* m_lpBoxes;
  int m_nBoxes;
  int m_nLastAction = BLOCK_ACTION_UNKNOWN;
  cNameList m_condRules;  // the model's table is of plain texts
  cNameList m_inheritNames;
  cCtrlGroup<cRecordListCtrl<cEdCond>> m_conds;
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_name;
  cCtrlGroupVector<cBitmapCtrl> m_previews;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
};
