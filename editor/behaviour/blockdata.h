// The block data window "ブロックデータ": one page that edits a block placed on the
// stage, an entry of either block palette or the project's default block.
#pragma once

#include "editor/behaviour/placeablepage.h"
#include "model/placeable_block.h"

class cBlockDataWnd;

class cBlockDataPage : public cPlaceablePage<cBlockDataPage, cEdBlock> {
 public:
  cBlockDataPage(DLG_CLASS* lpParent, cBlockDataWnd* lpWnd);
  ~cBlockDataPage() override;

  void SetData(const cEdBlock* lpRec) override;

  // The handlers of the table that are not buttons, but the one of nSkip.
  void RunPageHandlers(WORD nSkip);
  // One control's handler, unless it is wSkip.
  void RunHandler(WORD wId, WORD wSkip);
  void DrawPreview(cBitmapCtrl& preview);

 protected:
  void AttachControls() override;
  void OnPageDestroy() override;

 private:
  void OnActionChanged();
  void OnItemSourceChanged();

  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cEditValCtrl<short>> m_edits;
  cCtrlGroupVector<cEditValCtrl<int>> m_action;
  cCtrlGroupVector<cComboCtrl<short>> m_indexes;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cNameList m_itemNames;
};

class cBlockDataWnd : public cDataWnd<cEdBlock> {
 public:
  cBlockDataWnd(DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet** lplpSlot);
  ~cBlockDataWnd() override;
  void Create();
  cBlockDataPage* Page() { return m_lpPage; }

 protected:
  void OnClosed() override;

 private:
  cBlockDataPage* m_lpPage = nullptr;
};

// The palette window's creator of block data windows (DataWindowCreators()).
cPropertySheet* RunBlockDataWnd(DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpSlot);
