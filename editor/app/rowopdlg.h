// The data-move dialog of a palette window: a run of entries (first to last number)
// moved or copied before a destination number, or deleted. Its OK applies the
// operation to the palette and what follows from it (ApplyRowOperation).
#pragma once

#include "common/cstring.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/core/editstate.h"
#include "model/palette_common.h"
#include "model/stage_document.h"

// The operation texts, by operation number (ROWS_MOVE, ROWS_COPY_INSERT, ROWS_DELETE).
extern const char* const kRowOperationNames[];

class cRowOpDlg : public cDlgBase<cRowOpDlg> {
 public:
  // The palette of nKind (PALETTE_BLOCK..PALETTE_ITEM) of the stage (nPalette
  // PALETTE_STAGE) or the common palette; the window opens at x, y.
  cRowOpDlg(DLG_CLASS* lpParent, int nMode, cWindowList* lpList, EditState& st, cEdStage& stage,
            cEdCommonPalette& common, int nPalette, int nKind, int x, int y);
  ~cRowOpDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyEnableRule();

  EditState& m_st;
  cEdStage& m_stage;
  cEdCommonPalette& m_common;
  int m_nPalette;
  int m_nKind;
  int m_nCount;
  int m_nFirst = 1;
  int m_nLast = 1;
  int m_nDest = 1;
  int m_nOperation = 0;
  int m_bCreated = 0;
  cCheckedVector<cString> m_operationNames;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cComboCtrl<int>> m_operation;
};
