/*
 * Holds the tables that tie each inherit box to the controls it locks, and the clipboard rules for
 * conditions and item commands. cPlaceablePage searches the table it was given for the box behind
 * a click, then hands that row to EnableInheritControls, which follows the row's ids up to the
 * closing 0. RefuseDistancePaste runs ahead of the page's own command handling. Item commands
 * travel through one static clip, which RunItemCommandClip fills on cut or copy and reads on
 * paste.
 */
#include "editor/behaviour/placeablepage.h"

#include "editor/behaviour/itemcmdlist.h"
#include "model/behaviour_condvocab.h"

namespace {
// The controls each inherit box greys out; the block's and the item's first page share
// the rows they have in common.
const WORD kPlcName[] = {IDC_BI_NAME, 0};
const WORD kPlcConds[] = {IDC_BI_CONDS,     IDC_BI_COND_INSERT, IDC_BI_COND_EDIT, IDC_BI_COND_DELETE,
                          IDC_BI_COND_RULE, IDC_BI_COND_LATCH,  0};
const WORD kPlcGraphic[] = {IDC_BI_GRAPHIC_SRC, IDC_BI_GRAPHIC, IDC_BI_GRAPHIC_PICK, IDC_BI_FRAME, 0};
const WORD kPlcTransparent[] = {IDC_BI_TRANSPARENT, 0};
const WORD kPlcMark[] = {IDC_BI_MARK, IDC_BI_MARK_NO, IDC_BI_MARK_PICK, 0};
const WORD kBlkFront[] = {IDC_BD_FRONT, 0};
const WORD kBlkType[] = {IDC_BD_TYPE, 0};
const WORD kBlkForce[] = {IDC_BD_FORCE, 0};
const WORD kBlkAction[] = {IDC_BD_ACTION, IDC_BD_ACTION_VALUE, 0};
const WORD kBlkItem[] = {IDC_BD_ITEM_SRC, IDC_BD_ITEM_IDX, 0};
const WORD kBlkNoSummon[] = {IDC_BD_NO_SUMMON, 0};
const WORD kItmOffsetX[] = {IDC_IT_OFFSET_X, 0};
const WORD kItmOffsetY[] = {IDC_IT_OFFSET_Y, 0};
const WORD kItmZ[] = {IDC_IT_Z, 0};
const WORD kItmGiant[] = {IDC_IT_GIANT, 0};
const WORD kItmPickUp[] = {IDC_IT_PICK_UP, 0};
const WORD kItmShowAbove[] = {IDC_IT_SHOW_ABOVE, 0};
const WORD kItmSound[] = {IDC_IT_SOUND, 0};
const WORD kItmCommands[] = {IDC_IT_CMD_INSERT, IDC_IT_CMD_EDIT, IDC_IT_CMD_DELETE, IDC_IT_COMMANDS, 0};
}  // namespace

// Check ids start again at 1024 in each of the three tables, so 1026 is the graphic box here but
// the x offset box on the item's first page; an id has a meaning only together with its page's
// table. If a table's size grew without a new row, the extra entry would be zeroed and
// EnableInheritControls would read through its null control list.
const PAGEINHERITBOX BlockInheritBoxes[BLOCK_INHERIT_BOXES] = {
    {1024, BG_NAME, kPlcName},         {1025, BG_CONDS, kPlcConds},        {1026, BG_GRAPHIC, kPlcGraphic},
    {1027, BG_FRONT, kBlkFront},       {1028, BG_TRANSPARENT, kPlcTransparent}, {1029, BG_MARK, kPlcMark},
    {1030, BG_TYPE, kBlkType},         {1031, BG_EXEMPT_SIDE, kBlkForce},  {1032, BG_ACTION, kBlkAction},
    {1033, BG_ITEM, kBlkItem},         {1034, BG_NO_SUMMON, kBlkNoSummon},
};

const PAGEINHERITBOX ItemBasicInheritBoxes[ITEM_BASIC_INHERIT_BOXES] = {
    {1024, IG_NAME, kPlcName},        {1025, IG_CONDS, kPlcConds},
    {1026, IG_OFFSET_X, kItmOffsetX}, {1027, IG_OFFSET_Y, kItmOffsetY},
    {1028, IG_GRAPHIC, kPlcGraphic},  {1029, IG_Z, kItmZ},
    {1030, IG_TRANSPARENT, kPlcTransparent}, {1031, IG_MARK, kPlcMark},
};

const PAGEINHERITBOX ItemEffectInheritBoxes[ITEM_EFFECT_INHERIT_BOXES] = {
    {1024, IG_GIANT, kItmGiant},        {1025, IG_PICK_UP, kItmPickUp}, {1026, IG_SHOW_ABOVE, kItmShowAbove},
    {1027, IG_SOUND, kItmSound},        {1028, IG_COMMANDS, kItmCommands},
};

// A single distance condition refuses the whole paste, whatever else the clip holds; an empty clip
// or another command id gives 0.
int RefuseDistancePaste(WORD wId) {
  if (wId != ID_LIST1_PASTE && wId != ID_LIST1_MENU_PASTE) return 0;
  const cCheckedVector<cEdCond>& clip = SharedAppearanceCondClip();
  for (int i = 0; i < clip.Size(); ++i)
    if (clip.At(i).m_cKind == COND_DISTANCE) {
      ErrorMesBoxF("「距離条件」の貼り付けはできません！");
      return 1;
    }
  return 0;
}

int PageComboPos(HWND hDlg, WORD wId) { return static_cast<int>(SendDlgItemMessageA(hDlg, wId, CB_GETCURSEL, 0, 0)); }

void EnableInheritControls(DLG_CLASS* lpDlg, const PAGEINHERITBOX& box, int bEnable) {
  for (const WORD* id = box.lpControls; *id; ++id) {
    // A bound edit takes its spin with it.
    if (CTRL_CLASS* c = lpDlg->FindCtrl(*id))
      c->Enable(bEnable);
    else
      EnableWindow(GetDlgItem(lpDlg->GetHwnd(), *id), bEnable);
  }
}

cCheckedVector<cEdCommand>& SharedItemCommandClip() {
  static cCheckedVector<cEdCommand> clip;
  return clip;
}

int RunItemCommandClip(cRecordListCtrl<cEdCommand>* lpList, WPARAM wParam) {
  // Only the list that has the focus answers, so the same shortcut pressed in another control
  // gives 0 here.
  if (!lpList->GetHwnd() || GetFocus() != lpList->GetHwnd()) return 0;
  const WORD wId = LOWORD(wParam);
  int slot = -1;
  // The test of wId keeps an id of 0 from matching an id table entry that is 0.
  for (int i = 0; i < LIST_SLOTS && wId; ++i)
    if (lpList->AccelIds()[i] == wId || lpList->MenuIds()[i] == wId) slot = i;
  if (slot < 0) return 0;
  // Paste takes the shared clip, which another item page may have filled, and goes through
  // PasteItemCommands instead of RunSlot.
  if (slot == LIST_PASTE) {
    lpList->LoadClip(SharedItemCommandClip());
    return PasteItemCommands(lpList);
  }
  const int result = lpList->RunSlot(slot);
  // The shared clip is replaced only when the cut or copy reported success, so a failed one leaves
  // the earlier commands ready to paste.
  if (result && (slot == LIST_CUT || slot == LIST_COPY)) SharedItemCommandClip() = lpList->Clip();
  return result;
}
