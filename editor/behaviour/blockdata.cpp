/*
 * Shows one block record on a property page and keeps the dependent controls in step. The page's
 * constructor ties its controls to fields of the working copy, then SetData loads the record, its
 * item names and wide limits. When a combo changes, its handler reads the position shown and
 * enables, narrows or refills the fields that hang on it. The preview is drawn from the controls,
 * not from the working copy. The window around the page registers itself as the active data window
 * and, once closed, lets the stage window refresh itself.
 */
#include "editor/behaviour/blockdata.h"

#include "editor/app/editorglobals.h"
#include "editor/app/mapdraw.h"
#include "editor/app/stagewnd.h"
#include "editor/core/pagelists.h"
#include "model/placeable_vocab.h"

cBlockDataPage::cBlockDataPage(DLG_CLASS* lpParent, cBlockDataWnd* lpWnd)
    : cPlaceablePage(IDD_BLOCKDATA, lpParent, lpWnd, BlockInheritBoxes, BLOCK_INHERIT_BOXES) {
  cEdBlock& w = m_Work;
  const BLOCKPAGELISTS lists = BlockPageLists(lpWnd->Target());
  // The inheritance boxes fill the first places and three checks of the block's own follow. The
  // size and the offsets below must change together. The bindings are pointers into m_Work, so the
  // page must stay where it is in memory.
  m_checks.assign(BLOCK_INHERIT_BOXES + 3, cCtrlGroup<cCheckCtrl<int8_t>>());
  for (int i = 0; i < BLOCK_INHERIT_BOXES; ++i)
    m_checks.At(i).m_Setup.Set(BlockInheritBoxes[i].wCheck,
                               reinterpret_cast<int8_t*>(&w.m_bbInherit[BlockInheritBoxes[i].nFlag]));
  m_checks.At(BLOCK_INHERIT_BOXES).m_Setup.Set(IDC_BI_COND_LATCH, &w.m_cLatch);
  m_checks.At(BLOCK_INHERIT_BOXES + 1).m_Setup.Set(IDC_BD_FRONT, &w.m_cFront);
  m_checks.At(BLOCK_INHERIT_BOXES + 2).m_Setup.Set(IDC_BD_NO_SUMMON, &w.m_cNoSummon);
  // SetData and DrawPreview address these by position: 0 is the graphic, 1 the frame, 2 the mark
  // number.
  m_edits.assign(3, cCtrlGroup<cEditValCtrl<short>>());
  m_edits.At(0).m_Setup.Set(IDC_BI_GRAPHIC, &w.m_sGraphic, 0, PLACEABLE_LOAD_MAX, IDC_BI_GRAPHIC_SPIN, 1);
  m_edits.At(1).m_Setup.Set(IDC_BI_FRAME, &w.m_sFrame, 0, 999, IDC_BI_FRAME_SPIN, 1);
  m_edits.At(2).m_Setup.Set(IDC_BI_MARK_NO, &w.m_sMarkNo, 0, 119, IDC_BI_MARK_SPIN, 1);
  m_action.assign(1, cCtrlGroup<cEditValCtrl<int>>());
  m_action.At(0).m_Setup.Set(IDC_BD_ACTION_VALUE, &w.m_nActionValue, -999, 999, IDC_BD_ACTION_SPIN, 1);
  m_indexes.assign(2, cCtrlGroup<cComboCtrl<short>>());
  // No fixed list is given, because the names depend on the chosen palette. The combo reads a list
  // owned by the page, which is filled later.
  m_indexes.At(0).m_Setup.Set(IDC_BI_INHERIT_IDX, &w.m_sInheritIdx, nullptr, PALETTE_NAME_OFFSET);
  m_indexes.At(0).m_Setup.lpItemList = &m_inheritNames;
  m_indexes.At(1).m_Setup.Set(IDC_BD_ITEM_IDX, &w.m_sItemIdx, nullptr, PALETTE_NAME_OFFSET);
  m_indexes.At(1).m_Setup.lpItemList = &m_itemNames;
  m_combos.assign(9, cCtrlGroup<cComboCtrl<int8_t>>());
  // Sets up the combos shared with the other record pages; the block's own start at 5.
  SetupSharedCombos(m_combos, lists);
  m_combos.At(5).m_Setup.Set(IDC_BD_TYPE, &w.m_cBlockType, lists.lpTypes, 0);
  m_combos.At(6).m_Setup.Set(IDC_BD_FORCE, &w.m_cExemptSide, lists.lpExemptSides, EXEMPT_SIDE_OFFSET);
  m_combos.At(7).m_Setup.Set(IDC_BD_ACTION, &w.m_cAction, lists.lpActions, 0);
  m_combos.At(8).m_Setup.Set(IDC_BD_ITEM_SRC, &w.m_cItemSrc, lists.lpItemSources, 0);
  // Comes last, because it sets ranges on the edit controls assigned above.
  SetData(lpWnd->TargetRecord());
}

cBlockDataPage::~cBlockDataPage() = default;

