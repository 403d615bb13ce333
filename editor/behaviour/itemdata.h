// The item data window "アイテムデータ": page "1" (inheritance, name, appearance
// conditions, start offset, display) and page "2" (taking the item and its effect, a list
// of commands), both over one item.
#pragma once

#include "editor/behaviour/itemcmd.h"
#include "editor/behaviour/placeablepage.h"
#include "model/placeable_item.h"

class cItemDataWnd;

class cItemBasicPage : public cPlaceablePage<cItemBasicPage, cEdItem> {
 public:
  cItemBasicPage(DLG_CLASS* lpParent, cItemDataWnd* lpWnd);
  ~cItemBasicPage() override;

  void SetData(const cEdItem* lpRec) override;
  void RunPageHandlers(WORD nSkip);
  // One control's handler, unless it is wSkip.
  void RunHandler(WORD wId, WORD wSkip);
  void DrawPreview(cBitmapCtrl& preview);

 protected:
  void AttachControls() override;

 private:

  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cEditValCtrl<short>> m_edits;
  cCtrlGroupVector<cEditValCtrl<int8_t>> m_depth;
  cCtrlGroupVector<cComboCtrl<short>> m_indexes;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
};

class cItemEffectPage : public cDataPage<cItemEffectPage, cEdItem> {
 public:
  cItemEffectPage(DLG_CLASS* lpParent, cItemDataWnd* lpWnd);
  ~cItemEffectPage() override;

  void SetData(const cEdItem* lpRec) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  cBitmapCtrl& Preview() { return m_preview.At(0).m_Ctrl; }
  // The item command chooser while it runs from this page; null otherwise.
  cItemCmdSelectDlg* Chooser() { return m_lpChooser; }
  void RunHandlers();

 protected:
  void AttachControls() override;
  void AfterShow() override;
  void OnPageCommand(WORD wId, WORD wCode, LPARAM lParam) override;
  void OnPageContextMenu(WPARAM wParam, LPARAM lParam) override { m_commands.m_Ctrl.OnContextMenu(wParam, lParam); }

 private:
  void EnableInheritGroup(int nBox);
  void EditCommand();
  void InsertCommand();
  void DrawPreview();

  cCtrlGroup<cRecordListCtrl<cEdCommand>> m_commands;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cCtrlGroupVector<cComboCtrl<short>> m_sound;
  cCtrlGroupVector<cBitmapCtrl> m_preview;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  cNameList m_sounds;
  cItemCmdSelectDlg* m_lpChooser = nullptr;
};

class cItemDataWnd : public cDataWnd<cEdItem> {
 public:
  cItemDataWnd(DLG_CLASS* lpParent, cWindowList* lpList, cPropertySheet** lplpSlot);
  ~cItemDataWnd() override;
  void Create();
  cItemBasicPage* BasicPage() { return m_lpBasic; }
  cItemEffectPage* EffectPage() { return m_lpEffect; }

 protected:
  void OnClosed() override;

 private:
  cItemBasicPage* m_lpBasic = nullptr;
  cItemEffectPage* m_lpEffect = nullptr;
};

// The palette window's creator of item data windows (DataWindowCreators()).
cPropertySheet* RunItemDataWnd(DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpSlot);
