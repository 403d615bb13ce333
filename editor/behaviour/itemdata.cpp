/*
 * Shows one item on two property pages and, on closing, tells the current stage window, if there
 * is one, that an item was edited. Each page holds its own copy of the record in m_Work, and its
 * controls are bound to addresses of fields in that copy, so the setups are made first and SetData
 * then fills the copy by assignment. The second page also runs the command chooser on its copy's
 * command list, and its inherit boxes can be used only while the item has a link.
 */
#include "editor/behaviour/itemdata.h"

#include "editor/app/editorglobals.h"
#include "editor/app/mapdraw.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/itemcmdlist.h"
#include "editor/behaviour/itemcmdresid.h"
#include "editor/controls/combosound.h"
#include "editor/controls/pagesetups.h"
#include "editor/core/pagelists.h"
#include "model/placeable_vocab.h"

// Page "1" --------------------------------------------------------------------

cItemBasicPage::cItemBasicPage(DLG_CLASS* lpParent, cItemDataWnd* lpWnd)
    : cPlaceablePage(IDD_ITEMBASIC, lpParent, lpWnd, ItemBasicInheritBoxes, ITEM_BASIC_INHERIT_BOXES) {
  cEdItem& w = m_Work;
  const ITEMPAGELISTS lists = ItemPageLists(lpWnd->Target());
  m_checks.assign(ITEM_BASIC_INHERIT_BOXES + 1, cCtrlGroup<cCheckCtrl<int8_t>>());
  for (int i = 0; i < ITEM_BASIC_INHERIT_BOXES; ++i)
    m_checks.At(i).m_Setup.Set(ItemBasicInheritBoxes[i].wCheck,
                               reinterpret_cast<int8_t*>(&w.m_bbInherit[ItemBasicInheritBoxes[i].nFlag]));
  m_checks.At(ITEM_BASIC_INHERIT_BOXES).m_Setup.Set(IDC_BI_COND_LATCH, &w.m_cLatch);
  m_edits.assign(5, cCtrlGroup<cEditValCtrl<short>>());
  // Rows 0 to 2 are reached by position elsewhere: SetData widens graphic and frame, and
  // DrawPreview reads all three. A new row belongs at the end.
  m_edits.At(0).m_Setup.Set(IDC_BI_GRAPHIC, &w.m_sGraphic, 0, PLACEABLE_LOAD_MAX, IDC_BI_GRAPHIC_SPIN, 1);
  m_edits.At(1).m_Setup.Set(IDC_BI_FRAME, &w.m_sFrame, 0, 999, IDC_BI_FRAME_SPIN, 1);
  m_edits.At(2).m_Setup.Set(IDC_BI_MARK_NO, &w.m_sMarkNo, 0, 119, IDC_BI_MARK_SPIN, 1);
  m_edits.At(3).m_Setup.Set(IDC_IT_OFFSET_X, &w.m_sOffsetX, -640, 640, IDC_IT_OFFSET_X_SPIN, 1);
  m_edits.At(4).m_Setup.Set(IDC_IT_OFFSET_Y, &w.m_sOffsetY, -640, 640, IDC_IT_OFFSET_Y_SPIN, 1);
  m_depth.assign(1, cCtrlGroup<cEditValCtrl<int8_t>>());
  m_depth.At(0).m_Setup.Set(IDC_IT_Z, &w.m_cZ, 0, 7, IDC_IT_Z_SPIN, 1);
  m_indexes.assign(1, cCtrlGroup<cComboCtrl<short>>());
  m_indexes.At(0).m_Setup.Set(IDC_BI_INHERIT_IDX, &w.m_sInheritIdx, nullptr, PALETTE_NAME_OFFSET);
  m_indexes.At(0).m_Setup.lpItemList = &m_inheritNames;
  m_combos.assign(5, cCtrlGroup<cComboCtrl<int8_t>>());
  SetupSharedCombos(m_combos, lists);
  SetData(lpWnd->TargetRecord());
}

cItemBasicPage::~cItemBasicPage() = default;

void cItemBasicPage::SetData(const cEdItem* lpRec) {
  // A null record leaves the page's present data as it is.
  if (!lpRec) return;
  cPlaceablePage::SetData(lpRec);
  // Wide until the graphic rule narrows them again, so the record's own values show.
  m_edits.At(0).m_Ctrl.SetRange(0, PLACEABLE_LOAD_MAX);
  m_edits.At(1).m_Ctrl.SetRange(0, 999);
}