void cBlockDataPage::SetData(const cEdBlock* lpRec) {
  // Without a record the page keeps what it shows.
  if (!lpRec) return;
  cPlaceablePage::SetData(lpRec);
  // Read after the base class has taken the record over; before that m_Work still holds the
  // previous one. Only the common and stage sources have a palette, and the others leave the name
  // list empty.
  const int src = m_Work.m_cItemSrc;
  const cCheckedVector<cEdItem>* pal = src == LINK_COMMON || src == LINK_STAGE ? ItemPalette(src) : nullptr;
  if (pal)
    MakeNameList(&m_itemNames, *pal);
  else
    m_itemNames.clear();
  // Wide until the rules narrow them again, so the record's own values are what shows.
  m_edits.At(0).m_Ctrl.SetRange(0, PLACEABLE_LOAD_MAX);
  m_edits.At(1).m_Ctrl.SetRange(0, 999);
  m_action.At(0).m_Ctrl.SetRange(-999, 999);
  // During construction there are no control windows yet, so only lists and ranges are prepared.
  // Later the index combos are bound again to the changed names before their values are written.
  if (IsReady()) {
    BindCtrls(m_indexes);
    for (int i = 0; i < m_indexes.Size(); ++i) m_indexes.At(i).m_Ctrl.DataToCtrl();
  }
}

void cBlockDataPage::AttachControls() {
  AddCtrls(m_checks);
  AddCtrls(m_edits);
  AddCtrls(m_action);
  AddCtrls(m_combos);
  AddCtrls(m_indexes);
  AttachCommon();
}

void cBlockDataPage::RunHandler(WORD wId, WORD wSkip) {
  // wSkip lets a caller leave one control out. The shared handlers are tried first, and an id they
  // take never reaches the switch.
  if (wId == wSkip || RunSharedHandler(wId, m_edits, m_indexes, 0)) return;
  switch (wId) {
    case IDC_BD_ACTION: OnActionChanged(); break;
    case IDC_BD_ITEM_SRC: OnItemSourceChanged(); break;
    default: break;
  }
}

void cBlockDataPage::RunPageHandlers(WORD nSkip) {
  // Each source comes before the fields that depend on it, as its handler enables them or refills
  // their list.
  static const WORD kOrder[] = {IDC_BI_INHERIT_SRC, IDC_BI_INHERIT_IDX, IDC_BI_GRAPHIC_SRC, IDC_BI_GRAPHIC,
                                IDC_BI_FRAME,       IDC_BI_MARK,        IDC_BI_MARK_NO,     IDC_BD_ACTION,
                                IDC_BD_ITEM_SRC,    IDC_BD_ITEM_IDX};
  for (WORD id : kOrder) RunHandler(id, nSkip);
}

void cBlockDataPage::OnActionChanged() {
  // A disabled combo does not decide anything at the moment, so its value field is left alone.
  if (!IsWindowEnabled(GetDlgItem(m_hWnd, IDC_BD_ACTION))) return;
  const int action = PageComboPos(m_hWnd, IDC_BD_ACTION);
  cEditValCtrl<int>& x = m_action.At(0).m_Ctrl;
  const ACTIONFIELD f = BlockActionField(m_nLastAction, action, x.GetValue());
  // The range goes in before the value, which could otherwise be held to the limits of the
  // previous action.
  x.SetRange(f.nMin, f.nMax);
  x.Enable(f.bEnabled);
  x.SetValue(f.nValue);
  // Kept for the next change, where the rule compares the old action with the new one.
  m_nLastAction = action;
}

void cBlockDataPage::OnItemSourceChanged() {
  if (!IsWindowEnabled(GetDlgItem(m_hWnd, IDC_BD_ITEM_SRC))) return;
  const int src = PageComboPos(m_hWnd, IDC_BD_ITEM_SRC);
  cComboCtrl<short>& index = m_indexes.At(1).m_Ctrl;
  // Any other source has no palette to choose from, so the index is only switched off; its names
  // stay.
  if (src != LINK_COMMON && src != LINK_STAGE) {
    index.Enable(0);
    return;
  }
  index.Enable(1);
  if (const cCheckedVector<cEdItem>* pal = ItemPalette(src)) SetComboNames(m_indexes, IDC_BD_ITEM_IDX, &m_itemNames, *pal);
}

void cBlockDataPage::DrawPreview(cBitmapCtrl& preview) {
  if (!preview.GetHwnd()) return;
  // What the controls show, not what the working copy holds yet.
  cEdBlock shown;
  shown.m_cGraphicSrc = static_cast<int8_t>(PageComboPos(m_hWnd, IDC_BI_GRAPHIC_SRC));
  shown.m_sGraphic = m_edits.At(0).m_Ctrl.GetValue();
  shown.m_sFrame = m_edits.At(1).m_Ctrl.GetValue();
  shown.m_cMark = static_cast<int8_t>(PageComboPos(m_hWnd, IDC_BI_MARK));
  shown.m_sMarkNo = m_edits.At(2).m_Ctrl.GetValue();
  preview.Canvas().Fill(RGB(0, 0, 0));
  DrawBlock(&preview.Canvas(), 0, 0, shown, 0);
  preview.Present();
}

void cBlockDataPage::OnPageDestroy() {}

cBlockDataWnd::cBlockDataWnd(DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet** lplpSlot)
    : cDataWnd<cEdBlock>(lpParent, lpList, lplpSlot) {
  // Done on construction, so the window is registered before its page and sheet exist.
  SetActiveDataWnd(GetEditState(), this);
}

cBlockDataWnd::~cBlockDataWnd() = default;

void cBlockDataWnd::Create() {
  m_lpPage = AddNewPage<cBlockDataPage>(m_lpParent, this);
  // Without a page no sheet is shown.
  if (!m_lpPage) return;
  ShowSheet("ブロックデータ");
}

void cBlockDataWnd::OnClosed() {
  // The stage window may already be gone when the sheet closes.
  if (pCurStageWnd) pCurStageWnd->OnBlockEdited();
}

cPropertySheet* RunBlockDataWnd(DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpSlot) {
  return MakeDataWnd<cBlockDataWnd>(owner, lpList, lplpSlot);
}
