/*
 * Asks for a range of palette entries, a destination and an operation, and carries it out on OK.
 * The edit controls and the combo box are bound to members, which ControlsToData fills just before
 * ApplyRowOperation uses them. The dialog repaints nothing outside itself; that is left to the
 * caller.
 */
#include "editor/app/rowopdlg.h"

#include "editor/app/rowopresid.h"
#include "editor/core/paletteedit.h"

const char* const kRowOperationNames[] = {"移動", "コピー＆挿入", "削除"};

namespace {
// An unknown kind counts as empty, which the range limits in the constructor allow for.
int RowOpPaletteSize(cEdStage& stage, cEdCommonPalette& common, int nPalette, int nKind) {
  const bool own = nPalette == PALETTE_STAGE;
  switch (nKind) {
    case PALETTE_BLOCK: return own ? stage.m_vPalBlocks.Size() : common.m_vBlocks.Size();
    case PALETTE_CHARA: return own ? stage.m_vPalCharas.Size() : common.m_vCharas.Size();
    case PALETTE_ITEM: return own ? stage.m_vPalItems.Size() : common.m_vItems.Size();
    default: return 0;
  }
}
}  // namespace

cRowOpDlg::cRowOpDlg(DLG_CLASS* lpParent, int nMode, cWindowList* lpList, EditState& st, cEdStage& stage,
                     cEdCommonPalette& common, int nPalette, int nKind, int x, int y)
    : cDlgBase(IDD_ROWOP, lpParent, nMode, lpList), m_st(st), m_stage(stage), m_common(common),
      m_nPalette(nPalette), m_nKind(nKind), m_nCount(RowOpPaletteSize(stage, common, nPalette, nKind)) {
  SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
  SetSavedPos(x, y);
  // Entry 0 is reserved; the destination may be one past the last entry.
  const int last = m_nCount - 1 < 1 ? 1 : m_nCount - 1;
  // Ten entries give rows 1 to 9 and a destination up to 10. An empty palette still gets the valid
  // range 1 to 1.
  const int end = m_nCount < 1 ? 1 : m_nCount;
  EDITVALSETUP<int> first, lastRow, dest;
  first.Set(IDC_ROWOP_FIRST, &m_nFirst, 1, last, IDC_ROWOP_FIRST_SPIN, 1);
  lastRow.Set(IDC_ROWOP_LAST, &m_nLast, 1, last, IDC_ROWOP_LAST_SPIN, 1);
  dest.Set(IDC_ROWOP_DEST, &m_nDest, 1, end, IDC_ROWOP_DEST_SPIN, 1);
  SetupGroups(&m_edits, {first, lastRow, dest});
  for (const char* name : kRowOperationNames) m_operationNames.push_back(cString(name));
  COMBOSETUP<int> op = ComboSetup<int>(IDC_ROWOP_OPERATION, &m_nOperation, nullptr, 0);
  op.lpItemList = &m_operationNames;
  SetupGroups(&m_operation, {op});
}

// The control list is emptied before the window goes, while the groups it was filled from are
// still alive as members.
cRowOpDlg::~cRowOpDlg() {
  m_ctrls.clear();
  Destroy();
}

void cRowOpDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_ROWOP_BITMAP), SW_HIDE);
  AddCtrls(m_edits);
  AddCtrls(m_operation);
  DataToControls();
  ApplyEnableRule();
  m_bCreated = 1;
}

void cRowOpDlg::ApplyEnableRule() {
  // Asks the combo box itself, since m_nOperation is not updated until OK. Deleting needs no
  // destination, so that field is disabled.
  const int op = m_operation.At(0).m_Ctrl.GetCurData();
  if (op == ROWS_MOVE || op == ROWS_COPY_INSERT)
    EnableCtrl(m_edits, IDC_ROWOP_DEST, 1);
  else if (op == ROWS_DELETE)
    EnableCtrl(m_edits, IDC_ROWOP_DEST, 0);
}

void cRowOpDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_OK:
      ControlsToData();
      ApplyRowOperation(m_st, m_stage, m_common, m_nKind, m_nPalette, m_nFirst, m_nLast, m_nDest, m_nOperation);
      Close(IDOK);
      return;
    case IDC_CANCEL:
      Close(0);
      return;
  }
  // Filling the controls can send commands too, so the rule waits until the setup is done.
  if (m_bCreated && GetControlCommand(wParam)) ApplyEnableRule();
}