void cItemBasicPage::AttachControls() {
  AddCtrls(m_checks);
  AddCtrls(m_edits);
  AddCtrls(m_depth);
  AddCtrls(m_combos);
  AddCtrls(m_indexes);
  AttachCommon();
}

void cItemBasicPage::RunHandler(WORD wId, WORD wSkip) {
  if (wId != wSkip) RunSharedHandler(wId, m_edits, m_indexes, 1);
}

void cItemBasicPage::RunPageHandlers(WORD nSkip) {
  // A choice is handled ahead of the number that goes with it: the inherit source before its
  // index, the mark before the mark number.
  static const WORD kOrder[] = {IDC_BI_INHERIT_SRC, IDC_BI_INHERIT_IDX, IDC_BI_GRAPHIC_SRC, IDC_BI_GRAPHIC,
                                IDC_BI_FRAME,       IDC_BI_MARK,        IDC_BI_MARK_NO};
  for (WORD id : kOrder) RunHandler(id, nSkip);
}

void cItemBasicPage::DrawPreview(cBitmapCtrl& preview) {
  if (!preview.GetHwnd()) return;
  // A new item with what the controls show.
  cEdItem shown;
  // The values come from the controls and not from m_Work, so the preview follows input that is
  // not stored yet. Fields not set here keep a new item's defaults; the start offset on this page
  // therefore does not move the picture.
  shown.m_cGraphicSrc = static_cast<int8_t>(PageComboPos(m_hWnd, IDC_BI_GRAPHIC_SRC));
  shown.m_sGraphic = m_edits.At(0).m_Ctrl.GetValue();
  shown.m_sFrame = m_edits.At(1).m_Ctrl.GetValue();
  shown.m_cMark = static_cast<int8_t>(PageComboPos(m_hWnd, IDC_BI_MARK));
  shown.m_sMarkNo = m_edits.At(2).m_Ctrl.GetValue();
  preview.Canvas().Fill(RGB(0, 0, 0));
  DrawItem(&preview.Canvas(), 0, 0, shown, 0);
  preview.Present();
}

// Page "2" --------------------------------------------------------------------

cItemEffectPage::cItemEffectPage(DLG_CLASS* lpParent, cItemDataWnd* lpWnd)
    : cDataPage(IDD_ITEMEFFECT, lpParent, lpWnd, 1) {
  cEdItem& w = m_Work;
  const ITEMPAGELISTS lists = ItemPageLists(lpWnd->Target());
  // The check boxes below take the addresses of single flags, so the vector needs its full size
  // before they are bound.
  if (w.m_bbInherit.Size() != ITEM_GROUPS) w.m_bbInherit.assign(ITEM_GROUPS, 0);
  m_commands.m_Setup = ItemCommandListSetup(&w.m_vCommands);
  m_checks.assign(ITEM_EFFECT_INHERIT_BOXES + 1, cCtrlGroup<cCheckCtrl<int8_t>>());
  for (int i = 0; i < ITEM_EFFECT_INHERIT_BOXES; ++i)
    m_checks.At(i).m_Setup.Set(ItemEffectInheritBoxes[i].wCheck,
                               reinterpret_cast<int8_t*>(&w.m_bbInherit[ItemEffectInheritBoxes[i].nFlag]));
  m_checks.At(ITEM_EFFECT_INHERIT_BOXES).m_Setup.Set(IDC_IT_SHOW_ABOVE, &w.m_cShowAbove);
  m_combos.assign(2, cCtrlGroup<cComboCtrl<int8_t>>());
  m_combos.At(0).m_Setup.Set(IDC_IT_PICK_UP, &w.m_cPickUp, lists.lpPickUps, 0);
  m_combos.At(1).m_Setup.Set(IDC_IT_GIANT, &w.m_cGiant, lists.lpGiants, GIANT_OFFSET);
  MakeNameList(&m_sounds, Database.m_vSound, "なし", 0, 2, 0);
  if (m_sounds.empty()) m_sounds.push_back(cString("なし"));
  m_sound.assign(1, cCtrlGroup<cComboCtrl<short>>());
  m_sound.At(0).m_Setup.Set(IDC_IT_SOUND, &w.m_sSound, nullptr, 0);
  m_sound.At(0).m_Setup.lpItemList = &m_sounds;
  m_preview.assign(1, cCtrlGroup<cBitmapCtrl>());
  m_preview.At(0).m_Setup.Set(IDC_BI_PREVIEW, 32, 32);
  SetupGroups(&m_buttons, {{IDC_IT_CMD_INSERT}, {IDC_IT_CMD_EDIT}, {IDC_IT_CMD_DELETE}});
  SetData(lpWnd->TargetRecord());
}

cItemEffectPage::~cItemEffectPage() = default;

void cItemEffectPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDataPage::OnCommand(wParam, lParam);
  // The dialog base holds the list's drawing until it is refreshed, also for the
  // notifications the page ignores while it shows data.
  RefreshLists();
}

LRESULT cItemEffectPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = cDataPage::WndProc(hWnd, uMsg, wParam, lParam);
  // Drawn after the base class has handled the paint, so that the preview ends up on top.
  if (uMsg == WM_PAINT && IsReady()) DrawPreview();
  return result;
}

void cItemEffectPage::SetData(const cEdItem* lpRec) {
  if (!lpRec) return;
  m_Work = *lpRec;
  // The flags are brought to ITEM_GROUPS entries: surplus ones are dropped and missing ones become
  // 0, so a record with no flags ends up with all zeros.
  if (m_Work.m_bbInherit.Size() != ITEM_GROUPS) {
    cInheritFlags flags(ITEM_GROUPS, 0);
    for (int i = 0; i < m_Work.m_bbInherit.Size() && i < ITEM_GROUPS; ++i) flags[i] = m_Work.m_bbInherit[i];
    m_Work.m_bbInherit = flags;
  }
  // The commands were replaced along with the record, so a list control that already exists has to
  // be bound again.
  if (IsReady()) BindCtrl(this, &m_commands);
}

void cItemEffectPage::AttachControls() {
  AddCtrl(&m_commands);
  AddCtrls(m_checks);
  AddCtrls(m_combos);
  AddCtrls(m_sound);
  AddCtrls(m_preview);
  AddCtrls(m_buttons);
  ApplyExplicitIds(&m_commands.m_Ctrl, ItemCommandListIds);
}

void cItemEffectPage::AfterShow() {
  // What the rules below write into the controls is the data shown, no edit.
  const int showing = m_bShowing;
  m_bShowing = 1;
  m_commands.m_Ctrl.FillRows();
  m_commands.m_Ctrl.ResetSel(0, 1);
  m_commands.m_Ctrl.Redraw();
  for (int i = 0; i < ITEM_EFFECT_INHERIT_BOXES; ++i) EnableInheritGroup(i);
  RunHandlers();
  // The earlier value is put back instead of 0, so a call made while data is already being shown
  // does not end that state early.
  m_bShowing = showing;
  DrawPreview();
}

void cItemEffectPage::EnableInheritGroup(int nBox) {
  const PAGEINHERITBOX& box = ItemEffectInheritBoxes[nBox];
  // A checked box means the group's values are inherited, so its own controls are locked;
  // unchecking frees them.
  EnableInheritControls(this, box, IsDlgButtonChecked(m_hWnd, box.wCheck) != BST_CHECKED);
}

void cItemEffectPage::RunHandlers() {
  // The boxes follow the link page "1" gave this page's copy.
  const int linked = m_Work.m_cInheritSrc != LINK_NONE;
  for (int i = 0; i < ITEM_EFFECT_INHERIT_BOXES; ++i)
    EnableWindow(GetDlgItem(m_hWnd, ItemEffectInheritBoxes[i].wCheck), linked);
}

void cItemEffectPage::OnPageCommand(WORD wId, WORD wCode, LPARAM) {
  cRecordListCtrl<cEdCommand>& list = m_commands.m_Ctrl;
  if (wId == IDC_IT_COMMANDS) {
    if (wCode == LBN_SELCHANGE) list.OnSelChange();
    if (wCode == LBN_DBLCLK) EditCommand();
  } else if (wId == IDC_IT_CMD_EDIT && wCode == BN_CLICKED) {
    EditCommand();
  } else if ((wId == IDC_IT_CMD_INSERT && wCode == BN_CLICKED) || IsPageInsertId(ItemCommandListIds, wId)) {
    InsertCommand();
  } else if (wId == IDC_IT_CMD_DELETE && wCode == BN_CLICKED) {
    if (list.GetCurIndex() != -1) list.Delete(list.GetCur(), 0);
  } else if (wCode == BN_CLICKED && wId >= ItemEffectInheritBoxes[0].wCheck &&
             wId <= ItemEffectInheritBoxes[ITEM_EFFECT_INHERIT_BOXES - 1].wCheck) {
    if (IsDlgButtonChecked(m_hWnd, wId) == BST_CHECKED) {
      // The controls are read first because DataToControls writes them afresh: input not yet
      // stored would be lost otherwise. Unchecking copies nothing and leaves the inherited values
      // to start from.
      ControlsToData();
      m_Work.ApplyInherit();
      DataToControls();
    }
    // The difference is the table index, so the inherit boxes need consecutive ids in table order:
    // the first id plus 1 is group 1.
    EnableInheritGroup(wId - ItemEffectInheritBoxes[0].wCheck);
    RunHandlers();
  } else if (wId == IDC_IT_SOUND && wCode == CBN_SELCHANGE) {
    PlayComboSound(m_hWnd, m_sound, IDC_IT_SOUND);
  }
  if (RunItemCommandClip(&list, MAKEWPARAM(wId, wCode))) list.Redraw();
  RefreshLists();
}

void cItemEffectPage::EditCommand() {
  cRecordListCtrl<cEdCommand>& list = m_commands.m_Ctrl;
  const int index = list.GetCurIndex();
  if (index < 0 || index >= list.Work()->Size()) return;
  CMDEDITDATA edit;
  // This points into the list's own vector, hence the range test before it. With bNew 0 the
  // chooser goes straight to the dialog of the command's kind, if that kind has one.
  edit.lpCommand = &list.Work()->At(index);
  edit.bNew = 0;
  // Conditions met inside the chooser belong to flows a character takes over.
  SetItemNestedFlowsOpen(1);
  EditItemElement(&list, this, &m_lpChooser, IDD_ITEMCMDSELECT, edit, m_lpWindowList, 1, &list);
  SetItemNestedFlowsOpen(0);
}

void cItemEffectPage::InsertCommand() {
  // Stays on for the whole modal run and goes off whatever comes back; a return between the two
  // calls would leave it on.
  SetItemNestedFlowsOpen(1);
  InsertItemCommand(&m_commands.m_Ctrl, this, &m_lpChooser, m_lpWindowList);
  SetItemNestedFlowsOpen(0);
}

// Draws the page's copy, whereas page "1" reads its controls: a change made in a control here
// shows only once it has reached m_Work.
void cItemEffectPage::DrawPreview() {
  cBitmapCtrl& preview = m_preview.At(0).m_Ctrl;
  if (!preview.GetHwnd()) return;
  preview.Canvas().Fill(RGB(0, 0, 0));
  DrawItem(&preview.Canvas(), 0, 0, m_Work, 0);
  preview.Present();
}

// Window -----------------------------------------------------------------------

cItemDataWnd::cItemDataWnd(DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet** lplpSlot)
    : cDataWnd<cEdItem>(lpParent, lpList, lplpSlot) {
  // The openers in itemcmd.h give 0 unless the edit state names an item data window, so the window
  // registers itself before its pages exist.
  SetActiveDataWnd(GetEditState(), this);
}

cItemDataWnd::~cItemDataWnd() = default;

void cItemDataWnd::Create() {
  m_lpBasic = AddNewPage<cItemBasicPage>(m_lpParent, this);
  // The second page is tried only when the first was made, and the sheet is shown only with both.
  m_lpEffect = m_lpBasic ? AddNewPage<cItemEffectPage>(m_lpParent, this) : nullptr;
  if (!m_lpEffect) return;
  ShowSheet("アイテムデータ");
}

void cItemDataWnd::OnClosed() {
  if (pCurStageWnd) pCurStageWnd->OnItemEdited();
}

cPropertySheet* RunItemDataWnd(DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpSlot) {
  return MakeDataWnd<cItemDataWnd>(owner, lpList, lplpSlot);
}
